// The login window of wholesale mode: user list, length rule, wrong and
// right password, the demo shortcut from the configuration store.
#include "AppFont.h"
#include "AppTestSupport.h"
#include "Lifecycle.h"
#include "Main.h"
#include "MainLogin.h"
#include "WindowTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using apptest::LifecycleFixture;

// Every test runs with the template learning situation open. The tests create no users themselves,
// so the names and passwords they expect rest on that template's data.
class LoginTest : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    lc->OpenLearningSituation(FolderItem(templateLsi()));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no login is tried without
    // an open file; TearDown still runs.
    ASSERT_TRUE(Vazizodu::isFileOpen);
  }
  void TearDown() override {
    // Closed before the base fixture is torn down, the reverse of the order in SetUp.
    lc->CloseLearningSituation();
    LifecycleFixture::TearDown();
  }
};

TEST_F(LoginTest, ControlsUsersAndPasswordRules) {
  MainLogin login;
  EXPECT_EQ(login.windowTitle(), "Benutzeranmeldung");
  auto* popup = login.findChild<QComboBox*>("PopupUserSel");
  auto* password = login.findChild<QLineEdit*>("EditPassword");
  auto* shortcut = login.findChild<QPushButton*>("PushButtonShortCut");
  // findChild returns null when no child has both the name and the type, and the pointers are
  // dereferenced from here on.
  ASSERT_TRUE(popup && password && shortcut);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  ASSERT_EQ(popup->count(), 4);
  EXPECT_EQ(popup->itemText(0), "Anna Berger");
  EXPECT_EQ(popup->itemData(0).toString(), "1");
  // Index -1 means nobody is selected, which the first login attempt below depends on.
  EXPECT_EQ(popup->currentIndex(), -1);
  EXPECT_FALSE(shortcut->isEnabled());  // no demo password configured

  login.PushButtonLogin_Action();
  EXPECT_EQ(messages.back(), QString::fromUtf8("Sie haben keinen Benutzer ausgewählt."));
  popup->setCurrentIndex(0);
  // Three characters, one short of the minimum, so the length rule answers through an alert and
  // empties the field. "falsch" has six, passes that rule and is refused as a wrong password
  // through a message.
  password->setText("abc");
  login.PushButtonLogin_Action();
  EXPECT_TRUE(alerts.back().text.contains(QString::fromUtf8("mind. 4 Zeichen")));
  EXPECT_TRUE(password->text().isEmpty());
  password->setText("falsch");
  login.PushButtonLogin_Action();
  EXPECT_TRUE(messages.back().startsWith("Falsches Kennwort"));
  EXPECT_FALSE(login.success());
  password->setText("anna1234");
  login.PushButtonLogin_Action();
  EXPECT_TRUE(login.success());
  EXPECT_EQ(Vazizodu::User, "Anna Berger");
}

TEST_F(LoginTest, ShortcutUsesTheConfiguredDemoPasswordAndNeverShowsIt) {
  ConfigDoc::set("config.demopassword", QString::fromUtf8("tom12345"));
  // Remembers where the log stands, so that the loop at the end checks only lines written from the
  // window's construction on.
  const int logLines = log.size();
  MainLogin login;
  auto* shortcut = login.findChild<QPushButton*>("PushButtonShortCut");
  ASSERT_TRUE(shortcut->isEnabled());
  login.PushButtonShortCut_Action();
  EXPECT_TRUE(login.success());
  EXPECT_EQ(Vazizodu::User, QString::fromUtf8("Tom Schröder"));
  EXPECT_TRUE(login.findChild<QLineEdit*>("EditPassword")->text().isEmpty());
  for (int i = logLines; i < log.size(); ++i) EXPECT_FALSE(log[i].contains("tom12345"));
}

TEST_F(LoginTest, CloseLeavesTheUserUnchanged) {
  // A value that is set by hand, so a change made by closing would show.
  Vazizodu::User = "vorher";
  MainLogin login;
  login.PushButtonClose_Action();
  EXPECT_FALSE(login.success());
  EXPECT_EQ(Vazizodu::User, "vorher");
}

// Every label, button, field and popup of the login shows its whole text
// in the application font, before and after a user is chosen.
TEST_F(LoginTest, TheLoginShowsItsWholeTexts) {
  // Whether a text fits depends on the font's metrics, so the result counts only with the
  // application font in force.
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  MainLogin login;
  auto* popup = login.findChild<QComboBox*>("PopupUserSel");
  ASSERT_NE(popup, nullptr);
  // Starts at -1 to include the state without a selection; with four users the passes are -1, 0,
  // 1, 2 and 3.
  for (int user = -1; user < popup->count(); ++user) {
    popup->setCurrentIndex(user);
    login.show();
    // Lets the pending show and layout events run before the texts are measured.
    QApplication::processEvents();
    const QStringList clipped = windowtexts::clippedTexts(QStringLiteral("MainLogin"), &login);
    EXPECT_TRUE(clipped.isEmpty()) << user << ":\n" << clipped.join(QLatin1Char('\n')).toStdString();
  }
}

}  // namespace
