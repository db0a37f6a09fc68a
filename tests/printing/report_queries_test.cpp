// The figures of the sales reports against hand-computed values of small
// fixtures in a copy of the template (its own cash sales removed first).
#include "HookScope.h"
#include "RowUsage.h"
#include "TemplateSituation.h"
#include "reports/ReportQueries.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using ReportQueries::sqlDate;

// Turns an amount into text with a decimal comma and four decimals, such as "333,3333". Comparing
// texts pins all four places, so a figure rounded to cents too early fails, and a failed check
// prints a readable amount.
QString money(Currency c) { return c.toString(); }

// Googletest builds a new fixture object for each test, so each one starts with its own `ls`. That
// is why a test can drop a table or empty master data without disturbing the next one.
class ReportQueriesTest : public ::testing::Test {
 protected:
  // Empties both sales tables so that the sums come only from rows a test adds itself. Other
  // tables keep their template rows, so tests that depend on registers or products clear or
  // neutralise those themselves.
  void SetUp() override {
    ls.exec(QStringLiteral("delete from cashsales"));
    ls.exec(QStringLiteral("delete from cashsaleitems"));
  }

  // A receipt of `day`/`time`; flags as stored texts.
  qint64 receipt(const QString& day, const QString& time, double total, double itemcount,
                 const QVariantList& taxes = {0, 0, 0, 0}, const QString& cash = QStringLiteral("true"),
                 const QString& giro = QStringLiteral("false"), double giroAmount = 0,
                 const QString& debit = QStringLiteral("false"), double debitAmount = 0, qint64 user = 1,
                 const QString& userName = QStringLiteral("Anna"), qint64 cashier = 1,
                 const QString& cashierName = QStringLiteral("Kasse 1")) {
    // The values are bound by position, so the list below must keep the order of the column list.
    // `taxes.value(i)` gives an invalid variant when the list is shorter than four, where indexing
    // would run past its end.
    ls.exec(QStringLiteral("insert into cashsales (datest, timest, totalamount, itemcount, taxamount1, taxamount2, "
                           "taxamount3, taxamount4, cashyes, electroniccashYES, electroniccashamount, "
                           "directdebitYES, directdebitamount, userID, username, cashierID, cashierName) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {day, time, total, itemcount, taxes.value(0), taxes.value(1), taxes.value(2), taxes.value(3), cash, giro,
             giroAmount, debit, debitAmount, user, userName, cashier, cashierName});
    return ls.value(QStringLiteral("select max(_rowid) from cashsales")).toLongLong();
  }
  // `gross` is the list price of one piece, while `itemprice` is the amount charged for the whole
  // line: 10 pieces at 10 charged as 50 means 50 off. `rate` is the tax percentage and goes into
  // the column `taxamount`. Returns carry a negative quantity and a negative `itemprice`.
  void item(const QString& day, const QString& number, qint64 quantity, double gross, double itemprice,
            double rate = 19, double discountPrice = 0, double discountPercent = 0, qint64 productId = 0,
            const QString& name = QStringLiteral("Artikel"), double netprice = 0,
            const QString& division = QString(), const QString& productclass = QString()) {
    // Without a product id the number serves as the id, so number "100" gives id 100. A number
    // that is not numeric gives 0, so such a line would need its `productId` passed.
    ls.exec(QStringLiteral("insert into cashsaleitems (datest, number, quantity, grossprice, itemprice, taxamount, "
                           "discountitemprice, discountitemPercent, productid, name1, netprice, division, "
                           "productclass) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {day, number, quantity, gross, itemprice, rate, discountPrice, discountPercent,
             productId ? productId : number.toLongLong(), name, netprice, division, productclass});
  }

  testsupport::LearningSituation ls;
  // The usual report interval, 1 to 31 March 2030. Both ends belong to it, which the first test
  // shows with receipts on each of the two days.
  const QDate d1{2030, 3, 1};
  const QDate d2{2030, 3, 31};
};

