// The bound text field: key filter, the change delay on the manual clock,
// parsing by type code (German grouping points keep their digits), the
// refused save of a text that is no number, program-set values and the
// dirty test.
#include "Insertion.h"
#include "bound_fixture.h"

#include <QTest>

#include <iostream>

using namespace boundtest;

namespace {

class BoundTextField : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<ProductWindow>(data.db);
    window->OpenAll();
    window->show();
    window->list->setListIndex(0);  // Laufschuh Alpha, 89.9, number 1001
  }
  // Replaces the text as the user would: select all, type.
  void Type(smartSQLTextField* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    for (const QChar c : text) {
      if (c.unicode() < 128) {
        QTest::keyClick(field, c.toLatin1());
      } else {
        // A key beyond ASCII ("€" by AltGr+E) by its text.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
      }
    }
  }

  Database data;
  Recorders rec;
  std::unique_ptr<ProductWindow> window;
};

struct KeyCase {
  const char* mask;
  const char* key;
  bool passes;
};

}  // namespace

TEST(BoundTextFieldKeys, MaskMarkers) {
  const KeyCase cases[] = {
      {"", "a", true},    {"", "-", true},      {"9,", "7", true},  {"9,", ",", true},    {"9,", ".", true},
      {"9,", "a", false}, {"9,", "-", false},   {"9,", "+", false}, {"9,", " ", false},   {"9,", "\t", true},
      {"9,", "\r", true}, {"9,", "\x1b", true}, {"9,", "\b", true}, {"9,", "\x7f", true}, {"9,", "~", true},
      {"0", "5", false},  {"0", "-", false},    {"0", ",", false},  {"9-", "-", true},    {"9.", ",", true},
  };
  smartSQLTextField field;
  for (const KeyCase& c : cases) {
    field.InputMask = QString::fromLatin1(c.mask);
    EXPECT_EQ(field.KeyPasses(QString::fromLatin1(c.key)), c.passes) << "mask " << c.mask << " key " << c.key;
  }
}

TEST_F(BoundTextField, RefusedKeyBeepsAndIsSwallowed) {
  smartSQLTextField* price = window->price;
  price->setFocus();
  price->selectAll();
  QTest::keyClicks(price, QStringLiteral("1a2"));
  EXPECT_EQ(price->text(), QStringLiteral("12"));
  EXPECT_EQ(rec.beeps, 1);
}

TEST_F(BoundTextField, ChangeRunsTwoSecondsAfterLastKey) {
  smartSQLTextField* price = window->price;
  price->Type = QStringLiteral("D");
  int textChanges = 0;
  std::vector<bool> reports;
  price->OnTextChange = [&] { ++textChanges; };
  window->list->OnControlDirtyChanged = [&](smartSQLControl*, bool d) { reports.push_back(d); };
  Type(price, QStringLiteral("12,5"));
  EXPECT_TRUE(price->ChangePending());
  DeferredCall::advance(1999);
  EXPECT_EQ(textChanges, 0);
  EXPECT_EQ(price->text(), QStringLiteral("12,5"));
  QTest::keyClicks(price, QStringLiteral("0"));  // every key restarts the wait
  DeferredCall::advance(1999);
  EXPECT_EQ(textChanges, 0);
  DeferredCall::advance(1);
  EXPECT_EQ(textChanges, 1);
  EXPECT_EQ(price->text(), QStringLiteral("12,50"));
  EXPECT_EQ(price->smartSQLValue(), QVariant(12.5));
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_TRUE(price->isDirty());
}

