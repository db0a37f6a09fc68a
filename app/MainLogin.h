// The login window "Benutzeranmeldung": a user of the open learning
// situation picks the name and types the password before a data set in
// wholesale mode is used. Modal; its one result is `success`.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class MainLogin : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMinimumPasswordLength = 4;

  // Builds the window with its controls (objectName = control name) and
  // fills the user list from the main database.
  explicit MainLogin(QWidget* parent = nullptr);

  // True only after a successful login; Vazizodu::User then holds the name.
  bool success() const { return success_; }

  // Event handlers.
  void PopupUserSel_Open();
  void PushButtonLogin_Action();
  void PushButtonClose_Action();
  // Selects the fourth user and logs in with the demo password of the
  // setting "config.demopassword". Disabled while that setting is empty or
  // the list holds fewer than four users; the password is never shown or
  // logged (the field stays masked and is emptied again).
  void PushButtonShortCut_Action();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static QString demoPassword();

  QComboBox* popupUserSel_ = nullptr;
  QLineEdit* editPassword_ = nullptr;
  QPushButton* pushButtonClose_ = nullptr;
  QPushButton* pushButtonShortCut_ = nullptr;
  QPushButton* pushButtonLogin_ = nullptr;
  bool success_ = false;
};
