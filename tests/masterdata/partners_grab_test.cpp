// Renders each partner editor once to a PNG in the temporary folder, so the
// layout can be looked at, and checks that no label of the design is cut
// off at the application font.
#include "CustomerEdit.h"
#include "SupplierEdit.h"
#include "UnitEdit.h"
#include "partners_support.h"

#include <QDir>
#include <QLabel>
#include <QTabWidget>

using namespace partnertest;

namespace {

// Labels whose text needs more room than the design gives them.
QStringList cutLabels(const QWidget& w) {
  QStringList cut;
  for (const QLabel* label : w.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
      cut << label->objectName() + QStringLiteral(" \"") + label->text() + QStringLiteral("\" needs ") +
                 QString::number(label->fontMetrics().horizontalAdvance(label->text())) +
                 QStringLiteral(", has ") + QString::number(label->width());
  }
  return cut;
}

void grabAll(QWidget& w, const QString& stem) {
  w.show();
  QTest::qWait(0);
  if (auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("TabPanel1"))) {
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      EXPECT_TRUE(w.grab().save(QDir::temp().filePath(stem + QStringLiteral("_%1.png").arg(i))));
    }
    tabs->setCurrentIndex(0);
  } else {
    EXPECT_TRUE(w.grab().save(QDir::temp().filePath(stem + QStringLiteral(".png"))));
  }
}

}  // namespace

TEST(PartnersGrab, WindowsRenderWithoutCutLabels) {
  TemplateStores stores;
  PARTNERS_NEED_TEMPLATE(stores);
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("true"));
  Recorder rec;
  UnitEdit unit;
  grabAll(unit, QStringLiteral("ventorix_unitedit"));
  EXPECT_TRUE(cutLabels(unit).isEmpty()) << cutLabels(unit).join(", ").toStdString();
  SupplierEdit supplier;
  grabAll(supplier, QStringLiteral("ventorix_supplieredit"));
  EXPECT_TRUE(cutLabels(supplier).isEmpty()) << cutLabels(supplier).join(", ").toStdString();
  CustomerEdit customer;
  grabAll(customer, QStringLiteral("ventorix_customeredit"));
  EXPECT_TRUE(cutLabels(customer).isEmpty()) << cutLabels(customer).join(", ").toStdString();
}
