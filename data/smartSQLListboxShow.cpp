// smartSQLListbox: showing a row set (column layout, rows with raw cell
// values and row keys), column and row-tag operations, column widths, cell
// painting and the sort column of header clicks.
#include "smartSQLListbox.h"

#include "ListboxDelegate.h"

#include "NSColorAddition.h"
#include "db/mSmartSQL.h"
#include "global/VazizoduFormat.h"

#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

using smartSQLKit::KitError;

namespace {
constexpr int kTagRole = Qt::UserRole + 1;
constexpr int kAlignRole = Qt::UserRole + 2;
constexpr int kOffsetRole = Qt::UserRole + 3;

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QTableWidgetItem* headerItemOf(QTableWidget* list, int column) {
  QTableWidgetItem* item = list->horizontalHeaderItem(column);
  if (!item) {
    item = new QTableWidgetItem();
    list->setHorizontalHeaderItem(column, item);
  }
  return item;
}
}  // namespace

// ---- column layout and rows -------------------------------------------------

void smartSQLListbox::SetupColumn(int column, const QString& header, const QString& field,
                                  const QString& code) {
  QTableWidgetItem* item = headerItemOf(this, column);
  item->setText(header);
  item->setData(kTagRole, field);
  Alignment alignment = Alignment::Default;
  int offset = 0;
  if (code == QLatin1String("I")) {
    alignment = Alignment::Right;
  } else if (code == QLatin1String("D") || code == QLatin1String("C")) {
    alignment = Alignment::Decimal;
    offset = -5;
  }
  item->setData(kAlignRole, static_cast<int>(alignment));
  item->setData(kOffsetRole, offset);
}

void smartSQLListbox::BuildColumns(const RowSet& rows) {
  QStringList widths;
  int shown = 0;
  setColumnCount(0);
  for (int i = 0; i < rows.ColumnCount(); ++i) {
    const QString name = rows.ColumnName(i);
    if (sameName(name, idName) && !ShowRowId) continue;
    QString header = OnLocalizedName ? OnLocalizedName(name) : QString();
    if (header.isEmpty()) header = name;
    setColumnCount(shown + 1);
    smartSQLKit::Log(ControlName() + QStringLiteral(" ShowRowset Fieldname: ") + name);
    QString code = mSmartSQL::TypeCodeForDeclaredType(rows.ColumnDeclaredType(i));
    if (OnCellTypeID) OnCellTypeID(name, code);
    mCellTypeIDs.insert(name.toLower(), code);
    widths << (OnColumnWidth ? OnColumnWidth(name) : QString());
    SetupColumn(shown, header, name, code);
    ++shown;
  }
  setColumnWidths(widths.join(QLatin1Char(',')));
  if (OnHeadersBuilt) OnHeadersBuilt();
  mInitialized = true;
}

void smartSQLListbox::ShowRowset(const RowSet& rows, qint64 keyToSelect) {
  try {
    const int n = rows.ColumnCount();
    if (!mInitialized) BuildColumns(rows);
    DeleteAllRows();
    const auto& all = rows.Rows();
    int r = 0;
    for (std::size_t p = static_cast<std::size_t>(std::max(0, rows.RowPosition())); p < all.size();
         ++p, ++r) {
      AddRow();
      const QVariantList& values = all[p];
      for (int i = 0; i < n; ++i) {
        const QString name = rows.ColumnName(i);
        const QVariant value = values.value(i);
        const bool isKey = sameName(name, idName);
        if (!isKey || ShowRowId) setCellTag(r, ColumnPosition(name), value);
        if (!isKey && CellType(name) == QLatin1String("B")) {
          item(r, ColumnPosition(name))
              ->setData(Qt::CheckStateRole, mSmartSQL::IsTrue(value) ? Qt::Checked : Qt::Unchecked);
        }
        if (isKey) {
          setRowTag(r, value);
          if (!mSmartSQL::IsNil(value) && value.toLongLong() == keyToSelect) setListIndex(r);
        }
      }
    }
    if (OnRowsetShown) OnRowsetShown();
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLListbox.ShowRowset"));
  }
}

