// The assortment editor: the three levels divisions ("Bereich"), product
// types ("Warengruppe") and product kinds ("Warenart"). Each level has a
// popup of its entries ("(code) name", row tag = _rowid), a name and a code
// field, "Speichern" (new entry, or rename when the code exists at that
// place) and "Löschen" (refused while children, or for a kind products,
// depend on the entry). Choosing an entry lists and unlocks the level below.
// Every write goes to the main database at once; closing saves nothing.
#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class AssortmentEdit : public QDialog {
  Q_OBJECT
 public:
  // Builds the window (626 x 257, not resizable) and runs Event_Open.
  explicit AssortmentEdit(QWidget* parent = nullptr);

  enum Level { Division = 0, ProductType = 1, ProductKind = 2 };

  // The code inside the first pair of brackets of an entry text ("(12)
  // Obst" gives "12"); empty when there is none, when ")" does not follow
  // "(" or when either is missing. Not trimmed.
  static QString GetBracketString(const QString& text);
  // What the user is told when saving or deleting an entry finds the store
  // closed (the web shop holds it).
  static QString notSavedText() { return QStringLiteral("Der Eintrag wurde nicht gespeichert."); }
  static QString notDeletedText() { return QStringLiteral("Der Eintrag wurde nicht gel\u00F6scht."); }
  static QString notChosenText() { return QStringLiteral("Die Auswahl wurde nicht \u00FCbernommen."); }

  // The fill operations: each lists its level's entries in code order with
  // none selected, then applies the level's no-selection rule. The lower
  // two need a selected entry in the parent popup.
  void FillPopupDivision();
  void FillPopupProductType();
  void FillPopupProductKind();

  // Handlers as the controls call them.
  void PushButton1_Action();
  void PopupDivision_Change();
  void PopupProductType_Change();
  void PopupProductKind_Change();
  void PushSaveDivision_Action() { saveEntry(Division); }
  void PushSaveProductType_Action() { saveEntry(ProductType); }
  void PushSaveProductKind_Action() { saveEntry(ProductKind); }
  void PushDeleteDivision_Action() { deleteEntry(Division); }
  void PushDeleteProductType_Action() { deleteEntry(ProductType); }
  void PushDeleteProductKind_Action() { deleteEntry(ProductKind); }

  // The controls of a level.
  QComboBox* popup(Level level) const { return levels_[level].popup; }
  QLineEdit* nameField(Level level) const { return levels_[level].name; }
  QLineEdit* codeField(Level level) const { return levels_[level].code; }
  QPushButton* saveButton(Level level) const { return levels_[level].save; }
  QPushButton* deleteButton(Level level) const { return levels_[level].del; }
  QPushButton* PushButton1() const { return pushButton1_; }

 protected:
  // The window has no cancel button: Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct LevelControls {
    QGroupBox* group = nullptr;
    QComboBox* popup = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* code = nullptr;
    QPushButton* save = nullptr;
    QPushButton* del = nullptr;
    // The popup's choice the level rule last ran for.
    int applied = -1;
  };
  void Event_Open();
  void buildLevel(Level level, QGroupBox* outer, const char* const names[], int left, int popupLeft);
  void fill(Level level);
  void applyRule(Level level);
  // A choice in a level's popup; above the lowest level it lists the
  // entries below from the store, so it asks the store first and, closed,
  // takes the previous choice back.
  void popupChanged(Level level);
  void saveEntry(Level level);
  void deleteEntry(Level level);
  // The row tag (_rowid text) of the level's selected entry; empty without.
  QString selectedTag(Level level) const;
  // The stored code of the level's selected entry, read from its table by
  // the entry's row tag; empty when none or unreadable.
  QString selectedCode(Level level) const;

  LevelControls levels_[3];
  QPushButton* pushButton1_;
};
