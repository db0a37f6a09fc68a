// The copy of one day's cash sales on a copy of the template database:
// factor path, current-price path, deleting the originals, failures.
#include "CashSalesDayCopy.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr const char* kDay = "2026-11-03";
constexpr const char* kTarget = "2027-01-05";

class DayCopyTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<SQLiteDatabase> db;

  void SetUp() override { fresh(); }
  // A new copy of the template database in place of the one in use.
  void fresh() {
    if (db) db->Close();
    db.reset();
    const QString file = QDir(dir.path()).filePath(QStringLiteral("vevo.sqlite"));
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("vevo.sqlite")), file));
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db = std::make_unique<SQLiteDatabase>(file);
    ASSERT_TRUE(db->Connect());
  }
  void TearDown() override { db->Close(); }

  QVariant one(const QString& sql, const QVariantList& values = {}) {
    const auto rs = db->SelectSQL(sql, values);
    EXPECT_TRUE(rs.has_value()) << sql.toStdString();
    return rs ? rs->Value(0, 0) : QVariant();
  }
  int count(const QString& where, const QVariantList& values = {}) {
    return one(QStringLiteral("SELECT count(*) FROM ") + where, values).toInt();
  }
  // Runs the whole day in one transaction, as the administration window does.
  QString run(const QString& from, const QString& to, double factor, bool currentPrices, bool deleteOriginals,
              int draw = 50, CashSalesDayCopy::Rounding rounding = CashSalesDayCopy::kAdministration) {
    if (!db->BeginTransaction()) return QStringLiteral("begin");
    CashSalesDayCopy copy(*db, from, to, factor, rounding, [draw](int, int) { return draw; });
    QString error;
    bool ok = copy.prepare(error);
    while (ok && !copy.finished()) ok = copy.copyNext(currentPrices, deleteOriginals, error);
    if (!ok) {
      db->RollbackTransaction();
      return error;
    }
    if (!db->CommitTransaction()) return QStringLiteral("commit");
    return QString();
  }
};

TEST_F(DayCopyTest, FactorPathScalesAmountsAndKeepsRowsConsistent) {
  const int sales = count(QStringLiteral("cashsales WHERE datest = ?"), {kDay});
  ASSERT_GT(sales, 0);
  // A row of another day without a date stays as it is.
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO cashsales (number, totalamount) VALUES (9999, 1)")));
  ASSERT_EQ(run(kDay, kTarget, 1.5, false, false), QString());

  EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ?"), {kTarget}), sales);
  EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ?"), {kDay}), sales);
  EXPECT_EQ(count(QStringLiteral("cashsales WHERE number = 9999 AND datest IS NULL")), 1);
  // Each copy keeps the receipt number of its source.
  EXPECT_EQ(
      count(QStringLiteral("cashsales c JOIN cashsales s ON s.number = c.number AND s.timest = c.timest "
                           "WHERE s.datest = ? AND c.datest = ?"),
            {kDay, kTarget}),
      sales);

  // Every receipt: amounts times 1.5, the second tax amount the 19 % share
  // of the scaled total, the item count in whole pieces; dates and time
  // stamp on the copy.
  const auto pairs = db->SelectSQL(
      QStringLiteral(
          "SELECT s.totalamount, c.totalamount, s.taxamount1, c.taxamount1, s.cashamount, c.cashamount, "
          "s.itemcount, c.itemcount, c.taxamount2, c.datetime, s.timest, c._rowid, s._rowid "
          "FROM cashsales s JOIN cashsales c ON c.timest = s.timest AND c.cashierID = s.cashierID "
          "WHERE s.datest = ? AND c.datest = ?"),
      {kDay, kTarget});
  ASSERT_TRUE(pairs);
  ASSERT_EQ(pairs->RowCount(), sales);
  for (const QVariantList& r : pairs->Rows()) {
    for (int i = 0; i < 6; i += 2) EXPECT_NEAR(r[i + 1].toDouble(), r[i].toDouble() * 1.5, 0.00005) << i;
    EXPECT_EQ(r[7].toLongLong(), std::llround(r[6].toDouble() * 1.5));
    EXPECT_NEAR(r[8].toDouble(), r[0].toDouble() * 1.5 / 1.19 * 0.19, 0.00005);
    EXPECT_EQ(r[9].toString(), QStringLiteral("2027-01-05 ") + r[10].toString());
    // The copy's lines hang on the copy, as many as the source has.
    EXPECT_EQ(count(QStringLiteral("cashsaleitems WHERE cashsaleID = ? AND datest = ?"), {r[11], kTarget}),
              count(QStringLiteral("cashsaleitems WHERE cashsaleID = ?"), {r[12]}));
  }
}

