// smartSQLListbox: the data-bound list. It shows a row set (raw values kept
// per cell, formatted by the column's type code only when painted or
// exported), acts as the controller of the row the user selects (loads it
// and pushes it to every registered control, in two passes) and can itself
// be a control bound to another controller (the item lists of a document).
// Row operations: delete the selected row, reload saved rows in place, CSV
// export. Header clicks set a sort column, checked against the list's own
// columns, that the window's query reads back through AddSortOrder.
#pragma once

#include "smartSQLBound.h"

#include "db/RowSet.h"
#include "db/cSmartSQL.h"

#include <QHash>
#include <QLocale>
#include <QTableWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QStyleOptionViewItem;

class smartSQLListbox : public smartSQLBound<QTableWidget>, public smartSQLController {
  Q_OBJECT
 public:
  explicit smartSQLListbox(QWidget* parent = nullptr);
  ~smartSQLListbox() override;

  // Column alignment set up by type code.
  enum class Alignment { Default, Left, Center, Right, Decimal };

  // --- Design properties -------------------------------------------------
  QString DoubleFormat = QStringLiteral("###,###,##0.00");  // kept for designs; cells do not use it
  QString idName = QStringLiteral("_rowid");                // key column; its value is each row's tag
  QString RegistrationField;                                // the column the list stands for as a control
  bool ShowRowId = false;                                   // show the key column as a list column too
  QString TableName;                                        // table of the list's rows

  // --- Computed properties -------------------------------------------------
  // Field name -> type code of the shown columns (kept across ResetListbox).
  const QHash<QString, QString>& CellTypeIDs() const { return mCellTypeIDs; }
  // The database of the list's own queries, held weakly: the stored one, else
  // the window's OnGetDatabase answer, else (only while none was ever stored)
  // the controller's smartDataBase.
  std::shared_ptr<SQLiteDatabase> Database();
  void setDatabase(const std::shared_ptr<SQLiteDatabase>& database);
  // True while ReloadSelection rewrites rows.
  bool DatabaseChange() const { return mDatabaseChange; }
  // Locale of cell texts and of the registered controls: the stored one, else
  // the controller's ParentLocale, else de-DE; fixed by the first read.
  QLocale DisplayLocale();
  void setDisplayLocale(const std::optional<QLocale>& locale);
  // True once ShowRowset has built the columns; false after ResetListbox.
  bool Initialized() const { return mInitialized; }
  // The selected row; setting notifies every registered control.
  smartSQLRowsetRef SelectionRowSet() const { return mSelectionRowSet; }
  void setSelectionRowSet(const smartSQLRowsetRef& rowset);

  // --- Events to the window (unset: not handled) ---------------------------
  std::function<bool(QPainter& g, int row, int column, const QRect& cell)> OnCellBackgroundPaint;
  // A click on a cell (x, y inside the cell); true: handled, the list does
  // not select.
  std::function<bool(int row, int column, int x, int y)> OnCellClick;
  // Text by reference; true: the handler has drawn the cell.
  std::function<bool(QPainter& g, int row, int column, int x, int y, const QString& field, QString& text)>
      OnCellTextPaint;
  // The text of a cell as its type code formats it, before it is painted or
  // exported; the handler may change the text.
  std::function<void(int row, int column, const QString& field, QString& text)> OnCellText;
  std::function<void(const QString& field, QString& typeCode)> OnCellTypeID;
  // A row set: becomes the selection; nothing: the list loads the row itself.
  std::function<std::optional<RowSet>()> OnChange;
  std::function<void()> OnChanged;
  std::function<void()> OnClose;
  std::function<QString(const QString& field)> OnColumnWidth;
  std::function<void(smartSQLControl* control, bool dirty)> OnControlDirtyChanged;
  std::function<void(const smartSQLRowsetRef& rowset)> OnControllerRowsetChanged;
  std::function<void(QString& field, QVariant& value)> OnDatabaseSaveFieldValue;
  std::function<std::shared_ptr<SQLiteDatabase>()> OnGetDatabase;
  // A header was clicked (after the sort column was set).
  std::function<void(int column)> OnHeaderPressed;
  // Asked before the form is given another record (or none) in place of the
  // one it shows, however the list moves: the arrow keys, Page Up/Down,
  // Home/End, a typed letter, a click, a drag, a column head. False keeps
  // the shown record and the list's mark on it; nothing is loaded. Unset:
  // the list moves freely. The list's own calls (ShowRowset, setListIndex,
  // SelectRowWithTag) are not asked about.
  std::function<bool()> OnMayLeaveRecord;
  std::function<void()> OnHeadersBuilt;
  std::function<QString(const QString& field)> OnLocalizedName;
  std::function<void()> OnRowsetChangeDone;
  std::function<void()> OnRowsetShown;

