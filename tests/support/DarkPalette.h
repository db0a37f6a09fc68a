// A dark palette for the tests that look at windows in dark mode, and a
// guard that restores the application's palette.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace testsupport {

inline QPalette darkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(40, 40, 42));
  p.setColor(QPalette::WindowText, QColor(230, 230, 230));
  p.setColor(QPalette::Base, QColor(28, 28, 30));
  p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
  p.setColor(QPalette::Text, QColor(235, 235, 235));
  p.setColor(QPalette::Button, QColor(55, 55, 58));
  p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  p.setColor(QPalette::Highlight, QColor(40, 110, 200));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Light, QColor(70, 70, 72));
  p.setColor(QPalette::Mid, QColor(90, 90, 92));
  p.setColor(QPalette::Dark, QColor(20, 20, 20));
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(120, 120, 124));
  p.setColor(QPalette::Disabled, QPalette::Light, QColor(40, 40, 42));
  return p;
}

// Restores the application's palette when it goes.
class PaletteGuard {
 public:
  PaletteGuard() : saved_(QApplication::palette()) {}
  ~PaletteGuard() { QApplication::setPalette(saved_); }
  PaletteGuard(const PaletteGuard&) = delete;
  PaletteGuard& operator=(const PaletteGuard&) = delete;

 private:
  QPalette saved_;
};

}  // namespace testsupport