// The tables of the copied rows, on one receipt with one line: the
// quantity and the item count scale (more pieces), unit prices and the
// line's tax rate are copied, the discount columns keep their defaults.
TEST_F(DayCopyTest, FactorPathWritesMorePiecesAtTheOldUnitPrices) {
  struct Case {
    const char* name;
    CashSalesDayCopy::Rounding rounding;
    double factor;
    double total, quantity, itemprice;
    qint64 itemcount;
    double copiedQuantity, copiedItemprice, copiedTax2;
    qint64 copiedItemcount;
  };
  const Case cases[] = {
      {"maintenance, 3 pieces halved", CashSalesDayCopy::kMaintenance, 0.5, 10.0, 3, 30.0, 3, 1.5, 15.0, 0.8,
       2},
      {"maintenance, 10,00 times 1,1", CashSalesDayCopy::kMaintenance, 1.1, 10.0, 1, 10.0, 1, 1.1, 11.0, 1.76,
       1},
      {"administration, 2 pieces times 1,5", CashSalesDayCopy::kAdministration, 1.5, 23.8, 2, 23.8, 3, 3,
       35.7, 5.7, 5},
  };
  const qint64 sale =
      one(QStringLiteral("SELECT min(_rowid) FROM cashsales WHERE datest = ?"), {kDay}).toLongLong();
  ASSERT_TRUE(
      db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE datest = ? AND _rowid <> ?"), {kDay, sale}));
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsaleitems WHERE cashsaleID = ?"), {sale}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db->ExecuteSQL(
        QStringLiteral(
            "UPDATE cashsales SET totalamount = ?, taxamount2 = 99, itemcount = ? WHERE _rowid = ?"),
        {c.total, c.itemcount, sale}));
    ASSERT_TRUE(db->ExecuteSQL(
        QStringLiteral("INSERT INTO cashsaleitems (quantity, productid, netprice, grossprice, taxamount, "
                       "itemprice, discountItemPercent, discountItemPrice, cashsaleID, datest) "
                       "VALUES (?, 1, 8.4034, 10, 19, ?, 5, 1.5, ?, ?)"),
        {c.quantity, c.itemprice, sale, kDay}));
    ASSERT_EQ(run(kDay, kTarget, c.factor, false, false, 50, c.rounding), QString());
    const auto copy = db->SelectSQL(
        QStringLiteral("SELECT _rowid, itemcount, taxamount2 FROM cashsales WHERE datest = ?"), {kTarget});
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->RowCount(), 1);
    EXPECT_EQ(copy->Value(0, 1).toLongLong(), c.copiedItemcount);
    EXPECT_NEAR(copy->Value(0, 2).toDouble(), c.copiedTax2, 1e-9);
    const auto line = db->SelectSQL(
        QStringLiteral("SELECT quantity, netprice, grossprice, taxamount, itemprice, discountItemPercent, "
                       "discountItemPrice FROM cashsaleitems WHERE cashsaleID = ?"),
        {copy->Value(0, 0)});
    ASSERT_TRUE(line);
    ASSERT_EQ(line->RowCount(), 1);
    EXPECT_NEAR(line->Value(0, 0).toDouble(), c.copiedQuantity, 1e-9);
    EXPECT_NEAR(line->Value(0, 1).toDouble(), 8.4034, 1e-9);
    EXPECT_NEAR(line->Value(0, 2).toDouble(), 10.0, 1e-9);
    EXPECT_NEAR(line->Value(0, 3).toDouble(), 19.0, 1e-9);
    EXPECT_NEAR(line->Value(0, 4).toDouble(), c.copiedItemprice, 1e-9);
    EXPECT_TRUE(line->Value(0, 5).isNull());
    EXPECT_TRUE(line->Value(0, 6).isNull());
    // Back to the one source line for the next case.
    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsaleitems WHERE cashsaleID IN (?, ?)"),
                               {sale, copy->Value(0, 0)}));
    ASSERT_TRUE(
        db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE _rowid = ?"), {copy->Value(0, 0)}));
  }
}

