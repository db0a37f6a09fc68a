// Colour-following label.
#include "EnhancedLabel.h"

#include <QEvent>

EnhancedLabel::EnhancedLabel(QWidget* parent) : QLabel(parent) {}

EnhancedLabel::EnhancedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void EnhancedLabel::Open() {
  NSColorAddition::RegisterForSystemColorChangeNotification(this);
  SystemColorsChanged();
  if (OnOpen) OnOpen();
}

void EnhancedLabel::SetEnabled(bool enabled) {
  setEnabled(enabled);
  SystemColorsChanged();
}

void EnhancedLabel::SystemColorsChanged() {
  const QColor c =
      isEnabled() ? NSColorAddition::Label_Color() : NSColorAddition::DisabledControlText_Color();
  QPalette p = palette();
  p.setColor(QPalette::Active, QPalette::WindowText, c);
  p.setColor(QPalette::Inactive, QPalette::WindowText, c);
  p.setColor(QPalette::Disabled, QPalette::WindowText, c);
  setPalette(p);
  update();
}

QColor EnhancedLabel::TextColor() const { return palette().color(QPalette::Active, QPalette::WindowText); }

void EnhancedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // Enabling through a parent recolours too.
  if (event->type() == QEvent::EnabledChange) SystemColorsChanged();
}
