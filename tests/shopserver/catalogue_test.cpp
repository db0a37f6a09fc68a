// Rules of the catalogue and the order without HTTP: order numbers, the
// reading of quantities, the e-mail's greeting and the checkout's name
// line, the kind entries' codes, and the order writer on copies of the
// template stores.
#include "AssortmentContainer.h"
#include "CashierContainer.h"
#include "EmailConfirmation.h"
#include "MainPage.h"
#include "OnlineOrder.h"
#include "OpenStores.h"
#include "ProductOverviewContainer.h"
#include "Session.h"
#include "ShopControls.h"
#include "ShopTestServer.h"
#include "WebUser.h"
#include "WorkerPool.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/FolderItem.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

using namespace shop;

namespace {

// Builds the user from a row in memory, so no store has to be open. Names and values are matched
// by position, twelve of each; a column added to one list needs its place in the other. The
// company flag is the text "true" or "false".
WebUser customer(const QString& salutation, const QString& first, const QString& last, bool company,
                 const QString& corporate) {
  const RowSet row(
      {QStringLiteral("_rowid"), QStringLiteral("number"), QStringLiteral("salutation"),
       QStringLiteral("name"), QStringLiteral("lastname"), QStringLiteral("CorporateClient"),
       QStringLiteral("CorporateName"), QStringLiteral("CorporateAddressAddition"), QStringLiteral("street"),
       QStringLiteral("postcode"), QStringLiteral("city"), QStringLiteral("email")},
      {},
      {{5, 4711, salutation, first, last, company ? QStringLiteral("true") : QStringLiteral("false"),
        corporate, QString(), QStringLiteral("Weg 1"), QStringLiteral("12345"), QStringLiteral("Ort"),
        QStringLiteral("a@b.example")}});
  return WebUser(row);
}

}  // namespace

// The parts are the letter O, two digits of the year, month, day and counter. 5 March 2024 with
// counter 17 gives O, 24, 3, 5, 17. Without padding 1 November and 11 January 2024 both give
// O2411115 for counter 15, so the text cannot be split back into its date; the time of day plays
// no part.
TEST(ShopOrderRules, OrderNumbersCarryMonthAndDayUnpadded) {
  struct Case {
    int y, m, d;
    qint64 counter;
    const char* number;
  } cases[] = {{2024, 3, 5, 17, "O243517"},
               {2024, 11, 1, 15, "O2411115"},
               {2024, 1, 11, 15, "O2411115"},
               {2005, 1, 1, 1, "O05111"},
               {2030, 12, 31, 11999,
                "O301231"
                "11999"}};
  for (const Case& c : cases)
    EXPECT_EQ(onlineOrderNumber(QDateTime(QDate(c.y, c.m, c.d), QTime(14, 7, 9)), c.counter),
              QString::fromLatin1(c.number));
}

// Whatever is not a whole number reads as 0, so the result does not tell "abc" from "0". Spaces
// around the number and a sign are accepted. The limit is 18 digits, not the range of qint64:
// 1234567890123456789 would still fit, but has 19 digits and gives 0.
TEST(ShopOrderRules, QuantitiesAreWholeNumbersOnly) {
  struct Case {
    const char* text;
    qint64 value;
  } cases[] = {{"3", 3},
               {" 12 ", 12},
               {"+4", 4},
               {"-2", -2},
               {"", 0},
               {"2,5", 0},
               {"2.5", 0},
               {"1e3", 0},
               {"abc", 0},
               {"3 Stück", 0},
               {"1234567890123456789", 0},
               {"99999", 99999},
               // Leading zeros are no digits of their own: 18 digits
               // after them, never more.
               {"007", 7},
               {"0000000000000000007", 7},
               {" +0000000000000000000000000007 ", 7},
               {"-0000000000000000007", -7},
               {"000999999999999999999", 999999999999999999},
               {"0001234567890123456789", 0},
               {"0", 0},
               {"000", 0},
               {"-000", 0}};
  for (const Case& c : cases) EXPECT_EQ(readQuantity(QString::fromUtf8(c.text)), c.value) << c.text;
}

