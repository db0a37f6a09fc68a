// Test runner for the main-window layer: a QApplication (offscreen) with the
// program's application font, Liberation Sans at 13 pixels.
#include "OwnTempFolder.h"

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const testsupport::OwnTempFolder ownTemp;
  QApplication app(argc, argv);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(13);
  QApplication::setFont(font);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
