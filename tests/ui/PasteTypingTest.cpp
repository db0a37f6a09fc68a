// Text put into a single-line field at once, as typing the same keys puts
// it: a paste the rule shortens stays one undo step, a masked field takes
// it at the cursor as its keys, and a field with a validator of its own (a
// digits-only field, a spin box, a date control) takes what its keys take.
#include "DateTyping.h"
#include "Insertion.h"
#include "MaskedField.h"
#include "TypedInput.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include <iostream>
#include <memory>

#include <gtest/gtest.h>

namespace {

// A window holding the fields of a case, shown and active, the field
// focused (the edit menu acts on the focused field).
class Shown {
 public:
  Shown() { layout_ = new QVBoxLayout(&window_); }
  template <class W>
  W* add(W* w) {
    layout_->addWidget(w);
    return w;
  }
  void show(QWidget* focus) {
    window_.show();
    QApplication::setActiveWindow(&window_);
    focus->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([focus] { return QApplication::focusWidget() == focus; }, 2000));
  }
  QWidget* window() { return &window_; }

 private:
  QWidget window_;
  QVBoxLayout* layout_;
};

// The undo or redo entry of the field's context menu (found by the
// shortcut shown beside it), triggered as the user picks it from the shown
// menu.
void fromContextMenu(QLineEdit* field, QKeySequence::StandardKey which) {
  const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
  menu->popup(field->mapToGlobal(field->rect().center()));
  const QString shortcut = QKeySequence(which).toString(QKeySequence::NativeText);
  QAction* entry = nullptr;
  for (QAction* a : menu->actions())
    if (!entry && a->text().endsWith(QLatin1Char('\t') + shortcut)) entry = a;
  ASSERT_NE(entry, nullptr) << shortcut.toStdString();
  ASSERT_TRUE(entry->isEnabled()) << shortcut.toStdString();
  entry->trigger();
}

// Ctrl+Z (with Shift: redo) as the window system sends it: its text the
// control code.
void undoKey(QWidget* field, bool redo = false) {
  const Qt::KeyboardModifiers mods = redo ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, mods, QString(QChar(0x1a)));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, mods, QString(QChar(0x1a)));
  QApplication::sendEvent(field, &press);
  QApplication::sendEvent(field, &release);
}

void skipped(testsupport::Insertion way) {
  std::cout << "skipped: " << testsupport::insertionName(way) << " (not on this platform)\n";
}

// "Anna" typed, then "Berta\nX" pasted, which the rule shortens to "Berta":
// Ctrl+Z takes the field back to "Anna", again to empty (the typing), and
// Ctrl+Shift+Z and the context menu's entries step through it as after
// typing. The same in a field with a key filter ("5a" into a price).
TEST(PastedText, AShortenedPasteIsOneUndoStep) {
  const struct {
    bool digits;  // a key filter for digits and the comma
    const char* typed;
    const char* inserted;
    const char* shown;
  } cases[] = {
      {false, "Anna", "Berta\nX", "AnnaBerta"},
      {false, "Anna", "Berta", "AnnaBerta"},  // unshortened, as before
      {true, "1247,99", "5a", "1247,995"},
  };
  for (const auto& c : cases) {
    for (testsupport::Insertion way : testsupport::kInsertions) {
      SCOPED_TRACE(std::string(testsupport::insertionName(way)) + " " + c.inserted);
      Shown shown;
      auto* field = shown.add(new QLineEdit);
      if (c.digits)
        field->setValidator(new ui::TypedInput(field, [](QChar ch) { return ch.isDigit() || ch == u','; }));
      shown.show(field);
      QTest::keyClicks(field, QString::fromLatin1(c.typed));
      if (!testsupport::insertBy(field, QString::fromUtf8(c.inserted), way)) {
        skipped(way);
        continue;
      }
      const QString typed = QString::fromLatin1(c.typed);
      const QString whole = QString::fromLatin1(c.shown);
      ASSERT_EQ(field->text(), whole);
      EXPECT_EQ(field->cursorPosition(), whole.size());

      undoKey(field);
      EXPECT_EQ(field->text(), typed);
      undoKey(field, true);
      EXPECT_EQ(field->text(), whole);
      fromContextMenu(field, QKeySequence::Undo);
      EXPECT_EQ(field->text(), typed);
      fromContextMenu(field, QKeySequence::Undo);
      EXPECT_EQ(field->text(), QString());  // the typing before it
      fromContextMenu(field, QKeySequence::Redo);
      EXPECT_EQ(field->text(), typed);
      undoKey(field, true);
      EXPECT_EQ(field->text(), whole);
      // Typed on, the next keys are a step of their own.
      QTest::keyClicks(field, QStringLiteral("7"));
      undoKey(field);
      EXPECT_EQ(field->text(), whole);
    }
  }
}

