/*
 * Builds a PCL page as one string, giving each line its position, font and text.
 */
#include "bench/harness/SampleFormPage.h"

namespace bench {

std::string SampleFormPage(int lines) {
    // The literal is split after \x1b because E is a hex digit and would otherwise join the
    // escape.
    std::string page = "\x1b"
                       "E\x1b&l0O\x1b(8U\x1b(s0p12h10v0s0b3T";
    for (int line = 0; line < lines; ++line) {
        page += "\x1b&a" + std::to_string(100 + (line % 7) * 360) + "h" +
                std::to_string(200 + (line % 300) * 24) + "V";
        page += (line % 5 == 0) ? "\x1b(s1p10v0s3b4148T" : "\x1b(s0p12h10v0s0b3T";
        page += "Line " + std::to_string(line) + " Net profit or (loss) from business\r\n";
        if (line % 10 == 0)
            page += "\x1b*c1200a4b0P";
    }
    return page;
}

} // namespace bench
