// Clearing, copying, enabling and disabling a window's fields.
#include "RecordEngine.h"
#include "record_support.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

using namespace recordtest;

namespace {

// Puts one list row with the given cells into the window's list.
void fillRow(QTableWidget* list, const QStringList& cells) {
  // The column count only grows, so a shorter row never cuts off cells of earlier ones. The cast
  // gives std::max two arguments of the same type.
  list->setColumnCount(std::max(list->columnCount(), static_cast<int>(cells.size())));
  // Read before the insertion, so the old row count is the index of the new last row. The list
  // takes ownership of the items set below.
  const int row = list->rowCount();
  list->insertRow(row);
  for (int i = 0; i < cells.size(); ++i) list->setItem(row, i, new QTableWidgetItem(cells[i]));
}

// The position of a cell is the number of its field: key 0, name 1, yes/no value 8, picture 9,
// code 11. Cell 10 is left empty for tests that point field 10 at a control of their own.
QStringList thingRow(const QString& active, const QString& picture = QString()) {
  return {QStringLiteral("7"),
          QStringLiteral("Schraube"),
          QStringLiteral("1.234"),
          QStringLiteral("12,50"),
          QStringLiteral("3,00"),
          QStringLiteral("15.03.2024"),
          QStringLiteral("14:30:00"),
          QStringLiteral("15.03.2024 14:30:00"),
          active,
          picture,
          QString(),
          QStringLiteral("A-1")};
}

}  // namespace

// The round trip starts with a list row holding display texts, fills the window from it and then
// empties the window again.
TEST(RecordFields, CopyFieldsFillsEveryKindOfControlAndClearFieldsEmptiesThem) {
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  fillRow(w.list, thingRow(QStringLiteral("Ja"), samplePictureBase64()));

  ASSERT_TRUE(Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0));
  EXPECT_EQ(w.id->text(), "7");  // the hidden key field, found ignoring case
  EXPECT_EQ(w.name->text(), "Schraube");
  // The figures arrive exactly as the list shows them, with German separators: "1.234" is not
  // turned into a number and formatted anew.
  EXPECT_EQ(w.qty->text(), "1.234");
  EXPECT_EQ(w.price->text(), "12,50");
  EXPECT_EQ(w.day->text(), "15.03.2024");
  EXPECT_TRUE(w.active->isChecked());
  EXPECT_FALSE(w.photo->Content().isNull());
  // The size shows that the Base64 cell was really decoded into the 4 by 3 sample picture, not
  // just replaced by some non-null image.
  EXPECT_EQ(w.photo->Content().size(), QSize(4, 3));
  EXPECT_EQ(w.code->text(), "A-1");
  EXPECT_TRUE(rec.messages.isEmpty());

  Datenbank::ClearFields(kThingFields, t, w.window.get());
  for (QLineEdit* e : {w.id, w.name, w.qty, w.price, w.amount, w.day, w.time, w.stamp, w.code})
    EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  EXPECT_FALSE(w.active->isChecked());
  EXPECT_TRUE(w.photo->Content().isNull());
  EXPECT_TRUE(w.note->toPlainText().isEmpty());
}

