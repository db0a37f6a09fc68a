// A list whose rows are painted in the system's alternating row colours and
// the selected rows in the system's selection colour. Rows below the last
// one alternate the same way. Windows can't paint its cell backgrounds.
#pragma once

#include <QHash>
#include <QTableWidget>

class QFontMetrics;

class AlternateList : public QTableWidget {
  Q_OBJECT
 public:
  explicit AlternateList(QWidget* parent = nullptr);

  // The background colour of a row: selection colour when the row is the
  // current row or reported selected, else alternating colour 0 (even) or
  // 1 (odd). The column plays no part.
  QColor CellBackgroundColor(int row) const;

  // Text colour of a row: the selected-text colour for a selected row.
  QColor CellTextColor(int row) const;

  // Appends a row with the given cell texts and returns its index.
  int AddRow(const QStringList& cells);

  // How a column places its cell texts, as the list set-up of a field table
  // asks: a decimal column lines its numbers up on the decimal separator
  // (the last ","), `offset` pixels from the right edge (negative: left of
  // it); any other column indents its text `offset` pixels from the left,
  // or keeps right-aligned items 5 pixels from the right edge. A column
  // without a layout is painted by the style.
  struct ColumnLayout {
    bool decimal = false;
    int offset = 10;
  };
  void setColumnLayout(int column, ColumnLayout layout);
  const ColumnLayout* columnLayout(int column) const;
  // Where a cell text starts under `layout` in a cell `cellWidth` wide.
  static int TextLeft(const ColumnLayout& layout, const QString& text, int cellWidth,
                      const QFontMetrics& metrics, Qt::Alignment itemAlignment);

  // The default row height (18 px, as the program's lists).
  static constexpr int kRowHeight = 18;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool rowSelected(int row) const;
  QHash<int, ColumnLayout> layouts_;
};
