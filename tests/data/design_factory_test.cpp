// The design factory: every kind of control built from its design row,
// with the row's class, object name, place, caption, bound column and font.
#include "DesignFactory.h"

#include "AlternateList.h"
#include "DateTyping.h"
#include "EnhancedLabel.h"
#include "EnhancedLine.h"
#include "EnhancedTabPanel.h"
#include "ImageCanvas.h"
#include "MaskedField.h"
#include "smartSQLCheckBox.h"
#include "smartSQLCombobox.h"
#include "smartSQLControl.h"
#include "smartSQLDateControl.h"
#include "smartSQLImageCanvas.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Design::Kind;
using Design::Row;

// What the user sees of a control as its caption.
QString captionOf(QWidget* w) {
  // The casts are tried in order and the first match answers. qobject_cast accepts derived classes
  // too, so a bound or enhanced control that derives from one of these Qt classes is read through
  // its base. The smartSQLControl test has to stay last: placed earlier, it would answer with a
  // table name for bound controls that do show a text.
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  if (auto* i = qobject_cast<ImageCanvas*>(w)) return i->EmptyString();
  // Page captions are joined in tab order, so two tabs "Kunde" and "Artikel" read as
  // "Kunde|Artikel", the same notation the design row uses.
  if (auto* t = qobject_cast<QTabWidget*>(w)) {
    QStringList pages;
    for (int i = 0; i < t->count(); ++i) pages << t->tabText(i);
    return pages.join(QLatin1Char('|'));
  }
  // Stacked pages have no visible title, so their object names stand in. The row
  // "|PickingListPage" expects two pages, the first with an empty name, hence the leading bar.
  if (auto* s = qobject_cast<QStackedWidget*>(w)) {
    QStringList pages;
    for (int i = 0; i < s->count(); ++i) pages << s->widget(i)->objectName();
    return pages.join(QLatin1Char('|'));
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  // Reached by bound controls that matched nothing above. For the popup row
  // "units|name|_rowid|unitID" the expected answer is "units", the first part of the row's text.
  if (auto* c = dynamic_cast<smartSQLControl*>(w)) return c->smartSQLTable();
  // Kinds without a caption end here. The null string compares equal to the empty caption in the
  // table, because QString's equality treats null and empty alike.
  return QString();
}

// One expectation per design row. The texts are plain UTF-8 literals, so the tests convert them
// with fromUtf8 before comparing.
struct Case {
  Row row;
  const char* className;  // the class built
  const char* caption;    // the caption shown (captionOf)
  const char* column;     // the bound column ("" an unbound control)
};

// Each inner brace fills a Row by position, and members left out at the end are zero or empty, so
// no row here sets a flag. The object names must stay unique, since they also name the test
// instances. For PopupUnitSel the bound column "name" is expected although the row's column member
// is not given: it is the second part of the row's text.
const Case kCases[] = {
    {{Kind::Label, "StaticName", "Name", "", 10, 12, 80, 20}, "QLabel", "Name", ""},
    {{Kind::Text, "EditName", "Anna", "", 95, 10, 120, 22}, "QLineEdit", "Anna", ""},
    {{Kind::Password, "EditPassword", "", "", 95, 40, 120, 22}, "QLineEdit", "", ""},
    {{Kind::Masked, "EditZip", "", "", 95, 70, 60, 22}, "MaskedField", "", ""},
    {{Kind::Search, "SearchField1", "", "", 10, 300, 190, 22}, "QLineEdit", "", ""},
    {{Kind::Figure, "EditMarginCopy", "", "", 300, 10, 100, 22}, "QLineEdit", "", ""},
    {{Kind::Area, "EditRemarks", "", "", 10, 100, 300, 60}, "QPlainTextEdit", "", ""},
    {{Kind::Check, "CheckActive", "aktiv", "", 10, 170, 100, 20}, "QCheckBox", "aktiv", ""},
    {{Kind::Radio, "RadioRetail", "Einzelhandel", "", 120, 170, 120, 20}, "QRadioButton", "Einzelhandel", ""},
    {{Kind::Group, "GroupBox1", "Bestelldaten", "", 5, 5, 400, 200}, "QGroupBox", "Bestelldaten", ""},
    {{Kind::Button, "PushSave", "Speichern", "", 300, 320, 95, 20}, "QPushButton", "Speichern", ""},
    {{Kind::List, "ListBoxAlle", "", "", 10, 210, 390, 80}, "AlternateList", "", ""},
    {{Kind::Popup, "PopupMode", "", "", 250, 40, 120, 22}, "QComboBox", "", ""},
    {{Kind::Date, "EditDate", "", "", 250, 70, 110, 22}, "ui::DateEdit", "", ""},
    {{Kind::Line, "Separator1", "", "", 20, 42, 300, 3}, "QFrame", "", ""},
    {{Kind::Tabs, "TabPanel1", "Adresse|Bank", "", 10, 10, 380, 200}, "QTabWidget", "Adresse|Bank", ""},
    {{Kind::Pages, "PagePanel1", "|PickingListPage", "", 0, 0, 400, 300}, "QStackedWidget", "|PickingListPage",
     ""},
    {{Kind::Arrows, "PositionArrows", "", "", 380, 100, 16, 22}, "QSpinBox", "", ""},
    {{Kind::Caption, "StaticText1", "Art.-Nr.", "", 10, 14, 100, 20}, "EnhancedLabel", "Art.-Nr.", ""},
    {{Kind::Divider, "Line1", "", "", 40, 107, 450, 2}, "EnhancedLine", "", ""},
    {{Kind::TabPanel, "TabPanelMain", "Kunde|Artikel", "", 10, 0, 770, 413}, "EnhancedTabPanel",
     "Kunde|Artikel", ""},
    {{Kind::Field, "EditEAN", "", "", 115, 42, 219, 22, "ean", "", "9"}, "smartSQLTextField", "", "ean"},
    {{Kind::BoundDate, "EditNoteDate", "", "", 646, 45, 114, 23, "notedate"}, "smartSQLDateControl", "",
     "notedate"},
    {{Kind::BoundPopup, "PopupUnitSel", "units|name|_rowid|unitID", "", 590, 102, 200, 22}, "smartSQLPopupMenu",
     "units", "name"},
    {{Kind::BoundCombo, "EditTerms", "products", "", 585, 55, 300, 22, "terms"}, "smartSQLCombobox", "products",
     "terms"},
    {{Kind::BoundCheck, "CheckOnline", "Online anbieten", "", 12, 24, 140, 20, "Online"}, "smartSQLCheckBox",
     "Online anbieten", "Online"},
    {{Kind::BoundArea, "EditDetails", "", "", 160, 124, 360, 62, "details"}, "smartSQLTextArea", "", "details"},
    {{Kind::BoundLabel, "unitLabel", "", "", 161, 101, 158, 20, "unitname"}, "smartSQLLabel", "", "unitname"},
    {{Kind::BoundList, "ListBoxAlleNew", "products", "", 10, 390, 930, 270}, "smartSQLListbox", "products", ""},
    {{Kind::BoundImage, "ImageProductPhoto", "Produktfoto hierher ziehen", "", 12, 52, 126, 126, "ProductPhoto"},
     "smartSQLImageCanvas", "Produktfoto hierher ziehen", "ProductPhoto"},
};

// A new window is made for each test instance. The controls are built as its children, so Qt
// deletes them with it and no test has to free anything.
class DesignFactory : public ::testing::TestWithParam<Case> {
 protected:
  QWidget window;
};

TEST_P(DesignFactory, BuildsTheRowsControl) {
  const Case& c = GetParam();
  QWidget* w = Design::buildControl(c.row, &window);
  // A fatal check, because everything after it dereferences the control.
  ASSERT_NE(w, nullptr);
  // className gives the most derived class that has a meta object, with its namespace. A bound
  // text field built where a plain QLineEdit is wanted would therefore fail here, though a
  // qobject_cast would accept it.
  EXPECT_STREQ(w->metaObject()->className(), c.className);
  EXPECT_EQ(w->parentWidget(), &window);
  EXPECT_EQ(w->objectName(), QString::fromUtf8(c.row.name));
  // Built without an origin, the control sits exactly at the row's own coordinates.
  EXPECT_EQ(w->geometry(), QRect(c.row.x, c.row.y, c.row.w, c.row.h));
  EXPECT_EQ(captionOf(w), QString::fromUtf8(c.caption));
  // A control that is not bound gives a null pointer here and counts as having an empty column.
  // The bound list box also expects an empty column, so its binding shows only in the table name
  // that captionOf returns.
  auto* bound = dynamic_cast<smartSQLControl*>(w);
  EXPECT_EQ(bound ? bound->smartSQLField() : QString(), QString::fromUtf8(c.column));
  // Without a font flag the control keeps the window's font.
  EXPECT_FALSE(w->testAttribute(Qt::WA_SetFont));
  EXPECT_EQ(w->font(), window.font());
  EXPECT_TRUE(w->isEnabled());
  // isHidden, not isVisible: the window is never shown, so isVisible would be false for every
  // child, while isHidden is true only for a child hidden explicitly.
  EXPECT_FALSE(w->isHidden());
}

TEST_P(DesignFactory, TakesTheRowsFlagsAndOrigin) {
  // The parameter is shared and const, so the flags are added to a copy.
  Row row = GetParam().row;
  row.flags |= Design::Bold | Design::SmallFont | Design::Disabled | Design::Hidden;
  // The origin is subtracted from the row's position and the size stays as it is. The label row at
  // 10, 12 lands at 5, 4, and the group box at 5, 5 lands at 0, -3, so negative positions are not
  // clamped.
  QWidget* w = Design::buildControl(row, &window, QPoint(5, 8));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->geometry(), QRect(row.x - 5, row.y - 8, row.w, row.h));
  EXPECT_TRUE(w->font().bold());
  // Counted in pixels: pixelSize is -1 for a font whose size was set in points.
  EXPECT_EQ(w->font().pixelSize(), 11);
  EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(w->isHidden());
}

