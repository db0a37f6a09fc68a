// The catalogue, the cart, the checkout and the order over real HTTP: the
// tree and the search, tiles and their quantities, the cart page's totals,
// the checkout's checks, and orders as they land in the main database.
#include "ShopTestServer.h"

#include <gtest/gtest.h>

#include "db/SQLiteDatabase.h"
#include "global/VexaTime.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

using namespace shoptest;

namespace {

bool contains(const std::string& hay, const std::string& needle) {
  return hay.find(needle) != std::string::npos;
}

int count(const std::string& hay, const std::string& needle) {
  int n = 0;
  for (auto p = hay.find(needle); p != std::string::npos; p = hay.find(needle, p + 1)) ++n;
  return n;
}

// The id of the element whose own text is `text` (or "" when none).
QString idOf(const std::string& page, const std::string& text) {
  const auto pos = page.find(">" + text + "<");
  if (pos == std::string::npos) return {};
  const auto idPos = page.rfind("id=\"", pos);
  const auto start = idPos + 4;
  return QString::fromStdString(page.substr(start, page.find('"', start) - start));
}

// The ids matching the pattern's first group, in page order.
QStringList ids(const std::string& page, const QString& pattern) {
  QStringList out;
  auto it = QRegularExpression(pattern).globalMatch(QString::fromStdString(page));
  while (it.hasNext()) out << it.next().captured(1);
  return out;
}

// The dialog of that kind shown last.
QString shownDialog(const std::string& page, const QString& prefix) {
  const QStringList all = ids(page, QStringLiteral("id=\"(%1\\d+)\" data-name").arg(prefix));
  return all.isEmpty() ? QString() : all.last();
}

QString tileOf(const std::string& page, const std::string& name) {
  const QString label = idOf(page, name);
  return label.section(QLatin1Char('.'), 0, -2);
}

// The text of the element with that id (up to its first tag), or "\x01"
// when the page has no such element.
std::string textOf(const std::string& page, const QString& id) {
  const auto at = page.find("id=\"" + id.toStdString() + "\"");
  if (at == std::string::npos) return "\x01";
  const auto start = page.find('>', at) + 1;
  return page.substr(start, page.find('<', start) - start);
}

// The value a field of the page shows, or "\x01" when there is none.
std::string valueOf(const std::string& page, const QString& id) {
  const auto at = page.find("id=\"" + id.toStdString() + "\"");
  if (at == std::string::npos) return "\x01";
  const auto v = page.find("value=\"", at) + 7;
  return page.substr(v, page.find('"', v) - v);
}

// What refuses an amount the program cannot carry, and a quantity that is
// no whole number of 1 or more on a cart line, as the page shows them.
const std::string kTooLarge =
    "Der Betrag ist zu groß.<br><br>Beträge können nur bis 999.999.999,99 € (und bis -999.999.999,99 €) "
    "berechnet werden. Bitte geben Sie einen kleineren Betrag ein.";
const std::string kLineInvalid =
    "Ungültige Artikelanzahl<br><br>Die Anzahl wird auf den Originalwert zurückgesetzt.";
const std::string kTileInvalid = "Ungültige Artikelanzahl<br><br>Die Anzahl wird auf 1 zurückgesetzt.";

struct OrderRow {
  qint64 rowid = 0;
  QString number, paymentMode, notedate;
  qint64 notenumber = 0, items = 0, projectid = 0;
  double total = 0, shipping = 0, net2 = 0, tax2 = 0, net1 = 0, tax1 = 0;
  QString corporate;
};

}  // namespace

class ShopOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    f.addCustomer(QStringLiteral("kunde"), QStringLiteral("geheim1"), QStringLiteral("Meier"));
    f.addCustomer(QStringLiteral("zweite"), QStringLiteral("geheim2"), QStringLiteral("Schulz"),
                  QStringLiteral("Frau"));
    ASSERT_TRUE(
        f.sql(f.db(), QStringLiteral("update customers set email = lower(LastName) || '@example.org'")));
  }

  // Starts the shop with its program clock shifted by `clockOffset` seconds.
  void start(qint64 clockOffset = 0) {
    server = std::make_unique<Server>(
        QStringList{f.work(), f.prefs(), f.db(), QString::number(clockOffset), QStringLiteral("--port=0")});
    ASSERT_TRUE(server->running()) << server->stderrText().toStdString();
  }

  // Clicks a tree entry by its text and lets the selection timer fire.
  std::string choose(Browser& b, const std::string& entry) {
    const QString id = idOf(b.page(), entry);
    EXPECT_FALSE(id.isEmpty()) << entry;
    b.post(id, QStringLiteral("mousedown"));
    return b.fireTimers();
  }

  // Puts `quantity` pieces of the product into the cart from the list.
  std::string buy(Browser& b, const std::string& product, const QString& quantity = QStringLiteral("1")) {
    const QString tile = tileOf(b.page(), product);
    EXPECT_FALSE(tile.isEmpty()) << product;
    return b.post(tile + QStringLiteral(".BuyButton"), QStringLiteral("action"), -1,
                  {{tile + QStringLiteral(".ArticleCountField"), quantity}});
  }

  std::string closeDialog(Browser& b, const QString& prefix, const char* button = "OKButton") {
    const QString d = shownDialog(b.page(), prefix);
    EXPECT_FALSE(d.isEmpty()) << prefix.toStdString();
    return b.post(d + QLatin1Char('.') + QLatin1String(button), QStringLiteral("action"));
  }

  void login(Browser& b, const QString& user, const QString& password) {
    const std::string page =
        b.post(QStringLiteral("HeaderContainer1.LoginSegment"), QStringLiteral("action"), 0);
    const QString dialog = shownDialog(page, QStringLiteral("LoginDialog"));
    b.post(dialog + QStringLiteral(".OKButton"), QStringLiteral("action"), -1,
           {{dialog + QStringLiteral(".UserNameField"), user},
            {dialog + QStringLiteral(".Passwordfield"), password}});
    b.fireTimers();
    closeDialog(b, QStringLiteral("StdDialog"));
  }

  // From the catalogue to the confirmation question, with payment row
  // `payment` and both boxes checked.
  std::string toConfirmation(Browser& b, int payment) {
    b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 1);  // "Kasse"
    EXPECT_TRUE(contains(b.page(), "Kostenpflichtig bestellen"));
    return b.post(QStringLiteral("CashierContainer1.Button1"), QStringLiteral("action"), -1,
                  {{QStringLiteral("CashierContainer1.PaymenTypeChooser"), QString::number(payment)},
                   {QStringLiteral("CashierContainer1.AGBCheck"), QStringLiteral("1")},
                   {QStringLiteral("CashierContainer1.RecallCheck"), QStringLiteral("1")}});
  }

  std::vector<OrderRow> orders() {
    SQLiteDatabase conn(f.db());
    EXPECT_TRUE(conn.Connect());
    std::vector<OrderRow> out;
    const auto rs = conn.SelectSQL(QStringLiteral(
        "select _rowid, OrderNumber, PaymentMode, Notenumber, ProjectID, Totalamount, ShippingCosts, "
        "TaxNet2, "
        "Taxamount2, TaxNet1, Taxamount1, ProjectID, NoteDate, CorporateClient, (select count(*) from "
        "noteitems "
        "where NoteID = notes._rowid) as items from notes where NoteTypeID = 30 order by _rowid"));
    EXPECT_TRUE(rs.has_value());
    for (int r = 0; rs && r < rs->RowCount(); ++r) {
      auto v = [&](int c) { return rs->Value(r, c); };
      OrderRow o;
      o.rowid = v(0).toLongLong();
      o.number = v(1).toString();
      o.paymentMode = v(2).toString();
      o.notenumber = v(3).toLongLong();
      o.total = v(5).toDouble();
      o.shipping = v(6).toDouble();
      o.net2 = v(7).toDouble();
      o.tax2 = v(8).toDouble();
      o.net1 = v(9).toDouble();
      o.tax1 = v(10).toDouble();
      o.projectid = v(11).toLongLong();
      o.notedate = v(12).toString();
      o.corporate = v(13).toString();
      o.items = v(14).toLongLong();
      out.push_back(o);
    }
    return out;
  }

  QString preference(const QString& key) {
    SQLiteDatabase conn(f.prefs());
    EXPECT_TRUE(conn.Connect());
    const auto rs = conn.SelectSQL(QStringLiteral("select value from preferences where lower(name) = ?"),
                                   {key.toLower()});
    return rs && rs->RowCount() > 0 ? rs->Value(0, 0).toString() : QString();
  }

  Fixture f;
  std::unique_ptr<Server> server;
};

