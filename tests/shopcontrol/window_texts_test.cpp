// The whole-text check over the web-shop window: idle, with the caption it
// shows while the shop runs, and its port dialog. Every label, button and
// field shows its whole text in its font at its size.
#include "AppFont.h"
#include "SetPortWindow.h"
#include "WebshopControl.h"
#include "WindowTexts.h"
#include "shopcontrol_support.h"

#include <QApplication>
#include <QPushButton>

using sctest::child;

namespace {

using windowtexts::expectWhole;

TEST(WindowTexts, TheWebShopWindows) {
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  sctest::Fixture f;
  {
    WebshopControl w;
    expectWhole(QStringLiteral("WebshopControl"), &w);
    // The one button's caption while the shop runs.
    child<QPushButton>(&w, QStringLiteral("PushButton1"))->setText(QStringLiteral("Rückkehr zu VENTORIX"));
    expectWhole(QStringLiteral("WebshopControl running"), &w);
  }
  SetPortWindow port(9192);
  expectWhole(QStringLiteral("SetPortWindow"), &port);
}

}  // namespace
