// The cash-register editor: the rows of "cashier" (location, type, sales
// area in square metres) in the list-and-form frame.
#pragma once

#include "MasterDataFrame.h"

class QLineEdit;

class CashierEdit : public MasterDataFrame {
  Q_OBJECT
 public:
  explicit CashierEdit(QWidget* parent = nullptr);

  static constexpr int kFields = 4;
  // The location check's message.
  static QString locationMessage();

  QLineEdit* EditLocation = nullptr;
  QLineEdit* EditType = nullptr;
  QLineEdit* EditSQM = nullptr;

 protected:
  void initialize() override;
  // Refuses an empty location; otherwise the frame's write.
  void SaveRecord() override;
};