void smartSQLListbox::ShowRowset(std::nullptr_t, qint64) {
  smartSQLKit::Log(QStringLiteral("Fehler ") + QString::number(smartSQLKit::kNilObjectError) +
                   QStringLiteral(" in smartSQLListbox.ShowRowset: Keine Zeilenmenge"));
}

void smartSQLListbox::ResetListbox() {
  mInitialized = false;
  DeleteAllRows();
}

int smartSQLListbox::AddRow() {
  const int row = rowCount();
  {
    SelectionGuard guard(this);
    insertRow(row);
  }
  setVerticalHeaderItem(row, new QTableWidgetItem());
  for (int c = 0; c < columnCount(); ++c) setItem(row, c, new QTableWidgetItem());
  return row;
}

void smartSQLListbox::RemoveRow(int row) {
  if (row < 0 || row >= rowCount())
    throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Zeile außerhalb der Liste"));
  const int previous = ListIndex();
  {
    SelectionGuard guard(this);
    removeRow(row);
  }
  RunSelectionChange(previous);
}

void smartSQLListbox::DeleteAllRows() {
  const int previous = ListIndex();
  {
    SelectionGuard guard(this);
    clearSelection();
    setRowCount(0);
  }
  RunSelectionChange(previous);
}

QVariant smartSQLListbox::RowTag(int row) const {
  if (row < 0 || row >= rowCount())
    throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Zeile außerhalb der Liste"));
  const QTableWidgetItem* header = verticalHeaderItem(row);
  return header ? header->data(kTagRole) : QVariant();
}

void smartSQLListbox::setRowTag(int row, const QVariant& tag) {
  if (row < 0 || row >= rowCount())
    throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Zeile außerhalb der Liste"));
  QTableWidgetItem* header = verticalHeaderItem(row);
  if (!header) {
    header = new QTableWidgetItem();
    setVerticalHeaderItem(row, header);
  }
  header->setData(kTagRole, tag);
}

QVariant smartSQLListbox::CellTag(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
    throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Zelle außerhalb der Liste"));
  const QTableWidgetItem* cell = item(row, column);
  return cell ? cell->data(kTagRole) : QVariant();
}

void smartSQLListbox::setCellTag(int row, int column, const QVariant& value) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
    throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Zelle außerhalb der Liste"));
  QTableWidgetItem* cell = item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem();
    setItem(row, column, cell);
  }
  cell->setData(kTagRole, value);
}

QString smartSQLListbox::ColumnField(int column) const {
  const QTableWidgetItem* header = horizontalHeaderItem(column);
  return header ? header->data(kTagRole).toString() : QString();
}

QString smartSQLListbox::Heading(int column) const {
  const QTableWidgetItem* header = horizontalHeaderItem(column);
  return header ? header->text() : QString();
}

smartSQLListbox::Alignment smartSQLListbox::ColumnAlignment(int column) const {
  const QTableWidgetItem* header = horizontalHeaderItem(column);
  return header ? static_cast<Alignment>(header->data(kAlignRole).toInt()) : Alignment::Default;
}

int smartSQLListbox::ColumnAlignmentOffset(int column) const {
  const QTableWidgetItem* header = horizontalHeaderItem(column);
  return header ? header->data(kOffsetRole).toInt() : 0;
}

QString smartSQLListbox::CellText(int row, int column) const {
  const QString field = ColumnField(column);
  QString text = Vazizodu::FormattedString(CellTag(row, column), CellType(field), QString(),
                                           Vazizodu::DateStyle::Medium, Vazizodu::DateStyle::Medium);
  if (OnCellText) OnCellText(row, column, field, text);
  return text;
}

QString smartSQLListbox::CellToolTip(int row, int column) const {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return QString();
  if (CellType(ColumnField(column)) == QLatin1String("B")) return QString();
  const QString text = CellText(row, column);
  if (fontMetrics().horizontalAdvance(text) + 10 <= columnWidth(column)) return QString();
  return Heading(column) + QStringLiteral(":\n") + text;
}

