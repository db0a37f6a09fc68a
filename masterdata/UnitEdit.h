// The unit editor: the units of quantity (table "units", key and name) that
// the stock, cash-register and document windows offer in their unit lists.
#pragma once

#include "MasterDataFrame.h"

class UnitEdit : public MasterDataFrame {
  Q_OBJECT
 public:
  static constexpr int kFieldCount = 2;
  // Builds and opens the window ("Stammdaten - Einheiten bearbeiten").
  explicit UnitEdit(QWidget* parent = nullptr);

 protected:
  void initialize() override;
  // Refuses an empty name with a beep and
  // "*** Bitte geben Sie eine Bezeichnung für die Einheit an".
  void SaveRecord() override;
};
