// The data-bound list: showing a row set, selecting rows (by the user and
// by code) and notifying the bound controls in two passes, gathering the
// controls, sorting by header, deleting, reloading and moving columns.
#include "bound_fixture.h"

#include "RKDesktopExtension.h"

#include <QHeaderView>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace boundtest;

namespace {

// A bound control that records what it was told.
class Probe : public QObject, public smartSQLControl {
 public:
  // The events list is borrowed and may be shared by several probes, which is how their relative
  // order becomes visible. It has to outlive them all.
  Probe(QString name, QStringList* events) : mName(std::move(name)), mEvents(events) {}
  smartSQLController* Controller() const override { return mController.get(); }
  void setController(smartSQLController* c) override { mController.set(c); }
  QString ControlName() const override { return mName; }
  void GetData() override {}
  bool isDirty() override { return dirty; }
  // Writes the name column of the first row, as in "A:changed:Laufschuh Alpha". A null reference
  // and a row set without a row both give "nil", so the two cannot be told apart in the events.
  void RowsetChanged(const smartSQLRowsetRef& rs) override {
    mEvents->append(mName + QStringLiteral(":changed:") +
                    (rs && rs->FirstItem() ? rs->FirstItem()->Value(QStringLiteral("name")).toString()
                                           : QStringLiteral("nil")));
  }
  void RowsetChangeDone() override { mEvents->append(mName + QStringLiteral(":done")); }
  smartSQLFieldValue smartSQLDatabaseFieldValue() override { return {mName, QVariant()}; }
  QString smartSQLField() const override { return mName; }
  QString smartSQLTable() const override { return QString(); }
  QVariant smartSQLValue() const override { return QVariant(); }
  QObject* controlObject() override { return this; }
  // Set by hand in the tests and returned by isDirty as it is; loading another row does not reset
  // it.
  bool dirty = false;

