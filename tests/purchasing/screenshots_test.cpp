// Pictures of the purchasing windows and the picking-list page with the
// template data (window_walk.h), for looking at them (run under Xvfb with
// --gtest_also_run_disabled_tests and VENTORIX_SCREENSHOTS=<folder>).
#include "window_walk.h"

#include <QApplication>
#include <QDir>

namespace {

TEST(DISABLED_Screenshots, PurchasingWindows) {
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  const QString folder = qEnvironmentVariable("VENTORIX_SCREENSHOTS", QDir::tempPath());
  ptest::walkPurchasingWindows(ls, [&](const QString& stop, QWidget& w) {
    w.show();
    QApplication::processEvents();
    QString name = stop.toLower();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    EXPECT_TRUE(w.window()->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
  });
}

}  // namespace
