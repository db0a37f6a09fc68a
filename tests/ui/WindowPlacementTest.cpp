// First placement of windows: centred over a window or a screen, and kept
// wholly on the screen's available area.
#include "WindowPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using ui::WindowPlacement::centred;
using ui::WindowPlacement::onScreen;

struct CentreCase {
  const char* what;
  QSize size;
  QRect over;
  QRect available;
  QRect expected;
};

class Centred : public ::testing::TestWithParam<CentreCase> {};

TEST_P(Centred, FrameLandsWhereExpected) {
  const CentreCase& c = GetParam();
  EXPECT_EQ(centred(c.size, c.over, c.available), c.expected) << c.what;
}

const QRect kScreen(0, 0, 1400, 1000);

INSTANTIATE_TEST_SUITE_P(
    Cases, Centred,
    ::testing::Values(
        CentreCase{"on the screen itself", {800, 600}, kScreen, kScreen, {300, 200, 800, 600}},
        CentreCase{"over a window in the middle", {200, 100}, {400, 300, 600, 400}, kScreen, {600, 450, 200, 100}},
        CentreCase{"odd difference rounds to the left", {201, 101}, {0, 0, 400, 300}, kScreen, {99, 99, 201, 101}},
        CentreCase{"over a window at the left edge: not off the screen", {600, 400}, {-50, 10, 300, 200}, kScreen,
                   {0, 0, 600, 400}},
        CentreCase{"over a window at the bottom right", {600, 400}, {1200, 900, 400, 300}, kScreen,
                   {800, 600, 600, 400}},
        CentreCase{"larger than the screen keeps its top-left on it", {1600, 1200}, kScreen, kScreen,
                   {0, 0, 1600, 1200}},
        CentreCase{"a screen that does not start at 0", {100, 100}, {1400, 0, 1000, 800}, {1400, 0, 1000, 800},
                   {1850, 350, 100, 100}},
        CentreCase{"available area below a panel", {400, 400}, {0, 0, 800, 200}, {0, 30, 800, 570},
                   {200, 30, 400, 400}}));

TEST(OnScreen, MovesEveryEdgeInside) {
  EXPECT_EQ(onScreen({1300, 950, 200, 100}, kScreen), QRect(1200, 900, 200, 100));
  EXPECT_EQ(onScreen({-10, -20, 200, 100}, kScreen), QRect(0, 0, 200, 100));
  EXPECT_EQ(onScreen({100, 100, 200, 100}, kScreen), QRect(100, 100, 200, 100));
}

TEST(FrameMargins, NoneWithoutAShownWindow) {
  EXPECT_TRUE(ui::WindowPlacement::frameMargins(nullptr).isNull());
  QWidget hidden;
  EXPECT_TRUE(ui::WindowPlacement::frameMargins(&hidden).isNull());
}

// A frame counts only when it holds the whole client area and is larger:
// for a moment after mapping, a window may report a frame of 1 x 1 at its
// corner, which would be taken for no margins at all.
struct FrameCase {
  const char* what;
  QRect frame;
  std::optional<QMargins> margins;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.what; }

class FrameAround : public ::testing::TestWithParam<FrameCase> {};

const QRect kClient(100, 100, 400, 300);

TEST_P(FrameAround, TellsTheMarginsOfARealFrameOnly) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(ui::WindowPlacement::frameAround(c.frame, kClient), c.margins) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameAround,
    ::testing::Values(FrameCase{"title bar and borders", {96, 80, 408, 324}, QMargins(4, 20, 4, 4)},
                      FrameCase{"a title bar alone", {100, 78, 400, 322}, QMargins(0, 22, 0, 0)},
                      FrameCase{"a passing 1 x 1 frame at the corner", {100, 100, 1, 1}, std::nullopt},
                      FrameCase{"a passing 1 x 1 frame above the corner", {99, 80, 1, 1}, std::nullopt},
                      FrameCase{"no frame: the client area itself", kClient, std::nullopt},
                      FrameCase{"a frame of the client's size elsewhere", {90, 80, 400, 300}, std::nullopt}));

