// Picture canvas: reduction sizes, drops, placeholder, context command,
// disabled state.
#include "ImageCanvas.h"
#include "NSColorAddition.h"
#include "TestPictures.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Exercises ImageCanvas through generated pictures that come in as image data, as file links or as
// the toolkit's own drag events. A drop runs through HandleDrop(), which reduces a large picture,
// stores it as Content() and calls OnNewPicture; painting and PictureRect() then scale that
// content to the widget. Refused drops must leave the content and the count of new pictures alone.
// Tests that drop something call Open() first.
QImage picture(int w, int h, QColor c = Qt::red) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(c);
  return img;
}

// The size of the dropped picture and the size expected in the canvas afterwards.
struct SizeCase {
  int w, h, expectW, expectH;
};

class Reduction : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Reduction, DroppedPictureFitsInto435) {
  const SizeCase& c = GetParam();
  ImageCanvas canvas;
  canvas.Open();
  int newPictures = 0;
  canvas.OnNewPicture = [&] { ++newPictures; };
  QMimeData mime;
  mime.setImageData(picture(c.w, c.h));
  ASSERT_TRUE(canvas.HandleDrop(&mime));
  // The longer side becomes 435 and the other follows: 3000 * 435 / 4000 = 326.25, so 326.
  // Pictures within the limit keep their size and are not enlarged.
  EXPECT_EQ(canvas.Content().size(), QSize(c.expectW, c.expectH));
  EXPECT_EQ(newPictures, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Reduction,
                         ::testing::Values(SizeCase{4000, 3000, 435, 326}, SizeCase{1024, 768, 435, 326},
                                           SizeCase{300, 200, 300, 200}, SizeCase{50, 50, 50, 50}));

TEST(ImageCanvas, ResizeKeepsPicturesThatFitAndIgnoresBadMaxima) {
  const QImage small = picture(300, 200);
  // An equal cache key means the same image came back, not a scaled copy that only looks alike.
  EXPECT_EQ(ImageCanvas::ResizePicture(small, 435, 435).cacheKey(), small.cacheKey());
  // A maximum of 0 cannot be met, so the picture is returned at its own size.
  EXPECT_EQ(ImageCanvas::ResizePicture(picture(1000, 1000), 0, 435).size(), QSize(1000, 1000));
}

TEST(ImageCanvas, DrawsScaledAndCentred) {
  ImageCanvas canvas;
  canvas.resize(126, 126);
  // The scale is 126 / 435, so the height is 300 * 126 / 435 = 86.9 and the rest is split above
  // and below: (126 - 86.9) / 2 = 19.55.
  canvas.setContent(picture(435, 300));
  const QRectF r = canvas.PictureRect();
  EXPECT_NEAR(r.x(), 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.width(), 126.0);
  EXPECT_NEAR(r.height(), 86.9, 0.05);
  EXPECT_NEAR(r.y(), 19.55, 0.05);
  // For drawing, unlike on a drop, a small picture is enlarged to fill the widget.
  canvas.setContent(picture(50, 50));
  EXPECT_EQ(canvas.PictureRect(), QRectF(0, 0, 126, 126));
}

TEST(ImageCanvas, DropsOfFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath("bild.png");
  // Twice the limit in width, so both sides are halved to 435 and 50.
  ASSERT_TRUE(picture(870, 100).save(png));
  const QString junk = dir.filePath("kaputt.png");
  ASSERT_TRUE(testsupport::writeFile(junk, "kein Bild"));
  ImageCanvas canvas;
  canvas.Open();
  int newPictures = 0, errors = 0;
  canvas.OnNewPicture = [&] { ++newPictures; };
  canvas.OnError = [&](const QString& caption, const QString& message) {
    ++errors;
    EXPECT_TRUE(caption.startsWith("Bildfehler "));
    EXPECT_TRUE(message.startsWith("Das Bild konnte nicht geladen werden.\n"));
  };
  QMimeData good;
  good.setUrls({QUrl::fromLocalFile(png)});
  ASSERT_TRUE(canvas.HandleDrop(&good));
  EXPECT_EQ(canvas.Content().size(), QSize(435, 50));

  QMimeData bad;
  bad.setUrls({QUrl::fromLocalFile(junk)});
  EXPECT_FALSE(canvas.HandleDrop(&bad));
  QMimeData missing;
  missing.setUrls({QUrl::fromLocalFile(dir.filePath("fehlt.png"))});
  EXPECT_FALSE(canvas.HandleDrop(&missing));
  // Both failed drops left the earlier picture in place.
  EXPECT_EQ(canvas.Content().size(), QSize(435, 50));
  EXPECT_EQ(newPictures, 1);
  // At most one of the two failed drops may raise an error report.
  EXPECT_LE(errors, 1);
}

TEST(ImageCanvas, DisabledIgnoresDropsAndOffersNoMenu) {
  ImageCanvas canvas;
  canvas.Open();
  canvas.setContent(picture(10, 10));
  canvas.setEnabled(false);
  QMimeData mime;
  mime.setImageData(picture(20, 20));
  EXPECT_FALSE(canvas.HandleDrop(&mime));
  EXPECT_EQ(canvas.Content().size(), QSize(10, 10));
  EXPECT_EQ(canvas.BuildContextMenu(), nullptr);

  canvas.setEnabled(true);
  // The caller owns the returned menu, so the test deletes it through the pointer.
  std::unique_ptr<QMenu> menu(canvas.BuildContextMenu());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().first()->text(), "Bild löschen");
  int newPictures = 0;
  canvas.OnNewPicture = [&] { ++newPictures; };
  menu->actions().first()->trigger();
  EXPECT_TRUE(canvas.Content().isNull());
  // Deleting empties the canvas without calling OnNewPicture; an owner that relies on that
  // callback does not hear of it.
  EXPECT_EQ(newPictures, 0);
  // Enabled but empty, the canvas has nothing to delete and offers no menu.
  EXPECT_EQ(canvas.BuildContextMenu(), nullptr);
}

