// The ways a user moves a list beside a form to another row, for the tests
// that every one of them asks before an unsaved edit is dropped: the keys
// of the list (Ctrl+Space takes the mark off the row), a click on another
// row, a drag onto another row and a click on a column head. (Home and End
// stay in the row; a typed letter finds nothing in a list whose cells hold
// values and paint their texts.) Each move starts from row `from` (neither
// the first nor the last) of a list that has the focus; its answer is the
// row the list should mark after it.
//
// QuestionBoxes shows the program's real question box, modal as in the
// program, and answers it by pressing a button once it runs its loop.
#pragma once

#include "AppkitAddition.h"
#include "RKDesktopExtension.h"
#include "system/Platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace testsupport {

inline constexpr int kNoRow = -1;
inline constexpr int kOtherRow = -2;
inline constexpr int kAnyRow = -3;

struct ListMove {
  const char* name;
  // Moves the list; answers the row it should mark then: kNoRow for none,
  // kOtherRow for any other row than `from` (Page Down, whose step follows
  // the list's height), kAnyRow where the list is read anew (a sort).
  std::function<int(QTableWidget* list, int from)> move;
};

// The row of the first selected cell of `list`, -1 when none is selected.
inline int markedRow(const QTableWidget* list) {
  const QList<QTableWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : selected.constFirst()->row();
}

// The list marks row `now` after a move from row `from` that answered `to`.
inline void expectMovedTo(int now, int to, int from) {
  if (to >= 0 || to == kNoRow) {
    EXPECT_EQ(now, to);
  } else if (to == kOtherRow) {
    EXPECT_NE(now, from);
  }
}

inline int firstShownColumn(const QTableWidget* list) {
  for (int c = 0; c < list->columnCount(); ++c)
    if (!list->isColumnHidden(c) && list->columnWidth(c) > 0) return c;
  return 0;
}

inline std::vector<ListMove> listMoves() {
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers, int (*target)(const QTableWidget*, int)) {
    return [k, modifiers, target](QTableWidget* list, int from) {
      QTest::keyClick(list, k, modifiers);
      return target(list, from);
    };
  };
  const auto last = [](const QTableWidget* list, int) { return list->rowCount() - 1; };
  const auto first = [](const QTableWidget*, int) { return 0; };
  const auto cellCentre = [](QTableWidget* list, int row) {
    return list->visualRect(list->model()->index(row, firstShownColumn(list))).center();
  };
  return {
      {"Down", key(Qt::Key_Down, Qt::NoModifier, [](const QTableWidget*, int from) { return from + 1; })},
      {"Up", key(Qt::Key_Up, Qt::NoModifier, [](const QTableWidget*, int from) { return from - 1; })},
      {"Page Down",
       key(Qt::Key_PageDown, Qt::NoModifier, [](const QTableWidget*, int) { return kOtherRow; })},
      {"Page Up", key(Qt::Key_PageUp, Qt::NoModifier, first)},
      {"Ctrl+Home", key(Qt::Key_Home, Qt::ControlModifier, first)},
      {"Ctrl+End", key(Qt::Key_End, Qt::ControlModifier, last)},
      {"Ctrl+Space",
       key(Qt::Key_Space, Qt::ControlModifier, [](const QTableWidget*, int) { return kNoRow; })},
      {"a click",
       [cellCentre](QTableWidget* list, int from) {
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(list, from + 1));
         return from + 1;
       }},
      // Pressed on the marked row, dragged two rows down and let go there.
      {"a drag",
       [cellCentre](QTableWidget* list, int from) {
         QTest::mousePress(list->viewport(), Qt::LeftButton, {}, cellCentre(list, from));
         QTest::mouseMove(list->viewport(), cellCentre(list, from + 1));
         QTest::mouseMove(list->viewport(), cellCentre(list, from + 2));
         QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cellCentre(list, from + 2));
         return from + 2;
       }},
      // A click on a column head sorts the list anew: the shown row may stay.
      {"a column head",
       [](QTableWidget* list, int) {
         QHeaderView* header = list->horizontalHeader();
         const int column = firstShownColumn(list) + 1;
         const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                         header->height() / 2);
         QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
         return kAnyRow;
       }},
  };
}

class QuestionBoxes {
 public:
  QuestionBoxes() {
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [](const QString& t, int buttons, int icon, const QString& title) {
      return RKDesktopExtension::ShowAlert(t, buttons, icon, title);
    };
    h.beep = [] {};
    Platform::install(h);
    AppkitAddition::setAlertInspector([this](QMessageBox* box) {
      seen << box->windowTitle() + QLatin1Char('|') + box->text();
      QTimer::singleShot(0, box, [this, box] {
        for (QAbstractButton* b : box->buttons()) {
          if (b->text() == answer) {
            b->click();
            return;
          }
        }
        box->buttons().constFirst()->click();
      });
    });
  }
  ~QuestionBoxes() {
    AppkitAddition::setAlertInspector(nullptr);
    Platform::reset();
  }
  QuestionBoxes(const QuestionBoxes&) = delete;
  QuestionBoxes& operator=(const QuestionBoxes&) = delete;

  QString answer = QStringLiteral("Nein");  // the caption of the button pressed
  QStringList seen;                         // "title|text" of every box shown
  QStringList messages;
};

}  // namespace testsupport
