// The window's pacing and sizing rules, which need no display.
#include <gtest/gtest.h>

#include "engine/render/GameWindow.h"

namespace {

TEST(WindowRules, FramesArePacedByTargetThenVsyncThenTheDisplay) {
    const struct {
        int target;
        bool vsync;
        int refresh;
        double interval;
    } cases[] = {
        {30, true, 60, 1.0 / 30},                               // a target rate paces even over vsync
        {120, false, 60, 1.0 / 120},                            // and above the display's rate
        {-1, true, 60, 0.0},                                    // vsync alone: presents wait
        {0, true, 144, 0.0},         {-1, false, 75, 1.0 / 75}, // no vsync: the display's rate
        {-1, false, 0, 1.0}, // a display that reports nothing does not divide by zero
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(engine::GameWindow::FrameInterval(c.target, c.vsync, c.refresh), c.interval)
            << c.target << " " << c.vsync << " " << c.refresh;
    }
}

TEST(WindowRules, RequestedSizesAreClampedToTheDisplay) {
    const struct {
        int w, h, maxW, maxH, fitW, fitH;
    } cases[] = {{800, 600, 1920, 1080, 800, 600},
                 {3840, 2160, 1920, 1040, 1920, 1040},
                 {480, 2000, 1920, 1040, 480, 1040},
                 {0, -5, 1920, 1040, 1, 1},
                 {640, 480, 0, 0, 1, 1}};
    for (const auto& c : cases) {
        int w = c.w, h = c.h;
        engine::GameWindow::FitToDisplay(w, h, c.maxW, c.maxH);
        EXPECT_EQ(w, c.fitW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.fitH) << c.w << "x" << c.h;
    }
}

} // namespace
