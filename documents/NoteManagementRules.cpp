// The document management rules: see NoteManagementRules.h.
#include "NoteManagementRules.h"

#include "CalculateInvoice.h"
#include "DueDate.h"
#include "DunningText.h"
#include "db/Transaction.h"
#include "global/VazizoduFormat.h"

#include <QLocale>

namespace NoteRules {

namespace {

// One column of the list. The texts are literals with static lifetime, so the pointers stay valid
// for as long as the program runs.
struct ListField {
  const char* field;
  const char* header;
  const char* width;
  const char* code;
};

// The list's fields in query order; the four hidden ones carry their raw
// values in the cell tags only.
constexpr ListField kListFields[] = {
    {"projectID", "Projekt", "58", "I"},   {"notenumber", "Nummer", "65", "I"},
    {"notedate", "Datum", "95", "DS"},     {"CompanyName1", "Name", "*", "S"},
    {"totalamount", "Betrag", "140", "C"}, {"Name", "Typ", "220", "S"},
    {"CorporateName", "", "0", ""},        {"CorporateAddressAddition", "", "0", ""},
    {"WarningText", "", "0", ""},          {"WarningTitle", "", "0", ""},
};

// Scans the table and returns a pointer into it, so there is nothing to free. A name outside the
// table, "_rowid" among them, gives nullptr, and every caller turns that into its own fallback.
const ListField* findField(const QString& field) {
  for (const ListField& f : kListFields)
    if (field.compare(QLatin1String(f.field), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

// Both joined tables are in scope, so each column is written with its table: "notedate" becomes
// "notes.notedate", while "Name" belongs to the type table. The comparison may be case-sensitive
// because `f` comes from kListFields and not from user input.
QString qualified(const ListField& f) {
  const QString name = QLatin1String(f.field);
  return name == QLatin1String("Name") ? QStringLiteral("notetypes.Name") : QStringLiteral("notes.") + name;
}

bool sameName(const QString& a, const char* b) {
  return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The entry of `row` whose key equals `key` without regard to case.
QVariant entry(const DictionaryRef& row, const char* key) {
  // A null row answers an invalid QVariant, which whole() reads as 0 and DateText() as an empty
  // text, so callers need no check of their own.
  return row ? row->Value(QString::fromLatin1(key)) : QVariant();
}

// Null and invalid values count as 0, so a result of 0 can also mean "not set".
qint64 whole(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (ok) return n;
  // Text that is no plain integer goes through double and loses its fraction: "12.7" gives 12,
  // unreadable text 0. A point is a decimal point here, so a grouped "1.234" would give 1; pass
  // stored values, not display texts.
  return static_cast<qint64>(v.toString().trimmed().toDouble());
}

}  // namespace

QStringList ListFields() {
  QStringList out;
  for (const ListField& f : kListFields) out << QLatin1String(f.field);
  return out;
}

Statement ListQuery(const QString& search, const QString& sortField, bool descending) {
  Statement s;
  // The id comes first, so field i of kListFields stands in result column i + 1. The LEFT JOIN
  // below keeps documents whose type number has no row in notetypes.
  QStringList columns{QStringLiteral("notes._rowid")};
  for (const ListField& f : kListFields) columns << qualified(f);
  s.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
          QStringLiteral(" FROM notes LEFT JOIN notetypes ON notes.noteTypeID = notetypes.sindex");
  const QString text = search.trimmed();
  if (!text.isEmpty()) {
    s.sql += QStringLiteral(
        " WHERE (notetypes.Name LIKE ? OR notes.CompanyName1 LIKE ? OR notes.notenumber LIKE ?)");
    // The same pattern is bound three times, once for each "?" above, in that order. It matches
    // anywhere in the text: "10" finds the numbers 1045 and 5103. A "%" or "_" typed by the user
    // acts as a wildcard.
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    s.values = {pattern, pattern, pattern};
  }
  // Only the list's own field names reach the statement text.
  if (const ListField* f = sortField.isEmpty() ? nullptr : findField(sortField)) {
    // DESC applies to the chosen field alone. Rows with equal values follow in ascending _rowid,
    // so their order does not change from one query to the next.
    s.sql += QStringLiteral(" ORDER BY ") + qualified(*f) +
             (descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", notes._rowid");
  } else {
    // `descending` has no effect on this default order.
    s.sql += QStringLiteral(" ORDER BY notes.projectID, notes.notedate, notes._rowid");
  }
  return s;
}

QString ListHeader(const QString& field) {
  const ListField* f = findField(field);
  return f ? QString::fromUtf8(f->header) : QString();
}

// An unknown field gets the same "0" as a hidden one, so the answer does not tell the two apart.
QString ListWidth(const QString& field) {
  const ListField* f = findField(field);
  return f ? QString::fromLatin1(f->width) : QStringLiteral("0");
}

QString ListTypeCode(const QString& field) {
  const ListField* f = findField(field);
  return f ? QString::fromLatin1(f->code) : QString();
}

qint64 NextProjectNumber(SQLiteDatabase& db) {
  const RowSet rows = db.SelectSQLOrThrow(QStringLiteral("SELECT MAX(projectID) FROM notes"));
  // MAX over an empty table still returns one row, holding NULL, so the null test is what catches
  // the first document.
  if (rows.RowCount() == 0 || rows.Value(0, 0).isNull()) return 1;
  // Negative numbers are lifted to 0 before adding: a maximum of 41 gives 42, a maximum of -5
  // gives 1. Nothing is reserved, so two calls with no save between them return the same number.
  return std::max<qint64>(whole(rows.Value(0, 0)), 0) + 1;
}

qint64 FreeProjectNumber(SQLiteDatabase& db, qint64 proposed) {
  const RowSet rows =
      db.SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM notes WHERE projectID = ?"), {proposed});
  // count(*) yields a row even without a match, so it is read without a row check. With 42
  // proposed but taken and 57 the highest, the result is 58.
  return whole(rows.Value(0, 0)) == 0 ? proposed : NextProjectNumber(db);
}

// The dunning levels form a chain in which each accepts just the step before it: invoice (5),
// reminder (6), dunning (7), final dunning. A return slip follows types 4 and 5, a cancellation
// follows nothing, and any other name is allowed. The rules hang on the name text in notetypes, so
// renaming a type there drops its rule.
bool FollowUpDisabled(const QString& typeName, qint64 t) {
  if (sameName(typeName, "Mahnung")) return t != kReminder;
  if (sameName(typeName, "Letzte Mahnung")) return t != kDunning;
  if (sameName(typeName, "Zahlungserinnerung")) return t != kInvoice;
  if (sameName(typeName, "Retourenschein")) return t < 4 || t > 5;
  if (sameName(typeName, "Storno")) return true;
  return false;
}

std::vector<TypeChoice> FollowUpTypes(SQLiteDatabase& db, qint64 selectedType) {
  const RowSet rows =
      db.SelectSQLOrThrow(QStringLiteral("SELECT Name, sindex FROM notetypes ORDER BY sindex"));
  std::vector<TypeChoice> out;
  for (int r = 0; r < rows.RowCount(); ++r) {
    TypeChoice c;
    c.name = rows.Value(r, 0).toString();
    c.sindex = whole(rows.Value(r, 1));
    c.checked = c.sindex == selectedType;
    // Forbidden types stay in the result with `enabled` false, so the menu can show them switched
    // off.
    c.enabled = !FollowUpDisabled(c.name, selectedType);
    out.push_back(c);
  }
  return out;
}

std::optional<qint64> ExistingInProject(SQLiteDatabase& db, qint64 type, qint64 project) {
  // whole() reads a missing project number as 0, so documents without a deal must not be matched
  // with one another here.
  if (project <= 0) return std::nullopt;
  const RowSet rows = db.SelectSQLOrThrow(
      QStringLiteral("SELECT _rowid, projectID FROM notes WHERE notetypeID = ? AND projectID = ?"),
      {type, project});
  if (rows.RowCount() == 0) return std::nullopt;
  return whole(rows.Value(0, 0));
}

QString ExistingQuestion(const QString& typeName) {
  return QStringLiteral("Ein Vorgang ") + typeName +
         QStringLiteral(" zu dieser Projektnummer ist bereits vorhanden.\nWie wollen Sie fortfahren?");
}

void DeleteDocument(SQLiteDatabase& db, qint64 rowid) {
  Transaction t(db);
  // Both deletes share the transaction, and a failing statement throws before the commit, so items
  // and document go together or not at all.
  db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM noteitems WHERE noteID = ?"), {rowid});
  db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM notes WHERE _rowid = ?"), {rowid});
  t.commit();
}

smartSQLRowsetRef PrepareFollowUpRow(const smartSQLRowsetRef& source, qint64 newType, const QDateTime& now) {
  const DictionaryRef original = source ? source->FirstItem() : nullptr;
  if (!original) return nullptr;
  auto copy = std::make_shared<smartSQLRowset>();
  // The type entries are copied into the new row set's own dictionary, so later changes there do
  // not reach `source`.
  for (const auto& [key, value] : *source->TypeDictionary()) copy->TypeDictionary()->SetValue(key, value);
  const DictionaryRef row = original->Clone();

  // The predecessor's type has to be read before notetypeID is overwritten below.
  const qint64 t = whole(entry(row, "notetypeID"));
  if (t == kInvoice) {
    // These fields stay in the clone when the chain goes on: a reminder made from invoice 5003
    // gets InvoiceNr 5003, and the dunning made from that reminder inherits it while adding
    // RemindDate.
    row->SetValue(QStringLiteral("InvoiceNr"), whole(entry(row, "notenumber")));
    row->SetValue(QStringLiteral("InvoiceDate"), entry(row, "noteDate"));
  } else if (t == kReminder) {
    row->SetValue(QStringLiteral("RemindDate"), entry(row, "noteDate"));
  } else if (t == kDunning) {
    row->SetValue(QStringLiteral("WarningDate"), entry(row, "noteDate"));
  }
  row->SetValue(QStringLiteral("PreviousNoteNumber"), entry(row, "notenumber"));
  row->SetValue(QStringLiteral("notetypeID"), newType);
  row->SetValue(QStringLiteral("_rowid"), qint64{-1});
  // Must run before noteDate is set to `now`, or the predecessor's date would be lost.
  row->SetValue(QStringLiteral("LastNoteDate"), entry(row, "noteDate"));
  row->SetValue(QStringLiteral("noteDate"), now);
  row->SetValue(QStringLiteral("LastDueDate"), entry(row, "DueDate"));
  // A new document has booked no stock yet.
  row->SetValue(QStringLiteral("WasProcessed"), QStringLiteral("false"));
  // The row is filed under the same -1 that its _rowid carries.
  copy->DataDictionary()->SetValue(qint64{-1}, cDictionary::ToVariant(row));
  return copy;
}

int CopyItems(SQLiteDatabase& db, qint64 sourceId, qint64 targetKey, const QDateTime& stamp) {
  const RowSet rows = db.SelectSQLOrThrow(
      QStringLiteral("SELECT * FROM noteitems WHERE noteID = ? ORDER BY _rowid"), {sourceId});
  const QString datest = stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  Transaction t(db);
  for (int r = 0; r < rows.RowCount(); ++r) {
    QStringList names;
    QVariantList values;
    for (int c = 0; c < rows.ColumnCount(); ++c) {
      const QString name = rows.ColumnName(c);
      // Skipping both columns leaves their values to the database on insert.
      if (name.compare(QLatin1String("_rowid"), Qt::CaseInsensitive) == 0 ||
          name.compare(QLatin1String("timest"), Qt::CaseInsensitive) == 0)
        continue;
      QVariant value = rows.Value(r, c);
      if (name.compare(QLatin1String("noteID"), Qt::CaseInsensitive) == 0) value = targetKey;
      if (name.compare(QLatin1String("datest"), Qt::CaseInsensitive) == 0) value = datest;
      // Column names come from the table itself; quoted all the same.
      names << QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                   QLatin1Char('"');
      // Names and values grow together after the skip above, which keeps columns, marks and bound
      // values equal in number and order.
      values << value;
    }
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    // For the columns _rowid, noteID, datest and timest this builds INSERT INTO noteitems
    // ("noteID", "datest") VALUES (?, ?). The two-argument arg() fills both places in one pass, so
    // a "%2" inside a column name is not replaced.
    db.ExecuteSQLOrThrow(QStringLiteral("INSERT INTO noteitems (%1) VALUES (%2)")
                             .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         values);
  }
  t.commit();
  return rows.RowCount();
}

QString DateText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.typeId() == QMetaType::QDateTime) return Vazizodu::FormatDate(value.toDateTime().date());
  if (value.typeId() == QMetaType::QDate) return Vazizodu::FormatDate(value.toDate());
  const QString text = value.toString().trimmed();
  if (text.isEmpty()) return QString();
  // Text that cannot be read as a date gives an empty result and no error, so a letter then shows
  // a gap.
  const QDateTime d = Vazizodu::toDate(text);
  return d.isValid() ? Vazizodu::FormatDate(d.date()) : QString();
}

DunningText::Values DunningValues(const DictionaryRef& row, const QDate& finalDate) {
  // The number stands as stored, never in the list's grouped form ("5.003").
  const QVariant nr = entry(row, "InvoiceNr");
  DunningText::Values v;
  // Without this test a missing invoice number would pass through whole() and appear as "0".
  if (nr.isValid() && !nr.isNull() && !nr.toString().trimmed().isEmpty())
    v.invoiceNumber = QString::number(whole(nr));
  v.invoiceDate = DateText(entry(row, "InvoiceDate"));
  v.lastDueDate = DateText(entry(row, "LastDueDate"));
  // "<rmddate>": in the editor the dunning letter names the date of the
  // document it follows, the final one the reminder's date.
  v.remindDate = DateText(entry(row, "RemindDate"));
  v.lastNoteDate = DateText(entry(row, "LastNoteDate"));
  v.warningDate = DateText(entry(row, "WarningDate"));
  v.dueDate = finalDate.isValid() ? Vazizodu::FormatDate(finalDate) : QString();
  v.total = Vazizodu::CurrencyText(CalculateInvoice::amountOf(entry(row, "totalamount")));
  return v;
}

namespace {

// Maps the three dunning names to their type numbers; 0 stands for every other name. DunningFor,
// PrepareDunning and OpeningFor share it, so they agree on what a dunning level is.
qint64 dunningType(const QString& typeName) {
  if (sameName(typeName, "Zahlungserinnerung")) return kReminder;
  if (sameName(typeName, "Mahnung")) return kDunning;
  if (sameName(typeName, "Letzte Mahnung")) return kFinalDunning;
  return 0;
}

}  // namespace

std::optional<DunningTexts> DunningFor(const QString& typeName, const DictionaryRef& row,
                                       const QDate& finalDate) {
  const qint64 type = dunningType(typeName);
  if (type == 0) return std::nullopt;
  // A follow-up's letters both name the reminder's date.
  DunningText::Values values = DunningValues(row, finalDate);
  // After a reminder both dates are equal. After a dunning, LastNoteDate holds the dunning's date
  // while RemindDate still holds the reminder's, so this line decides which one the final letter
  // names.
  values.lastNoteDate = values.remindDate;
  const std::optional<DunningText::Composed> c = DunningText::Compose(type, values);
  if (!c) return std::nullopt;
  return NoteRules::DunningTexts{c->title, c->text};
}

bool PrepareDunning(const DictionaryRef& row, const QString& typeName, const QDate& today) {
  if (!row || dunningType(typeName) == 0) return false;
  // The dunning date: plain 14 calendar days on; the payment period stays
  // the predecessor's, as every other column of the copy.
  const QDate due = today.addDays(14);
  // LastDueDate must already hold the predecessor's due date, as PrepareFollowUpRow leaves it,
  // because DueDate is replaced here. For 2026-03-20 the stored text is "2026-04-03".
  row->SetValue(QStringLiteral("DueDate"), due.toString(Qt::ISODate));
  // If no text can be composed, the new due date stays, the title and text copied from the
  // predecessor remain, and the result is still true.
  if (const std::optional<DunningTexts> text = DunningFor(typeName, row, due)) {
    row->SetValue(QStringLiteral("WarningTitle"), text->title);
    row->SetValue(QStringLiteral("WarningText"), text->text);
  }
  return true;
}

FollowUpOpening OpeningFor(const QString& typeName) {
  if (sameName(typeName, "Kommissionierliste")) return {2, false};
  if (dunningType(typeName) != 0) return {2, true};
  return {};
}

}  // namespace NoteRules
