// Input-mask field: the mask grammar as a table, typed keys, pasted text and
// the case conversion on focus loss; what every single-line field takes
// from a paste or a drop.
#include "Insertion.h"
#include "MaskedField.h"
#include "TypedInput.h"

#include <QApplication>
#include <QComboBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

#include <iostream>

#include <gtest/gtest.h>

namespace {

struct MatchCase {
  const char* mask;
  const char* text;
  bool fits;
  const char* converted;  // the text after a fit
};

class MaskGrammar : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MaskGrammar, Matches) {
  const MatchCase& c = GetParam();
  QString text = QString::fromUtf8(c.text);
  EXPECT_EQ(MaskedField::matches(text, QString::fromUtf8(c.mask)), c.fits) << c.mask << " / " << c.text;
  EXPECT_EQ(text, QString::fromUtf8(c.fits ? c.converted : c.text)) << c.mask << " / " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Elements, MaskGrammar,
    ::testing::Values(
        MatchCase{"A", "x", true, "x"}, MatchCase{"A", "5", false, ""}, MatchCase{"A", "ä", false, ""},
        MatchCase{"^A", "5", true, "5"}, MatchCase{"^A", "x", false, ""}, MatchCase{"#", "7", true, "7"},
        MatchCase{"#", "#", true, "#"}, MatchCase{"#", "x", false, ""}, MatchCase{"^#", "x", true, "x"},
        MatchCase{"^#", "3", false, ""}, MatchCase{"*", "q", true, "q"}, MatchCase{"*", "*", true, "*"},
        MatchCase{"*", "-", false, ""}, MatchCase{"^*", "-", true, "-"}, MatchCase{"^*", "a", false, ""},
        MatchCase{"L", "a", true, "A"}, MatchCase{"L", "ß", false, ""}, MatchCase{"^L", "1", true, "1"},
        MatchCase{"l", "Q", true, "q"}, MatchCase{"^l", "Q", false, ""}, MatchCase{".", "ü", true, "ü"},
        MatchCase{"\\a#", "a5", true, "a5"}, MatchCase{"\\a#", "A5", true, "A5"},
        MatchCase{"a#", "a5", true, "a5"}, MatchCase{"a#", "A5", false, ""}, MatchCase{"^x", "x", false, ""},
        MatchCase{"^", "^", true, "^"}, MatchCase{"a\\", "ab", false, ""},
        MatchCase{"##,##", "12,5", true, "12,5"}, MatchCase{"##,##", "123", false, ""},
        MatchCase{"LL-##", "ab-12", true, "AB-12"}, MatchCase{"##", "123", false, ""},
        MatchCase{"########", "", true, ""}, MatchCase{"-########", "-", true, "-"}));

TEST(MaskedFieldKeys, AmountMasksAcceptMinusAloneAndSwallowTheRest) {
  MaskedField f;
  f.setMask("########");
  f.setMask("-########");
  QStringList rejected;
  f.OnRejected = [&](const QString& k) { rejected << k; };
  EXPECT_TRUE(f.HandleKey("-"));
  EXPECT_EQ(f.text(), "-");
  f.setText("");
  f.HandleKey("x");
  EXPECT_EQ(f.text(), "");
  EXPECT_EQ(rejected, QStringList{"x"});
  for (const char* k : {"1", "2", "3", "4", "5", "6", "7", "8", "9"}) f.HandleKey(k);
  EXPECT_EQ(f.text(), "12345678");
  f.setText("1");
  f.setCursorPosition(1);
  f.HandleKey("-");
  EXPECT_EQ(f.text(), "1");
}

