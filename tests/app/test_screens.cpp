// Pictures of the main window with and without a learning situation, in the
// light and a dark palette (written to <build>/screenshots for review), and
// the login window; checks that the header shows the company.
#include "AppTestSupport.h"
#include "DarkPalette.h"
#include "Lifecycle.h"
#include "Main.h"
#include "MainLogin.h"
#include "TestPaths.h"

#include <QApplication>
#include <QPalette>

using testsupport::darkPalette;

namespace {


class ScreensTest : public apptest::AppFixture {};

TEST_F(ScreensTest, MainWindowLightAndDarkWithAndWithoutALearningSituation) {
  const QString out = testpaths::binary(QStringLiteral("screenshots"));
  QDir().mkpath(out);
  const QPalette light = QApplication::palette();
  ConfigDoc::initializeA();
  for (int dark = 0; dark < 2; ++dark) {
    QApplication::setPalette(dark ? darkPalette() : light);
    Main main;
    Lifecycle lc(main);
    main.setClockSource([] { return QDateTime(QDate(2026, 12, 1), QTime(9, 30, 0)); });
    main.Timer1_Action();
    main.show();
    QApplication::processEvents();
    const QString mode = dark ? "dunkel" : "hell";
    EXPECT_TRUE(main.grab().save(out + "/main-leer-" + mode + ".png"));
    lc.OpenLearningSituation(FolderItem(templateLsi()));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    QApplication::processEvents();
    const QImage withSituation = main.grab().toImage();
    EXPECT_TRUE(withSituation.save(out + "/main-lernsituation-" + mode + ".png"));
    EXPECT_EQ(main.staticTextName(), "FreiRaum Sport & Freizeit GmbH");
    EXPECT_TRUE(main.showLogo());
    lc.CloseLearningSituation();
  }
  QApplication::setPalette(light);
}

TEST_F(ScreensTest, LoginWindow) {
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.OpenLearningSituation(FolderItem(templateLsi()));
  MainLogin login;
  login.show();
  QApplication::processEvents();
  EXPECT_TRUE(login.grab().save(testpaths::binary(QStringLiteral("screenshots/login.png"))));
  login.close();
  lc.CloseLearningSituation();
}

}  // namespace
