// A list whose marked row is the record of a form asks before any move of
// the mark, whatever key or letter moves it; refused, the mark and the
// current row stay.
#include "AskedRowSelection.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A way to move the mark, run on a list whose row 2 is marked.
struct Move {
  const char* name;
  std::function<void(QTableWidget* list)> move;
  int to;  // the first marked row the move asks about (-1: none)
};

void keys(QTableWidget* list, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(list, key, modifiers);
}

// The marked row, -1 for none and -2 for several, so that a mark on more than one row cannot pass
// for either of the other cases.
int markedRow(const QTableWidget* list) {
  const QModelIndexList rows = list->selectionModel()->selectedRows();
  return rows.size() == 1 ? rows.constFirst().row() : (rows.isEmpty() ? -1 : -2);
}

}  // namespace

TEST(AskedRowSelection, EveryMoveOfTheMarkIsAskedAboutOnceAndARefusalMovesNothing) {
  constexpr int from = 2;
  // The expected rows follow from the start at row 2 in a list of six: Page Up reaches row 0, and
  // E finds "Emil" in row 4, the one name with that initial. Ctrl+Space takes the mark off the
  // current row, which is asked about as -1.
  const std::vector<Move> moves = {
      {"Down", [](QTableWidget* l) { keys(l, Qt::Key_Down); }, 3},
      {"Up", [](QTableWidget* l) { keys(l, Qt::Key_Up); }, 1},
      {"Page Up", [](QTableWidget* l) { keys(l, Qt::Key_PageUp); }, 0},
      {"Ctrl+Home", [](QTableWidget* l) { keys(l, Qt::Key_Home, Qt::ControlModifier); }, 0},
      {"Ctrl+End", [](QTableWidget* l) { keys(l, Qt::Key_End, Qt::ControlModifier); }, 5},
      {"Ctrl+Space", [](QTableWidget* l) { keys(l, Qt::Key_Space, Qt::ControlModifier); }, -1},
      {"a typed letter", [](QTableWidget* l) { keys(l, Qt::Key_E); }, 4},
      {"a click",
       [](QTableWidget* l) {
         QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                           l->visualRect(l->model()->index(4, 1)).center());
       },
       4},
  };
  for (const Move& m : moves) {
    for (const bool allow : {false, true}) {
      SCOPED_TRACE(std::string(m.name) + (allow ? ", allowed" : ", refused"));
      // A new list for each move and answer, so that no mark, focus or search text carries over.
      QTableWidget list(6, 2);
      const char* names[] = {"Anton", "Berta", "Cäsar", "Dora", "Emil", "Friedrich"};
      for (int r = 0; r < 6; ++r) {
        list.setItem(r, 0, new QTableWidgetItem(QString::fromUtf8(names[r])));
        list.setItem(r, 1, new QTableWidgetItem(QString::number(r)));
      }
      list.setSelectionBehavior(QAbstractItemView::SelectRows);
      list.setSelectionMode(QAbstractItemView::SingleSelection);
      list.setEditTriggers(QAbstractItemView::NoEditTriggers);
      ui::AskedRowSelection* selection = ui::AskedRowSelection::install(&list);
      ASSERT_EQ(list.selectionModel(), selection);
      // The starting row is marked while `mayMarkRow` is still unset, so this move does not appear
      // in `asked`.
      list.setCurrentCell(from, 0);
      ASSERT_EQ(markedRow(&list), from);
      list.show();
      QApplication::setActiveWindow(&list);
      // The keys need a list that has the focus in an active window.
      ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
      list.setFocus();

      QList<int> asked;
      selection->mayMarkRow = [&](int row) {
        asked << row;
        return allow;
      };
      m.move(&list);
      // Comparing the whole list checks the row and also that the question came once.
      EXPECT_EQ(asked, QList<int>{m.to});
      const int expected = allow ? m.to : from;
      EXPECT_EQ(markedRow(&list), expected);
      // After an allowed Ctrl+Space no row is marked, and the current row is left unchecked.
      if (expected >= 0) {
        EXPECT_EQ(list.currentRow(), expected);
      }
    }
  }
}