// For a company the last name holds the firm and the corporate name the person to write to. With
// that person the greeting uses the corporate name and the name line puts the firm at the end;
// without one the greeting is general and the name line is the firm alone, though salutation and
// first name are filled. A missing salutation leaves no gap in the line.
TEST(ShopOrderRules, GreetingAndNameLine) {
  struct Case {
    const char* salutation;
    const char* first;
    const char* last;
    bool company;
    const char* corporate;
    const char* greeting;
    const char* nameLine;
  } cases[] = {
      {"Herr", "Jan", "Meier", false, "", "Sehr geehrter Herr Meier", "Herr Jan Meier"},
      {"Frau", "Eva", "Meier", false, "", "Sehr geehrte Frau Meier", "Frau Eva Meier"},
      {"", "Eva", "Meier", false, "", "Sehr geehrte Meier", "Eva Meier"},
      {"Herr", "Jan", "Sport GmbH", true, "Meier", "Sehr geehrter Herr Meier", "Herr Jan Meier, Sport GmbH"},
      {"Herr", "Jan", "Sport GmbH", true, "", "Sehr geehrte Damen und Herren", "Sport GmbH"},
  };
  for (const Case& c : cases) {
    const WebUser u = customer(QString::fromUtf8(c.salutation), QString::fromUtf8(c.first),
                               QString::fromUtf8(c.last), c.company, QString::fromUtf8(c.corporate));
    EXPECT_EQ(EmailConfirmation::greeting(u), QString::fromUtf8(c.greeting)) << c.greeting;
    EXPECT_EQ(CashierContainer::customerNameLine(u), QString::fromUtf8(c.nameLine)) << c.nameLine;
  }
}

// The order writer and the tree's entries on copies of the template stores.
class ShopStores : public shoptest::OpenStores {
 protected:
  // Dereferences the parsed price at once, so `price` has to be readable, with a decimal comma as
  // in "7,99".
  static ProductTile product(qint64 rowId, const char* price, qint64 quantity) {
    ProductTile t;
    t.rowId = rowId;
    t.Name1 = QStringLiteral("Artikel");
    t.GrossPrice = *Currency::parse(QLatin1String(price));
    t.Quantity = quantity;
    t.TaxID = 1;
    return t;
  }
  // -1 stands for a failed query or an empty result, so a broken count does not pass for a count
  // of 0.
  qint64 scalar(const QString& sql) {
    const auto rs = Datenbank::db()->SelectSQL(sql);
    return rs && rs->RowCount() > 0 ? rs->Value(0, 0).toLongLong() : -1;
  }
};

TEST_F(ShopStores, EmptyCartStoresItsDocumentAndMissingCounterNothing) {
  WebUser u =
      customer(QStringLiteral("Herr"), QStringLiteral("Jan"), QStringLiteral("Meier"), false, QString());
  // The counts and the counter are read before the first order and compared as differences, so the
  // test does not depend on what the template stores hold.
  qint64 notes = scalar(QStringLiteral("select count(*) from notes"));
  const qint64 items = scalar(QStringLiteral("select count(*) from noteitems"));
  const QString counter = PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual"));
  // An empty cart: a document without items, and the counter moves on.
  const QString number = PlaceOnlineOrder(u, QStringLiteral("Vorkasse"), Currency(), Currency());
  EXPECT_TRUE(number.startsWith(QLatin1Char('O'))) << number.toStdString();
  EXPECT_EQ(scalar(QStringLiteral("select count(*) from notes")), notes + 1);
  EXPECT_EQ(scalar(QStringLiteral("select count(*) from noteitems")), items);
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")).toLongLong(), counter.toLongLong() + 1);
  notes += 1;
  u.AddToCart(product(16, "7,99", 1));
  // A counter that is no number makes the order fail as a whole: the result is an empty string, no
  // document appears and the cart keeps its line.
  PrefDoc::set(QStringLiteral("pref.EditOnlineOrderActual"), QStringLiteral("elf"));
  EXPECT_EQ(PlaceOnlineOrder(u, QStringLiteral("Vorkasse"), Currency(), Currency()), QString());
  EXPECT_EQ(scalar(QStringLiteral("select count(*) from notes")), notes);
  EXPECT_EQ(u.CartitemCount(), 1);
}