// Receipts feed the money and customer figures, item lines feed the item count and the price
// changes. The receipts' own item counts (5, 2 and -1) differ from the expected 12 on purpose, so
// the two sources cannot be mixed up unnoticed.
TEST_F(ReportQueriesTest, FinancialFiguresWithFlagsReadAsYesNoAndCentsPerReceipt) {
  // 1.000,00 gross over three receipts; one outside the interval.
  receipt(QStringLiteral("2030-03-01"), QStringLiteral("09:00:00"), 600.004, 5, {95.80, 0, 0, 0});
  // A receipt paid in two ways: 100 of the 300 by girocard, the other 200 in cash. It therefore
  // counts both as a cash customer and as a girocard customer.
  receipt(QStringLiteral("2030-03-31"), QStringLiteral("10:00:00"), 300, 2, {47.90, 0, 0, 0}, QStringLiteral("Ja"),
          QStringLiteral("1"), 100);
  // Paid wholly by direct debit, with the flag in capitals and the tax in the second column. The
  // amount 99.996 becomes 100,00 in the direct debit figure, which shows the rounding to cents.
  receipt(QStringLiteral("2030-03-15"), QStringLiteral("11:00:00"), 99.996, -1, {0, 6.54, 0, 0},
          QStringLiteral("false"), QStringLiteral("false"), 0, QStringLiteral("TRUE"), 99.996);
  // One day after `d2`; if the end were off by a day, gross would be 6000 and customers 4.
  receipt(QStringLiteral("2030-04-01"), QStringLiteral("11:00:00"), 5000, 9);
  // Price changes: 10 x 10,00 listed, 50,00 charged -> 50,00; a return line.
  item(QStringLiteral("2030-03-02"), QStringLiteral("100"), 10, 10, 50);
  // Listed at -2 x 5 = -10 and charged -10, so it adds nothing to the price changes but two pieces
  // to the items.
  item(QStringLiteral("2030-03-03"), QStringLiteral("101"), -2, 5, -10);
  item(QStringLiteral("2030-04-02"), QStringLiteral("101"), 7, 5, 1);

  const ReportQueries::Financial f = ReportQueries::financial(d1, d2);
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  EXPECT_EQ(money(f.gross), QStringLiteral("1000,0000"));  // 600,00 + 300,00 + 100,00
  // 95.80 + 47.90 from the first tax column plus 6.54 from the second. Net is gross less this sum:
  // 1000.00 - 150.24 = 849.76.
  EXPECT_EQ(money(f.taxes), QStringLiteral("150,2400"));
  EXPECT_EQ(money(f.net), QStringLiteral("849,7600"));
  EXPECT_EQ(money(f.girocard), QStringLiteral("100,0000"));
  EXPECT_EQ(money(f.directDebit), QStringLiteral("100,0000"));
  // What is left of the gross after the cashless parts: 1000 - 100 - 100. By receipt it is 600
  // from the first and 200 from the second.
  EXPECT_EQ(money(f.cash), QStringLiteral("800,0000"));
  EXPECT_EQ(f.customers, 3);
  EXPECT_EQ(f.cashCustomers, 2);  // "true" and "Ja"
  EXPECT_EQ(f.girocardCustomers, 1);
  EXPECT_EQ(f.directDebitCustomers, 1);
  EXPECT_EQ(f.items, 12);  // 10 + |-2|
  EXPECT_EQ(money(f.priceChanges), QStringLiteral("50,0000"));
  // Price changes as a share of the gross turnover: 50 of 1000.
  EXPECT_EQ(money(f.priceChangePercent), QStringLiteral("5,0000"));
  // 12 items over 3 receipts. The next figure divides 1000 by 3 and keeps four decimals.
  EXPECT_DOUBLE_EQ(f.itemsPerCustomer, 4.0);
  EXPECT_EQ(money(f.grossPerCustomer), QStringLiteral("333,3333"));
}

TEST_F(ReportQueriesTest, FinancialFiguresOfAnEmptyIntervalAreZeroWithoutDivision) {
  // No date can lie in a reversed interval, so this stands for any period without sales. It must
  // give zero figures and no error, although the percentage and both averages would divide by
  // zero.
  const ReportQueries::Financial f = ReportQueries::financial(d2, d1);  // start after end
  ASSERT_TRUE(f.error.isEmpty());
  EXPECT_EQ(f.gross.raw(), 0);
  EXPECT_EQ(f.customers, 0);
  EXPECT_EQ(f.priceChangePercent.raw(), 0);
  EXPECT_EQ(f.itemsPerCustomer, 0);
  EXPECT_EQ(f.grossPerCustomer.raw(), 0);
}

TEST_F(ReportQueriesTest, AFailingQueryReportsTheDatabaseErrorAndNoFigures) {
  // Only this test's database loses the table, and each report reading receipts must then fail.
  // The error text has to name the table, which shows that the message of the database is passed
  // on.
  ls.exec(QStringLiteral("drop table cashsales"));
  const ReportQueries::Financial f = ReportQueries::financial(d1, d2);
  EXPECT_TRUE(f.error.contains(QStringLiteral("cashsales"))) << f.error.toStdString();
  // A caller that overlooks `error` sees zeros, not half-filled figures.
  EXPECT_EQ(f.customers, 0);
  EXPECT_FALSE(ReportQueries::sellers(d1, d2).error.isEmpty());
  EXPECT_FALSE(ReportQueries::hourly(d1).error.isEmpty());
  EXPECT_FALSE(ReportQueries::performance(d1, d2).error.isEmpty());
}