  // --- Showing a row set ---------------------------------------------------
  // Builds the columns on the first call (headers, type codes, widths from the
  // events), replaces all rows by the rows of `rows` from its current row on,
  // and selects the row whose key equals `keyToSelect`. Errors are logged.
  void ShowRowset(const RowSet& rows, qint64 keyToSelect);
  // Nil row set: the logged error, nothing else.
  void ShowRowset(std::nullptr_t, qint64 keyToSelect);
  // Forgets the column layout and removes all rows.
  void ResetListbox();
  // Index of the column whose field name is `field` (any case), from the last
  // column down; -1 when none.
  int ColumnPosition(const QString& field) const;
  // The type code of a field; empty when none.
  QString CellType(const QString& field) const;
  // Moves a field's column (header, field, width, alignment) to `position`.
  void MoveColumn(const QString& field, int position);
  // Last row whose tag equals `value`, -1 when none.
  int RowWithTag(const QVariant& value) const;
  // Selects the first row whose tag equals `value`; unchanged when none.
  void SelectRowWithTag(const QVariant& value);

  // --- Rows and cells ------------------------------------------------------
  // Adds an empty row at the end; returns its index.
  int AddRow();
  void RemoveRow(int row);
  void DeleteAllRows();
  QVariant RowTag(int row) const;
  void setRowTag(int row, const QVariant& tag);
  // Raw value of a cell. Throws KitError for a cell that does not exist.
  QVariant CellTag(int row, int column) const;
  void setCellTag(int row, int column, const QVariant& value);
  // The formatted text of a cell as painted before any OnCellTextPaint
  // handler and as exported.
  QString CellText(int row, int column) const;
  // The tooltip a cell shows: header + ":" + line break + text when the
  // text does not fit the column, else empty.
  QString CellToolTip(int row, int column) const;
  QString ColumnField(int column) const;
  QString Heading(int column) const;
  Alignment ColumnAlignment(int column) const;
  int ColumnAlignmentOffset(int column) const;

  // OnMayLeaveRecord's answer (true when unset), asked once for one move:
  // also for the window's own ways to another record (a search, "Neu").
  // While its question is open, every other move is refused.
  bool MayLeaveRecord();
  // The question "Änderungen verwerfen?" of a form with an unsaved edit
  // whose record is about to be left; `shown` names the record in the text
  // ("am angezeigten Artikel"). True when the user chose "Ja".
  static bool AskToDropChanges(const QString& shown);

  // Selected row index (the first selected row), -1 when none. Setting it
  // runs the selection handling at once when it changes.
  int ListIndex() const;
  void setListIndex(int row);

  // Comma-separated column widths: pixels ("80"), percent of the list width
  // ("15%"), shares of the rest ("*", "2*"); an empty entry is "*", "0" or
  // "0%" a hidden column.
  QString ColumnWidths() const { return mColumnWidths; }
  void setColumnWidths(const QString& widths);

  // --- Sorting (the window's query reads it) -------------------------------
  // Sets the sort column by field name; false (nothing changed) when the
  // field is not one of the list's columns.
  bool setSortField(const QString& field, bool descending);
  // The sort field (one of the list's column fields) or empty.
  QString SortField() const { return mSortField; }
  bool SortDescending() const { return mSortDescending; }
  // Adds the sort key to the statement; false when no sort field is set.
  bool AddSortOrder(cSmartSQL& statement, const QString& table = QString()) const;