TEST_F(ShopStores, OrderLeavesOtherPlaceholderItemsAloneAndStoresYesNoAsText) {
  // An item row of a document the desktop program is editing.
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL(
      QStringLiteral("insert into noteitems (NoteID, Position, ProductName1) values (-1, 1, 'fremd')")));
  WebUser u = customer(QStringLiteral("Herr"), QStringLiteral("Jan"), QStringLiteral("Sport GmbH"), true,
                       QStringLiteral("Meier"));
  u.AddToCart(product(16, "7,99", 2));
  u.AddToCart(product(34, "9,90", 1));
  const QString number =
      PlaceOnlineOrder(u, QStringLiteral("Rechnung"), *Currency::parse(QStringLiteral("4,90")),
                       *Currency::parse(QStringLiteral("50,00")));
  ASSERT_FALSE(number.isEmpty());
  EXPECT_EQ(u.CartitemCount(), 0);
  EXPECT_EQ(u.LastOrder().size(), 2u);
  // The foreign row carries the note id -1, and the order must neither take it over nor delete it
  // while it stores its own two rows.
  EXPECT_EQ(
      scalar(QStringLiteral("select count(*) from noteitems where NoteID = -1 and ProductName1 = 'fremd'")),
      1);
  const auto note =
      Datenbank::db()->SelectSQL(QStringLiteral("select CorporateClient, CorporateName, PaymentMode, "
                                                "ShippingCosts, Tax1, Tax2, _rowid from notes where "
                                                "OrderNumber = ?"),
                                 {number});
  ASSERT_TRUE(note && note->RowCount() == 1);
  EXPECT_EQ(note->Value(0, 0).toString(), QStringLiteral("true"));
  EXPECT_EQ(note->Value(0, 1).toString(), QStringLiteral("Meier"));
  EXPECT_EQ(note->Value(0, 2).toString(), QStringLiteral("Rechnung"));
  EXPECT_DOUBLE_EQ(note->Value(0, 3).toDouble(), 4.9);
  EXPECT_DOUBLE_EQ(note->Value(0, 4).toDouble(), 7);
  EXPECT_DOUBLE_EQ(note->Value(0, 5).toDouble(), 19);
  // One row for each cart line, not for each piece: 2 and 1 pieces make two rows.
  EXPECT_EQ(scalar(QStringLiteral("select count(*) from noteitems where NoteID = %1")
                       .arg(note->Value(0, 6).toLongLong())),
            2);
  // The first order took 11000, where the counter of the template stands, and left 11001.
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")), QStringLiteral("11001"));
  // A counter left behind (its write failed) does not hand the number out twice.
  PrefDoc::set(QStringLiteral("pref.EditOnlineOrderActual"), QStringLiteral("11000"));
  u.AddToCart(product(16, "7,99", 1));
  const QString next = PlaceOnlineOrder(u, QStringLiteral("Rechnung"), Currency(), Currency());
  // 11000 is carried by the order above, so this one takes 11001 and the counter goes to 11002.
  // Only the end is compared, as the number begins with the day's date.
  EXPECT_TRUE(next.endsWith(QStringLiteral("11001"))) << next.toStdString();
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")), QStringLiteral("11002"));
}

