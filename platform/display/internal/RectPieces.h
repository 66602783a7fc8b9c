// What is left of a rectangle once others are cut out of it, as
// non-overlapping rectangles.
#pragma once

#include <vector>

#include "platform/core/WinTypes.h"

namespace platform {

std::vector<RECT> SubtractRects(const RECT& area, const std::vector<RECT>& holes);

} // namespace platform