TEST(CentreOnScreen, AWindowNotYetShownStandsInTheMiddleOfTheScreen) {
  QWidget window;
  window.resize(300, 200);
  ui::WindowPlacement::centreOnScreenOf(&window, nullptr);
  const QRect available = ui::WindowPlacement::availableGeometry(&window);
  ASSERT_TRUE(available.isValid());
  // No frame yet: the window's corner is its frame's corner.
  EXPECT_EQ(window.pos(), QPoint(available.left() + (available.width() - 300) / 2,
                                 available.top() + (available.height() - 200) / 2));
}

// ---- a window larger than its screen -----------------------------------

// A dialog laid out as the program's windows are: controls at fixed places,
// a fixed size, a default button.
struct DesignedDialog {
  QDialog dialog;
  QLineEdit* first = new QLineEdit(&dialog);
  QLineEdit* second = new QLineEdit(&dialog);
  QPushButton* save = new QPushButton(QStringLiteral("Speichern"), &dialog);
  QPushButton* hiddenButton = new QPushButton(QStringLiteral("Aus"), &dialog);

  explicit DesignedDialog(const QSize& size) {
    first->setObjectName(QStringLiteral("EditFirst"));
    first->setGeometry(20, 20, 200, 22);
    second->setObjectName(QStringLiteral("EditSecond"));
    second->setGeometry(20, size.height() - 80, 200, 22);
    save->setObjectName(QStringLiteral("PushSave"));
    save->setGeometry(size.width() - 120, size.height() - 40, 100, 22);
    save->setDefault(true);
    hiddenButton->setObjectName(QStringLiteral("PushHidden"));
    hiddenButton->setGeometry(20, 60, 100, 22);
    hiddenButton->hide();
    dialog.setFixedSize(size);
  }
};

QList<QWidget*> focusChain(QWidget* window) {
  QList<QWidget*> chain;
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus) chain << w;
  return chain;
}

