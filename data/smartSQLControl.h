// The bound-control protocol of the data-bound kit: smartSQLControl (a
// control bound to one column of a selected row) and smartSQLController (a
// control that owns the selected row and notifies the controls registered
// with it), plus the small shared pieces every bound control uses: the weak
// controller reference, the registered-control map, the error log line and
// the lookup of a column in the first row of a row set.
//
// Controllers and controls hold each other only weakly (QPointer on their
// QObject side); a controller drops a registered control that no longer
// exists the next time it walks its map. Main thread only.
#pragma once

#include "db/SQLiteDatabase.h"
#include "db/smartSQLRowset.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

class smartSQLController;

// Column name and value that a control hands over for saving.
using smartSQLFieldValue = std::pair<QString, QVariant>;

// A control bound to one column.
class smartSQLControl {
 public:
  virtual ~smartSQLControl() = default;

  // The controller this control is registered with; nullptr when none was
  // set or the controller no longer exists.
  virtual smartSQLController* Controller() const = 0;
  // Stores a weak reference to the controller (called by the controller's
  // addDataNotificationReceiver).
  virtual void setController(smartSQLController* controller) = 0;
  // The control's name in its window (its objectName).
  virtual QString ControlName() const = 0;
  // Loads the controller's current selection as RowsetChanged does; nothing
  // without a controller. RowsetChangeDone is not raised.
  virtual void GetData() = 0;
  // True when the user changed the shown value since the last load.
  virtual bool isDirty() = 0;
  // The controller's selection changed (nullptr: no selection).
  virtual void RowsetChanged(const smartSQLRowsetRef& rowset) = 0;
  // Every control of the controller has had RowsetChanged.
  virtual void RowsetChangeDone() = 0;
  // The column/value pair to store (after the window's DatabaseSaveFieldValue).
  virtual smartSQLFieldValue smartSQLDatabaseFieldValue() = 0;
  // The bound column's name.
  virtual QString smartSQLField() const = 0;
  // The table of the control's own rows (empty for plain field controls).
  virtual QString smartSQLTable() const = 0;
  // The current value in the column's type, as it would be stored.
  virtual QVariant smartSQLValue() const = 0;

  // Empty when the shown value can be saved; otherwise the German message
  // that tells the user why not (a number field holding text that is no
  // number). The saving helpers refuse a save while any control answers one.
  virtual QString InvalidInputText() const { return QString(); }

  // Applies a change the control still holds back (a text field waits for
  // its change delay). The saving helpers call it on every control first,
  // so a value typed just before the save is the one saved.
  virtual void ApplyPendingChange() {}

  // The QObject behind the control, for weak references.
  virtual QObject* controlObject() = 0;
};

// A control that owns a selected row.
class smartSQLController {
 public:
  virtual ~smartSQLController() = default;

  // Registers the control (replacing an earlier entry of the same control)
  // and sets the control's controller to this one.
  virtual void addDataNotificationReceiver(smartSQLControl* control) = 0;
  // The registered controls for a statement with all fields.
  virtual QList<smartSQLControl*> AllControls() = 0;
  // The registered controls the user changed.
  virtual QList<smartSQLControl*> DirtyControls() = 0;
  // A registered control reports its dirty state after a user change.
  virtual void FieldDirtied(smartSQLControl* control, bool dirty) = 0;
  // True when any registered control is dirty.
  virtual bool isDirty() = 0;
  // The locale registered controls format and parse with (de-DE).
  virtual QLocale ParentLocale() = 0;
  // Unregisters the control; its own controller reference is left alone.
  virtual void removeDataNotificationReceiver(smartSQLControl* control) = 0;
  // The database registered controls use for their own queries.
  virtual std::shared_ptr<SQLiteDatabase> smartDataBase() = 0;
  // The current selection (nullptr: none).
  virtual smartSQLRowsetRef smartSQLSelectionRowset() = 0;

  // The QObject behind the controller, for weak references.
  virtual QObject* controllerObject() = 0;
};

