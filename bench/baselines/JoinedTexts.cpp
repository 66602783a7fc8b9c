/*
 * Joins the texts in one pass by position: with columns 3, a line feed follows texts 3 and 6.
 */
#include "bench/baselines/JoinedTexts.h"

namespace baseline {

std::string JoinedTexts(const std::vector<std::string>& texts, size_t columns) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        joined += texts[i];
        if (i + 1 < texts.size())
            joined += (i + 1) % columns == 0 ? '\n' : '\t';
    }
    return joined;
}

} // namespace baseline
