// smartSQLPopupMenu: a popup menu over the rows of a lookup table (tax
// rates, units, suppliers, document types, the assortment levels). As a
// bound control it shows the entry whose key equals its column's value in
// the controller's row and saves the chosen entry's key; as a controller it
// loads the lookup row of its chosen entry and pushes it to the controls
// registered with it, so popups chain (division -> product type -> kind).
// Entry texts are shown exactly as given ("A & B" keeps its ampersand).
#pragma once

#include "smartSQLBound.h"

#include "db/RowSet.h"
#include "db/cSmartSQL.h"

#include <QComboBox>

#include <functional>
#include <optional>

class smartSQLPopupMenu : public smartSQLBound<QComboBox>, public smartSQLController {
  Q_OBJECT
 public:
  explicit smartSQLPopupMenu(QWidget* parent = nullptr);
  ~smartSQLPopupMenu() override;

  // --- Design properties ----------------------------------------------------
  QString TableName;                          // lookup table
  QString FieldName;                          // column shown in the entries
  QString idName = QStringLiteral("_rowid");  // key column: each entry's tag
  QString OrderFieldName;                     // ascending sort column, empty: none
  QString RegistrationField;                  // controller's column holding the key; saved under it
  bool ShowChanges = false;                   // bold text while changed

  // --- Computed ---------------------------------------------------------------
  // The connection of the popup's queries (weak): stored, else OnGetDatabase,
  // else the controller's smartDataBase.
  std::shared_ptr<SQLiteDatabase> Database();
  void setDatabase(const std::shared_ptr<SQLiteDatabase>& database) { mDatabase = database; }
  // The chosen entry differs from the loaded one.
  bool Dirty() const { return ListIndex() != RSSetRowIndex; }
  int LoadedIndex() const { return RSSetRowIndex; }
  // The lookup row of the chosen entry; setting notifies the registered controls.
  smartSQLRowsetRef SelectionRowSet() const { return mSelectionRowSet; }
  void setSelectionRowSet(const smartSQLRowsetRef& rowset);

  // --- Events to the window ----------------------------------------------------
  std::function<void()> OnChange;
  std::function<void()> OnClose;
  std::function<void(smartSQLControl* control, bool dirty)> OnControlDirtied;
  // True: the handler has made the entries (AddRow) and any selection.
  std::function<bool(const RowSet& rows, const QVariant& value)> OnCustomizeListBuild;
  // True: stop the build (no query runs, the list stays empty).
  std::function<bool(cSmartSQL& statement)> OnCustomizeSQL;
  std::function<void(QString& text)> OnCustomizeText;
  std::function<void(QString& field, QVariant& value)> OnDatabaseSaveFieldValue;
  std::function<std::shared_ptr<SQLiteDatabase>()> OnGetDatabase;
  std::function<void(const QVariant& value)> OnNewValue;
  std::function<bool(const smartSQLRowsetRef& rowset)> OnRowSetChanged;
  std::function<void()> OnRowsetChangeDone;

  // --- Operations -----------------------------------------------------------------
  // Rebuilds the entries from `rows` (nothing: the lookup query) and selects
  // the entry whose tag equals `value`. Errors are logged.
  void ShowRowset(const std::optional<RowSet>& rows, const QVariant& value);
  // Selects the last entry whose tag equals `value` and takes it as loaded.
  void SelectRowWithTag(const QVariant& value);
  // Selects `index` (running the change handling when it changes), then
  // makes `loadedIndex` the loaded one. `value` is not used.
  void setRowIndex(int index, int loadedIndex, const QVariant& value);
  // Bold while changed (ShowChanges only).
  void UpdateTextColor();
  // The close step: forgets the registered controls, leaves the controller, OnClose.
  void Close();

  // Entries: for OnCustomizeListBuild handlers and tests.
  void AddRow(const QString& text, const QVariant& tag);
  void DeleteAllRows();
  QVariant RowTag(int index) const { return itemData(index); }
  int ListIndex() const { return currentIndex(); }
  // Selects an entry as a user's choice would (runs the change handling).
  void setListIndex(int index);
  qsizetype ReceiverCount() const { return mReceivers.Count(); }

  // --- smartSQLControl ---------------------------------------------------------------
  void GetData() override;
  bool isDirty() override { return Dirty() || !DirtyControls().isEmpty(); }
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override;
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return TableName; }
  QVariant smartSQLValue() const override { return ListIndex() < 0 ? QVariant() : RowTag(ListIndex()); }

  // --- smartSQLController --------------------------------------------------------------
  void addDataNotificationReceiver(smartSQLControl* control) override;
  // The registered controls (a registered controller's own AllControls),
  // then the popup itself when its choice changed.
  QList<smartSQLControl*> AllControls() override;
  // The changed registered controls, then the popup when its choice changed.
  QList<smartSQLControl*> DirtyControls() override;
  void FieldDirtied(smartSQLControl* control, bool dirty) override;
  QLocale ParentLocale() override;
  void removeDataNotificationReceiver(smartSQLControl* control) override;
  std::shared_ptr<SQLiteDatabase> smartDataBase() override { return Database(); }
  smartSQLRowsetRef smartSQLSelectionRowset() override { return mSelectionRowSet; }
  QObject* controllerObject() override { return this; }

 private:
  void HandleChange();
  QList<smartSQLControl*> Gather(bool dirtyOnly);

  bool DataBaseChange = false;
  int RSSetRowIndex = -1;
  int mInternal = 0;  // > 0 while the popup changes its own selection
  std::weak_ptr<SQLiteDatabase> mDatabase;
  smartSQLKit::Receivers mReceivers;
  smartSQLRowsetRef mSelectionRowSet;
  bool mClosed = false;
};

// A popup as the editors' design tables describe it: `spec` is
// "table|shown column|id column|registration column|order column" (missing
// parts are empty); its queries run on the main database.
smartSQLPopupMenu* smartSQLPopupFromDesign(const QString& spec, bool showChanges, QWidget* parent);