TEST_F(ShopStores, ANegativeCounterNumbersTheOrder) {
  // No online order stored yet: the counter as it stands is the number.
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL(
      QStringLiteral("delete from notes where NoteTypeID = (select sindex from notetypes where Name = "
                     "'Onlinebestellung')")));
  // A negative counter is a valid number and counts upwards: the order takes -3 and leaves -2. The
  // minus sign appears in the order number too.
  PrefDoc::set(QStringLiteral("pref.EditOnlineOrderActual"), QStringLiteral("-3"));
  WebUser u =
      customer(QStringLiteral("Herr"), QStringLiteral("Jan"), QStringLiteral("Meier"), false, QString());
  u.AddToCart(product(16, "7,99", 1));
  const QString number = PlaceOnlineOrder(u, QStringLiteral("Vorkasse"), Currency(), Currency());
  EXPECT_TRUE(number.startsWith(QLatin1Char('O')) && number.endsWith(QStringLiteral("-3"))) << number.toStdString();
  const auto rs = Datenbank::db()->SelectSQL(QStringLiteral("select Notenumber from notes where OrderNumber = ?"),
                                             {number});
  ASSERT_TRUE(rs && rs->RowCount() == 1);
  EXPECT_EQ(rs->Value(0, 0).toLongLong(), -3);
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")), QStringLiteral("-2"));
  // Set back onto that order's number, it never hands that number out again.
  PrefDoc::set(QStringLiteral("pref.EditOnlineOrderActual"), QStringLiteral("-3"));
  u.AddToCart(product(16, "7,99", 1));
  EXPECT_TRUE(PlaceOnlineOrder(u, QStringLiteral("Vorkasse"), Currency(), Currency()).endsWith(QStringLiteral("-2")));
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")), QStringLiteral("-1"));
}

// The order takes the counter's number; only a number a stored online
// order already carries moves it on, to the next number none carries. A
// counter set lower is kept where its number is free, and free numbers are
// never skipped.
TEST_F(ShopStores, TheOrderTakesTheCounterUnlessAStoredOrderCarriesItsNumber) {
  // Numbers 1, 2, 3, 4 and 10 are taken in each case. Counter 2 passes 2, 3 and 4 and takes 5,
  // leaving 6; counter 10 takes 11, leaving 12. Counter 7 takes 7 although 10 is stored, which
  // shows that the search is for the next free number and not for one above the highest.
  struct Case {
    const char* counter;
    qint64 number;
    const char* next;
  } cases[] = {{"5", 5, "6"}, {"4", 5, "6"}, {"2", 5, "6"}, {"10", 11, "12"}, {"7", 7, "8"}, {"0", 0, "1"}};
  const QString online =
      QStringLiteral("(select sindex from notetypes where Name = 'Onlinebestellung')");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    // Also removes the order placed in the case before; its number 5 would otherwise push the next
    // case on to 6.
    ASSERT_TRUE(Datenbank::db()->ExecuteSQL(QStringLiteral("delete from notes where NoteTypeID = ") + online));
    for (qint64 taken : {1, 2, 3, 4, 10})
      ASSERT_TRUE(Datenbank::db()->ExecuteSQL(
          QStringLiteral("insert into notes (NoteTypeID, Notenumber) values (") + online + QStringLiteral(", ?)"),
          {taken}));
    // Another document type's number 5 takes nothing from the online orders.
    ASSERT_TRUE(Datenbank::db()->ExecuteSQL(
        QStringLiteral("insert into notes (NoteTypeID, Notenumber) values (4, 5)")));
    const qint64 other = Datenbank::db()->LastRowID();
    PrefDoc::set(QStringLiteral("pref.EditOnlineOrderActual"), QString::fromLatin1(c.counter));
    WebUser u =
        customer(QStringLiteral("Herr"), QStringLiteral("Jan"), QStringLiteral("Meier"), false, QString());
    u.AddToCart(product(16, "7,99", 1));
    const QString number = PlaceOnlineOrder(u, QStringLiteral("Vorkasse"), Currency(), Currency());
    ASSERT_FALSE(number.isEmpty());
    EXPECT_TRUE(number.endsWith(QString::number(c.number))) << number.toStdString();
    const auto rs = Datenbank::db()->SelectSQL(
        QStringLiteral("select Notenumber from notes where OrderNumber = ?"), {number});
    ASSERT_TRUE(rs && rs->RowCount() == 1);
    EXPECT_EQ(rs->Value(0, 0).toLongLong(), c.number);
    EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")), QString::fromLatin1(c.next));
    // The deletion at the top of the loop reaches only online orders, so this row is removed by
    // its id.
    ASSERT_TRUE(Datenbank::db()->ExecuteSQL(QStringLiteral("delete from notes where _rowid = ?"), {other}));
  }
}

