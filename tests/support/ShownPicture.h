// What a window's picture shows where a control lies: the control placed
// wholly inside the window, and text drawn inside it (ink: pixels clearly
// apart from the colour that fills most of the control's inside) or none.
// For the window tests that look at the picture, not only at the widgets.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace shownpicture {

// The rectangle of `w` in `window`'s coordinates, without `inset` pixels
// along each edge (the frame a field or button draws).
inline QRect placeIn(const QWidget* window, const QWidget* w, int inset = 0) {
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size()).adjusted(inset, inset, -inset, -inset);
}

// The pixels inside `rect` whose colour differs from the most frequent one
// there by more than 40 of 255 in one channel (the grey text of a disabled
// field still counts; the shading of a frame or a button does not).
inline int inkIn(const QImage& picture, const QRect& rect) {
  const QRect r = rect.intersected(picture.rect());
  QHash<QRgb, int> counts;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) ++counts[picture.pixel(x, y)];
  QRgb background = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), background = it.key();
  int ink = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = picture.pixel(x, y);
      if (std::abs(qRed(p) - qRed(background)) > 40 || std::abs(qGreen(p) - qGreen(background)) > 40 ||
          std::abs(qBlue(p) - qBlue(background)) > 40)
        ++ink;
    }
  return ink;
}

// The window's picture, as the screen would show it, scaled to its widgets'
// coordinates.
inline QImage pictureOf(QWidget* window) {
  const QImage image = window->grab().toImage();
  return image.size() == window->size() ? image : image.scaled(window->size());
}

// Where `w` draws its text, in `window`'s coordinates: a popup's edit
// field (without its arrow), a push button's inside (within its frame and
// bevel, whatever `inset`: the frame never counts as ink), else its
// rectangle less `inset` pixels.
inline QRect textPlaceIn(const QWidget* window, const QWidget* w, int inset) {
  if (const auto* button = qobject_cast<const QPushButton*>(w)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return QRect(button->mapTo(window, inside.topLeft()), inside.size()).adjusted(1, 1, -1, -1);
  }
  if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return QRect(combo->mapTo(window, field.topLeft()), field.size()).adjusted(1, 1, -1, -1);
  }
  return placeIn(window, w, inset);
}

// `w` is visible, lies wholly inside `window`, and `picture` shows text
// inside it (`drawn`) or an empty inside (`!drawn`).
inline void expectShown(const QImage& picture, const QWidget* window, const QWidget* w, bool drawn = true,
                        int inset = 4) {
  ASSERT_NE(w, nullptr);
  SCOPED_TRACE(w->objectName().toStdString());
  EXPECT_TRUE(w->isVisible());
  const QRect place = placeIn(window, w);
  EXPECT_TRUE(QRect(QPoint(0, 0), window->size()).contains(place))
      << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
  const int ink = inkIn(picture, textPlaceIn(window, w, inset));
  if (drawn) {
    EXPECT_GT(ink, 8) << "nothing drawn inside";
  } else {
    EXPECT_EQ(ink, 0) << "drawn inside";
  }
}

}  // namespace shownpicture
