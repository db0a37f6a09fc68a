// The login window of wholesale mode.
#include "MainLogin.h"

#include "ConfigDoc.h"
#include "FillPopup.h"
#include "MinimalBar.h"
#include "RKDesktopExtension.h"
#include "db/Datenbank.h"
#include "global/Vazizodu.h"
#include "system/Platform.h"
#include "DialogKeys.h"
#include "WindowFrame.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the login dialog and runs the sign-in. The constructor lays out fixed controls, fills the
// user list and then decides whether the shortcut button is usable. Each button leads to a
// handler; the shortcut fills in the fields and goes through the same login handler as a typed
// password. A successful check stores the user name globally, sets success_ and closes the dialog,
// while a failed one leaves it open for another try.
MainLogin::MainLogin(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MainLogin"));
  setWindowTitle(QStringLiteral("Benutzeranmeldung"));
  ui::frameWithoutButtons(this);
  setModal(true);
  QWidget* content = MinimalBar::InstallWithContent(this, QSize(346, 128));
  // Freezes the size the window has once the content is installed, so this has to follow that
  // call.
  setFixedSize(size());

  QFont font = this->font();
  font.setPixelSize(11);

  auto* label1 = new QLabel(QStringLiteral("Benutzername"), content);
  label1->setObjectName(QStringLiteral("StaticText1"));
  label1->setGeometry(20, 20, 100, 20);
  popupUserSel_ = new QComboBox(content);
  popupUserSel_->setObjectName(QStringLiteral("PopupUserSel"));
  popupUserSel_->setGeometry(140, 18, 186, 22);
  auto* label2 = new QLabel(QStringLiteral("Kennwort"), content);
  label2->setObjectName(QStringLiteral("StaticText2"));
  label2->setGeometry(20, 52, 100, 20);
  editPassword_ = new QLineEdit(content);
  editPassword_->setObjectName(QStringLiteral("EditPassword"));
  editPassword_->setGeometry(140, 50, 186, 22);
  editPassword_->setEchoMode(QLineEdit::Password);
  pushButtonClose_ = new QPushButton(QStringLiteral("Schlie\u00DFen"), content);
  pushButtonClose_->setObjectName(QStringLiteral("PushButtonClose"));
  pushButtonClose_->setGeometry(20, 90, 90, 22);
  pushButtonShortCut_ = new QPushButton(QStringLiteral("Abk\u00FCrzung"), content);
  pushButtonShortCut_->setObjectName(QStringLiteral("PushButtonShortCut"));
  pushButtonShortCut_->setGeometry(140, 90, 86, 22);
  pushButtonLogin_ = new QPushButton(QStringLiteral("Anmelden"), content);
  pushButtonLogin_->setObjectName(QStringLiteral("PushButtonLogin"));
  pushButtonLogin_->setGeometry(236, 90, 90, 22);
  // Enter triggers the login. The other two buttons give up autoDefault, otherwise either would
  // take over Enter while it has the focus.
  pushButtonLogin_->setDefault(true);
  pushButtonLogin_->setAutoDefault(true);
  pushButtonClose_->setAutoDefault(false);
  pushButtonShortCut_->setAutoDefault(false);
  for (QWidget* w : {static_cast<QWidget*>(label1), static_cast<QWidget*>(label2), static_cast<QWidget*>(popupUserSel_),
                     static_cast<QWidget*>(editPassword_), static_cast<QWidget*>(pushButtonClose_),
                     static_cast<QWidget*>(pushButtonShortCut_), static_cast<QWidget*>(pushButtonLogin_)})
    w->setFont(font);

  // Tab order: list, password, login, close, then the shortcut.
  setTabOrder(popupUserSel_, editPassword_);
  setTabOrder(editPassword_, pushButtonLogin_);
  setTabOrder(pushButtonLogin_, pushButtonClose_);
  setTabOrder(pushButtonClose_, pushButtonShortCut_);

  connect(pushButtonLogin_, &QPushButton::clicked, this, [this] { PushButtonLogin_Action(); });
  connect(pushButtonClose_, &QPushButton::clicked, this, [this] { PushButtonClose_Action(); });
  connect(pushButtonShortCut_, &QPushButton::clicked, this, [this] { PushButtonShortCut_Action(); });

  // The list must be filled before the next line counts its entries.
  PopupUserSel_Open();
  pushButtonShortCut_->setEnabled(!demoPassword().isEmpty() && popupUserSel_->count() >= 4);
  popupUserSel_->setFocus();
}

// A missing setting and an empty one both come back as an empty string, so callers need only one
// test.
QString MainLogin::demoPassword() {
  const QString key = QStringLiteral("config.demopassword");
  return ConfigDoc::exists(key) ? ConfigDoc::get(key) : QString();
}

void MainLogin::PopupUserSel_Open() {
  // The login handler reads an entry's data as the row id and its text as the name, so the query
  // has to supply both columns.
  Datenbank::FillPopup(QStringLiteral("select _rowid,name from user order by name"), popupUserSel_);
}

void MainLogin::PushButtonLogin_Action() {
  // The index is -1 when nothing is selected, which includes an empty list.
  if (popupUserSel_->currentIndex() < 0) {
    Platform::message(QStringLiteral("Sie haben keinen Benutzer ausgew\u00E4hlt."));
    popupUserSel_->setFocus();
    return;
  }
  const QString password = editPassword_->text();
  // Three characters are refused here without asking the database; four go on to the check.
  if (password.size() < kMinimumPasswordLength) {
    RKDesktopExtension::MessageBoxRK(
        QStringLiteral("Bitte geben Sie ein g\u00FCltiges Kennwort an. (Das Kennwort mu\u00DF mind. ") +
            QString::number(kMinimumPasswordLength) + QStringLiteral(" Zeichen lang sein)."),
        RKDesktopExtension::OK, RKDesktopExtension::IconCritical, QString());
    editPassword_->clear();
    editPassword_->setFocus();
    return;
  }
  const QString rowId = popupUserSel_->currentData().toString();
  if (Datenbank::CheckPassword(QStringLiteral("user"), rowId, password)) {
    editPassword_->clear();
    // Name and flag are set before accept(), because that call ends the modal dialog and the
    // caller may then read both.
    Vazizodu::User = popupUserSel_->currentText();
    success_ = true;
    accept();
    return;
  }
  Platform::message(QStringLiteral(
      "Falsches Kennwort, bitte wiederholen Sie die Anmeldung oder wenden Sie sich an Ihren Systembetreuer."));
  editPassword_->clear();
}

// Leaves success_ false and the global user name untouched.
void MainLogin::PushButtonClose_Action() { reject(); }

void MainLogin::PushButtonShortCut_Action() {
  const QString demo = demoPassword();
  // Repeats the condition that enabled the button, since index 3 below needs at least four
  // entries.
  if (demo.isEmpty() || popupUserSel_->count() < 4) return;
  popupUserSel_->setCurrentIndex(3);
  editPassword_->setText(demo);
  PushButtonLogin_Action();
  // accept() only hides the dialog, so the field still exists here after a successful login.
  editPassword_->clear();
}

void MainLogin::keyPressEvent(QKeyEvent* event) {
  if (ui::escapePressesCancel(event, pushButtonClose_)) return;
  // Keys not handled above must reach QDialog, which passes Enter to the default button.
  QDialog::keyPressEvent(event);
}
