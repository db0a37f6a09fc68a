// Tab panel enabling, alternating list colours, list styling, menu bar,
// file types, control lookup and the text-drawing helpers.
#include "AlternateList.h"
#include "Anchors.h"
#include "AppFont.h"
#include "EnhancedLabel.h"
#include "EnhancedTabPanel.h"
#include "FileTypes.h"
#include "GraphicsExtension.h"
#include "ImageCanvas.h"
#include "ImageFileTypes.h"
#include "ListStyle.h"
#include "MinimalBar.h"
#include <QTest>
#include <QAction>
#include <QClipboard>
#include "NSColorAddition.h"
#include "system/Platform.h"

#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>


#include <gtest/gtest.h>

namespace {

// Checks the controls through their public calls: the tests build small widget trees, change a
// state and compare colours, positions, sizes or flags with expected values. Child widgets hang on
// a window local to the test and go with it. The clipboard, the application font, the quit handler
// and the platform hooks belong to the whole process, so a test that hooks in callbacks over its
// own locals takes them out again before it ends. Tests that depend on focus show and activate the
// window first, then wait or skip, because focus arrives through the event loop.
TEST(EnhancedTabPanel, EnablingReachesLabelsAndCanvasesInsideOnly) {
  QWidget window;
  auto* panel = new EnhancedTabPanel(&window);
  auto* page1 = new QWidget;
  auto* page2 = new QWidget;
  panel->addTab(page1, "Eins");
  panel->addTab(page2, "Zwei");
  auto* inside1 = new EnhancedLabel("a", page1);
  // The extra widget between page and label makes the panel search deeper than the direct children
  // of a page.
  auto* inside2 = new EnhancedLabel("b", new QWidget(page2));
  auto* canvas = new ImageCanvas(page2);
  auto* outside = new EnhancedLabel("c", &window);
  auto* outsideCanvas = new ImageCanvas(&window);
  for (EnhancedLabel* l : {inside1, inside2, outside}) l->Open();
  // Disabled on its own before the panel is touched. Enabling the panel later is expected to
  // enable this label too, so the panel does not bring back individual states from before.
  inside2->SetEnabled(false);

  panel->SetEnabled(false);
  EXPECT_FALSE(inside1->isEnabled());
  EXPECT_EQ(inside1->TextColor(), NSColorAddition::DisabledControlText_Color());
  EXPECT_EQ(inside2->TextColor(), NSColorAddition::DisabledControlText_Color());
  EXPECT_FALSE(canvas->isEnabled());
  EXPECT_TRUE(outside->isEnabled());
  EXPECT_TRUE(outsideCanvas->isEnabled());

  panel->SetEnabled(true);
  EXPECT_TRUE(inside2->isEnabled());
  EXPECT_EQ(inside2->TextColor(), NSColorAddition::Label_Color());
  EXPECT_TRUE(canvas->isEnabled());
  // The panel does not count as part of its own hierarchy; only what lies inside it does.
  EXPECT_FALSE(panel->InViewHierarchy(panel));
  EXPECT_TRUE(panel->InViewHierarchy(inside2));
}

TEST(AlternateList, RowColoursAlternateAndSelectionWins) {
  AlternateList list;
  list.setColumnCount(2);
  for (int i = 0; i < 4; ++i) list.AddRow({QString::number(i), "x"});
  // Even rows take Color0 and odd rows Color1, so row 9 gets Color1 although only rows 0 to 3
  // exist.
  EXPECT_EQ(list.CellBackgroundColor(0), NSColorAddition::AlternatingContentBackground_Color0());
  EXPECT_EQ(list.CellBackgroundColor(1), NSColorAddition::AlternatingContentBackground_Color1());
  list.selectRow(3);
  EXPECT_EQ(list.CellBackgroundColor(3), NSColorAddition::SelectedContentBackground_Color());
  EXPECT_EQ(list.CellTextColor(3), NSColorAddition::SelectedText_Color());
  // Selecting row 3 must leave the neighbouring row 2 in its alternating colour.
  EXPECT_EQ(list.CellBackgroundColor(2), NSColorAddition::AlternatingContentBackground_Color0());
  // Rows below the last one keep alternating.
  EXPECT_EQ(list.CellBackgroundColor(9), NSColorAddition::AlternatingContentBackground_Color1());

  // The free functions must agree with the list's own methods: row 3 is still selected here, and
  // row 5 lies past the end but is odd.
  EXPECT_EQ(Vazizodu::ListBackgroundColor(&list, 3), NSColorAddition::SelectedContentBackground_Color());
  EXPECT_EQ(Vazizodu::ListBackgroundColor(&list, 5), NSColorAddition::AlternatingContentBackground_Color1());
  EXPECT_EQ(Vazizodu::ListForegroundColor(&list, 0), NSColorAddition::Text_Color());
  list.clearSelection();
  // -1 stands for no selection, so callers have to test for it before using the result as a row
  // index.
  EXPECT_EQ(Vazizodu::SelectedRow(&list), -1);
  EXPECT_EQ(Vazizodu::ListBackgroundColor(&list, 0), NSColorAddition::AlternatingContentBackground_Color0());
}

TEST(MinimalBar, SevenItemsWithShortcutsAndQuitRequest) {
  QWidget window;
  new QVBoxLayout(&window);
  MinimalBar* bar = MinimalBar::Install(&window);
  // An assertion that stops the test, since first() below must not be called on an empty list.
  ASSERT_EQ(bar->actions().size(), 1);
  QMenu* menu = bar->actions().first()->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), "&Bearbeiten");
  EXPECT_EQ(menu->objectName(), "EditMenu");
  QStringList names, texts, keys;
  // Three parallel lists, one entry per action. Separators add "-" as text and an empty shortcut,
  // so an index means the same action in all three.
  for (QAction* a : menu->actions()) {
    names << a->objectName();
    texts << (a->isSeparator() ? "-" : a->text());
    keys << a->shortcut().toString();
  }
  EXPECT_EQ(names, (QStringList{"EditCut", "EditCopy", "EditPaste", "UntitledSeparator0", "EditSelectAll",
                                "UntitledSeparator", "FileQuit"}));
  EXPECT_EQ(texts,
            (QStringList{"A&usschneiden", "K&opieren", "E&infügen", "-", "&Alles auswählen", "-", "&Quit"}));
  EXPECT_EQ(keys, (QStringList{"Ctrl+X", "Ctrl+C", "Ctrl+V", "", "Ctrl+A", "", "Ctrl+Q"}));

  // A bar created for a second window is a separate object, not the one installed above.
  QWidget other;
  EXPECT_NE(MinimalBar::Create(&other), bar);

  int quitRequests = 0;
  // Quit has two routes. A handler that is set receives the request; with none set, the same menu
  // item ends in the platform's quit hook with code 0.
  MinimalBar::SetQuitRequestHandler([&] { ++quitRequests; });
  menu->actions().last()->trigger();
  EXPECT_EQ(quitRequests, 1);
  // Clearing the handler opens the second route and also drops the lambda, which refers to a local
  // counter of this test.
  MinimalBar::SetQuitRequestHandler(nullptr);
  // Starts at -1 because 0 is the expected code; a hook that never ran would otherwise look like
  // success.
  int quitCode = -1;
  Platform::Hooks h;
  h.quit = [&](int code) { quitCode = code; };
  Platform::install(h);
  menu->actions().last()->trigger();
  // Reset comes before the check, so the hook holding a reference to quitCode is gone even if the
  // expectation fails.
  Platform::reset();
  EXPECT_EQ(quitCode, 0);
}