TEST(MaskedFieldKeys, CommaMaskTypingPastingAndSelection) {
  MaskedField f;
  f.setMask("##,##");
  QStringList changes;
  f.OnTextChange = [&] { changes << f.text(); };
  for (const char* k : {"1", "2", ",", "5"}) f.HandleKey(k);
  EXPECT_EQ(f.text(), "12,5");

  f.setText("12");
  f.setCursorPosition(2);
  f.HandleKey("3");
  EXPECT_EQ(f.text(), "12");

  changes.clear();
  f.setText("12345");
  EXPECT_EQ(f.text(), "12");
  EXPECT_EQ(f.cursorPosition(), 2);
  EXPECT_EQ(changes, QStringList{"12"});

  f.setText("12,34");
  f.setSelection(3, 2);
  f.HandleKey("5");
  EXPECT_EQ(f.text(), "12,5");
  EXPECT_EQ(f.cursorPosition(), 4);

  f.setText("12,34");
  f.setSelection(1, 2);
  f.HandleKey("x");
  EXPECT_EQ(f.text(), "12,34");
  EXPECT_EQ(f.selectionStart(), 2);
  EXPECT_EQ(f.selectedText(), ",3");
}

TEST(MaskedFieldKeys, BackspaceIsNotFilteredAndTextIsCutBack) {
  MaskedField f;
  f.setMask("##,##");
  f.show();
  f.setText("12,34");
  f.setCursorPosition(3);
  QTest::keyClick(&f, Qt::Key_Backspace);
  EXPECT_EQ(f.text(), "12");
}

TEST(MaskedFieldKeys, ControlKeysGoToTheWindowWhichMaySwallowThem) {
  MaskedField f;
  f.setMask("#");
  f.show();
  f.setText("1");
  f.setCursorPosition(1);
  f.OnKeyDown = [](const QString& key) { return key == QString(QChar(8)); };
  QTest::keyClick(&f, Qt::Key_Backspace);
  EXPECT_EQ(f.text(), "1");
  f.OnKeyDown = nullptr;
  QTest::keyClick(&f, Qt::Key_Backspace);
  EXPECT_EQ(f.text(), "");
}

TEST(MaskedFieldKeys, CaseConvertsOnTypingAndOnFocusLoss) {
  MaskedField upper;
  upper.setMask("LL-##");
  upper.HandleKey("a");
  upper.HandleKey("b");
  EXPECT_EQ(upper.text(), "AB");

  MaskedField pasted;
  pasted.setMask("LL-##");
  bool lost = false;
  pasted.OnLostFocus = [&] { lost = true; };
  pasted.setText("ab-12");
  EXPECT_EQ(pasted.text(), "ab-12");
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(&pasted, &out);
  EXPECT_EQ(pasted.text(), "AB-12");
  EXPECT_TRUE(lost);

  MaskedField two;
  two.setMask("l");
  two.setMask("L");
  two.HandleKey("Q");
  EXPECT_EQ(two.text(), "q");
  QApplication::sendEvent(&two, &out);
  EXPECT_EQ(two.text(), "Q");
}

TEST(MaskedFieldKeys, FieldWithoutMasksAcceptsEverything) {
  MaskedField f;
  f.show();
  int changes = 0;
  f.OnTextChange = [&] { ++changes; };
  for (const QString& k : {QString("ä"), QString("-"), QString("ß"), QString("!")}) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, k);
    QApplication::sendEvent(&f, &press);
  }
  EXPECT_EQ(f.text(), "ä-ß!");
  EXPECT_EQ(changes, 4);
}

TEST(MaskedFieldClasses, AlphabetTests) {
  EXPECT_FALSE(MaskedField::isAlpha("ä"));
  EXPECT_FALSE(MaskedField::isAlpha("ß"));
  EXPECT_TRUE(MaskedField::isAlpha("Q"));
  EXPECT_TRUE(MaskedField::isDigit("12"));
  EXPECT_FALSE(MaskedField::isDigit("13"));
  EXPECT_TRUE(MaskedField::isAlphaNum("z0"));
  EXPECT_TRUE(MaskedField::isNotDigit("a"));
  EXPECT_TRUE(MaskedField::isAscii("a"));
  EXPECT_FALSE(MaskedField::isAscii("ä"));
}

}  // namespace

