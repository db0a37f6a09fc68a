// Where the document management window appears: back from the editor where
// it was, and always on the screen.
#include "notemgmt_fixture.h"
#include "OnScreen.h"

#include <QApplication>
#include <QScreen>

namespace {

using Fixture = NoteMgmtFixture;

QRect available(const QWidget* w) { return w->screen()->availableGeometry(); }

TEST_F(Fixture, TheWindowComesBackFromTheEditorWhereItWas) {
  NoteManagement* w = window();
  const QRect screen = available(w);
  // A place and size that fit the screen, frame included.
  const QRect placed(screen.left() + 30, screen.top() + 40, 700, 400);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    w->setGeometry(placed);
    select(4);
    w->PushEdit->click();
    ASSERT_NE(w->Editor(), nullptr);
    EXPECT_FALSE(w->isVisible());
    w->Editor()->PushAbort->click();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), placed);
  }
}

TEST_F(Fixture, TheWindowShowsWhollyOnTheScreen) {
  NoteManagement* w = window();
  const QRect screen = available(w);
  // Left partly below and right of the screen, then shown again.
  struct Case {
    int dx, dy;
  };
  const Case cases[] = {{0, screen.height() - 100}, {-400, -200}, {100, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
    w->setGeometry(QRect(screen.topLeft() + QPoint(c.dx, c.dy), w->size()));
    w->hide();
    w->show();
    QApplication::processEvents();
    onscreen::expectWhollyOn(*w, screen);
  }
}

}  // namespace
