// A list whose rows are painted in the system's alternating row colours and
// the selected rows in the system's selection colour. Rows below the last
// one alternate the same way. Windows can't paint its cell backgrounds.
#pragma once

#include <QTableWidget>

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

  // The default row height (18 px, as the program's lists).
  static constexpr int kRowHeight = 18;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool rowSelected(int row) const;
};
