// The currency converter: the amount masks, the figures, the result field as
// the user sees it, and the window without an open learning situation.
#include "CurrencyCalc.h"
#include "CurrencyConverter.h"
#include "MaskedField.h"
#include "extras_support.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using extest::child;

namespace {

// `typed` is sent to the field key by key, so `kept` shows what remains once each refused key has
// simply been dropped.
struct AmountCase {
  const char* typed;
  const char* kept;  // what the field holds afterwards
};

// Carries no state of its own; the test body builds a new window for each row of the table.
class ConverterMasks : public ::testing::TestWithParam<AmountCase> {};

// No learning situation is opened here, so the outcome depends on the field's masks alone and not
// on currencies or factors.
TEST_P(ConverterMasks, TypedKeysAreKeptOrRefused) {
  extest::Recorder rec;
  CurrencyConverter w;
  auto* field = child<MaskedField>(&w, QStringLiteral("EditSource"));
  ASSERT_NE(field, nullptr);
  field->setFocus();
  // Each key is judged against the text left by the keys before it. With "1,2,3" the second comma
  // is refused, the field still holds "1,2", and the 3 is then appended to give "1,23".
  QTest::keyClicks(field, QString::fromUtf8(GetParam().typed));
  EXPECT_EQ(field->text(), QString::fromUtf8(GetParam().kept));
}

// The longest decimal mask has eleven digits before the comma and four after it. A comma after the
// twelfth digit is therefore refused, and the 5 that follows becomes a thirteenth whole digit. In
// "1,23456" the decimals 2345 fit and the 6 is dropped. Minus signs, points and letters never get
// in.
INSTANTIATE_TEST_SUITE_P(Table, ConverterMasks,
                         ::testing::Values(AmountCase{"1234,5", "1234,5"}, AmountCase{"123,5", "123,5"},
                                           AmountCase{"12345,5", "12345,5"},
                                           // Twelve digits take no comma.
                                           AmountCase{"123456789012,5", "1234567890125"},
                                           AmountCase{"1,23456", "1,2345"}, AmountCase{"1,2,3", "1,23"},
                                           AmountCase{"-5", "5"}, AmountCase{"1.5", "15"},
                                           AmountCase{"a1b", "1"},
                                           // Fifteen digits without a comma, no sixteenth.
                                           AmountCase{"123456789012345", "123456789012345"},
                                           AmountCase{"1234567890123456", "123456789012345"},
                                           AmountCase{"99999999999,9999", "99999999999,9999"}));

// `amount` is written with a decimal comma, `shown` with a decimal point and without trailing
// zeros. The figure is amount * source / target: 3.5 * 2 / 4 = 1.75.
struct FigureCase {
  const char* amount;
  double source;
  double target;
  const char* shown;  // nullptr: no result
};

class ConverterFigures : public ::testing::TestWithParam<FigureCase> {};

TEST_P(ConverterFigures, Result) {
  const FigureCase& c = GetParam();
  // An empty text must yield an amount too: it reads as 0, which is why the row with "" expects
  // "0" and not a missing result.
  const auto amount = CurrencyCalc::readAmount(QString::fromUtf8(c.amount));
  ASSERT_TRUE(amount.has_value());
  const auto result = CurrencyCalc::convert(*amount, c.source, c.target);
  // Must return here, because the lines below dereference a result that a target factor of 0 does
  // not produce.
  if (!c.shown) {
    EXPECT_FALSE(result.has_value());
    return;
  }
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(CurrencyCalc::formatResult(*result), QString::fromUtf8(c.shown));
}

// A source factor of 0 is a valid figure and gives "0"; only a target factor of 0 gives no result.
// The last two rows guard the rounding: as doubles, 1.005 and 2.675 lie slightly below their
// decimal value, so rounding the binary number would give 1.00 and 2.67.
INSTANTIATE_TEST_SUITE_P(Table, ConverterFigures,
                         ::testing::Values(FigureCase{"10,5", 1.17, 1.17, "10.5"},
                                           FigureCase{"3,5", 2, 4, "1.75"}, FigureCase{"", 2, 4, "0"},
                                           FigureCase{"77", 0, 4, "0"}, FigureCase{"1", 1, 3, "0.33"},
                                           FigureCase{"12,", 1, 1, "12"}, FigureCase{"2", 1, 3, "0.67"},
                                           FigureCase{"5", 1, 0, nullptr}, FigureCase{"100", 0.92, 1, "92"},
                                           FigureCase{"922337203685477", 1, 1, "922337203685477"},
                                           // Cents rounded half away from zero on the decimal value.
                                           FigureCase{"1,005", 1, 1, "1.01"},
                                           FigureCase{"2,675", 1, 1, "2.68"}));

// Counted in ten-thousandths, the highest amount accepted is 9223372036854775807, the largest
// signed 64-bit integer; one ten-thousandth more is refused instead of wrapping round. The double
// reading has no such limit, and fifteen digits stay exact there because they are below 2^53.
TEST(ConverterAmount, BeyondTheFixedPointRangeIsNoAmount) {
  EXPECT_TRUE(CurrencyCalc::readAmount(QStringLiteral("922337203685477,5807")).has_value());
  EXPECT_FALSE(CurrencyCalc::readAmount(QStringLiteral("922337203685477,5808")).has_value());
  EXPECT_FALSE(CurrencyCalc::readAmount(QStringLiteral("999999999999999")).has_value());
  // As a double it is the whole number typed.
  EXPECT_EQ(CurrencyCalc::readAmountValue(QStringLiteral("999999999999999")), 999999999999999.0);
  EXPECT_EQ(CurrencyCalc::readAmountValue(QStringLiteral("12,5")), 12.5);
  // A fifth decimal makes the whole text invalid; it is not cut to four.
  EXPECT_FALSE(CurrencyCalc::readAmountValue(QStringLiteral("1,23456")).has_value());
}

// The twelve masks are one for whole numbers plus one for each count of one to eleven digits
// before the comma, in rising order.
TEST(ConverterMaskList, FifteenDigitsThenElevenDecimalForms) {
  const QStringList masks = CurrencyCalc::amountMasks();
  ASSERT_EQ(masks.size(), 12);
  EXPECT_EQ(masks.first(), QStringLiteral("###############"));
  EXPECT_EQ(masks.at(1), QStringLiteral("#,####"));
  EXPECT_EQ(masks.last(), QStringLiteral("###########,####"));
}

// Chooses the list row whose text starts with `code` as a user would.
void choose(QComboBox* box, const QString& code) {
  const int row = box->findText(code, Qt::MatchStartsWith);
  // A failed assertion leaves only this helper. The calling test runs on with the old row still
  // current.
  ASSERT_GE(row, 0) << code.toStdString();
  // Setting the index does not emit `activated`, and it signals a change only if the row differs.
  // Choosing the current row again therefore cannot be simulated with this helper.
  box->setCurrentIndex(row);
}

TEST(ConverterWindow, ConvertsWithTheStoredFactors) {
  extest::Recorder rec;
  // The database has to be open before the window is built, since the window's currency lists are
  // filled from it. Being declared first, it also outlives the window.
  extest::LearningSituation ls;
  CurrencyConverter w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("W\u00E4hrungsrechner"));
  auto* source = child<QComboBox>(&w, QStringLiteral("PopupSourceCurrency"));
  auto* target = child<QComboBox>(&w, QStringLiteral("PopupDestinationCurrency"));
  auto* amount = child<MaskedField>(&w, QStringLiteral("EditSource"));
  auto* result = child<QLineEdit>(&w, QStringLiteral("EditDest"));
  // Checked together because the lines below dereference these pointers without further tests.
  ASSERT_TRUE(source && target && amount && result);
  EXPECT_EQ(source->count(), 10);
  EXPECT_EQ(source->currentIndex(), -1);
  EXPECT_EQ(source->itemText(0), QStringLiteral("CHF Schweizer Franken"));  // ordered by name
  QTest::keyClicks(amount, QStringLiteral("100"));
  choose(source, QStringLiteral("USD"));
  EXPECT_EQ(result->text(), QString());  // no target yet
  choose(target, QStringLiteral("EUR"));
  // 100 * 0.92 / 1 = 92. Choosing the second currency is enough to calculate; no button is
  // pressed.
  EXPECT_EQ(result->text(), QStringLiteral("92"));
  // A changed factor is used at the next calculation.
  ASSERT_TRUE(
      ls.db().ExecuteSQL(QStringLiteral("update currencies set factor = 0.5 where currency like 'USD%'")));
  // The amount is now 100,5 and the new factor gives 100.5 * 0.5 = 50.25. With a factor remembered
  // from the first calculation it would be 92.46.
  QTest::keyClicks(amount, QStringLiteral(",5"));
  EXPECT_EQ(result->text(), QStringLiteral("50.25"));
  // A target factor of 0 keeps the last result.
  ASSERT_TRUE(
      ls.db().ExecuteSQL(QStringLiteral("update currencies set factor = 0 where currency like 'EUR%'")));
  // Removing the 5 leaves "100,", which would come to 50 under the old target factor. The
  // unchanged 50.25 shows that no new result was written.
  QTest::keyClick(amount, Qt::Key_Backspace);
  EXPECT_EQ(result->text(), QStringLiteral("50.25"));
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_FALSE(result->isEnabled());
}