TEST(ImageCanvas, PaintsPlaceholderAndDisabledBackground) {
  ImageCanvas canvas;
  canvas.resize(126, 126);
  EXPECT_EQ(canvas.EmptyString(), "Produktfoto hierher ziehen");
  const QImage empty = canvas.grab().toImage();
  EXPECT_EQ(QColor(empty.pixel(2, 2)), NSColorAddition::ControlBackground_Color());
  // The square picture is enlarged to the whole widget, so the centre pixel tells whether it is
  // drawn: blue when enabled, plain background when disabled.
  canvas.setContent(picture(10, 10, Qt::blue));
  canvas.setEnabled(false);
  const QImage disabled = canvas.grab().toImage();
  EXPECT_EQ(QColor(disabled.pixel(63, 63)), NSColorAddition::WindowBackground_Color());
  canvas.setEnabled(true);
  // Disabling only hides the picture; the content is still there afterwards.
  EXPECT_EQ(QColor(canvas.grab().toImage().pixel(63, 63)), QColor(Qt::blue));
}

}  // namespace

// The toolkit's drag events: a picture file is accepted on entering and
// shown when dropped; a text file is refused on entering.
TEST(ImageCanvas, DragAndDropEventsOfTheToolkit) {
  QTemporaryDir dir;
  const QString png = dir.filePath("bild.png");
  ASSERT_TRUE(picture(100, 50).save(png));
  const QString txt = dir.filePath("notiz.txt");
  ASSERT_TRUE(testsupport::writeFile(txt, "Text"));
  ImageCanvas canvas;
  canvas.resize(200, 200);
  canvas.Open();
  canvas.show();
  const QPoint centre(100, 100);

  // An event keeps only a pointer to its data, so the data is declared first and outlives it.
  QMimeData text;
  text.setUrls({QUrl::fromLocalFile(txt)});
  QDragEnterEvent refused(centre, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  // sendEvent() delivers at once, so the answer can be read on the next line.
  QApplication::sendEvent(&canvas, &refused);
  EXPECT_FALSE(refused.isAccepted());

  QMimeData file;
  file.setUrls({QUrl::fromLocalFile(png)});
  QDragEnterEvent enter(centre, Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(centre), Qt::CopyAction, &file, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&canvas, &drop);
  EXPECT_TRUE(drop.isAccepted());
  // Below the limit of 435, so the size is unchanged.
  EXPECT_EQ(canvas.Content().size(), QSize(100, 50));
}