namespace smartSQLKit {

// An error inside the kit, with a number for the log line
// "Fehler <number> in <method>: <message>".
class KitError : public std::runtime_error {
 public:
  KitError(int number, const QString& message) : std::runtime_error(message.toStdString()), mNumber(number) {}
  int Number() const { return mNumber; }

 private:
  int mNumber;
};

// Error numbers of the kit's own errors.
inline constexpr int kNilObjectError = 1;  // a needed object is missing
inline constexpr int kKeyNotFound = 2;     // a row without the bound column
inline constexpr int kOutOfBounds = 3;     // a row or column that does not exist
inline constexpr int kDatabaseError = 4;   // the database refused a statement
inline constexpr int kInvalidValue = 5;    // the statement builder refused a value
inline constexpr int kOtherError = 9;

// Writes a trace line to the system log whatever the debug level.
void Log(const QString& text);
// Writes "Fehler <number> in <method>: <message>" for the current exception
// (call it inside a catch block).
void LogCurrentError(const QString& method);
// The number and message of the current exception (inside a catch block).
std::pair<int, QString> CurrentError();

// The de-DE locale every bound control formats and parses with.
QLocale GermanLocale();

// The value under `field` in the first row of the row set. Throws KitError
// (kNilObjectError) for a row set without rows and (kKeyNotFound) for a row
// without that column.
QVariant FirstRowValue(const smartSQLRowsetRef& rowset, const QString& field);
// The type code of `field` in the row set's type dictionary, empty when none.
QString TypeCodeOf(const smartSQLRowsetRef& rowset, const QString& field);

// A number the user typed (de-DE, grouping points allowed: "1.234,5" and
// "1.234" read as 1234.5 and 1234; "0.125" as 0.125); a "€" that amount
// fields show is ignored, and so is `shownUnit` (a unit such as "%" that the
// field itself shows after its numbers). False for anything else ("7.5.0",
// "19 %" in a field that shows no "%", and "19 €" in one that shows "%").
bool ParseNumberText(const QString& text, double* result, const QString& shownUnit = QString());
// The same for a whole number ("1.234" -> 1234; "12,5" is refused).
bool ParseIntegerText(const QString& text, qint64* result, const QString& shownUnit = QString());

// True for a stored value that the whole-number type code "I" can show: a
// whole number, also as text ("10001"), or nothing. A text such as
// "5 Werktage" or "K-7" is not (windows show it as stored).
bool ReadsAsWholeNumber(const QVariant& stored);

// Variant equality of keys: Nil equals only Nil; numbers, and texts that
// read as numbers, compare by value; other texts compare exactly.
bool SameKey(const QVariant& a, const QVariant& b);

// A query result as the row-set conversions read it, from the current row of
// `rows` to its end.
mSmartSQL::QueryResult QueryResultOf(const RowSet& rows);

// Weak reference from a control to its controller.
class ControllerRef {
 public:
  smartSQLController* get() const;
  void set(smartSQLController* controller);

 private:
  QPointer<QObject> mObject;
  smartSQLController* mController = nullptr;
};

// The map of registered controls: key the control (by identity), value a
// weak reference to it. Walks work on snapshots of the keys.
class Receivers {
 public:
  // Adds or replaces the entry of the control.
  void Add(smartSQLControl* control);
  // Removes the entry; false when the control had none.
  bool Remove(smartSQLControl* control);
  bool Contains(smartSQLControl* control) const;
  void Clear();
  // The closing of the controller `owner`: every live control still bound
  // to it forgets it, then the map is emptied. An error is logged as one
  // of `method`.
  void ReleaseAll(smartSQLController* owner, const QString& method);
  // The keys in registration order.
  std::vector<smartSQLControl*> Snapshot() const;
  // The live control of the key, or nullptr (the entry is then removed).
  smartSQLControl* Resolve(smartSQLControl* key);
  qsizetype Count() const { return static_cast<qsizetype>(mEntries.size()); }

 private:
  std::vector<std::pair<smartSQLControl*, QPointer<QObject>>> mEntries;
};

}  // namespace smartSQLKit
