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
// + delta. Whole quantities are bound as integers. A product row that no
// longer exists books nothing and is no error: false then, true when the
// product's stock was booked. Throws DatabaseException when the statement
// fails, so the caller's transaction rolls the whole booking back.
bool BookWherePresent(SQLiteDatabase& db, qint64 productId, double delta);

// The same booking where the product must exist: throws DatabaseException
// also when no product row has that id, so a booking that moved no stock
// is never reported as done.
void Book(SQLiteDatabase& db, qint64 productId, double delta);

}  // namespace StockBooking