// A paste into a masked field is taken as its keys typed at the cursor: the
// text after the cursor stays, a character no mask takes there is refused
// as its key is ("3x" at the start of the register's "12" gives "312", as
// typing "3x" there does), and the paste is one undo step.
TEST(PastedText, AMaskedFieldTakesAPasteAsItsKeysAtTheCursor) {
  const QStringList quantity{QStringLiteral("########"), QStringLiteral("-########")};
  QStringList amount{QString(15, u'#')};
  for (int n = 1; n <= 11; ++n) amount << QString(n, u'#') + QStringLiteral(",####");
  const struct {
    const QStringList* masks;
    const char* before;
    int cursor;  // -1: the whole text selected
    const char* inserted;
    const char* shown;
  } cases[] = {
      // A refused key moves the cursor on, as at the register's keys.
      {&quantity, "12", 0, "3x", "312"},       {&quantity, "12", 0, " 3", "132"},
      {&quantity, "12", 1, "-5", "125"},       {&quantity, "12", 0, "-", "-12"},
      {&quantity, "12", 2, "3\n4", "123"},     {&amount, "1250", 0, "9x", "91250"},
      {&amount, "", 0, "1.250,00", "1250,00"}, {&amount, "1250", -1, "1.250,00", "1250,00"},
  };
  for (const auto& c : cases) {
    for (testsupport::Insertion way : {testsupport::Insertion::CtrlV, testsupport::Insertion::ContextMenu,
                                       testsupport::Insertion::EditMenu, testsupport::Insertion::Drop}) {
      if (way == testsupport::Insertion::Drop && c.cursor < 0) continue;  // a drop goes where it is let go
      SCOPED_TRACE(std::string(testsupport::insertionName(way)) + " " + c.before + " + " + c.inserted);
      Shown shown;
      auto* field = shown.add(new MaskedField);
      for (const QString& mask : *c.masks) field->setMask(mask);
      shown.show(field);
      const QString before = QString::fromLatin1(c.before);
      for (const QChar ch : before) field->HandleKey(QString(ch));
      ASSERT_EQ(field->text(), before);
      // The keys it takes at the cursor, typed: the reference.
      MaskedField typedInto;
      for (const QString& mask : *c.masks) typedInto.setMask(mask);
      typedInto.setText(before);
      if (c.cursor < 0) {
        field->selectAll();
        typedInto.selectAll();
      } else {
        field->setCursorPosition(c.cursor);
        typedInto.setCursorPosition(c.cursor);
      }
      const QString inserted = QString::fromUtf8(c.inserted);
      for (const QChar ch :
           inserted.left(inserted.indexOf(u'\n') < 0 ? inserted.size() : inserted.indexOf(u'\n')))
        typedInto.HandleKey(QString(ch));
      ASSERT_EQ(typedInto.text(), QString::fromLatin1(c.shown));

      if (!testsupport::insertBy(field, inserted, way)) {
        skipped(way);
        continue;
      }
      EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
      if (way != testsupport::Insertion::Drop) {
        EXPECT_EQ(field->cursorPosition(), typedInto.cursorPosition());
      }
      undoKey(field);
      EXPECT_EQ(field->text(), before);
    }
  }
}

// A field with a validator of its own takes a paste as typing the same keys
// would: Lagerbewegungen' "Zugang" (digits only) "3" of "+3", the shop's
// port "9192" of "91 92", a spin box "12" of "1a2", a date control the date
// of "15062027". Ctrl+Z after it takes the field back to its text before.
TEST(PastedText, AFieldWithAValidatorOfItsOwnTakesAPasteAsTyping) {
  const struct {
    const char* what;
    const char* inserted;
    const char* shown;
  } cases[] = {
      {"digits", "+3", "3"},
      {"digits", "3\n", "3"},
      {"digits", "12345678901234", "12345678901"},
      {"port", "91 92", "9192"},
      {"spin box", "1a2", "12"},
      {"date", "15062027", "15.06.2027"},
      {"date", "15.6.2027", "15.06.2027"},
  };
  for (const auto& c : cases) {
    for (testsupport::Insertion way :
         {testsupport::Insertion::CtrlV, testsupport::Insertion::ShiftInsert,
          testsupport::Insertion::ContextMenu, testsupport::Insertion::MiddleButton}) {
      const std::string what = c.what;
      // The middle button pastes where it is pressed, not over the selection.
      if (way == testsupport::Insertion::MiddleButton && (what == "spin box" || what == "date")) continue;
      SCOPED_TRACE(std::string(testsupport::insertionName(way)) + " " + c.what + " " + c.inserted);
      Shown shown;
      QWidget* control = nullptr;
      QLineEdit* field = nullptr;
      if (what == "digits" || what == "port") {
        field = shown.add(new QLineEdit);
        field->setValidator(new QRegularExpressionValidator(
            QRegularExpression(what == "port" ? QStringLiteral("\\d{0,4}") : QStringLiteral("\\d{0,11}")),
            field));
        if (what == "port") field->setMaxLength(4);
        control = field;
      } else if (what == "spin box") {
        auto* spin = shown.add(new QSpinBox);
        spin->setRange(0, 999);
        control = spin;
      } else {
        auto* date = shown.add(new ui::DateEdit(QDate(2026, 1, 1)));
        control = date;
      }
      if (!field) field = control->findChild<QLineEdit*>();
      ASSERT_NE(field, nullptr);
      shown.show(control);
      const QString before = field->text();
      field->selectAll();
      if (!testsupport::insertBy(field, QString::fromUtf8(c.inserted), way)) {
        skipped(way);
        continue;
      }
      EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
      if (what == "date") {
        EXPECT_EQ(static_cast<ui::DateEdit*>(control)->date(), QDate(2027, 6, 15));
      } else if (what == "spin box") {
        EXPECT_EQ(static_cast<QSpinBox*>(control)->value(), 12);
      }
      if (what == "digits" || what == "port") {
        undoKey(field);
        EXPECT_EQ(field->text(), before);
      }
    }
  }
}

}  // namespace
