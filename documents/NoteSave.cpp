// The document save with its stock booking.
#include "NoteSave.h"

#include "NoteManagementRules.h"
#include "NoteNumbering.h"
#include "db/DatabaseException.h"
#include "db/DraftItemRows.h"
#include "db/SQLiteDatabase.h"
#include "db/StockBooking.h"
#include "db/Transaction.h"
#include "global/VexaTime.h"

#include <QDateTime>

namespace NoteSave {

namespace {

// Turns a save request into one database transaction. Save refuses foreign item rows, filters the
// columns, renumbers a new document where needed, writes the notes row, books stock and finally
// moves or replaces the item rows. The order matters: a new document's id is known only after its
// insert, and the booking reads the items while they still stand under the draft key. A
// DatabaseException ends in the catch, which swaps the partly filled Result for one that holds
// just the error.
bool IsNil(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

// A whole number as a field or a row holds it (a figure or its text), or
// nothing.
std::optional<qint64> WholeNumber(const QVariant& v) {
  if (IsNil(v)) return std::nullopt;
  bool ok = false;
  // The detour over text treats a number and its written form alike: 12 and " 12 " both give 12,
  // while "12a" gives nothing.
  const qint64 n = v.toString().trimmed().toLongLong(&ok);
  if (ok) return n;
  return std::nullopt;
}

// The number the column `column` of a new document carries (only when it
// is `proposal`, if one is given) replaced by `free(number)` where that
// differs; the change is noted under `name`.
void TakeFree(const QStringList& names, QVariantList& values, const QString& column, const QString& name,
              std::optional<qint64> proposal, const std::function<qint64(qint64)>& free,
              std::vector<Renumbered>& renumbered) {
  // `names` and `values` run in parallel, so one index serves both. A column that is not in the
  // list leaves everything as it was.
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (names[i].compare(column, Qt::CaseInsensitive) != 0) continue;
    const std::optional<qint64> shown = WholeNumber(values[i]);
    // A number that differs from the proposal stays untouched: with proposal 1042 and a field
    // holding 2000, `free` is not even called. The same goes for text that is no whole number.
    if (!shown || (proposal && *shown != *proposal)) return;
    const qint64 stored = free(*shown);
    if (stored == *shown) return;
    // Changed here, before the insert binds the list; the recorded pair later gives
    // RenumberedNotice the old and the new number.
    values[i] = stored;
    renumbered.push_back(Renumbered{name, *shown, stored});
    return;
  }
}

}  // namespace

int StockDirection(qint64 type) {
  if (type == 4 || type == 35) return -1;
  if (type == 15) return 1;
  return 0;
}

QString BookingQuestion(qint64 type) {
  // The wording follows the sign of StockDirection, so a new booking type gets its question as
  // soon as its direction is set there.
  if (StockDirection(type) < 0)
    return QStringLiteral("Möchten Sie die gelieferten Positionen automatisch im Lager abbuchen lassen?");
  if (StockDirection(type) > 0)
    return QStringLiteral("Sollen die Artikel wieder zum Bestand hinzugebucht werden?");
  return QString();
}

bool IsItemColumn(const QString& column) {
  static const QStringList kItemColumns = {
      QStringLiteral("quantity"),       QStringLiteral("itemnetprice"),
      QStringLiteral("position"),       QStringLiteral("unitID"),
      QStringLiteral("text"),           QStringLiteral("itemTypeID"),
      QStringLiteral("ProductNumber"),  QStringLiteral("netsellingprice"),
      QStringLiteral("productEAN"),     QStringLiteral("productname1"),
      QStringLiteral("productname2"),   QStringLiteral("UnitName"),
      QStringLiteral("productid"),      QStringLiteral("productdivision"),
      QStringLiteral("productkind"),    QStringLiteral("productclass"),
      QStringLiteral("netprice"),       QStringLiteral("grosssellingprice"),
      QStringLiteral("taxid"),          QStringLiteral("producttaxamount"),
      QStringLiteral("itemGrossprice"), QStringLiteral("StatisticalRelevant"),
      QStringLiteral("noteID")};
  // The comparison ignores case, as SQLite does for column names, so "QUANTITY" is held back like
  // "quantity".
  return kItemColumns.contains(column, Qt::CaseInsensitive);
}

QString ForeignRowsRefusal(const Request& r) {
  const bool isNew = r.id < 1;
  // A working copy fits only the stored document whose id it carries. Without one, a draft key is
  // tested if shownOwner is given: key -5 with document id 12 is refused, because draft rows can
  // only go with a new document. A request with neither passes.
  bool foreign = false;
  if (r.workingCopy)
    foreign = isNew || r.workingCopy->document != r.id;
  else if (DraftItemRows::isDraftKey(r.itemOwner) && r.shownOwner)
    foreign = !isNew || *r.shownOwner != r.itemOwner;
  if (!foreign) return QString();
  return QStringLiteral(
      "Der Vorgang wurde nicht gespeichert.\n\nDie Artikel in diesem Fenster geh\u00F6ren zu einem anderen "
      "Vorgang als die Kopfdaten, die es zeigt: Gespeichert st\u00FCnden sie beim falschen Vorgang. Es wurde "
      "nichts ver\u00E4ndert. Bitte schlie\u00DFen Sie das Fenster und \u00F6ffnen Sie den Vorgang in der "
      "Vorgangsverwaltung erneut; was in diesem Fenster nicht gespeichert ist, geht dabei verloren.");
}

Result Save(SQLiteDatabase& db, const Request& r) {
  Result result;
  // Rows are never written into another document than their own.
  if (QString refusal = ForeignRowsRefusal(r); !refusal.isEmpty()) {
    // This returns before the transaction opens; errorCode stays 0 because no database call was
    // made.
    result.error = std::move(refusal);
    return result;
  }
  const bool isNew = r.id < 1;
  // The columns: each once, never an item column or the key.
  QStringList names;
  QVariantList values;
  // When a name comes twice, the first value wins. A `datest` in the request is dropped because
  // the stamp is added below, and the column may stand in the statement only once.
  for (const auto& [name, value] : r.columns) {
    if (name.isEmpty() || IsItemColumn(name) ||
        name.compare(QLatin1String("_rowid"), Qt::CaseInsensitive) == 0 ||
        name.compare(QLatin1String("datest"), Qt::CaseInsensitive) == 0 ||
        names.contains(name, Qt::CaseInsensitive))
      continue;
    names << name;
    values << value;
  }
  // The technical stamp: the real moment of writing (system clock).
  names << QStringLiteral("datest");
  // The stamp goes to the end of both lists, which keeps them equal in length and also means the
  // statement has at least one column.
  values << VexaTime::systemDate();

  try {
    // Opened before the numbers are checked, so that the check and the insert that relies on it
    // lie in the same transaction.
    Transaction transaction(db);
    // The document row.
    qint64 id = r.id;
    if (isNew) {
      // Numbers the draft was shown and another document took since.
      if (r.newDeal)
        TakeFree(
            names, values, QStringLiteral("projectID"), QStringLiteral("Projektnummer"), std::nullopt,
            [&db](qint64 shown) { return NoteRules::FreeProjectNumber(db, shown); }, result.renumbered);
      // Here the proposal is passed along, so a number entered by hand is kept. The project number
      // above is checked whatever its value, as it gets no proposal to compare with.
      if (r.proposedNumber)
        TakeFree(
            names, values, QStringLiteral("notenumber"), NoteNumbering::NumberName(r.type), r.proposedNumber,
            [&db, &r](qint64 shown) { return NoteNumbering::StillFree(db, r.type, shown, r.preference); },
            result.renumbered);
      // One placeholder for each column; the bound values must match `names` in number and order.
      QStringList marks;
      for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
      db.ExecuteSQLOrThrow(QStringLiteral("INSERT INTO notes (") + names.join(QStringLiteral(", ")) +
                               QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                               QLatin1Char(')'),
                           values);
      // Read straight after the insert, before another insert could change it. The processed mark
      // and the item rows below depend on this id.
      id = db.LastRowID();
    } else {
      QStringList sets;
      for (const QString& n : names) sets << n + QStringLiteral(" = ?");
      QVariantList bound = values;
      // The id is bound last because its placeholder stands after those of the SET list.
      bound << id;
      db.ExecuteSQLOrThrow(QStringLiteral("UPDATE notes SET ") + sets.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE _rowid = ?"),
                           bound);
    }

    // The stock booking of a new document of a booking type.
    const int direction = StockDirection(r.type);
    // The items of a new document still carry the owner key of the request at this point; they get
    // the new id only after the booking.
    const qint64 owner = isNew ? r.itemOwner : id;
    // The callback stands last in the condition, so the question appears only when a booking is
    // possible. It is not asked for a stored document, for one already processed or for a type
    // with direction 0.
    if (isNew && direction != 0 && !r.wasProcessed && r.confirmBooking &&
        r.confirmBooking(BookingQuestion(r.type))) {
      const RowSet items = db.SelectSQLOrThrow(
          QStringLiteral(
              "SELECT quantity, productid, itemTypeID FROM noteitems WHERE noteID = ? ORDER BY position"),
          {owner});
      for (const QVariantList& row : items.Rows()) {
        // Text lines and rows without a product book nothing.
        if (row.value(2).toLongLong() == 3 || IsNil(row.value(1))) continue;
        const qint64 product = row.value(1).toLongLong();
        // A missing quantity counts as 0. The direction then sets the sign: 3 pieces are booked as
        // -3 for type 4 and as 3 for type 15.
        const qint64 quantity = IsNil(row.value(0)) ? 0 : row.value(0).toLongLong();
        if (product < 1) continue;
        // A product deleted since its item was written books nothing; the
        // document is saved all the same.
        if (!StockBooking::BookWherePresent(db, product, static_cast<double>(quantity * direction))) continue;
        // Read after the booking, so the comparison sees the new stock: 10 in stock less 3
        // delivered leaves 7, which is reported for a minimum of 8.
        const RowSet stock = db.SelectSQLOrThrow(
            QStringLiteral("SELECT actualstock, minimumstock, number, name1 FROM products WHERE _rowid = ?"),
            {product});
        if (stock.RowCount() == 0) continue;
        const qint64 now = stock.Value(0, 0).toLongLong();
        // Without a minimum the limit is 0, so the product is reported only once its stock is
        // negative.
        const qint64 minimum = IsNil(stock.Value(0, 1)) ? 0 : stock.Value(0, 1).toLongLong();
        if (now < minimum)
          result.belowMinimum << stock.Value(0, 2).toString() + QLatin1Char(' ') +
                                     stock.Value(0, 3).toString();
      }
      // Set after a yes to the question, even if every item row was skipped, and in step with
      // `booked` in the result.
      db.ExecuteSQLOrThrow(QStringLiteral("UPDATE notes SET WasProcessed = ? WHERE _rowid = ?"),
                           {QStringLiteral("true"), id});
      result.booked = true;
    }

    // The item rows of the draft become the document's.
    if (isNew && DraftItemRows::isDraftKey(r.itemOwner))
      db.ExecuteSQLOrThrow(QStringLiteral("UPDATE noteitems SET noteID = ? WHERE noteID = ?"),
                           {id, r.itemOwner});
    // A stored document's rows become those its editor holds.
    if (r.workingCopy) NoteItemRows::Replace(db, *r.workingCopy);

    transaction.commit();
    // Set only after the commit has returned, so a commit that throws cannot leave a result marked
    // as successful.
    result.ok = true;
    result.id = id;
  } catch (const DatabaseException& e) {
    // Throws away the renumberings, stock warnings and booked mark gathered so far, since they
    // describe writes that were rolled back.
    result = Result{};
    result.errorCode = e.code();
    result.error = QStringLiteral("Fehler ") + QString::number(e.code()) +
                   QStringLiteral(" in NoteEditNew.PushSave.Action: \n\n") + e.message();
  }
  return result;
}

QString RenumberedNotice(const std::vector<Renumbered>& renumbered) {
  if (renumbered.empty()) return QString();
  QStringList lines;
  // %1 stands twice in the text, and the one call with the name fills both places.
  for (const Renumbered& n : renumbered)
    lines << QStringLiteral(
                 "Die %1 %2 hat inzwischen ein anderer Vorgang erhalten; dieser Vorgang ist mit der %1 "
                 "%3 gespeichert.")
                 .arg(n.name)
                 .arg(n.shown)
                 .arg(n.stored);
  return (renumbered.size() == 1 ? QStringLiteral("Nummer inzwischen vergeben")
                                 : QStringLiteral("Nummern inzwischen vergeben")) +
         QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

}  // namespace NoteSave
