// "Kunden-Display": the customer display beside the cash register, two
// lines of large green monospaced text on a black rounded panel and a
// currency sign after the second line. The register writes it; it has no
// input of its own.
#pragma once

#include <QWidget>

class QLabel;

class CashierCustomerDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit CashierCustomerDisplay(QWidget* parent = nullptr);

  // Replaces both lines; the sign stays.
  void setDisplay(const QString& line1, const QString& line2);
  void setSign(const QString& sign);
  // The two lines as the register wrote them.
  QString line1() const;
  QString line2() const;

  QLabel* StaticLine1 = nullptr;
  QLabel* StaticLine2 = nullptr;
  QLabel* StaticSign = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
