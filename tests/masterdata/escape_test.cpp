// Escape in every editor, with typed data in a field: where the window has a
// cancel button, Escape does exactly what that button does; where it has
// none, Escape does nothing and the typed text stays.
#include "AgentsEdit.h"
#include "AssortmentEdit.h"
#include "CashierEdit.h"
#include "CompanyEdit.h"
#include "CustomerEdit.h"
#include "SupplierEdit.h"
#include "TasksEdit.h"
#include "TaxEdit.h"
#include "UnitEdit.h"
#include "UserEdit.h"
#include "masterdata_support.h"

#include <QLineEdit>

#include <memory>

using namespace mdtest;

namespace {

struct EscapeCase {
  const char* window;
  std::function<std::unique_ptr<QDialog>()> make;
  const char* field;  // a field the user types into
  bool hasCancelButton;
};

// Starts a new row where the window has "Neu", so its fields take input.
void startNewRow(QDialog* w) {
  if (auto* frame = qobject_cast<MasterDataFrame*>(w)) click(frame->pushNew());
}

template <class T>
std::function<std::unique_ptr<QDialog>()> maker() {
  return [] { return std::make_unique<T>(); };
}

}  // namespace

TEST(EditorEscape, FollowsTheCancelButtonOrDoesNothing) {
  const std::vector<EscapeCase> cases = {
      {"CashierEdit", maker<CashierEdit>(), "EditLocation", false},
      {"AgentsEdit", maker<AgentsEdit>(), "EditMatchcode", false},
      {"TasksEdit", maker<TasksEdit>(), "EditMatchcode", false},
      {"AssortmentEdit", maker<AssortmentEdit>(), "EditDivisionName", false},
      {"UnitEdit", maker<UnitEdit>(), "EditName", true},
      {"TaxEdit", maker<TaxEdit>(), "EditType", true},
      {"UserEdit", maker<UserEdit>(), "EditName", true},
      {"SupplierEdit", maker<SupplierEdit>(), "EditMatchcode", true},
      {"CustomerEdit", maker<CustomerEdit>(), "EditNumber", true},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.window);
    LearningSituation stores;
    Recorder rec;
    std::unique_ptr<QDialog> w = c.make();
    w->show();
    w->activateWindow();
    startNewRow(w.get());
    QLineEdit* field = nullptr;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
      if (e->objectName().compare(QString::fromLatin1(c.field), Qt::CaseInsensitive) == 0) field = e;
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->isEnabled());
    typeInto(field, QStringLiteral("Getippt"));
    ASSERT_EQ(field->text(), QStringLiteral("Getippt"));

    QTest::keyClick(field, Qt::Key_Escape);
    if (c.hasCancelButton) {
      // "Schließen" closes the window.
      EXPECT_FALSE(w->isVisible());
    } else {
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(field->text(), QStringLiteral("Getippt"));
      EXPECT_TRUE(field->isEnabled());
    }
    w->close();
  }
}

TEST(EditorEscape, CompanyEditorKeepsWhatWasTypedLikeItsCloseButton) {
  LearningSituation stores;
  Recorder rec;
  CompanyEdit w;
  w.show();
  w.activateWindow();
  auto* name = control(&w, "EditName1");
  typeInto(name, QStringLiteral("Neuer Name GmbH"));
  QTest::keyClick(name, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  // "Schließen" stores the fields; so does Escape.
  EXPECT_EQ(stores.storedPref(QStringLiteral("company.EditName1")), QStringLiteral("Neuer Name GmbH"));
}
