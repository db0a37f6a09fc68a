// The selection that asks before its first marked row changes.
#include "AskedRowSelection.h"

#include <QAbstractItemView>

#include <utility>

namespace ui {

namespace {

int firstRowOf(const QItemSelection& selection) {
  int first = -1;
  for (const QItemSelectionRange& range : selection)
    if (range.isValid() && !range.isEmpty() && (first < 0 || range.top() < first)) first = range.top();
  return first;
}

// Sets a flag for a scope and gives it its value back at the end, also
// when a handler throws.
class Applying {
 public:
  explicit Applying(bool& flag) : mFlag(flag), mBefore(flag) { mFlag = true; }
  ~Applying() { mFlag = mBefore; }
  Applying(const Applying&) = delete;
  Applying& operator=(const Applying&) = delete;

 private:
  bool& mFlag;
  bool mBefore;
};

}  // namespace

AskedRowSelection::AskedRowSelection(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent) {}

AskedRowSelection* AskedRowSelection::install(QAbstractItemView* view) {
  QItemSelectionModel* before = view->selectionModel();
  auto* asked = new AskedRowSelection(view->model(), view);
  view->setSelectionModel(asked);
  delete before;
  return asked;
}

int AskedRowSelection::firstMarkedRow() const { return firstRowOf(selection()); }

int AskedRowSelection::firstMarkedRowAfter(const QItemSelection& change, SelectionFlags command) const {
  // The toolkit widens a change to whole rows before it applies it; the
  // rows it covers stay the same.
  QItemSelection widened;
  for (const QItemSelectionRange& range : change) {
    if (!range.isValid()) continue;
    if (command & Rows) {
      const QModelIndex parent = range.parent();
      const int lastColumn = model()->columnCount(parent) - 1;
      widened.append(QItemSelectionRange(model()->index(range.top(), 0, parent),
                                         model()->index(range.bottom(), lastColumn, parent)));
    } else {
      widened.append(range);
    }
  }
  QItemSelection after = (command & Clear) ? QItemSelection() : selection();
  after.merge(widened, command);
  return firstRowOf(after);
}

bool AskedRowSelection::mayApply(const QItemSelection& change, SelectionFlags command) {
  if (mApplying || !mayMarkRow || command == NoUpdate) return true;
  const int row = firstMarkedRowAfter(change, command);
  if (row == firstMarkedRow()) return true;
  return mayMarkRow(row);
}

void AskedRowSelection::setCurrentIndex(const QModelIndex& index, SelectionFlags command) {
  // Asked before the current row moves: a refused key leaves the list as it
  // was, and the next key goes on from the marked row.
  mRefusedRow.reset();
  const QItemSelection change(index, index);
  if (!mayApply(change, command)) {
    mRefusedRow = firstMarkedRowAfter(change, command);
    return;
  }
  const Applying applying(mApplying);
  QItemSelectionModel::setCurrentIndex(index, command);
}

void AskedRowSelection::select(const QModelIndex& index, SelectionFlags command) {
  select(QItemSelection(index, index), command);
}

void AskedRowSelection::select(const QItemSelection& selection, SelectionFlags command) {
  // A key's move comes as a current row and then once more as a selection
  // of its own: the answer given to the first stands for the second.
  if (const std::optional<int> refused = std::exchange(mRefusedRow, std::nullopt);
      refused && !mApplying && firstMarkedRowAfter(selection, command) == *refused)
    return;
  if (!mayApply(selection, command)) {
    // A press makes its row current before it selects it: refused, the
    // marked row is the current row again.
    const int marked = firstMarkedRow();
    if (marked >= 0 && currentIndex().row() != marked) {
      const Applying applying(mApplying);
      const int column = currentIndex().isValid() ? currentIndex().column() : 0;
      QItemSelectionModel::setCurrentIndex(model()->index(marked, column, currentIndex().parent()), NoUpdate);
    }
    return;
  }
  const Applying applying(mApplying);
  QItemSelectionModel::select(selection, command);
}

}  // namespace ui