TEST(MinimalBar, EditCommandsActOnTheFocusedField) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit("Hallo Welt", &window);
  layout->addWidget(field);
  MinimalBar::Install(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  field->setFocus();
  QApplication::processEvents();
  if (QApplication::focusWidget() != field) GTEST_SKIP() << "offscreen platform gave no focus";
  // Starts without a selection, so the text found selected afterwards can only come from the
  // command.
  field->deselect();
  EXPECT_TRUE(MinimalBar::RunEditCommand("EditSelectAll"));
  EXPECT_EQ(field->selectedText(), "Hallo Welt");
}

// While the menu shows, each editing item is active only when it can act on
// the focused control; afterwards all are active again.
TEST(MinimalBar, EditItemsAreActiveOnlyWhenTheyCanAct) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit(&window);
  auto* button = new QPushButton("OK", &window);
  layout->addWidget(field);
  layout->addWidget(button);
  MinimalBar* bar = MinimalBar::Install(&window);
  window.show();
  QApplication::setActiveWindow(&window);
  // Focus is only given inside an active window, and activation may take some turns of the event
  // loop.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QMenu* menu = bar->findChild<QMenu*>("EditMenu");
  ASSERT_TRUE(menu);
  // Emits the menu's signal by hand instead of opening a popup, then reads the four items as one
  // string of digits. "0101" means copy and select all are active while cut and paste are not.
  const auto active = [&] {
    Q_EMIT menu->aboutToShow();
    QString flags;
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditSelectAll"})
      flags += bar->findChild<QAction*>(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
  };
  // Each row gives the field's state, the clipboard, the focused widget and the expected flags.
  // Text without a selection and "x" on the clipboard gives "0011": nothing to cut or copy, but
  // paste and select all can act. A password field gives the same even with its text selected.
  // With the button focused all four are off, although the field still holds selected text.
  const struct {
    const char* name;
    const char* text;
    bool select, readOnly, password;
    const char* clipboard;
    QWidget* focus;
    const char* flags;  // cut, copy, paste, select all
  } cases[] = {
      {"empty field, empty clipboard", "", false, false, false, "", field, "0000"},
      {"text without selection", "Hallo Ş", false, false, false, "x", field, "0011"},
      {"selected text", "Hallo Ş", true, false, false, "x", field, "1111"},
      {"read-only field", "Hallo Ş", true, true, false, "x", field, "0101"},
      {"password field", "geheim", true, false, true, "x", field, "0011"},
      {"a button", "Hallo", true, false, false, "x", button, "0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field->setText(QString::fromUtf8(c.text));
    field->setReadOnly(c.readOnly);
    field->setEchoMode(c.password ? QLineEdit::Password : QLineEdit::Normal);
    QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
    c.focus->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == c.focus; }));
    // The selection is made last because setText clears it, and the focus change is over by then.
    if (c.select) field->selectAll(); else field->deselect();
    EXPECT_EQ(active(), QString::fromLatin1(c.flags));
  }
  // The last case left all four items inactive, so finding cut active again shows that hiding the
  // menu had an effect. The wait allows for this happening in a later turn of the event loop.
  Q_EMIT menu->aboutToHide();
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->findChild<QAction*>("EditCut")->isEnabled(); }));
}

