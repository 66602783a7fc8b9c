// Baseline for copying a block of grid cells: the cells' texts, already
// made and held in a vector row by row, joined with tabs between the cells
// of a row and line feeds between rows, as the clipboard gets them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace baseline {

std::string JoinedTexts(const std::vector<std::string>& texts, size_t columns);

} // namespace baseline