TEST_F(DayCopyTest, CurrentPricePathRebuildsLinesTaxesAndCash) {
  // One sale, paid cash, with one line of 3 pieces of a product at 10,00
  // (tax row 1) that had 6,00 € off the line ("PÄ €"), 20 % of its 30,00:
  // the register keeps the euros off, not a percentage.
  const qint64 sale =
      one(QStringLiteral("SELECT min(_rowid) FROM cashsales WHERE datest = ?"), {kDay}).toLongLong();
  ASSERT_TRUE(
      db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE datest = ? AND _rowid <> ?"), {kDay, sale}));
  ASSERT_TRUE(db->ExecuteSQL(
      QStringLiteral("UPDATE cashsales SET cashyes = 'true', directdebitYES = 'true', "
                     "electroniccashYES = 'false', customercardYES = 'false' WHERE _rowid = ?"),
      {sale}));
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsaleitems WHERE cashsaleID = ?"), {sale}));
  ASSERT_TRUE(
      db->ExecuteSQL(QStringLiteral("UPDATE products SET grossprice = 10, taxID = 1 WHERE _rowid = 1")));
  ASSERT_TRUE(
      db->ExecuteSQL(QStringLiteral("UPDATE products SET grossprice = 10.7, taxID = 2 WHERE _rowid = 2")));
  ASSERT_TRUE(db->ExecuteSQL(
      QStringLiteral(
          "INSERT INTO cashsaleitems (quantity, productid, grossprice, itemprice, discountItemPercent, "
          "discountItemPrice, cashsaleID, datest) VALUES (3, 1, 10, 24, 0, 6, ?, ?), (1, 2, 5, 5, 0, 0, ?, ?)"),
      {sale, kDay, sale, kDay}));
  ASSERT_EQ(run(kDay, kTarget, 1.0, true, false, 60), QString());

  const auto copy = db->SelectSQL(
      QStringLiteral("SELECT totalamount, taxamount1, tax1, taxamount2, tax2, cashamount, changeamount, "
                     "directdebitamount, _rowid FROM cashsales WHERE datest = ?"),
      {kTarget});
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->RowCount(), 1);
  const QVariantList c = copy->Rows()[0];
  // 3 x 10,00 less 20 % of the line = 24,00; plus 10,70: 34,70.
  EXPECT_NEAR(c[0].toDouble(), 34.70, 1e-9);
  // The tax sum of tax row 2 (7 %) in the first slot, beside the lowest
  // rate of the tax table (its 0 % row); that of tax row 1 (19 %) in the
  // second, beside the next rate (7).
  EXPECT_NEAR(c[1].toDouble(), 0.70, 1e-9);
  EXPECT_DOUBLE_EQ(c[2].toDouble(), one(QStringLiteral("SELECT min(amount) FROM tax")).toDouble());
  EXPECT_DOUBLE_EQ(c[2].toDouble(), 0);
  EXPECT_NEAR(c[3].toDouble(), 24.0 / 119 * 19, 0.0001);
  EXPECT_DOUBLE_EQ(c[4].toDouble(), 7);
  // Drawn 60: the next 10 euros above 34 euros.
  EXPECT_NEAR(c[5].toDouble(), 40.0, 1e-9);
  EXPECT_NEAR(c[6].toDouble(), 5.30, 1e-9);
  EXPECT_DOUBLE_EQ(c[7].toDouble(), 0);  // cash wins over direct debit
  const auto lines = db->SelectSQL(
      QStringLiteral(
          "SELECT quantity, itemprice, discountItemPercent, grossprice, taxamount FROM cashsaleitems "
          "WHERE cashsaleID = ? ORDER BY _rowid"),
      {c[8]});
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->RowCount(), 2);
  EXPECT_NEAR(lines->Rows()[0][1].toDouble(), 24.0, 1e-9);
  EXPECT_NEAR(lines->Rows()[0][2].toDouble(), 20.0, 1e-9);
  EXPECT_NEAR(lines->Rows()[0][3].toDouble(), 10.0, 1e-9);
  EXPECT_NEAR(lines->Rows()[0][4].toDouble(), 19.0, 1e-9);
  EXPECT_EQ(count(QStringLiteral("cashsaleitems WHERE cashsaleID = -1")), 0);
}

