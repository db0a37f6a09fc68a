// The palette dialog's title bar as the browser receives it.
#include "web/Control.h"

#include <gtest/gtest.h>

namespace {

TEST(WebPalette, CloseBoxShowsTheMultiplicationSignAndAGermanLabel) {
  web::Dialog palette(QStringLiteral("Palette"));
  palette.kind = web::Dialog::Kind::Palette;
  palette.title = QStringLiteral("Warenkorb");
  palette.show();
  std::string bytes;
  palette.render(bytes);
  const QString html = QString::fromStdString(bytes);
  EXPECT_TRUE(html.contains(QStringLiteral(">\u00D7</button>"))) << html.toStdString();
  EXPECT_TRUE(html.contains(QStringLiteral("aria-label=\"Schlie\u00DFen\""))) << html.toStdString();
  // No UTF-8 byte read as a Latin-1 character.
  EXPECT_FALSE(html.contains(QChar(0x00C3))) << html.toStdString();
}

}  // namespace
