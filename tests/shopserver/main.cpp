// Test runner for the web-shop server: a QCoreApplication exists for the
// server processes the tests start and for application paths.
#include "OwnTempFolder.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const testsupport::OwnTempFolder ownTemp;
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