TEST_F(DayCopyTest, DeletingTheOriginalsKeepsTheCopies) {
  const int sales = count(QStringLiteral("cashsales WHERE datest = ?"), {kDay});
  const int lines = count(QStringLiteral("cashsaleitems WHERE datest = ?"), {kDay});
  ASSERT_EQ(run(kDay, kTarget, 1.0, false, true), QString());
  EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ?"), {kDay}), 0);
  EXPECT_EQ(count(QStringLiteral("cashsaleitems WHERE datest = ?"), {kDay}), 0);
  EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ?"), {kTarget}), sales);
  EXPECT_EQ(count(QStringLiteral("cashsaleitems WHERE datest = ?"), {kTarget}), lines);
}

TEST_F(DayCopyTest, MissingProductRollsTheWholeDayBack) {
  const int all = count(QStringLiteral("cashsales"));
  const int allLines = count(QStringLiteral("cashsaleitems"));
  const qint64 last =
      one(QStringLiteral("SELECT max(_rowid) FROM cashsales WHERE datest = ?"), {kDay}).toLongLong();
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE cashsaleitems SET productid = 4711 WHERE cashsaleID = ?"),
                             {last}));
  EXPECT_EQ(run(kDay, kTarget, 1.0, true, true), QStringLiteral("Produkt mit ID 4711 nicht gefunden."));
  EXPECT_EQ(count(QStringLiteral("cashsales")), all);
  EXPECT_EQ(count(QStringLiteral("cashsaleitems")), allLines);
  EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ?"), {kTarget}), 0);
}

TEST_F(DayCopyTest, GuardsRefuseBeforeAnythingIsWritten) {
  const int all = count(QStringLiteral("cashsales"));
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE products SET taxID = 3 WHERE _rowid IN "
                                            "(SELECT productid FROM cashsaleitems WHERE datest = ?)"),
                             {kDay}));
  EXPECT_EQ(run(kDay, kTarget, 1.0, true, false), QStringLiteral("Nicht unterstützte Steuerklasse!"));
  EXPECT_EQ(count(QStringLiteral("cashsales")), all);
}