TEST(MinimalBar, WindowWithDesignContentBelowTheBar) {
  QWidget window;
  QWidget* content = MinimalBar::InstallWithContent(&window, QSize(300, 200));
  auto* button = new QPushButton("OK", content);
  auto* anchors = new ui::Anchors(content, QSize(300, 200));
  // The button's right edge is 20 from the content's right (300 - 280) and its lower edge 10 from
  // the bottom (200 - 190). Those two distances stay fixed, not the position.
  anchors->add(button, QRect(200, 170, 80, 20), ui::Anchors::Right | ui::Anchors::Bottom);
  auto* edit = new QLineEdit(content);
  anchors->add(edit, QRect(10, 10, 280, 22), ui::Anchors::Left | ui::Anchors::Top | ui::Anchors::Right);
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(content->size(), QSize(300, 200));
  EXPECT_GT(content->y(), 0);
  // The height is relative because the window also holds the bar; the content gets the added 50
  // and reaches 250. The button moves by 100 and 50 to (300, 220), while the field, held left and
  // right, widens from 280 to 380.
  window.resize(400, window.height() + 50);
  QApplication::processEvents();
  EXPECT_EQ(content->size(), QSize(400, 250));
  EXPECT_EQ(button->geometry(), QRect(300, 220, 80, 20));
  EXPECT_EQ(edit->geometry(), QRect(10, 10, 380, 22));
}

