// "Modul - Offene Bestellungen" and "Wareneingang" through their widgets on
// a copy of the template.
#include "OpenOrders.h"
#include "GoodsReceival.h"
#include "PreSave.h"
#include "PurchasingHooks.h"
#include "RecentSearchMenu.h"
#include "purchasing_support.h"

#include "NSColorAddition.h"
#include "db/Datenbank.h"
#include "global/VazizoduFieldTables.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"
#include "system/VexaSystem.h"
#include "OnScreen.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

class OpenOrderWindow : public ::testing::Test {
 protected:
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  ptest::FixedClock clock{QDateTime(QDate(2026, 12, 17), QTime(12, 0))};

  void SetUp() override {
    ls.exec(QStringLiteral("delete from orders"));
    ls.exec(QStringLiteral("update products set actualstock = 10 where number = '11101'"));
    add("999", "Muster GmbH", "11101", "Ball", 10, 0, "2026-12-01 10:00:00", "3", 120.5);
    add("1000", "Ballwerk", "11102", "Schläger \"Pro\"", 10, 4, "2026-12-10", "14", 99);
    add("998", "Ballwerk", "11103", "Netz", 5, 5, "2026-11-01", "1", 10);
    add("997", "Ballwerk", "11201", "Ohne Datum", 5, 0, "bald", "5 Werktage", 10);
  }
  void add(const char* number, const char* supplier, const char* product, const char* name, int q, int s,
           const char* date, const char* days, double amount) {
    ls.exec(
        QStringLiteral(
            "insert into orders (OrderNumberInternal, SupplierName1, ProductNumber, name1, Quantity, "
            "SuppliedQuantity, orderDate, DeliveryTime, OrderAmount, unitID) values (?,?,?,?,?,?,?,?,?,1)"),
        {QString::fromLatin1(number), QString::fromUtf8(supplier), QString::fromLatin1(product),
         QString::fromUtf8(name), q, s, QString::fromLatin1(date), QString::fromLatin1(days), amount});
  }
  static QStringList numbers(const OpenOrders& w) {
    QStringList out;
    const int c = w.OpenOrdersListbox->ColumnPosition(QStringLiteral("OrderNumberInternal"));
    for (int r = 0; r < w.OpenOrdersListbox->rowCount(); ++r) out << w.OpenOrdersListbox->CellText(r, c);
    return out;
  }
  static void select(OpenOrders& w, const QString& number) {
    const int c = w.OpenOrdersListbox->ColumnPosition(QStringLiteral("OrderNumberInternal"));
    for (int r = 0; r < w.OpenOrdersListbox->rowCount(); ++r)
      if (w.OpenOrdersListbox->CellText(r, c) == number) w.OpenOrdersListbox->setListIndex(r);
  }
  static int row(const OpenOrders& w) { return w.OpenOrdersListbox->ListIndex(); }
  static QString selectedNumber(const OpenOrders& w) {
    const smartSQLRowsetRef rs = w.OpenOrdersListbox->SelectionRowSet();
    return rs ? smartSQLKit::FirstRowValue(rs, QStringLiteral("OrderNumberInternal")).toString() : QString();
  }
};

// Opened over a main window near the bottom of the screen, the list still
// lies wholly on it (its frame within the available geometry).
TEST_F(OpenOrderWindow, OpensWhollyOnTheScreen) {
  QWidget main;
  main.setGeometry(40, 40, 600, 400);
  main.show();
  const QRect screen = main.screen()->availableGeometry();
  main.setGeometry(QRect(QPoint(screen.left() + 100, screen.bottom() - 150), QSize(600, 120)));
  auto* w = new OpenOrders(&main);
  w->setGeometry(QRect(QPoint(screen.left() + 50, screen.bottom() - 200), w->size()));
  w->show();
  QApplication::processEvents();
  onscreen::expectWhollyOn(*w, screen);
  w->close();
  QApplication::processEvents();
}

