// Where the register and its companions open, as a rule on frames and as
// the window does it, and the register's close box during a sale.
#include "CashierCustomerDisplay.h"
#include "CashierPlacement.h"
#include "WindowPlacement.h"
#include "pos_support.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>

#include <vector>

namespace {

const QRect kScreen(0, 0, 1400, 1000);
const QSize kCashier(606, 589);
const QSize kDisplay(352, 164);
const QSize kPrinter(263, 311);

struct PlaceCase {
  const char* what;
  QRect parent;
  QSize display;
  QSize printer;
  QRect cashier, displayAt, printerAt;
};

class Place : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Place, FramesLandWhereExpected) {
  const PlaceCase& c = GetParam();
  const CashierPlacement::Frames f = CashierPlacement::place(c.parent, kCashier, c.display, c.printer, kScreen);
  EXPECT_EQ(f.cashier, c.cashier) << c.what;
  EXPECT_EQ(f.display, c.displayAt) << c.what;
  EXPECT_EQ(f.printer, c.printerAt) << c.what;
  for (const QRect& r : {f.cashier, f.display, f.printer})
    if (!r.isNull()) {
      EXPECT_TRUE(kScreen.contains(r)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Place,
    ::testing::Values(
        // Main window 1000 x 800 at 100, 50: the register centred over it,
        // the display level with its top, the printer with its bottom, 10
        // points to its right.
        PlaceCase{"both companions", {100, 50, 1000, 800}, kDisplay, kPrinter, {297, 155, 606, 589},
                  {913, 155, 352, 164}, {913, 433, 263, 311}},
        PlaceCase{"display only", {100, 50, 1000, 800}, kDisplay, {}, {297, 155, 606, 589},
                  {913, 155, 352, 164}, {}},
        PlaceCase{"printer only", {100, 50, 1000, 800}, {}, kPrinter, {297, 155, 606, 589}, {},
                  {913, 433, 263, 311}},
        PlaceCase{"no companion", {100, 50, 1000, 800}, {}, {}, {297, 155, 606, 589}, {}, {}},
        // The main window far right: the three move left together.
        PlaceCase{"main window at the right edge", {800, 100, 600, 700}, kDisplay, kPrinter,
                  {432, 155, 606, 589}, {1048, 155, 352, 164}, {1048, 433, 263, 311}},
        // Without a main window: centred on the screen.
        PlaceCase{"no main window", {}, kDisplay, kPrinter, {397, 205, 606, 589}, {1013, 205, 352, 164},
                  {1013, 483, 263, 311}},
        // The main window partly below the screen: the register stays on it.
        PlaceCase{"main window low", {100, 700, 1000, 800}, kDisplay, kPrinter, {297, 411, 606, 589},
                  {913, 411, 352, 164}, {913, 689, 263, 311}}));

TEST(PlaceSmallScreen, CompanionsStayOnAScreenTooNarrowForAllThree) {
  const QRect screen(0, 0, 800, 600);
  const CashierPlacement::Frames f = CashierPlacement::place(screen, kCashier, kDisplay, kPrinter, screen);
  EXPECT_EQ(f.cashier.left(), 0);
  for (const QRect& r : {f.cashier, f.display, f.printer}) EXPECT_TRUE(screen.contains(r)) << r.x();
  EXPECT_EQ(f.display.top(), f.cashier.top());
  EXPECT_EQ(f.printer.bottom(), f.cashier.bottom());
}

// 1366 x 768 at 150 %: the register no higher than the screen and narrowed
// so that its companions stand beside it, none over another.
TEST(PlaceSmallScreen, TheCompanionsStandBesideTheNarrowedRegister) {
  const QRect screen(0, 0, 910, 512);
  const CashierPlacement::Frames f = CashierPlacement::place(screen, kCashier, kDisplay, kPrinter, screen);
  EXPECT_EQ(f.cashier, QRect(0, 0, 910 - 10 - 352, 512));
  EXPECT_EQ(f.display, QRect(558, 0, 352, 164));
  EXPECT_EQ(f.printer, QRect(558, 512 - 311, 263, 311));
  EXPECT_FALSE(f.display.intersects(f.cashier));
  EXPECT_FALSE(f.printer.intersects(f.cashier));
  EXPECT_FALSE(f.printer.intersects(f.display));
}

using RegisterWindows = RegisterTest;

TEST_F(RegisterWindows, OpenWhereThePlacementPutsThem) {
  QWidget main;
  main.setGeometry(40, 20, 700, 570);
  main.show();
  const QRect available = ui::WindowPlacement::availableGeometry(&main);
  ASSERT_TRUE(available.isValid());
  // Alone, the register stands centred over the main window.
  config.clear();
  {
    auto c = open(&main);
    c->show();
    EXPECT_LE(std::abs(c->frameGeometry().center().x() - main.frameGeometry().center().x()), 1);
    EXPECT_LE(std::abs(c->frameGeometry().center().y() - main.frameGeometry().center().y()), 1);
    EXPECT_TRUE(available.contains(c->frameGeometry()));
  }
  // With its companions, all three stand where the rule puts them.
  config = {{"config.checkcustomerdisplayon", "true"}, {"config.checkreceiptprinteron", "true"}};
  auto c = open(&main);
  c->show();
  ASSERT_NE(c->customerDisplay(), nullptr);
  ASSERT_NE(c->printer(), nullptr);
  const CashierPlacement::Frames f = CashierPlacement::place(main.frameGeometry(), c->frameGeometry().size(),
                                                             c->customerDisplay()->frameGeometry().size(),
                                                             c->printer()->frameGeometry().size(), available);
  EXPECT_EQ(c->frameGeometry(), f.cashier);
  EXPECT_EQ(c->customerDisplay()->frameGeometry(), f.display);
  EXPECT_EQ(c->printer()->frameGeometry(), f.printer);
  EXPECT_EQ(f.display.top(), f.cashier.top());
  EXPECT_EQ(f.printer.bottom(), f.cashier.bottom());
}

// When the screen changes while the register is open, the three are placed
// together again as at their opening, by the register's designed size (each
// moved onto the screen by itself, the companions would cover the
// register). Here they stand anywhere before the change is told.
TEST_F(RegisterWindows, AScreenChangePlacesTheThreeTogetherAgain) {
  // Every window fitted as by the program, for this test only.
  const struct Fitting {
    QPointer<QObject> fitter = ui::WindowPlacement::fitEveryWindow();
    ~Fitting() { delete fitter.data(); }
  } fitting;
  ASSERT_NE(fitting.fitter, nullptr);
  QWidget main;
  main.setGeometry(40, 20, 700, 570);
  main.show();
  config = {{"config.checkcustomerdisplayon", "true"}, {"config.checkreceiptprinteron", "true"}};
  auto c = open(&main);
  c->show();
  ASSERT_NE(c->customerDisplay(), nullptr);
  ASSERT_NE(c->printer(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(c->printer()));
  const auto frames = [&c] {
    return std::vector<QRect>{c->frameGeometry(), c->customerDisplay()->frameGeometry(),
                              c->printer()->frameGeometry()};
  };
  const std::vector<QRect> opened = frames();
  const QRect available = ui::WindowPlacement::availableGeometry(&main);
  c->customerDisplay()->move(available.topLeft() + QPoint(20, 30));
  c->printer()->move(available.topLeft() + QPoint(60, 80));
  c->move(available.topLeft() + QPoint(150, 40));
  QApplication::processEvents();
  ASSERT_NE(frames(), opened);

  QScreen* screen = QGuiApplication::primaryScreen();
  emit screen->availableGeometryChanged(screen->availableGeometry());
  EXPECT_TRUE(QTest::qWaitFor([&] { return frames() == opened; }));
  const std::vector<QRect> placed = frames();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(available.contains(placed[i])) << i;
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      EXPECT_FALSE(placed[i].intersects(placed[j])) << i << j;
  }
}

// Closing the window with items entered but not paid stores nothing: no
// receipt, no position, no change of stock; the companions close with it.
TEST_F(RegisterWindows, TheCloseBoxDuringASaleDropsTheUnpaidItems) {
  const qint64 receipts = count("select count(*) from cashsales");
  const qint64 positions = count("select count(*) from cashsaleitems");
  const double before = stock(1);
  auto c = open();
  c->show();
  ringUpByEAN(*c, QStringLiteral("2144711111018"), "2");
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  ASSERT_FALSE(c->PushButtonClose->isEnabled());
  ASSERT_NE(c->printer(), nullptr);
  QPointer<CashierPrinter> printer = c->printer();
  QPointer<CashierCustomerDisplay> display = c->customerDisplay();
  beeps = 0;
  // The title bar's close box: the window closes although "Schließen" is disabled.
  EXPECT_TRUE(c->close());
  EXPECT_FALSE(c->isVisible());
  EXPECT_EQ(beeps, 0);
  EXPECT_FALSE(Vazizodu::isCashierWindowOpen);
  EXPECT_TRUE(printer.isNull() || !printer->isVisible());
  EXPECT_TRUE(display.isNull() || !display->isVisible());
  EXPECT_EQ(count("select count(*) from cashsales"), receipts);
  EXPECT_EQ(count("select count(*) from cashsaleitems"), positions);
  EXPECT_EQ(stock(1), before);
}

TEST_F(RegisterWindows, GivenFieldLooksDisabledAfterThePayment) {
  auto c = open();
  c->show();
  QLineEdit reference(c->TextFieldCash->parentWidget());
  reference.setEnabled(false);
  const QPalette disabled = reference.palette();
  ringUpByEAN(*c, QStringLiteral("2144711111018"), "1");
  type(*c, "+");
  type(*c, "50");
  key(*c, Qt::Key_Return);
  ASSERT_FALSE(c->TextFieldCash->isEnabled());
  const QPalette shown = c->TextFieldCash->palette();
  // Drawn with the colours of a disabled field, not white and black.
  EXPECT_EQ(shown.color(QPalette::Disabled, QPalette::Base), disabled.color(QPalette::Disabled, QPalette::Base));
  EXPECT_EQ(shown.color(QPalette::Disabled, QPalette::Text), disabled.color(QPalette::Disabled, QPalette::Text));
  // The next sale marks it again while it is in use.
  ringUpByEAN(*c, QStringLiteral("2144711111018"), "1");
  type(*c, "+");
  ASSERT_TRUE(c->TextFieldCash->isEnabled());
  EXPECT_NE(c->TextFieldCash->palette().color(QPalette::Active, QPalette::Base),
            disabled.color(QPalette::Disabled, QPalette::Base));
}

}  // namespace