// The user types part of a number, pauses longer than the delay and types
// on: the pause takes the value (a save sees it) but never rewrites the
// field the user is typing in; its text, cursor and selection stay as typed.
// The display form (number format, the window's unit) follows on leaving.
TEST_F(BoundTextField, APauseWhileTypingNeverRewritesTheField) {
  struct Case {
    const char* type;
    smartSQLTextField* ProductWindow::*field;
    const char* unit;  // what the window's OnNewValue puts after the number
    double first;      // the value taken in the pause
    double value;      // the value after typing on
    const char* shown;  // the display form after leaving
    const char* column;
  };
  const Case cases[] = {
      {"C", &ProductWindow::price, "", 12, 125, "125,00 €", "price"},
      {"D", &ProductWindow::price, "", 12, 125, "125,00", "price"},
      {"I", &ProductWindow::number, " Tage", 12, 125, "125 Tage", "number"},
  };
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (const Case& c : cases) {
    smartSQLTextField* field = (*window).*c.field;
    field->Type = QString::fromLatin1(c.type);
    const QString unit = QString::fromUtf8(c.unit);
    field->OnNewValue = [unit](const QVariant&, QString& text) {
      if (!text.isEmpty() && !text.endsWith(unit)) text += unit;
    };
    int textChanges = 0;
    field->OnTextChange = [&] { ++textChanges; };
    Type(field, QStringLiteral("12"));
    ASSERT_TRUE(field->hasFocus()) << c.type;
    DeferredCall::advance(smartSQLTextField::kChangeDelay);
    EXPECT_EQ(textChanges, 1) << c.type;
    EXPECT_EQ(field->smartSQLValue().toDouble(), c.first) << c.type;
    EXPECT_EQ(field->text(), QStringLiteral("12")) << c.type;
    EXPECT_EQ(field->cursorPosition(), 2) << c.type;
    EXPECT_FALSE(field->hasSelectedText()) << c.type;
    EXPECT_TRUE(field->isDirty()) << c.type;
    QTest::keyClicks(field, QStringLiteral("5"));
    EXPECT_EQ(field->text(), QStringLiteral("125")) << c.type;
    // A save while the user is still in the field takes the typed value.
    EXPECT_TRUE(window->SaveChanged()) << c.type;
    EXPECT_EQ(field->text(), QStringLiteral("125")) << c.type;
    EXPECT_EQ(field->cursorPosition(), 3) << c.type;
    EXPECT_EQ(data.Value(QStringLiteral("SELECT ") + QString::fromLatin1(c.column) +
                         QStringLiteral(" FROM products WHERE _rowid = 1"))
                  .toDouble(),
              c.value)
        << c.type;
    DeferredCall::advance(smartSQLTextField::kChangeDelay);
    EXPECT_EQ(field->text(), QStringLiteral("125")) << c.type;
    // Leaving the field shows the display form; the value stays.
    window->name->setFocus();
    EXPECT_FALSE(field->hasFocus()) << c.type;
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown)) << c.type;
    EXPECT_EQ(field->smartSQLValue().toDouble(), c.value) << c.type;
    EXPECT_TRUE(field->InvalidInputText().isEmpty()) << c.type;
  }
}