// The currency lists take typing, without completion; typed text is never
// looked up, only a row chosen from the list counts.
TEST(ConverterWindow, TypedCurrencyTextCountsForNothing) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  CurrencyConverter w;
  w.show();
  auto* source = child<QComboBox>(&w, QStringLiteral("PopupSourceCurrency"));
  auto* target = child<QComboBox>(&w, QStringLiteral("PopupDestinationCurrency"));
  auto* amount = child<MaskedField>(&w, QStringLiteral("EditSource"));
  auto* result = child<QLineEdit>(&w, QStringLiteral("EditDest"));
  // A completer could turn typed letters into a chosen row, so its absence is part of the rule
  // tested here.
  for (QComboBox* p : {source, target}) {
    EXPECT_TRUE(p->isEditable());
    EXPECT_EQ(p->completer(), nullptr);
  }
  QTest::keyClicks(amount, QStringLiteral("100"));
  // "USD Dollar" typed in full and Return: no row, nothing added.
  QTest::keyClicks(source->lineEdit(), QStringLiteral("USD"));
  // By default an editable combo box adds the typed text as a new row on Return. The checks below
  // pin that this does not happen and that Return does not close the window either.
  QTest::keyClick(source->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(source->currentIndex(), -1);
  EXPECT_EQ(source->count(), 10);
  EXPECT_TRUE(w.isVisible());
  choose(target, QStringLiteral("EUR"));
  // The two sides differ: a missing source counts as a factor of 0 and gives "0", while a missing
  // target gives no result and leaves the field alone.
  EXPECT_EQ(result->text(), QStringLiteral("0"));  // no source chosen
  choose(source, QStringLiteral("USD"));
  EXPECT_EQ(result->text(), QStringLiteral("92"));
  // Typing over the chosen target: no target any more, the result stays.
  QTest::keyClicks(target->lineEdit(), QStringLiteral("x"));
  // The amount becomes 1000, which would show 920 if the overwritten target still counted.
  QTest::keyClicks(amount, QStringLiteral("0"));
  EXPECT_EQ(result->text(), QStringLiteral("92"));
  // The same row chosen from the list again counts again.
  const int eur = target->currentIndex();
  // The combo box keeps its current index while its text is typed over, so the index alone does
  // not tell whether a choice still stands.
  ASSERT_GE(eur, 0);
  // Emitted by hand because setting the same index again would signal nothing. The calculation
  // then catches up with the amount: 1000 * 0.92 = 920.
  Q_EMIT target->activated(eur);
  EXPECT_EQ(result->text(), QStringLiteral("920"));
  EXPECT_TRUE(rec.messages.isEmpty());
}

