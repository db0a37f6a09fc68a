// Test runner for the Extras windows: a QApplication on the offscreen
// platform with the program's application font.
#include "AppFont.h"
#include "OwnTempFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const testsupport::OwnTempFolder ownTemp;
  // Local times of the program-clock tests cross the daylight-saving
  // changes of Central Europe.
  qputenv("TZ", "Europe/Berlin");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::applyApplicationFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
