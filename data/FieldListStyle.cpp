// Column set-up of the program's lists from a field table.
#include "FieldListStyle.h"

#include "AlternateList.h"
#include "global/VazizoduLayout.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace {

// Keeps the column widths in step with the list's width.
class WidthKeeper : public QObject {
 public:
  // The list is the parent and so deletes the keeper with itself. The object name is how ListStyle
  // finds an earlier keeper. The filter sits on the viewport, since its width is what the columns
  // can fill, without headers and scroll bars. apply() runs at once, so the columns must exist by
  // now.
  WidthKeeper(QTableWidget* list, QStringList widths)
      : QObject(list), list_(list), widths_(std::move(widths)) {
    setObjectName(QStringLiteral("FieldListStyleWidths"));
    list_->viewport()->installEventFilter(this);
    apply();
  }

  // Works in two passes, because a "*" column can be sized only when all the fixed and percentage
  // widths are known. With a viewport of 600 and "15%,0%,80,*" the first column gets 90, the
  // second is hidden, the third gets 80, and the star gets 600 - 170 = 430.
  void apply() {
    const int total = list_->viewport()->width();
    int used = 0;
    int stars = 0;
    for (int i = 0; i < widths_.size(); ++i) {
      const QString w = widths_[i].trimmed();
      const bool hidden = w.isEmpty() || w == QLatin1String("0") || w == QLatin1String("0%");
      list_->setColumnHidden(i, hidden);
      if (hidden) continue;
      if (w == QLatin1String("*")) {
        ++stars;
        continue;
      }
      QString number = w;
      number.remove(QLatin1Char('%'));
      // Integer division rounds down: 15% of 333 gives 49 pixels.
      const int px = w.endsWith(QLatin1Char('%')) ? total * number.toInt() / 100 : number.toInt();
      list_->setColumnWidth(i, std::max(px, 0));
      used += std::max(px, 0);
    }
    if (stars == 0) return;
    // Stars share the rest equally, but get at least 20 pixels each, so they stay visible when the
    // other columns already fill the list.
    const int rest = std::max((total - used) / stars, 20);
    for (int i = 0; i < widths_.size(); ++i)
      if (widths_[i].trimmed() == QLatin1String("*")) list_->setColumnWidth(i, rest);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) apply();
    // The base filter returns false, so the viewport still handles its own resize.
    return QObject::eventFilter(watched, event);
  }

 private:
  QTableWidget* list_;
  QStringList widths_;
};

}  // namespace

namespace Vazizodu {

void ListStyle(QTableWidget* list, int fieldCount, const FieldTable& fields) {
  if (!list) return;
  const ListStyleSpec spec = ListStyleOf(fields, std::clamp(fieldCount, 0, fields.fieldCount()));
  list->verticalHeader()->setDefaultSectionSize(spec.rowHeight);
  list->verticalHeader()->setVisible(false);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setColumnCount(spec.columnCount);
  QStringList headings;
  for (const ListColumnStyle& c : spec.columns) headings << c.heading;
  list->setHorizontalHeaderLabels(headings);
  for (int i = 0; i < spec.columnCount; ++i) {
    const Qt::Alignment align = spec.columns[static_cast<size_t>(i)].decimalAligned
                                    ? (Qt::AlignRight | Qt::AlignVCenter)
                                    : (Qt::AlignLeft | Qt::AlignVCenter);
    if (QTableWidgetItem* header = list->horizontalHeaderItem(i)) header->setTextAlignment(align);
    // A plain QTableWidget has no column layout of this sort; there only the heading's alignment
    // is set.
    if (auto* alternate = qobject_cast<AlternateList*>(list))
      alternate->setColumnLayout(i, {spec.columns[static_cast<size_t>(i)].decimalAligned,
                                     spec.columns[static_cast<size_t>(i)].alignmentOffset});
  }
  QStringList widths = spec.columnWidths.split(QLatin1Char(','));
  // Splitting "15%,*," yields "15%", "*" and an empty text, which apply() would take for a hidden
  // third column.
  if (!widths.isEmpty()) widths.removeLast();  // every width is followed by ","
  // When a list is styled again, the old keeper has to go first, or it would keep setting the
  // former widths on each resize. Destroying it also removes its event filter.
  delete list->findChild<QObject*>(QStringLiteral("FieldListStyleWidths"), Qt::FindDirectChildrenOnly);
  new WidthKeeper(list, widths);
}

}  // namespace Vazizodu