int smartSQLListbox::ColumnPosition(const QString& field) const {
  for (int c = columnCount() - 1; c >= 0; --c)
    if (sameName(ColumnField(c), field)) return c;
  return -1;
}

QString smartSQLListbox::CellType(const QString& field) const { return mCellTypeIDs.value(field.toLower()); }

void smartSQLListbox::MoveColumn(const QString& field, int position) {
  try {
    const int count = columnCount();
    QStringList headers, fields, widths = mColumnWidths.split(QLatin1Char(','));
    QList<int> alignments, offsets;
    while (widths.size() < count) widths << QString();
    while (widths.size() > count) widths.removeLast();
    for (int c = 0; c < count; ++c) {
      headers << Heading(c);
      fields << ColumnField(c);
      alignments << static_cast<int>(ColumnAlignment(c));
      offsets << ColumnAlignmentOffset(c);
    }
    const int d = ColumnPosition(field);
    if (d < 0) throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Spalte nicht gefunden: ") + field);
    if (position < 0 || position > count)
      throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Spaltenposition außerhalb der Liste"));
    const auto move = [d, position](auto& list) {
      list.insert(position, list.at(d));
      list.removeAt(d > position ? d + 1 : d);
    };
    move(headers);
    move(fields);
    move(widths);
    move(alignments);
    move(offsets);
    for (int c = 0; c < count; ++c) {
      QTableWidgetItem* item = headerItemOf(this, c);
      item->setText(headers.at(c));
      item->setData(kTagRole, fields.at(c));
      item->setData(kAlignRole, alignments.at(c));
      item->setData(kOffsetRole, offsets.at(c));
    }
    setColumnWidths(widths.join(QLatin1Char(',')));
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLListbox.MoveColumn"));
  }
}

int smartSQLListbox::RowWithTag(const QVariant& value) const {
  for (int r = rowCount() - 1; r >= 0; --r)
    if (RowTag(r) == value) return r;
  return -1;
}

void smartSQLListbox::SelectRowWithTag(const QVariant& value) {
  for (int r = 0; r < rowCount(); ++r) {
    if (RowTag(r) == value) {
      setListIndex(r);
      return;
    }
  }
}

// ---- column widths -------------------------------------------------------------

void smartSQLListbox::setColumnWidths(const QString& widths) {
  mColumnWidths = widths;
  ApplyColumnWidths();
}

void smartSQLListbox::ApplyColumnWidths() {
  const int count = columnCount();
  if (count == 0) return;
  const QStringList entries = mColumnWidths.split(QLatin1Char(','));
  const int total = std::max(0, viewport()->width());
  std::vector<double> fixed(static_cast<std::size_t>(count), 0.0),
      shares(static_cast<std::size_t>(count), 0.0);
  double used = 0.0, shareSum = 0.0;
  for (int c = 0; c < count; ++c) {
    QString entry = entries.value(c).trimmed();
    if (entry.isEmpty()) entry = QStringLiteral("*");
    const auto i = static_cast<std::size_t>(c);
    if (entry.endsWith(QLatin1Char('*'))) {
      bool ok = false;
      const double share = entry.chopped(1).trimmed().isEmpty() ? 1.0 : entry.chopped(1).toDouble(&ok);
      shares[i] = (ok || entry == QLatin1String("*")) ? std::max(0.0, share) : 1.0;
      shareSum += shares[i];
    } else if (entry.endsWith(QLatin1Char('%'))) {
      fixed[i] = std::max(0.0, entry.chopped(1).toDouble()) * total / 100.0;
      used += fixed[i];
    } else {
      fixed[i] = std::max(0.0, entry.toDouble());
      used += fixed[i];
    }
  }
  const double rest = std::max(0.0, total - used);
  for (int c = 0; c < count; ++c) {
    const auto i = static_cast<std::size_t>(c);
    const double width = shares[i] > 0.0 ? rest * shares[i] / shareSum : fixed[i];
    const int pixels = static_cast<int>(std::floor(width));
    setColumnHidden(c, pixels <= 0);
    if (pixels > 0) setColumnWidth(c, pixels);
  }
}