// The generator names each instance after its row, so a failure shows the control's name instead
// of an index. GoogleTest accepts only unique names made of letters, digits and underscores, which
// binds every new row in kCases.
INSTANTIATE_TEST_SUITE_P(EveryKind, DesignFactory, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& kind) {
                           return std::string(kind.param.row.name);
                         });

// The flags that shape one kind: alignment (left, right, centred), frame,
// read-only, focus, the default button and the wrapped caption.
TEST(DesignFactoryFlags, ShapeTheControl) {
  QWidget window;
  // After the height come column, type, mask and flags. qobject_cast passes null through, so the
  // single check below covers both a failed build and a control of the wrong class.
  auto* field = qobject_cast<smartSQLTextField*>(Design::buildControl(
      {Kind::Field, "EditGrossPrice", "", "", 0, 0, 120, 22, "grossprice", "C", "9.",
       Design::ReadOnly | Design::NoBorder | Design::AlignRight | Design::ShowChanges | Design::WontChange},
      &window));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->Type, QStringLiteral("C"));
  EXPECT_EQ(field->InputMask, QStringLiteral("9."));
  // Without PlainFigures this field gets "###.00"; the next one, built with that flag, gets
  // "##0.00".
  EXPECT_EQ(field->DoubleFormat, QStringLiteral("###.00"));
  EXPECT_TRUE(field->isReadOnly());
  EXPECT_FALSE(field->hasFrame());
  EXPECT_TRUE(field->ShowChanges);
  EXPECT_TRUE(field->WontChangeDatabase);
  // The whole alignment value is compared, so a horizontal flag must not cost the control its
  // vertical centring.
  EXPECT_EQ(field->alignment(), Qt::AlignRight | Qt::AlignVCenter);

  auto* plain = qobject_cast<smartSQLTextField*>(
      Design::buildControl({Kind::Field, "EditQuantity", "", "", 0, 0, 80, 22, "quantity", "", "",
                            Design::PlainFigures | Design::NoFocus},
                           &window));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->DoubleFormat, QStringLiteral("##0.00"));
  EXPECT_EQ(plain->focusPolicy(), Qt::NoFocus);
  // With no alignment flag a bound field is left-aligned, whereas a Caption, further down, is
  // right-aligned.
  EXPECT_EQ(plain->alignment(), Qt::AlignLeft | Qt::AlignVCenter);

  auto* caption = qobject_cast<EnhancedLabel*>(Design::buildControl(
      {Kind::Caption, "StaticText42", "Bruttoverkaufspreis\n(Auszeichnungspreis)", "", 0, 0, 215, 36, "", "",
       "", Design::WordWrap | Design::AlignLeft},
      &window));
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->wordWrap());
  // AlignLeft has to replace the Caption's usual right alignment, not be added to it.
  EXPECT_EQ(caption->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
  auto* right = qobject_cast<EnhancedLabel*>(
      Design::buildControl({Kind::Caption, "StaticText1", "Art.-Nr.", "", 0, 0, 100, 20}, &window));
  EXPECT_FALSE(right->wordWrap());
  EXPECT_EQ(right->alignment(), Qt::AlignRight | Qt::AlignVCenter);
  auto* centred = qobject_cast<EnhancedLabel*>(Design::buildControl(
      {Kind::Caption, "UST1VonLabel", "von", "", 0, 0, 32, 20, "", "", "", Design::AlignCenter}, &window));
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(centred->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);

  auto* ok = qobject_cast<QPushButton*>(Design::buildControl(
      {Kind::Button, "PushOK", "OK", "", 0, 0, 90, 20, "", "", "", Design::DefaultButton | Design::NoTabStop},
      &window));
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(ok->isDefault());
  // Being the default button and having autoDefault are separate properties in Qt. An autoDefault
  // button becomes the default as soon as it has the focus.
  EXPECT_FALSE(ok->autoDefault());
  // NoTabStop only takes the button out of the tab order, and a click can still focus it. NoFocus,
  // used on the field above, rules out both.
  EXPECT_EQ(ok->focusPolicy(), Qt::ClickFocus);

  auto* combo = qobject_cast<smartSQLCombobox*>(Design::buildControl(
      {Kind::BoundCombo, "EditTerms", "notes", "", 0, 0, 130, 22, "deliveryterms", "", "", Design::Editable},
      &window));
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->isEditable());

  auto* area = qobject_cast<smartSQLTextArea*>(Design::buildControl(
      {Kind::BoundArea, "EditText", "", "", 0, 0, 300, 60, "text"}, &window));
  ASSERT_NE(area, nullptr);
  // Without TabTyped the Tab key moves on to the next control; with it, as in the next area, Tab
  // is typed into the text.
  EXPECT_TRUE(area->tabChangesFocus());
  auto* typing = qobject_cast<smartSQLTextArea*>(Design::buildControl(
      {Kind::BoundArea, "Editdescription", "", "", 0, 0, 300, 60, "description", "", "",
       Design::TabTyped | Design::ReadOnly},
      &window));
  ASSERT_NE(typing, nullptr);
  EXPECT_FALSE(typing->tabChangesFocus());
  EXPECT_TRUE(typing->isReadOnly());

  // No flags are given here: read-only, frameless, unfocusable and right-aligned all come from the
  // kind Figure itself.
  auto* figure = qobject_cast<QLineEdit*>(
      Design::buildControl({Kind::Figure, "EditMarginCopy", "", "", 0, 0, 100, 22}, &window));
  ASSERT_NE(figure, nullptr);
  EXPECT_TRUE(figure->isReadOnly());
  EXPECT_FALSE(figure->hasFrame());
  EXPECT_EQ(figure->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(figure->alignment(), Qt::AlignRight | Qt::AlignVCenter);

  auto* secret = qobject_cast<QLineEdit*>(
      Design::buildControl({Kind::Password, "EditPassword", "", "", 0, 0, 100, 22}, &window));
  ASSERT_NE(secret, nullptr);
  // Only the display is masked; text() on such a field still returns the real characters.
  EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
}

}  // namespace