TEST(FitInto, AWindowLargerThanTheAreaScrollsItsDesignedPageAndKeepsItsKeys) {
  DesignedDialog d(QSize(790, 603));
  d.second->setFocus();
  const QList<QWidget*> chain = focusChain(&d.dialog);
  const QRect area(0, 0, 910, 512);
  ui::WindowPlacement::fitInto(&d.dialog, area);
  d.dialog.show();
  QApplication::processEvents();
  // Once more by its real frame, as once it is framed.
  ui::WindowPlacement::fitInto(&d.dialog, area);
  QApplication::processEvents();

  // The frame on the area, title bar included; the width as designed (and
  // a scroll bar's), the height the area's.
  EXPECT_TRUE(area.contains(d.dialog.frameGeometry()));
  EXPECT_EQ(d.dialog.frameGeometry().height(), area.height());
  QWidget* page = ui::WindowPlacement::scrolledContent(&d.dialog);
  ASSERT_NE(page, nullptr);
  // The page keeps the designed size and every control its place on it.
  EXPECT_EQ(page->size(), QSize(790, 603));
  EXPECT_EQ(d.save->parentWidget(), page);
  EXPECT_EQ(d.save->geometry(), QRect(670, 563, 100, 22));
  EXPECT_EQ(d.second->geometry(), QRect(20, 523, 200, 22));
  EXPECT_EQ(d.dialog.findChild<QPushButton*>(QStringLiteral("PushSave")), d.save);
  EXPECT_FALSE(d.hiddenButton->isVisible());
  EXPECT_TRUE(d.save->isVisible());
  // The focus chain and the focused control as they were.
  EXPECT_EQ(focusChain(&d.dialog), chain);
  EXPECT_EQ(d.dialog.focusWidget(), d.second);
  // The window's size changes nothing on the page.
  d.dialog.resize(d.dialog.width() - 100, d.dialog.height() - 50);
  QApplication::processEvents();
  EXPECT_EQ(page->size(), QSize(790, 603));
  EXPECT_EQ(d.save->geometry(), QRect(670, 563, 100, 22));

  // "Speichern", off the area below, scrolls into view and takes a click.
  auto* scroller = qobject_cast<QScrollArea*>(page->parentWidget()->parentWidget());
  ASSERT_NE(scroller, nullptr);
  const QPoint before = d.save->mapTo(&d.dialog, QPoint(0, 0));
  EXPECT_GT(before.y() + d.save->height(), d.dialog.height());
  scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
  scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
  QApplication::processEvents();
  const QPoint at = d.save->mapTo(&d.dialog, d.save->rect().center());
  EXPECT_TRUE(d.dialog.rect().contains(at));
  int clicks = 0;
  QObject::connect(d.save, &QPushButton::clicked, [&clicks] { ++clicks; });
  QTest::mouseClick(d.dialog.windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(clicks, 1);

  // Return in a field presses the default button; Escape rejects.
  int accepted = 0;
  QObject::connect(&d.dialog, &QDialog::accepted, [&accepted] { ++accepted; });
  QObject::connect(d.save, &QPushButton::clicked, &d.dialog, &QDialog::accept);
  QTest::keyClick(d.first, Qt::Key_Return);
  EXPECT_EQ(accepted, 1);
  d.dialog.show();
  int rejected = 0;
  QObject::connect(&d.dialog, &QDialog::rejected, [&rejected] { ++rejected; });
  QTest::keyClick(d.first, Qt::Key_Escape);
  EXPECT_EQ(rejected, 1);
}

TEST(FitInto, TabScrollsTheNextControlIntoView) {
  DesignedDialog d(QSize(700, 900));
  ui::WindowPlacement::fitInto(&d.dialog, QRect(0, 0, 800, 400));
  d.dialog.show();
  QApplication::processEvents();
  ASSERT_NE(ui::WindowPlacement::scrolledContent(&d.dialog), nullptr);
  d.first->setFocus();
  EXPECT_GT(d.second->mapTo(&d.dialog, QPoint(0, 0)).y(), d.dialog.height());
  QTest::keyClick(d.first, Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(d.dialog.focusWidget(), d.second);
  const QRect shown(d.second->mapTo(&d.dialog, QPoint(0, 0)), d.second->size());
  EXPECT_TRUE(d.dialog.rect().contains(shown));
}

// A control larger than the view (a list) reached by Tab, or given the
// focus by the program, is shown from its start, not scrolled to its
// middle: the list's first column and its top stay in view.
TEST(FitInto, AListLargerThanTheViewIsShownFromItsStart) {
  DesignedDialog d(QSize(1200, 900));
  auto* list = new QTableWidget(30, 12, &d.dialog);
  list->setObjectName(QStringLiteral("ListboxItems"));
  list->setGeometry(20, 60, 1100, 700);
  QWidget::setTabOrder(d.first, list);
  ui::WindowPlacement::fitInto(&d.dialog, QRect(0, 0, 800, 400));
  d.dialog.show();
  QApplication::processEvents();
  auto* scroller = d.dialog.findChild<QScrollArea*>(QStringLiteral("WindowScroller"));
  ASSERT_NE(scroller, nullptr);
  d.first->setFocus();
  QTest::keyClick(d.first, Qt::Key_Tab);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(scroller->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(scroller->verticalScrollBar()->value(), 0);
  // Scrolled away, Tab back onto it brings its start into view again.
  scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
  d.first->setFocus();
  QTest::keyClick(d.first, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(scroller->verticalScrollBar()->value(), 60);
  EXPECT_EQ(scroller->horizontalScrollBar()->value(), 0);
}

TEST(FitInto, AWindowThatFitsStaysAsItIs) {
  DesignedDialog d(QSize(400, 300));
  d.dialog.move(100, 50);
  const QRect before = d.dialog.geometry();
  ui::WindowPlacement::fitInto(&d.dialog, QRect(0, 0, 910, 512));
  EXPECT_EQ(d.dialog.geometry(), before);
  EXPECT_EQ(ui::WindowPlacement::scrolledContent(&d.dialog), nullptr);
  EXPECT_EQ(d.save->parentWidget(), &d.dialog);
}

TEST(FitInto, ALaidOutWindowKeepsItsMenuBarAboveThePage) {
  QWidget window(nullptr, Qt::Window);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(&window);
  bar->addMenu(QStringLiteral("&Bearbeiten"));
  layout->setMenuBar(bar);
  auto* content = new QWidget(&window);
  content->setFixedSize(950, 700);
  layout->addWidget(content);
  auto* neu = new QPushButton(QStringLiteral("Neu"), content);
  neu->setGeometry(330, 670, 100, 22);
  window.show();
  QApplication::processEvents();
  const int barHeight = bar->height();
  ui::WindowPlacement::fitInto(&window, QRect(0, 0, 910, 512));
  QApplication::processEvents();
  EXPECT_LE(window.frameGeometry().width(), 910);
  EXPECT_LE(window.frameGeometry().height(), 512);
  QWidget* page = ui::WindowPlacement::scrolledContent(&window);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(bar->parentWidget(), &window);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, window.width(), barHeight));
  EXPECT_TRUE(page->isAncestorOf(content));
  EXPECT_EQ(content->size(), QSize(950, 700));
  EXPECT_EQ(neu->geometry(), QRect(330, 670, 100, 22));
  EXPECT_GE(page->parentWidget()->mapTo(&window, QPoint(0, 0)).y(), barHeight);
}

TEST(FitInto, TheTitleBarComesOntoTheArea) {
  // A frame 20 points above the area (its title bar off the screen).
  QWidget window;
  window.resize(500, 700);
  window.show();
  QApplication::processEvents();
  const QMargins margins = ui::WindowPlacement::frameMargins(&window);
  window.move(100, -20);
  QApplication::processEvents();
  ui::WindowPlacement::fitInto(&window, QRect(0, 0, 1024, 768));
  EXPECT_EQ(window.frameGeometry().top(), 0);
  EXPECT_EQ(window.size(), QSize(500, 700));
  EXPECT_EQ(window.geometry().top(), margins.top());
}

// ---- every window of the application ------------------------------------

// The fitting of every window, for one test only.
struct FittingEveryWindow {
  QPointer<QObject> fitter = ui::WindowPlacement::fitEveryWindow();
  FittingEveryWindow() { EXPECT_NE(fitter, nullptr); }
  ~FittingEveryWindow() { delete fitter.data(); }
};

QScreen* screen() { return QGuiApplication::primaryScreen(); }

std::string text(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The ways a screen's change is told: its size, its free area (a panel
// added or moved), a screen come or gone, another primary screen.
struct ScreenChange {
  const char* what;
  std::function<void()> tell;
};

void PrintTo(const ScreenChange& c, std::ostream* os) { *os << c.what; }

class ScreenChanged : public ::testing::TestWithParam<ScreenChange> {};

// The windows open while the screen became smaller than they are (shown
// here before the fitting began, larger than the screen and partly off
// it), then the screen's change: the dialog is as large as the screen's
// free area with its controls on a page that scrolls, the main window
// smaller, both frames wholly on the area, title bar included.
TEST_P(ScreenChanged, EveryOpenWindowIsFittedAgain) {
  ASSERT_NE(screen(), nullptr);
  const QRect area = screen()->availableGeometry();
  DesignedDialog d(area.size() + QSize(200, 150));
  d.dialog.move(area.topLeft() + QPoint(100, 80));
  d.dialog.show();
  QMainWindow main;
  main.setCentralWidget(new QWidget);
  main.resize(area.size() + QSize(300, 200));
  main.move(area.topLeft() + QPoint(250, 120));
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  const FittingEveryWindow fitting;
  QApplication::processEvents();
  ASSERT_FALSE(area.contains(d.dialog.frameGeometry()));
  ASSERT_FALSE(area.contains(main.frameGeometry()));

  GetParam().tell();
  const auto onArea = [&] {
    return area.contains(d.dialog.frameGeometry()) && area.contains(main.frameGeometry());
  };
  EXPECT_TRUE(QTest::qWaitFor(onArea)) << GetParam().what << ": " << text(d.dialog.frameGeometry()) << " "
                                       << text(main.frameGeometry()) << " on " << text(area);
  QWidget* page = ui::WindowPlacement::scrolledContent(&d.dialog);
  ASSERT_NE(page, nullptr) << GetParam().what;
  EXPECT_EQ(page->size(), area.size() + QSize(200, 150));
  EXPECT_TRUE(page->isAncestorOf(d.save));
  EXPECT_EQ(ui::WindowPlacement::scrolledContent(&main), nullptr);
  EXPECT_LT(main.height(), area.height());
  EXPECT_GE(main.geometry().top(), area.top() + ui::WindowPlacement::frameMargins(&main).top());
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ScreenChanged,
    ::testing::Values(
        ScreenChange{"the screen's size", [] { emit screen()->geometryChanged(screen()->geometry()); }},
        ScreenChange{"the screen's free area",
                     [] { emit screen()->availableGeometryChanged(screen()->availableGeometry()); }},
        ScreenChange{"a screen added", [] { emit qApp->screenAdded(screen()); }},
        ScreenChange{"a screen removed", [] { emit qApp->screenRemoved(screen()); }},
        ScreenChange{"another primary screen", [] { emit qApp->primaryScreenChanged(screen()); }}));

// A window fitted onto a small screen grows again on a larger one, up to
// its designed size, as it would have opened there.
TEST(ScreenChangedToLarger, AScrolledWindowGrowsBackToItsDesignedSize) {
  ASSERT_NE(screen(), nullptr);
  const QRect area = screen()->availableGeometry();
  const QSize designed(area.width() * 3 / 4, area.height() * 3 / 4);
  DesignedDialog d(designed);
  d.dialog.move(area.topLeft() + QPoint(10, 30));
  ui::WindowPlacement::fitInto(&d.dialog, QRect(area.topLeft(), designed / 2));
  ASSERT_NE(ui::WindowPlacement::scrolledContent(&d.dialog), nullptr);
  ASSERT_LE(d.dialog.width(), designed.width() / 2);
  const FittingEveryWindow fitting;
  d.dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.dialog));
  // Shown, it keeps the size it was fitted to.
  QApplication::processEvents();
  ASSERT_LE(d.dialog.width(), designed.width() / 2);

  emit screen()->availableGeometryChanged(area);
  EXPECT_TRUE(QTest::qWaitFor([&] { return d.dialog.size() == designed; })) << text(d.dialog.geometry());
  EXPECT_EQ(ui::WindowPlacement::designedSize(&d.dialog), designed);
  EXPECT_TRUE(area.contains(d.dialog.frameGeometry()));
  // The whole page in view: "Speichern" where it was designed.
  EXPECT_EQ(d.save->mapTo(&d.dialog, QPoint(0, 0)), QPoint(designed.width() - 120, designed.height() - 40));
}

// A control the program gives the focus (not the keys, not the mouse) is
// scrolled into view in a window whose page scrolls.
TEST(FitEveryWindow, AControlTheProgramFocusesIsScrolledIntoView) {
  DesignedDialog d(QSize(700, 900));
  ui::WindowPlacement::fitInto(&d.dialog, QRect(0, 0, 800, 400));
  const FittingEveryWindow fitting;
  d.dialog.show();
  d.dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
  auto* scroller = d.dialog.findChild<QScrollArea*>(QStringLiteral("WindowScroller"));
  ASSERT_NE(scroller, nullptr);
  d.first->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.first->hasFocus(); }));
  const auto inView = [&d](const QWidget* control) {
    return d.dialog.rect().contains(QRect(control->mapTo(&d.dialog, QPoint(0, 0)), control->size()));
  };
  ASSERT_FALSE(inView(d.second));
  d.second->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.second->hasFocus(); }));
  EXPECT_TRUE(inView(d.second)) << "scrolled to " << scroller->verticalScrollBar()->value();
  EXPECT_FALSE(inView(d.first));
  // Focused by the program again, the first field comes back into view.
  d.first->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return d.first->hasFocus(); }));
  EXPECT_TRUE(inView(d.first)) << "scrolled to " << scroller->verticalScrollBar()->value();
}

}  // namespace
