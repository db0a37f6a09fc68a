// List with alternating row colours.
#include "AlternateList.h"

#include "NSColorAddition.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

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
    const AlternateList::ColumnLayout* layout = list_->columnLayout(index.column());
    if (!layout || opt.features.testFlag(QStyleOptionViewItem::HasCheckIndicator) ||
        opt.features.testFlag(QStyleOptionViewItem::HasDecoration)) {
      QStyledItemDelegate::paint(g, opt, index);
      return;
    }
    // The text placed by the column's layout, cut with "…" where it does
    // not fit.
    const QRect cell = opt.rect;
    const QFontMetrics metrics(opt.font);
    const int x = AlternateList::TextLeft(*layout, opt.text, cell.width(), metrics, opt.displayAlignment);
    const QString shown = metrics.elidedText(opt.text, Qt::ElideRight, std::max(cell.width() - x - 2, 0));
    g->save();
    g->setClipRect(cell);
    g->setFont(opt.font);
    g->setPen(list_->CellTextColor(index.row()));
    const int baseline = cell.top() + (cell.height() + metrics.ascent() - metrics.descent()) / 2;
    g->drawText(cell.left() + x, baseline, shown);
    g->restore();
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
  // Tab and Shift+Tab go on in the window's tab order; the arrow keys move
  // within the list.
  setTabKeyNavigation(false);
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

void AlternateList::setColumnLayout(int column, ColumnLayout layout) {
  layouts_.insert(column, layout);
  viewport()->update();
}

const AlternateList::ColumnLayout* AlternateList::columnLayout(int column) const {
  const auto it = layouts_.constFind(column);
  return it == layouts_.constEnd() ? nullptr : &*it;
}

int AlternateList::TextLeft(const ColumnLayout& layout, const QString& text, int cellWidth,
                            const QFontMetrics& metrics, Qt::Alignment itemAlignment) {
  const int textWidth = metrics.horizontalAdvance(text);
  int x = layout.offset;
  if (layout.decimal) {
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    x = cellWidth + layout.offset - metrics.horizontalAdvance(comma >= 0 ? text.left(comma) : text);
    // A long fraction (an amount with its unit, say) still ends inside the cell.
    x = std::min(x, cellWidth - textWidth);
  } else if (itemAlignment & Qt::AlignRight) {
    x = cellWidth - textWidth - 5;
  }
  return std::max(x, 2);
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
