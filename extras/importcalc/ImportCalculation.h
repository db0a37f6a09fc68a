// The import price calculator window: two tabs, the land route by truck and
// the sea route by container ship, each building up the cash cost price of
// imported goods clause by clause. It keeps nothing: every value is gone
// when the window closes.
#pragma once

#include <QDialog>

#include <vector>

class AmountField;
class QPushButton;
class QTabWidget;

class ImportCalculation : public QDialog {
  Q_OBJECT
 public:
  explicit ImportCalculation(QWidget* parent = nullptr);

  // Recomputes the land tab's six results from its eleven inputs.
  void LRecalc();
  // Recomputes the sea tab's seven results from its twelve inputs.
  void SRecalc();

 private:
  struct Row;
  QWidget* buildTab(const std::vector<Row>& rows, const char* const headers[4],
                    std::vector<AmountField*>& inputs, std::vector<AmountField*>& results, bool land);
  void Event_Open();
  void CmdClose_Action();

  QTabWidget* tabs_ = nullptr;
  QPushButton* close_ = nullptr;
  std::vector<AmountField*> landInputs_, landResults_, seaInputs_, seaResults_;
};