// At current prices the tax table is refused only for what a sale needs of
// it: two rates for the receipt's two tax columns, and the row of each
// line's tax class. A refusal says which of the two is missing and writes
// nothing; a table that misses a row no line uses copies the day.
TEST_F(DayCopyTest, TheTaxTableIsRefusedOnlyForWhatASaleNeeds) {
  struct Case {
    const char* name;
    const char* taxRows;  // the tax rows kept
    qint64 lineClass;     // the class of every product sold that day
    const char* refusal;  // empty: the day is copied
  };
  const Case cases[] = {
      {"row 2 missing, no line in class 2", "_rowid <> 2", 1, ""},
      {"row 1 missing, no line in class 1", "_rowid <> 1", 2, ""},
      {"row 2 missing, lines in class 2", "_rowid <> 2", 2,
       "Die Steuertabelle enthält keinen Steuersatz für die Steuerklasse 2."},
      {"row 1 missing, lines in class 1", "_rowid <> 1", 1,
       "Die Steuertabelle enthält keinen Steuersatz für die Steuerklasse 1."},
      {"one rate only", "_rowid = 1", 1, "Die Steuertabelle enthält weniger als zwei Steuersätze."},
  };
  const QString day = QString::fromLatin1(kDay);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    ASSERT_GE(count(QStringLiteral("tax")), 3);
    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM tax WHERE NOT (") + QString::fromLatin1(c.taxRows) +
                               QStringLiteral(")")));
    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("UPDATE products SET taxID = ? WHERE _rowid IN "
                                              "(SELECT productid FROM cashsaleitems WHERE datest = ?)"),
                               {c.lineClass, day}));
    const int all = count(QStringLiteral("cashsales"));
    const int allLines = count(QStringLiteral("cashsaleitems"));
    const int sales = count(QStringLiteral("cashsales WHERE datest = ?"), {kDay});
    ASSERT_GT(sales, 0);
    EXPECT_EQ(run(kDay, kTarget, 1.0, true, false), QString::fromUtf8(c.refusal));
    if (*c.refusal) {
      EXPECT_EQ(count(QStringLiteral("cashsales")), all);
      EXPECT_EQ(count(QStringLiteral("cashsaleitems")), allLines);
    } else {
      EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ?"), {kTarget}), sales);
    }
  }
}

// The factor copy needs no tax table, and a factor of 0 scales like any
// other: the copies stand at zero amounts and pieces, each with its lines.
TEST_F(DayCopyTest, AFactorOfZeroCopiesAtZeroAmountsWithoutTheTaxTable) {
  const int sales = count(QStringLiteral("cashsales WHERE datest = ?"), {kDay});
  ASSERT_GT(sales, 0);
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM tax")));
  EXPECT_EQ(run(kDay, kTarget, 0.0, false, false), QString());
  EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ?"), {kTarget}), sales);
  EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ? AND totalamount <> 0"), {kTarget}), 0);
  EXPECT_EQ(count(QStringLiteral("cashsaleitems WHERE datest = ? AND itemprice <> 0"), {kTarget}), 0);
  EXPECT_GT(count(QStringLiteral("cashsaleitems WHERE datest = ?"), {kTarget}), 0);
}

TEST_F(DayCopyTest, EurosOffALineWithoutListAmountGiveNoDiscount) {
  const qint64 sale =
      one(QStringLiteral("SELECT min(_rowid) FROM cashsales WHERE datest = ?"), {kDay}).toLongLong();
  ASSERT_TRUE(
      db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE datest = ? AND _rowid <> ?"), {kDay, sale}));
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsaleitems WHERE cashsaleID = ?"), {sale}));
  ASSERT_TRUE(
      db->ExecuteSQL(QStringLiteral("UPDATE products SET grossprice = 10, taxID = 1 WHERE _rowid = 1")));
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO cashsaleitems (quantity, productid, itemprice, "
                                            "discountItemPercent, discountItemPrice, cashsaleID) "
                                            "VALUES (2, 1, 0, 0, 8, ?)"),
                             {sale}));
  ASSERT_EQ(run(kDay, kTarget, 1.0, true, false), QString());
  EXPECT_NEAR(one(QStringLiteral("SELECT totalamount FROM cashsales WHERE datest = ?"), {kTarget}).toDouble(),
              20.0, 1e-9);
}

