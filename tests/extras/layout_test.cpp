// Every control of the Extras windows lies wholly inside its window and its
// text fits its control, so nothing is cut off. With VENTORIX_GRAB_DIR set
// the windows are also saved as pictures there for a look.
#include "ConfigEdit.h"
#include "CurrencyConverter.h"
#include "PrefEdit.h"
#include "SystemTime.h"
#include "Update.h"
#include "extras_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTabWidget>

#include <memory>

namespace {

// The part of `w` that is visible inside its top-level window.
void expectInside(QWidget* window, QWidget* w) {
  const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
  EXPECT_TRUE(window->rect().contains(inWindow))
      << window->objectName().toStdString() << ": " << w->objectName().toStdString();
  QWidget* parent = w->parentWidget();
  if (parent && parent != window && !qobject_cast<QTabWidget*>(parent)) {
    EXPECT_TRUE(parent->rect().contains(w->geometry()))
        << window->objectName().toStdString() << ": " << w->objectName().toStdString() << " in "
        << parent->objectName().toStdString();
  }
}

void expectTextFits(QWidget* window) {
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (!b->isVisibleTo(window) || b->text().isEmpty() || b->inherits("QTabBar")) continue;
    if (b->objectName().isEmpty()) continue;  // the tab bar's scroll buttons
    EXPECT_LE(b->sizeHint().width(), b->width() + 2) << b->objectName().toStdString();
  }
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(window) || l->wordWrap()) continue;
    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
        << window->objectName().toStdString() << ": " << l->text().toStdString();
  }
}

TEST(ExtrasLayout, NothingIsCutOff) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  std::vector<std::unique_ptr<QDialog>> windows;
  windows.emplace_back(new CurrencyConverter);
  windows.emplace_back(new SystemTime);
  windows.emplace_back(new PrefEdit);
  windows.emplace_back(new ConfigEdit);
  windows.emplace_back(new Update);
  const QString grabDir = qEnvironmentVariable("VENTORIX_GRAB_DIR");
  for (auto& w : windows) {
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    auto* tabs = w->findChild<QTabWidget*>();
    const int pages = tabs ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
      if (tabs) tabs->setCurrentIndex(page);
      for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->isVisibleTo(w.get()) && !c->objectName().isEmpty() &&
            !c->objectName().startsWith(QLatin1String("qt_")))
          expectInside(w.get(), c);
      }
      expectTextFits(w.get());
      if (!grabDir.isEmpty())
        w->grab().save(
            QDir(grabDir).filePath(w->objectName() + QString::number(page) + QStringLiteral(".png")));
    }
  }
}

}  // namespace
