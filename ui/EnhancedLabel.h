// A label drawn in the system label colour while enabled and the disabled
// text colour while disabled, following appearance changes.
#pragma once

#include "NSColorAddition.h"

#include <QLabel>

#include <functional>

class EnhancedLabel : public QLabel, public NSColorAddition::SystemColorChangeReceiver {
  Q_OBJECT
 public:
  explicit EnhancedLabel(QWidget* parent = nullptr);
  EnhancedLabel(const QString& text, QWidget* parent = nullptr);

  // The control's open step (the window calls it once, in creation order):
  // registers for colour changes, takes its colour, then runs OnOpen.
  void Open();

  // Sets the enabled state and recolours.
  void SetEnabled(bool enabled);

  // Label colour when enabled, disabled-text colour when disabled.
  void SystemColorsChanged() override;

  // The current text colour (for tests and painting).
  QColor TextColor() const;

  // Raised at the end of Open.
  std::function<void()> OnOpen;

 protected:
  void changeEvent(QEvent* event) override;
};
