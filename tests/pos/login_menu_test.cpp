// The register login and the command "Kasse": verified logins only, every
// other end clears the register state, and the main menu's register state
// while the register is open.
#include "CashRegisterCommand.h"
#include "CashierLogin.h"
#include "Main.h"
#include "Menueleiste.h"
#include "pos_support.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace {

using Login = RegisterTest;

// A name the menu does not know reads as disabled, so only a true result proves that the entry
// exists.
bool enabled(Main& m, const char* name) {
  QAction* a = m.menueleiste()->find(QString::fromLatin1(name));
  return a && a->isEnabled();
}

// One login window goes through the whole sequence: each step supplies just what the last message
// asked for, so the steps cannot be reordered. The register is checked before the user, and the
// user before the password.
TEST_F(Login, ChecksInOrder) {
  CashierLogin login;
  EXPECT_EQ(login.windowTitle(), "Kassenauswahl und Benutzeranmeldung");
  // The template data has to offer these entries, because the indexes chosen below count on them.
  ASSERT_EQ(login.PopupCashierSel->count(), 2);
  ASSERT_EQ(login.PopupUserSel->count(), 4);
  login.PushButtonLogin_Action();
  EXPECT_EQ(lastMessage(), QStringLiteral("Sie haben keine Kasse ausgew\u00E4hlt."));
  login.PopupCashierSel->setCurrentIndex(0);
  login.PushButtonLogin_Action();
  EXPECT_EQ(lastMessage(), "Sie haben keinen Benutzer ausgew\u00E4hlt.");
  login.PopupUserSel->setCurrentIndex(0);  // Anna Berger
  // Three characters, one below the minimum of four, so the length is refused before any
  // comparison.
  login.EditPassword->setText("ann");
  login.PushButtonLogin_Action();
  EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Bitte geben Sie ein g\u00FCltiges Kennwort an.")));
  EXPECT_TRUE(lastMessage().contains("mind. 4 Zeichen"));
  EXPECT_TRUE(login.EditPassword->text().isEmpty());
  // Nine characters pass the length check; the extra "5" makes this fail as a wrong password
  // instead.
  login.EditPassword->setText("anna12345");
  login.PushButtonLogin_Action();
  EXPECT_TRUE(lastMessage().startsWith("Falsches Kennwort"));
  EXPECT_FALSE(login.result().verified);
  login.EditPassword->setText("anna1234");
  login.PushButtonLogin_Action();
  const CashierLogin::Result r = login.result();
  EXPECT_TRUE(r.verified);
  EXPECT_EQ(r.userName, "Anna Berger");
  EXPECT_EQ(r.userId, "1");
  EXPECT_EQ(r.cashierName, "1. Sport und Fitness");
  EXPECT_EQ(r.cashierId, "1");
  EXPECT_TRUE(login.EditPassword->text().isEmpty());  // never kept
}

// The login has no cancel button: Escape does nothing, the typed password
// stays; a close asked for by the window system ends it as "Schließen".
TEST_F(Login, EscapeDoesNothingAndCloseNeverLogsIn) {
  // Set by hand, as no command runs here to do it; otherwise the check after close() would pass
  // without close() having cleared anything.
  Vazizodu::isCashierWindowOpen = true;
  CashierLogin login;
  login.show();
  login.PopupCashierSel->setCurrentIndex(0);
  login.PopupUserSel->setCurrentIndex(0);
  login.EditPassword->setText("anna1234");
  // Escape goes to the window and to the field, since either could handle the key.
  QTest::keyClick(&login, Qt::Key_Escape);
  QTest::keyClick(login.EditPassword, Qt::Key_Escape);
  EXPECT_TRUE(login.isVisible());
  EXPECT_TRUE(Vazizodu::isCashierWindowOpen);
  EXPECT_EQ(login.EditPassword->text(), "anna1234");

  // Register, user and the right password are all filled in, yet closing must not count as a
  // login.
  login.close();
  EXPECT_FALSE(login.isVisible());
  EXPECT_FALSE(login.result().verified);
  EXPECT_FALSE(Vazizodu::isCashierWindowOpen);
  EXPECT_TRUE(login.EditPassword->text().isEmpty());
}

// The lookup belongs to the class, not to one window, so it is set before each login is
// constructed.
TEST_F(Login, ShortcutNeedsTheDemoPassword) {
  CashierLogin::setDemoPasswordLookup({});
  {
    CashierLogin login;
    EXPECT_FALSE(login.PushButton2->isEnabled());
  }
  CashierLogin::setDemoPasswordLookup([] { return QStringLiteral("tom12345"); });
  CashierLogin login;
  EXPECT_TRUE(login.PushButton2->isEnabled());
  login.PushButton2_Action();
  // Emptied again so that logins in later tests do not find this password.
  CashierLogin::setDemoPasswordLookup({});
  EXPECT_TRUE(login.result().verified);
  EXPECT_EQ(login.result().cashierName, "2. Outdoor und Freizeit");
  EXPECT_EQ(login.result().userName, QStringLiteral("Tom Schr\u00F6der"));
}

