// A PCL form page much like the downloaded ones: positioned text, font
// changes and rules, `lines` lines long (pages past 300 lines start again
// at the top).
#pragma once

#include <string>

namespace bench {

std::string SampleFormPage(int lines);

} // namespace bench
