// The export preview: sized to the page, a white page under the caller's
// drawing with the caller's values, and print and PDF buttons that say so
// while printing is not there.
#include "ExportPreviewWindow.h"
#include "HookScope.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(NoteEditPreview, SizedToThePageAndDrawnWithTheCallersValues) {
  QList<double> seen;
  int calls = 0;
  ExportPreviewWindow w(
      742.5, 525, 1, 2, 3, 4, 5, 0.25, 0.5, 6,
      [&](QPainter& g, double a, double b, double c, double d, double e, double sx, double sy, double line) {
        ++calls;
        seen = {a, b, c, d, e, sx, sy, line};
        g.fillRect(QRect(10, 10, 5, 5), Qt::red);
      });
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Exportvorschau"));
  EXPECT_EQ(w.size(), QSize(742, 559));
  EXPECT_EQ(w.PreviewCanvas->size(), QSize(742, 525));
  const QImage page = w.PreviewCanvas->grab().toImage();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, (QList<double>{1, 2, 3, 4, 5, 0.25, 0.5, 6}));
  EXPECT_EQ(page.pixelColor(100, 100), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(12, 12), QColor(Qt::red));
  w.PreviewCanvas->grab();
  EXPECT_EQ(calls, 2);
}

TEST(NoteEditPreview, WithoutAProcedureNothingIsPaintedAndUnsetPrintHooksShowNothing) {
  QStringList messages;
  HookScope hooks(
      messagesInto(messages), [](const QString&) {}, 0);
  ExportPreviewWindow w(600, 366, 0, 0, 0, 0, 0, 1, 1, 0, {});
  EXPECT_EQ(w.size(), QSize(600, 400));
  w.PreviewCanvas->grab();
  w.PushButton2->click();
  w.PushButton3->click();
  EXPECT_TRUE(messages.isEmpty());  // unset hooks are a start-up error, not a notice
  int printed = 0;
  ExportPreviewWindow::PrintHook() = [&printed](ExportPreviewWindow&) { ++printed; };
  w.PushButton2->click();
  ExportPreviewWindow::PrintHook() = nullptr;
  EXPECT_EQ(printed, 1);
}

// The window has no cancel button: Escape leaves it open; "Schließen"
// closes it.
TEST(NoteEditPreview, EscapeDoesNothingAndSchliessenCloses) {
  ExportPreviewWindow w(600, 366, 0, 0, 0, 0, 0, 1, 1, 0, {});
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  int finished = 0;
  QObject::connect(&w, &QDialog::finished, [&finished] { ++finished; });
  QTest::keyClick(&w, Qt::Key_Escape);
  QTest::keyClick(w.PushButton2, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(finished, 0);
  w.PushButton1->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(finished, 1);
}

}  // namespace
