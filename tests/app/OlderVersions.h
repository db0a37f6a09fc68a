// The template's main database as older releases stored it: the work of
// each upgrade step undone, for the tests that build older archives.
#pragma once

#include <QString>
#include <QStringList>

namespace apptest {

// What every step from `version` on changed in the template, put back as an
// older release stored it (each list undoes one step, the last one first).
inline QStringList undoFrom(int version) {
  const QStringList undo[] = {
      // 0: order dates as German text
      {"UPDATE orders SET orderDate = strftime('%d.%m.%Y %H:%M', orderDate) WHERE datetime(orderDate) IS NOT "
       "NULL",
       "UPDATE orders SET deliverydate = strftime('%d.%m.%Y', deliverydate) WHERE date(deliverydate) IS NOT "
       "NULL"},
      // 1: document dates as German text
      {"UPDATE notes SET NoteDate = strftime('%d.%m.%Y', NoteDate) WHERE date(NoteDate) IS NOT NULL",
       "UPDATE notes SET DeliveryDate = strftime('%d.%m.%Y', DeliveryDate) WHERE date(DeliveryDate) IS NOT "
       "NULL"},
      // 2: no customer data in the documents
      {"UPDATE notes SET CorporateClient = NULL, SalesTaxID = NULL"},
      // 3: no tax reference at 19 %
      {"UPDATE noteitems SET taxid = NULL WHERE producttaxamount = 19"},
      // 4: the old name of the picking list
      {"UPDATE notetypes SET Name = 'Kommissionierungsbeleg' WHERE Name = 'Kommissionierliste'"},
      // 5: the old name of the register location
      {QString::fromUtf8("UPDATE cashier SET location = '3. Papier und Schreibwaren' WHERE location = "
                         "'3. Schreibwaren/Büro'"),
       QString::fromUtf8(
           "UPDATE cashsales SET cashiername = '3. Papier und Schreibwaren' WHERE cashiername = "
           "'3. Schreibwaren/Büro'")},
      // 6: the old document types and codes, the documents with them
      {"DELETE FROM notetypes WHERE sindex IN (7, 8, 11)",
       "UPDATE notetypes SET Name = 'Mahnung' WHERE Name = 'Zahlungserinnerung'",
       "UPDATE notes SET NoteTypeID = CASE CAST(NoteTypeID AS INTEGER) WHEN 10 THEN 7 WHEN 12 THEN 8 WHEN 15 "
       "THEN 9 WHEN 20 THEN 10 WHEN 30 THEN 11 WHEN 35 THEN 12 ELSE NoteTypeID END",
       "UPDATE notetypes SET sindex = CASE sindex WHEN 10 THEN 7 WHEN 12 THEN 8 WHEN 15 THEN 9 WHEN 20 THEN "
       "10 "
       "WHEN 30 THEN 11 WHEN 35 THEN 12 ELSE sindex END"},
      // 7: the eleven document columns
      {"ALTER TABLE notes DROP COLUMN WarningTitle", "ALTER TABLE notes DROP COLUMN WarningText",
       "ALTER TABLE notes DROP COLUMN DueDate", "ALTER TABLE notes DROP COLUMN LastDueDate",
       "ALTER TABLE notes DROP COLUMN LastNoteDate", "ALTER TABLE notes DROP COLUMN PreviousNoteNumber",
       "ALTER TABLE notes DROP COLUMN InvoiceNr", "ALTER TABLE notes DROP COLUMN InvoiceDate",
       "ALTER TABLE notes DROP COLUMN WarningDate", "ALTER TABLE notes DROP COLUMN RemindDate",
       "ALTER TABLE notes DROP COLUMN PaymentPeriod"},
      // 8: the payment mode
      {"ALTER TABLE notes DROP COLUMN PaymentMode"},
      // 9: the newsletters
      {"DROP TABLE Newsletter"},
  };
  QStringList out;
  for (int step = 9; step >= version; --step) out += undo[step];
  return out;
}

}  // namespace apptest
