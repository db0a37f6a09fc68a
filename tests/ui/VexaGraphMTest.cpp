// Drawing a picture file into a picture well: the drawn size, the picture
// placed at the top left corner, and the two messages that leave the well
// as it was.
#include "HookScope.h"
#include "TestPictures.h"
#include "VexaGraphM.h"

#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(VexaGraphM, DrawnSizeFitsWidthOrHeight) {
  struct Case {
    QSize picture, well;
    QSizeF drawn;
  };
  const Case cases[] = {
      {{400, 200}, {100, 100}, {100, 50}},
      {{200, 400}, {100, 100}, {50, 100}},
      {{300, 200}, {100, 50}, {100, 200.0 / 3.0}},  // overhangs, cut at the bottom
      {{100, 100}, {132, 106}, {106, 106}},         // square: fitted to the height
      {{10, 5}, {100, 100}, {100, 50}},             // smaller pictures grow
      {{0, 100}, {100, 100}, {}},
  };
  for (const Case& c : cases) {
    const QSizeF got = VexaGraphM::drawnSize(c.picture, c.well);
    EXPECT_NEAR(got.width(), c.drawn.width(), 1e-9);
    EXPECT_NEAR(got.height(), c.drawn.height(), 1e-9);
  }
}

TEST(VexaGraphM, DrawsAtTheTopLeftAndReportsUnreadableFiles) {
  QStringList messages;
  Platform::Hooks hooks;
  hooks.message = [&](const QString& t) { messages << t; };
  HookScope scope(hooks, [](const QString&) {});
  QTemporaryDir tmp;
  ASSERT_TRUE(testsupport::writePicture(tmp.filePath("wide.png"), 400, 200));
  ASSERT_TRUE(testsupport::writeFile(tmp.filePath("broken.jpg"), "no picture"));

  QLabel well;
  well.resize(100, 100);
  VexaGraphM::drawFile2ImageWell(QString(), &well);
  EXPECT_TRUE(well.pixmap().isNull());
  VexaGraphM::drawFile2ImageWell(tmp.filePath("wide.png"), &well);
  const QImage shown = well.pixmap().toImage();
  ASSERT_EQ(shown.size(), QSize(100, 100));
  EXPECT_EQ(QColor(shown.pixel(50, 25)), QColor(Qt::red));
  EXPECT_EQ(qAlpha(shown.pixel(50, 75)), 0);  // below the drawn picture
  EXPECT_TRUE(messages.isEmpty());

  for (const QString& bad : {tmp.filePath("broken.jpg"), tmp.filePath("missing.jpg")}) {
    VexaGraphM::drawFile2ImageWell(bad, &well);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), "Bild  konnte nicht ausgelesen werden! Dateiname:" + bad);
    EXPECT_EQ(well.pixmap().toImage(), shown);
  }
  VexaGraphM::drawFile2ImageWell(tmp.path(), &well);
  EXPECT_EQ(messages.last(), "Bild  konnte nicht gefunden werden! Dateiname:" + tmp.path());
  EXPECT_EQ(well.pixmap().toImage(), shown);
}

}  // namespace
