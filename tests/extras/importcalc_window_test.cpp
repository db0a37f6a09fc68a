// The import price calculator window through its real widgets.
#include "HookScope.h"
#include "WindowTexts.h"
#include "importcalc/AmountField.h"
#include "importcalc/ImportCalculation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Object names in the order of the calculation's inputs. The worked examples pair them with their
// values by index, so the order must not change.
const char* const kLandInputs[] = {"LSalesPrice",     "LDiscount",           "LCashDiscount", "LCarriage1",
                                   "LLoadingCharges", "LWorkCost",           "LCarriage2",    "LCarriage3",
                                   "LAssuranceCost",  "LChargeForUnloading", "LTax"};
// Listed by stage, from the first result to the last, to match the expected lists below.
const char* const kLandResults[] = {"LEXW", "LFCA", "LCostAtBorder", "LCIP", "LDDU", "LDDP"};
const char* const kSeaInputs[] = {"SSalesPrice",    "SDiscount", "SCashDiscount", "SCarriage1",
                                  "SExportCharge",  "SWorkCost", "SHabour",       "SShip",
                                  "SAssuranceCost", "SUnload",   "SCarriage2",    "STax"};
const char* const kSeaResults[] = {"SEXW", "SFAS", "SFOB", "SCFR", "SCIF", "SDDU", "SDDP"};

// The window is a member, so each test starts with a new one. It stays hidden unless the test
// shows it.
class ImportCalculationWindow : public ::testing::Test {
 protected:
  ImportCalculation w;
  // Uses EXPECT because an ASSERT cannot return from a function with a result. A wrong name is
  // reported here and the caller still gets a null pointer.
  QLineEdit* field(const char* name) {
    auto* f = w.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(f, nullptr) << name;
    return f;
  }
  // Replaces the content the way a user would, through key events, so the window recalculates as
  // it goes. An empty `text` just clears the field.
  void type(const char* name, const QString& text) {
    QLineEdit* f = field(name);
    f->setFocus();
    f->selectAll();
    QTest::keyClick(f, Qt::Key_Delete);
    QTest::keyClicks(f, text);
  }
  QStringList texts(const char* const* names, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << field(names[i])->text();
    return out;
  }
};

TEST_F(ImportCalculationWindow, OpensOnTheLandTabWithEveryFieldEmpty) {
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Modul- Importkalkulation"));
  EXPECT_EQ(w.findChild<QTabWidget*>(QStringLiteral("TabControl"))->currentIndex(), 0);
  int count = 0;
  for (QLineEdit* f : w.findChildren<QLineEdit*>()) {
    EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    ++count;
  }
  // 11 inputs and 6 results on the land tab, 12 inputs and 7 results on the sea tab.
  EXPECT_EQ(count, 36);
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("FAS"))->text(), QStringLiteral("FAS"));
}

TEST_F(ImportCalculationWindow, LandWorkedExampleTypedInGermanNotation) {
  // The grouping point in "10.000" must be read as ten thousand; taken as a decimal point, the
  // first result would be negative.
  const char* const values[] = {"10.000", "500", "190", "250", "120", "80", "300", "400", "45", "150", "900"};
  for (int i = 0; i < 11; ++i) type(kLandInputs[i], QString::fromLatin1(values[i]));
  EXPECT_EQ(texts(kLandResults, 6),
            (QStringList{"9.310,00", "9.760,00", "10.060,00", "10.505,00", "10.655,00", "11.555,00"}));
  // The sea tab is untouched.
  for (const char* name : kSeaResults) EXPECT_TRUE(field(name)->text().isEmpty()) << name;
}

TEST_F(ImportCalculationWindow, SeaWorkedExample) {
  w.findChild<QTabWidget*>(QStringLiteral("TabControl"))->setCurrentIndex(1);
  const char* const values[] = {"10000", "500",  "190", "250", "120", "80",
                                "300",   "1200", "45",  "150", "400", "900"};
  for (int i = 0; i < 12; ++i) type(kSeaInputs[i], QString::fromLatin1(values[i]));
  EXPECT_EQ(texts(kSeaResults, 7), (QStringList{"9.310,00", "9.760,00", "10.060,00", "11.260,00", "11.305,00",
                                                "11.855,00", "12.755,00"}));
  // Typing on one tab must leave the results of the other one empty, not even set to zero.
  for (const char* name : kLandResults) EXPECT_TRUE(field(name)->text().isEmpty()) << name;
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("FAS"))->text(), QStringLiteral("FAS"));
}

TEST_F(ImportCalculationWindow, DecimalCommaTypingAndDeletingBackToZero) {
  type("LSalesPrice", QStringLiteral("12,50"));
  // The other inputs are still empty and count as 0, so the price passes unchanged through to the
  // last result.
  EXPECT_EQ(field("LDDP")->text(), QStringLiteral("12,50"));
  type("LDiscount", QStringLiteral("3"));
  EXPECT_EQ(field("LEXW")->text(), QStringLiteral("9,50"));
  type("LSalesPrice", QString());
  type("LDiscount", QString());
  // Once calculated, the results fall back to "0,00" and not to the empty text they had when the
  // window opened.
  EXPECT_EQ(texts(kLandResults, 6), QStringList(6, QStringLiteral("0,00")));
  // Reading the input gives what was typed once it loses the focus.
  type("LTax", QStringLiteral("1.000"));
  field("LCarriage1")->setFocus();
  // The raw text keeps the user's own grouping point, and the calculation reads it as 1000.
  EXPECT_EQ(static_cast<AmountField*>(field("LTax"))->rawText(), QStringLiteral("1.000"));
  EXPECT_EQ(field("LDDP")->text(), QStringLiteral("1.000,00"));
}

