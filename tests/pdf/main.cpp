// Test runner for the PDF library: a QGuiApplication exists for the
// picture classes (offscreen platform).
#include "OwnTempFolder.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const testsupport::OwnTempFolder ownTemp;
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