// Entering a field whose window takes its unit away on focus-in (a text
// change of its own), then pausing: the field shows the bare number until
// it is left and does not count as changed.
TEST_F(BoundTextField, AUnitTakenAwayOnEnteringStaysAwayWhileInTheField) {
  smartSQLTextField* field = window->number;
  const QString unit = QStringLiteral(" Tage");
  field->OnNewValue = [unit](const QVariant&, QString& text) {
    if (!text.isEmpty() && !text.endsWith(unit)) text += unit;
  };
  window->list->setListIndex(1);
  ASSERT_EQ(field->text(), QStringLiteral("1.002 Tage"));
  QApplication::setActiveWindow(window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  field->setFocus();
  field->setText(QStringLiteral("1.002"));  // the window's focus-in step
  field->setCursorPosition(1);
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_EQ(field->text(), QStringLiteral("1.002"));
  EXPECT_EQ(field->cursorPosition(), 1);
  EXPECT_FALSE(field->isDirty());
  EXPECT_FALSE(window->list->isDirty());
  window->name->setFocus();
  EXPECT_EQ(field->text(), QStringLiteral("1.002 Tage"));
  EXPECT_FALSE(field->isDirty());
  EXPECT_EQ(field->smartSQLValue(), QVariant(qint64(1002)));
}

// A field whose window puts a unit after the number ("1.002 Tage") keeps it
// while the user is in the field: the digits edited with the unit still
// there, or typed alone, read as the number; other text is no number, and
// so is a number with a currency sign.
TEST_F(BoundTextField, TheWindowsUnitLeftInTheTextReadsAsTheNumberBeforeIt) {
  smartSQLTextField* field = window->number;
  field->OnNewValue = [](const QVariant&, QString& text) { text += QStringLiteral(" Tage"); };
  window->list->setListIndex(1);
  ASSERT_EQ(field->text(), QStringLiteral("1.002 Tage"));
  const struct {
    const char* typed;
    qint64 value;  // 0: no number
    const char* shown;
  } cases[] = {{"30 Tage", 30, "30 Tage"},    {"21", 21, "21 Tage"}, {" 7 Tage ", 7, "7 Tage"},
               {"30 Wochen", 0, "30 Wochen"}, {"30 €", 0, "30 €"},   {"€ 30", 0, "€ 30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(field, QString::fromUtf8(c.typed));
    field->HandleChange();
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    if (c.value) {
      EXPECT_TRUE(field->InvalidInputText().isEmpty()) << field->InvalidInputText().toStdString();
      EXPECT_EQ(field->smartSQLValue(), QVariant(c.value));
    } else {
      EXPECT_FALSE(field->InvalidInputText().isEmpty());
    }
  }
}

TEST_F(BoundTextField, GroupingPointKeepsDigits) {
  struct Case {
    const char* type;
    const char* typed;
    QVariant value;
    const char* shown;
  };
  const Case cases[] = {
      {"I", "1.234", QVariant(qint64(1234)), "1.234"},  {"I", "1234", QVariant(qint64(1234)), "1.234"},
      {"D", "1.234", QVariant(1234.0), "1.234,00"},     {"D", "1.234,5", QVariant(1234.5), "1.234,50"},
      {"C", "1.234,5", QVariant(1234.5), "1.234,50 €"}, {"D", "0,5", QVariant(0.5), "0,50"},
  };
  smartSQLTextField* field = window->number;
  for (const Case& c : cases) {
    field->Type = QString::fromLatin1(c.type);
    Type(field, QString::fromUtf8(c.typed));
    DeferredCall::advance(smartSQLTextField::kChangeDelay);
    EXPECT_EQ(field->smartSQLValue(), c.value) << c.type << " " << c.typed;
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown)) << c.type << " " << c.typed;
    EXPECT_TRUE(field->InvalidInputText().isEmpty());
  }
  // A shown text parses again to the same value (focus passing through).
  field->Type = QStringLiteral("D");
  Type(field, QStringLiteral("1.234,5"));
  field->HandleChange();
  field->HandleChange();
  EXPECT_EQ(field->smartSQLValue(), QVariant(1234.5));
}