TEST_F(ShopStores, OrdersPlacedAtOnceTakeOneNumberEachAndTheCounterEndsBehindTheLast) {
  // Each order writes the counter after its transaction, outside the
  // database's lock: orders still take their numbers one after the other.
  const qint64 start = PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")).toLongLong();
  constexpr int kOrders = 8;
  // All users are complete before the first thread starts, as the threads hold references into the
  // vector and a later push_back could move its elements.
  std::vector<WebUser> users;
  for (int i = 0; i < kOrders; ++i) {
    users.push_back(customer(QStringLiteral("Frau"), QStringLiteral("Zoë"), QStringLiteral("Łukasiewicz 王"),
                             false, QString()));
    users.back().AddToCart(product(16, "7,99", i + 1));
  }
  // Sized in advance: each thread writes an element of its own, so no lock is needed.
  std::vector<QString> numbers(kOrders);
  std::vector<std::thread> threads;
  for (int i = 0; i < kOrders; ++i)
    threads.emplace_back([&, i] {
      numbers[i] = PlaceOnlineOrder(users[i], QStringLiteral("Vorkasse"), Currency(), Currency());
    });
  for (std::thread& t : threads) t.join();
  std::set<qint64> counters;
  for (const QString& n : numbers) {
    ASSERT_FALSE(n.isEmpty());
    const auto rs =
        Datenbank::db()->SelectSQL(QStringLiteral("select Notenumber from notes where OrderNumber = ?"), {n});
    ASSERT_TRUE(rs && rs->RowCount() == 1) << n.toStdString();
    counters.insert(rs->Value(0, 0).toLongLong());
  }
  // The set drops duplicates. Eight different numbers whose lowest is the start and whose highest
  // is the start plus 7 leave no gap: from 11000 they are 11000 to 11007, and the counter ends at
  // 11008.
  ASSERT_EQ(counters.size(), std::size_t{kOrders});
  EXPECT_EQ(*counters.begin(), start);
  EXPECT_EQ(*counters.rbegin(), start + kOrders - 1);
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditOnlineOrderActual")), QString::number(start + kOrders));
  for (const WebUser& u : users) EXPECT_EQ(u.CartitemCount(), 0);
}

TEST_F(ShopStores, KindEntriesKnowTheirCodeAndClassEntriesTheirKinds) {
  auto cls = std::make_unique<ProductTypeContainer>(QStringLiteral("C"), 3, 1, QStringLiteral("Racketsport"),
                                                    QStringLiteral("3"), QStringLiteral("1"));
  // Chosen at once: the code is read when the loader has not stored it yet.
  auto kind = std::make_unique<ProductKindContainer>(QStringLiteral("K"), 8, QStringLiteral("Badminton"), 3,
                                                     cls.get());
  EXPECT_EQ(kind->ProductCode(), QStringLiteral("2"));
  // Waits for the loader's work; without it the kinds might not be there yet when they are
  // compared.
  WorkerPool::shared().drain();
  ASSERT_TRUE(cls->kindsLoaded());
  std::vector<std::pair<QString, qint64>> expected{
      {QStringLiteral("Tennis"), 7}, {QStringLiteral("Badminton"), 8}, {QStringLiteral("Tischtennis"), 9}};
  EXPECT_EQ(cls->Children(), expected);
  EXPECT_EQ(kind->ParentContainer(), cls.get());
  // The kind entry outlives its class here. Its parent pointer has to turn null when the class
  // goes, or it would point to a deleted object.
  cls.reset();
  EXPECT_EQ(kind->ParentContainer(), nullptr);
  // The all-products entry loads nothing.
  ProductTypeContainer all(QStringLiteral("A"), -1, -1, QStringLiteral("Alles anzeigen"), QString());
  // The -1 entry has no kinds to wait for and counts as loaded at once, so no drain is needed
  // before the check.
  EXPECT_TRUE(all.kindsLoaded());
  EXPECT_TRUE(all.Children().empty());
}