TEST_F(ReportQueriesTest, PromotionalGoodsForOneProductShowWhatWasTaken) {
  // Lines as the register stores them: the euros off ("PÄ €") are taken off
  // the whole line, a percentage ("PÄ %") of the line's list amount, and
  // `itemprice` holds what was taken, to the cent.
  struct Case {
    // Names the case in failure output through `SCOPED_TRACE`, since all cases share the same
    // checks.
    const char* name;
    // quantity, gross unit price, rate, euros off, percent off, itemprice
    std::vector<std::array<double, 6>> lines;
    // Expected amounts in the form `money` gives. Net is the line amount divided by 1 + rate/100,
    // and the tax is the rest: 23.80 / 1.19 = 20.00, leaving 3.80.
    const char *gross, *net, *vat;
    qint64 discounted;
    // Mean percentage over the lines that have one. Lines with 10, 20 and 0 percent give (10 + 20)
    // / 2 = 15, not 10.
    double average;
    // Items are summed with their sign here, so 3 sold and 1 returned give 2, unlike the absolute
    // count of the financial report. Each line counts as one customer.
    qint64 items, customers;
  };
  // In the case "a percentage to the cent", 3 x 4.99 = 14.97 less 15 percent is 12.7245, stored as
  // 12.72. The expected gross is 12,7200, so a report that worked the discount out again from the
  // list price would show the wrong amount.
  const Case cases[] = {
      {"two pieces at 11,90", {{2, 11.90, 19, 0, 0, 23.80}}, "23,8000", "20,0000", "3,8000", 0, 0, 2, 1},
      // "Rabatte" and its average count the lines with a percentage only.
      {"79,00 off a racket of 89,00", {{1, 89, 19, 79, 0, 10}}, "10,0000", "8,4034", "1,5966", 0, 0, 1, 1},
      {"5,00 off two pieces", {{2, 12.50, 19, 5, 0, 20}}, "20,0000", "16,8067", "3,1933", 0, 0, 2, 1},
      {"euros off beside a percentage", {{1, 10, 19, 5, 0, 5}, {1, 10, 19, 0, 30, 7}}, "12,0000", "10,0841",
       "1,9159", 1, 30.0, 2, 2},
      {"percent discounts", {{1, 10, 19, 0, 10, 9}, {1, 10, 19, 0, 20, 8}, {1, 10, 19, 0, 0, 10}}, "27,0000",
       "22,6891", "4,3109", 2, 15.0, 3, 3},
      {"a percentage to the cent", {{3, 4.99, 19, 0, 15, 12.72}}, "12,7200", "10,6891", "2,0309", 1, 15.0, 3, 1},
      {"a return lowers", {{3, 10, 7, 0, 0, 30}, {-1, 10, 7, 0, 0, -10}}, "20,0000", "18,6916", "1,3084", 0, 0, 2,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so the lines of the previous case must go before the next one
    // is filled in.
    ls.exec(QStringLiteral("delete from cashsaleitems"));
    // The array keeps `itemprice` last, but `item` takes it before the rate, hence the index order
    // 0, 1, 5, 2, 3, 4. Swapping them would still compile, as all are doubles.
    for (const auto& l : c.lines)
      item(QStringLiteral("2030-03-10"), QStringLiteral("4711"), qint64(l[0]), l[1], l[5], l[2], l[3], l[4]);
    item(QStringLiteral("2030-03-10"), QStringLiteral("4712"), 5, 99, 495);  // another product
    item(QStringLiteral("2030-04-01"), QStringLiteral("4711"), 5, 99, 495);  // after the interval
    // The filter text carries the prefix "Art. ", while the result must hold the bare number that
    // the lines are stored under.
    const ReportQueries::Aktionsware a = ReportQueries::aktionsware(d1, d2, QStringLiteral("Art. 4711"));
    ASSERT_TRUE(a.error.isEmpty());
    EXPECT_TRUE(a.singleProduct);
    EXPECT_EQ(a.productNumber, QStringLiteral("4711"));
    EXPECT_EQ(money(a.gross), QString::fromLatin1(c.gross));
    // The turnover is the sum of the stored line amounts.
    EXPECT_EQ(a.gross.cents(), ls.value(QStringLiteral("select sum(cast(round(itemprice*100) as integer)) from "
                                                       "cashsaleitems where number = '4711' and datest <= ?"),
                                        {sqlDate(d2)})
                                   .toLongLong());
    EXPECT_EQ(money(a.net), QString::fromLatin1(c.net));
    EXPECT_EQ(money(a.vat), QString::fromLatin1(c.vat));
    EXPECT_EQ(a.discountedLines, c.discounted);
    EXPECT_DOUBLE_EQ(a.discountAverage, c.average);
    EXPECT_EQ(a.items, c.items);
    EXPECT_EQ(a.customers, c.customers);
  }
}

TEST_F(ReportQueriesTest, PromotionalGoodsForAllProductsAndAProductWithoutRow) {
  // The receipt's 1000 and the line's 50 differ so that the source of each figure is visible. For
  // all products the turnover comes from the receipt, net is 1000 - 159.66, and the line supplies
  // only the price change of 50, which is 5 percent of 1000.
  receipt(QStringLiteral("2030-03-01"), QStringLiteral("09:00:00"), 1000, 3, {159.66, 0, 0, 0});
  item(QStringLiteral("2030-03-01"), QStringLiteral("1"), 10, 10, 50);
  const ReportQueries::Aktionsware all = ReportQueries::aktionsware(d1, d2, QStringLiteral("Alle"));
  ASSERT_TRUE(all.error.isEmpty());
  EXPECT_FALSE(all.singleProduct);
  EXPECT_EQ(money(all.gross), QStringLiteral("1000,0000"));
  EXPECT_EQ(money(all.net), QStringLiteral("840,3400"));
  EXPECT_EQ(money(all.priceChangePercent), QStringLiteral("5,0000"));
  EXPECT_EQ(all.customers, 1);
  // An unknown product is an ordinary empty result, not an error. The number asked for comes back
  // with an empty name, so the report can still say what was searched for.
  const ReportQueries::Aktionsware none = ReportQueries::aktionsware(d1, d2, QStringLiteral("no-such-product"));
  ASSERT_TRUE(none.error.isEmpty());
  EXPECT_EQ(none.productNumber, QStringLiteral("no-such-product"));
  EXPECT_TRUE(none.productName.isEmpty());
  EXPECT_EQ(none.customers, 0);
}

TEST_F(ReportQueriesTest, ClassOfGoodsGroupsByClassThenTypeInFirstOccurrence) {
  // High keys and codes of their own keep these rows apart from the divisions and types in the
  // template.
  ls.exec(QStringLiteral("insert into divisions (_rowid, code, name) values (901, 'QD1', 'Eins'), (902, 'QD2', 'Zwei')"));
  // The code QK9 exists under both divisions, so the code alone does not identify a type. The
  // division on the sales line decides between "Schuhe" (901) and "Socken" (902).
  ls.exec(QStringLiteral("insert into producttypes (code, name, parentID) values ('QK9', 'Schuhe', 901), "
                         "('QK9', 'Socken', 902), ('QA1', 'Hüte', 901)"));
  // 0.333 counts as 0.33 and the return below as -0.33, so the two cancel in the total, though
  // each type keeps its own amount.
  item(QStringLiteral("2030-03-01"), QStringLiteral("1"), 2, 0, 0.333, 19, 0, 0, 1, QStringLiteral("x"), 0,
       QStringLiteral("QD2"), QStringLiteral("QK9"));
  item(QStringLiteral("2030-03-01"), QStringLiteral("2"), -3, 0, -0.333, 19, 0, 0, 2, QStringLiteral("x"), 0,
       QStringLiteral("QD1"), QStringLiteral("QK9"));
  item(QStringLiteral("2030-03-02"), QStringLiteral("3"), 1, 0, 100.0, 19, 0, 0, 3, QStringLiteral("x"), 0,
       QStringLiteral("QD1"), QStringLiteral("QA1"));
  item(QStringLiteral("2030-03-02"), QStringLiteral("4"), 1, 0, 50.0, 19, 0, 0, 4, QStringLiteral("x"), 0,
       QStringLiteral("QD9"), QStringLiteral("QA1"));  // no division row: left out
  const ReportQueries::ClassOfGoods c = ReportQueries::classOfGoods(d1, d2);
  ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
  // A fatal check, because the lines below index into the vector and would read past its end if a
  // class were missing. The same holds for the size checks in the other tests.
  ASSERT_EQ(c.classes.size(), 2u);
  // QA1 leads although its line was stored after those of QK9, so classes do not follow the order
  // of entry.
  EXPECT_EQ(c.classes[0].code, QStringLiteral("QA1"));
  EXPECT_EQ(c.classes[1].code, QStringLiteral("QK9"));
  ASSERT_EQ(c.classes[1].types.size(), 2u);
  EXPECT_EQ(c.classes[1].types[0].name, QStringLiteral("Socken"));  // first in the result
  EXPECT_EQ(c.classes[1].types[1].items, 3);                         // absolute quantity
  EXPECT_EQ(money(c.classes[1].types[1].turnover), QStringLiteral("-0,3300"));
  // 2 + 3 + 1; the line with the unknown division QD9 is missing from the totals as well as from
  // the groups. Otherwise there would be 7 items and a turnover of 150.
  EXPECT_EQ(c.items, 6);
  EXPECT_EQ(money(c.turnover), QStringLiteral("100,0000"));
  EXPECT_EQ(money(c.classes[0].types[0].share), QStringLiteral("100,0000"));
}

TEST_F(ReportQueriesTest, HourlyCountsByHourBoundaries) {
  // One second before the first slot and, further down, exactly on the end of the last one. A slot
  // includes its start and excludes its end, so both receipts fall outside the twelve hours from
  // 08:00 to 20:00.
  receipt(QStringLiteral("2030-03-05"), QStringLiteral("07:59:59"), 1, 1);
  receipt(QStringLiteral("2030-03-05"), QStringLiteral("08:00:00"), 10.004, 2);
  receipt(QStringLiteral("2030-03-05"), QStringLiteral("09:30:00"), 5, 1);
  receipt(QStringLiteral("2030-03-05"), QStringLiteral("19:59:59"), 20, -3);
  receipt(QStringLiteral("2030-03-05"), QStringLiteral("20:00:00"), 7, 1);
  receipt(QStringLiteral("2030-03-06"), QStringLiteral("10:00:00"), 7, 1);
  const ReportQueries::Hourly h = ReportQueries::hourly(QDate(2030, 3, 5));
  ASSERT_TRUE(h.error.isEmpty());
  // Hours without receipts keep their slot, so the list has twelve entries and index 5 is the slot
  // from 13:00 with no customers.
  ASSERT_EQ(h.hours.size(), 12u);
  EXPECT_EQ(h.hours[0].label, QStringLiteral("08:00 \u2013 09:00"));
  EXPECT_EQ(h.hours[1].label, QStringLiteral("09:00 \u2013 10:00"));
  EXPECT_EQ(h.hours[11].label, QStringLiteral("19:00 \u2013 20:00"));
  EXPECT_EQ(money(h.hours[0].turnover), QStringLiteral("10,0000"));
  EXPECT_EQ(h.hours[0].customers, 1);
  EXPECT_EQ(h.hours[1].items, 1);
  EXPECT_EQ(h.hours[11].items, 3);  // a return counts its absolute items
  EXPECT_EQ(h.hours[5].customers, 0);
  // Totals cover the twelve slots, not the whole day: 10.00 + 5 + 20 = 35. With the receipts at
  // 07:59:59 and 20:00:00 it would be 43.
  EXPECT_EQ(money(h.turnover), QStringLiteral("35,0000"));
  EXPECT_EQ(h.items, 6);
  EXPECT_EQ(h.customers, 3);
}

TEST_F(ReportQueriesTest, SellersSumPerUserWithTheFirstName) {
  receipt(QStringLiteral("2030-03-02"), QStringLiteral("09:00"), 12.50, 2, {0, 0, 0, 0}, QStringLiteral("true"),
          QStringLiteral("false"), 0, QStringLiteral("false"), 0, 7, QStringLiteral("Bea"));
  // Stored second but dated earlier than the "Bea" receipt, so it separates the first stored name
  // from the name on the earliest date.
  receipt(QStringLiteral("2030-03-01"), QStringLiteral("09:00"), 7.30, 1, {0, 0, 0, 0}, QStringLiteral("true"),
          QStringLiteral("false"), 0, QStringLiteral("false"), 0, 7, QStringLiteral("Beate"));
  receipt(QStringLiteral("2030-03-03"), QStringLiteral("09:00"), -2.00, -1, {0, 0, 0, 0}, QStringLiteral("true"),
          QStringLiteral("false"), 0, QStringLiteral("false"), 0, 7, QStringLiteral("Bea"));
  receipt(QStringLiteral("2030-03-03"), QStringLiteral("09:00"), 1, 1, {0, 0, 0, 0}, QStringLiteral("true"),
          QStringLiteral("false"), 0, QStringLiteral("false"), 0, 3, QStringLiteral("Carl"));
  const ReportQueries::Sellers s = ReportQueries::sellers(d1, d2);
  ASSERT_TRUE(s.error.isEmpty());
  ASSERT_EQ(s.sellers.size(), 2u);
  // Sellers come in order of user id: 3 stands before 7 although its receipt was added last.
  EXPECT_EQ(s.sellers[0].userID, 3);
  EXPECT_EQ(s.sellers[1].username, QStringLiteral("Bea"));  // the first stored row
  // 12.50 + 7.30 - 2.00: the return lowers the money. The item count takes it as an absolute
  // number, 2 + 1 + 1 = 4.
  EXPECT_EQ(money(s.sellers[1].gross), QStringLiteral("17,8000"));
  EXPECT_EQ(s.sellers[1].items, 4);
}

TEST_F(ReportQueriesTest, PerformanceGuardsDivisionsAndDropsUnknownRegisters) {
  // The template's registers would add to the list, so only two remain: one with an area of 40 and
  // one with none.
  ls.exec(QStringLiteral("delete from cashier"));
  ls.exec(QStringLiteral("insert into cashier (_rowid, location, SQM) values (1, 'A', 40), (2, 'B', 0)"));
  receipt(QStringLiteral("2030-03-02"), QStringLiteral("09:00"), 100, 1, {0, 0, 0, 0}, QStringLiteral("true"),
          QStringLiteral("false"), 0, QStringLiteral("false"), 0, 5, QStringLiteral("Zoe"), 1, QStringLiteral("Kasse 1"));
  receipt(QStringLiteral("2030-03-02"), QStringLiteral("09:00"), 50, 1, {0, 0, 0, 0}, QStringLiteral("true"),
          QStringLiteral("false"), 0, QStringLiteral("false"), 0, 5, QStringLiteral("Anja"), 2, QStringLiteral("Kasse 2"));
  // Register 9 has no row in `cashier`. Its 10 still count in the overall turnover of 160 but
  // appear under no register.
  receipt(QStringLiteral("2030-03-02"), QStringLiteral("09:00"), 10, 1, {0, 0, 0, 0}, QStringLiteral("true"),
          QStringLiteral("false"), 0, QStringLiteral("false"), 0, 6, QStringLiteral("Otto"), 9, QStringLiteral("Weg"));
  // `receipt` takes the user as a number and cannot pass null, so the id is removed afterwards.
  // Such receipts are gathered under user id 0.
  ls.exec(QStringLiteral("update cashsales set userID = null where username = 'Otto'"));
  const ReportQueries::Performance p = ReportQueries::performance(d1, d2);
  ASSERT_TRUE(p.error.isEmpty());
  EXPECT_EQ(money(p.turnover), QStringLiteral("160,0000"));
  ASSERT_EQ(p.persons.size(), 2u);
  EXPECT_EQ(p.persons[0].userID, 0);                          // without a user id
  EXPECT_EQ(p.persons[1].username, QStringLiteral("Anja"));  // first in name order
  // The whole turnover over all persons, including the one without an id: 160 / 2.
  EXPECT_EQ(money(p.perPerson), QStringLiteral("80,0000"));
  ASSERT_EQ(p.registers.size(), 2u);  // the receipt of register 9 drops out
  // Turnover of the register per unit of its area: 100 / 40.
  EXPECT_EQ(money(p.registers[0].perSqm), QStringLiteral("2,5000"));
  EXPECT_EQ(p.registers[1].perSqm.raw(), 0);  // no area: no division

  // With no receipts there are no persons either, so the average per person must come out as 0
  // without dividing.
  ls.exec(QStringLiteral("delete from cashsales"));
  const ReportQueries::Performance empty = ReportQueries::performance(d1, d2);
  EXPECT_TRUE(empty.persons.empty());
  EXPECT_EQ(empty.perPerson.raw(), 0);
}

TEST_F(ReportQueriesTest, RankingRoundsLinesBeforeSummingAndTotalsTheListedRows) {
  // Three lines of 0.333 give 3 x 0.33 = 0.99. Summing first would give 0.999 and so 1.00, which
  // is the difference the last check looks for.
  for (int i = 0; i < 3; ++i) item(QStringLiteral("2030-03-01"), QStringLiteral("1"), 1, 0, 0.333, 19, 0, 0, 1);
  for (int p = 2; p <= 13; ++p) item(QStringLiteral("2030-03-01"), QString::number(p), 1, 0, p, 19, 0, 0, p);
  const ReportQueries::Ranking r = ReportQueries::ranking(d1, d2);
  ASSERT_TRUE(r.error.isEmpty());
  ASSERT_EQ(r.top.rows.size(), 10u);
  EXPECT_EQ(r.top.rows[0].number, QStringLiteral("13"));
  // The total covers the ten listed products only; all thirteen together would come to 90.99.
  EXPECT_EQ(money(r.top.total), QStringLiteral("85,0000"));  // 13 + ... + 4
  EXPECT_EQ(r.flop.rows[0].number, QStringLiteral("1"));
  EXPECT_EQ(money(r.flop.rows[0].turnover), QStringLiteral("0,9900"));
}

TEST_F(ReportQueriesTest, RankingOfEqualTurnoversListsTheLaterArticleFirstAmongTheBest) {
  // Twelve articles with the same turnover: the best ten are the later
  // articles, later first; the weakest ten the earlier ones, earlier first.
  for (int p = 1; p <= 12; ++p) item(QStringLiteral("2030-03-01"), QString::number(p), 1, 0, 5, 19, 0, 0, p);
  const ReportQueries::Ranking r = ReportQueries::ranking(d1, d2);
  ASSERT_TRUE(r.error.isEmpty());
  QStringList top, flop;
  // Joining the numbers into one text checks the whole order at once and prints it in full on
  // failure. Sorting the numbers as text would also show, since "10" would then come before "2".
  for (const auto& row : r.top.rows) top << row.number;
  for (const auto& row : r.flop.rows) flop << row.number;
  EXPECT_EQ(top.join(' '), QStringLiteral("12 11 10 9 8 7 6 5 4 3"));
  EXPECT_EQ(flop.join(' '), QStringLiteral("1 2 3 4 5 6 7 8 9 10"));
  EXPECT_EQ(money(r.top.total), QStringLiteral("50,0000"));
}

TEST_F(ReportQueriesTest, GrossProfitPerPieceAndPerTurnover) {
  // 2 pieces for 23,80 gross at 19 %: net 20,00, 10,00 each; cost 6,00.
  item(QStringLiteral("2030-03-01"), QStringLiteral("7"), 2, 11.90, 23.80, 19, 0, 0, 7, QStringLiteral("Hut"), 6);
  // A product sold for nothing: no percentage.
  item(QStringLiteral("2030-03-01"), QStringLiteral("8"), 1, 0, 0, 19, 0, 0, 8, QStringLiteral("Gratis"), 1);
  const ReportQueries::GrossProfit piece = ReportQueries::grossProfit(d1, d2, false);
  ASSERT_TRUE(piece.error.isEmpty());
  ASSERT_EQ(piece.rows.size(), 2u);
  EXPECT_EQ(money(piece.rows[0].first), QStringLiteral("10,0000"));
  EXPECT_EQ(money(piece.rows[0].second), QStringLiteral("6,0000"));
  EXPECT_EQ(money(piece.rows[0].profit), QStringLiteral("4,0000"));
  // Profit as a share of the net price: 4 of 10. The free product has a price of 0, so its
  // percentage is set to 0 instead of dividing.
  EXPECT_DOUBLE_EQ(piece.rows[0].percent, 40.0);
  EXPECT_DOUBLE_EQ(piece.rows[1].percent, 0.0);
  // The free product counts as well: (10 + 0) / 2 = 5. The percentage is the mean of the rows too,
  // (40 + 0) / 2 = 20.
  EXPECT_EQ(money(piece.first), QStringLiteral("5,0000"));  // average over the products
  EXPECT_DOUBLE_EQ(piece.percent, 20.0);
  const ReportQueries::GrossProfit turnover = ReportQueries::grossProfit(d1, d2, true);
  ASSERT_TRUE(turnover.error.isEmpty());
  EXPECT_EQ(money(turnover.rows[0].first), QStringLiteral("20,0000"));
  EXPECT_EQ(money(turnover.rows[0].second), QStringLiteral("12,0000"));
  EXPECT_EQ(money(turnover.first), QStringLiteral("20,0000"));  // sums
  // Cost of both products: 2 x 6 + 1.
  EXPECT_EQ(money(turnover.second), QStringLiteral("13,0000"));
  // Even with summed amounts, the percentage stays the mean of the row percentages, (40 + 0) / 2.
  // Taken from the sums it would be (20 - 13) / 20 = 35.
  EXPECT_DOUBLE_EQ(turnover.percent, 20.0);
}

TEST_F(ReportQueriesTest, OrderSuggestionListsProductsAtOrBelowTheirAlertStock) {
  // Uses existing rows for the references of the new products, because a product whose supplier is
  // not found is left out of the list.
  const qint64 supplier = ls.value(QStringLiteral("select min(_rowid) from supplier")).toLongLong();
  const qint64 tax = ls.value(QStringLiteral("select min(_rowid) from tax")).toLongLong();
  const qint64 unit = ls.value(QStringLiteral("select min(_rowid) from units")).toLongLong();
  // Pushes the alert level of the template's products far below their stock, so that only the
  // products added here can be listed.
  ls.exec(QStringLiteral("update products set alertstock = -1000"));
  const QString insert = QStringLiteral("insert into products (number, name1, supplierid, taxid, unitID, "
                                        "actualstock, alertstock, maximumstock) values (?,?,?,?,?,?,?,?)");
  ls.exec(insert, {QStringLiteral("Z-1"), QStringLiteral("Gleich"), supplier, tax, unit, 30, 30, 100});
  // One piece above the alert level, so not listed; with Z-1 exactly on the level this fixes the
  // comparison as "at or below".
  ls.exec(insert, {QStringLiteral("Z-2"), QStringLiteral("Darüber"), supplier, tax, unit, 31, 30, 100});
  ls.exec(insert, {QStringLiteral("Z-3"), QStringLiteral("Voll"), supplier, tax, unit, 5, 10, 5});
  // Its stock of 0 is below the alert level, so only the supplier key without a row keeps it out.
  ls.exec(insert, {QStringLiteral("Z-4"), QStringLiteral("Ohne Lieferant"), 99999, tax, unit, 0, 10, 5});
  const ReportQueries::OrderSuggestion o = ReportQueries::orderSuggestion();
  ASSERT_TRUE(o.error.isEmpty());
  ASSERT_EQ(o.rows.size(), 2u);
  EXPECT_EQ(o.rows[0].number, QStringLiteral("Z-1"));
  // Fills up to the maximum stock: 100 - 30. Z-3 is at its maximum of 5 already, so it is listed
  // with a suggestion of 0.
  EXPECT_DOUBLE_EQ(o.rows[0].suggestion, 70);
  EXPECT_EQ(o.rows[1].number, QStringLiteral("Z-3"));
  EXPECT_DOUBLE_EQ(o.rows[1].suggestion, 0);
}

TEST_F(ReportQueriesTest, EachFinancialReportGetsTheNextNumber) {
  QString error;
  const std::int64_t first = ReportQueries::registerFinancialReport(d1, QStringLiteral("10:00"), error);
  const std::int64_t second = ReportQueries::registerFinancialReport(d1, QStringLiteral("10:01"), error);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_GT(first, 0);
  // Reports for the same day are numbered separately; a second one neither replaces the first nor
  // reuses its number.
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(ls.value(QStringLiteral("select datest from FinancialReports where _rowid = ?"), {qlonglong(second)}).toString(),
            QStringLiteral("2030-03-01"));
  ls.exec(QStringLiteral("drop table FinancialReports"));
  // 0 stands for failure, which is why real numbers must be greater than 0. The reason is then in
  // `error`.
  EXPECT_EQ(ReportQueries::registerFinancialReport(d1, QStringLiteral("10:02"), error), 0);
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace

// A master-data row that a report reaches its rows through stays while they
// use it: deleting it (as the master-data editors do) would drop products to
// reorder, the registers' turnover or the sales of a product type from the
// reports. Once nothing uses it, it goes.
TEST_F(ReportQueriesTest, MasterDataDeletesNeverDropRowsFromTheReports) {
  QStringList messages;
  // Messages land in the list, where the text of a refusal can be checked; what the second hook
  // receives is ignored.
  const HookScope hooks(messagesInto(messages), [](const QString&) {});
  const qint64 supplier = ls.value(QStringLiteral("select min(_rowid) from supplier")).toLongLong();
  const qint64 tax = ls.value(QStringLiteral("select min(_rowid) from tax")).toLongLong();
  ls.exec(QStringLiteral("update products set alertstock = -1000"));
  // Names with letters outside Latin-1 run through the same path as plain ones. The key 900 is
  // fixed so that the cases below can refer to it.
  ls.exec(QStringLiteral("insert into units (_rowid, name) values (900, 'Kıste')"));
  ls.exec(QStringLiteral(
              "insert into products (number, name1, supplierid, taxid, unitID, actualstock, alertstock, "
              "maximumstock) values ('Ş-1', 'Şal', ?, ?, 900, 1, 10, 20)"),
          {supplier, tax});
  // The register case expects exactly one listed register, so those of the template have to go.
  ls.exec(QStringLiteral("delete from cashier"));
  ls.exec(QStringLiteral("insert into cashier (_rowid, location, SQM) values (900, 'Kasse Ł', 10)"));
  receipt(QStringLiteral("2030-03-02"), QStringLiteral("09:00"), 999999999.99, 1, {0, 0, 0, 0},
          QStringLiteral("true"), QStringLiteral("false"), 0, QStringLiteral("false"), 0, 1,
          QStringLiteral("Anna"), 900, QStringLiteral("Kasse Ł"));
  ls.exec(QStringLiteral("insert into divisions (_rowid, code, name) values (901, 'QD1', 'Eins')"));
  ls.exec(QStringLiteral(
      "insert into producttypes (_rowid, code, name, parentID) values (902, 'QK9', 'Schuhe', 901)"));
  // The sales line reaches its product type through the codes QD1 and QK9, not through a key. A
  // check for use that looked only at key columns would not find it.
  item(QStringLiteral("2030-03-02"), QStringLiteral("1"), 1, 0, 100.0, 19, 0, 0, 1, QStringLiteral("x"), 0,
       QStringLiteral("QD1"), QStringLiteral("QK9"));

  // Each of these three helpers runs its report anew when called, so the same case can ask before
  // and after an attempted delete.
  const auto suggested = [] {
    int n = 0;
    for (const auto& row : ReportQueries::orderSuggestion().rows) n += row.number == QStringLiteral("Ş-1");
    return n;
  };
  const auto registers = [this] { return ReportQueries::performance(d1, d2).registers.size(); };
  const auto types = [this] {
    std::size_t n = 0;
    for (const auto& c : ReportQueries::classOfGoods(d1, d2).classes) n += c.types.size();
    return n;
  };
  // One case per table: the row to delete, how often the report lists what depends on it, and the
  // statement that ends its use. The unit is released by moving the product to another unit, the
  // other two by deleting the sales.
  const struct {
    const char* table;
    qint64 key;
    std::function<std::size_t()> listed;
    const char* release;
  } cases[] = {
      {"units", 900, [&] { return static_cast<std::size_t>(suggested()); },
       "update products set unitID = 1 where unitID = 900"},
      {"cashier", 900, registers, "delete from cashsales"},
      {"producttypes", 902, types, "delete from cashsaleitems"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    messages.clear();
    ASSERT_EQ(c.listed(), 1u);
    const QString table = QString::fromLatin1(c.table);
    // Passed in as a callable so that the delete runs only once the row is found unused. The table
    // name has to be part of the text because SQL cannot bind names; the key is bound.
    const auto remove = [&] {
      return ls.db().ExecuteSQL(QStringLiteral("delete from ") + table + QStringLiteral(" where _rowid = ?"),
                                {c.key});
    };
    bool refused = false;
    // A false result alone could also mean a failed delete, so `refused` has to confirm that use
    // was the reason.
    EXPECT_FALSE(RowUsage::deleteUnlessUsed(ls.db(), table, c.key, remove, &refused));
    EXPECT_TRUE(refused);
    ASSERT_EQ(messages.size(), 1);
    // Only the common ending is compared, as the start of the message may differ from table to
    // table.
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(" verwendet und kann daher nicht gelöscht werden.")))
        << messages[0].toStdString();
    // The row is still there and the report unchanged after the refusal.
    EXPECT_EQ(c.listed(), 1u);
    ls.exec(QString::fromLatin1(c.release));
    EXPECT_TRUE(RowUsage::deleteUnlessUsed(ls.db(), table, c.key, remove, &refused));
    // Asks the table itself: once the sales are gone, the register and type reports list nothing
    // whether or not the row was deleted, so `listed` could not prove it.
    EXPECT_EQ(ls.value(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where _rowid = ?"),
                       {c.key})
                  .toLongLong(),
              0);
  }
}
