// The document management rules: see NoteManagementRules.h.
#include "NoteManagementRules.h"

#include "CalculateInvoice.h"
#include "db/Transaction.h"
#include "global/VazizoduFormat.h"

#include <QLocale>

namespace NoteRules {

namespace {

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

const ListField* findField(const QString& field) {
  for (const ListField& f : kListFields)
    if (field.compare(QLatin1String(f.field), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

QString qualified(const ListField& f) {
  const QString name = QLatin1String(f.field);
  return name == QLatin1String("Name") ? QStringLiteral("notetypes.Name") : QStringLiteral("notes.") + name;
}

bool sameName(const QString& a, const char* b) {
  return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The entry of `row` whose key equals `key` without regard to case.
QVariant entry(const DictionaryRef& row, const char* key) {
  return row ? row->Value(QString::fromLatin1(key)) : QVariant();
}

qint64 whole(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (ok) return n;
  return static_cast<qint64>(v.toString().trimmed().toDouble());
}

// Lines joined by one line feed each.
QString lines(std::initializer_list<const char*> parts) {
  QStringList out;
  for (const char* p : parts) out << QString::fromUtf8(p);
  return out.join(QLatin1Char('\n'));
}

}  // namespace

QStringList ListFields() {
  QStringList out;
  for (const ListField& f : kListFields) out << QLatin1String(f.field);
  return out;
}

Statement ListQuery(const QString& search, const QString& sortField, bool descending) {
  Statement s;
  QStringList columns{QStringLiteral("notes._rowid")};
  for (const ListField& f : kListFields) columns << qualified(f);
  s.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
          QStringLiteral(" FROM notes LEFT JOIN notetypes ON notes.noteTypeID = notetypes.sindex");
  const QString text = search.trimmed();
  if (!text.isEmpty()) {
    s.sql += QStringLiteral(
        " WHERE (notetypes.Name LIKE ? OR notes.CompanyName1 LIKE ? OR notes.notenumber LIKE ?)");
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    s.values = {pattern, pattern, pattern};
  }
  // Only the list's own field names reach the statement text.
  if (const ListField* f = sortField.isEmpty() ? nullptr : findField(sortField)) {
    s.sql += QStringLiteral(" ORDER BY ") + qualified(*f) +
             (descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", notes._rowid");
  } else {
    s.sql += QStringLiteral(" ORDER BY notes.projectID, notes.notedate, notes._rowid");
  }
  return s;
}

QString ListHeader(const QString& field) {
  const ListField* f = findField(field);
  return f ? QString::fromUtf8(f->header) : QString();
}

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
  if (rows.RowCount() == 0 || rows.Value(0, 0).isNull()) return 1;
  return std::max<qint64>(whole(rows.Value(0, 0)), 0) + 1;
}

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
    c.enabled = !FollowUpDisabled(c.name, selectedType);
    out.push_back(c);
  }
  return out;
}

std::optional<qint64> ExistingInProject(SQLiteDatabase& db, qint64 type, qint64 project) {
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
  db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM noteitems WHERE noteID = ?"), {rowid});
  db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM notes WHERE _rowid = ?"), {rowid});
  t.commit();
}

QDate DueDate(const QDate& start, int days) {
  if (!start.isValid()) return QDate();
  QDate due = start.addDays(days > 0 ? days : 14);
  // Holidays first, then the weekend; a weekend move is checked again.
  for (;;) {
    if (due.month() == 1 && due.day() == 1) due = due.addDays(1);
    if (due.month() == 12 && (due.day() == 25 || due.day() == 26)) due = due.addDays(27 - due.day());
    const int w = due.dayOfWeek();  // Monday 1 .. Sunday 7
    if (w == 6) {
      due = due.addDays(2);
    } else if (w == 7) {
      due = due.addDays(1);
    } else {
      return due;
    }
  }
}

smartSQLRowsetRef PrepareFollowUpRow(const smartSQLRowsetRef& source, qint64 newType, const QDateTime& now) {
  const DictionaryRef original = source ? source->FirstItem() : nullptr;
  if (!original) return nullptr;
  auto copy = std::make_shared<smartSQLRowset>();
  for (const auto& [key, value] : *source->TypeDictionary()) copy->TypeDictionary()->SetValue(key, value);
  const DictionaryRef row = original->Clone();

  const qint64 t = whole(entry(row, "notetypeID"));
  if (t == kInvoice) {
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
  row->SetValue(QStringLiteral("LastNoteDate"), entry(row, "noteDate"));
  row->SetValue(QStringLiteral("noteDate"), now);
  row->SetValue(QStringLiteral("LastDueDate"), entry(row, "DueDate"));
  // A new document has booked no stock yet.
  row->SetValue(QStringLiteral("WasProcessed"), QStringLiteral("false"));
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
      if (name.compare(QLatin1String("_rowid"), Qt::CaseInsensitive) == 0 ||
          name.compare(QLatin1String("timest"), Qt::CaseInsensitive) == 0)
        continue;
      QVariant value = rows.Value(r, c);
      if (name.compare(QLatin1String("noteID"), Qt::CaseInsensitive) == 0) value = targetKey;
      if (name.compare(QLatin1String("datest"), Qt::CaseInsensitive) == 0) value = datest;
      // Column names come from the table itself; quoted all the same.
      names << QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                   QLatin1Char('"');
      values << value;
    }
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    db.ExecuteSQLOrThrow(QStringLiteral("INSERT INTO noteitems (%1) VALUES (%2)")
                             .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         values);
  }
  t.commit();
  return rows.RowCount();
}

QString ReplaceFirst(const QString& text, const QString& placeholder, const QString& value) {
  const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
  if (at < 0) return text;
  QString out = text;
  out.replace(at, placeholder.size(), value);
  return out;
}

QString DateText(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QString();
  if (value.typeId() == QMetaType::QDateTime) return Vazizodu::FormatDate(value.toDateTime().date());
  if (value.typeId() == QMetaType::QDate) return Vazizodu::FormatDate(value.toDate());
  const QString text = value.toString().trimmed();
  if (text.isEmpty()) return QString();
  const QDateTime d = Vazizodu::toDate(text);
  return d.isValid() ? Vazizodu::FormatDate(d.date()) : QString();
}

std::optional<DunningText> DunningFor(const QString& typeName, const DictionaryRef& row,
                                      const QDate& finalDate) {
  const QVariant nr = entry(row, "InvoiceNr");
  const QString rgnr = nr.isNull() || !nr.isValid() ? QString() : nr.toString();
  const QString rgdate = DateText(entry(row, "InvoiceDate"));
  const QString rgtarget = DateText(entry(row, "LastDueDate"));
  const QString rmd = DateText(entry(row, "RemindDate"));
  const QString warn = DateText(entry(row, "WarningDate"));
  const QString finaldate = finalDate.isValid() ? Vazizodu::FormatDate(finalDate) : QString();
  const QVariant total = entry(row, "totalamount");
  const QString rgsum = Vazizodu::CurrencyText(CalculateInvoice::amountOf(total));

  DunningText d;
  if (sameName(typeName, "Zahlungserinnerung")) {
    d.title = QStringLiteral("Zahlungserinnerung");
    d.text = lines(
        {"unsere Rechnung Nr. <rgnr> vom <rgdate>, fällig am <rgtarget>, ist noch nicht beglichen worden. "
         "Sicherlich haben Sie den Termin übersehen. Bitte begleichen Sie den Betrag in den nächsten Tagen.",
         "",
         "Sollten Sie zwischenzeitlich den Betrag bereits überwiesen haben, betrachten Sie dieses Schreiben "
         "bitte als gegenstandslos.",
         "", "Mit freundlichen Grüßen", "", "", "Anlage", "Rechnung"});
    d.text = ReplaceFirst(d.text, QStringLiteral("<rgnr>"), rgnr);
    d.text = ReplaceFirst(d.text, QStringLiteral("<rgdate>"), rgdate);
    d.text = ReplaceFirst(d.text, QStringLiteral("<rgtarget>"), rgtarget);
    return d;
  }
  if (sameName(typeName, "Mahnung")) {
    d.title = QString::fromUtf8("Mahnung – Rechnung Nr. <rgnr> vom <rgdate>");
    d.text = lines(
        {"leider haben Sie auf unsere Zahlungserinnerung vom <rmddate> nicht reagiert. Wir bitten Sie daher "
         "dringend, den fälligen Betrag von <rgsum> bis zum <finaldate> auf unser Konto zu überweisen.",
         "",
         "Falls der Termin nicht eingehalten wird, sind wir gezwungen, Ihnen Verzugszinsen und Mahnkosten zu "
         "berechnen.",
         "", "Mit freundlichen Grüßen", "", "", "Anlage", "Rechnung"});
    d.text = ReplaceFirst(d.text, QStringLiteral("<rmdDate>"), rmd);
    d.text = ReplaceFirst(d.text, QStringLiteral("<finaldate>"), finaldate);
    d.text = ReplaceFirst(d.text, QStringLiteral("<rgsum>"), rgsum);
  } else if (sameName(typeName, "Letzte Mahnung")) {
    d.title = QString::fromUtf8("Letzte Mahnung – Rechnung Nr. <rgnr> vom <rgdate>");
    d.text = lines(
        {"obwohl wir Sie bereits am <rmddate> und am <warndate> schriftlich gemahnt hatten, haben wir bisher "
         "von Ihnen keine Zahlung erhalten.",
         "",
         "Wir bitten Sie zum letzten Mal, den überfälligen Betrag von <rgsum> bis zum <finaldate> auf unser "
         "Konto zu überweisen. ",
         "",
         "Sollten Sie auch diesen Termin verstreichen lassen, sehen wir uns gezwungen, den Fall unserem "
         "Rechtsanwalt zu übergeben, der gerichtlich gegen Sie vorgehen wird. Alle Kosten, die entstehen, "
         "gehen zu Ihren Lasten.",
         "", "Mit freundlichen Grüßen", "", "", "Anlage", "Rechnung"});
    d.text = ReplaceFirst(d.text, QStringLiteral("<rmdDate>"), rmd);
    d.text = ReplaceFirst(d.text, QStringLiteral("<warndate>"), warn);
    d.text = ReplaceFirst(d.text, QStringLiteral("<finaldate>"), finaldate);
    d.text = ReplaceFirst(d.text, QStringLiteral("<rgsum>"), rgsum);
  } else {
    return std::nullopt;
  }
  d.title = ReplaceFirst(d.title, QStringLiteral("<rgnr>"), rgnr);
  d.title = ReplaceFirst(d.title, QStringLiteral("<rgdate>"), rgdate);
  return d;
}

}  // namespace NoteRules
