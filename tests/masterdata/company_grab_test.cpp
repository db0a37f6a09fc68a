// Pictures of the company and assortment editors (every tab) for a look at
// the layout, and no label of their designs cut off.
#include "AssortmentEdit.h"
#include "CompanyEdit.h"
#include "grab_support.h"
#include "masterdata_support.h"

#include <QComboBox>

using mdtest::LearningSituation;
using mdtest::Recorder;

TEST(CompanyGrab, EveryTabAndTheAssortmentEditorWithoutCutLabels) {
  Recorder rec;
  LearningSituation ls;
  {
    CompanyEdit w;
    grabtest::grabAll(w, QStringLiteral("ventorix_companyedit"));
    EXPECT_TRUE(grabtest::cutLabels(w).isEmpty()) << grabtest::cutLabels(w).join(", ").toStdString();
    w.resize(w.width(), w.height() + 120);
    EXPECT_TRUE(w.grab().save(grabtest::grabDir().filePath(QStringLiteral("ventorix_companyedit_tall.png"))));
    w.close();
  }
  AssortmentEdit a;
  a.popup(AssortmentEdit::Division)->setCurrentIndex(0);
  grabtest::grabAll(a, QStringLiteral("ventorix_assortmentedit"));
  EXPECT_TRUE(grabtest::cutLabels(a).isEmpty()) << grabtest::cutLabels(a).join(", ").toStdString();
  a.close();
}