TEST(ShopOrderRules, TileLayoutFollowsItsHolder) {
  ProductOverviewContainer tile(QStringLiteral("T"), 1, QStringLiteral("Ball"), QString(), QString(),
                                QStringLiteral("1"), *Currency::parse(QStringLiteral("2,50")), Currency(),
                                Currency(), Currency(), QString(), QByteArray(), 1, QString(), Currency());
  // The separator line stands at its design top, one pixel below the tile.
  EXPECT_EQ(tile.Separator1->top, 269);
  // In these cases the name width is the holder's width less 294, kept between 150 and 700: 800
  // gives 506, 300 would give 6 and is raised to 150, 1400 is cut to 700. The separator is 176
  // wider than the name and the button's left edge is that width plus 55, so 506 gives 682 and
  // 561. The repeated 800 shows that laying out the same tile again does not shift it.
  struct Case {
    int holder, names, separator, button;
  } cases[] = {{994, 700, 876, 755},
               {1400, 700, 876, 755},
               {800, 506, 682, 561},
               {800, 506, 682, 561},
               {300, 150, 326, 205}};
  for (const Case& c : cases) {
    tile.CalculateControlPositions(c.holder);
    EXPECT_EQ(tile.Name1Label->width, c.names) << c.holder;
    EXPECT_EQ(tile.DetailsArea->width, c.names) << c.holder;
    EXPECT_EQ(tile.Separator1->width, c.separator) << c.holder;
    EXPECT_EQ(tile.BuyButton->left, c.button) << c.holder;
  }
  // Quantities: 3 pieces at 2,50.
  tile.ArticleCountField->text = QStringLiteral("3");
  // The handler is called by hand, as no browser event stands behind the assignment to the field.
  // It takes over the quantity and the total: 3 times 2,50 is 7,50.
  tile.ArticleCountField_TextChanged();
  EXPECT_EQ(tile.Quantity(), 3);
  EXPECT_EQ(tile.ArticelTotalLabel->text, QStringLiteral("= 7,50 €"));
  // Lets queued work finish before the timer's action runs, so the outcome does not depend on
  // timing. Without a picture the tile falls back to what NoPicture() returns.
  WorkerPool::shared().drain();
  EXPECT_TRUE(tile.PictureUpdateTimer_Action());
  EXPECT_EQ(tile.ProductPhoto(), ProductOverviewContainer::NoPicture());
}

// A cart takes every press, however many lines it holds, and its page
// shows every line.
TEST_F(ShopStores, TheCartKeepsEveryLine) {
  Session session(QStringLiteral("t"));
  MainPage& page = session.mainPage();
  ProductOverviewContainer tile(QStringLiteral("T"), 16, QStringLiteral("Tennisbälle"), QString(), QString(),
                                QStringLiteral("13102"), *Currency::parse(QStringLiteral("7,99")), Currency(),
                                Currency(), Currency(), QString(), QByteArray(), 1, QString(), Currency());
  constexpr int kLines = 250;
  // Every press adds the same article with another quantity, 1 to 250. The cart keeps a line for
  // each instead of adding them up, so the number of presses and of lines agree.
  for (int i = 1; i <= kLines; ++i) {
    tile.ArticleCountField->text = QString::number(i);
    tile.BuyButton_Action();  // no handler: the tile only stores its quantity
    page.MainContainer1->OverviewContainer1_AddtoCart(&tile);
  }
  ASSERT_EQ(session.User().CartitemCount(), kLines);
  EXPECT_EQ(session.User().cartItem(kLines - 1).Quantity(), kLines);
  EXPECT_TRUE(session.pendingMessages().empty());
  page.CartContainer1->ShowCart(session.User());
  const auto& lines = page.CartContainer1->OverviewContainer1->Content();
  ASSERT_EQ(lines.size(), std::size_t(kLines));
  EXPECT_EQ(lines.back()->ArticleCountField->text, QString::number(kLines));
  // TearDown drains as well, but only after session and tile are destroyed; draining here ends
  // queued work while both still exist.
  WorkerPool::shared().drain();
}