TEST_F(OpenOrderWindow, ListsEveryOrderInTextOrderOfItsNumberAndSearches) {
  OpenOrders w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Modul - Offene Bestellungen"));
  // Order numbers are texts and sort as texts: 1000 before 999.
  EXPECT_EQ(numbers(w), (QStringList{"1000", "997", "998", "999"}));
  for (QPushButton* b : {w.PushDelete, w.PushStockMovement, w.PushEmail, w.PushPrint})
    EXPECT_FALSE(b->isEnabled());
  for (QPushButton* b : {w.PushNewOrder, w.PushCSVExport, w.PushAbort}) EXPECT_TRUE(b->isEnabled());
  // Sorting by the order number compares the texts in both directions.
  w.OpenOrdersListbox->setSortField(QStringLiteral("OrderNumberInternal"), true);
  w.RebuildList(QVariant());
  EXPECT_EQ(numbers(w), (QStringList{"999", "998", "997", "1000"}));
  // The search covers supplier, numbers and name; blanks alone list everything.
  QTest::keyClicks(w.SearchField1, QStringLiteral("muster"));
  EXPECT_EQ(numbers(w), QStringList{"999"});
  w.SearchField1->setText(QStringLiteral("1102"));
  EXPECT_EQ(numbers(w), QStringList{"1000"});
  w.SearchField1->setText(QStringLiteral("'; drop table orders; --"));
  EXPECT_TRUE(numbers(w).isEmpty());
  w.SearchField1->setText(QStringLiteral("   "));
  EXPECT_EQ(numbers(w).size(), 4);
  EXPECT_EQ(ls.count(QStringLiteral("orders")), 4);
}

TEST_F(OpenOrderWindow, ASearchWhileTheStoreIsClosedIsToldAndTheListStays) {
  // The window kept open while the store is closed (the web shop holds it):
  // a letter typed into the search is told once and the list stays as
  // shown; once the store is back the search lists again.
  OpenOrders w;
  w.show();
  ASSERT_EQ(numbers(w).size(), 4);
  Datenbank::deinitialize();
  Datenbank::setHeldByShop(true);
  rec.messages.clear();
  QTest::keyClicks(w.SearchField1, QStringLiteral("m"));
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Die Liste der offenen Bestellungen bleibt, wie sie ist.\n\n") +
                                      Datenbank::closedText()});
  EXPECT_EQ(numbers(w), (QStringList{"1000", "997", "998", "999"}));
  EXPECT_EQ(w.SearchField1->text(), QStringLiteral("m"));
  Datenbank::setHeldByShop(false);
  Datenbank::initializeA();
  rec.messages.clear();
  QTest::keyClicks(w.SearchField1, QStringLiteral("uster"));
  EXPECT_EQ(numbers(w), QStringList{"999"});
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(OpenOrderWindow, ColoursDeliveryTimesAndTheReminder) {
  OpenOrders w;
  w.show();
  using PurchaseRules::CellColour;
  const int r1000 = 0, r997 = 1, r998 = 2, r999 = 3;
  EXPECT_EQ(w.CellColourAt(r999, QStringLiteral("OrderDate")), CellColour::Red);
  EXPECT_EQ(w.CellColourAt(r999, QStringLiteral("SuppliedQuantity")), CellColour::Red);
  EXPECT_EQ(w.CellColourAt(r1000, QStringLiteral("OrderDate")), CellColour::Normal);  // due on the 24th
  EXPECT_EQ(w.CellColourAt(r998, QStringLiteral("OrderDate")), CellColour::Normal);   // complete
  EXPECT_EQ(w.CellColourAt(r998, QStringLiteral("SuppliedQuantity")), CellColour::Normal);
  EXPECT_EQ(w.CellColourAt(r997, QStringLiteral("OrderDate")), CellColour::Normal);  // no readable date
  EXPECT_EQ(w.DeliveryTimeText(r998), QStringLiteral("1 Tag"));
  EXPECT_EQ(w.DeliveryTimeText(r1000), QStringLiteral("14 Tage"));
  EXPECT_EQ(w.DeliveryTimeText(r997), QStringLiteral("5 Werktage"));  // a text stays as stored
  // The delivery time is a whole-number column, right-aligned.
  EXPECT_EQ(w.OpenOrdersListbox->CellType(QStringLiteral("DeliveryTime")), QStringLiteral("I"));
  EXPECT_EQ(w.OpenOrdersListbox->ColumnAlignment(
                w.OpenOrdersListbox->ColumnPosition(QStringLiteral("DeliveryTime"))),
            smartSQLListbox::Alignment::Right);
  select(w, QStringLiteral("999"));
  EXPECT_TRUE(w.PushEmail->isEnabled());
  EXPECT_TRUE(w.PushDelete->isEnabled());
  select(w, QStringLiteral("1000"));
  EXPECT_FALSE(w.PushEmail->isEnabled());
  select(w, QStringLiteral("998"));
  EXPECT_FALSE(w.PushEmail->isEnabled());
  // An unreadable stored date: the order is loaded, then its error is shown
  // as an unhandled one; delete, goods receipt and print are enabled, the
  // reminder is not.
  const qsizetype shown = rec.messages.size();
  select(w, QStringLiteral("997"));
  ASSERT_EQ(rec.messages.size(), shown + 1) << rec.messages.join('|').toStdString();
  EXPECT_EQ(rec.messages.last(), QStringLiteral("Exception 2: Kein Datum: bald"));
  EXPECT_EQ(rec.titles.last(), QString());
  EXPECT_EQ(selectedNumber(w), QStringLiteral("997"));
  EXPECT_FALSE(w.PushEmail->isEnabled());
  for (QPushButton* b : {w.PushDelete, w.PushStockMovement, w.PushPrint})
    EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  // An empty stored date is no error: the reminder stays disabled.
  ls.exec(QStringLiteral("update orders set orderDate = '' where OrderNumberInternal = '997'"));
  w.RebuildList(QVariant());
  select(w, QStringLiteral("997"));
  EXPECT_EQ(rec.messages.size(), shown + 1) << rec.messages.join('|').toStdString();
  EXPECT_EQ(selectedNumber(w), QStringLiteral("997"));
  EXPECT_FALSE(w.PushEmail->isEnabled());
  // The grid paints without trouble.
  w.OpenOrdersListbox->grab();
}

