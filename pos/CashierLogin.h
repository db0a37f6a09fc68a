// "Kassenauswahl und Benutzeranmeldung": the register login. The user picks
// a register and a user and types the user's password; only a verified
// password ends the dialog with a login. Every other end ("Schließen", a
// close asked for by the window system) ends it without one and clears the
// register state of the main window. The dialog has no cancel button, so
// Escape does nothing.
#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CashierLogin : public QDialog {
  Q_OBJECT
 public:
  // The outcome: `verified` only after a password check that succeeded;
  // then the user's name and row id and the register's location and row id
  // as the popups show them.
  struct Result {
    bool verified = false;
    QString userName;
    QString userId;
    QString cashierName;
    QString cashierId;
  };

  explicit CashierLogin(QWidget* parent = nullptr);

  static constexpr int kMinimumPasswordLength = 4;
  // What the user is told when the login finds the store closed (the web
  // shop holds it): the password is checked against it, so the dialog stays
  // with what was typed.
  static QString notLoggedInText() { return QStringLiteral("Die Anmeldung wurde nicht ausgef\u00FChrt."); }
  // The demo password of the shortcut "Abkürzung" (a configuration value
  // without a built-in default). The shortcut is disabled while it is empty.
  static void setDemoPasswordLookup(std::function<QString()> lookup);

  Result result() const { return result_; }

  void PushButtonLogin_Action();
  void PushButton4_Action();
  void PushButton2_Action();

  QLabel* StaticText3 = nullptr;
  QComboBox* PopupCashierSel = nullptr;
  QLabel* StaticText1 = nullptr;
  QComboBox* PopupUserSel = nullptr;
  QLabel* StaticText2 = nullptr;
  QLineEdit* EditPassword = nullptr;
  QPushButton* PushButtonLogin = nullptr;
  QPushButton* PushButton4 = nullptr;
  QPushButton* PushButton2 = nullptr;

 public slots:
  // A close asked for by the window system: as "Schließen".
  void reject() override;

 protected:
  // Escape presses no button: the dialog has no cancel button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Result result_;
  bool ending_ = false;
};