TEST_F(BoundTextField, TextThatIsNoNumberKeepsLoadedValueAndRefusesSave) {
  smartSQLTextField* price = window->price;
  price->Type = QStringLiteral("D");
  price->InputMask.clear();
  Type(price, QStringLiteral("zwoelf"));
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_EQ(price->text(), QStringLiteral("zwoelf"));
  EXPECT_EQ(price->smartSQLValue(), QVariant(89.9));  // the loaded value, not Nil
  EXPECT_FALSE(price->InvalidInputText().isEmpty());
  EXPECT_TRUE(rec.Logged(QStringLiteral("in smartSQLTextField.HandleChange")));
  EXPECT_EQ(price->palette().color(QPalette::Text), NSColorAddition::SystemRed_Color());
  EXPECT_TRUE(window->list->isDirty());
  EXPECT_FALSE(window->SaveChanged());
  ASSERT_EQ(rec.alerts.size(), 1u);
  EXPECT_TRUE(rec.alerts[0].text.startsWith(QStringLiteral("Die Eingabe „zwoelf“ ist keine gültige Zahl.")));
  EXPECT_EQ(rec.alerts[0].title, QStringLiteral("Eingabefehler"));
  EXPECT_EQ(data.Value(QStringLiteral("SELECT price FROM products WHERE _rowid = 1")).toDouble(), 89.9);
  // Corrected, the save goes through.
  Type(price, QStringLiteral("99,9"));
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_TRUE(price->InvalidInputText().isEmpty());
  EXPECT_TRUE(window->SaveChanged());
  EXPECT_EQ(data.Value(QStringLiteral("SELECT price FROM products WHERE _rowid = 1")).toDouble(), 99.9);
}

TEST_F(BoundTextField, EmptyTextSavesNil) {
  smartSQLTextField* price = window->price;
  Type(price, QString());
  price->clear();
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_FALSE(price->smartSQLValue().isValid());
  EXPECT_TRUE(window->SaveChanged());
  EXPECT_TRUE(data.Value(QStringLiteral("SELECT price FROM products WHERE _rowid = 1")).isNull());
}

TEST_F(BoundTextField, LetterCaseAloneIsAChange) {
  smartSQLTextField* name = window->name;
  Type(name, QStringLiteral("LAUFSCHUH alpha"));
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_TRUE(name->isDirty());
  EXPECT_EQ(name->smartSQLValue(), QVariant(QStringLiteral("LAUFSCHUH alpha")));
}

TEST_F(BoundTextField, FocusLossRunsChangeAtOnce) {
  smartSQLTextField* name = window->name;
  int lost = 0;
  name->OnLostFocus = [&] { ++lost; };
  Type(name, QStringLiteral("Neu"));
  window->details->setFocus();
  QApplication::processEvents();
  if (lost == 0) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(name, &out);
  }
  EXPECT_EQ(lost, 1);
  EXPECT_FALSE(name->ChangePending());
  EXPECT_EQ(name->smartSQLValue(), QVariant(QStringLiteral("Neu")));
}

TEST_F(BoundTextField, SetValueFlags) {
  smartSQLTextField* price = window->price;
  price->Type = QStringLiteral("D");
  int textChanges = 0;
  price->OnTextChange = [&] { ++textChanges; };
  price->setValue(5.5, true, false);  // a computed figure: the user's value, no change handling
  EXPECT_EQ(price->text(), QStringLiteral("5,50"));
  EXPECT_TRUE(price->isDirty());
  EXPECT_EQ(textChanges, 0);
  EXPECT_FALSE(price->ChangePending());
  price->setValue(7.0, true, true);  // the row's own figure
  EXPECT_FALSE(price->isDirty());
  EXPECT_EQ(price->smartSQLValue(), QVariant(7.0));
  price->setValue(8.0, false, true);  // through the change handling
  EXPECT_EQ(textChanges, 1);
  EXPECT_FALSE(price->isDirty());
}

TEST_F(BoundTextField, NewValueSuffixAndWontChangeDatabase) {
  smartSQLTextField* field = window->number;
  field->OnNewValue = [](const QVariant&, QString& text) { text += QStringLiteral(" %"); };
  window->list->setListIndex(1);
  EXPECT_EQ(field->text(), QStringLiteral("1.002 %"));
  EXPECT_FALSE(field->isDirty());
  field->HandleChange();  // parses its own text with the unit
  EXPECT_EQ(field->smartSQLValue(), QVariant(qint64(1002)));
  window->name->WontChangeDatabase = true;
  Type(window->name, QStringLiteral("anders"));
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_FALSE(window->name->isDirty());
}