TEST(RecordFields, BooleanCellsInCheckBoxesAndTextFields) {
  struct Case {
    const char* cell;
    bool ticked;
    const char* text;
  };
  // The two kinds of control read the same cell differently. A check box is ticked by "Ja", "ja",
  // "✔", "True", "true" and "1", while a text field shows "true" only for "Ja" and "ja". A cell
  // "true" therefore ticks the box and yet writes "false" into the text field.
  const Case cases[] = {{"Ja", true, "true"},     {"ja", true, "true"},    {"✔", true, "false"},
                        {"True", true, "false"},  {"true", true, "false"}, {"1", true, "false"},
                        {"Nein", false, "false"}, {"0", false, "false"},   {"false", false, "false"},
                        {"", false, "false"}};
  for (const Case& c : cases) {
    // Recorder and window are made anew for each case, so no state passes from one cell to the
    // next.
    Recorder rec;
    ThingWindow w;
    // A second field table shows the yes/no column in a text field too.
    FieldTable t = thingFields();
    t.setCell(FieldTable::ControlName, 10, QStringLiteral("EditActiveText"));
    t.setCell(FieldTable::TypeCode, 10, QStringLiteral("B"));
    auto* text = w.add<QLineEdit>("EditActiveText");
    QStringList row = thingRow(QString::fromUtf8(c.cell));
    // Cell 10 repeats cell 8, so the check box and the text field are filled from the same value.
    row[10] = QString::fromUtf8(c.cell);
    fillRow(w.list, row);
    // The box starts in the opposite state, so a copy that left it untouched would fail: it is
    // unticked before "Ja" and ticked before "Nein".
    w.active->setChecked(!c.ticked);
    Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0);
    EXPECT_EQ(w.active->isChecked(), c.ticked) << c.cell;
    EXPECT_EQ(text->text(), QString::fromLatin1(c.text)) << c.cell;
  }
}

TEST(RecordFields, CheckBoxOnTextFieldReportsOnceAndTheWalkGoesOn) {
  Recorder rec;
  ThingWindow w;
  FieldTable t = thingFields();
  // Field 8 belongs to the check box; type "S" instead of "B" creates the mismatch.
  t.setCell(FieldTable::TypeCode, 8, QStringLiteral("S"));
  fillRow(w.list, thingRow(QStringLiteral("Ja")));
  // Ticked beforehand, so the check below would notice a box that was cleared on the way.
  w.active->setChecked(true);
  Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0);
  // The whole list is compared, so a second message would fail as well.
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("(Datenbank.CopyFields) Unbekannter Controltyp")});
  EXPECT_TRUE(w.active->isChecked());
  EXPECT_EQ(w.code->text(), "A-1");  // a field after it is still copied
}

TEST(RecordFields, UnchangedTextIsNotWrittenAgain) {
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  fillRow(w.list, thingRow(QStringLiteral("Ja")));
  w.name->setText(QStringLiteral("Schraube"));
  w.code->setText(QStringLiteral("abc"));
  // The spies are attached after the texts are set, so they count only what CopyFields does.
  QSignalSpy nameChanged(w.name, &QLineEdit::textChanged);
  QSignalSpy codeChanged(w.code, &QLineEdit::textChanged);
  Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0);
  EXPECT_EQ(nameChanged.count(), 0);
  // Exactly one signal: emptying the field first and then writing "A-1" would give two.
  EXPECT_EQ(codeChanged.count(), 1);
  EXPECT_EQ(w.code->text(), "A-1");
}

TEST(RecordFields, ControlSetsMissingControlsAndPassedOverKinds) {
  Recorder rec;
  ThingWindow w;
  FieldTable t = thingFields();
  // Field 10 names the popup, which the walk passes over; field 1 names a
  // control set of two fields; field 4's control is missing.
  t.setCell(FieldTable::ControlName, 10, QStringLiteral("PopupUnit"));
  t.setCell(FieldTable::TypeCode, 10, QStringLiteral("S"));
  // The capitals make the second control match field 1 only if names are compared without regard
  // to case.
  auto* second = w.add<QLineEdit>("EDITNAME");
  // Deleting a child also takes it out of its parent, so the walk finds no control for field 4.
  // w.amount must not be used after this.
  delete w.amount;
  w.popup->addItems({QStringLiteral("Stück"), QStringLiteral("Kilo")});
  // Index 1 is neither the first entry nor "no selection", so a reset to 0 or -1 would show.
  w.popup->setCurrentIndex(1);
  fillRow(w.list, thingRow(QStringLiteral("Nein")));

  Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0);
  EXPECT_EQ(w.name->text(), "Schraube");
  EXPECT_EQ(second->text(), "Schraube");
  EXPECT_EQ(w.popup->currentIndex(), 1);
  Datenbank::DisableFields(kThingFields, t, w.window.get());
  EXPECT_FALSE(second->isEnabled());
  EXPECT_TRUE(w.popup->isEnabled());
  Datenbank::EnableFields(kThingFields, t, w.window.get());
  EXPECT_TRUE(second->isEnabled());
  // Neither the missing control nor the popup that was passed over counts as an error.
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST(RecordFields, EnableAndDisableReachCheckBoxesAndPictures) {
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  Datenbank::DisableFields(kThingFields, t, w.window.get());
  EXPECT_FALSE(w.active->isEnabled());
  EXPECT_FALSE(w.photo->isEnabled());
  // The hidden key field is switched like the others; being invisible does not exempt it.
  EXPECT_FALSE(w.id->isEnabled());
  Datenbank::EnableFields(kThingFields, t, w.window.get());
  EXPECT_TRUE(w.active->isEnabled());
  EXPECT_TRUE(w.photo->isEnabled());
}