 private:
  QString mName;
  QStringList* mEvents;
  // Does not keep the controller alive: once the controller is destroyed, Controller() gives null,
  // as WeakReferencesBothWays checks.
  smartSQLKit::ControllerRef mController;
};

class BoundList : public ::testing::Test {
 protected:
  // Opening fills the list with key -1, so each test starts with three rows, no selection and
  // empty controls. The window is shown as well, since the click tests need cells with a real
  // position.
  void SetUp() override {
    window = std::make_unique<ProductWindow>(data.db);
    window->OpenAll();
    window->show();
  }
  // Clicks on the first cell of a row as the user would.
  void ClickRow(int row) {
    // Needs a visible first column, because a hidden one has no area to hit. The click goes to the
    // viewport, as that is the widget whose coordinates visualItemRect uses.
    smartSQLListbox* list = window->list;
    const QRect cell = list->visualItemRect(list->item(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  }

  // The order of these three members is needed: the window is destroyed first, while the recorders
  // and the database it uses are still there.
  Database data;
  Recorders rec;
  std::unique_ptr<ProductWindow> window;
};

}  // namespace

TEST_F(BoundList, ShowsRowsetWithHiddenKeyAndRawValues) {
  smartSQLListbox* list = window->list;
  EXPECT_TRUE(list->Initialized());
  EXPECT_EQ(list->columnCount(), 13);  // 14 columns, the key hidden
  EXPECT_EQ(list->rowCount(), 3);
  // The hidden key is no column at all and so has position -1, not merely a width of zero. The
  // next check asks for "NAME" and finds the column name, so the lookup ignores case.
  EXPECT_EQ(list->ColumnPosition(QStringLiteral("_rowid")), -1);
  EXPECT_EQ(list->Heading(list->ColumnPosition(QStringLiteral("NAME"))), QStringLiteral("Bezeichnung 1"));
  EXPECT_EQ(list->CellType(QStringLiteral("price")), QStringLiteral("D"));
  EXPECT_EQ(list->CellType(QStringLiteral("Online")), QStringLiteral("B"));
  EXPECT_EQ(list->CellType(QStringLiteral("number")), QStringLiteral("I"));
  EXPECT_EQ(list->ColumnAlignment(list->ColumnPosition(QStringLiteral("price"))),
            smartSQLListbox::Alignment::Decimal);
  EXPECT_EQ(list->ColumnAlignment(list->ColumnPosition(QStringLiteral("number"))),
            smartSQLListbox::Alignment::Right);
  // Raw values kept, text formatted only when asked.
  const int price = list->ColumnPosition(QStringLiteral("price"));
  // The cell keeps the number 1234.5 itself, and CellText turns it into "1.234,50" on request. The
  // item's own text stays empty, so code that reads item()->text() would find nothing.
  EXPECT_EQ(list->CellTag(1, price).toDouble(), 1234.5);
  EXPECT_EQ(list->CellText(1, price), QStringLiteral("1.234,50"));
  EXPECT_TRUE(list->item(1, price)->text().isEmpty());
  // Each row carries its key as a tag, which is how the row is found again although the key column
  // is hidden: the third row holds 3.
  EXPECT_EQ(list->RowTag(2), QVariant(qint64(3)));
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_EQ(list->item(0, list->ColumnPosition(QStringLiteral("Online")))->checkState(), Qt::Checked);
}

TEST_F(BoundList, KeyToSelectSelectsRowAndLoadsControls) {
  // The second argument is a key, not a row number: key 2 sits in the second row, so ListIndex
  // gives 1. With -1 the selection and the controls are cleared.
  window->list->ShowRowset(data.Select(QStringLiteral("SELECT * FROM products")), 2);
  EXPECT_EQ(window->list->ListIndex(), 1);
  EXPECT_EQ(window->name->text(), QStringLiteral("Fußball Profi"));
  window->list->ShowRowset(data.Select(QStringLiteral("SELECT * FROM products")), -1);
  EXPECT_EQ(window->list->ListIndex(), -1);
  EXPECT_TRUE(window->name->text().isEmpty());
}

TEST_F(BoundList, UserClickLoadsEveryBoundControl) {
  ClickRow(1);
  ASSERT_EQ(window->list->ListIndex(), 1);
  EXPECT_EQ(window->name->text(), QStringLiteral("Fußball Profi"));
  // The field and the list format the same value differently: the field leaves out the thousands
  // separator, while the list shows 1.234,50.
  EXPECT_EQ(window->price->text(), QStringLiteral("1234,50"));  // the design pattern "##0.00"
  EXPECT_EQ(window->number->text(), QStringLiteral("1.002"));
  EXPECT_EQ(window->tax->currentText(), QStringLiteral("7"));
  EXPECT_EQ(window->online->checkState(), Qt::Unchecked);
  EXPECT_EQ(window->details->toPlainText(), QStringLiteral("Größe 5"));
  EXPECT_EQ(window->terms->currentText(), QStringLiteral("14 Tage netto"));
  EXPECT_EQ(window->unit->text(), QStringLiteral("Stück"));
  // The stored text is "2024-03-06" without a time, which is read as midnight. The first product,
  // checked below, has a time and keeps it.
  EXPECT_EQ(window->orderDate->Value(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
  // Filling the controls from a row must not count as editing them, or every mere selection would
  // look like an unsaved change.
  EXPECT_FALSE(window->list->isDirty());
  ClickRow(0);
  EXPECT_EQ(window->name->text(), QStringLiteral("Laufschuh Alpha"));
  EXPECT_EQ(window->online->checkState(), Qt::Checked);
  EXPECT_EQ(window->orderDate->Value(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
}

TEST_F(BoundList, NotifiesInTwoPassesThenChanged) {
  QStringList events;
  // The probes are declared before the list, so the list is destroyed first and does not outlive
  // its receivers.
  Probe a(QStringLiteral("A"), &events), b(QStringLiteral("B"), &events);
  smartSQLListbox list;
  list.TableName = QStringLiteral("products");
  list.setDatabase(data.db);
  list.addDataNotificationReceiver(&a);
  list.addDataNotificationReceiver(&b);
  list.addDataNotificationReceiver(&a);  // registered twice: one entry
  EXPECT_EQ(list.ReceiverCount(), 2);
  EXPECT_EQ(a.Controller(), &list);
  list.OnChanged = [&] { events << QStringLiteral("Changed"); };
  list.ShowRowset(data.Select(QStringLiteral("SELECT * FROM products")), 3);
  // Both probes get the new row before either one is told that the change is done, so in the
  // second pass a control can rely on the others having been loaded. Changed comes last, when the
  // whole form is up to date.
  EXPECT_EQ(events, (QStringList{"A:changed:Zelt \"Berg\", 2 Personen", "B:changed:Zelt \"Berg\", 2 Personen",
                                 "A:done", "B:done", "Changed"}));
  events.clear();
  // Clearing the selection takes the same path in the same order, with no row to hand over, so
  // receivers have to cope with an empty row set.
  list.setListIndex(-1);
  EXPECT_EQ(events, (QStringList{"A:changed:nil", "B:changed:nil", "A:done", "B:done", "Changed"}));
}

TEST_F(BoundList, ChangeHandlerRowsetWinsAndMissingKeyClearsTheSelection) {
  smartSQLListbox* list = window->list;
  // A row set returned by the handler replaces the one the list would load by key: index 0 stands
  // for product 1, yet the form shows product 3.
  list->OnChange = [this]() -> std::optional<RowSet> {
    return data.Select(QStringLiteral("SELECT * FROM products WHERE _rowid = 3"));
  };
  list->setListIndex(0);
  EXPECT_EQ(window->name->text(), QStringLiteral("Zelt \"Berg\", 2 Personen"));
  list->OnChange = nullptr;
  // Deletes the row behind the list's back. The list still shows three rows, so selecting index 1
  // asks for key 2 and finds nothing.
  data.db->ExecuteSQLOrThrow(QStringLiteral("DELETE FROM products WHERE _rowid = 2"));
  list->setListIndex(1);
  // The row is gone: no selection, the form empty, the user told.
  EXPECT_FALSE(list->SelectionRowSet());
  EXPECT_EQ(window->name->text(), QString());
  ASSERT_EQ(rec.alerts.size(), 1u);
  EXPECT_TRUE(rec.alerts[0].text.contains(QStringLiteral("gelöscht")));
}

// A row that fails to load (the key query refused, the window's Change
// handler failing, no database) is shown as an error no window handles,
// and the form keeps the row loaded before.
TEST_F(BoundList, ARowThatFailsToLoadIsShownAsAnErrorAndTheFormKeepsThePreviousRow) {
  // Each case breaks its own new window in one way and names a part of the message expected. Since
  // the windows are built inside the loop, the damage of one case does not reach the next.
  const struct {
    const char* name;
    std::function<void(ProductWindow&)> breakIt;
    const char* shown;
  } cases[] = {
      {"key query",
       [](ProductWindow& w) { w.list->TableName = QStringLiteral("verschwunden"); },
       "verschwunden"},
      {"Change handler",
       [](ProductWindow& w) {
         w.list->OnChange = []() -> std::optional<RowSet> {
           throw std::runtime_error("Datenbank gesperrt");
         };
       },
       "Exception 0: Datenbank gesperrt"},
      {"no database",
       [](ProductWindow& w) {
         // Both places have to be emptied: the window's answer to OnGetDatabase and the database
         // set on the list. Either one left in place could still supply a connection.
         w.database = nullptr;
         w.list->setDatabase(nullptr);
       },
       "Exception 0: Keine Datenbank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProductWindow w(data.db);
    w.OpenAll();
    w.show();
    // Loads a first row while everything still works; without it there would be no previous row
    // for the form to keep. The alerts are then cleared so that the count below belongs to the
    // failing click alone.
    w.list->setListIndex(0);
    ASSERT_EQ(w.name->text(), QStringLiteral("Laufschuh Alpha"));
    rec.alerts.clear();
    c.breakIt(w);
    const QRect cell = w.list->visualItemRect(w.list->item(1, 0));
    // A real click makes the load fail while Qt delivers the event, where no code of the test
    // could catch an exception. The error has to arrive as an alert instead.
    QTest::mouseClick(w.list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(rec.alerts.size(), 1u);
    EXPECT_TRUE(rec.alerts[0].text.startsWith(QStringLiteral("Exception "))) << rec.alerts[0].text.toStdString();
    EXPECT_TRUE(rec.alerts[0].text.contains(QString::fromLatin1(c.shown))) << rec.alerts[0].text.toStdString();
    EXPECT_EQ(rec.alerts[0].buttons, RKDesktopExtension::OK);
    EXPECT_EQ(rec.alerts[0].icon, RKDesktopExtension::IconCritical);
    EXPECT_TRUE(rec.alerts[0].title.isEmpty());
    // The form and the selection keep the row loaded before.
    EXPECT_EQ(w.name->text(), QStringLiteral("Laufschuh Alpha"));
    // ASSERT rather than EXPECT, because the next check dereferences this reference.
    ASSERT_TRUE(w.list->SelectionRowSet());
    EXPECT_EQ(w.list->SelectionRowSet()->FirstItem()->Value(QStringLiteral("name")).toString(),
              QStringLiteral("Laufschuh Alpha"));
  }
}

TEST_F(BoundList, GathersDirtyControlsAndChildControllers) {
  QStringList events;
  Probe child(QStringLiteral("KindField"), &events);
  // Builds two levels: the probe reports to the popup, and the popup, which is both a control and
  // a controller, reports to the list.
  window->tax->addDataNotificationReceiver(&child);
  window->list->setListIndex(0);
  EXPECT_TRUE(window->list->DirtyControls().isEmpty());
  // Asked for all controls, a clean child controller contributes nothing:
  // neither the popup with the entry it loaded nor the controls registered
  // with it; the list's own controls are all there.
  ASSERT_GE(window->tax->ListIndex(), 0);
  const QList<smartSQLControl*> all = window->list->AllControls();
  EXPECT_FALSE(all.contains(static_cast<smartSQLControl*>(window->tax)));
  EXPECT_FALSE(all.contains(static_cast<smartSQLControl*>(&child)));
  EXPECT_TRUE(all.contains(static_cast<smartSQLControl*>(window->name)));
  EXPECT_FALSE(rec.Logged(QStringLiteral("PopupTaxSel added (as Child)")));
  // The popup's own AllControls gives its registered controls, but not
  // itself while its choice is the loaded one.
  const QList<smartSQLControl*> popupAll = window->tax->AllControls();
  EXPECT_TRUE(popupAll.contains(static_cast<smartSQLControl*>(&child)));
  EXPECT_FALSE(popupAll.contains(static_cast<smartSQLControl*>(window->tax)));
  // A changed control of the clean popup joins the list's AllControls
  // through the popup's DirtyControls; the popup itself does not.
  child.dirty = true;
  const QList<smartSQLControl*> withChild = window->list->AllControls();
  EXPECT_TRUE(withChild.contains(static_cast<smartSQLControl*>(&child)));
  EXPECT_FALSE(withChild.contains(static_cast<smartSQLControl*>(window->tax)));
  EXPECT_TRUE(rec.Logged(QStringLiteral("KindField added (as Child)")));
  child.dirty = false;
  // Leaves the row and comes back, so that the popup has freshly loaded its entry before the
  // choice below. The child's flag has to be set again by hand afterwards.
  window->list->setListIndex(-1);
  window->list->setListIndex(0);
  child.dirty = true;
  // Differs from the entry loaded for product 1, so the popup is now dirty itself. The list then
  // gathers both the popup and the control registered with it.
  window->tax->setListIndex(1);  // the user's choice in the popup
  const QList<smartSQLControl*> dirty = window->list->DirtyControls();
  EXPECT_TRUE(dirty.contains(static_cast<smartSQLControl*>(window->tax)));
  EXPECT_TRUE(dirty.contains(static_cast<smartSQLControl*>(&child)));
  EXPECT_TRUE(rec.Logged(QStringLiteral("PopupTaxSel is dirty (as Child)")));
  EXPECT_TRUE(window->list->isDirty());
}

TEST_F(BoundList, DirtyReportsReachWindowOnlyWithSelection) {
  std::vector<std::pair<smartSQLControl*, bool>> reports;
  window->list->OnControlDirtyChanged = [&](smartSQLControl* c, bool d) { reports.emplace_back(c, d); };
  // Text typed without a selected row has no record it could belong to, so nothing is reported to
  // the window.
  window->details->setPlainText(QStringLiteral("ohne Auswahl"));
  EXPECT_TRUE(reports.empty());
  window->list->setListIndex(0);
  window->details->setPlainText(QStringLiteral("neu"));
  // The count covers the selection as well as the edit: loading the row sent no report, and the
  // single one comes from the new text.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, static_cast<smartSQLControl*>(window->details));
  EXPECT_TRUE(reports[0].second);
}

TEST_F(BoundList, SortFieldIsCheckedAgainstOwnColumns) {
  smartSQLListbox* list = window->list;
  // The sort field goes into the ORDER BY text unquoted, as the SQL at the end of the test shows,
  // so a name must match one of the list's columns. A refused name gives false and leaves
  // SortField empty.
  EXPECT_FALSE(list->setSortField(QStringLiteral("name; DROP TABLE products"), false));
  EXPECT_FALSE(list->setSortField(QStringLiteral("_rowid"), false));  // hidden key: no column
  EXPECT_TRUE(list->SortField().isEmpty());
  int pressed = -1;
  list->OnHeaderPressed = [&](int column) { pressed = column; };
  const int nameColumn = list->ColumnPosition(QStringLiteral("name"));
  const QHeaderView* header = list->horizontalHeader();
  const QPoint at(header->sectionViewportPosition(nameColumn) + 5, header->height() / 2);
  QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(pressed, nameColumn);
  EXPECT_EQ(list->SortField(), QStringLiteral("name"));
  EXPECT_FALSE(list->SortDescending());
  // A second press on the same header keeps the field and turns the direction around: name
  // ascending becomes name descending.
  QTest::mouseClick(list->horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(list->SortDescending());
  cSmartSQL statement;
  statement.AddTable(QStringLiteral("products"));
  ASSERT_TRUE(list->AddSortOrder(statement));
  EXPECT_EQ(statement.SQL(), QStringLiteral("SELECT * FROM products ORDER BY name DESC;"));
}

TEST_F(BoundList, DeleteSelectionMovesSelection) {
  smartSQLListbox* list = window->list;
  // Three rows, one deleted at a time. Without the last row, index 2 no longer exists and the
  // selection moves up to 1. Deleting index 0 then keeps index 0, which now holds product 2. When
  // that goes too, the index is -1 and the form is empty.
  list->setListIndex(2);
  list->DeleteSelection();
  EXPECT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->ListIndex(), 1);
  EXPECT_EQ(window->name->text(), QStringLiteral("Fußball Profi"));
  EXPECT_EQ(data.Value(QStringLiteral("SELECT count(*) FROM products")).toLongLong(), 2);
  list->setListIndex(0);
  list->DeleteSelection();
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(window->name->text(), QStringLiteral("Fußball Profi"));
  list->DeleteSelection();
  EXPECT_EQ(list->ListIndex(), -1);
  EXPECT_TRUE(window->name->text().isEmpty());
  // With nothing selected, deleting is an error for the caller and not a silent no-op.
  EXPECT_THROW(list->DeleteSelection(), smartSQLKit::KitError);
}

TEST_F(BoundList, DeleteWithTextKeyIsBound) {
  data.db->ExecuteSQLOrThrow(QStringLiteral("CREATE TABLE orders(OrderNumberInternal TEXT, name TEXT)"));
  // Doubled quotes are SQL's way of writing one, so the stored key is x' OR '1'='1. Pasted into a
  // quoted WHERE clause it would match both orders and leave 0 of them; bound as a value it
  // matches its own row and leaves 1.
  data.db->ExecuteSQLOrThrow(
      QStringLiteral("INSERT INTO orders VALUES ('x'' OR ''1''=''1', 'a'), ('b', 'b')"));
  smartSQLListbox list;
  list.TableName = QStringLiteral("orders");
  list.idName = QStringLiteral("OrderNumberInternal");
  // Keeps the key as a visible column, hence two columns here, where the product list hides its
  // key and shows one fewer than the table has.
  list.ShowRowId = true;
  list.setDatabase(data.db);
  list.ShowRowset(data.Select(QStringLiteral("SELECT * FROM orders")), -1);
  EXPECT_EQ(list.columnCount(), 2);
  list.SelectRowWithTag(QStringLiteral("x' OR '1'='1"));
  ASSERT_EQ(list.ListIndex(), 0);
  list.DeleteSelection();
  EXPECT_EQ(data.Value(QStringLiteral("SELECT count(*) FROM orders")).toLongLong(), 1);
}

TEST_F(BoundList, ReloadSelectionWritesCellsInPlace) {
  smartSQLListbox* list = window->list;
  list->setListIndex(0);
  data.db->ExecuteSQLOrThrow(QStringLiteral("UPDATE products SET name = 'Neu', price = 5 WHERE _rowid = 1"));
  // The columns come in another order than in the list, with the key last, so the cells must be
  // matched by field name. Name and price change in place, while the row count and the selection
  // stay, and the bound name field follows.
  list->ReloadSelection(
      data.Select(QStringLiteral("SELECT price, name, _rowid FROM products WHERE _rowid = 1")));
  EXPECT_EQ(list->CellTag(0, list->ColumnPosition(QStringLiteral("name"))).toString(), QStringLiteral("Neu"));
  EXPECT_EQ(list->CellText(0, list->ColumnPosition(QStringLiteral("price"))), QStringLiteral("5,00"));
  EXPECT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->ListIndex(), 0);
  EXPECT_EQ(window->name->text(), QStringLiteral("Neu"));
  EXPECT_FALSE(list->DatabaseChange());
  // Key 99 is not in the list. The reload writes a log line and adds no row, so a caller cannot
  // use it to insert records.
  list->ReloadSelection(data.Select(QStringLiteral("SELECT 99 AS _rowid, 'x' AS name")));
  EXPECT_TRUE(rec.Logged(QStringLiteral("in smartSQLListbox.ReloadSelection")));
  EXPECT_EQ(list->rowCount(), 3);
}

TEST_F(BoundList, MoveColumnLeftAndRight) {
  smartSQLListbox list;
  list.OnColumnWidth = [](const QString& f) {
    return f == QLatin1String("price") ? QStringLiteral("50") : QString();
  };
  // Runs inside ShowRowset, and the values still land under the moved header: column 0 of the
  // second row holds the price 1234.5. Field lookups therefore have to use the current column
  // order.
  list.OnHeadersBuilt = [&] { list.MoveColumn(QStringLiteral("price"), 0); };
  list.ShowRowset(data.Select(QStringLiteral("SELECT _rowid, number, name, price FROM products")), -1);
  EXPECT_EQ(list.ColumnField(0), QStringLiteral("price"));
  // One entry per column in display order, with an empty one where no width was given: price comes
  // first with 50, then number and name.
  EXPECT_EQ(list.ColumnWidths(), QStringLiteral("50,,"));
  EXPECT_EQ(list.CellTag(1, 0).toDouble(), 1234.5);
  // With three columns, target 3 means behind the last one, so price ends up at position 2. An
  // unknown field is logged and moves nothing.
  list.MoveColumn(QStringLiteral("price"), 3);
  EXPECT_EQ(list.ColumnField(2), QStringLiteral("price"));
  list.MoveColumn(QStringLiteral("unknown"), 0);
  EXPECT_TRUE(rec.Logged(QStringLiteral("in smartSQLListbox.MoveColumn")));
  EXPECT_EQ(list.ColumnField(2), QStringLiteral("price"));
}

TEST_F(BoundList, PercentAndStarColumnWidths) {
  smartSQLListbox list;
  list.resize(420, 200);
  list.show();
  // Fixed and percent widths are taken first, and stars share what is left. In a viewport 400
  // wide, number takes 100 and name a quarter, 100; of the remaining 200, price gets two parts,
  // about 133, and unitname one part, about 67. A width of "0" hides the column.
  const QMap<QString, QString> widths{{"number", "100"}, {"name", "25%"}, {"price", "2*"}, {"taxid", "0"}};
  list.OnColumnWidth = [&](const QString& f) { return widths.value(f, QStringLiteral("*")); };
  list.ShowRowset(
      data.Select(QStringLiteral("SELECT _rowid, number, name, price, taxid, unitname FROM products")), -1);
  // Read from the viewport and not taken from the 420 set above, since a frame or header can take
  // part of that width. The tolerance of 1 below allows for rounding when the stars are divided.
  const int total = list.viewport()->width();
  EXPECT_EQ(list.columnWidth(0), 100);
  EXPECT_EQ(list.columnWidth(1), total / 4);
  const int rest = total - 100 - total / 4;
  EXPECT_NEAR(list.columnWidth(2), rest * 2 / 3, 1);
  EXPECT_TRUE(list.isColumnHidden(3));
  EXPECT_NEAR(list.columnWidth(4), rest / 3, 1);
}

TEST_F(BoundList, PaintsAndShowsTooltipForNarrowCell) {
  smartSQLListbox* list = window->list;
  list->setListIndex(2);
  const int nameColumn = list->ColumnPosition(QStringLiteral("name"));
  // At 20 pixels the name does not fit, so the tooltip gives the heading and the full text. At 400
  // it fits, and the tooltip is empty because it would add nothing.
  list->setColumnWidth(nameColumn, 20);
  EXPECT_EQ(list->CellToolTip(2, nameColumn), QStringLiteral("Bezeichnung 1:\nZelt \"Berg\", 2 Personen"));
  list->setColumnWidth(nameColumn, 400);
  EXPECT_TRUE(list->CellToolTip(2, nameColumn).isEmpty());
  QStringList painted;
  list->OnCellTextPaint = [&](QPainter&, int, int, int, int, const QString& field, QString& text) {
    if (field == QLatin1String("price")) painted << text;
    return false;
  };
  // Grabbing renders the widget before it returns, so the paint handler has filled the list when
  // it is checked. The handler receives the formatted text "249,00", not the raw 249.
  const QImage shot = list->grab().toImage();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(painted.contains(QStringLiteral("249,00")));
}

TEST_F(BoundList, ClosingLeavesControllerAndForgetsControls) {
  // A list can be a receiver too: this one is registered with the product list and hears of its
  // selection, as a list of order items would. The window is its parent and deletes it.
  auto* items = new smartSQLListbox(window.get());
  window->list->addDataNotificationReceiver(items);
  smartSQLRowsetRef seen;
  items->OnControllerRowsetChanged = [&](const smartSQLRowsetRef& rs) { seen = rs; };
  window->list->setListIndex(1);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->FirstItem()->Value(QStringLiteral("number")).toLongLong(), 1002);
  EXPECT_TRUE(items->Database());  // from the controller
  // Compared with the count before, so the check holds however many controls the form registers.
  // Closing the inner list takes just that one entry away, while closing the controller drops all
  // the rest.
  const qsizetype before = window->list->ReceiverCount();
  items->Close();
  EXPECT_EQ(window->list->ReceiverCount(), before - 1);
  window->list->Close();
  EXPECT_EQ(window->list->ReceiverCount(), 0);
}

TEST_F(BoundList, WeakReferencesBothWays) {
  auto list = std::make_unique<smartSQLListbox>();
  list->TableName = QStringLiteral("products");
  list->setDatabase(data.db);
  auto* field = new smartSQLTextField();
  field->FieldName = QStringLiteral("name");
  list->addDataNotificationReceiver(field);
  QStringList events;
  Probe probe(QStringLiteral("P"), &events);
  list->addDataNotificationReceiver(&probe);
  // The controller is not told of the deletion. The dead entry goes when ShowRowset next walks the
  // receivers, which leaves one, and the probe gets its two events: changed and done.
  delete field;  // a control that went away is dropped at the next walk
  list->ShowRowset(data.Select(QStringLiteral("SELECT * FROM products")), 1);
  EXPECT_EQ(list->ReceiverCount(), 1);
  EXPECT_EQ(events.size(), 2);
  list.reset();  // a controller that went away: the control has none
  EXPECT_EQ(probe.Controller(), nullptr);
}

TEST_F(BoundList, DatabaseResolution) {
  smartSQLListbox child;
  window->list->addDataNotificationReceiver(&child);
  int asked = 0;
  child.OnGetDatabase = [&]() -> std::shared_ptr<SQLiteDatabase> {
    ++asked;
    return nullptr;
  };
  // The window's handler is asked first and answers null, so the controller's database is taken.
  // Setting null explicitly then ends that fallback, but the handler is still asked on each call,
  // which brings the count from 1 to 3.
  EXPECT_EQ(child.Database(), data.db);  // the controller's, taken once
  EXPECT_EQ(asked, 1);
  child.setDatabase(nullptr);
  EXPECT_EQ(child.Database(), nullptr);  // the controller is no longer asked
  EXPECT_EQ(child.Database(), nullptr);
  EXPECT_EQ(asked, 3);
  auto other = std::make_shared<SQLiteDatabase>();
  child.OnGetDatabase = [&] { return other; };
  EXPECT_EQ(child.Database(), other);  // the window's answer wins
  // Unregisters the local list before it goes out of scope, as the product list lives on until the
  // fixture is destroyed.
  window->list->removeDataNotificationReceiver(&child);
}

TEST_F(BoundList, SelectionWithHiddenColumns) {
  smartSQLListbox list;
  list.resize(300, 200);
  list.show();
  list.TableName = QStringLiteral("products");
  list.setDatabase(data.db);
  list.OnColumnWidth = [](const QString& f) {
    return f == QLatin1String("name") ? QStringLiteral("0") : QString();
  };
  // Key 2 has to be selected although column 0 is hidden, so the selection must not depend on a
  // visible first cell. The click below aims at column 1 for the same reason.
  list.ShowRowset(data.Select(QStringLiteral("SELECT _rowid, name, number FROM products")), 2);
  EXPECT_TRUE(list.isColumnHidden(0));
  EXPECT_EQ(list.ListIndex(), 1);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                    list.visualItemRect(list.item(2, 1)).center());
  EXPECT_EQ(list.ListIndex(), 2);
  ASSERT_TRUE(list.SelectionRowSet());
  EXPECT_EQ(list.SelectionRowSet()->FirstItem()->Value(QStringLiteral("number")).toLongLong(), 1003);
  // As a control, the list's value is the key of its selected row, not its index: index 2 gives 3.
  EXPECT_EQ(list.smartSQLValue(), QVariant(qint64(3)));
}

TEST_F(BoundList, CellClickHandlerCanKeepSelection) {
  std::vector<int> clicked;
  window->list->OnCellClick = [&](int row, int column, int x, int y) {
    clicked = {row, column, x, y};
    // True means the click has been dealt with and the list leaves its selection alone. Row 1 gets
    // false and is selected; row 2 gets true, so the handler sees the click but ListIndex stays 1.
    return row == 2;  // the window handles clicks on the last row itself
  };
  ClickRow(1);
  EXPECT_EQ(window->list->ListIndex(), 1);
  ASSERT_EQ(clicked.size(), 4u);
  EXPECT_EQ(clicked[0], 1);
  EXPECT_GE(clicked[2], 0);
  ClickRow(2);
  EXPECT_EQ(clicked[0], 2);
  EXPECT_EQ(window->list->ListIndex(), 1);
}