TEST(FileTypes, AttributesAndIdentity) {
  FileTypes::_Initialize();
  // Compares addresses: repeated calls must return the same object, so a type can be recognised by
  // its identity.
  EXPECT_EQ(&FileTypes::Pdf(), &FileTypes::Pdf());
  EXPECT_NE(&FileTypes::Pdf(), &FileTypes::Png());
  const FileType& lsi = FileTypes::ApplicationLearningsituationmanifest();
  EXPECT_EQ(lsi.displayName, "VENTORIX Lernsituation");
  EXPECT_EQ(lsi.extensionList(), QStringList{".lsi"});
  EXPECT_FALSE(lsi.imported);
  EXPECT_EQ(lsi.macType, "ZIP");
  // The trailing blank is part of the value, so a comparison without it would fail.
  EXPECT_EQ(FileTypes::Pdf().macType, "PDF ");
  EXPECT_EQ(FileTypes::Text().conformsTo, ", public.data");
  EXPECT_TRUE(FileTypes::Any().extensions.isEmpty());
  EXPECT_TRUE(FileTypes::Any().uti.isEmpty());
  EXPECT_TRUE(FileTypes::Any().macType.isEmpty());
  // The upper-case "JPE" shows that matching ignores case.
  for (const char* n : {"a.jfif", "a.JPE", "a.jpeg", "a.jpg"}) EXPECT_TRUE(FileTypes::Jpeg().matches(n)) << n;
  EXPECT_EQ(lsi.dialogFilter(), "VENTORIX Lernsituation (*.lsi)");
  EXPECT_EQ(FileTypes::TextCommaSeparatedValues().toString(), "text/csv");
}

TEST(ImageFileTypes, AllFilterAndReadableFormats) {
  EXPECT_EQ(ImageFileTypes::All(), "image/jpeg;image/png;image/tiff;image/x-bmp");
  EXPECT_EQ(ImageFileTypes::ImageTiff().conformsTo, ", public.data");
  // The filter is a list of type names joined by semicolons, yet names are accepted by the
  // extensions of those types, again in either case.
  EXPECT_TRUE(FileTypes::FilterAccepts(ImageFileTypes::All(), "scan.jfx"));
  EXPECT_TRUE(FileTypes::FilterAccepts(ImageFileTypes::All(), "foto.jfif"));
  EXPECT_TRUE(FileTypes::FilterAccepts(ImageFileTypes::All(), "alt.DIB"));
  EXPECT_FALSE(FileTypes::FilterAccepts(ImageFileTypes::All(), "anim.gif"));
  EXPECT_TRUE(ImageFileTypes::DialogFilter().startsWith("Alle (*.jfif"));
  // Qt reads some formats through plugins, so this fails where the plugin for an accepted type is
  // not installed.
  const QList<QByteArray> formats = QImageReader::supportedImageFormats();
  EXPECT_TRUE(formats.contains("tiff"));
  EXPECT_TRUE(formats.contains("bmp"));
  EXPECT_TRUE(formats.contains("jpeg"));
}

TEST(AppFont, LookupIgnoresCaseAndFontIsLiberationSans) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  field->setObjectName("checkAttribute1");
  EXPECT_EQ(ui::findControl(&window, "CheckAttribute1"), field);
  EXPECT_EQ(ui::findControlAs<QLineEdit>(&window, "CHECKATTRIBUTE1"), field);
  EXPECT_EQ(ui::findControl(&window, "fehlt"), nullptr);
  EXPECT_EQ(QApplication::font().family(), "Liberation Sans");
  EXPECT_EQ(QApplication::font().pixelSize(), 13);
  // QFont only repeats the family asked for. QFontInfo tells which one is really used, so a silent
  // substitute shows up here.
  EXPECT_EQ(QFontInfo(QApplication::font()).family(), "Liberation Sans");
}

