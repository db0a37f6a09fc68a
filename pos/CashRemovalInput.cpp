// Saving a cash deposit or removal with its items in one transaction.
#include "CashRemovalInput.h"

#include "db/Datenbank.h"
#include "db/Transaction.h"
#include "global/VazizoduFormat.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

// Stores one cash movement as a record row and its item rows. The constructor only takes over who
// is acting at which register; save adds up the items, writes the record first because the item
// rows need its row id, and sets ID and Itemcount only after the commit.
CashRemovalInput::CashRemovalInput(bool isInput, const QString& userName, qint64 userId,
                                   const QString& cashierName, qint64 cashierId)
    : myCashierID(cashierId),
      myCashierName(cashierName),
      myIsInput(isInput),
      myUserID(userId),
      myUserName(userName) {}

bool CashRemovalInput::save(const std::vector<Item>& items) {
  Currency total;
  // Removals come in negative: -5.00 and -2.50 give a total of 7.50.
  for (const Item& item : items) total += item.amount < Currency() ? -item.amount : item.amount;
  cashamount = total;
  // Taken once, so the date, time and DateTime columns of the record agree.
  const QDateTime now = VexaTime::getDate();
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  try {
    // A missing database or a failed connection ends in the same handler as a failed insert.
    if (!db || !db->Connect())
      throw DatabaseException(1, db ? db->ErrorMessage() : QStringLiteral("keine Datenbank"));
    Transaction t(*db);
    db->ExecuteSQLOrThrow(
        QStringLiteral(
            "insert into cashremovalinputs (username, userid, datest, timest, DateTime, cashierName, "
            "cashierID, cashamount) values (?,?,?,?,?,?,?,?)"),
        {myUserName, myUserID, now.date().toString(QStringLiteral("yyyy-MM-dd")),
         Vazizodu::FormatTime(now.time(), Vazizodu::DateStyle::Long),
         now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), myCashierName, myCashierID,
         cashamount.toDouble()});
    const qint64 id = db->LastRowID();
    for (const Item& item : items) {
      db->ExecuteSQLOrThrow(
          QStringLiteral("insert into cashremovalinputitems (cashremovalinputID, TypeID, Type, "
                         "Notice, Amount, DateSt, TimeSt) values (?,?,?,?,?,?,?)"),
          {id, item.typeId, item.type, item.notice, item.amount.toDouble(), item.dateSt, item.timeSt});
    }
    t.commit();
    ID = id;
    Itemcount = static_cast<int>(items.size());
    return true;
  } catch (const DatabaseException& e) {
    VexaSystem::DebugLog(1, QStringLiteral("CashRemovalInput.save: ") + e.message());
    Platform::beep();
    Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + e.message());
    // cashamount keeps the new total here, so it does not show whether the record was stored.
    ID = 0;
    return false;
  }
}
