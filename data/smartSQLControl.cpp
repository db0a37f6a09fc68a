// The shared pieces of the bound-control protocol: log lines, first-row
// lookups, the weak controller reference and the registered-control map.
#include "smartSQLControl.h"

#include "db/DatabaseException.h"
#include "db/mSmartSQL.h"
#include "global/NumberFormat.h"
#include "system/VexaSystem.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace smartSQLKit {

// Supplies what bound controls and their controllers share: describing the current exception,
// reading a row set's first row, parsing typed numbers, comparing keys and holding weak
// references. ControllerRef and Receivers pair a raw interface pointer with a QPointer to the same
// object's QObject side. The raw pointer serves as identity and is handed out as a live object
// only while the QPointer is set. Walks over the registered controls take a snapshot of the keys
// and resolve each key just before its use.
void Log(const QString& text) {
  // The lowest level: the line is written whatever debuglevel says.
  VexaSystem::DebugLog(std::numeric_limits<std::int64_t>::min(), text);
}

// Rethrows the exception being handled so that the catch clauses can sort it by type. Outside a
// catch block the bare throw would end the program. KitError must come before std::exception, its
// base, or its number would be lost and kOtherError returned.
std::pair<int, QString> CurrentError() {
  try {
    throw;
  } catch (const KitError& e) {
    return {e.Number(), QString::fromStdString(e.what())};
  } catch (const DatabaseException& e) {
    return {e.code(), e.message()};
  } catch (const mSmartSQL::cInvalidValueException& e) {
    return {static_cast<int>(e.ErrorNumber()), e.Message()};
  } catch (const std::exception& e) {
    return {kOtherError, QString::fromUtf8(e.what())};
  } catch (...) {
    return {kOtherError, QStringLiteral("Unbekannter Fehler")};
  }
}

void LogCurrentError(const QString& method) {
  const auto [number, message] = CurrentError();
  Log(QStringLiteral("Fehler ") + QString::number(number) + QStringLiteral(" in ") + method +
      QStringLiteral(": ") + message);
}

bool ReadsAsWholeNumber(const QVariant& stored) {
  const QString text = stored.toString().trimmed();
  // Blank or missing content counts as readable without asking the parser, which decides only
  // about real text.
  bool number = text.isEmpty();
  if (!number) NumberFormat::parseInteger(text, &number);
  return number;
}

QLocale GermanLocale() { return QLocale(QLocale::German, QLocale::Germany); }

QVariant FirstRowValue(const smartSQLRowsetRef& rowset, const QString& field) {
  if (!rowset) throw KitError(kNilObjectError, QStringLiteral("Keine Zeilenmenge"));
  const DictionaryRef row = rowset->FirstItem();
  if (!row) throw KitError(kNilObjectError, QStringLiteral("Die Zeilenmenge enthält keine Zeile"));
  // A missing column gets an error of its own, so it cannot pass for an empty stored value.
  if (field.isEmpty() || !row->HasKey(field))
    throw KitError(kKeyNotFound, QStringLiteral("Spalte nicht gefunden: ") + field);
  return row->Value(field);
}

QString TypeCodeOf(const smartSQLRowsetRef& rowset, const QString& field) {
  // Unlike FirstRowValue, a missing row set, dictionary or key is no error here; the caller gets
  // an empty code.
  if (!rowset) return QString();
  const DictionaryRef types = rowset->TypeDictionary();
  if (!types || !types->HasKey(field)) return QString();
  return types->Value(field).toString();
}

namespace {
// The typed text without the unit the field shows.
QString withoutUnit(QString text, const QString& shownUnit) {
  text = text.trimmed();
  // With the unit "%", "19 %" is cut to "19 " and trimmed to "19". One unit is removed at most, so
  // "19 %%" keeps a "%".
  if (!shownUnit.isEmpty() && text.endsWith(shownUnit)) return text.chopped(shownUnit.size()).trimmed();
  return text;
}

// A field that shows a unit of its own (a "%", days) takes no currency sign.
NumberFormat::Unit unitOf(const QString& shownUnit) {
  return shownUnit.isEmpty() ? NumberFormat::Unit::Currency : NumberFormat::Unit::Other;
}

bool numberOf(const QVariant& v, double* out) {
  const int id = v.metaType().id();
  // Text is read in the C locale, not the German one: "1.5" counts as a number, "1,5" does not.
  if (id == QMetaType::QString || id == QMetaType::QByteArray) {
    bool ok = false;
    *out = v.toString().trimmed().toDouble(&ok);
    return ok;
  }
  bool ok = false;
  *out = v.toDouble(&ok);
  return ok;
}
}  // namespace