TEST(RecordFields, DisableFieldsTracesEveryExaminedControlPerField) {
  Recorder rec;
  VexaSystem::debuglevel = 0;  // the trace is written whatever the level
  // The window is built by hand because the trace is compared name by name, which needs a known
  // set of controls in a known order.
  QWidget window;
  auto* a = new QLineEdit(&window);
  a->setObjectName(QStringLiteral("EditA"));
  auto* b = new QLineEdit(&window);
  b->setObjectName(QStringLiteral("EditB"));
  auto* c = new QCheckBox(&window);
  c->setObjectName(QStringLiteral("CheckC"));
  FieldTable t(3, false);
  const char* names[] = {"EditA", "EditB", "CheckC"};
  for (int i = 0; i < 3; ++i) {
    t.setCell(FieldTable::ControlName, i, QString::fromLatin1(names[i]));
    t.setCell(FieldTable::TypeCode, i, i == 2 ? QStringLiteral("B") : QStringLiteral("S"));
  }
  Datenbank::DisableFields(3, t, &window);
  const QStringList once = {QStringLiteral("EditA"), QStringLiteral("EditB"), QStringLiteral("CheckC")};
  // For each of the three fields all three controls are examined, giving nine entries: the walk
  // does not stop at the match.
  EXPECT_EQ(rec.log, once + once + once);
  EXPECT_FALSE(a->isEnabled());
  EXPECT_FALSE(c->isEnabled());

  rec.log.clear();
  // Enabled again, so that a field count of 0 is seen to change nothing as well as to trace
  // nothing.
  a->setEnabled(true);
  Datenbank::DisableFields(0, t, &window);
  EXPECT_TRUE(rec.log.isEmpty());
  EXPECT_TRUE(a->isEnabled());
}

TEST(RecordFields, CopyFieldsRefusesRowsOutsideTheList) {
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  fillRow(w.list, thingRow(QStringLiteral("Ja")));
  w.name->setText(QStringLiteral("bleibt"));
  // The list has one row, so 0 is the only valid index; 1 is just past the end. A missing list is
  // refused in the same way, and the name field must keep its text through all three calls.
  EXPECT_FALSE(Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 1));
  EXPECT_FALSE(Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, -1));
  EXPECT_FALSE(Datenbank::CopyFields(kThingFields, t, w.window.get(), nullptr, 0));
  EXPECT_EQ(w.name->text(), "bleibt");
  // A field count above the table's counts as the table's.
  EXPECT_TRUE(Datenbank::CopyFields(500, t, w.window.get(), w.list, 0));
  EXPECT_EQ(w.name->text(), "Schraube");
}

