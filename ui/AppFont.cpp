// Application font and case-insensitive control lookup.
#include "AppFont.h"

#include <QApplication>
#include <QFont>

namespace ui {

QFont applicationFont() {
  QFont f(QString::fromLatin1(kAppFontFamily));
  // Pixels rather than points keep the text size independent of the screen's DPI.
  f.setPixelSize(kAppFontPixelSize);
  // Guides Qt to a sans-serif substitute when the family is not installed.
  f.setStyleHint(QFont::SansSerif);
  return f;
}

void applyApplicationFont() { QApplication::setFont(applicationFont()); }

QWidget* findControl(const QWidget* window, const QString& name) {
  if (!window) return nullptr;
  // Searches all levels below window; window's own name is not compared.
  const QList<QWidget*> all = window->findChildren<QWidget*>();
  for (QWidget* w : all) {
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  }
  return nullptr;
}

}  // namespace ui
