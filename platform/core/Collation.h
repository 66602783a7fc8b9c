// String order as the window system sorts lists: letter case does not
// count, accented letters sort beside their plain letters (then after
// them), hyphens and apostrophes weigh only when all else is equal, and
// blanks and punctuation come before digits, digits before letters.
// Sorted list and combo boxes insert by this order.
#pragma once

namespace platform {

class Collation {
public:
    // <0, 0 or >0; 0 only when the strings differ at most in letter case.
    static int CompareNoCase(const char* a, const char* b);
};

} // namespace platform
