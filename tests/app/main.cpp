// Test runner of the application layer: the program's own application
// object (offscreen) with its application font.
#include "App.h"
#include "AppFont.h"
#include "OwnTempFolder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const testsupport::OwnTempFolder ownTemp;
  App app(argc, argv);
  ui::applyApplicationFont();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