void smartSQLListbox::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  ApplyColumnWidths();
}

// ---- painting ---------------------------------------------------------------------

void smartSQLListbox::PaintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
  const int row = index.row();
  const int column = index.column();
  const QRect cell = option.rect;
  const bool isCurrent = row == ListIndex();
  const bool selected = isCurrent || (option.state & QStyle::State_Selected);
  painter->save();
  painter->translate(cell.topLeft());
  const QRect local(0, 0, cell.width(), cell.height());
  // Background.
  if (!(OnCellBackgroundPaint && OnCellBackgroundPaint(*painter, row, column, local))) {
    const QColor background = selected       ? NSColorAddition::SelectedContentBackground_Color()
                              : row % 2 == 0 ? NSColorAddition::AlternatingContentBackground_Color0()
                                             : NSColorAddition::AlternatingContentBackground_Color1();
    painter->fillRect(local, background);
  }
  // Text: formatted from the raw value at paint time.
  const QString field = ColumnField(column);
  const QString code = CellType(field);
  QString text = CellText(row, column);
  const QFontMetrics metrics(option.font);
  const int textWidth = metrics.horizontalAdvance(text);
  int x = 4;
  const Alignment alignment = ColumnAlignment(column);
  if (alignment == Alignment::Right) {
    x = local.width() - textWidth - 5;
  } else if (alignment == Alignment::Decimal) {
    // The decimal comma sits at the same place in every row.
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    const QString integerPart = comma >= 0 ? text.left(comma) : text;
    const QString fraction = code == QLatin1String("C") ? QStringLiteral(",00 €") : QStringLiteral(",00");
    x = local.width() + ColumnAlignmentOffset(column) - metrics.horizontalAdvance(fraction) -
        metrics.horizontalAdvance(integerPart);
  }
  if (alignment == Alignment::Right || alignment == Alignment::Decimal)
    x = std::min(x, local.width() - textWidth - 5);
  const int y = (local.height() + metrics.ascent() - metrics.descent()) / 2;
  painter->setFont(option.font);
  painter->setPen(isCurrent ? QColor(255, 255, 255) : NSColorAddition::Text_Color());
  const bool handled = OnCellTextPaint && OnCellTextPaint(*painter, row, column, x, y, field, text);
  if (!handled && code != QLatin1String("B")) painter->drawText(x, y, text);
  painter->restore();
  if (!handled && code == QLatin1String("B")) {
    // The check box of a yes/no column, drawn by the style.
    QStyleOptionViewItem boxOption(option);
    boxOption.state &= ~QStyle::State_Selected;
    boxOption.backgroundBrush = Qt::NoBrush;
    static_cast<smartSQLKit::ListboxDelegate*>(itemDelegate())->PaintDefault(painter, boxOption, index);
  }
}

// ---- sorting ------------------------------------------------------------------------

bool smartSQLListbox::setSortField(const QString& field, bool descending) {
  const int column = ColumnPosition(field);
  if (field.isEmpty() || column < 0) return false;
  mSortField = ColumnField(column);
  mSortDescending = descending;
  return true;
}

bool smartSQLListbox::AddSortOrder(cSmartSQL& statement, const QString& table) const {
  // The field is re-checked against the columns: only the list's own field
  // names reach the statement text.
  if (mSortField.isEmpty() || ColumnPosition(mSortField) < 0) return false;
  statement.AddOrderClause(mSortField, mSortDescending, table);
  return true;
}

void smartSQLListbox::HeaderClicked(int column) {
  // A new order reads the list anew and loads its record again.
  if (!MayLeaveRecord()) return;
  const QString field = ColumnField(column);
  if (!field.isEmpty()) setSortField(field, sameName(field, mSortField) ? !mSortDescending : false);
  if (OnHeaderPressed) OnHeaderPressed(column);
}
