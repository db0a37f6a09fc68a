// "Löschen" in every editor that deletes from its list takes only the
// record its form shows. The list's selection also moves by the arrow keys
// and by a press on one row released on another, and neither loads the
// form: then the list marks one record and the form shows another, and
// "Löschen" deletes nothing and says why. A click on the marked row loads
// it, and "Löschen" deletes it.
#include "AgentsEdit.h"
#include "CashierEdit.h"
#include "CompanyEdit.h"
#include "CustomerEdit.h"
#include "OnlinePaymentTypes.h"
#include "SupplierEdit.h"
#include "TasksEdit.h"
#include "TaxEdit.h"
#include "UnitEdit.h"
#include "UserEdit.h"
#include "masterdata_support.h"

#include <QMouseEvent>

#include <functional>
#include <memory>

using namespace mdtest;

namespace {

// An editor as the user has it: its list and its "Löschen".
struct Opened {
  std::shared_ptr<QWidget> window;
  QTableWidget* list = nullptr;
  QPushButton* remove = nullptr;
};

struct EditorCase {
  const char* editor;
  const char* table;
  // Statements that free the rows of the table from the uses that keep a
  // row (products, receipts), so that only the form decides.
  std::vector<const char*> free;
  std::function<Opened()> open;
};

template <class T>
std::function<Opened()> editor() {
  return [] {
    auto w = std::make_shared<T>();
    w->show();
    return Opened{w, w->listBoxAlle(), w->pushDelete()};
  };
}

Opened companyPaymentTypes() {
  auto w = std::make_shared<CompanyEdit>();
  w->show();
  OnlinePaymentTypes* g = w->PaymentTypes();
  return Opened{w, g->ListBoxAlle(), g->PushDelete()};
}

const std::vector<EditorCase>& editors() {
  static const std::vector<EditorCase> cases = {
      {"CustomerEdit", "customers", {}, editor<CustomerEdit>()},
      {"SupplierEdit", "supplier", {"update products set supplierid = NULL"}, editor<SupplierEdit>()},
      {"AgentsEdit", "agents", {}, editor<AgentsEdit>()},
      {"UnitEdit",
       "units",
       {"update products set unitID = NULL", "update noteitems set unitID = NULL",
        "update orders set unitID = NULL"},
       editor<UnitEdit>()},
      {"CashierEdit", "cashier", {"delete from cashsales"}, editor<CashierEdit>()},
      {"TaxEdit", "tax", {"update products set taxid = NULL"}, editor<TaxEdit>()},
      {"UserEdit", "user", {}, editor<UserEdit>()},
      {"TasksEdit",
       "tasks",
       {"insert into tasks (_rowid, Matchcode, TaskTypeID) values (1, 'KARTE1', 1), (2, 'KARTE2', 1)"},
       editor<TasksEdit>()},
      {"OnlinePaymentTypes",
       "onlinepaymenttypes",
       {"delete from onlinepaymenttypes",
        "insert into onlinepaymenttypes (_rowid, Type, OrderPos) values (11,'Rechnung',0),(12,'Vorkasse',1),"
        "(13,'PayPal',2)"},
       companyPaymentTypes},
  };
  return cases;
}

QPoint cellCenter(QTableWidget* list, int row) {
  QTableWidgetItem* item = list->item(row, firstVisibleColumn(list));
  list->scrollToItem(item);
  return list->visualItemRect(item).center();
}

// A press on row `from`, the mouse moved with the button held, the release
// on row `to`: no click, the selection follows the mouse.
void pressAndReleaseOn(QTableWidget* list, int from, int to) {
  QWidget* v = list->viewport();
  const QPoint a = cellCenter(list, from);
  const QPoint b = cellCenter(list, to);
  QTest::mousePress(v, Qt::LeftButton, {}, a);
  QMouseEvent move(QEvent::MouseMove, b, v->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(v, &move);
  QTest::mouseRelease(v, Qt::LeftButton, {}, b);
}

struct MoveCase {
  const char* how;
  std::function<void(QTableWidget*)> move;  // from row 0 (shown) to row 1
};

const std::vector<MoveCase>& moves() {
  static const std::vector<MoveCase> cases = {
      {"Down", [](QTableWidget* list) {
         list->setFocus(Qt::OtherFocusReason);
         QTest::keyClick(list, Qt::Key_Down);
       }},
      {"press released on another row", [](QTableWidget* list) { pressAndReleaseOn(list, 0, 1); }},
  };
  return cases;
}

QString key(const QTableWidget* list, int row) { return list->item(row, 0)->text(); }

}  // namespace

TEST(DeleteShownRecord, ASelectionMovedAwayFromTheFormDeletesNothing) {
  for (const EditorCase& e : editors()) {
    for (const MoveCase& m : moves()) {
      SCOPED_TRACE(std::string(e.editor) + ", " + m.how);
      LearningSituation stores;
      Recorder rec;
      for (const char* sql : e.free) stores.exec(QString::fromLatin1(sql));
      const QString table = QString::fromLatin1(e.table);
      const qint64 stored = stores.count(table);
      const Opened o = e.open();
      ASSERT_GE(o.list->rowCount(), 2);
      const QString shown = key(o.list, 0);
      const QString marked = key(o.list, 1);

      clickRow(o.list, 0);
      m.move(o.list);
      ASSERT_EQ(o.list->currentRow(), 1);
      ASSERT_TRUE(o.remove->isEnabled());
      rec.clear();
      click(o.remove);

      EXPECT_EQ(rec.messages, QStringList{MasterDataFrame::otherShownText()});
      EXPECT_EQ(stores.count(table), stored);
      EXPECT_EQ(o.list->rowCount(), stored);

      // A click on the marked row shows it, and "Löschen" takes it alone.
      rec.clear();
      clickRow(o.list, 1);
      click(o.remove);
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
      EXPECT_EQ(stores.count(table), stored - 1);
      const QString stays = QStringLiteral("select count(*) from %1 where _rowid = ?").arg(table);
      EXPECT_EQ(stores.value(stays, {marked}).toLongLong(), 0);
      EXPECT_EQ(stores.value(stays, {shown}).toLongLong(), 1);
    }
  }
}

TEST(DeleteShownRecord, ARowMarkedByKeysWithNoRecordShownDeletesNothing) {
  for (const EditorCase& e : editors()) {
    SCOPED_TRACE(e.editor);
    LearningSituation stores;
    Recorder rec;
    for (const char* sql : e.free) stores.exec(QString::fromLatin1(sql));
    const QString table = QString::fromLatin1(e.table);
    const qint64 stored = stores.count(table);
    const Opened o = e.open();
    ASSERT_GE(o.list->rowCount(), 2);

    o.list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(o.list, Qt::Key_Down);
    ASSERT_FALSE(o.list->selectedItems().isEmpty());
    ASSERT_TRUE(o.remove->isEnabled());
    click(o.remove);

    EXPECT_EQ(rec.messages, QStringList{MasterDataFrame::noneShownText()});
    EXPECT_EQ(stores.count(table), stored);
  }
}
