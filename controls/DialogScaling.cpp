/*
 * Derives the scale ratios once from the reference position, then applies them to each edge of a
 * control's rectangle.
 */
#include "controls/DialogScaling.h"

#include <cmath>

namespace {

constexpr double kReferenceLeft = 563.0;
constexpr double kReferenceTop = 398.0;

// Refuses zero, negative, infinite and NaN ratios, so giving one ratio and leaving the other 0
// also fails.
bool Usable(double ratio) {
    return std::isfinite(ratio) && ratio > 0;
}

// Scaled coordinates stay within what a window position can hold.
int ScaleEdge(int edge, double ratio) {
    // Cuts toward zero, so -10.5 becomes -10; the limits are tested before the cast, which is
    // undefined for a double outside int.
    const double scaled = std::trunc(edge * ratio);
    if (scaled >= 0x7FFFFFFF)
        return 0x7FFFFFFF;
    if (scaled <= -0x7FFFFFFF)
        return -0x7FFFFFFF;
    return static_cast<int>(scaled);
}

} // namespace

BOOL ResolveScaleRatios(const RECT* reference, double& xRatio, double& yRatio) {
    if (xRatio == 0 && yRatio == 0) {
        if (!reference || reference->left <= 0 || reference->top <= 0)
            return FALSE;
        // A reference found at left 1126 gives 563 / 1126 = 0.5, halving horizontal positions.
        xRatio = kReferenceLeft / reference->left;
        yRatio = kReferenceTop / reference->top;
    }
    return Usable(xRatio) && Usable(yRatio);
}

CRect ScaleControlRect(const RECT& rect, double xRatio, double yRatio) {
    return CRect(ScaleEdge(rect.left, xRatio), ScaleEdge(rect.top, yRatio),
                 ScaleEdge(rect.right, xRatio), ScaleEdge(rect.bottom, yRatio));
}
