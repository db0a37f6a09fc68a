// Test runner for the UI toolkit: a QApplication on the offscreen platform
// with the program's application font.
#include "AppFont.h"
#include "OwnTempFolder.h"
#include "PlatformHooks.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const testsupport::OwnTempFolder ownTemp;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ui::initializeBeforeApplication();
  QApplication app(argc, argv);
  ui::applyApplicationFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