bool ParseNumberText(const QString& text, double* result, const QString& shownUnit) {
  bool ok = false;
  const double value = NumberFormat::parseDouble(withoutUnit(text, shownUnit), &ok, unitOf(shownUnit));
  // The caller's variable is written only on success, so it keeps its earlier content when the
  // text is refused.
  if (ok) *result = value;
  return ok;
}

bool ParseIntegerText(const QString& text, qint64* result, const QString& shownUnit) {
  bool ok = false;
  const qint64 value = NumberFormat::parseInteger(withoutUnit(text, shownUnit), &ok, unitOf(shownUnit));
  if (ok) *result = value;
  return ok;
}

bool SameKey(const QVariant& a, const QVariant& b) {
  const bool nilA = mSmartSQL::IsNil(a), nilB = mSmartSQL::IsNil(b);
  // Nil is settled before any conversion, since a null variant of a number type can convert to 0
  // and would then match the key 0.
  if (nilA || nilB) return nilA && nilB;
  double x = 0, y = 0;
  // The number 5 and the text "5.0" are the same key. If either side is no number, both are
  // compared as text.
  if (numberOf(a, &x) && numberOf(b, &y)) return x == y;
  return a.toString() == b.toString();
}

mSmartSQL::QueryResult QueryResultOf(const RowSet& rows) {
  mSmartSQL::QueryResult result;
  result.columnNames = rows.ColumnNames();
  for (int i = 0; i < rows.ColumnCount(); ++i) result.columnTypes << rows.ColumnDeclaredType(i);
  const auto& all = rows.Rows();
  // Position 2 of 5 rows hands over the rows at 2, 3 and 4. A negative position starts at 0; one
  // past the end gives the columns without rows.
  for (std::size_t r = static_cast<std::size_t>(std::max(0, rows.RowPosition())); r < all.size(); ++r)
    result.rows << all[r];
  return result;
}

// The raw pointer is not reset when the controller is destroyed, but the QPointer is, so it
// decides whether the raw one may still be used.
smartSQLController* ControllerRef::get() const { return mObject ? mController : nullptr; }

void ControllerRef::set(smartSQLController* controller) {
  mController = controller;
  mObject = controller ? controller->controllerObject() : nullptr;
}

void Receivers::Add(smartSQLControl* control) {
  if (!control) return;
  QPointer<QObject> ref(control->controlObject());
  for (auto& entry : mEntries) {
    if (entry.first == control) {
      // A new control can get the address of a destroyed one. The key then matches an entry whose
      // weak reference is empty, so the reference must be renewed. The entry keeps its place in
      // the order.
      entry.second = ref;
      return;
    }
  }
  mEntries.emplace_back(control, ref);
}

bool Receivers::Remove(smartSQLControl* control) {
  // The key is only compared, not dereferenced, so a control can be removed while it is being
  // destroyed.
  const auto it = std::find_if(mEntries.begin(), mEntries.end(),
                               [control](const auto& entry) { return entry.first == control; });
  if (it == mEntries.end()) return false;
  mEntries.erase(it);
  return true;
}

bool Receivers::Contains(smartSQLControl* control) const {
  // An entry whose control has died still counts until Resolve drops it.
  return std::any_of(mEntries.begin(), mEntries.end(),
                     [control](const auto& entry) { return entry.first == control; });
}

void Receivers::Clear() { mEntries.clear(); }

void Receivers::ReleaseAll(smartSQLController* owner, const QString& method) {
  try {
    // Resolve may erase entries during the walk, which would invalidate iterators over mEntries;
    // the snapshot is unaffected.
    for (smartSQLControl* key : Snapshot()) {
      smartSQLControl* control = Resolve(key);
      // A control that has since been bound to another controller keeps that one.
      if (control && control->Controller() == owner) control->setController(nullptr);
    }
  } catch (...) {
    LogCurrentError(method);
  }
  Clear();
}

std::vector<smartSQLControl*> Receivers::Snapshot() const {
  std::vector<smartSQLControl*> keys;
  keys.reserve(mEntries.size());
  for (const auto& entry : mEntries) keys.push_back(entry.first);
  return keys;
}

smartSQLControl* Receivers::Resolve(smartSQLControl* key) {
  for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
    if (it->first != key) continue;
    if (it->second) return key;
    // The erase invalidates the iterator, so the loop must be left at once; Add keeps one entry
    // per key, so there is no other to look for.
    mEntries.erase(it);
    return nullptr;
  }
  return nullptr;
}

}  // namespace smartSQLKit
