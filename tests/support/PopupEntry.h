// A popup's entry chosen by its tag (the stored row the entry stands for),
// as a user picks it from the list. Used by the window tests of the data
// layer and above.
#pragma once

#include "smartSQLPopupMenu.h"

#include <gtest/gtest.h>

namespace testsupport {

// Chooses the entry of `popup` whose tag is `tag`; a failure of the test
// when no entry has it.
inline void chooseEntry(smartSQLPopupMenu* popup, qint64 tag) {
  for (int i = 0; i < popup->count(); ++i) {
    if (popup->RowTag(i).toLongLong() == tag) {
      popup->setListIndex(i);
      return;
    }
  }
  ADD_FAILURE() << "no entry " << tag << " in " << popup->objectName().toStdString();
}

}  // namespace testsupport
