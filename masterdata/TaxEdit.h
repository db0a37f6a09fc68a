// The tax-rate editor: the rows of "tax" (designation and percentage) in the
// list-and-form frame, with the rule by which a typed percentage is read.
#pragma once

#include "MasterDataFrame.h"

class QLineEdit;

class TaxEdit : public MasterDataFrame {
  Q_OBJECT
 public:
  explicit TaxEdit(QWidget* parent = nullptr);

  static constexpr int kFields = 3;

  // The percentage a typed text stands for. German texts ("7,5", "1.234,5")
  // read as usual; a text with a point and no comma ("7.5") reads the point
  // as the decimal separator, since a rate has no thousands. No number: 0.
  static double readRate(const QString& text);
  // The text the engine stores for `text`: the same as typed, except that
  // a point-only decimal becomes its German form ("7.5" -> "7,5").
  static QString storableRate(const QString& text);

  QLineEdit* EditType = nullptr;
  QLineEdit* EditAmount = nullptr;

 protected:
  void initialize() override;
  // Designation present, percentage present, 0 < rate <= 100; then the write.
  void SaveRecord() override;
};