// Painting the date and supplied cells of an order whose date is empty or
// unreadable writes one line per cell to the system log (whatever the debug
// level) and leaves the cells in the normal colour; readable dates and the
// other cells write nothing.
TEST_F(OpenOrderWindow, EachPaintOfAnUnreadableOrderDateIsLogged) {
  const struct {
    const char* stored;  // nullptr: NULL
    const char* line;    // nullptr: nothing logged
  } cases[] = {
      {"2026-12-01 10:00:00", nullptr},
      {"01.12.2026", nullptr},
      {"bald", "Exception 2 at OpenOrders.OpenOrdersListbox.CellTextPaint: Kein Datum: bald"},
      {"   ", "Exception 2 at OpenOrders.OpenOrdersListbox.CellTextPaint: Kein Datum:    "},
      {"", "Exception 2 at OpenOrders.OpenOrdersListbox.CellTextPaint: Kein Datum: "},
      {nullptr, "Exception 2 at OpenOrders.OpenOrdersListbox.CellTextPaint: Kein Datum: "},
  };
  QStringList log;
  VexaSystem::setLogSink([&log](const QString& t) {
    if (t.contains(QStringLiteral("CellTextPaint"))) log << t;
  });
  const std::int64_t level = VexaSystem::debuglevel;
  VexaSystem::debuglevel = -1;
  ls.exec(QStringLiteral("delete from orders where OrderNumberInternal <> '999'"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "NULL");
    ls.exec(QStringLiteral("update orders set orderDate = ? where OrderNumberInternal = '999'"),
            {c.stored ? QVariant(QString::fromLatin1(c.stored)) : QVariant()});
    OpenOrders w;
    w.show();
    QApplication::processEvents();
    log.clear();
    w.OpenOrdersListbox->grab();
    const QStringList expected =
        c.line ? QStringList{QString::fromLatin1(c.line), QString::fromLatin1(c.line)} : QStringList();
    EXPECT_EQ(log, expected) << log.join('|').toStdString();
  }
  VexaSystem::debuglevel = level;
  VexaSystem::setLogSink({});
}