TEST_F(ImportCalculationWindow, AnInputShowsTheDisplayFormatOnceTheUserLeavesIt) {
  w.show();
  w.activateWindow();
  // A widget only holds the focus in an active window, so without this wait the focus checks below
  // could fail by chance.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  for (const char* name : {"LSalesPrice", "LTax"}) {
    SCOPED_TRACE(name);
    type(name, QStringLiteral("5000"));
    EXPECT_EQ(field(name)->text(), QStringLiteral("5000"));  // as typed while editing
    // The discount field is not in the loop, so moving there always takes the focus away from the
    // field under test.
    field("LDiscount")->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(field(name)->hasFocus());
    auto* f = static_cast<AmountField*>(field(name));
    EXPECT_EQ(f->text(), QStringLiteral("5.000,00"));
    EXPECT_TRUE(f->showsDisplayFormat());
    // The value stays what the user typed; the display never feeds back.
    EXPECT_EQ(f->rawText(), QStringLiteral("5000"));
    f->setFocus();
    // On return the field must offer the typed text again, so that editing goes on from "5000" and
    // not from "5.000,00".
    QApplication::processEvents();
    EXPECT_EQ(f->text(), QStringLiteral("5000"));
    // Clears the amount for the steps after the loop: a tax left at 5000 would make the last
    // result 10.000,00 there.
    type(name, QString());
  }
  type("LSalesPrice", QStringLiteral("5000"));
  field("LDiscount")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(field("LDDP")->text(), QStringLiteral("5.000,00"));
  // Results carry the display format too.
  EXPECT_EQ(field("LEXW")->text(), QStringLiteral("5.000,00"));
}

TEST_F(ImportCalculationWindow, BothTabsShowTheWholeTextOfEveryCaption) {
  // The sea tab's CIF caption was cut to "…Fracht und Versicheru".
  w.show();
  QApplication::processEvents();
  // The window is shown first so that its layout has given the captions their final sizes.
  const QStringList clipped = windowtexts::clippedTexts(QStringLiteral("ImportCalculation"), &w);
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ImportCalculationWindow, ResultsAreNeitherEditableNorFocusable) {
  for (const char* name : kLandResults) {
    QLineEdit* f = field(name);
    EXPECT_FALSE(f->isEnabled()) << name;
    // Read-only, disabled and outside the tab order are separate properties, so each is checked by
    // itself.
    EXPECT_TRUE(f->isReadOnly()) << name;
    EXPECT_EQ(f->focusPolicy(), Qt::NoFocus) << name;
  }
}

TEST_F(ImportCalculationWindow, EscapeClosesLikeTheCloseButton) {
  w.show();
  type("LSalesPrice", QStringLiteral("5"));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  // Escape ends the dialog as rejected, which the hidden window alone would not prove.
  EXPECT_EQ(w.result(), QDialog::Rejected);
  ImportCalculation again;
  // The 5 typed into the first window must not turn up in a new one.
  EXPECT_TRUE(again.findChild<QLineEdit*>(QStringLiteral("LSalesPrice"))->text().isEmpty());
  auto* close = again.findChild<QPushButton*>(QStringLiteral("CmdClose"));
  again.show();
  close->click();
  EXPECT_FALSE(again.isVisible());
}

// The calculator checks nothing and shows no message: it computes in
// doubles and stores nothing, so large amounts are taken as typed.
TEST_F(ImportCalculationWindow, LargeAmountsAreTakenWithoutAMessage) {
  QStringList messages;
  // Collects messages for the length of this test, so the final check can prove that none
  // appeared.
  HookScope hooks(messagesInto(messages), {});
  w.show();
  type("LSalesPrice", QStringLiteral("999999999999999"));
  EXPECT_EQ(field("LSalesPrice")->text(), QStringLiteral("999999999999999"));
  EXPECT_EQ(field("LEXW")->text(), QStringLiteral("999.999.999.999.999,00"));
  type("LDiscount", QStringLiteral("1"));
  // Fifteen digits are below 2^53, so a double still resolves the difference of 1.
  EXPECT_EQ(field("LEXW")->text(), QStringLiteral("999.999.999.999.998,00"));
  type("STax", QStringLiteral("-12345678901234"));
  // A minus sign is accepted in an input. The other sea inputs are empty, so the last result
  // equals the tax.
  EXPECT_EQ(field("SDDP")->text(), QStringLiteral("-12.345.678.901.234,00"));
  const QString many(30, QLatin1Char('9'));
  type("SSalesPrice", many);
  EXPECT_EQ(field("SSalesPrice")->text(), many);
  // Thirty digits are more than a double holds exactly, so only the presence of a result is
  // checked, not its digits.
  EXPECT_FALSE(field("SEXW")->text().isEmpty());
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

}  // namespace
