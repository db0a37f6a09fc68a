// The application font and control lookup shared by every window.
#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// Family and pixel size of the application font: the window layouts are
// designed around a 13-point system font, taken one point = one pixel.
inline constexpr const char* kAppFontFamily = "Liberation Sans";
inline constexpr int kAppFontPixelSize = 13;

// The application font (Liberation Sans, 13 px).
QFont applicationFont();
// Makes it the QApplication's font. Call once after the QApplication exists.
void applyApplicationFont();

// The first descendant of `window` whose objectName equals `name`, ignoring
// letter case; nullptr when there is none.
QWidget* findControl(const QWidget* window, const QString& name);

// As findControl, cast to T; nullptr when missing or of another class.
template <typename T>
T* findControlAs(const QWidget* window, const QString& name) {
  return qobject_cast<T*>(findControl(window, name));
}

}  // namespace ui