TEST_F(BoundTextField, SetTextImmediatelyAndClosingCancels) {
  smartSQLTextField* price = window->price;
  price->Type = QStringLiteral("D");
  price->SetTextImmediately(QStringLiteral("1234,5"));
  EXPECT_EQ(price->text(), QStringLiteral("1.234,50"));
  EXPECT_EQ(price->smartSQLValue(), QVariant(1234.5));
  int textChanges = 0;
  price->OnTextChange = [&] { ++textChanges; };
  Type(price, QStringLiteral("3"));
  price->Close();
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_EQ(textChanges, 0);
  window->list->setListIndex(1);
  EXPECT_EQ(price->text(), QStringLiteral("3"));  // no longer registered
}

TEST_F(BoundTextField, LoadHandlersAndNilRowset) {
  smartSQLTextField* price = window->price;
  QStringList types;
  price->OnCustomizeType = [&](QString& code) {
    types << code;
    code = QStringLiteral("C");
  };
  window->list->setListIndex(1);
  EXPECT_EQ(types, QStringList{QStringLiteral("D")});
  EXPECT_EQ(price->Type, QStringLiteral("C"));
  EXPECT_EQ(price->text(), QStringLiteral("1.234,50 €"));
  EXPECT_EQ(price->toolTip(), QStringLiteral("1.234,5000 €"));
  EXPECT_FALSE(price->isDirty());
  price->OnRowSetChanged = [](const smartSQLRowsetRef&) { return true; };
  window->list->setListIndex(0);
  EXPECT_EQ(price->text(), QStringLiteral("1.234,50 €"));  // the window took the load over
  price->OnRowSetChanged = nullptr;
  window->list->setListIndex(-1);
  EXPECT_TRUE(price->text().isEmpty());
  EXPECT_FALSE(price->isDirty());
  EXPECT_FALSE(price->smartSQLValue().isValid());
}

// A read-only field narrower than its value (a long article name) shows the
// value's start: its first letter at the left edge, not the value's end.
TEST_F(BoundTextField, LongValueShowsFromItsStart) {
  smartSQLTextField* name = window->name;
  name->setReadOnly(true);
  name->setFrame(false);
  name->setFixedWidth(60);
  const QString longName = QStringLiteral("Şampiyon Trainingsanzug für Kinder und Jugendliche, Größe 164");
  const auto showsStart = [name] {
    return name->cursorPosition() == 0 &&
           name->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < name->width() / 4;
  };
  name->setValue(longName, true, true);
  EXPECT_EQ(name->text(), longName);
  EXPECT_TRUE(showsStart()) << name->cursorPosition();
  name->setValue(longName, true, false);
  EXPECT_TRUE(showsStart()) << name->cursorPosition();
  // Loaded from the selected row alike.
  window->list->setListIndex(1);
  ASSERT_GT(name->fontMetrics().horizontalAdvance(name->text()), name->width()) << name->text().toStdString();
  EXPECT_TRUE(showsStart()) << name->cursorPosition();
}

// Text put in at once (pasted, dropped, the middle button's selection) is
// held to the key filter as typed keys are: each character no key could
// type into the field is left out, with the beep of a refused key, and the
// rest taken ("2 500,00" is 2500,00, never 2); a line break or another
// control character ends what is taken, in any field.
TEST_F(BoundTextField, InsertedTextPassesTheKeyFilter) {
  const struct {
    bool masked;  // the price ("9,") or the name (no mask)
    const char* inserted;
    const char* shown;
    int beeps;
  } cases[] = {
      {true, "-5", "5", 1},
      {true, "-", "", 1},
      {true, "12,50 €", "12,50", 1},
      {true, "2 500,00", "2500,00", 1},
      {true, " 19,99", "19,99", 1},
      {true, "7,5", "7,5", 0},
      {true, "1.250", "1.250", 0},
      {true, "5\n", "5", 1},
      {false, "10001\n", "10001", 1},
      {false, "Lauf\tschuh", "Lauf", 1},
      {false, "Zeile\r\nzwei", "Zeile", 1},
      {false, "Größe 5 – rot", "Größe 5 – rot", 0},
  };
  for (testsupport::Insertion way : testsupport::kInsertions) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(testsupport::insertionName(way)) + " " + c.inserted);
      smartSQLTextField* field = c.masked ? window->price : window->name;
      field->clear();
      const int beepsBefore = rec.beeps;
      if (!testsupport::insertBy(field, QString::fromUtf8(c.inserted), way)) {
        std::cout << "skipped: " << testsupport::insertionName(way) << " (not on this platform)\n";
        break;
      }
      EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
      EXPECT_EQ(rec.beeps - beepsBefore, c.beeps);
    }
  }
}

