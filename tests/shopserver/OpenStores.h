// The shop's two stores opened in the test's own process as the server
// opens them: copies of the template stores, the database without the
// upgrade on opening, the cart's tax rates read afresh; all closed again
// after each test.
#pragma once

#include "CartItem.h"
#include "ShopTestServer.h"
#include "WorkerPool.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/FolderItem.h"

#include <gtest/gtest.h>

namespace shoptest {

class OpenStores : public ::testing::Test {
 protected:
  void SetUp() override {
    PrefDoc::setMainAppDir(FolderItem(f.prefs()));
    PrefDoc::initializeA();
    ASSERT_TRUE(PrefDoc::initialized());
    Datenbank::setUpgradeOnOpen(false);
    Datenbank::setMainAppDir(FolderItem(f.db()));
    Datenbank::initializeA();
    ASSERT_TRUE(Datenbank::initialised());
    shop::CartItem::resetTaxDictionary();
  }
  void TearDown() override {
    shop::WorkerPool::shared().drain();
    shop::CartItem::resetTaxDictionary();
    Datenbank::deinitialize();
    PrefDoc::deinitializeA();
    Datenbank::setUpgradeOnOpen(true);
  }
  Fixture f;
};

}  // namespace shoptest
