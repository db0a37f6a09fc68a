// Test runner for the core layer: a QCoreApplication exists for code that
// needs an event loop or application paths.
#include "OwnTempFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const testsupport::OwnTempFolder ownTemp;
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