TEST_F(ShopOrder, TreeClassesKindsAndOnlineRule) {
  // Yes/no texts as the program reads them: "1" and 1 are online, "false" not.
  ASSERT_TRUE(f.sql(f.db(), QStringLiteral("update products set online = '1' where _rowid = 7")));
  ASSERT_TRUE(f.sql(f.db(), QStringLiteral("update products set online = 1 where _rowid = 26")));
  ASSERT_TRUE(f.sql(f.db(), QStringLiteral("update products set online = 'false' where _rowid = 2")));
  start();
  Browser b(server->port());
  b.open();
  const std::string tree = visibleText(b.page());
  for (const char* c : {"Alles anzeigen", "Ballsport", "Fitness", "Zelte und Schlafen", "Rollsport"})
    EXPECT_TRUE(contains(tree, c)) << c;
  // The classes in the order of their class codes (the template's three
  // divisions each use the codes 1 to 3).
  EXPECT_EQ(ids(b.page(), QStringLiteral("\\.TypeLabel\" [^>]*>([^<]+)<")),
            (QStringList{"Alles anzeigen", "Ballsport", "Zelte und Schlafen", "Sportbekleidung", "Fitness",
                         QString::fromUtf8("Rucksäcke und Taschen"), "Schuhe", "Racketsport", "Wandern",
                         "Rollsport"}));
  EXPECT_EQ(count(b.page(), "In den Warenkorb"), 0);  // empty until a choice

  std::string page = choose(b, "Alles anzeigen");
  EXPECT_EQ(count(page, ">In den Warenkorb<"), 46);
  // By class, kind and name, whatever the division.
  const QStringList names = ids(page, QStringLiteral("\\.Name1Label\" [^>]*>([^<]+)<"));
  ASSERT_GE(names.size(), 3);
  EXPECT_EQ(names.mid(0, 3), (QStringList{"Funktionsshirt Damen", "Funktionsshirt Herren",
                                          QString::fromUtf8("Fußball „Match Pro“")}));
  EXPECT_TRUE(contains(page, "Volleyballnetz 9,5 m"));
  EXPECT_TRUE(contains(page, "Schaumstoff-Isomatte"));
  EXPECT_FALSE(contains(page, "Fußball „Training“"));

  // A class shows its own products only, not those of the same class code
  // in another division; unfolding shows its kinds.
  page = choose(b, "Ballsport");
  const std::string text = visibleText(page);
  EXPECT_TRUE(contains(text, "Fußball") && contains(text, "Basketball") && contains(text, "Volleyball"));
  EXPECT_TRUE(contains(page, "Basketballkorb mit Netz"));
  EXPECT_FALSE(contains(page, "Kuppelzelt"));
  EXPECT_EQ(count(page, ">In den Warenkorb<"), 6);

  // A kind: only that kind of that class, chosen at once after unfolding.
  page = choose(b, "Basketball");
  EXPECT_EQ(count(page, ">In den Warenkorb<"), 2);
  EXPECT_TRUE(contains(page, "Basketball „Streetball“"));
  EXPECT_TRUE(contains(page, "Basketballkorb mit Netz"));
  EXPECT_FALSE(contains(page, "Tagesrucksack"));

  // Pictures: decoded in the background, then handed over by the list's timer.
  b.fireTimers();
  b.fireTimers();
  EXPECT_GE(count(b.page(), "src=\"/pic/"), 2);
}

