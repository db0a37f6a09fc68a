// The whole-text check over the purchasing windows, each built as the
// program builds it on the template learning situation (window_walk.h):
// every label, button, check box, field, popup and group title shows its
// whole text in its font at its size.
#include "AppFont.h"
#include "WindowTexts.h"
#include "window_walk.h"

#include <QApplication>

namespace {

TEST(WindowTexts, ThePurchasingWindows) {
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  ptest::walkPurchasingWindows(ls, [](const QString& stop, QWidget& w) { windowtexts::expectWhole(stop, &w); });
}

}  // namespace
