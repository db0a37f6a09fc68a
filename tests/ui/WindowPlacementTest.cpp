// First placement of windows: centred over a window or a screen, and kept
// wholly on the screen's available area.
#include "WindowPlacement.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using ui::WindowPlacement::centred;
using ui::WindowPlacement::onScreen;

struct CentreCase {
  const char* what;
  QSize size;
  QRect over;
  QRect available;
  QRect expected;
};

class Centred : public ::testing::TestWithParam<CentreCase> {};

TEST_P(Centred, FrameLandsWhereExpected) {
  const CentreCase& c = GetParam();
  EXPECT_EQ(centred(c.size, c.over, c.available), c.expected) << c.what;
}

const QRect kScreen(0, 0, 1400, 1000);

INSTANTIATE_TEST_SUITE_P(
    Cases, Centred,
    ::testing::Values(
        CentreCase{"on the screen itself", {800, 600}, kScreen, kScreen, {300, 200, 800, 600}},
        CentreCase{"over a window in the middle", {200, 100}, {400, 300, 600, 400}, kScreen, {600, 450, 200, 100}},
        CentreCase{"odd difference rounds to the left", {201, 101}, {0, 0, 400, 300}, kScreen, {99, 99, 201, 101}},
        CentreCase{"over a window at the left edge: not off the screen", {600, 400}, {-50, 10, 300, 200}, kScreen,
                   {0, 0, 600, 400}},
        CentreCase{"over a window at the bottom right", {600, 400}, {1200, 900, 400, 300}, kScreen,
                   {800, 600, 600, 400}},
        CentreCase{"larger than the screen keeps its top-left on it", {1600, 1200}, kScreen, kScreen,
                   {0, 0, 1600, 1200}},
        CentreCase{"a screen that does not start at 0", {100, 100}, {1400, 0, 1000, 800}, {1400, 0, 1000, 800},
                   {1850, 350, 100, 100}},
        CentreCase{"available area below a panel", {400, 400}, {0, 0, 800, 200}, {0, 30, 800, 570},
                   {200, 30, 400, 400}}));

TEST(OnScreen, MovesEveryEdgeInside) {
  EXPECT_EQ(onScreen({1300, 950, 200, 100}, kScreen), QRect(1200, 900, 200, 100));
  EXPECT_EQ(onScreen({-10, -20, 200, 100}, kScreen), QRect(0, 0, 200, 100));
  EXPECT_EQ(onScreen({100, 100, 200, 100}, kScreen), QRect(100, 100, 200, 100));
}

TEST(FrameMargins, NoneWithoutAShownWindow) {
  EXPECT_TRUE(ui::WindowPlacement::frameMargins(nullptr).isNull());
  QWidget hidden;
  EXPECT_TRUE(ui::WindowPlacement::frameMargins(&hidden).isNull());
}

TEST(CentreOnScreen, AWindowNotYetShownStandsInTheMiddleOfTheScreen) {
  QWidget window;
  window.resize(300, 200);
  ui::WindowPlacement::centreOnScreenOf(&window, nullptr);
  const QRect available = ui::WindowPlacement::availableGeometry(&window);
  ASSERT_TRUE(available.isValid());
  // No frame yet: the window's corner is its frame's corner.
  EXPECT_EQ(window.pos(), QPoint(available.left() + (available.width() - 300) / 2,
                                 available.top() + (available.height() - 200) / 2));
}

}  // namespace
