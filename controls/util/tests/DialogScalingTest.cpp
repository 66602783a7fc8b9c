#include <gtest/gtest.h>

#include <utility>

#include "controls/util/DialogScaling.h"

TEST(DialogScaling, RatiosComeFromTheReferenceControlOrTheCaller) {
    const CRect reference(281, 199, 300, 210);
    const struct {
        const RECT* reference;
        double x, y;
        BOOL usable;
        double xOut, yOut;
    } cases[] = {
        // Where the reference control sits gives the ratios.
        {&reference, 0, 0, TRUE, 563.0 / 281, 2.0},
        // Ratios given by the caller win over the reference.
        {&reference, 1.5, 0.5, TRUE, 1.5, 0.5},
        {nullptr, 1.25, 1.25, TRUE, 1.25, 1.25},
        // No reference, or one on the left or top edge: nothing to divide by,
        // so the layout stays as it is.
        {nullptr, 0, 0, FALSE, 0, 0},
    };
    for (const auto& c : cases) {
        double x = c.x, y = c.y;
        EXPECT_EQ(ResolveScaleRatios(c.reference, x, y), c.usable) << c.x << " " << c.y;
        if (c.usable) {
            EXPECT_DOUBLE_EQ(x, c.xOut);
            EXPECT_DOUBLE_EQ(y, c.yOut);
        }
    }
    for (const CRect& edge : {CRect(0, 199, 10, 210), CRect(281, 0, 300, 10),
                              CRect(-5, 199, 10, 210), CRect(0, 0, 0, 0)}) {
        double x = 0, y = 0;
        EXPECT_FALSE(ResolveScaleRatios(&edge, x, y)) << edge.left << "," << edge.top;
    }
    // One ratio of 0 (or below) would fold every control onto one line.
    for (const auto& [x0, y0] : {std::pair{0.0, 2.0}, std::pair{2.0, 0.0}, std::pair{-1.0, 1.0}}) {
        double x = x0, y = y0;
        EXPECT_FALSE(ResolveScaleRatios(&reference, x, y)) << x0 << " " << y0;
    }
}

TEST(DialogScaling, EdgesAreScaledAndCutToWholePixels) {
    EXPECT_EQ(ScaleControlRect(CRect(10, 20, 110, 45), 1.5, 2.0), CRect(15, 40, 165, 90));
    EXPECT_EQ(ScaleControlRect(CRect(3, 3, 7, 7), 1.9, 0.5), CRect(5, 1, 13, 3));
    // Truncation is toward zero on both sides of the origin.
    EXPECT_EQ(ScaleControlRect(CRect(-3, -3, 3, 3), 1.5, 1.5), CRect(-4, -4, 4, 4));
    EXPECT_EQ(ScaleControlRect(CRect(0, 0, 2000000000, 10), 4.0, 1.0), CRect(0, 0, 0x7FFFFFFF, 10));
}
