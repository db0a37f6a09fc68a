// The calculation tab on a page of its own, bound to a document list over
// the template's deal: what its fields show after the calculation, the
// tax classes' enabling, the key filter and the warning about rows outside
// the four classes.
#include "EnhancedLabel.h"
#include "HookScope.h"
#include "NoteEditCalculation.h"
#include "TemplateSituation.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the calculation tab on a bare page, without the editor around it, against the database of a
// LearningSituation. SetUp installs hooks that catch messages, fills a document list and lets
// NoteEditCalculation::Build put the fields on the page. A test then picks the document through
// owner or changes its rows, calls Calculate, and reads the results back by object name. Calculate
// has to come after such a change, since the fields are only compared as it leaves them.
struct CalcTab : ::testing::Test {
  testsupport::LearningSituation ls;
  QStringList messages;
  std::unique_ptr<HookScope> hooks;
  // Declared after hooks, messages and ls, so it is destroyed before them: the widgets go while
  // the hooks and the database are still there. It owns list and page as their Qt parent, which is
  // why those are plain pointers.
  std::unique_ptr<QWidget> window;
  smartSQLListbox* list = nullptr;
  QWidget* page = nullptr;
  // The lambda given to Build reads this member when it is called, so a test can switch documents
  // after SetUp by assigning it before Calculate.
  qint64 owner = 4;

  void SetUp() override {
    Platform::Hooks h;
    // Records the text and answers 1 at once, so a message neither blocks the run nor gets lost;
    // tests can assert that none came.
    h.messageRK = [this](const QString& t, int, int, const QString&) {
      messages << t;
      return 1;
    };
    h.beep = [] {};
    hooks = std::make_unique<HookScope>(h, [](const QString&) {});
    window = std::make_unique<QWidget>();
    list = new smartSQLListbox(window.get());
    list->TableName = QStringLiteral("notes");
    list->OnGetDatabase = [] { return Datenbank::db(); };
    list->ShowRowset(*ls.db().SelectSQL(QStringLiteral("SELECT _rowid, notenumber FROM notes")), 4);
    page = new QWidget(window.get());
    page->setGeometry(11, 26, 770, 390);
    NoteEditCalculation::Build(page, list, [this] { return owner; });
  }
  QString text(const char* name) { return NoteEditCalculation::Field(page, QLatin1String(name))->text(); }
  bool enabled(const char* name) { return page->findChild<QWidget*>(QLatin1String(name))->isEnabled(); }
};

// The figures hang together: 768,57 less 5 % is 730,14, which splits into 646,24 and 83,90. Taxes
// of 122,79 and 5,87 on these bring the total to 858,80.
TEST_F(CalcTab, TemplateInvoiceShowsItsTotals) {
  NoteEditCalculation::Calculate(page);
  EXPECT_EQ(text("EditRebate"), QStringLiteral("5,00 %"));
  EXPECT_EQ(text("EditNetAmountPreRebate"), QStringLiteral("768,57 €"));
  EXPECT_EQ(text("EditNetAmountPostRebate"), QStringLiteral("730,14 €"));
  EXPECT_EQ(text("EditTax1"), QStringLiteral("19,00 %"));
  EXPECT_EQ(text("EditTaxNet1"), QStringLiteral("646,24 €"));
  EXPECT_EQ(text("EditTax2"), QStringLiteral("7,00 %"));
  EXPECT_EQ(text("EditTaxNet2"), QStringLiteral("83,90 €"));
  EXPECT_EQ(text("EditTotalAmount"), QStringLiteral("858,80 €"));
  EXPECT_EQ(text("EditCashDiscount"), QStringLiteral("2,00 %"));
  // A class without rows may show either a lone percent sign or nothing; both count as no rate.
  EXPECT_TRUE(text("EditTax3").trimmed() == QStringLiteral("%") || text("EditTax3").isEmpty());
  EXPECT_FALSE(enabled("EditTax3"));
  EXPECT_FALSE(enabled("UST3Label"));
  EXPECT_TRUE(enabled("UST2Label"));
  EXPECT_TRUE(enabled("UST1Label"));
  EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("CalculationWarning"))->isVisible());
  EXPECT_TRUE(messages.isEmpty());
}

// With no items the net is zero and the class 2 field is disabled, yet it still shows a rate.
TEST_F(CalcTab, EmptyDocumentShowsTheDefaultRateOfClassTwo) {
  owner = -99;
  NoteEditCalculation::Calculate(page);
  EXPECT_EQ(text("EditNetAmountPreRebate"), QStringLiteral("0,00 €"));
  EXPECT_FALSE(enabled("EditTax2"));
  EXPECT_EQ(text("EditTax2"), QStringLiteral("7,00 %"));
  EXPECT_FALSE(enabled("UST2Label"));
  EXPECT_FALSE(enabled("EditTax1"));
}

TEST_F(CalcTab, RowOutsideTheClassesIsShownAsWarning) {
  ls.exec(QStringLiteral(
      "UPDATE noteitems SET taxid = 9 WHERE noteID = 4 AND productname1 = 'Proteinriegel Schoko'"));
  NoteEditCalculation::Calculate(page);
  // Qt reports a child as visible only when its ancestors are shown too, so the window must be
  // shown before isVisible can be true.
  window->show();
  QLabel* warning = page->findChild<QLabel*>(QStringLiteral("CalculationWarning"));
  EXPECT_TRUE(warning->isVisible());
  EXPECT_TRUE(warning->text().contains(QStringLiteral("Proteinriegel Schoko")));
  // The moved row still counts: the net equals that of the unchanged invoice.
  EXPECT_EQ(text("EditNetAmountPreRebate"), QStringLiteral("768,57 €"));
}

TEST_F(CalcTab, InputsAcceptDigitsAndSeparatorsOnly) {
  smartSQLTextField* rebate = NoteEditCalculation::Field(page, QStringLiteral("EditRebate"));
  for (const char* key : {"1", ",", "."}) EXPECT_TRUE(rebate->KeyPasses(QLatin1String(key))) << key;
  // Refusing the minus sign keeps a negative rebate from being typed.
  for (const char* key : {"a", " ", "-", "+"}) EXPECT_FALSE(rebate->KeyPasses(QLatin1String(key))) << key;
  EXPECT_EQ(rebate->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(NoteEditCalculation::Field(page, QStringLiteral("EditTotalAmount"))->focusPolicy(), Qt::NoFocus);
  // Calculate has not run in this test, so a computed field is still empty.
  EXPECT_TRUE(NoteEditCalculation::Field(page, QStringLiteral("EditTotalDoscunted"))->text().isEmpty());
  // This caption starts with an en dash, hence fromUtf8, while the one for Skonto starts with a
  // plain hyphen.
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("EnhancedLabel03"))->text(),
            QString::fromUtf8("– Rabatt"));
  EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("EnhancedLabel06"))->text(), QStringLiteral("- Skonto"));
}

}  // namespace
