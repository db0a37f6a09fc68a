// A canvas that shows one picture. Pictures (or JPEG/PNG files) dropped on
// it are reduced to fit 435 x 435 and stored; the context command "Bild
// löschen" removes the picture; without a picture it shows a placeholder.
// Disabled, it shows only the window background and ignores drops.
#pragma once

#include "NSColorAddition.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QMenu;
class QMimeData;

class ImageCanvas : public QWidget, public NSColorAddition::SystemColorChangeReceiver {
  Q_OBJECT
 public:
  explicit ImageCanvas(QWidget* parent = nullptr);

  // Largest stored picture: dropped pictures are reduced to fit this box.
  static constexpr int kMaxPictureSize = 435;

  // The picture shown; a null image when empty. Setting it repaints and
  // raises no event.
  const QImage& Content() const { return mContent; }
  void setContent(const QImage& picture);

  // Placeholder drawn while there is no picture.
  const QString& EmptyString() const { return mEmptyString; }
  void setEmptyString(const QString& text);

  // The control's open step: accepts drops of pictures and JPEG/PNG files,
  // then runs OnOpen.
  void Open();

  // The picture reduced to fit max width x max height (never enlarged);
  // the picture itself when it fits or when a maximum is not above 0.
  static QImage ResizePicture(const QImage& picture, int maxWidth, int maxHeight);

  // Handles a drop of `data` as a user's drop would; true when a picture
  // was stored.
  bool HandleDrop(const QMimeData* mime);

  // The context menu for the current state: "Bild löschen" while enabled
  // with a picture, else nullptr. The caller owns the menu.
  QMenu* BuildContextMenu(QWidget* parent = nullptr);
  // Runs a context command by its text ("Bild löschen" empties the canvas).
  void ContextualMenuAction(const QString& itemText);

  // Where the picture is drawn in the current size (for tests).
  QRectF PictureRect() const;

  void SystemColorsChanged() override { update(); }
  bool IsCanvasReceiver() const override { return true; }

  std::function<void()> OnOpen;
  std::function<void()> OnNewPicture;
  // caption "Bildfehler " + number, message "Das Bild konnte nicht geladen
  // werden." + line break + the error's text.
  std::function<void(const QString& caption, const QString& message)> OnError;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool acceptsFile(const QString& fileName) const;
  void raiseError(int number, const QString& text);

  QImage mContent;
  QString mEmptyString;
  QStringList acceptedTypes_;
};