TEST(RecordFields, PictureCellThatIsNoPictureLeavesTheCanvasEmpty) {
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  // The canvas starts with a real picture, so it can only be empty afterwards if the copy cleared
  // it.
  w.photo->setContent(FieldControl::pictureFromBase64(samplePictureBase64()));
  fillRow(w.list, thingRow(QStringLiteral("Ja"), QStringLiteral("kein Bild!")));
  Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0);
  EXPECT_TRUE(w.photo->Content().isNull());
}

TEST(FieldControlAdapter, ReadsWritesClearsEveryKind) {
  QWidget window;
  auto* date = new QDateEdit(&window);
  date->setMinimumDate(QDate(1900, 1, 1));
  FieldControl d(date);
  EXPECT_EQ(d.kind(), FieldControl::Kind::Date);
  EXPECT_TRUE(d.setText(QStringLiteral("05.03.2024")));
  EXPECT_EQ(d.text(), "05.03.2024");
  // Both the German and the ISO notation are accepted, but reading back gives the German one:
  // 2024-03-06 becomes 06.03.2024.
  EXPECT_TRUE(d.setText(QStringLiteral("2024-03-06")));
  EXPECT_EQ(d.text(), "06.03.2024");
  d.clear();
  // The date a QDateEdit holds is never null, so the adapter has to supply the empty text for a
  // cleared control.
  EXPECT_EQ(d.text(), "");

  auto* combo = new QComboBox(&window);
  combo->addItems({QStringLiteral("Stück"), QStringLiteral("Kilo")});
  FieldControl p(combo);
  EXPECT_EQ(p.kind(), FieldControl::Kind::Popup);
  // takesPart is false for popups, in line with the field walk leaving them alone, yet the adapter
  // can still read and set one when called directly.
  EXPECT_FALSE(p.takesPart());
  EXPECT_TRUE(p.setText(QStringLiteral("kilo")));
  // The entry is found regardless of case and read back in its own spelling. A text that matches
  // no entry makes setText return false.
  EXPECT_EQ(p.text(), "Kilo");
  EXPECT_FALSE(p.setText(QStringLiteral("Tonne")));
  p.clear();
  EXPECT_EQ(combo->currentIndex(), -1);

  auto* label = new QLabel(&window);
  FieldControl l(label);
  l.setText(QStringLiteral("Hallo"));
  EXPECT_EQ(l.text(), "Hallo");

  auto* area = new QTextEdit(&window);
  FieldControl a(area);
  EXPECT_TRUE(a.isTextControl());
  a.setText(QStringLiteral("Zeile 1\nZeile 2"));
  EXPECT_EQ(a.text(), "Zeile 1\nZeile 2");
  a.setEnabled(false);
  EXPECT_FALSE(area->isEnabled());

  auto* list = new QTableWidget(1, 2, &window);
  list->setItem(0, 0, new QTableWidgetItem(QStringLiteral("42")));
  FieldControl li(list);
  EXPECT_EQ(li.kind(), FieldControl::Kind::List);
  // The list has a row but no current one, so there is nothing to read.
  EXPECT_EQ(li.text(), "");
  list->setCurrentCell(0, 1);
  // The current cell is in column 1, which holds no item; the text comes from column 0 of the
  // current row.
  EXPECT_EQ(li.text(), "42");

  // None of the controls above was given an object name, so a plain comparison with the empty name
  // would match them. An empty name must find nothing.
  EXPECT_EQ(FieldControl::named(FieldControl::controlsOf(&window), QString()).size(), 0u);
}

TEST(FieldControlAdapter, TypingIntoTheWindowIsReadBack) {
  ThingWindow w;
  w.window->show();
  QTest::keyClicks(w.name, QStringLiteral("Mutter M8"));
  // Space toggles the focused kind of button, so the box, unticked at first, ends up ticked and
  // the adapter reads it as "true".
  QTest::keyClick(w.active, Qt::Key_Space);
  EXPECT_EQ(FieldControl(w.name).text(), "Mutter M8");
  EXPECT_EQ(FieldControl(w.active).text(), "true");
}
