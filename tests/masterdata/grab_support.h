// Pictures of editor windows for a look at their layout, and the check that
// no label of a design is cut off. Pictures go to the folder named by
// VENTORIX_GRAB_DIR, else to the temporary folder.
#pragma once

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace grabtest {

inline QDir grabDir() {
  const QString dir = qEnvironmentVariable("VENTORIX_GRAB_DIR");
  return dir.isEmpty() ? QDir::temp() : QDir(dir);
}

// Labels whose text needs more room than the design gives them.
inline QStringList cutLabels(const QWidget& w) {
  QStringList cut;
  for (const QLabel* label : w.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->wordWrap()) continue;
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (needed > label->width())
      cut << label->objectName() + QStringLiteral(" \"") + label->text() + QStringLiteral("\" needs ") +
                 QString::number(needed) + QStringLiteral(", has ") + QString::number(label->width());
  }
  return cut;
}

// Labels whose text comes within `gap` pixels of the field of the column to
// their left in the same row, or whose text overlaps a field. Compared in
// the coordinates of the label's parent.
inline QStringList crowdedLabels(const QWidget& w, int gap = 6) {
  QStringList crowded;
  for (const QLabel* label : w.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || label->wordWrap() || !label->parentWidget()) continue;
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    const QRect text(label->x(), label->y(), needed, label->height());
    for (const QWidget* field : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (field == label || qobject_cast<const QLabel*>(field) || field->isHidden()) continue;
      const QRect f = field->geometry();
      if (f.bottom() < text.top() || f.top() > text.bottom()) continue;  // another row
      const bool leftNeighbour = f.right() < text.left() && text.left() - f.right() <= gap;
      if (leftNeighbour || f.intersects(text))
        crowded << label->objectName() + QStringLiteral(" \"") + label->text() + QStringLiteral("\" near ") +
                       field->objectName();
    }
  }
  return crowded;
}

// Shows the window and writes one picture per page of its tab panel
// "TabPanel1" (`stem`_N.png), or one picture (`stem`.png) without one.
inline void grabAll(QWidget& w, const QString& stem) {
  w.show();
  QTest::qWait(0);
  if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("TabPanel1"))) {
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      EXPECT_TRUE(w.grab().save(grabDir().filePath(stem + QStringLiteral("_%1.png").arg(i))));
    }
    tabs->setCurrentIndex(0);
  } else {
    EXPECT_TRUE(w.grab().save(grabDir().filePath(stem + QStringLiteral(".png"))));
  }
}

}  // namespace grabtest
