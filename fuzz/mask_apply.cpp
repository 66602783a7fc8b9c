// Interview answers kept in a business file are set through a mask edit:
// any mask and any value must filter without reading past either, and what
// comes out either is the value itself (its first character refused with
// nothing taken) or fits the mask position by position.  The input's first
// byte sets the keep flag, the rest up to a newline is the mask, and what
// follows is the value.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "controls/CMaskEdit.h"
#include "fuzz/FirstLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const BOOL keep = (data[0] & 1) != 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto [mask, value] = SplitFirstLine(input);
    // The edit's texts end at a NUL, as a window's would.
    const std::string maskText = mask.c_str(), valueText = value.c_str();

    CMaskEdit edit;
    edit.SetMask(maskText.c_str(), keep);
    const std::string out = edit.ApplyMask(valueText.c_str()).GetString();
    if (out == valueText)
        return 0;
    // Compile the mask the same way to check each position.
    std::string kinds, literals;
    for (size_t i = 0; i < maskText.size(); ++i) {
        if (maskText[i] == '/' && i + 1 < maskText.size()) {
            kinds += '/';
            literals += maskText[++i];
        } else {
            kinds += maskText[i];
            literals += ' ';
        }
    }
    if (out.size() > kinds.size())
        std::abort();
    for (size_t i = 0; i < out.size(); ++i) {
        if (kinds[i] == '/' ? out[i] != literals[i] : !CMaskEdit::Takes(kinds[i], out[i]))
            std::abort();
    }
    return 0;
}