TEST_F(ShopOrder, SearchIsBoundWithWildcardsAndTypedMarkupStaysText) {
  start();
  Browser b(server->port());
  b.open();
  struct Case {
    const char* typed;
    int tiles;
  } cases[] = {// '%' and '_' act as wildcards: "%" finds every online product
               // with a name (45 of the template's 47), "b_ll" also "Kettlebell"
               // and "Tennisbälle".
               {"ball", 5}, {"  Zelt  ", 2}, {"%", 45}, {"_", 45}, {"b_ll", 9}, {"\" or 1=1 --", 0},
               {"   ", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string page = b.post(
        QStringLiteral("MainContainer1.AssortmentContainer1.SearchField1"), QStringLiteral("change"), -1,
        {{QStringLiteral("MainContainer1.AssortmentContainer1.SearchField1"), QString::fromUtf8(c.typed)}});
    EXPECT_EQ(count(page, ">In den Warenkorb<"), c.tiles);
  }
  const std::string page =
      b.post(QStringLiteral("MainContainer1.AssortmentContainer1.SearchField1"), QStringLiteral("change"), -1,
             {{QStringLiteral("MainContainer1.AssortmentContainer1.SearchField1"),
               QStringLiteral("<img src=x onerror=alert(1)>")}});
  EXPECT_FALSE(contains(page, "<img src=x"));
  EXPECT_TRUE(contains(page, "value=\"&lt;img src=x onerror=alert(1)&gt;\""));
}

// Every post carries the whole form: text typed into the search field can
// reach the server with another post that goes out while the field's own
// delayed report waits, and the page that post brings back cancels that
// report. The other post's answer shows the search's result, and the
// field's own report of the same text, if it still comes, finds nothing
// new (the search is not run twice).
TEST_F(ShopOrder, SearchTextCarriedByAnotherPostIsSearched) {
  start();
  const QString search = QStringLiteral("MainContainer1.AssortmentContainer1.SearchField1");
  struct Case {
    const char* what;
    QString control, event;
  } cases[] = {
      {"the window's size report", QString(), QStringLiteral("resized")},
      {"the product list's picture timer",
       QStringLiteral("MainContainer1.OverviewContainer1.PictureUpdateTimer"), QStringLiteral("timer")},
      {"Enter in the field (the form's submit)", QString(), QStringLiteral("submit")},
      {"the field's own report", search, QStringLiteral("change")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Browser b(server->port());
    b.open();
    choose(b, "Alles anzeigen");
    ASSERT_GT(count(b.page(), ">In den Warenkorb<"), 1);
    std::string page = b.post(c.control, c.event, -1, {{search, QStringLiteral("Laufsocken")}});
    EXPECT_EQ(count(page, ">In den Warenkorb<"), 1);
    EXPECT_TRUE(contains(page, ">Laufsocken<"));
    EXPECT_TRUE(contains(page, "value=\"Laufsocken\""));
    page = b.post(search, QStringLiteral("change"), -1, {{search, QStringLiteral("Laufsocken")}});
    EXPECT_EQ(b.lastStatus, 204);
    EXPECT_EQ(count(page, ">In den Warenkorb<"), 1);
    // A text changed again is searched again.
    page = b.post(c.control, c.event, -1, {{search, QStringLiteral("zelt")}});
    EXPECT_EQ(count(page, ">In den Warenkorb<"), 2);
  }
}

TEST_F(ShopOrder, TileQuantitiesAndTheAddedDialog) {
  f.setPreference(QStringLiteral("company.EditMimimumCosts"), QStringLiteral("100,00"));
  start();
  Browser b(server->port());
  b.open();
  choose(b, "Alles anzeigen");
  const QString tile = tileOf(b.page(), "Fußball „Match Pro“");
  const QString field = tile + QStringLiteral(".ArticleCountField");
  // Quantities the field refuses: the message, and "1" back in the field.
  for (const char* typed : {"0", "-2", "", "abc", "2,5"}) {
    SCOPED_TRACE(typed);
    const std::string page = b.post(field, QStringLiteral("change"), -1, {{field, QString::fromUtf8(typed)}});
    EXPECT_TRUE(contains(page, "Ungültige Artikelanzahl<br><br>Die Anzahl wird auf 1 zurückgesetzt."));
    EXPECT_TRUE(contains(page, "value=\"1\""));
    // The browser shows what was typed: the answer itself brings the field
    // back with "1", although the page was sent "1" before.
    const std::string answer = b.lastBody;
    const std::size_t at = answer.find("id=\"" + field.toStdString() + "\"");
    ASSERT_NE(at, std::string::npos) << answer;
    EXPECT_EQ(answer.substr(answer.find("value=\"", at), 9), "value=\"1\"");
    b.post(QStringLiteral("_msg"), QStringLiteral("ok"));
  }
  std::string page = b.post(field, QStringLiteral("change"), -1, {{field, QStringLiteral("3")}});
  EXPECT_TRUE(contains(page, "= 104,97 €"));
  // Typed and pressed at once: the press carries the quantity, which is
  // refused as if the field had reported it; the press then puts nothing
  // into the cart (the customer reads the message first).
  page = buy(b, "Fußball „Match Pro“", QStringLiteral("-3"));
  EXPECT_TRUE(contains(page, "Ungültige Artikelanzahl<br><br>Die Anzahl wird auf 1 zurückgesetzt."));
  EXPECT_FALSE(contains(page, "Artikel hinzugefügt"));
  EXPECT_FALSE(contains(visibleText(page), "Warenkorb: 1"));
  b.post(QStringLiteral("_msg"), QStringLiteral("ok"));

  // Below the minimum: the hint and only "Einkaufen".
  page = buy(b, "Fußball „Match Pro“", QStringLiteral("2"));
  std::string text = visibleText(page);
  EXPECT_TRUE(contains(text,
                       "2 x Fußball „Match Pro“ wurde in den Warenkorb gelegt.\nDer Mindestbestellwert von "
                       "100,00 € wurde noch nicht erreicht."));
  EXPECT_TRUE(contains(text, "Warenkorb: 1"));
  EXPECT_FALSE(contains(text, "zur Kasse"));
  closeDialog(b, QStringLiteral("AddedDialog"));
  // Reaching it: both buttons; "zur Kasse" leads to the login.
  page = buy(b, "Fußball „Training“", QStringLiteral("2"));
  text = visibleText(page);
  EXPECT_TRUE(contains(text, "Möchten Sie zur Kasse gehen oder mit dem Einkauf fortfahren?"));
  EXPECT_TRUE(contains(text, "Warenkorb: 2"));
  page = closeDialog(b, QStringLiteral("AddedDialog"), "CancelButton");
  EXPECT_FALSE(shownDialog(page, QStringLiteral("LoginDialog")).isEmpty());
}

// A press on a tile of the page the browser shows can reach the server
// after a search has already replaced the list there (its answer still on
// its way to the browser). A product the list still shows goes into the
// cart as pressed; for one the list no longer shows the answer is the
// current page, so the customer sees what can be pressed now. Never an
// answer without a page for a press that did nothing.
TEST_F(ShopOrder, PressFromAListASearchHasReplaced) {
  start();
  const QString search = QStringLiteral("MainContainer1.AssortmentContainer1.SearchField1");
  struct Case {
    const char* next;
    bool stillShown;
  } cases[] = {{"blase", true}, {"zelt", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    Browser b(server->port());
    b.open();
    b.post(search, QStringLiteral("change"), -1, {{search, QStringLiteral("bla")}});
    const QString shownTile = tileOf(b.page(), "Trinkblase");
    ASSERT_FALSE(shownTile.isEmpty());
    // The next search reaches the server; its answer is not yet shown.
    b.post(search, QStringLiteral("change"), -1, {{search, QString::fromUtf8(c.next)}});
    ASSERT_EQ(b.lastStatus, 200);
    const std::string page =
        b.post(shownTile + QStringLiteral(".BuyButton"), QStringLiteral("action"), -1,
               {{search, QString::fromUtf8(c.next)},
                {shownTile + QStringLiteral(".ArticleCountField"), QStringLiteral("1")}});
    EXPECT_EQ(b.lastStatus, 200);
    const std::string text = visibleText(page);
    if (c.stillShown) {
      EXPECT_TRUE(contains(text, "1 x Trinkblase wurde in den Warenkorb gelegt.")) << text;
      EXPECT_TRUE(contains(text, "Warenkorb: 1")) << text;
    } else {
      EXPECT_FALSE(contains(text, "Artikel hinzugefügt")) << text;
      EXPECT_FALSE(contains(text, "Warenkorb: 1")) << text;
      EXPECT_EQ(count(page, ">In den Warenkorb<"), 2);
      EXPECT_FALSE(contains(page, ">Trinkblase<"));
    }
  }
}

// A login and a logout each move the session to a new id: the cart goes
// along, and the id the browser had before reaches the session no more
// (its posts are answered without effect, its start page is a new
// session's).
TEST_F(ShopOrder, LoginAndLogoutGiveTheSessionANewId) {
  start();
  Browser b(server->port());
  b.open();
  choose(b, "Alles anzeigen");
  buy(b, "Tennisbälle", QStringLiteral("2"));
  closeDialog(b, QStringLiteral("AddedDialog"));
  const std::string beforeLogin = b.cookie();
  login(b, QStringLiteral("kunde"), QStringLiteral("geheim1"));
  const std::string loggedIn = b.cookie();
  EXPECT_NE(loggedIn, beforeLogin);
  EXPECT_TRUE(QString::fromStdString(loggedIn).contains(
      QRegularExpression(QStringLiteral("^vxshop=[0-9a-f]{32}$"))));
  std::string text = visibleText(b.page());
  EXPECT_TRUE(contains(text, "Abmelden"));
  EXPECT_TRUE(contains(text, "Warenkorb: 1"));

  auto stale = [&](const std::string& cookie) {
    SCOPED_TRACE(cookie);
    Browser old(server->port());
    old.setCookie(cookie);
    const auto res = old.http().Post("/event", {{"Cookie", cookie}},
                                     "_ctl=HeaderContainer1.SegmentedControl1&_ev=action&_arg=0",
                                     "application/x-www-form-urlencoded");  // cart
    ASSERT_TRUE(res);
    // Never "nothing" (204): the browser is asked to post again with the
    // cookie it holds now; the old id itself gets nothing of the session.
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("X-Session-Moved"), "1");
    EXPECT_EQ(res->get_header_value("HX-Reswap"), "none");
    EXPECT_TRUE(res->body.empty()) << res->body;
    EXPECT_TRUE(res->get_header_value("Set-Cookie").empty());
    // Every answer to a post tells the server's own time for it.
    EXPECT_TRUE(QString::fromStdString(res->get_header_value("Server-Timing"))
                    .contains(QRegularExpression(QStringLiteral("^app;dur=\\d+\\.\\d\\d$"))))
        << res->get_header_value("Server-Timing");
    old.setCookie(cookie);
    const std::string page = old.open();
    EXPECT_FALSE(old.setCookieHeader.empty());
    EXPECT_NE(old.cookie(), cookie);
    EXPECT_FALSE(contains(visibleText(page), "Abmelden"));
    EXPECT_FALSE(contains(visibleText(page), "Warenkorb: 1"));
  };
  stale(beforeLogin);
  // The new id still reaches the logged-in customer and the cart: logging
  // out asks first, as the cart would be lost.
  b.open();
  EXPECT_TRUE(b.setCookieHeader.empty());
  b.post(QStringLiteral("HeaderContainer1.LoginSegment"), QStringLiteral("action"), 0);
  EXPECT_TRUE(contains(b.page(), "Wirklich abmelden?"));
  EXPECT_EQ(b.cookie(), loggedIn);
  closeDialog(b, QStringLiteral("StdDialog"));
  const std::string loggedOut = b.cookie();
  EXPECT_NE(loggedOut, loggedIn);
  EXPECT_NE(loggedOut, beforeLogin);
  EXPECT_FALSE(contains(visibleText(b.page()), "Abmelden"));
  stale(loggedIn);
  b.open();
  EXPECT_TRUE(b.setCookieHeader.empty());
}

TEST_F(ShopOrder, CartPageTotalsQuantitiesAndRemoval) {
  start();
  Browser b(server->port());
  b.open();
  choose(b, "Alles anzeigen");
  buy(b, "Tennisbälle", QStringLiteral("2"));  // 7,99
  closeDialog(b, QStringLiteral("AddedDialog"));
  buy(b, "Tischtennisbälle", QStringLiteral("1"));  // 4,99
  closeDialog(b, QStringLiteral("AddedDialog"));
  std::string page =
      b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  std::string text = visibleText(page);
  EXPECT_TRUE(contains(text, "2 Artikel im Warenkorb"));
  EXPECT_TRUE(contains(text, "20,97 €"));  // sum
  EXPECT_TRUE(contains(text, "4,90 €"));   // shipping below 50,00
  EXPECT_TRUE(contains(text, "25,87 €"));  // total

  // A new quantity: the line total and the totals follow; the limit ships free.
  const QString line =
      ids(page, QStringLiteral("id=\"(CartContainer1\\.OverviewContainer1\\.Line\\d+)\" data-name")).first();
  // The line's separator at its design top, one pixel below the line.
  const auto separator = page.find("id=\"" + line.toStdString() + ".Separator1\"");
  ASSERT_NE(separator, std::string::npos);
  EXPECT_TRUE(contains(page.substr(separator, page.find('>', separator) - separator), "bottom:-1px;height:2px"));
  const QString field = line + QStringLiteral(".ArticleCountField");
  page = b.post(field, QStringLiteral("change"), -1, {{field, QStringLiteral("6")}});
  text = visibleText(page);
  EXPECT_TRUE(contains(text, "47,94 €"));
  EXPECT_TRUE(contains(text, "52,93 €"));  // sum = total, no shipping
  EXPECT_TRUE(contains(text, "0,00 €"));
  page = b.post(field, QStringLiteral("change"), -1, {{field, QStringLiteral("0")}});
  EXPECT_TRUE(contains(page, "Die Anzahl wird auf den Originalwert zurückgesetzt."));
  EXPECT_TRUE(contains(page, "value=\"6\""));
  // The field goes back to the browser, which shows the "0" typed.
  EXPECT_TRUE(contains(b.lastBody, "id=\"" + field.toStdString() + "\""));
  b.post(QStringLiteral("_msg"), QStringLiteral("ok"));

  // Removing a line rebuilds the list and the header's count.
  page = b.post(line + QStringLiteral(".BuyButton"), QStringLiteral("action"));
  text = visibleText(page);
  EXPECT_TRUE(contains(text, "1 Artikel im Warenkorb"));
  EXPECT_TRUE(contains(text, "Warenkorb: 1"));
  EXPECT_FALSE(contains(text, "Tennisbälle\n"));
}

// A cart line takes any quantity of 1 or more whose line total, and the
// cart's total with it, the program can carry; beyond that the quantity is
// refused with the amount message and nothing changes: not the field, the
// totals, nor the cart as the page draws it anew. The order then stores
// the quantity and its amounts as the cart showed them.
TEST_F(ShopOrder, CartLineQuantitiesUpToTheAmountsCarried) {
  start();
  Browser b(server->port());
  b.open();
  login(b, QStringLiteral("kunde"), QStringLiteral("geheim1"));
  choose(b, "Alles anzeigen");
  buy(b, "Tennisbälle", QStringLiteral("2"));  // 7,99
  closeDialog(b, QStringLiteral("AddedDialog"));
  buy(b, "Tischtennisbälle", QStringLiteral("1"));  // 4,99
  closeDialog(b, QStringLiteral("AddedDialog"));
  const QString cart = QStringLiteral("HeaderContainer1.SegmentedControl1");
  b.post(cart, QStringLiteral("action"), 0);
  // The first line shown (the hidden tiles of an earlier drawing have no field).
  const auto firstLine = [&b] {
    const QString pattern =
        QStringLiteral("id=\"(CartContainer1\\.OverviewContainer1\\.Line\\d+)\" data-name");
    for (const QString& l : ids(b.page(), pattern))
      if (contains(b.page(), "id=\"" + l.toStdString() + ".ArticleCountField\"")) return l;
    return QString();
  };
  const QString box = QStringLiteral("CartContainer1.TotalCartBox1.");
  // What the page shows of the line and the totals.
  struct Shown {
    const char *quantity, *lineTotal, *sum, *shipping, *total;
  };
  struct Case {
    const char* typed;
    const std::string* message;  // none: accepted
    Shown after;                 // refused: as before
  } cases[] = {
      {"1", nullptr, {"1", "7,99 €", "12,98 €", "4,90 €", "17,88 €"}},
      // Leading zeros are no digits of their own.
      {"0000000000000000003", nullptr, {"3", "23,97 €", "28,96 €", "4,90 €", "33,86 €"}},
      {"99999", nullptr, {"99999", "798.992,01 €", "798.997,00 €", "0,00 €", "798.997,00 €"}},
      {"100000", nullptr, {"100000", "799.000,00 €", "799.004,99 €", "0,00 €", "799.004,99 €"}},
      // The largest quantity whose cart total is still carried.
      {"125156444",
       nullptr,
       {"125156444", "999.999.987,56 €", "999.999.992,55 €", "0,00 €", "999.999.992,55 €"}},
      // Its line total is carried (999.999.995,55 €), the cart's not
      // (1.000.000.000,54 €).
      {"125156445", &kTooLarge, {}},
      // Nor the line total (1.000.000.003,54 €).
      {"125156446", &kTooLarge, {}},
      {"999999999999999999", &kTooLarge, {}},
      {"0000000000000000000125156445", &kTooLarge, {}},  // the zeros count for none
      // The neighbours as before.
      {"0", &kLineInvalid, {}},
      {"000", &kLineInvalid, {}},
      {"-5", &kLineInvalid, {}},
      {"abc", &kLineInvalid, {}},
      {"", &kLineInvalid, {}},
  };
  Shown expected{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    if (!c.message) expected = c.after;
    const QString line = firstLine();
    ASSERT_FALSE(line.isEmpty());
    const QString field = line + QStringLiteral(".ArticleCountField");
    const auto check = [&](const std::string& shownPage, const QString& shownLine, const char* quantity) {
      EXPECT_EQ(valueOf(shownPage, shownLine + QStringLiteral(".ArticleCountField")), quantity);
      EXPECT_EQ(textOf(shownPage, shownLine + QStringLiteral(".ArticelTotalLabel")), expected.lineTotal);
      EXPECT_EQ(textOf(shownPage, box + QStringLiteral("TotalBoxLabel")), expected.sum);
      EXPECT_EQ(textOf(shownPage, box + QStringLiteral("ShippingCostLabel")), expected.shipping);
      EXPECT_EQ(textOf(shownPage, box + QStringLiteral("TotalCostLabel")), expected.total);
    };
    // Typed twice into the same line before the cart is drawn anew: a
    // refused quantity is refused again, the field showing the cart's.
    for (const char* time : {"typed", "typed again"}) {
      SCOPED_TRACE(time);
      const std::string page =
          b.post(field, QStringLiteral("change"), -1, {{field, QString::fromUtf8(c.typed)}});
      for (const std::string* m : {&kTooLarge, &kLineInvalid})
        EXPECT_EQ(contains(page, *m), m == c.message) << *m;
      // A quantity taken stays in the field as typed.
      check(page, line, c.message ? expected.quantity : c.typed);
      if (c.message) b.post(QStringLiteral("_msg"), QStringLiteral("ok"));
    }
    // The cart as the page draws it anew from the customer's lines.
    const std::string page = b.post(cart, QStringLiteral("action"), 0);
    EXPECT_FALSE(contains(page, "Ungültige Artikelanzahl"));
    EXPECT_FALSE(contains(page, "Der Betrag ist zu groß"));
    SCOPED_TRACE("drawn anew");
    check(page, firstLine(), expected.quantity);
  }

  // The order: the quantity and the amounts as the cart showed them.
  std::string page = toConfirmation(b, 0);
  page = b.post(shownDialog(page, QStringLiteral("CashierDialog")) + QStringLiteral(".OKButton"),
                QStringLiteral("action"));
  EXPECT_TRUE(contains(visibleText(page), "Ihre Bestellung wurde unter der Bestellnummer"))
      << visibleText(page);
  const std::vector<OrderRow> all = orders();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].items, 2);
  EXPECT_NEAR(all[0].total, 999999992.55, 1e-6);
  EXPECT_EQ(all[0].shipping, 0.0);
  EXPECT_NEAR(all[0].net2, 840336124.00 + 4.19, 1e-6);  // 999.999.987,56 / 1,19 comes out in whole cents
  EXPECT_NEAR(all[0].tax2, 159663863.56 + 0.80, 1e-6);
  SQLiteDatabase conn(f.db());
  ASSERT_TRUE(conn.Connect());
  const auto items = conn.SelectSQL(
      QStringLiteral("select Quantity, typeof(Quantity), GrossSellingPrice, ItemGrossPrice, ItemNetPrice, "
                     "NetSellingPrice from noteitems where NoteID = ? order by Position"),
      {all[0].rowid});
  ASSERT_TRUE(items && items->RowCount() == 2);
  EXPECT_EQ(items->Value(0, 0).toLongLong(), 125156444);
  EXPECT_EQ(items->Value(0, 1).toString(), QStringLiteral("integer"));
  EXPECT_DOUBLE_EQ(items->Value(0, 2).toDouble(), 7.99);
  EXPECT_NEAR(items->Value(0, 3).toDouble(), 999999987.56, 1e-6);
  EXPECT_NEAR(items->Value(0, 4).toDouble(), 840336124.00, 1e-6);
  EXPECT_DOUBLE_EQ(items->Value(0, 5).toDouble(), 6.71);
  EXPECT_EQ(items->Value(1, 0).toLongLong(), 1);
  EXPECT_NEAR(items->Value(1, 3).toDouble(), 4.99, 1e-9);
}