class RegisterCommand : public RegisterTest {
 protected:
  void SetUp() override {
    // The base comes first: it installs the message hooks and the manual clock before the main
    // window exists.
    RegisterTest::SetUp();
    Vazizodu::isFileOpen = true;
    main_ = std::make_unique<Main>();
    // The flags are read at each call, so a changed flag shows the next time the menu state is
    // worked out.
    main_->setMenuStateProvider([] {
      return MenuEnablingState{Vazizodu::isFileOpen, Vazizodu::isCashierWindowOpen, false};
    });
    // The fixture's keys are lower case, hence toLower(): "Config.CheckReceiptPrinterOn" finds
    // "config.checkreceiptprinteron".
    registerCashRegister(*main_, {[this](const QString& k) { return config.value(k.toLower()); },
                                  [this](const QString& k) { return config.contains(k.toLower()); }});
  }
  void TearDown() override {
    // A register left open by a failed test goes before the main window it was opened over.
    if (QWidget* w = currentCashierWindow()) delete w;
    main_.reset();
    // The command's demo-password lookup reads this fixture's configuration.
    CashierLogin::setDemoPasswordLookup({});
    // The base resets only the register flag, so this one is cleared here.
    Vazizodu::isFileOpen = false;
    RegisterTest::TearDown();
  }
  // Runs the command; `answer` handles the login window once it is shown.
  void run(std::function<void(CashierLogin&)> answer) {
    // Queued before the command starts, because the login blocks in its own event loop, which then
    // fires the timer. The answer has to end the login, or runCommand() does not return.
    QTimer::singleShot(0, [answer] {
      auto* login = qobject_cast<CashierLogin*>(QApplication::activeModalWidget());
      ASSERT_NE(login, nullptr);
      answer(*login);
    });
    main_->runCommand("ModuleCashier");
  }
  std::unique_ptr<Main> main_;
};

TEST_F(RegisterCommand, MenuShowsTheRegisterStateWhileItIsOpen) {
  main_->refreshMenus();
  EXPECT_TRUE(enabled(*main_, "ModuleCashier"));
  // Stays false if the answer never runs, so the check after run() also proves that the login
  // appeared.
  bool blockedDuringLogin = false;
  run([&](CashierLogin& login) {
    blockedDuringLogin = !enabled(*main_, "ModuleCashier") && !enabled(*main_, "FileSave");
    login.PopupCashierSel->setCurrentIndex(1);
    login.PopupUserSel->setCurrentIndex(0);
    login.EditPassword->setText("anna1234");
    login.PushButtonLogin_Action();
  });
  EXPECT_TRUE(blockedDuringLogin);
  auto* cashier = qobject_cast<Cashier*>(currentCashierWindow());
  ASSERT_NE(cashier, nullptr);
  EXPECT_EQ(cashier->EditCashierName->text(), "2. Outdoor und Freizeit");
  EXPECT_EQ(cashier->EditCashierID->text(), "2");
  EXPECT_EQ(cashier->EditUser->text(), "Anna Berger");
  EXPECT_EQ(cashier->parentWindow(), main_.get());
  EXPECT_TRUE(Vazizodu::isCashierWindowOpen);
  EXPECT_FALSE(enabled(*main_, "ModuleCashier"));
  EXPECT_FALSE(enabled(*main_, "GeneralProduct"));
  EXPECT_FALSE(enabled(*main_, "ReportFinancial"));
  EXPECT_TRUE(enabled(*main_, "ModuleNewOrder"));
  // Modal within the main window after the show delay.
  DeferredCall::advance(100);
  EXPECT_EQ(cashier->windowModality(), Qt::WindowModal);
  cashier->close();
  // No event loop runs here to carry out a deferred deletion, so it is delivered by hand before
  // the window is looked up.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(currentCashierWindow(), nullptr);
  EXPECT_FALSE(Vazizodu::isCashierWindowOpen);
  EXPECT_TRUE(enabled(*main_, "ModuleCashier"));
  EXPECT_TRUE(enabled(*main_, "FileSave"));
}

// The second run also shows that an abandoned login does not keep the command from starting again.
TEST_F(RegisterCommand, ClosingTheLoginLeavesTheMenuFree) {
  run([](CashierLogin& login) { login.PushButton4_Action(); });
  EXPECT_EQ(currentCashierWindow(), nullptr);
  EXPECT_FALSE(Vazizodu::isCashierWindowOpen);
  EXPECT_TRUE(enabled(*main_, "ModuleCashier"));
  run([](CashierLogin& login) { login.close(); });
  EXPECT_EQ(currentCashierWindow(), nullptr);
  EXPECT_FALSE(Vazizodu::isCashierWindowOpen);
  EXPECT_TRUE(enabled(*main_, "ModuleCashier"));
}

}  // namespace
