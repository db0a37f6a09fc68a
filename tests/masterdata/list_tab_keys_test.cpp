// Tab and Shift+Tab leave a list in every master-data window and the product
// lookups: the focus goes on to the next control of the window's tab order,
// or back to the one before, as the user is in the window (a row clicked
// where the form's buttons wait for one); the arrow keys stay in the list.
#include "AgentsEdit.h"
#include "CashierProductSearch.h"
#include "CustomerEdit.h"
#include "DialogKeys.h"
#include "GenericProductSearchNew.h"
#include "ListFocus.h"
#include "SupplierEdit.h"
#include "TasksEdit.h"
#include "TaxEdit.h"
#include "UnitEdit.h"
#include "UserEdit.h"
#include "masterdata_support.h"
#include "smartSQLListbox.h"

#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace mdtest;

namespace {

// A window as the user has it when the focus is in its list.
struct Opened {
  std::shared_ptr<QWidget> window;
  QTableWidget* list = nullptr;
};

struct ListTabCase {
  const char* window;
  std::function<Opened()> open;
  const char* next;      // the control Tab goes to from the list
  const char* previous;  // the control Shift+Tab goes back to
};

// A list-and-form editor with its first row clicked: the form and its
// buttons take input.
template <class T>
std::function<Opened()> editorWithRowClicked() {
  return [] {
    auto w = std::make_shared<T>();
    w->show();
    clickRow(w->listBoxAlle(), 0);
    return Opened{w, w->listBoxAlle()};
  };
}

// The same with "Neu" pressed: the sales-agent editor shows a clicked row
// without opening its fields; "Neu" opens them and "Speichern".
template <class T>
std::function<Opened()> editorWithNewRow() {
  return [] {
    auto w = std::make_shared<T>();
    w->show();
    click(w->pushNew());
    return Opened{w, w->listBoxAlle()};
  };
}

}  // namespace

TEST(ListTabKeys, TabAndShiftTabLeaveTheListInTheWindowsOrder) {
  QLineEdit callerField;
  const std::vector<ListTabCase> cases = {
      // "Artikelsuche" of the register: list, "Schließen", "Suche", search field.
      {"CashierProductSearch",
       [&callerField] {
         auto w = std::make_shared<CashierProductSearch>(&callerField);
         w->show();
         return Opened{w, w->ListBoxAlle};
       },
       "PushButtonClose", "EditSearchArgument"},
      // The floating "Artikelsuche": "Schließen", search field, list.
      {"GenericProductSearchNew",
       [] {
         auto w = std::make_shared<GenericProductSearchNew>();
         w->Unhide();
         w->show();
         return Opened{w, w->ListBoxProducts};
       },
       "PushButtonClose", "SearchField1"},
      // The buttons follow the list; before it stands the shown page's last field
      // (the sex's check box, outside the visible area, is no stop).
      {"CustomerEdit", editorWithRowClicked<CustomerEdit>(), "PushSave", "EditWebPassword"},
      {"TaxEdit", editorWithRowClicked<TaxEdit>(), "PushButton4", "PushNew"},
      {"UserEdit", editorWithRowClicked<UserEdit>(), "PushButton4", "PushNew"},
      // The pages' fields, then the list, "Speichern", "Löschen", "Neu", "Schließen".
      {"AgentsEdit", editorWithNewRow<AgentsEdit>(), "PushSave", "EditCity"},
  };
  for (const ListTabCase& c : cases) {
    SCOPED_TRACE(c.window);
    LearningSituation stores;
    Recorder rec;
    const Opened o = c.open();
    QApplication::setActiveWindow(o.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(o.window.get()));
    ASSERT_GT(o.list->rowCount(), 0);

    testsupport::expectTabLeaves(o.list, c.next, c.previous);
  }
}

// The floating "Artikelsuche" with one hit, its list entered by Tab: Down,
// Up, Home or Page Up takes the hit, and "Schlie\u00DFen" opens as after a
// click.
TEST(ListTabKeys, TheFirstKeyTakesTheArtikelsuchesOneHit) {
  for (const Qt::Key key : testsupport::firstRowKeys()) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    LearningSituation stores;
    Recorder rec;
    GenericProductSearchNew w;
    w.Unhide();
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A product chosen and let go again, as a search that no longer lists
    // it does: "Schließen" waits for a choice.
    w.ListBoxProducts->setListIndex(0);
    w.ListBoxProducts->setListIndex(-1);
    w.SearchField1->setText(QStringLiteral("11102"));
    ASSERT_EQ(w.ListBoxProducts->rowCount(), 1);
    ASSERT_FALSE(w.PushButtonClose->isEnabled());

    testsupport::expectKeyTakesFirstRow(w.ListBoxProducts, key);
    ASSERT_TRUE(w.ListBoxProducts->SelectionRowSet());
    EXPECT_TRUE(w.PushButtonClose->isEnabled());
  }
}

// "Speichern" and "Löschen" pressed by the keyboard: the focus stays in the
// window, where its tab order begins, and the next Tab goes on from there,
// whether the button disabled itself and the form or (the supplier and
// exercise-card editors' "Speichern") kept them enabled.
TEST(ListTabKeys, SaveAndDeleteLeaveTheFocusWhereTheTabOrderBegins) {
  struct FocusCase {
    const char* window;
    std::function<std::shared_ptr<MasterDataFrame>()> open;
    bool remove;                // "Löschen" rather than "Speichern"
    bool staysEnabled = false;  // the button and the form stay enabled
    const char* rows = "";      // rows the editor's table is given first
  };
  const auto opened = [](auto w) {
    w->show();
    return std::shared_ptr<MasterDataFrame>(w);
  };
  const std::vector<FocusCase> cases = {
      {"CustomerEdit, Speichern", [&] { return opened(new CustomerEdit); }, false},
      {"CustomerEdit, L\u00F6schen", [&] { return opened(new CustomerEdit); }, true},
      {"UnitEdit, Speichern", [&] { return opened(new UnitEdit); }, false},
      {"UserEdit, Speichern", [&] { return opened(new UserEdit); }, false},
      {"AgentsEdit, L\u00F6schen", [&] { return opened(new AgentsEdit); }, true},
      {"SupplierEdit, Speichern", [&] { return opened(new SupplierEdit); }, false, true},
      {"TasksEdit, Speichern", [&] { return opened(new TasksEdit); }, false, true,
       "insert into tasks (_rowid, Matchcode, TaskTypeID) values (1, 'KARTE1', 1)"},
  };
  for (const FocusCase& c : cases) {
    SCOPED_TRACE(c.window);
    LearningSituation stores;
    Recorder rec;
    if (*c.rows) stores.exec(QString::fromLatin1(c.rows));
    const std::shared_ptr<MasterDataFrame> w = c.open();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    clickRow(w->listBoxAlle(), 0);
    QPushButton* button = c.remove ? w->pushDelete() : w->pushSave();
    ASSERT_TRUE(button->isEnabled());
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    ASSERT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    ASSERT_EQ(button->isEnabled(), c.staysEnabled);

    QWidget* start = ui::firstTabStop(w.get());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), start) << testsupport::focusedName().toStdString();
    QTest::keyClick(start, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_NE(QApplication::focusWidget(), start);
    EXPECT_EQ(QApplication::focusWidget()->window(), w.get());
  }
}
