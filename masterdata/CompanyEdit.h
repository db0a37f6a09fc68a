// The company editor: the own company's data (names, address, contact, tax
// and bank data, sales area) and the web shop's settings (delivery costs,
// free-delivery limit, minimum order value, delivery time, the five legal
// texts and the online payment types). Every text field is kept in the
// preference store under "company." + its control name and is stored on
// every closing of the window; the legal texts are stored by the HTML
// editor's "Speichern"; the payment types live in the main database.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class EnhancedTabPanel;
class MaskedField;
class OnlinePaymentTypes;
class QComboBox;
class QLineEdit;
class QPushButton;

class CompanyEdit : public QDialog {
  Q_OBJECT
 public:
  // Builds the window (455 x 365 design, width fixed, height 64..32000),
  // opens its controls in creation order, then runs Event_Open (fields
  // from the preferences, payment types listed). The preference store and
  // the main database of a learning situation are expected to be open.
  explicit CompanyEdit(QWidget* parent = nullptr);

  // The editor of one legal text: shows title and HTML modally and calls
  // saveClicked(key, html) on its "Speichern" (a true answer keeps it
  // open). The program uses HTMLEdit; tests install a stub.
  using SaveHandler = std::function<bool(const QString& key, const QString& html)>;
  using LegalTextEditor = std::function<void(QWidget* parent, const QString& title, const QString& key,
                                             const QString& html, const SaveHandler& saveClicked)>;
  // Replaces the editor; an empty function restores HTMLEdit.
  static void setLegalTextEditor(LegalTextEditor editor);

  // Legal-text popup rows: row text, editor title and preference key.
  struct LegalText {
    const char* row;
    const char* title;
    const char* key;
  };
  static const std::vector<LegalText>& legalTexts();

  // Handlers as the controls call them.
  void PushClose_Action();
  void PushSave_Action();
  void PopupMenu1_Change();
  // The money fields' lost-focus step: the text read as a German amount
  // and written back as "1234,50" (two decimals, no grouping, so the text
  // still fits the field's masks); a text that is no amount empties it.
  static void MoneyField_LostFocus(QLineEdit* field);
  // Stores a legal text at once; false lets the HTML editor close.
  bool SaveHTMLData(const QString& key, const QString& html);

  // Stores every text field under "company." + control name (changed or
  // not) in control order.
  void StoreFields();
  // The window's text fields in control order (25).
  std::vector<QLineEdit*> textFields() const;

  EnhancedTabPanel* TabPanel1() const { return tabPanel_; }
  OnlinePaymentTypes* PaymentTypes() const { return paymentTypes_; }
  QComboBox* PopupMenu1() const { return popupMenu1_; }
  QPushButton* PushSave() const { return pushSave_; }
  QPushButton* PushClose() const { return pushClose_; }

 protected:
  // Every closing (Speichern, Schließen, Escape, the window's close)
  // passes here and stores the fields (Event_Close).
  void done(int result) override;

 private:
  void Event_Open();
  void Event_Close();

  QWidget* content_;
  EnhancedTabPanel* tabPanel_;
  OnlinePaymentTypes* paymentTypes_ = nullptr;
  QComboBox* popupMenu1_ = nullptr;
  QPushButton* pushClose_;
  QPushButton* pushSave_;
};
