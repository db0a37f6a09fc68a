// The one stock booking: relative to what is stored, NULL counted as 0; a
// product that is gone books nothing where that is no error, and fails the
// whole booking with its transaction where the product must exist.
#include "db/DatabaseException.h"
#include "db/SQLiteDatabase.h"
#include "db/StockBooking.h"
#include "db/Transaction.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StockBookingTest : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  // Declared after tmp because its initialiser needs the directory; it is also destroyed before
  // it, so the files are not removed under the connection.
  SQLiteDatabase db{tmp.filePath(QStringLiteral("s.sqlite"))};
  void SetUp() override {
    ASSERT_TRUE(db.CreateOrConnect());
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral(
        "CREATE TABLE products (_rowid INTEGER PRIMARY KEY, actualstock INTEGER, number TEXT)")));
    // Product 1 starts with a stock of 10, product 2 with NULL.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO products VALUES (1, 10, 'a'), (2, NULL, 'b')")));
  }
  // Puts the storage class in front of the value, so that 7 and 7.0 can be told apart. A missing
  // product gives an empty string, a NULL stock gives null: with nothing behind it.
  QString stock(qint64 id) {
    const auto rows = db.SelectSQL(
        QStringLiteral(
            "SELECT typeof(actualstock) || ':' || coalesce(actualstock, '') FROM products WHERE _rowid = ?"),
        {id});
    return rows && rows->RowCount() ? rows->Value(0, 0).toString() : QString();
  }
};

TEST_F(StockBookingTest, BooksRelativelyAndCountsNullAsZero) {
  struct Case {
    qint64 id;
    double delta;
    const char* after;
  } cases[] = {{1, -3, "integer:7"},
               {1, 5, "integer:12"},
               {2, -2, "integer:-2"},
               {2, 2, "integer:0"},
               {1, 0.5, "real:12.5"}};
  // The cases build on each other, so their order matters: product 1 goes 10, 7, 12, 12.5 and
  // product 2 goes NULL, -2, 0. The INTEGER column keeps whole results as integers and turns to
  // real for the 12.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    StockBooking::Book(db, c.id, c.delta);
    EXPECT_EQ(stock(c.id), QString::fromLatin1(c.after));
  }
}

TEST_F(StockBookingTest, AMissingProductFailsTheWholeBooking) {
  try {
    // The transaction lives inside the try block, so it is rolled back before the handler runs.
    // The booking of -4 is undone with it and product 1 is back at 10.
    Transaction t(db);
    StockBooking::Book(db, 1, -4);
    StockBooking::Book(db, 99, -1);
    t.commit();
    FAIL() << "a booking of a missing product went through";
  } catch (const DatabaseException& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("existiert nicht"))) << e.message().toStdString();
  }
  EXPECT_EQ(stock(1), "integer:10");
}

TEST_F(StockBookingTest, AMissingProductBooksNothingWhereThatIsNoError) {
  {
    Transaction t(db);
    EXPECT_TRUE(StockBooking::BookWherePresent(db, 1, -4));
    // The missing product is reported through the result alone. The transaction stays good, so the
    // bookings before and after it are committed: 10 - 4 = 6 and NULL + 3 = 3.
    EXPECT_FALSE(StockBooking::BookWherePresent(db, 99, -1));
    EXPECT_TRUE(StockBooking::BookWherePresent(db, 2, 3));
    t.commit();
  }
  EXPECT_EQ(stock(1), "integer:6");
  EXPECT_EQ(stock(2), "integer:3");
  // Still two products: booking the missing one must not have inserted a row for it.
  EXPECT_EQ(db.SelectSQL(QStringLiteral("SELECT count(*) FROM products"))->Value(0, 0).toLongLong(), 2);
}

}  // namespace
