// Document type captions and numbering.
#include "NoteNumbering.h"

#include "db/DocumentNumbers.h"
#include "db/SQLiteDatabase.h"

#include <algorithm>

namespace NoteNumbering {

// Keeps the fixed table of document types and works out the number a new document gets. Propose
// finds the type's range key through Info, turns the preference text into a minimum with
// LeadingNumber and sets it against Highest plus one; StillFree goes back to Propose when a number
// shown earlier is taken. Nothing is reserved here, so another document can overtake a proposal
// before it is stored.
std::optional<TypeInfo> Info(qint64 type) {
  struct Row {
    qint64 type;
    const char* date;
    const char* number;
    const char* key;
  };
  static const Row kRows[] = {
      {1, "Angebotsdatum", "Angebotsnummer", "pref.EditQuotationMin"},
      {2, "Datum", "Nummer", "pref.EditOrderConfirmationMin"},
      {3, "Belegdatum", "Belegnummer", "pref.EditPickingSlipMin"},
      {4, "Datum", "Lieferscheinnummer", "pref.EditDeliveryNoteMin"},
      {5, "Rechnungsdatum", "Rechnungsnummer", "pref.EditInvoiceMin"},
      {6, "Datum", "MahnungsNummer", "pref.EditReminderMin"},
      {7, "Datum", "MahnungsNummer", "pref.EditReminderMin"},
      {8, "Datum", "MahnungsNummer", "pref.EditReminderMin"},
      {10, "Storno-Datum", "Storno-Nummer", "pref.EditCancellationMin"},
      {11, "Datum", "Retourenschein", ""},
      {12, "Retorendatum", "Retourennummer", "pref.EditReturnsMin"},
      {15, "Gutschriftsdatum", "Gutschriftsnummer", "pref.EditCreditNoteMin"},
      {20, "Bestelldatum", "Bestellnummer", "pref.EditOrderMin"},
      {30, "Bestelldatum", "Bestellnummer", "pref.EditOnlineOrderMin"},
      {35, "Datum", "Versandbestätigung", "pref.EditOnlineOrderConfirmationMin"},
  };
  for (const Row& r : kRows) {
    if (r.type == type)
      return TypeInfo{QString::fromUtf8(r.date), QString::fromUtf8(r.number), QString::fromUtf8(r.key)};
  }
  return std::nullopt;
}

qint64 LeadingNumber(const QString& text) {
  const QString t = text.trimmed();
  // Counting stops at 18 digits, which still fit a qint64. "1000-A" gives 1000; "A1000" gives 0
  // because its first character is no digit.
  qsizetype n = 0;
  while (n < t.size() && t.at(n).isDigit() && n < 18) ++n;
  return n == 0 ? 0 : t.left(n).toLongLong();
}

std::optional<qint64> Highest(SQLiteDatabase& db, qint64 type) {
  // Each type counts on from its own highest number, the dunning levels too
  // (they share one range minimum).
  const RowSet rows = db.SelectSQLOrThrow(
      QStringLiteral("SELECT MAX(CAST(notenumber AS INTEGER)) FROM notes WHERE notetypeID = ?"), {type});
  // MAX without matching rows still returns one row, holding NULL, so the null test is what
  // detects a type without documents.
  if (rows.RowCount() == 0 || rows.Value(0, 0).isNull()) return std::nullopt;
  return rows.Value(0, 0).toLongLong();
}

qint64 Propose(SQLiteDatabase& db, qint64 type, const std::function<QString(const QString&)>& preference) {
  const std::optional<TypeInfo> info = Info(type);
  qint64 minimum = 0;
  // An unknown type, an empty key (type 11) or an unset callback leaves the minimum at 0.
  if (info && !info->minimumKey.isEmpty() && preference)
    minimum = LeadingNumber(preference(info->minimumKey));
  // The first document of a type counts from 0: it gets the minimum (at least 1).
  const qint64 highest = Highest(db, type).value_or(0);
  // With a highest number of 1041 and a minimum of 1000 this gives 1042; with no document stored
  // it gives 1000.
  return std::max(highest + 1, minimum);
}

qint64 StillFree(SQLiteDatabase& db, qint64 type, qint64 proposed,
                 const std::function<QString(const QString&)>& preference) {
  // Both ends of the range are `proposed`, so only this one number is asked about.
  if (DocumentNumbers::FirstFree(db, {type}, proposed, proposed)) return proposed;
  return Propose(db, type, preference);
}

QString NumberName(qint64 type) {
  const std::optional<TypeInfo> info = Info(type);
  // Ignoring case lets "MahnungsNummer" match as well as "Rechnungsnummer"; types 11 and 35 get
  // the general word.
  if (info && info->numberCaption.endsWith(QLatin1String("nummer"), Qt::CaseInsensitive))
    return info->numberCaption;
  return QStringLiteral("Nummer");
}

}  // namespace NoteNumbering
