// The customer editor: the customers of the learning situation (table
// "customers", the global customer field map of 47 fields) on five tab
// pages, shaped by the mode preference "pref.radiosystemmodewholesale"
// (wholesale "true", retail any other value, neither when missing).
//
// Mirrors: the salutation radio pair `RadioSex` mirrors the hidden bound
// check box `CheckSex`, the sales-agent popup `PopupAgentSel` the hidden
// bound text field `EditAgentID`.
//
// Web-shop passwords: `EditWebPassword` never shows a stored value. It
// stays empty, with the placeholder "(unverändert)" (as in the user
// editor) for a customer who has one; only typed text is a new password
// (at least 4 characters, stored as its hash). An empty field keeps the stored hash, unless the web
// user name was removed too: then the login goes with its password. The
// list never carries the password column.
#pragma once

#include "MasterDataFrame.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class CustomerEdit : public MasterDataFrame {
  Q_OBJECT
 public:
  static constexpr int kFieldCount = 47;
  // Builds and opens the window ("Stammdaten - Kundendaten bearbeiten").
  explicit CustomerEdit(QWidget* parent = nullptr);

  // The design of the window (window coordinates), for tests and the
  // layout check.
  static std::span<const ControlDesign> design();
  // The placeholder the empty password field shows for a stored password.
  static QString storedPasswordPlaceholder();

  QRadioButton* radioSex(int index) const { return index == 0 ? radioMale_ : radioFemale_; }
  QTabWidget* tabPanel() const { return tabs_; }

 protected:
  void initialize() override;
  void SaveRecord() override;
  void Event_Open() override;
  void ListBoxAlle_CellClick(int row, int column) override;
  void PushNew_Action() override;
  void PushDelete_Action() override;
  void PushSave_Action() override;
  void DisableForm() override;  // the editor's DisableFields step
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The mode preference: its value, or nullopt when it does not exist.
  static std::optional<QString> mode();
  static bool wholesale();

  // The keyboard focus order of the design.
  void setFocusOrder();
  void ShowIfWholesale(const QString& name);
  void PopupAgentSel_Open();
  void PopupAgentSel_LostFocus();
  void RadioSex_Action(int index);
  void CheckCorporateClient_Action();
  void deselectRadios();
  // Saves the form (after the checks) with the password rule; one
  // transaction for the row and its password.
  void writeCustomer();
  struct WebUser {
    // The web-shop user name the save stores: a name the user typed as the
    // shop reads it at login (without the blanks around it), one left as it
    // was loaded exactly as it is stored.
    QString name;
    // Whether the field holds a name the user typed or changed (false while
    // it shows the loaded name). Only such a name is checked against the
    // other customers' logins: a name left as it was stored is no new login
    // and never blocks a save.
    bool typed = false;
  };
  WebUser webUser() const;
  // Shows the check's message, switches the tab and moves the focus.
  void refuse(const QString& message, int tab, const QString& focus, int tabBefore = -1);

  QLineEdit* edit(const char* name) const;
  // Empties the password field; its placeholder tells whether the customer
  // has a stored password.
  void showPassword(bool stored);

  QRadioButton* radioMale_ = nullptr;
  QRadioButton* radioFemale_ = nullptr;
  QComboBox* popupAgent_ = nullptr;
  QCheckBox* checkSex_ = nullptr;
  QCheckBox* checkCorporate_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* password_ = nullptr;
  bool storedPassword_ = false;
};
