// List with alternating row colours.
#include "AlternateList.h"

#include "NSColorAddition.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Paints each cell's background from the list and its text in the row's
// text colour; the style draws no background of its own.
class AlternateDelegate : public QStyledItemDelegate {
 public:
  explicit AlternateDelegate(AlternateList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    g->fillRect(option.rect, list_->CellBackgroundColor(index.row()));
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.state &= ~QStyle::State_Selected;
    opt.state &= ~QStyle::State_HasFocus;
    opt.backgroundBrush = Qt::NoBrush;
    opt.palette.setColor(QPalette::Text, list_->CellTextColor(index.row()));
    opt.palette.setColor(QPalette::WindowText, list_->CellTextColor(index.row()));
    QStyledItemDelegate::paint(g, opt, index);
  }

 private:
  AlternateList* list_;
};

}  // namespace

AlternateList::AlternateList(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new AlternateDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setShowGrid(false);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  verticalHeader()->setMinimumSectionSize(kRowHeight);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  setFrameShape(QFrame::StyledPanel);
}

bool AlternateList::rowSelected(int row) const {
  // The first selected row and every other row the list reports selected.
  if (row < 0 || row >= rowCount() || !selectionModel()) return false;
  return selectionModel()->isRowSelected(row, QModelIndex());
}

QColor AlternateList::CellBackgroundColor(int row) const {
  if (rowSelected(row)) return NSColorAddition::SelectedContentBackground_Color();
  return row % 2 == 0 ? NSColorAddition::AlternatingContentBackground_Color0()
                      : NSColorAddition::AlternatingContentBackground_Color1();
}

QColor AlternateList::CellTextColor(int row) const {
  return rowSelected(row) ? NSColorAddition::SelectedText_Color() : NSColorAddition::Text_Color();
}

int AlternateList::AddRow(const QStringList& cells) {
  const int row = rowCount();
  insertRow(row);
  if (columnCount() < cells.size()) setColumnCount(static_cast<int>(cells.size()));
  for (int c = 0; c < cells.size(); ++c) setItem(row, c, new QTableWidgetItem(cells.at(c)));
  return row;
}

void AlternateList::paintEvent(QPaintEvent* event) {
  // Empty rows below the last one alternate like the rows above them.
  {
    QPainter g(viewport());
    const int h = verticalHeader()->defaultSectionSize();
    int y = 0;
    int row = 0;
    if (rowCount() > 0) {
      row = rowCount();
      y = rowViewportPosition(rowCount() - 1) + rowHeight(rowCount() - 1);
    }
    for (; y < viewport()->height(); y += h, ++row) {
      g.fillRect(QRect(0, y, viewport()->width(), h), CellBackgroundColor(row));
    }
  }
  QTableWidget::paintEvent(event);
}
