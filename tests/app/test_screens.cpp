// Pictures of the main window with and without a learning situation, in the
// light and a dark palette (written to <build>/screenshots for review);
// checks that the header shows the company. The login window as shown.
#include "AppTestSupport.h"
#include "DarkPalette.h"
#include "Lifecycle.h"
#include "Main.h"
#include "MainLogin.h"
#include "ShownPicture.h"
#include "TestPaths.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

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

// The login window as it is shown: its title, texts and places, the texts
// drawn where the controls lie, and the password drawn masked: some ink in
// the field, but not the ink of the typed letters.
TEST_F(ScreensTest, LoginWindowShowsItsTextsInPlaceAndThePasswordMasked) {
  ConfigDoc::initializeA();
  Main main;
  Lifecycle lc(main);
  lc.OpenLearningSituation(FolderItem(templateLsi()));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  MainLogin login;
  login.show();
  QApplication::processEvents();
  EXPECT_EQ(login.windowTitle(), QString::fromUtf8("Benutzeranmeldung"));
  windowtexts::expectWhole("Benutzeranmeldung", &login);
  const auto* userLabel = login.findChild<QLabel*>("StaticText1");
  const auto* passwordLabel = login.findChild<QLabel*>("StaticText2");
  auto* users = login.findChild<QComboBox*>("PopupUserSel");
  auto* password = login.findChild<QLineEdit*>("EditPassword");
  const auto* close = login.findChild<QPushButton*>("PushButtonClose");
  const auto* shortcut = login.findChild<QPushButton*>("PushButtonShortCut");
  const auto* enter = login.findChild<QPushButton*>("PushButtonLogin");
  ASSERT_TRUE(userLabel && passwordLabel && users && password && close && shortcut && enter);
  EXPECT_EQ(userLabel->text(), "Benutzername");
  EXPECT_EQ(passwordLabel->text(), "Kennwort");
  EXPECT_EQ(close->text(), QString::fromUtf8("Schließen"));
  EXPECT_EQ(shortcut->text(), QString::fromUtf8("Abkürzung"));
  EXPECT_EQ(enter->text(), "Anmelden");
  // Each label left of its control on one line; the buttons in a row below.
  const auto place = [&](const QWidget* w) { return shownpicture::placeIn(&login, w); };
  EXPECT_LT(place(userLabel).right(), place(users).left());
  EXPECT_LT(place(passwordLabel).right(), place(password).left());
  EXPECT_LT(place(users).bottom(), place(password).top());
  EXPECT_LT(place(password).bottom(), place(enter).top());
  EXPECT_EQ(place(close).top(), place(enter).top());
  EXPECT_LT(place(close).right(), place(shortcut).left());
  EXPECT_LT(place(shortcut).right(), place(enter).left());
  const QImage empty = shownpicture::pictureOf(&login);
  QDir().mkpath(testpaths::binary(QStringLiteral("screenshots")));
  EXPECT_TRUE(empty.save(testpaths::binary(QStringLiteral("screenshots/login.png"))));
  // Every label's text, and every button's caption inside the button's
  // frame (the frame itself is no caption).
  for (const QWidget* w : {static_cast<const QWidget*>(userLabel), static_cast<const QWidget*>(passwordLabel),
                           static_cast<const QWidget*>(close), static_cast<const QWidget*>(shortcut),
                           static_cast<const QWidget*>(enter)})
    shownpicture::expectShown(empty, &login, w, true, 0);
  // No user chosen yet, no password typed: both fields empty.
  shownpicture::expectShown(empty, &login, users, false, 4);
  shownpicture::expectShown(empty, &login, password, false, 4);

  users->setCurrentIndex(0);
  password->setText(QStringLiteral("anna1234"));
  QApplication::processEvents();
  const QImage typed = shownpicture::pictureOf(&login);
  shownpicture::expectShown(typed, &login, users, true, 4);
  shownpicture::expectShown(typed, &login, password, true, 4);
  // The masked field draws other ink than the same field showing the text.
  const QRect field = shownpicture::placeIn(&login, password, 4);
  password->setEchoMode(QLineEdit::Normal);
  QApplication::processEvents();
  const QImage plain = shownpicture::pictureOf(&login);
  EXPECT_TRUE(typed.copy(field) != plain.copy(field)) << "the password is drawn as typed";
  login.close();
  lc.CloseLearningSituation();
}

}  // namespace
