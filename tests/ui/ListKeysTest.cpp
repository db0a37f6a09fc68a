// The first key in a list with no row chosen, for every kind of list the
// program builds: a table, a list and a tree, none of them set up for it.
#include "ListFocus.h"

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs one scenario over several lists and keys: a window with a text field and a list, focus
// moved to the list by Tab, then a single key. Each case supplies a builder for its list and the
// row that has to be selected afterwards. The lists are built with plain toolkit calls, so the
// behaviour under test has to come from outside them. Every pair of list and key gets a new
// window, because the first key already changes the selection.
struct ListCase {
  const char* kind;
  // Builds the list with its rows in `window`; the first row shown is
  // `firstShown`.
  std::function<QAbstractItemView*(QWidget* window)> build;
  // A row number of the model, not a position on screen: with row 0 hidden it is 1.
  int firstShown;
};

QTableWidget* table(QWidget* window) {
  auto* t = new QTableWidget(4, 3, window);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) t->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1/%2").arg(r).arg(c)));
  // Choosing a row selects all its cells, so the test gets several indexes of the same row.
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  return t;
}

}  // namespace

TEST(ListKeys, EveryKindOfListTakesItsFirstShownRowAtTheFirstKey) {
  const std::vector<ListCase> cases = {
      {"Tabelle", [](QWidget* w) { return table(w); }, 0},
      {"Tabelle, erste Zeile und Spalte verborgen",
       [](QWidget* w) {
         QTableWidget* t = table(w);
         t->setRowHidden(0, true);
         // With the first column hidden too, the cell at row 1, column 0 is not visible either.
         t->setColumnHidden(0, true);
         return t;
       },
       1},
      {"Liste",
       [](QWidget* w) {
         auto* l = new QListWidget(w);
         l->addItems({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
         return l;
       },
       0},
      {"Baum",
       [](QWidget* w) {
         auto* t = new QTreeWidget(w);
         t->setColumnCount(2);
         t->setRootIsDecorated(false);
         for (const char* text : {"eins", "zwei", "drei"})
           t->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(text), QStringLiteral("x")}));
         return t;
       },
       0},
  };
  for (const ListCase& c : cases) {
    for (const Qt::Key key : testsupport::firstRowKeys()) {
      SCOPED_TRACE(std::string(c.kind) + ", " + QKeySequence(key).toString().toStdString());
      QWidget window;
      auto* layout = new QVBoxLayout(&window);
      auto* field = new QLineEdit(&window);
      layout->addWidget(field);
      QAbstractItemView* list = c.build(&window);
      layout->addWidget(list);
      window.show();
      QApplication::setActiveWindow(&window);
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      // The scenario only counts if nothing is selected beforehand.
      ASSERT_FALSE(list->selectionModel()->hasSelection());

      field->setFocus(Qt::TabFocusReason);
      // The focus comes by a real Tab from the field, as for a user at the keyboard.
      QTest::keyClick(field, Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), list);
      QTest::keyClick(list, key);
      const QModelIndexList selected = list->selectionModel()->selectedIndexes();
      // Checked on its own, since the loop below would pass on an empty selection.
      EXPECT_FALSE(selected.isEmpty());
      for (const QModelIndex& index : selected) EXPECT_EQ(index.row(), c.firstShown);
      EXPECT_EQ(list->currentIndex().row(), c.firstShown);
      // The key must be used up by the list and not move the focus on.
      EXPECT_EQ(QApplication::focusWidget(), list);
    }
  }
}
