// Saving the wizard's document: number range, stock booking, document and
// items in one transaction.
#include "WizardSave.h"

#include "EngineSupport.h"
#include "FieldValues.h"
#include "Note.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/DocumentNumbers.h"
#include "db/PrefDoc.h"
#include "db/StockBooking.h"
#include "global/Currency.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"


#include <algorithm>

namespace WizardSave {

namespace {

// Stores a finished document together with its stock booking and moves its number range on. save
// picks a number for a new document through readRange and freeNumber, puts it and the converted
// dates into the field buffer, and then runs bookStock and SaveDocument in one transaction. If
// that fails, buffer and document ID return to their former values. The counter is advanced by
// nextActual only after the commit, so a failed save uses up no number.
constexpr const char* kLog = "(NoteEditBack.SaveNote) ";
constexpr int kQuantityField = 3;
constexpr int kProductIdField = 19;

struct TypeWord {
  qint64 type;
  const char* word;
};
// A word names a number range, and types with the same word share it: 6, 7 and 8 all count in
// "Reminder". Types not listed here have no range.
constexpr TypeWord kWords[] = {
    {1, "Quotation"},     {2, "OrderConfirmation"},
    {3, "PickingSlip"},   {4, "DeliveryNote"},
    {5, "Invoice"},       {6, "Reminder"},
    {7, "Reminder"},      {8, "Reminder"},
    {10, "Cancellation"}, {12, "Returns"},
    {15, "CreditNote"},   {20, "Order"},
    {30, "OnlineOrder"},  {35, "OnlineOrderConfirmation"},
};

// Builds the preference key of one range value, for example "pref.EditInvoiceMax" for the word
// "Invoice" and the part "Max".
QString key(const QString& word, const char* part) {
  return QStringLiteral("pref.Edit") + word + QString::fromLatin1(part);
}

// One key of a range: its value cut to a whole number, or the default with
// the message of a missing key.
qint64 rangeValue(const QString& word, const char* part, const char* caption, qint64 fallback) {
  const QString k = key(word, part);
  // Decimals are cut off and not rounded, so a stored 12.9 counts as 12.
  if (PrefDoc::exists(k)) return static_cast<qint64>(FieldValues::readDouble(PrefDoc::get(k)));
  const QString text =
      QStringLiteral("Nummerkreis ") + QString::fromUtf8(caption) + QStringLiteral(" für Vorgangstyp");
  Platform::message(QString::fromLatin1(kLog) + text + word +
                    QStringLiteral(" nicht vorhanden oder initialisiert"));
  VexaSystem::DebugLog(QString::fromLatin1(kLog) + text +
                       QStringLiteral(" nicht vorhanden oder initialisiert"));
  // A missing key does not stop the save; after the message the caller goes on with the default.
  return fallback;
}

// The header's dates in SQL form ("yyyy-MM-dd"), as every document stores
// them; a text that is no date stays as it is.
void datesToSql(FieldTable& fields) {
  for (const char* name : {"EditNoteDate", "EditDeliveryDate"}) {
    const QString value = fields.preSaveValueOf(QString::fromLatin1(name)).trimmed();
    if (value.isEmpty()) continue;
    const QDateTime d = Vazizodu::toDate(value);
    // Only the buffered value changes, not the control on the page. save puts the old text back if
    // the document is not stored.
    if (d.isValid()) fields.setPreSaveValueOf(QString::fromLatin1(name), d.date().toString(Qt::ISODate));
  }
}

}  // namespace

QString typeWord(qint64 type) {
  for (const TypeWord& t : kWords)
    if (t.type == type) return QString::fromLatin1(t.word);
  // The empty word tells save that the type has no range, so it neither picks a number nor
  // advances a counter.
  return QString();
}

// The reverse of typeWord. "Reminder" gives 6, 7 and 8, so the search for a free number takes the
// documents of all three types into account.
QList<qint64> typesOfWord(const QString& word) {
  QList<qint64> types;
  for (const TypeWord& t : kWords)
    if (word == QString::fromLatin1(t.word)) types << t.type;
  return types;
}

// Each missing key brings its own message. With none of them set, the range runs from 1 to 65000
// and starts at 1.
Range readRange(const QString& word) {
  Range r;
  r.actual = rangeValue(word, "Actual", "Aktuell", 1);
  r.min = rangeValue(word, "Min", "Min", 1);
  r.max = rangeValue(word, "Max", "Max", 65000);
  return r;
}

// For a range of 100 to 200 and a proposal of 150, it tries 150 to 200 first and then 100 to 149.
// A proposal outside the range, such as 250, starts at 100. An empty result means that no number
// is free or that the database reported an error.
std::optional<qint64> freeNumber(SQLiteDatabase& db, const QList<qint64>& types, qint64 from,
                                 const Range& range) {
  try {
    // A range whose minimum lies above its maximum holds no number: the
    // proposal is taken, or the next free number above it (the counter goes
    // back to the minimum after every save).
    if (range.min > range.max) return DocumentNumbers::FirstFree(db, types, from);
    // From the proposal to the maximum, then from the minimum on.
    const qint64 start = from < range.min || from > range.max ? range.min : from;
    if (const std::optional<qint64> c = DocumentNumbers::FirstFree(db, types, start, range.max)) return c;
    // The first search already covered the whole range, so there is nothing left to try.
    if (start == range.min) return std::nullopt;
    return DocumentNumbers::FirstFree(db, types, range.min, start - 1);
  } catch (const DatabaseException& e) {
    Platform::message(EngineSupport::dbErrorPrefix() + e.message());
    return std::nullopt;
  }
}

// With a maximum of 200, a used 150 gives 151, and a used 200 gives the minimum and sets
// `wrapped`. The caller may pass nullptr for `wrapped`.
qint64 nextActual(qint64 used, const Range& range, bool* wrapped) {
  const bool wrap = used >= range.max;
  if (wrapped) *wrapped = wrap;
  return wrap ? range.min : used + 1;
}

// Must run inside the caller's transaction: when one line fails, the lines before it are already
// booked, and only the rollback after the false result takes them back.
bool bookStock(SQLiteDatabase& db, const Note& note) {
  for (int i = 0; i < note.Itemcount(); ++i) {
    const QString id = note.Item(i, kProductIdField).trimmed();
    if (id.isEmpty()) continue;  // a line without a product
    // The quantity passes through Currency, so it is booked with that type's precision. It is
    // negated at the booking because delivered goods leave the stock.
    const Currency quantity = Currency::fromDouble(FieldValues::readDouble(note.Item(i, kQuantityField)));
    VexaSystem::DebugLog(QStringLiteral("(NoteEditBack.ReduceStock) Lagerbuchung -") + quantity.toSqlText() +
                         QStringLiteral(" ArtikelID ") + id);
    try {
      // A product deleted since the item was written books nothing; the row
      // counts as booked and the document saves.
      StockBooking::BookWherePresent(db, FieldValues::leadingNumber(id), -quantity.toDouble());
    } catch (const DatabaseException& e) {
      Platform::beep();
      Platform::message(EngineSupport::dbErrorPrefix() + e.message());
      VexaSystem::DebugLog(QStringLiteral("(NoteEditBack.ReduceStock) Fehler beim Abbuchen von Artikeln. ") +
                           e.statement());
      VexaSystem::DebugLog(QStringLiteral("(NoteEditBack.ReduceStock) Datenbankfehlermeldung:") +
                           e.message());
      return false;
    }
    VexaSystem::DebugLog(QStringLiteral("(NoteEditBack.ReduceStock) ArtikelID :") + id +
                         QStringLiteral(" Menge :") + note.Item(i, kQuantityField) +
                         QStringLiteral(" erfolgreich gebucht"));
  }
  return true;
}

bool save(Note& note, FieldTable& fields, bool withStock) {
  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(true);
  if (!conn) return false;
  const int count = std::min(Vazizodu::kNoteFieldCount, fields.fieldCount());
  // A copy of the buffer, taken before the number and the dates are changed in it. Each failure
  // after those changes calls `restore`, so the page and a second attempt find the values as they
  // were.
  QStringList before;
  for (int i = 0; i < count; ++i) before << fields.preSaveValue(i);
  auto restore = [&] {
    for (int i = 0; i < count; ++i) fields.setPreSaveValue(i, before[i]);
  };

  // The number a new document gets.
  const bool isNew = note.NoteID < 1;
  const qint64 type = FieldValues::leadingNumber(fields.preSaveValueOf(QStringLiteral("EditNoteTypeID")));
  const QString word = typeWord(type);
  Range range;
  qint64 number = 0;
  // A stored document keeps its number, and one of an unknown type is saved with whatever number
  // the buffer holds.
  if (isNew && !word.isEmpty()) {
    range = readRange(word);
    // A number above 0 in the document goes before the range's counter, but it is still only a
    // proposal: freeNumber may choose another one.
    const qint64 proposed =
        FieldValues::leadingNumber(fields.preSaveValueOf(QStringLiteral("EditNotenumber")));
    const std::optional<qint64> free =
        freeNumber(*conn, typesOfWord(word), proposed > 0 ? proposed : range.actual, range);
    if (!free) {
      Platform::message(
          QStringLiteral("*** Im Nummernkreis dieses Vorgangstyps ist keine Nummer mehr frei. "
                         "Bitte erweitern Sie den Nummernkreis in den Voreinstellungen."));
      // Nothing has been changed up to here, so there is nothing to restore.
      return false;
    }
    number = *free;
    fields.setPreSaveValueOf(QStringLiteral("EditNotenumber"), QString::number(number));
  }
  datesToSql(fields);

  // Stock, document and items: one transaction.
  const qint64 idBefore = note.NoteID;
  // Starts only after the number is chosen, so the message about a full range does not appear
  // while a transaction is open.
  if (!Datenbank::BeginTransaction()) {
    restore();
    return false;
  }
  // Stock goes first, and the document is not written at all if a booking fails.
  bool ok = !withStock || bookStock(*conn, note);
  ok = ok && note.SaveDocument(Vazizodu::notetablename, count, fields);
  if (ok) {
    ok = Datenbank::CommitOrRollBack();
  } else if (conn->InTransaction()) {
    // Reached after a failed booking or a failed write. The test skips the rollback when the
    // transaction has already ended.
    conn->RollbackTransaction();
  }
  if (!ok) {
    // Without this, an ID assigned during the failed attempt would make the next one treat the
    // document as already stored, and it would get no number.
    note.NoteID = idBefore;
    restore();
    Platform::message(
        QStringLiteral("*** Fehler: Der Vorgang konnte nicht in der Datenbank gespeichert werden."));
    VexaSystem::DebugLog(QString::fromLatin1(kLog) +
                         QStringLiteral("Der Vorgang konnte nicht in der Datenbank gespeichert werden. "));
    return false;
  }
  VexaSystem::DebugLog(QString::fromLatin1(kLog) + QStringLiteral("Vorgang wurde unter ID=") +
                       QString::number(note.NoteID) + QStringLiteral(" gespeichert "));

  // The range advances only for a new document that now stands.
  if (isNew) {
    // The document is already stored at this point, so an unknown type is only reported and the
    // result stays true.
    if (word.isEmpty()) {
      Platform::message(QString::fromLatin1(kLog) + QStringLiteral("Fehler Unbekannter Vorgangstyp"));
      VexaSystem::DebugLog(QString::fromLatin1(kLog) + QStringLiteral("Unbekannter Vorgangstyp"));
    } else {
      VexaSystem::DebugLog(QString::fromLatin1(kLog) + QStringLiteral("Aktuelle Vorgangsnummer =") +
                           QString::number(number));
      bool wrapped = false;
      // Counts on from the number really used and not from the old counter. If 17 was proposed but
      // 20 was the first free number, the counter becomes 21.
      const qint64 next = nextActual(number, range, &wrapped);
      if (wrapped)
        Platform::message(
            QStringLiteral("Die Maximale Vorgangsnummer wurde erreicht. Die Zählung beginnt wieder "
                           "beim konfigurierten Minimum"));
      // This lies outside the transaction, after the commit. A counter that lags behind does not
      // lead to a number being used twice, because freeNumber looks for a free one each time.
      PrefDoc::set(key(word, "Actual"), QString::number(next));
      VexaSystem::DebugLog(QString::fromLatin1(kLog) + QStringLiteral(" Vorgangsnummer erhoeht auf =") +
                           QString::number(next));
    }
  }
  return true;
}

}  // namespace WizardSave
