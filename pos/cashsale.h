// `cashsale`: the record of one receipt of the cash register (one row of
// `cashsales`). Created at the subtotal, completed by the payment, saved
// once together with its positions and their stock bookings.
#pragma once

#include "CashierItems.h"
#include "global/Currency.h"

#include <QString>

#include <vector>

class SQLiteDatabase;

class cashsale {
 public:
  // Stores the user and the register; the three time stamps are taken from
  // the program clock now (the moment of the subtotal).
  cashsale(const QString& userName, qint64 userId, const QString& cashierName, qint64 cashierId);

  Currency cashamount;
  qint64 cashierID = 0;
  QString cashierName;
  bool cashYES = false;
  Currency changeamount;
  Currency customercardamount;
  bool customercardYES = false;
  QString DateSt;    // yyyy-MM-dd
  QString DateTime;  // yyyy-MM-dd HH:mm:ss
  Currency directdebitamount;
  bool directdebitYES = false;
  Currency electroniccashamount;
  bool electroniccashYES = false;
  qint64 ID = 0;  // _rowid of the stored row; 0 until saved
  double itemcount = 0;
  qint64 number = 0;  // receipt number; -1 after a failed save
  double tax1 = 0, tax2 = 0, tax3 = 0, tax4 = 0;
  Currency taxamount1, taxamount2, taxamount3, taxamount4;
  QString TimeSt;  // long time form, HH:mm:ss
  Currency totalamount;
  qint64 userid = 0;
  QString username;

  // Saves the record alone (no positions): see saveWithItems.
  void save();
  // Saves the receipt, its booked positions (one `cashsaleitems` row each,
  // tied to the new receipt row) and their stock bookings (sales lower,
  // returns raise `products.actualstock`, relative to the stored value) in
  // one transaction on the main database. A receipt number already in
  // `cashsales` is refused with "Diese Bon-Nummer existiert bereits im
  // System"; a database error beeps and shows "Im System trat ein
  // Datenbankfehler auf : " + the message. On either failure nothing is
  // stored, `number` becomes -1 and `ID` stays 0; returns false.
  bool saveWithItems(const std::vector<CashierItemRow>& rows);

  // The tax rate and amount of class 0-3.
  void setTax(int taxClass, double rate, const Currency& amount);

 private:
  void fail(const QString& text, bool beep);
};