// The product tile takes the same quantities: any of 1 or more whose line
// total the program can carry; a press puts a line into the cart only
// when the cart's total with it is carried too, else the amount message
// and nothing added.
TEST_F(ShopOrder, TileQuantitiesUpToTheAmountsCarried) {
  start();
  Browser b(server->port());
  b.open();
  choose(b, "Alles anzeigen");
  const QString tile = tileOf(b.page(), "Fußball „Match Pro“");  // 34,99
  const QString field = tile + QStringLiteral(".ArticleCountField");
  const QString label = tile + QStringLiteral(".ArticelTotalLabel");
  struct Case {
    const char* typed;
    const std::string* message;  // none: accepted
    const char* shown;           // the field afterwards
    const char* total;           // the total label afterwards
  } cases[] = {
      {"99999", nullptr, "99999", "= 3.498.965,01 €"},
      {"100000", nullptr, "100000", "= 3.499.000,00 €"},
      {"28579594", nullptr, "28579594", "= 999.999.994,06 €"},
      // 1.000.000.029,05 €: refused, the field back to the last quantity taken.
      {"28579595", &kTooLarge, "28579594", "= 999.999.994,06 €"},
      {"999999999999999999", &kTooLarge, "28579594", "= 999.999.994,06 €"},
      // Leading zeros are no digits of their own.
      {"0000000000000000007", nullptr, "0000000000000000007", "= 244,93 €"},
      {"00000000000000000000028579595", &kTooLarge, "7", "= 244,93 €"},
      // Refused: "1" in the field, and the tile shows one piece.
      {"0", &kTileInvalid, "1", "= 34,99 €"},
      {"000", &kTileInvalid, "1", "= 34,99 €"},
      {"-5", &kTileInvalid, "1", "= 34,99 €"},
      {"abc", &kTileInvalid, "1", "= 34,99 €"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string page =
        b.post(field, QStringLiteral("change"), -1, {{field, QString::fromUtf8(c.typed)}});
    for (const std::string* m : {&kTooLarge, &kTileInvalid})
      EXPECT_EQ(contains(page, *m), m == c.message) << *m;
    EXPECT_EQ(valueOf(page, field), c.shown);
    EXPECT_EQ(textOf(page, label), c.total);
    if (c.message) b.post(QStringLiteral("_msg"), QStringLiteral("ok"));
  }
  // A press with a quantity beyond: the message, nothing added.
  std::string page = buy(b, "Fußball „Match Pro“", QStringLiteral("28579595"));
  EXPECT_TRUE(contains(page, kTooLarge));
  EXPECT_FALSE(contains(page, "Artikel hinzugefügt"));
  EXPECT_FALSE(contains(visibleText(page), "Warenkorb: 1"));
  b.post(QStringLiteral("_msg"), QStringLiteral("ok"));
  page = buy(b, "Fußball „Match Pro“", QStringLiteral("28579594"));
  EXPECT_TRUE(contains(visibleText(page), "28579594 x Fußball „Match Pro“ wurde in den Warenkorb gelegt."));
  EXPECT_TRUE(contains(visibleText(page), "Warenkorb: 1"));
  closeDialog(b, QStringLiteral("AddedDialog"));
  // One more line would bring the cart to 1.000.000.002,05 €: refused,
  // the cart as it was.
  page = buy(b, "Tennisbälle", QStringLiteral("1"));
  EXPECT_TRUE(contains(page, kTooLarge));
  EXPECT_FALSE(contains(page, "Artikel hinzugefügt"));
  EXPECT_TRUE(contains(visibleText(page), "Warenkorb: 1"));
  b.post(QStringLiteral("_msg"), QStringLiteral("ok"));
  page = b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  EXPECT_TRUE(contains(visibleText(page), "1 Artikel im Warenkorb"));
  EXPECT_EQ(textOf(page, QStringLiteral("CartContainer1.TotalCartBox1.TotalCostLabel")), "999.999.994,06 €");
}

// Two lines of the same product and quantity are two lines: changing or
// removing the second acts on the second, also after the list is drawn anew.
TEST_F(ShopOrder, TwoEqualCartLinesAreToldApart) {
  start();
  Browser b(server->port());
  b.open();
  choose(b, "Alles anzeigen");
  for (int i = 0; i < 3; ++i) {
    buy(b, "Tennisbälle", QStringLiteral("1"));  // 7,99
    closeDialog(b, QStringLiteral("AddedDialog"));
  }
  b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  // The lines shown (a list drawn anew keeps its old tiles hidden a while)
  // and their quantities.
  struct Shown {
    QStringList lines;
    std::vector<QString> quantities;
  };
  const auto shown = [&] {
    Shown out;
    const QString pattern = QStringLiteral("id=\"(CartContainer1\\.OverviewContainer1\\.Line\\d+)\" data-name");
    for (const QString& l : ids(b.page(), pattern)) {
      const std::string at = "id=\"" + l.toStdString() + ".ArticleCountField\"";
      const std::size_t p = b.page().find(at);
      if (p == std::string::npos) continue;
      const std::size_t v = b.page().find("value=\"", p) + 7;
      out.lines << l;
      out.quantities.push_back(QString::fromStdString(b.page().substr(v, b.page().find('"', v) - v)));
    }
    return out;
  };
  const auto field = [](const QString& line) { return line + QStringLiteral(".ArticleCountField"); };
  const auto one = QStringLiteral("1"), two = QStringLiteral("2"), five = QStringLiteral("5");
  Shown s = shown();
  ASSERT_EQ(s.lines.size(), 3);
  std::string page = b.post(field(s.lines[1]), QStringLiteral("change"), -1, {{field(s.lines[1]), five}});
  EXPECT_TRUE(contains(visibleText(page), "55,93 €"));  // 7 x 7,99
  EXPECT_EQ(shown().quantities, (std::vector<QString>{one, five, one}));
  // The third goes, not the first of the same quantity.
  page = b.post(s.lines[2] + QStringLiteral(".BuyButton"), QStringLiteral("action"));
  EXPECT_TRUE(contains(visibleText(page), "2 Artikel im Warenkorb"));
  EXPECT_EQ(shown().quantities, (std::vector<QString>{one, five}));
  // In the list drawn anew, the second of two equal lines changes alone.
  s = shown();
  ASSERT_EQ(s.lines.size(), 2);
  b.post(field(s.lines[0]), QStringLiteral("change"), -1, {{field(s.lines[0]), five}});
  b.post(field(s.lines[1]), QStringLiteral("change"), -1, {{field(s.lines[1]), two}});
  EXPECT_EQ(shown().quantities, (std::vector<QString>{five, two}));
  page = b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  EXPECT_EQ(shown().quantities, (std::vector<QString>{five, two}));
  EXPECT_TRUE(contains(visibleText(page), "55,93 €"));
}

TEST_F(ShopOrder, CheckoutChecksInOrder) {
  start();
  Browser b(server->port());
  b.open();
  login(b, QStringLiteral("kunde"), QStringLiteral("geheim1"));
  choose(b, "Alles anzeigen");
  buy(b, "Tennisbälle", QStringLiteral("2"));
  closeDialog(b, QStringLiteral("AddedDialog"));
  std::string page =
      b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 1);
  std::string text = visibleText(page);
  EXPECT_TRUE(contains(text, "Herr Meier"));
  EXPECT_TRUE(contains(text, "Vorkasse") && contains(text, "Rechnung"));
  EXPECT_TRUE(contains(text, "zzgl. Versandkosten"));
  EXPECT_TRUE(contains(text, "Gesamtpreis inkl. USt."));
  EXPECT_TRUE(contains(text, "20,88 €"));
  struct Step {
    std::vector<std::pair<QString, QString>> fields;
    const char* title;
    const char* focus;
  } steps[] = {
      {{}, "Keine Zahlungsart", "CashierContainer1.PaymenTypeChooser"},
      {{{QStringLiteral("CashierContainer1.PaymenTypeChooser"), QStringLiteral("0")}},
       "AGB bestätigen",
       "CashierContainer1.AGBCheck"},
      {{{QStringLiteral("CashierContainer1.AGBCheck"), QStringLiteral("1")}},
       "Widerruf bestätigen",
       "CashierContainer1.RecallCheck"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.title);
    page = b.post(QStringLiteral("CashierContainer1.Button1"), QStringLiteral("action"), -1, s.fields);
    EXPECT_TRUE(contains(visibleText(page), s.title));
    page = closeDialog(b, QStringLiteral("CashierDialog"));
    const auto at = page.find(std::string("id=\"") + s.focus + "\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(page.find("autofocus", at), std::string::npos);
  }
  page = b.post(QStringLiteral("CashierContainer1.Button1"), QStringLiteral("action"), -1,
                {{QStringLiteral("CashierContainer1.RecallCheck"), QStringLiteral("1")}});
  EXPECT_TRUE(
      contains(visibleText(page),
               "Durch Klick auf \"Bestellen\" lösen Sie eine kostenpflichtige Bestellung über 20,88 € aus."));
  // "Abbrechen" stores nothing.
  closeDialog(b, QStringLiteral("CashierDialog"), "CancelButton");
  EXPECT_TRUE(orders().empty());
}

TEST_F(ShopOrder, EachPaymentTypeStoresOneCompleteDocument) {
  // The order number carries the day of the program clock, which here lies
  // 400 days back: the day is read from the same clock with the same shift,
  // before and after the order (a midnight in between gives either day).
  constexpr qint64 kShift = -400LL * 86400;
  start(kShift);
  const auto programDay = [] {
    const double saved = VexaTime::offset.load();
    VexaTime::offset = static_cast<double>(kShift);
    const QString day = VexaTime::getDate().toString(QStringLiteral("yyMMdd"));
    VexaTime::offset = saved;
    return day;
  };
  const char* payments[] = {"Vorkasse", "Rechnung"};
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(payments[p]);
    Browser b(server->port());
    b.open();
    login(b, QStringLiteral("kunde"), QStringLiteral("geheim1"));
    choose(b, "Alles anzeigen");
    buy(b, "Tennisbälle", QStringLiteral("3"));  // 19 %: 23,97
    closeDialog(b, QStringLiteral("AddedDialog"));
    buy(b, "Wanderkarte „Musterland Nord“", QStringLiteral("1"));  // 7 %: 9,90
    closeDialog(b, QStringLiteral("AddedDialog"));
    buy(b, "Tennisbälle", QStringLiteral("1"));  // a second line of the same product
    closeDialog(b, QStringLiteral("AddedDialog"));
    std::string page = toConfirmation(b, p);
    const QString confirm = shownDialog(page, QStringLiteral("CashierDialog"));
    const QString dayBefore = programDay();
    page = b.post(confirm + QStringLiteral(".OKButton"), QStringLiteral("action"));
    const QString dayAfter = programDay();
    QString number = QStringLiteral("O") + dayBefore + QString::number(11000 + p);
    if (!contains(visibleText(page), number.toStdString()))
      number = QStringLiteral("O") + dayAfter + QString::number(11000 + p);
    EXPECT_TRUE(
        contains(visibleText(page), ("Ihre Bestellung wurde unter der Bestellnummer " + number +
                                     " gespeichert. Sie erhalten in Kürze eine Bestätigungs-E-Mail an "
                                     "meier@example.org.")
                                        .toStdString()));
    // "Bestellen" sent again (double click, a resent request) stores nothing.
    b.post(confirm + QStringLiteral(".OKButton"), QStringLiteral("action"));
    page = closeDialog(b, QStringLiteral("CashierDialog"));
    // The e-mail with the ordered lines; the cart is empty.
    const std::string text = visibleText(page);
    EXPECT_TRUE(contains(text, ("Onlineshop-Bestellung " + number + " vom ").toStdString()));
    EXPECT_TRUE(contains(text, "Sehr geehrter Herr Meier,"));
    EXPECT_TRUE(contains(text, "Wanderkarte „Musterland Nord“"));
    EXPECT_TRUE(contains(text, "zzgl. Versandkosten"));
    EXPECT_FALSE(contains(text, "Warenkorb: "));
    EXPECT_EQ(preference(QStringLiteral("pref.EditOnlineOrderActual")), QString::number(11001 + p));

    const std::vector<OrderRow> all = orders();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(p + 1));
    const OrderRow& o = all.back();
    EXPECT_EQ(o.number, number);
    EXPECT_EQ(o.notenumber, 11000 + p);
    EXPECT_EQ(o.paymentMode, QString::fromUtf8(payments[p]));
    EXPECT_EQ(o.items, 3);
    EXPECT_NEAR(o.total, 41.86 + 4.9, 1e-9);
    EXPECT_DOUBLE_EQ(o.shipping, 4.9);
    EXPECT_NEAR(o.net1, 9.25, 1e-9);  // 9,90 at 7 %
    EXPECT_NEAR(o.tax1, 0.65, 1e-9);
    EXPECT_NEAR(o.net2 + o.tax2, 31.96, 1e-9);
    EXPECT_NEAR(o.net2, 26.85, 1e-9);  // 20,14 + 6,71: each line rounded on its own
    EXPECT_EQ(o.corporate, QStringLiteral("false"));
  }
  // The items: positions 1..3 in cart order, each tied to its document.
  SQLiteDatabase conn(f.db());
  ASSERT_TRUE(conn.Connect());
  const auto items = conn.SelectSQL(
      QStringLiteral("select i.Position, i.SortPosition, i.Quantity, i.ProductName1, i.statisticalrelevant "
                     "from noteitems i join "
                     "notes n on n._rowid = i.NoteID where n.NoteTypeID = 30 order by n._rowid, i.Position"));
  ASSERT_TRUE(items && items->RowCount() == 6);
  EXPECT_EQ(items->Value(0, 3).toString(), QStringLiteral("Tennisbälle"));
  EXPECT_EQ(items->Value(1, 2).toLongLong(), 1);
  EXPECT_EQ(items->Value(2, 0).toLongLong(), 3);
  EXPECT_EQ(items->Value(2, 1).toLongLong(), 3);
  EXPECT_EQ(items->Value(2, 4).toString(), QStringLiteral("true"));
  // The customer as stored: its row and its number (letters and all).
  const auto buyer = conn.SelectSQL(QStringLiteral(
      "select n.Number, n.CompanyName1 from notes n join customers c on c._rowid = n.CustomerID where "
      "n.NoteTypeID = 30"));
  ASSERT_TRUE(buyer && buyer->RowCount() == 2);
  EXPECT_EQ(buyer->Value(0, 0).toString(), QStringLiteral("K-kunde"));
  EXPECT_EQ(buyer->Value(0, 1).toString(), QStringLiteral("Meier"));
  const auto orphans = conn.SelectSQL(QStringLiteral("select count(*) from noteitems where NoteID = -1"));
  EXPECT_EQ(orphans->Value(0, 0).toLongLong(), 0);
}