  // --- Row operations --------------------------------------------------------
  // Deletes the selected row from TableName (key bound as a parameter) and
  // from the list, then selects the following row (or the new last row).
  // Throws KitError/DatabaseException; the list is unchanged then.
  void DeleteSelection();
  // Writes the values of `rows` into the shown rows with the same keys and
  // reloads the selection. Errors are logged.
  void ReloadSelection(const RowSet& rows);
  // Writes the list as shown into a CSV file (UTF-8, header line first,
  // fields quoted as RFC 4180 asks). Empty separator: ",". False after the
  // alert "Fehler <n> beim CSV-Export" (title "Exportfehler").
  bool ExportCSV(const QString& filePath, const QString& separator);

  // --- Window steps ------------------------------------------------------------
  // The close step: OnClose, leaves the controller, forgets the registered
  // controls and the database.
  void Close();
  // Reloads the list from its controller's selection (OnControllerRowsetChanged).
  void UpdateControllerDisplay();

  // --- smartSQLController ------------------------------------------------------
  void addDataNotificationReceiver(smartSQLControl* control) override;
  // Every registered control; a registered controller (a popup, an item
  // list) gives its own DirtyControls in its place, so a clean one adds
  // nothing. Used to write a whole row.
  QList<smartSQLControl*> AllControls() override;
  // The registered controls that changed; a registered controller gives its
  // own DirtyControls in its place.
  QList<smartSQLControl*> DirtyControls() override;
  void FieldDirtied(smartSQLControl* control, bool dirty) override;
  bool isDirty() override;
  QLocale ParentLocale() override { return DisplayLocale(); }
  void removeDataNotificationReceiver(smartSQLControl* control) override;
  std::shared_ptr<SQLiteDatabase> smartDataBase() override { return Database(); }
  smartSQLRowsetRef smartSQLSelectionRowset() override { return mSelectionRowSet; }
  QObject* controllerObject() override { return this; }

  // --- smartSQLControl -----------------------------------------------------------
  void GetData() override;
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override;
  QString smartSQLField() const override { return RegistrationField; }
  QString smartSQLTable() const override { return TableName; }
  QVariant smartSQLValue() const override;

  // Number of registered controls (for tests).
  qsizetype ReceiverCount() const { return mReceivers.Count(); }

  // Paints one cell (used by the list's item delegate).
  void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void HandleSelectionChange();
  void SelectedRowGone(int index);
  void RunSelectionChange(int previousIndex);
  QList<smartSQLControl*> Gather(bool dirtyOnly, const QString& method);
  void BuildColumns(const RowSet& rows);
  void ApplyColumnWidths();
  void SetupColumn(int column, const QString& header, const QString& field, const QString& code);
  void HeaderClicked(int column);
  // Marks a change of the selection made by the list's own code, so that
  // the toolkit's report of it does not run the selection handling again.
  class SelectionGuard {
   public:
    explicit SelectionGuard(smartSQLListbox* list) : mList(list) { ++mList->mSelectionGuard; }
    ~SelectionGuard() { --mList->mSelectionGuard; }
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;

   private:
    smartSQLListbox* mList;
  };

  QHash<QString, QString> mCellTypeIDs;  // keys: lower-case field names
  std::weak_ptr<SQLiteDatabase> mDatabase;
  bool mDatabaseStored = false;
  bool mDatabaseChange = false;
  std::optional<QLocale> mDisplayLocale;
  bool mInitialized = false;
  smartSQLKit::Receivers mReceivers;
  smartSQLRowsetRef mSelectionRowSet;
  QString mColumnWidths;
  QString mSortField;
  bool mSortDescending = false;
  int mSelectionGuard = 0;  // > 0 while the list changes the selection itself
  int mHandledIndex = -1;   // the index the last selection handling saw
  bool mLeaveAnswered = false;  // the move under way was asked about already
  bool mAskingToLeave = false;  // OnMayLeaveRecord's question is open
  bool mPressKept = false;      // the user kept the record at this press or drag
  bool mClosed = false;
};
