// The program's one stock booking: every sale, return, delivery note,
// credit note, stock movement and goods receipt moves a product's actual
// stock through here, relative to what is stored (a product without a
// stock so far counts as 0), inside the caller's transaction.
#pragma once

#include <QtGlobal>

class SQLiteDatabase;

namespace StockBooking {

// Adds `delta` units (negative: takes them off) to the actual stock of the
// product with row id `productId`: actualstock = COALESCE(actualstock, 0)
// + delta. Whole quantities are bound as integers. Throws DatabaseException
// when the statement fails or does not change exactly one product row (a
// product that no longer exists), so the caller's transaction rolls the
// whole booking back.
void Book(SQLiteDatabase& db, qint64 productId, double delta);

}  // namespace StockBooking
