// A separator line drawn in the system's tertiary label colour. It takes its
// colour when it opens and keeps it until SystemColorsChanged runs again.
#pragma once

#include "NSColorAddition.h"

#include <QWidget>

#include <functional>

class EnhancedLine : public QWidget, public NSColorAddition::SystemColorChangeReceiver {
  Q_OBJECT
 public:
  explicit EnhancedLine(QWidget* parent = nullptr);

  // The control's open step: takes the colour, then runs OnOpen. The line
  // does not register for colour changes.
  void Open();

  // The line colour becomes the tertiary label colour.
  void SystemColorsChanged() override;

  QColor LineColor() const { return color_; }

  std::function<void()> OnOpen;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};