TEST_F(ShopOrder, ConcurrentOrdersGetDistinctNumbersAndCompleteDocuments) {
  start();
  Browser a(server->port()), c(server->port());
  QString confirms[2];
  Browser* browsers[2] = {&a, &c};
  const QString users[2][2] = {{QStringLiteral("kunde"), QStringLiteral("geheim1")},
                               {QStringLiteral("zweite"), QStringLiteral("geheim2")}};
  for (int i = 0; i < 2; ++i) {
    Browser& b = *browsers[i];
    b.open();
    login(b, users[i][0], users[i][1]);
    choose(b, "Alles anzeigen");
    buy(b, "Tennisschläger „Court 100“", QStringLiteral("1"));
    closeDialog(b, QStringLiteral("AddedDialog"));
    buy(b, "Federbälle Nylon", QString::number(i + 1));
    closeDialog(b, QStringLiteral("AddedDialog"));
    confirms[i] = shownDialog(toConfirmation(b, i), QStringLiteral("CashierDialog"));
  }
  std::thread t1([&] { a.post(confirms[0] + QStringLiteral(".OKButton"), QStringLiteral("action")); });
  std::thread t2([&] { c.post(confirms[1] + QStringLiteral(".OKButton"), QStringLiteral("action")); });
  t1.join();
  t2.join();
  const std::vector<OrderRow> all = orders();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NE(all[0].number, all[1].number);
  EXPECT_EQ(std::set<qint64>({all[0].notenumber, all[1].notenumber}), std::set<qint64>({11000, 11001}));
  EXPECT_NE(all[0].projectid, all[1].projectid);
  for (const OrderRow& o : all) EXPECT_EQ(o.items, 2);
  EXPECT_EQ(preference(QStringLiteral("pref.EditOnlineOrderActual")), QStringLiteral("11002"));
  for (Browser* b : browsers) EXPECT_TRUE(contains(visibleText(b->page()), "Bestellung erfolgreich."));
}

