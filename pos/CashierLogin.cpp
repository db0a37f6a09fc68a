// The register login dialog.
#include "CashierLogin.h"

#include "FillPopup.h"
#include "MinimalBar.h"
#include "db/Datenbank.h"
#include "global/VazizoduState.h"
#include "system/Platform.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Lets the user pick a register and a user, checks the password and leaves the outcome in result_.
// PushButtonLogin_Action fills it just before accept(); closing goes through PushButton4_Action,
// which resets it. The flag ending_ tells reject() whether an end is already under way. The demo
// lookup is shared by all instances and has to be set before a dialog is built, because the
// constructor decides then whether the shortcut is enabled.
std::function<QString()>& demoLookup() {
  static std::function<QString()> lookup;
  return lookup;
}

// Asks the lookup anew on each call. The test is needed because calling an empty std::function
// throws.
QString demoPassword() { return demoLookup() ? demoLookup()() : QString(); }

}  // namespace

void CashierLogin::setDemoPasswordLookup(std::function<QString()> lookup) {
  demoLookup() = std::move(lookup);
}

CashierLogin::CashierLogin(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CashierLogin"));
  setWindowTitle(QStringLiteral("Kassenauswahl und Benutzeranmeldung"));
  setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(346, 186));
  auto label = [c](const char* name, const QString& text, int top) {
    auto* l = new QLabel(text, c);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(20, top, 106, 20);
    return l;
  };
  StaticText3 = label("StaticText3", QStringLiteral("Kasse ausw\u00E4hlen"), 20);
  PopupCashierSel = new QComboBox(c);
  PopupCashierSel->setObjectName(QStringLiteral("PopupCashierSel"));
  PopupCashierSel->setGeometry(132, 19, 194, 22);
  StaticText1 = label("StaticText1", QStringLiteral("Benutzername"), 55);
  PopupUserSel = new QComboBox(c);
  PopupUserSel->setObjectName(QStringLiteral("PopupUserSel"));
  PopupUserSel->setGeometry(132, 54, 194, 22);
  StaticText2 = label("StaticText2", QStringLiteral("Kennwort"), 90);
  EditPassword = new QLineEdit(c);
  EditPassword->setObjectName(QStringLiteral("EditPassword"));
  EditPassword->setEchoMode(QLineEdit::Password);
  EditPassword->setGeometry(132, 89, 194, 22);
  auto button = [c](const char* name, const QString& text, int left) {
    auto* b = new QPushButton(text, c);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, 144, 90, 22);
    // Without a default button, Return in the password field does not press one of the three
    // buttons.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
  };
  PushButtonLogin = button("PushButtonLogin", QStringLiteral("Anmelden"), 236);
  PushButton4 = button("PushButton4", QStringLiteral("Schlie\u00DFen"), 128);
  PushButton2 = button("PushButton2", QStringLiteral("Abk\u00FCrzung"), 20);
  setTabOrder(PopupCashierSel, PopupUserSel);
  setTabOrder(PopupUserSel, EditPassword);
  setTabOrder(EditPassword, PushButtonLogin);
  setTabOrder(PushButtonLogin, PushButton4);
  setTabOrder(PushButton4, PushButton2);
  connect(PushButtonLogin, &QPushButton::clicked, this, [this] { PushButtonLogin_Action(); });
  connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

  // The location is what the user sees; the row id is read back as the current item's data when
  // the login succeeds.
  Datenbank::FillPopup(QStringLiteral("select _rowid,location from cashier order by location"),
                       PopupCashierSel);
  Datenbank::FillPopup(QStringLiteral("select _rowid,name from user order by name"), PopupUserSel);
  PushButton2->setEnabled(!demoPassword().isEmpty());
}

void CashierLogin::PushButtonLogin_Action() {
  if (QWidget* f = focusWidget()) f->clearFocus();
  // An index of -1 means nothing is selected, for instance when the list is empty. Each failed
  // check puts the focus on the control to be corrected.
  if (PopupCashierSel->currentIndex() < 0) {
    Platform::message(QStringLiteral("Sie haben keine Kasse ausgew\u00E4hlt."));
    PopupCashierSel->setFocus();
    return;
  }
  if (PopupUserSel->currentIndex() < 0) {
    Platform::message(QStringLiteral("Sie haben keinen Benutzer ausgew\u00E4hlt."));
    PopupUserSel->setFocus();
    return;
  }
  const QString password = EditPassword->text();
  // Three characters are turned away here without asking the database; four go on to the check.
  if (password.size() < kMinimumPasswordLength) {
    Platform::messageRK(
        QStringLiteral("Bitte geben Sie ein g\u00FCltiges Kennwort an. (Das Kennwort mu\u00DF mind. ") +
            QString::number(kMinimumPasswordLength) + QStringLiteral(" Zeichen lang sein)."),
        1, 3, QString());  // OK, the stop icon
    EditPassword->clear();
    EditPassword->setFocus();
    return;
  }
  const QString userId = PopupUserSel->currentData().toString();
  // Comes before the password check, and its refusal keeps the typed password, whereas a wrong
  // password empties the field.
  if (!Datenbank::forAction(notLoggedInText())) return;
  if (!Datenbank::CheckPassword(QStringLiteral("user"), userId, password)) {
    Platform::message(
        QStringLiteral("Falsches Kennwort, bitte wiederholen Sie die Anmeldung oder wenden Sie "
                       "sich an Ihren Systembetreuer."));
    EditPassword->clear();
    return;
  }
  // Filled before accept(), so the caller finds it as soon as the dialog ends. Texts and row ids
  // are taken from the same selected entries.
  result_ = Result{true, PopupUserSel->currentText(), userId, PopupCashierSel->currentText(),
                   PopupCashierSel->currentData().toString()};
  // The password has done its work; it is kept nowhere.
  EditPassword->clear();
  // Set before accept(): a reject() arriving while the dialog closes then goes to the base class
  // and not to PushButton4_Action, which would wipe the result. Nothing sets the flag back, so one
  // instance serves one login.
  ending_ = true;
  accept();
}

// Calls the base class's reject() directly, since the override leads back here. The empty result
// has verified false.
void CashierLogin::PushButton4_Action() {
  Vazizodu::isCashierWindowOpen = false;
  EditPassword->clear();
  result_ = Result{};
  ending_ = true;
  QDialog::reject();
}

// QDialog also calls this when its window is closed, so that route gets the same clean-up as the
// button.
void CashierLogin::reject() {
  if (ending_) {
    QDialog::reject();
    return;
  }
  PushButton4_Action();
}

// QDialog would answer a plain Escape with reject(), so the key is accepted here and goes no
// further. Escape with a modifier is passed on like other keys.
void CashierLogin::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CashierLogin::PushButton2_Action() {
  const QString demo = demoPassword();
  if (demo.isEmpty()) return;
  // Indexes count from 0: this picks the second register and the fourth user. With fewer entries
  // the current selection stays.
  if (PopupCashierSel->count() > 1) PopupCashierSel->setCurrentIndex(1);
  if (PopupUserSel->count() > 3) PopupUserSel->setCurrentIndex(3);
  EditPassword->setText(demo);
  // Takes the normal login path, so the length and password checks apply here too.
  PushButtonLogin_Action();
}