// The window stores nothing and has no amount limit of its own: fifteen
// digits are taken and converted without a message, also beyond what the
// fixed-point type holds.
TEST(ConverterWindow, FifteenDigitsAreConvertedWithoutAMessage) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  CurrencyConverter w;
  auto* amount = child<MaskedField>(&w, QStringLiteral("EditSource"));
  auto* result = child<QLineEdit>(&w, QStringLiteral("EditDest"));
  // With the same currency on both sides the factors cancel out, so the result must repeat the
  // typed digits exactly.
  choose(child<QComboBox>(&w, QStringLiteral("PopupSourceCurrency")), QStringLiteral("EUR"));
  choose(child<QComboBox>(&w, QStringLiteral("PopupDestinationCurrency")), QStringLiteral("EUR"));
  // The third number is above the fixed-point limit of 922337203685477,5807, so it can only come
  // through if the window calculates with the double reading.
  for (const char* typed : {"1234567890", "123456789012345", "999999999999999"}) {
    amount->clear();
    QTest::keyClicks(amount, QString::fromLatin1(typed));
    EXPECT_EQ(amount->text(), QString::fromLatin1(typed));
    EXPECT_EQ(result->text(), QString::fromLatin1(typed));
  }
  QTest::keyClicks(amount, QStringLiteral("9"));
  EXPECT_EQ(amount->text(), QStringLiteral("999999999999999"));
  amount->clear();
  QTest::keyClicks(amount, QStringLiteral("99999999999,9999"));
  // 99999999999.9999 rounds up to a whole number at two decimals, and the zero cents are not
  // shown.
  EXPECT_EQ(result->text(), QStringLiteral("100000000000"));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(ConverterWindow, WorksWithoutALearningSituation) {
  extest::Recorder rec;
  // A precondition: a database left open by an earlier test would fill the lists and make the
  // checks below meaningless.
  ASSERT_FALSE(Datenbank::initialised());
  CurrencyConverter w;
  w.show();
  auto* source = child<QComboBox>(&w, QStringLiteral("PopupSourceCurrency"));
  auto* amount = child<MaskedField>(&w, QStringLiteral("EditSource"));
  auto* result = child<QLineEdit>(&w, QStringLiteral("EditDest"));
  EXPECT_EQ(source->count(), 0);
  QTest::keyClicks(amount, QStringLiteral("12,5"));
  EXPECT_EQ(result->text(), QString());
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST(ConverterWindow, EscapeAndSchliessenCloseIt) {
  extest::Recorder rec;
  for (bool escape : {true, false}) {
    // Allocated with `new` because closing is expected to delete the window. The guarded pointer
    // turns null when that happens.
    QPointer<CurrencyConverter> w = new CurrencyConverter;
    w->show();
    if (escape)
      QTest::keyClick(w.data(), Qt::Key_Escape);
    else
      child<QPushButton>(w.data(), QStringLiteral("CmdClose"))->click();
    // A deferred deletion waits for the event loop, which does not run here, so it is delivered
    // explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << escape;
    // Does nothing after a successful close; it frees the window if the check above failed.
    delete w.data();
  }
}

TEST(ConverterWindow, TwoWindowsWorkIndependently) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  CurrencyConverter a;
  CurrencyConverter b;
  QTest::keyClicks(child<MaskedField>(&a, QStringLiteral("EditSource")), QStringLiteral("3"));
  // Both windows read the same database, but the text typed into one must not reach the other.
  EXPECT_EQ(child<MaskedField>(&b, QStringLiteral("EditSource"))->text(), QString());
}

}  // namespace
