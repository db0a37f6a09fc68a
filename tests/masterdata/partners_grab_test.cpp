// Renders each partner editor once to a PNG in the temporary folder, so the
// layout can be looked at, and checks that no label of the design is cut
// off at the application font.
#include "CustomerEdit.h"
#include "SupplierEdit.h"
#include "UnitEdit.h"
#include "grab_support.h"
#include "masterdata_support.h"

using namespace mdtest;

using grabtest::crowdedLabels;
using grabtest::cutLabels;
using grabtest::grabAll;

TEST(PartnersGrab, WindowsRenderWithoutCutLabels) {
  LearningSituation stores;
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("true"));
  Recorder rec;
  UnitEdit unit;
  grabAll(unit, QStringLiteral("ventorix_unitedit"));
  EXPECT_TRUE(cutLabels(unit).isEmpty()) << cutLabels(unit).join(", ").toStdString();
  SupplierEdit supplier;
  grabAll(supplier, QStringLiteral("ventorix_supplieredit"));
  EXPECT_TRUE(cutLabels(supplier).isEmpty()) << cutLabels(supplier).join(", ").toStdString();
  EXPECT_TRUE(crowdedLabels(supplier).isEmpty()) << crowdedLabels(supplier).join(", ").toStdString();
  CustomerEdit customer;
  grabAll(customer, QStringLiteral("ventorix_customeredit"));
  EXPECT_TRUE(cutLabels(customer).isEmpty()) << cutLabels(customer).join(", ").toStdString();
}
