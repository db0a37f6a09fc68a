// The about window: version line, copyright line, layout and closing keys.
#include "About.h"
#include "BuildDate.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AboutWindow, ShowsVersionBuildDateAndCopyrightFromTheBuild) {
  const QString date = QStringLiteral(VENTORIX_BUILD_DATE);
  EXPECT_EQ(About::versionLine(), "Version: 4.9.0 vom " + date);
  // The last four characters of the build date are taken as the year, so the date has to end in
  // it: "05.03.2026" gives "© 2005–2026" as the expected start.
  EXPECT_TRUE(About::copyrightLine().startsWith(QString::fromUtf8("© 2005–") + date.right(4)));
  About about;
  EXPECT_EQ(about.windowTitle(), QString::fromUtf8("Über"));
  EXPECT_EQ(about.size(), QSize(347, 518));
  EXPECT_EQ(about.findChild<QLabel*>("StaticText5")->text(), About::versionLine());
  EXPECT_EQ(about.findChild<QLabel*>("StaticText6")->text(), About::copyrightLine());
  // Blank lines count, since split keeps empty parts: 15 parts mean 14 line breaks in the label.
  EXPECT_EQ(about.findChild<QLabel*>("StaticText1")->text().split('\n').size(), 15);
  EXPECT_TRUE(About::creditsText().contains("https://www.example.org/ventorix"));
  auto* button = about.findChild<QPushButton*>("PushButton4");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("Schließen"));
  EXPECT_EQ(button->geometry(), QRect(128, 483, 90, 22));
  EXPECT_TRUE(button->isDefault());
}

TEST(AboutWindow, ReturnAndEscapeBothClose) {
  // Each key gets a fresh window, because the first key press already closes the one it is sent
  // to. The key is sent to the window and not to the button.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    About about;
    about.show();
    QApplication::setActiveWindow(&about);
    EXPECT_TRUE(about.isVisible());
    QTest::keyClick(&about, key);
    EXPECT_FALSE(about.isVisible()) << key;
  }
}

}  // namespace