// Where the maintenance controls and the administration window differ: the
// decimals a scaled amount keeps. Both keep the receipt number and copy a
// day onto itself exactly once.
TEST_F(DayCopyTest, EachCallersRoundingReceiptNumberAndSameDay) {
  struct Case {
    const char* name;
    CashSalesDayCopy::Rounding rounding;
    const char* target;
    double factor;
    double total;
    bool deleteOriginals;
    double copiedTotal;
    int onSourceDay;  // sales on the source day afterwards
  };
  const auto maintenance = CashSalesDayCopy::kMaintenance;
  const auto admin = CashSalesDayCopy::kAdministration;
  const Case cases[] = {
      {"maintenance keeps cents", maintenance, kTarget, 1.1, 12.3456, false, 13.58, 1},
      {"administration keeps four decimals", admin, kTarget, 1.1, 12.3456, false, 13.5802, 1},
      {"maintenance rounds a half cent away from zero", maintenance, kTarget, 1.0, 1.005, false, 1.01, 1},
      {"administration keeps the half cent", admin, kTarget, 1.0, 1.005, false, 1.005, 1},
      {"maintenance rounds a negative half cent away from zero", maintenance, kTarget, 1.0, -1.005, false,
       -1.01, 1},
      {"maintenance onto the same day", maintenance, kDay, 2.0, 12.3456, false, 24.69, 2},
      {"administration onto the same day", admin, kDay, 2.0, 12.3456, false, 24.6912, 2},
      {"administration onto the same day, originals deleted", admin, kDay, 2.0, 12.3456, true, 24.6912, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(db->BeginTransaction());
    // One sale on the source day, receipt number 4711.
    const qint64 sale =
        one(QStringLiteral("SELECT min(_rowid) FROM cashsales WHERE datest = ?"), {kDay}).toLongLong();
    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE datest = ? AND _rowid <> ?"),
                               {kDay, sale}));
    ASSERT_TRUE(
        db->ExecuteSQL(QStringLiteral("UPDATE cashsales SET number = 4711, totalamount = ? WHERE _rowid = ?"),
                       {c.total, sale}));
    ASSERT_TRUE(db->CommitTransaction());

    ASSERT_EQ(run(kDay, c.target, c.factor, false, c.deleteOriginals, 50, c.rounding), QString());
    const auto copy = db->SelectSQL(
        QStringLiteral("SELECT totalamount, number FROM cashsales WHERE datest = ? AND _rowid > ?"),
        {c.target, sale});
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->RowCount(), 1);
    EXPECT_DOUBLE_EQ(copy->Value(0, 0).toDouble(), c.copiedTotal);
    EXPECT_EQ(copy->Value(0, 1).toLongLong(), 4711);
    EXPECT_EQ(count(QStringLiteral("cashsales WHERE datest = ?"), {kDay}), c.onSourceDay);
    // Back to the one source sale for the next case.
    ASSERT_TRUE(
        db->ExecuteSQL(QStringLiteral("DELETE FROM cashsaleitems WHERE cashsaleID IN "
                                      "(SELECT _rowid FROM cashsales WHERE datest IN (?, ?) AND _rowid > ?)"),
                       {kDay, kTarget, sale}));
    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("DELETE FROM cashsales WHERE datest IN (?, ?) AND _rowid > ?"),
                               {kDay, kTarget, sale}));
    if (c.deleteOriginals) {
      ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO cashsales (_rowid, number, datest, timest) "
                                                "VALUES (?, 4711, ?, '10:00:00')"),
                                 {sale, kDay}));
    }
  }
}

TEST(DayCopyCash, TenderedAmountByDraw) {
  struct Case {
    double total;
    int r;
    double cash;
  };
  const Case cases[] = {{12, 1, 12},  {12, 4, 12},   {12, 5, 13},  {12, 15, 13},   {12, 16, 14}, {12, 35, 14},
                        {12, 36, 15}, {12, 50, 15},  {12, 51, 20}, {12, 70, 20},   {12, 71, 20}, {12, 90, 20},
                        {12, 91, 50}, {12, 100, 50}, {20, 80, 40}, {34.7, 60, 40}, {0.5, 10, 1}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CashSalesDayCopy::cashTendered(Currency::fromDouble(c.total), c.r).toDouble(), c.cash)
        << c.total << " r=" << c.r;
}

}  // namespace
