#include "WindowFrame.h"

#include <QWidget>

namespace ui {

void frameWithoutButtons(QWidget* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace ui