// A paste the key filter shortens is one undo step: "5a" pasted after a
// typed "1247,99" is "1247,995", Ctrl+Z takes it back to "1247,99", and the
// typing before it is undone too; the value follows the text shown.
TEST_F(BoundTextField, AShortenedPasteIsOneUndoStep) {
  smartSQLTextField* price = window->price;
  const QString loaded = price->text();
  Type(price, QStringLiteral("1247,99"));
  ASSERT_TRUE(testsupport::insertBy(price, QStringLiteral("5a"), testsupport::Insertion::CtrlV));
  EXPECT_EQ(price->text(), QStringLiteral("1247,995"));
  const QString control(QChar(0x1a));  // Ctrl+Z as the window system sends it
  QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, control);
  QApplication::sendEvent(price, &undo);
  EXPECT_EQ(price->text(), QStringLiteral("1247,99"));
  QApplication::sendEvent(price, &undo);
  EXPECT_EQ(price->text(), loaded);  // the text before the typing
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_FALSE(price->isDirty());
}

// A refused paste over a loaded price keeps the stored price; what passes
// is stored without the part no key could type, and a name without its line
// break. The program's own texts are not judged.
TEST_F(BoundTextField, InsertedTextIsStoredAsTheFilterTakesIt) {
  smartSQLTextField* price = window->price;
  smartSQLTextField* name = window->name;
  const QString loaded = price->text();
  price->setFocus();
  price->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("-\u20AC"));
  QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(price->text(), loaded);
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_FALSE(price->isDirty());
  name->setFocus();
  name->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("Laufschuh Beta\n"));
  QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(window->SaveChanged());
  EXPECT_EQ(data.Value(QStringLiteral("SELECT price FROM products WHERE _rowid = 1")).toDouble(), 89.9);
  EXPECT_EQ(data.Value(QStringLiteral("SELECT hex(name) FROM products WHERE _rowid = 1")).toString(),
            QString::fromLatin1(QByteArray("Laufschuh Beta").toHex().toUpper()));
  // "12,50 €" (a price copied from another field) is 12,50.
  price->setFocus();
  price->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("12,50 €"));
  QTest::keyClick(price, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_TRUE(window->SaveChanged());
  EXPECT_EQ(data.Value(QStringLiteral("SELECT price FROM products WHERE _rowid = 1")).toDouble(), 12.5);
  // What the program shows is shown as stored, and an undo is taken as it
  // is: only the user's insertions are held to the filter.
  name->setValue(QStringLiteral("Zeile eins\nZeile zwei"), true, true);
  EXPECT_EQ(name->text(), QStringLiteral("Zeile eins\nZeile zwei"));
  price->setText(QStringLiteral("-5,00 €"));
  EXPECT_EQ(price->text(), QStringLiteral("-5,00 €"));
  price->setCursorPosition(1);
  QTest::keyClick(price, Qt::Key_Backspace);
  QTest::keyClick(price, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(price->text(), QStringLiteral("-5,00 €"));
  EXPECT_EQ(rec.beeps, 3);  // "-€", the line break and " €": none for the program or the undo
}
