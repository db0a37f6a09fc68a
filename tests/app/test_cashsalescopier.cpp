// The database side of the day copy: one transaction, rows set directly,
// each source receipt copied exactly once, amounts and tax amounts scaled.
#include "AppTestSupport.h"
#include "CashSalesCopier.h"
#include "TestPaths.h"

namespace {

// Each test works on its own writable copy of the sample database, so the rows it adds never reach
// the shared one. The tests and the copier use the same connection: a test counts rows, runs
// copy() and counts again.
class CashSalesCopierTest : public apptest::AppFixture {
 protected:
  std::shared_ptr<SQLiteDatabase> db;
  void SetUp() override {
    AppFixture::SetUp();
    const QString file = path("vevo.sqlite");
    // QFile::copy does not overwrite, so setup fails if the target file already exists.
    ASSERT_TRUE(QFile::copy(testpaths::share(QStringLiteral("vevo.sqlite")), file));
    // The copy inherits the source's permissions; a read-only sample would otherwise make the
    // inserts fail.
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db = std::make_shared<SQLiteDatabase>(file);
    ASSERT_TRUE(db->Connect());
  }
  void TearDown() override {
    db->Close();
    AppFixture::TearDown();
  }
  // Returns -1 when the query fails, a value count(*) cannot give, so a broken query is not
  // mistaken for zero rows.
  int count(const QString& sql, const QVariantList& values = {}) {
    const auto rs = db->SelectSQL(sql, values);
    return rs ? rs->Value(0, 0).toInt() : -1;
  }
  CashSalesCopy::Outcome copy(const QString& from, double factor, const QString& to) {
    CashSalesCopier copier([this] { return db; });
    return copier.copyDay({from, to, factor});
  }
};

TEST_F(CashSalesCopierTest, CopiesEveryReceiptOnceWithScaledAmountsAndDirectLinks) {
  const QString from = "2026-11-03", to = "2026-12-24";
  const int receipts = count("SELECT count(*) FROM cashsales WHERE datest = ?", {from});
  const int items = count("SELECT count(*) FROM cashsaleitems WHERE cashsaleID IN (SELECT _rowid FROM cashsales WHERE datest = ?)", {from});
  // With no source receipts the equalities below would hold without anything being copied.
  ASSERT_GT(receipts, 0);
  const int allBefore = count("SELECT count(*) FROM cashsales");
  const auto outcome = copy(from, 2.0, to);
  ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
  EXPECT_EQ(outcome.receiptsCopied, receipts);
  EXPECT_EQ(count("SELECT count(*) FROM cashsales WHERE datest = ?", {to}), receipts);
  // Growth by exactly this number shows that the source rows stay and no other day gains any.
  EXPECT_EQ(count("SELECT count(*) FROM cashsales"), allBefore + receipts);
  EXPECT_EQ(count("SELECT count(*) FROM cashsaleitems WHERE datest = ?", {to}), items);
  // No row anywhere was left without its date or link.
  EXPECT_EQ(count("SELECT count(*) FROM cashsales WHERE datest IS NULL OR datetime IS NULL"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM cashsaleitems WHERE cashsaleID IS NULL OR datest IS NULL"), 0);
  // Items point at the new receipts of the target day.
  EXPECT_EQ(count("SELECT count(*) FROM cashsaleitems i JOIN cashsales s ON s._rowid = i.cashsaleID "
                  "WHERE i.datest = ? AND s.datest = ?", {to, to}), items);
  // Every amount scaled by the factor; the second tax amount is the 19 %
  // share of the scaled total.
  const auto pairs = db->SelectSQL(
      "SELECT a.totalamount, b.totalamount, a.taxamount1, b.taxamount1, a.taxamount2, b.taxamount2, "
      "b.datetime, b.timest FROM cashsales a JOIN cashsales b ON a.number = b.number AND a.timest = b.timest "
      "WHERE a.datest = ? AND b.datest = ?", {from, to});
  ASSERT_TRUE(pairs.has_value());
  // A copy keeps number and timest, which pair it with its source; a lost or doubled receipt
  // changes the row count.
  ASSERT_EQ(int(pairs->Rows().size()), receipts);
  for (const QVariantList& r : pairs->Rows()) {
    EXPECT_NEAR(r[1].toDouble(), CashSalesCopy::roundHalfAway(r[0].toDouble() * 2, 2), 1e-9);
    // A null first tax amount has no value to scale, so its copy is not compared.
    if (!r[2].isNull()) {
      EXPECT_NEAR(r[3].toDouble(), CashSalesCopy::roundHalfAway(r[2].toDouble() * 2, 2), 1e-9);
    }
    // The total is gross: 59.50 doubled is 119.00, and 119.00 / 1.19 * 0.19 gives 19.00.
    EXPECT_NEAR(r[5].toDouble(), CashSalesCopy::roundHalfAway(r[0].toDouble() * 2 / 1.19 * 0.19, 2), 1e-9);
    EXPECT_EQ(r[6].toString(), to + " " + r[7].toString());
  }
}

TEST_F(CashSalesCopierTest, SameDayIsCopiedExactlyOnce) {
  const QString day = "2026-11-04";
  const int receipts = count("SELECT count(*) FROM cashsales WHERE datest = ?", {day});
  ASSERT_GT(receipts, 0);
  const auto outcome = copy(day, 1.0, day);
  ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
  // Source and target are the same day, so copies that were read back as sources would push the
  // count past double.
  EXPECT_EQ(count("SELECT count(*) FROM cashsales WHERE datest = ?", {day}), 2 * receipts);
}

TEST_F(CashSalesCopierTest, AFailureRollsEverythingBack) {
  const int before = count("SELECT count(*) FROM cashsales");
  // A trigger makes the third insert fail.
  ASSERT_TRUE(db->ExecuteSQL("CREATE TEMP TRIGGER stop BEFORE INSERT ON cashsaleitems "
                             "WHEN (SELECT count(*) FROM cashsaleitems WHERE datest = '2030-01-01') >= 2 "
                             "BEGIN SELECT RAISE(ABORT, 'Testfehler'); END"));
  // The target day must match the date in the trigger's condition, or the trigger never fires.
  const auto outcome = copy("2026-11-05", 1.5, "2030-01-01");
  EXPECT_FALSE(outcome.ok);
  EXPECT_TRUE(outcome.error.contains("Testfehler"));
  EXPECT_EQ(count("SELECT count(*) FROM cashsales"), before);
  // ABORT undoes only the failing insert; the two items accepted before it disappear only if the
  // whole transaction is rolled back.
  EXPECT_EQ(count("SELECT count(*) FROM cashsaleitems WHERE datest = '2030-01-01'"), 0);
}

TEST_F(CashSalesCopierTest, DayWithoutSalesCopiesNothing) {
  const auto outcome = copy("2020-01-01", 1.0, "2020-01-02");
  // An empty day counts as success with zero receipts, not as an error.
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.receiptsCopied, 0);
  EXPECT_TRUE(log.contains("--> RecordCount :0"));
}

}  // namespace
