// Pictures of the company and assortment editors (every tab), written to the
// folder named by VENTORIX_GRAB_DIR for a look at the layout; skipped
// without it.
#include "AssortmentEdit.h"
#include "CompanyEdit.h"
#include "EnhancedTabPanel.h"

#include <QComboBox>
#include "masterdata_support.h"

#include <QDir>
#include <QPixmap>

using mdtest::LearningSituation;
using mdtest::Recorder;

TEST(CompanyGrab, WritesEveryTabAndTheAssortmentEditor) {
  const QString dir = qEnvironmentVariable("VENTORIX_GRAB_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "VENTORIX_GRAB_DIR not set";
  Recorder rec;
  LearningSituation ls;
  {
    CompanyEdit w;
    w.show();
    for (int i = 0; i < w.TabPanel1()->count(); ++i) {
      w.TabPanel1()->setCurrentIndex(i);
      EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QStringLiteral("company_tab%1.png").arg(i))));
    }
    w.resize(w.width(), w.height() + 120);
    EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QStringLiteral("company_tall.png"))));
    w.close();
  }
  AssortmentEdit a;
  a.show();
  a.popup(AssortmentEdit::Division)->setCurrentIndex(0);
  EXPECT_TRUE(a.grab().save(QDir(dir).filePath(QStringLiteral("assortment.png"))));
  a.close();
}