// Pasted, dropped or middle-clicked text: taken as its keys, each one no
// mask takes refused, and no line break or other control character gets
// in, also where a mask element takes any character.
TEST(MaskedFieldKeys, InsertedTextIsTakenAsItsKeysAndTakesNoControlCharacter) {
  const struct {
    const char* mask;  // "" for two masks "########" and "-########"
    const char* inserted;
    const char* shown;
  } cases[] = {
      {"", "-5", "-5"},          {"", "5-", "5"},           {"", "123456789", "12345678"},
      {"....", "ab\ncd", "ab"},  {"....", "a\tb", "a"},     {"....", "x\r\n", "x"},
      {"", "\n5", ""},           {"....", "äb!c", "äb!c"},
  };
  QWidget window;
  auto* f = new MaskedField(&window);
  window.show();
  for (testsupport::Insertion way : testsupport::kInsertions) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(testsupport::insertionName(way)) + " " + c.inserted);
      f->clearMasks();
      if (*c.mask) {
        f->setMask(QString::fromLatin1(c.mask));
      } else {
        f->setMask(QStringLiteral("########"));
        f->setMask(QStringLiteral("-########"));
      }
      f->clear();
      if (!testsupport::insertBy(f, QString::fromUtf8(c.inserted), way)) {
        std::cout << "skipped: " << testsupport::insertionName(way) << " (not on this platform)\n";
        break;
      }
      EXPECT_EQ(f->text(), QString::fromUtf8(c.shown));
    }
  }
}

// Every single-line field of the program (a plain QLineEdit of a window, an
// editable combo box's) takes no line break or other control character from
// an insertion: "10001" and a line break pasted as a customer number is
// 10001. What the program sets stays as set, an undo is taken as it is, and
// a field with a validator of its own keeps it.
TEST(SingleLineFields, InsertedTextTakesNoControlCharacter) {
  QWidget window;
  auto* plain = new QLineEdit(&window);
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  auto* digits = new QLineEdit(&window);
  auto* own = new QIntValidator(0, 99, digits);
  digits->setValidator(own);
  auto* layout = new QVBoxLayout(&window);
  for (QWidget* w : std::initializer_list<QWidget*>{plain, combo, digits}) layout->addWidget(w);
  window.show();
  EXPECT_EQ(digits->validator(), own);
  const struct {
    const char* inserted;
    const char* shown;
  } cases[] = {
      {"10001\n", "10001"},
      {"10001\r\n", "10001"},
      {"Müller\tGmbH", "Müller"},
      {"Zeile\u2028zwei", "Zeile"},
      {"\nMüller", ""},
      {"Straße 5 – Hof", "Straße 5 – Hof"},
  };
  for (QLineEdit* field : {plain, combo->lineEdit()}) {
    for (testsupport::Insertion way : testsupport::kInsertions) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(testsupport::insertionName(way)) + " " + c.inserted);
        field->clear();
        if (!testsupport::insertBy(field, QString::fromUtf8(c.inserted), way)) {
          std::cout << "skipped: " << testsupport::insertionName(way) << " (not on this platform)\n";
          break;
        }
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
      }
    }
  }
  // Into the middle of a text: only the inserted piece is judged.
  plain->setText(QStringLiteral("A\tB"));
  plain->setCursorPosition(1);
  ASSERT_TRUE(testsupport::insertBy(plain, QStringLiteral("xy\nz"), testsupport::Insertion::CtrlV));
  EXPECT_EQ(plain->text(), QStringLiteral("Axy\tB"));
  EXPECT_EQ(plain->cursorPosition(), 3);
  // Refused as a whole, the field is as it was, its undo steps too: the
  // program's text comes back by undo.
  plain->setText(QStringLiteral("A\tB"));
  plain->selectAll();
  QTest::keyClick(plain, Qt::Key_Delete);
  ASSERT_TRUE(testsupport::insertBy(plain, QStringLiteral("\nx"), testsupport::Insertion::CtrlV));
  EXPECT_EQ(plain->text(), QString());
  QTest::keyClick(plain, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(plain->text(), QStringLiteral("A\tB"));
  EXPECT_TRUE(ui::TypedInput::isControl(QChar(0x85)));
  ASSERT_TRUE(testsupport::insertBy(digits, QStringLiteral("42\n"), testsupport::Insertion::CtrlV));
  EXPECT_EQ(digits->text(),
            QStringLiteral("42"));  // its keys, up to the line break, as its validator takes them
}
