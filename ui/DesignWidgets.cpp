#include "DesignWidgets.h"

#include "AlternateList.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace DesignWidgets {

QPlainTextEdit* textArea(QWidget* parent) {
  auto* a = new QPlainTextEdit(parent);
  a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  a->setTabChangesFocus(true);
  return a;
}

QPushButton* button(const QString& text, QWidget* parent, bool isDefault) {
  auto* b = new QPushButton(text, parent);
  b->setAutoDefault(false);
  if (isDefault) b->setDefault(true);
  return b;
}

AlternateList* list(QWidget* parent) {
  auto* l = new AlternateList(parent);
  l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return l;
}

}  // namespace DesignWidgets