TEST(GraphicsExtension, PositionsMoveAsDrawn) {
  QImage page(595, 842, QImage::Format_ARGB32);
  page.fill(Qt::white);
  QPainter g(&page);
  g.setFont(ui::applicationFont());
  const double w = GraphicsExtension::TextWidth(g, "Menge");
  const double ascent = QFontMetricsF(g.font(), g.device()).ascent();
  // A width of 1000 leaves room for the word on one line, so this is the height of a single line.
  const double lineHeight = GraphicsExtension::TextHeight(g, "Menge", 1000);

  double x = 50, y = 100;
  GraphicsExtension::DrawTextAndIncrementSizes(g, "Menge", x, y);
  EXPECT_DOUBLE_EQ(x, 50 + w);
  // y advances by the line height less the ascent, not by a full line: a height of 15 and an
  // ascent of 12 would give 103.
  EXPECT_DOUBLE_EQ(y, 100 + lineHeight - ascent);

  double right = 300, y2 = 100;
  GraphicsExtension::DrawTextAndIncrementSizesRightAligned(g, "Menge", right, y2);
  // Right-aligned drawing leaves the right edge where it was, so a second text can use the same
  // variable.
  EXPECT_DOUBLE_EQ(right, 300);
  GraphicsExtension::DrawTextAndIncrementSizesRightAligned(g, "Preis", right, y2);
  EXPECT_DOUBLE_EQ(right, 300);

  double cx = 569.5, cy = 100;
  // cx goes in as the right bound and comes back as the right end of the drawn text. The middle of
  // 25.5 and 569.5 is 297.5, so taking off half the width must give that.
  GraphicsExtension::DrawTextAndIncrementSizesCentered(g, "Menge", 25.5, cy, cx);
  EXPECT_NEAR(cx - w / 2, 297.5, 1e-9);

  double ex = 10, ey = 10;
  GraphicsExtension::DrawTextAndIncrementSizes(g, "", ex, ey);
  EXPECT_DOUBLE_EQ(ex, 10);
  g.end();
}

}  // namespace

// Decimal columns line their numbers up on the comma, 20 pixels left of the
// right edge; other columns indent 10 pixels or keep right-aligned items
// 5 pixels from the edge.
TEST(AlternateListLayout, DecimalSeparatorsLineUp) {
  const QFontMetrics m(QApplication::font());
  // A negative offset counts from the right edge: in a 200 wide cell the comma sits at 200 - 20 =
  // 180.
  const AlternateList::ColumnLayout decimal{true, -20};
  for (const QString& text : {QStringLiteral("7,00"), QStringLiteral("1.250,50"), QStringLiteral("-0,50"),
                              QStringLiteral("19")}) {
    const qsizetype comma = text.lastIndexOf(',');
    const int x = AlternateList::TextLeft(decimal, text, 200, m, Qt::AlignRight);
    // Measures only the part before the comma. "19" has none, so the whole text ends at 180, as if
    // a comma followed; the right alignment passed in changes nothing.
    EXPECT_EQ(x + m.horizontalAdvance(comma < 0 ? text : text.left(comma)), 180) << text.toStdString();
  }
  // Too narrow: the text still ends inside the cell and starts at 2 at most left.
  EXPECT_LE(AlternateList::TextLeft({true, -2}, "123,45 €", 200, m, {}) + m.horizontalAdvance("123,45 €"), 200);
  // The cell is far narrower than the number, so the computed start would be negative and is held
  // at 2.
  EXPECT_EQ(AlternateList::TextLeft(decimal, "1.234.567,00", 10, m, {}), 2);
  EXPECT_EQ(AlternateList::TextLeft({false, 10}, "Standort", 200, m, Qt::AlignLeft), 10);
  EXPECT_EQ(AlternateList::TextLeft({false, 10}, "42", 200, m, Qt::AlignRight), 200 - m.horizontalAdvance("42") - 5);
}