// The stored order date of the selected order (999: 10 ordered, nothing
// supplied, 3 days' delivery, overdue on the 17th when its date is read):
// only an empty date is no error; blanks alone, or a text that is no date,
// show the error once the order is loaded. The German form the opening
// writes for old dates is read as a date.
TEST_F(OpenOrderWindow, TheStoredOrderDateIsReadOrItsErrorShown) {
  using PurchaseRules::CellColour;
  const struct {
    const char* stored;  // nullptr: NULL
    const char* error;   // nullptr: none
  } cases[] = {
      {"2026-12-01 10:00:00", nullptr},
      {"2026-12-01", nullptr},
      {"2026-12-01T10:00:00", nullptr},
      {"01.12.2026", nullptr},
      {"", nullptr},
      {nullptr, nullptr},
      {"   ", "Exception 2: Kein Datum:    "},
      {"bald", "Exception 2: Kein Datum: bald"},
      {"32.12.2026", "Exception 2: Kein Datum: 32.12.2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "NULL");
    ls.exec(QStringLiteral("update orders set orderDate = ? where OrderNumberInternal = '999'"),
            {c.stored ? QVariant(QString::fromLatin1(c.stored)) : QVariant()});
    rec.messages.clear();
    OpenOrders w;
    w.show();
    select(w, QStringLiteral("999"));
    ASSERT_EQ(selectedNumber(w), QStringLiteral("999"));
    const bool read = c.error == nullptr && c.stored && *c.stored;
    const QStringList expected = c.error ? QStringList{QString::fromLatin1(c.error)} : QStringList();
    EXPECT_EQ(rec.messages, expected);
    // A date that is read makes the order overdue: red, and the reminder.
    EXPECT_EQ(w.PushEmail->isEnabled(), read);
    EXPECT_EQ(w.CellColourAt(row(w), QStringLiteral("OrderDate")),
              read ? CellColour::Red : CellColour::Normal);
    for (QPushButton* b : {w.PushDelete, w.PushStockMovement, w.PushPrint})
      EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  }
}

TEST_F(OpenOrderWindow, CsvExportWithHeadersAndQuotingAsPythonReadsIt) {
  QTemporaryDir dir;
  rec.saveFile = dir.filePath(QStringLiteral("Bestellungen.csv"));
  OpenOrders w;
  w.show();
  QTest::mouseClick(w.PushCSVExport, Qt::LeftButton);
  EXPECT_EQ(rec.saveDialogs, QStringList{QStringLiteral("CSV-Datei exportieren|Bestellungen.csv")});
  QFile f(rec.saveFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString raw = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(raw.startsWith(QStringLiteral(
      "Lieferant,Best-Nr.,Art-Nr.,Bezeichnung,Menge,geliefert,Bestelldatum,Lieferzeit,Einkaufsbetrag\n")))
      << raw.toStdString();
  EXPECT_TRUE(raw.contains(QStringLiteral("\"Muster GmbH\",999,11101,Ball,10,0,01.12.2026,3,\"120,50 €\"")))
      << raw.toStdString();
  EXPECT_TRUE(raw.contains(QStringLiteral("\"Schläger \"\"Pro\"\"\""))) << raw.toStdString();
  const QString rows = ptest::csvRows(rec.saveFile);
  EXPECT_TRUE(rows.contains(
      QStringLiteral("Ballwerk | 1000 | 11102 | Schläger \"Pro\" | 10 | 4 | 10.12.2026 | 14 | 99,00 €")))
      << rows.toStdString();
  EXPECT_EQ(rows.count(QLatin1Char('\n')), 5);
  // A delivery time stored as a text is exported as stored.
  EXPECT_TRUE(rows.contains(QStringLiteral("Ballwerk | 997 | 11201 | Ohne Datum | 5 | 0 | ")))
      << rows.toStdString();
  EXPECT_TRUE(rows.contains(QStringLiteral(" | 5 Werktage | 10,00 €"))) << rows.toStdString();
  // Cancelling the dialog writes nothing.
  QFile::remove(rec.saveFile);
  rec.saveFile.clear();
  QTest::mouseClick(w.PushCSVExport, Qt::LeftButton);
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Bestellungen.csv"))));
}

TEST_F(OpenOrderWindow, DeleteAsksFirst) {
  OpenOrders w;
  w.show();
  select(w, QStringLiteral("999"));
  rec.answer = 7;
  QTest::mouseClick(w.PushDelete, Qt::LeftButton);
  EXPECT_EQ(rec.titles.value(0), QStringLiteral("Datensatz löschen?"));
  EXPECT_EQ(rec.messages.value(0),
            QStringLiteral("Datensatz löschen?\n\nWollen Sie wirklich den ausgewählten "
                           "Datensatz löschen? Dieser Vorgang kann nicht rückgängig gemacht werden"));
  EXPECT_EQ(ls.count(QStringLiteral("orders")), 4);
  rec.answer = 6;
  QTest::mouseClick(w.PushDelete, Qt::LeftButton);
  EXPECT_EQ(ls.count(QStringLiteral("orders")), 3);
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from orders where OrderNumberInternal = '999'")).toInt(),
            0);
  EXPECT_EQ(numbers(w), (QStringList{"1000", "997", "998"}));
  EXPECT_EQ(row(w), 2);  // the new last row
}

// A failed DELETE is an error no window handles: "Exception ", its number
// and message; the order stays in the list and in the table.
TEST_F(OpenOrderWindow, AFailedDeleteShowsTheExceptionAndKeepsTheOrder) {
  ls.exec(QStringLiteral(
      "create trigger keep_orders before delete on orders begin select raise(abort, 'gesperrt'); end"));
  OpenOrders w;
  w.show();
  select(w, QStringLiteral("999"));
  rec.answer = 6;
  QTest::mouseClick(w.PushDelete, Qt::LeftButton);
  ASSERT_EQ(rec.messages.size(), 2) << rec.messages.join('|').toStdString();
  EXPECT_EQ(rec.messages[1], QStringLiteral("Exception 19: gesperrt"));
  EXPECT_EQ(rec.titles[1], QString());
  EXPECT_EQ(ls.count(QStringLiteral("orders")), 4);
  EXPECT_EQ(numbers(w).size(), 4);
  EXPECT_EQ(selectedNumber(w), QStringLiteral("999"));
}

// The search field offers its recent searches under "Kürzliche Suchen".
TEST_F(OpenOrderWindow, TheSearchFieldRemembersRecentSearches) {
  OpenOrders w;
  w.show();
  ASSERT_NE(w.RecentSearches, nullptr);
  EXPECT_NE(w.findChild<QAction*>(QStringLiteral("SearchField1Recent")), nullptr);
  for (const char* text : {"Ballwerk", "Muster"}) {
    w.SearchField1->setText(QString::fromLatin1(text));
    QTest::keyClick(w.SearchField1, Qt::Key_Return);
  }
  std::unique_ptr<QMenu> menu(w.RecentSearches->menu(&w));
  QStringList items;
  for (QAction* a : menu->actions()) items << a->text();
  EXPECT_EQ(items, (QStringList{"Kürzliche Suchen", "Muster", "Ballwerk", "", "Löschen"}));
  menu->actions()[2]->trigger();
  EXPECT_EQ(w.SearchField1->text(), QStringLiteral("Ballwerk"));
  EXPECT_EQ(numbers(w), (QStringList{"1000", "997", "998"}));
  menu->actions().last()->trigger();
  EXPECT_TRUE(w.RecentSearches->searches.isEmpty());
}

// Tab walks "Schließen", "Neu", "Wareneingang", "Löschen", "Drucken", the
// list and "Erinnerung"; the search field and "CSV-Export …" are not in
// the chain. On resizing, the list keeps its place and size (top, left),
// "Löschen" stays at the bottom right and "Neu" at the bottom left.
TEST_F(OpenOrderWindow, TabOrderAndAnchorsAsDesigned) {
  OpenOrders w;
  w.show();
  for (QPushButton* b : {w.PushDelete, w.PushStockMovement, w.PushEmail, w.PushPrint}) b->setEnabled(true);
  EXPECT_FALSE(w.SearchField1->focusPolicy() & Qt::TabFocus);
  EXPECT_FALSE(w.PushCSVExport->focusPolicy() & Qt::TabFocus);
  const QList<QWidget*> chain{w.PushAbort, w.PushNewOrder,      w.PushStockMovement, w.PushDelete,
                              w.PushPrint, w.OpenOrdersListbox, w.PushEmail};
  QList<QWidget*> walked;
  QWidget* at = w.PushAbort;
  for (int i = 0; i < 200 && walked.size() < chain.size(); ++i, at = at->nextInFocusChain())
    if (chain.contains(at) && !walked.contains(at) && (at->focusPolicy() & Qt::TabFocus)) walked << at;
  QStringList names, expected;
  for (QWidget* x : walked) names << x->objectName();
  for (QWidget* x : chain) expected << x->objectName();
  EXPECT_EQ(names, expected);

  const QRect list = w.OpenOrdersListbox->geometry(), del = w.PushDelete->geometry(),
              fresh = w.PushNewOrder->geometry(), search = w.SearchField1->geometry();
  w.resize(w.width() + 100, w.height() + 50);
  QApplication::processEvents();
  EXPECT_EQ(w.OpenOrdersListbox->geometry(), list);
  EXPECT_EQ(w.PushDelete->geometry(), del.translated(100, 50));
  EXPECT_EQ(w.PushNewOrder->geometry(), fresh.translated(0, 50));
  EXPECT_EQ(w.SearchField1->geometry(), search.translated(0, 50));
}

TEST_F(OpenOrderWindow, PrintLoadsTheSelectedOrderAndReminderGetsTheList) {
  QString printed;
  bool hiddenWhilePreview = false;
  OpenOrders w;
  w.show();
  PurchasingHooks::setOrderPreview([&](QWidget* owner) {
    hiddenWhilePreview = !owner->isVisible();
    printed = Datenbank::GetPreSavedField(QStringLiteral("EditOrderNumberInternal"),
                                          Vazizodu::kOrderFieldCount, Vazizodu::ordertablefields);
  });
  QString mailed;
  PurchasingHooks::setReminderMail([&](smartSQLController* c, QWidget*) {
    mailed =
        smartSQLKit::FirstRowValue(c->smartSQLSelectionRowset(), QStringLiteral("SupplierName1")).toString();
  });
  select(w, QStringLiteral("999"));
  QTest::mouseClick(w.PushPrint, Qt::LeftButton);
  QTest::mouseClick(w.PushEmail, Qt::LeftButton);
  PurchasingHooks::setOrderPreview({});
  PurchasingHooks::setReminderMail({});
  EXPECT_EQ(printed, QStringLiteral("999"));
  EXPECT_TRUE(hiddenWhilePreview);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(mailed, QStringLiteral("Muster GmbH"));
}

TEST_F(OpenOrderWindow, GoodsReceiptShowsTheBalanceAndStoresStockAndSuppliedQuantity) {
  ls.exec(QStringLiteral("update orders set SuppliedQuantity = 3 where OrderNumberInternal = '999'"));
  OpenOrders w;
  w.show();
  select(w, QStringLiteral("999"));
  ASSERT_EQ(selectedNumber(w), QStringLiteral("999"));
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* g = qobject_cast<GoodsReceival*>(QApplication::activeModalWidget());
    ASSERT_NE(g, nullptr);
    seen = true;
    EXPECT_EQ(g->windowTitle(), QStringLiteral("Wareneingang"));
    EXPECT_EQ(g->EditOrderNumberInternal->text(), QStringLiteral("999"));
    EXPECT_EQ(g->EditNumber->text(), QStringLiteral("11101"));
    EXPECT_EQ(g->EditSuppliedQuantity->text(), QStringLiteral("7"));  // ordered 10, supplied 3
    EXPECT_EQ(g->EditSuppliedQuantity->palette().color(QPalette::Text), NSColorAddition::SystemRed_Color());
    EXPECT_EQ(g->EditActualStock->text(), QStringLiteral("10"));
    EXPECT_FALSE(g->EditUnit->text().isEmpty());
    EXPECT_TRUE(g->EditBalance->text().isEmpty());
    EXPECT_FALSE(g->PushSave->isEnabled());
    // The keyboard is in "Zugang"; the read-only fields are out of the tab chain.
    EXPECT_EQ(g->focusWidget(), g->EditInward);
    for (QWidget* f : std::initializer_list<QWidget*>{
             g->EditOrderNumberInternal, g->EditDeliveryDate, g->EditNumber, g->EditEAN, g->EditName1,
             g->EditName2, g->EditOrderquantity, g->EditSuppliedQuantity, g->EditActualStock, g->EditBalance})
      EXPECT_FALSE(f->focusPolicy() & Qt::TabFocus) << f->objectName().toStdString();
    // Tab from "Zugang" reaches "Abgang" next (as Qt walks the chain).
    QWidget* next = g->EditInward->nextInFocusChain();
    while (next != g->EditInward &&
           (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()))
      next = next->nextInFocusChain();
    EXPECT_EQ(next, g->EditOutward) << next->objectName().toStdString();
    g->EditInward->setText(QStringLiteral("5"));
    g->EditInward->HandleChange();
    g->EditOutward->setText(QStringLiteral("1"));
    g->EditOutward->HandleChange();
    EXPECT_EQ(g->EditBalance->text(), QStringLiteral("14"));
    // Still open after this booking: ordered - supplied - in + out = 10 - 3 - 5 + 1.
    EXPECT_EQ(g->EditSuppliedQuantity->text(), QStringLiteral("3"));
    EXPECT_EQ(g->EditSuppliedQuantity->palette().color(QPalette::Text), NSColorAddition::SystemRed_Color());
    EXPECT_TRUE(g->PushSave->isEnabled());
    QTest::mouseClick(g->PushSave, Qt::LeftButton);
  });
  QTest::mouseClick(w.PushStockMovement, Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_EQ(ls.value(QStringLiteral("select actualstock from products where number = '11101'")).toLongLong(),
            14);
  EXPECT_EQ(ls.value(QStringLiteral("select SuppliedQuantity from orders where OrderNumberInternal = '999'"))
                .toLongLong(),
            8);
  EXPECT_EQ(ls.value(QStringLiteral("select deliverydate from orders where OrderNumberInternal = '999'"))
                .toString(),
            QStringLiteral("2026-12-17 12:00:00"));
  // The list is rebuilt and the order selected again.
  EXPECT_EQ(selectedNumber(w), QStringLiteral("999"));
  const int c = w.OpenOrdersListbox->ColumnPosition(QStringLiteral("SuppliedQuantity"));
  EXPECT_EQ(w.OpenOrdersListbox->CellText(row(w), c), QStringLiteral("8"));
}