TEST_F(ShopOrder, AFailedOrderStoresNothingAndKeepsTheCounter) {
  start();
  Browser b(server->port());
  b.open();
  login(b, QStringLiteral("kunde"), QStringLiteral("geheim1"));
  choose(b, "Alles anzeigen");
  buy(b, "Tennisbälle", QStringLiteral("1"));
  closeDialog(b, QStringLiteral("AddedDialog"));
  buy(b, "Federbälle Nylon", QStringLiteral("1"));
  closeDialog(b, QStringLiteral("AddedDialog"));
  // An item insert that fails after the document row was written.
  ASSERT_TRUE(
      f.sql(f.db(), QStringLiteral("create trigger refuse before insert on noteitems when new.Position = 2 "
                                   "begin select raise(abort, 'gesperrt'); end")));
  std::string page = toConfirmation(b, 0);
  page = b.post(shownDialog(page, QStringLiteral("CashierDialog")) + QStringLiteral(".OKButton"),
                QStringLiteral("action"));
  EXPECT_TRUE(contains(visibleText(page), "Bestellung gescheitert"));
  EXPECT_TRUE(orders().empty());
  EXPECT_EQ(preference(QStringLiteral("pref.EditOnlineOrderActual")), QStringLiteral("11000"));
  EXPECT_TRUE(contains(visibleText(page), "Warenkorb: 2"));
  // Once the fault is gone the same number is used.
  ASSERT_TRUE(f.sql(f.db(), QStringLiteral("drop trigger refuse")));
  closeDialog(b, QStringLiteral("CashierDialog"));
  page = b.post(QStringLiteral("CashierContainer1.Button1"), QStringLiteral("action"));
  page = b.post(shownDialog(page, QStringLiteral("CashierDialog")) + QStringLiteral(".OKButton"),
                QStringLiteral("action"));
  ASSERT_EQ(orders().size(), 1u);
  EXPECT_EQ(orders()[0].notenumber, 11000);
}

