// Tab and Shift+Tab leave a list in the register's windows: the focus goes
// on to the next control of the window's tab order, or back to the one
// before; the arrow keys move within the list.
#include "CashRemovalInputDialog.h"
#include "ListFocus.h"
#include "pos_support.h"

#include <QComboBox>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <functional>
#include <memory>

namespace {

using ListTabKeys = RegisterTest;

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

void showActive(QWidget* w) {
  w->show();
  QApplication::setActiveWindow(w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

}  // namespace

TEST_F(ListTabKeys, TabAndShiftTabLeaveTheListInTheWindowsOrder) {
  const std::vector<ListTabCase> cases = {
      // The register with a ball rung up: its keys take no focus, so the list
      // is followed by the tabs of the entry panel and preceded by "Menge",
      // the last entry field of the page "Position".
      {"Cashier",
       [this] {
         std::shared_ptr<Cashier> c = open();
         showActive(c.get());
         ringUpByEAN(*c, QStringLiteral("2144711111018"), QStringLiteral("1"));
         return Opened{c, c->ListBoxItems};
       },
       "qt_tabwidget_tabbar", "EditItemQuantity"},
      // "Entnahme" with one item: amount, type, note, "Hinzufügen", the list,
      // "Speichern", "Abbrechen".
      {"CashRemovalInputDialog",
       [] {
         auto d =
             std::make_shared<CashRemovalInputDialog>("Anna Berger", 1, "1. Sport und Fitness", 1, false);
         showActive(d.get());
         d->TextFieldAmount->setText(QStringLiteral("12,50"));
         d->PopupMenuType->setCurrentIndex(1);
         d->PushButtonEnter->click();
         return Opened{d, d->ListBoxItems};
       },
       "PushButtonOk", "PushButtonEnter"},
  };
  for (const ListTabCase& c : cases) {
    SCOPED_TRACE(c.window);
    const Opened o = c.open();
    QApplication::setActiveWindow(o.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(o.window.get()));
    ASSERT_GT(o.list->rowCount(), 0);

    testsupport::expectTabLeaves(o.list, c.next, c.previous);
  }
}

// The register's lists entered by Tab with no row chosen: the first Down,
// Up, Home or Page Up takes the first row (Down took the second one, the
// others none).
TEST_F(ListTabKeys, TheFirstKeyTakesTheFirstRow) {
  struct FirstRowCase {
    const char* window;
    std::function<Opened()> open;
    const char* from;  // the control Tab (Shift+Tab where `backwards`) goes from into the list
    bool backwards;
  };
  const std::vector<FirstRowCase> cases = {
      // The register with three positions rung up: Shift+Tab from the tabs
      // of the entry panel (Tab in "Menge" ends the entry there).
      {"Cashier",
       [this] {
         std::shared_ptr<Cashier> c = open();
         showActive(c.get());
         for (const char* ean : {"2144711111018", "2144711111025", "2144711111018"})
           ringUpByEAN(*c, QString::fromLatin1(ean), QStringLiteral("1"));
         return Opened{c, c->ListBoxItems};
       },
       "qt_tabwidget_tabbar", true},
      // "Entnahme" with three items.
      {"CashRemovalInputDialog",
       [] {
         auto d =
             std::make_shared<CashRemovalInputDialog>("Anna Berger", 1, "1. Sport und Fitness", 1, false);
         showActive(d.get());
         for (const char* amount : {"12,50", "3,00", "7,25"}) {
           d->TextFieldAmount->setText(QString::fromLatin1(amount));
           d->PopupMenuType->setCurrentIndex(1);
           d->PushButtonEnter->click();
         }
         return Opened{d, d->ListBoxItems};
       },
       "PushButtonEnter", false},
  };
  for (const FirstRowCase& c : cases) {
    for (const Qt::Key key : testsupport::firstRowKeys()) {
      SCOPED_TRACE(std::string(c.window) + ", " + QKeySequence(key).toString().toStdString());
      const Opened o = c.open();
      QApplication::setActiveWindow(o.window.get());
      ASSERT_TRUE(QTest::qWaitForWindowActive(o.window.get()));
      ASSERT_EQ(o.list->rowCount(), 3);
      auto* from = o.window->findChild<QWidget*>(QString::fromLatin1(c.from));
      ASSERT_NE(from, nullptr);

      testsupport::expectTabThenKeyTakesFirstRow(from, o.list, key, c.backwards);
    }
  }
}
