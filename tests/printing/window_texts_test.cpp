// The whole-text check on the printing layer's windows: the report
// interval dialog in each of its modes, in the application font.
#include "AppFont.h"
#include "HookScope.h"
#include "TemplateSituation.h"
#include "WindowTexts.h"
#include "reports/CashierReportIntervalSelect.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The check itself: a label too narrow for its text, in the application
// font, is found; one wide enough is not.
TEST(WindowTexts, TheCheckFindsACutLabelAndButton) {
  QWidget window;
  auto* cut = new QLabel(QStringLiteral("Bemerkung"), &window);
  cut->setObjectName(QStringLiteral("Cut"));
  cut->setGeometry(0, 0, 58, 20);
  auto* whole = new QLabel(QStringLiteral("Bemerkung"), &window);
  whole->setObjectName(QStringLiteral("Whole"));
  whole->setGeometry(0, 30, 90, 20);
  auto* button = new QPushButton(QStringLiteral("Einstellungen übernehmen"), &window);
  button->setObjectName(QStringLiteral("Narrow"));
  button->setGeometry(0, 60, 60, 22);
  const QStringList clipped = windowtexts::clippedTexts(QStringLiteral("Probe"), &window);
  ASSERT_EQ(clipped.size(), 2) << clipped.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(clipped[0].contains(QStringLiteral("Cut")) || clipped[1].contains(QStringLiteral("Cut")));
  EXPECT_TRUE(clipped[0].contains(QStringLiteral("Narrow")) || clipped[1].contains(QStringLiteral("Narrow")));
}

TEST(WindowTexts, TheReportIntervalDialogShowsItsWholeTexts) {
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  testsupport::LearningSituation ls;
  QStringList messages;
  HookScope hooks(messagesInto(messages), {});
  for (int mode = 1; mode <= 3; ++mode) {
    for (const bool filter : {false, true}) {
      SCOPED_TRACE(mode * 10 + filter);
      CashierReportIntervalSelect dialog(mode);
      if (filter) dialog.showProductFilter();
      dialog.show();
      QApplication::processEvents();
      const QStringList clipped =
          windowtexts::clippedTexts(QStringLiteral("CashierReportIntervalSelect"), &dialog);
      EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
    }
  }
}

}  // namespace
