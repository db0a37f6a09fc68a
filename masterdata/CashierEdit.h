// The cash-register editor: the rows of "cashier" (location, type, sales
// area in square metres) in the list-and-form frame.
#pragma once

#include "RegisterFrame.h"

class QLineEdit;

class CashierEdit : public RegisterFrame {
  Q_OBJECT
 public:
  explicit CashierEdit(QWidget* parent = nullptr);

  static constexpr int kFields = 4;
  // The location check's message.
  static QString locationMessage();

  void initialize() override;
  // Refuses an empty location; otherwise the frame's write.
  void SaveRecord() override;

  QLineEdit* EditLocation = nullptr;
  QLineEdit* EditType = nullptr;
  QLineEdit* EditSQM = nullptr;
};
