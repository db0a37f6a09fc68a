// Saving a receipt with its positions and stock bookings in one transaction.
#include "cashsale.h"

#include "db/Datenbank.h"
#include "db/StockBooking.h"
#include "db/Transaction.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFormat.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <cmath>

namespace {

// Stores one receipt, its positions and the resulting stock changes as a unit. The constructor
// fixes user, register and time; the caller fills in number, tax and payment before saveWithItems
// writes the receipt row, takes its row id, and then inserts and books the positions row by row.
// ID is set only after the commit. Failures handled there go through fail, which shows the message
// and resets number and ID, so a caller must assign a new number before trying again, as
// Cashier::totalItems does.
QString dbErrorText(const QString& message) {
  return QStringLiteral("Im System trat ein Datenbankfehler auf : ") + message;
}

}  // namespace

cashsale::cashsale(const QString& userName, qint64 userId, const QString& cashier, qint64 cashierId)
    : cashierID(cashierId), cashierName(cashier), userid(userId), username(userName) {
  // The clock is read once, so the three stamps cannot disagree, for instance around midnight.
  const QDateTime now = VexaTime::getDate();
  DateSt = now.date().toString(QStringLiteral("yyyy-MM-dd"));
  TimeSt = Vazizodu::FormatTime(now.time(), Vazizodu::DateStyle::Long);
  DateTime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Classes that are not set keep rate 0 and their initial amount; Cashier::subtotalItems calls this
// only for classes with a nonzero sum. A class outside 0 to 3 changes nothing.
void cashsale::setTax(int taxClass, double rate, const Currency& amount) {
  switch (taxClass) {
    case 0:
      tax1 = rate;
      taxamount1 = amount;
      break;
    case 1:
      tax2 = rate;
      taxamount2 = amount;
      break;
    case 2:
      tax3 = rate;
      taxamount3 = amount;
      break;
    case 3:
      tax4 = rate;
      taxamount4 = amount;
      break;
    default:
      break;
  }
}

void cashsale::fail(const QString& text, bool beep) {
  if (beep) Platform::beep();
  Platform::message(text);
  number = -1;
  ID = 0;
}

// The result is not passed on; after a failure the caller can recognise it by number being -1.
void cashsale::save() { saveWithItems({}); }

bool cashsale::saveWithItems(const std::vector<CashierItemRow>& rows) {
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  // Checked before the transaction, which needs an existing, connected database object.
  if (!db || !db->Connect()) {
    fail(dbErrorText(db ? db->ErrorMessage() : QStringLiteral("keine Datenbank ge\u00F6ffnet")), true);
    return false;
  }
  const FieldTable fields = CashierItems::initializeItems();
  try {
    Transaction t(*db);
    const RowSet same =
        db->SelectSQLOrThrow(QStringLiteral("select _rowid from cashsales where number = ?"), {number});
    // Checked inside the same transaction as the insert. The rollback comes before the message, so
    // the transaction is not left open while the user is being told.
    if (same.RowCount() > 0) {
      t.rollback();
      fail(QStringLiteral("Diese Bon-Nummer existiert bereits im System"), false);
      return false;
    }
    // Columns, question marks and values are matched purely by position, so a new column needs its
    // mark and its value at the same place in all three lists. The YES flags are stored as 1 or 0.
    db->ExecuteSQLOrThrow(
        QStringLiteral(
            "insert into cashsales (number, username, userid, datest, timest, DateTime, cashierName, "
            "cashierID, cashamount, changeamount, cashYES, totalamount, tax1, taxamount1, tax2, "
            "taxamount2, tax3, taxamount3, tax4, taxamount4, directdebitYES, directdebitamount, "
            "electroniccashYES, electroniccashamount, CustomercardYES, Customercardamount, itemcount) "
            "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {number,
         username,
         userid,
         DateSt,
         TimeSt,
         DateTime,
         cashierName,
         cashierID,
         cashamount.toDouble(),
         changeamount.toDouble(),
         cashYES ? 1 : 0,
         totalamount.toDouble(),
         tax1,
         taxamount1.toDouble(),
         tax2,
         taxamount2.toDouble(),
         tax3,
         taxamount3.toDouble(),
         tax4,
         taxamount4.toDouble(),
         directdebitYES ? 1 : 0,
         directdebitamount.toDouble(),
         electroniccashYES ? 1 : 0,
         electroniccashamount.toDouble(),
         customercardYES ? 1 : 0,
         customercardamount.toDouble(),
         itemcount});
    // Read right after the receipt insert, because each position inserted later changes the last
    // row id. All positions are tied to this value.
    const qint64 newId = db->LastRowID();

    // The positions: fields 1 to 17 by their columns and type codes (the
    // date and time of each position included); the receipt id instead of
    // the list cell.
    QStringList columns;
    // The same bounds as the value loop below; both must run over the same fields in the same
    // order, or values would land in the wrong columns.
    for (int i = 1; i < CashierItems::kFieldCount; ++i) columns << fields.column(i);
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    const QString insert = QStringLiteral("insert into cashsaleitems (") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')');
    for (const CashierItemRow& row : rows) {
      // A position that is not booked gets neither a row nor a stock change.
      if (!row.booked()) continue;
      QVariantList values;
      for (int i = 1; i < CashierItems::kFieldCount; ++i) {
        const QString cell = row.cells.value(i);
        const QString type = fields.typeCode(i);
        if (i == CashierItems::CashsaleID)
          values << newId;
        else if (type == QLatin1String("D"))
          values << NumberFormat::parseDouble(cell);
        else if (type == QLatin1String("I"))
          values << static_cast<qint64>(std::llround(NumberFormat::parseDouble(cell)));
        else
          values << cell;
      }
      db->ExecuteSQLOrThrow(insert, values);

      // Stock moves relative to what is stored: a sale lowers it, a return
      // raises it by the pieces returned. A product deleted since it was
      // rung up has no stock to move; its line is stored all the same.
      const double q =
          std::round(NumberFormat::parseDouble(row.cells.value(CashierItems::Quantity)) * 10000) / 10000;
      // An unmarked sale of 3 gives -3. A return carries the mark "retoure" and a negative
      // quantity from Cashier::returnItem, so -2 becomes +2 through fabs.
      const double delta = row.mark.isEmpty() ? -q : std::fabs(q);
      StockBooking::BookWherePresent(
          *db, static_cast<qint64>(NumberFormat::parseInteger(row.cells.value(CashierItems::ProductID))),
          delta);
    }
    t.commit();
    // Set only once the commit has succeeded, so an exception before this point never leaves the
    // id of a row that was not kept.
    ID = newId;
    return true;
  } catch (const DatabaseException& e) {
    // The SQL statement goes to the log only; the user sees just the database message. By now t
    // has been destroyed, since its scope ended when the exception left the try block.
    VexaSystem::DebugLog(
        1, QStringLiteral("cashsale.save: ") + e.message() + QStringLiteral("  SQL: ") + e.statement());
    fail(dbErrorText(e.message()), true);
    return false;
  }
}
