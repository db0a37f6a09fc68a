// A shown window lies wholly on the screen's free area: its frame (title
// bar included) not above, below or left of it, nor right of it unless the
// window is wider than the screen.
#pragma once

#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

namespace onscreen {

inline void expectWhollyOn(const QWidget& window, const QRect& screen) {
  const QRect frame = window.frameGeometry();
  EXPECT_GE(frame.top(), screen.top());
  EXPECT_LE(frame.bottom(), screen.bottom());
  EXPECT_GE(frame.left(), screen.left());
  if (frame.width() <= screen.width()) {
    EXPECT_LE(frame.right(), screen.right());
  }
}

}  // namespace onscreen
