// "Bon-Drucker": the on-screen receipt printer beside the cash register. It
// records the register's printing commands on its roll (ReceiptRoll), shows
// the roll with the newest line at the bottom edge, scrolls back through
// earlier receipts, prints the whole roll on paper ("Drucken", with page
// breaks) and replays the last receipt for the register's key "Bon".
#pragma once

#include "NSColorAddition.h"
#include "ReceiptRoll.h"

#include <QWidget>

#include <functional>

class QPrinter;
class QPushButton;
class QScrollBar;

class CashierPrinter : public QWidget, public NSColorAddition::SystemColorChangeReceiver {
  Q_OBJECT
 public:
  explicit CashierPrinter(QWidget* parent = nullptr);

  static constexpr int kWindowWidth = 261;

  void clear();
  void newLine();
  void tabStop();
  // Index outside 0-20: "*** Dieser Tabstop darf nicht gesetzt werden." and
  // nothing changes.
  void setTabStop(int index, int position);
  void printLine(const QString& text);
  void printNumber(const QString& text);
  void tearLine(const QString& text);
  void redoLastReceipt();

  const ReceiptRoll& roll() const { return roll_; }
  int offset() const { return offset_; }

  // Draws the roll onto a printer: whole roll, black, 50 points from the
  // top-left corner, a new page whenever a page is full. Returns the number
  // of pages.
  int printRoll(QPrinter& printer);
  // "Drucken": the print dialog, then printRoll. The dialog goes through
  // this hook (tests answer it); by default the platform's print dialog.
  using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
  static void setPrintDialog(PrintDialog dialog);
  void PushButton1_Action();

  void SystemColorsChanged() override;

  QWidget* Canvas1 = nullptr;
  QScrollBar* ScrollBar1 = nullptr;
  QPushButton* PushButton1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Canvas;
  void recorded();
  void ScrollBar1_ValueChanged(int value);

  ReceiptRoll roll_;
  int offset_ = 0;
};