// A stock or unit-name query that fails reaches the error display as an
// error the window does not handle; the stock field stays empty instead of
// showing 0, and the unit labels stay empty.
TEST_F(OpenOrderWindow, GoodsReceiptShowsAFailedStockOrUnitQueryAsAnError) {
  struct Case {
    const char* what;
    const char* breakIt;
    const char* repair;
    const char* table;
    int errors;
  } cases[] = {
      {"stock", "alter table products rename to products_away", "alter table products_away rename to products",
       "products", 1},
      {"unit names", "alter table units rename to units_away", "alter table units_away rename to units", "units",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenOrders w;
    w.show();
    select(w, QStringLiteral("999"));
    ASSERT_EQ(selectedNumber(w), QStringLiteral("999"));
    rec.messages.clear();
    rec.titles.clear();
    ls.exec(QString::fromLatin1(c.breakIt));
    {
      GoodsReceival g(w.OpenOrdersListbox, &w);
      ASSERT_EQ(rec.messages.size(), c.errors) << rec.messages.join('|').toStdString();
      for (int i = 0; i < c.errors; ++i) {
        EXPECT_EQ(rec.messages[i], QStringLiteral("Exception 1: Eine Tabelle fehlt in der Datenbank (no such table: ") +
                                       QString::fromLatin1(c.table) + QLatin1Char(')'));
        EXPECT_EQ(rec.titles[i], QString());
      }
      if (QString::fromLatin1(c.table) == QLatin1String("products")) {
        EXPECT_EQ(g.EditActualStock->text(), QString());
        EXPECT_EQ(g.EditUnit->text(), QStringLiteral("St\u00FCck"));
      } else {
        EXPECT_EQ(g.EditActualStock->text(), QStringLiteral("10"));
        for (smartSQLLabel* l : {g.EditUnit, g.EditUnit1, g.EditUnit2})
          EXPECT_EQ(l->text(), QString()) << l->objectName().toStdString();
      }
      EXPECT_EQ(g.EditOrderNumberInternal->text(), QStringLiteral("999"));
    }
    ls.exec(QString::fromLatin1(c.repair));
  }
}

TEST_F(OpenOrderWindow, GoodsReceiptOfAVanishedProductWritesNothing) {
  OpenOrders w;
  w.show();
  select(w, QStringLiteral("999"));
  ls.exec(QStringLiteral("delete from products where number = '11101'"));
  GoodsReceival g(w.OpenOrdersListbox, &w);
  g.EditInward->setText(QStringLiteral("5"));
  g.EditInward->HandleChange();
  QTest::mouseClick(g.PushSave, Qt::LeftButton);
  ASSERT_FALSE(rec.messages.isEmpty());
  EXPECT_TRUE(rec.messages.last().contains(QStringLiteral("existiert nicht mehr")))
      << rec.messages.last().toStdString();
  EXPECT_EQ(ls.value(QStringLiteral("select SuppliedQuantity from orders where OrderNumberInternal = '999'"))
                .toLongLong(),
            0);
  EXPECT_EQ(g.result(), 0);
}

}  // namespace