TEST_F(ShopOrder, EventFragmentsGoUncompressed) {
  start();
  // The page fetched, then a "shown" from a page the server did not send
  // last: answered with the whole page.
  Browser b(server->port());
  b.reload();
  ASSERT_EQ(b.lastStatus, 200);
  const std::string cookie = b.cookie();
  httplib::Params params{{"_ctl", ""}, {"_ev", "shown"}, {"_seq", "0"}};
  b.http().set_decompress(false);
  auto res = b.http().Post("/event", {{"Cookie", cookie}, {"Accept-Encoding", "gzip, deflate, br"}}, params);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->get_header_value("Content-Encoding"), "");
  EXPECT_TRUE(contains(res->body, "Alles anzeigen"));
}

// Pages, scripts and the style sheet go as they are, also to a browser that
// accepts compressed answers: on loopback compressing saves nothing and
// costs the server's processor more than the answer itself.
TEST_F(ShopOrder, PagesAndScriptsGoUncompressed) {
  start();
  Browser b(server->port());
  b.reload();
  ASSERT_EQ(b.lastStatus, 200);
  const std::string cookie = b.cookie();
  b.http().set_decompress(false);
  const struct {
    const char* path;
    const char* begins;
  } cases[] = {{"/", "<!DOCTYPE html>"},
               {"/htmx.min.js", "(function"},
               {"/shop.js", "// "},
               {"/styles.css", "html, body"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto plain = b.http().Get(c.path, {{"Cookie", cookie}, {"Accept-Encoding", "identity"}});
    auto res = b.http().Get(c.path, {{"Cookie", cookie}, {"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(plain);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Encoding"), "");
    EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(res->body.size()));
    EXPECT_TRUE(res->body.starts_with(c.begins)) << res->body.substr(0, 40);
    // The page is numbered anew with each fetch; the files are the same
    // bytes either way.
    if (std::string_view(c.path) != "/") {
      EXPECT_TRUE(res->body == plain->body) << res->body.size() << " bytes, as they are " << plain->body.size();
    }
  }
}

// However large the assortment, every online product is reached: "Alles
// anzeigen", a class and a search list all of them, the first and the last,
// as the customer scrolls through the list (the page reports the first row
// it shows). A quantity typed into a tile is still there when the customer
// scrolls back to it.
TEST_F(ShopOrder, AHugeAssortmentShowsEveryProduct) {
  ASSERT_TRUE(
      f.sql(f.db(),
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                           "insert into products (name1, number, grossprice, netprice, taxid, division, "
                           "productclass, productkind, online) select 'Massenartikel ' || i, 'M' || i, 1.0, "
                           "0.84, 1, '1', '1', '1', 'true' from n")));
  SQLiteDatabase conn(f.db());
  ASSERT_TRUE(conn.Connect());
  const auto online = [&](const QString& where) {
    return conn.SelectSQL(QStringLiteral("select count(*) from products where (online = 'true' or online = 1)") +
                          where)
        ->Value(0, 0)
        .toInt();
  };
  const int all = online(QString());
  const int ballsport = online(QStringLiteral(" and division = '1' and productclass = '1'"));
  ASSERT_GT(ballsport, 400);
  start();
  Browser b(server->port());
  b.open();
  const QString list = QStringLiteral("MainContainer1.OverviewContainer1");
  const QString search = QStringLiteral("MainContainer1.AssortmentContainer1.SearchField1");
  const struct {
    const char* how;
    int tiles;
  } cases[] = {{"Alles anzeigen", all}, {"Ballsport", ballsport}, {"search", 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    b.post(list, QStringLiteral("scroll"), 0);
    std::string page = std::string(c.how) == "search"
                           ? b.post(search, QStringLiteral("change"), -1, {{search, QStringLiteral("Massen")}})
                           : choose(b, c.how);
    EXPECT_FALSE(contains(page, "Es werden nur die ersten"));
    std::set<QString> tiles, names;
    for (int row = 0; row <= c.tiles; row += 10) {
      page = b.post(list, QStringLiteral("scroll"), row);
      for (const QString& id : ids(page, QStringLiteral("id=\"MainContainer1\\.OverviewContainer1\\.(Tile\\d+)\"")))
        tiles.insert(id);
      for (const QString& name : ids(page, QStringLiteral(">(Massenartikel \\d+)<"))) names.insert(name);
    }
    EXPECT_EQ(static_cast<int>(tiles.size()), c.tiles);
    EXPECT_EQ(names.size(), 400u);
  }
  // Scrolled away from a tile and back: its quantity stays.
  b.post(list, QStringLiteral("scroll"), 0);
  const std::string page = b.page();
  const QString tile = tileOf(page, "Massenartikel 1");
  ASSERT_FALSE(tile.isEmpty());
  const QString field = tile + QStringLiteral(".ArticleCountField");
  b.post(field, QStringLiteral("change"), -1, {{field, QStringLiteral("7")}});
  EXPECT_FALSE(contains(b.post(list, QStringLiteral("scroll"), 400), ">Massenartikel 1<"));
  EXPECT_TRUE(contains(b.post(list, QStringLiteral("scroll"), 0), ">= 7,00 €<"));
}

// A flood of plain GETs (no cookie, no script: more than the server keeps
// sessions) gives away none of the customers who hold a cart or a login;
// a session the server no longer knows says so and offers a fresh start.
TEST_F(ShopOrder, AnonymousTrafficLeavesCartsAndLoginsAlone) {
  start();
  Browser shopper(server->port());
  shopper.open();
  choose(shopper, "Alles anzeigen");
  buy(shopper, "Tennisbälle", QStringLiteral("2"));
  closeDialog(shopper, QStringLiteral("AddedDialog"));
  Browser member(server->port());
  member.open();
  login(member, QStringLiteral("kunde"), QStringLiteral("geheim1"));
  ASSERT_TRUE(contains(visibleText(member.page()), "Abmelden")) << visibleText(member.page());

  std::vector<std::thread> threads;
  std::atomic<int> pages{0};
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      httplib::Client c("127.0.0.1", server->port());
      c.set_read_timeout(60);
      for (int i = 0; i < 255; ++i)
        if (auto res = c.Get("/"); res && res->status == 200) ++pages;
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(pages.load(), 1020);

  const std::string cart =
      shopper.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  EXPECT_TRUE(contains(visibleText(cart), "1 Artikel im Warenkorb")) << visibleText(cart);
  const std::string header =
      member.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  EXPECT_TRUE(contains(visibleText(header), "Abmelden")) << visibleText(header);

  Browser unknown(server->port());
  unknown.setCookie("vxshop=0123456789abcdef0123456789abcdef");
  const std::string expired = unknown.post(QString(), QStringLiteral("shown"));
  EXPECT_TRUE(contains(visibleText(expired), "Ihre Sitzung im Onlineshop ist abgelaufen.")) << expired;
  EXPECT_TRUE(contains(expired, "href=\"/\">Onlineshop neu öffnen</a>"));
}

// An event answers with what changed in the page the browser shows: a
// tile's new quantity with that tile's controls alone, a product put into
// the cart with the cart's count and the page's dialogs (the sheet is one
// made for the purpose), all far below the whole
// catalogue page. Another page shown, and a browser that shows a page other
// than the one last sent, get the whole page. The page put together from
// the parts is the page the server sends whole.
TEST_F(ShopOrder, EventsAnswerWithWhatChanged) {
  start();
  Browser b(server->port());
  b.open();
  choose(b, "Alles anzeigen");
  for (int i = 0; i < 20 && contains(b.page(), "class=\"web-timer\""); ++i) b.fireTimers();
  ASSERT_GT(count(b.page(), "In den Warenkorb"), 20);
  const std::size_t catalogue = b.page().size();
  EXPECT_GT(catalogue, 100000u);

  const QString tile = tileOf(b.page(), "Fußball „Match Pro“");
  const QString field = tile + QStringLiteral(".ArticleCountField");
  ASSERT_FALSE(tile.isEmpty());
  for (const char* quantity : {"3", "7"}) {
    SCOPED_TRACE(quantity);
    b.post(field, QStringLiteral("change"), -1, {{field, QString::fromLatin1(quantity)}});
    EXPECT_TRUE(b.lastWasParts);
    EXPECT_LT(b.lastBody.size(), 10000u);
    const std::vector<std::string> parts = partIds(b.lastBody);
    EXPECT_FALSE(parts.empty());
    for (const std::string& id : parts) EXPECT_EQ(id.rfind(tile.toStdString(), 0), 0u) << id;
    EXPECT_TRUE(contains(b.page(), "value=\"" + std::string(quantity) + "\""));
  }
  std::string page = b.page();
  EXPECT_EQ(b.reload(), page);

  // Into the cart: the cart's count and the dialog.
  b.post(tile + QStringLiteral(".BuyButton"), QStringLiteral("action"), -1, {{field, QStringLiteral("2")}});
  EXPECT_TRUE(b.lastWasParts);
  EXPECT_LT(b.lastBody.size(), 10000u);
  const std::vector<std::string> parts = partIds(b.lastBody);
  EXPECT_NE(std::find(parts.begin(), parts.end(), "HeaderContainer1.SegmentedControl1"), parts.end());
  // The sheet is a dialog made for it: the page's dialogs go. Beside them
  // only the tile (its quantity back to 1) changed.
  EXPECT_NE(std::find(parts.begin(), parts.end(), "web-dialogs"), parts.end());
  for (const std::string& id : parts)
    EXPECT_TRUE(id == "web-dialogs" || id == "HeaderContainer1.SegmentedControl1" ||
                id.rfind(tile.toStdString() + ".", 0) == 0)
        << id;
  EXPECT_TRUE(contains(visibleText(b.page()), "Warenkorb: 1"));
  EXPECT_TRUE(contains(visibleText(b.page()), "wurde in den Warenkorb gelegt"));
  closeDialog(b, QStringLiteral("AddedDialog"));
  EXPECT_TRUE(b.lastWasParts);
  EXPECT_FALSE(contains(visibleText(b.page()), "wurde in den Warenkorb gelegt"));
  page = b.page();
  EXPECT_EQ(b.reload(), page);

  // A browser that shows an older page: the whole page.
  b.post(field, QStringLiteral("change"), -1, {{field, QStringLiteral("4")}});
  ASSERT_TRUE(b.lastWasParts);
  b.pageNumber -= 1;
  b.post(field, QStringLiteral("change"), -1, {{field, QStringLiteral("5")}});
  EXPECT_FALSE(b.lastWasParts);
  EXPECT_TRUE(contains(b.lastBody, "<form id=\"page\""));
  EXPECT_GT(b.lastBody.size(), catalogue / 2);
  // The cart's page: the whole page.
  b.post(QStringLiteral("HeaderContainer1.SegmentedControl1"), QStringLiteral("action"), 0);
  EXPECT_FALSE(b.lastWasParts);
  EXPECT_TRUE(contains(b.lastBody, "<form id=\"page\""));
  page = b.page();
  EXPECT_EQ(b.reload(), page);
}
