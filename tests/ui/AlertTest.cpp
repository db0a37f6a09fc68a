// Message boxes: text split, captions, result codes, the platform hook and
// one real alert box.
#include "AppkitAddition.h"
#include "PlatformHooks.h"
#include "RKDesktopExtension.h"
#include "system/Platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace RKDesktopExtension;

namespace {

// One row of the split table: `text` goes in, `message` and `informative` are the two parts
// expected back, and `name` labels a failure.
struct SplitCase {
  const char* name;
  QString text;
  QString message;
  QString informative;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CutsAtFirstEmptyLine) {
  const SplitCase& c = GetParam();
  const AlertText t = SplitMessage(c.text);
  EXPECT_EQ(t.message, c.message) << c.name;
  EXPECT_EQ(t.informative, c.informative) << c.name;
}

// The rows pin down the cut: the first two adjacent line ends vanish and the rest stays as it is.
// "A\n\n\nB" therefore gives "A" and "\nB", since the third line end belongs to the second part.
// CRLF and CR count as line ends too. A line holding a space is not empty, so "A\n \nB" stays
// whole.
INSTANTIATE_TEST_SUITE_P(Texts, SplitTest,
                         ::testing::Values(SplitCase{"simple", "A\n\nB", "A", "B"},
                                           SplitCase{"three line ends", "A\n\n\nB", "A", "\nB"},
                                           SplitCase{"two empty lines", "A\n\nB\n\nC", "A", "B\n\nC"},
                                           SplitCase{"crlf", "A\r\n\r\nB", "A", "B"},
                                           SplitCase{"cr", "A\r\rB", "A", "B"},
                                           SplitCase{"blank line", "A\n \nB", "A\n \nB", ""},
                                           SplitCase{"single line end", "A\nB", "A\nB", ""},
                                           SplitCase{"leading", "\n\nB", "", "B"},
                                           SplitCase{"trailing", "A\n\n", "A", ""},
                                           SplitCase{"empty", "", "", ""}));

// The button argument is a sum of bits, and the captions come in a fixed order whatever the order
// of the sum: Close + OK still lists "OK" first. 63 sets the six lowest bits and gives the six
// captions; 64 and 128 stand for no caption and add nothing.
TEST(Alert, CaptionsInFixedOrderWithGermanTexts) {
  EXPECT_EQ(LocalizedButtons(Yes + No), (QStringList{"Ja", "Nein"}));
  EXPECT_EQ(LocalizedButtons(Close + OK), (QStringList{"OK", "Schließen"}));
  EXPECT_EQ(LocalizedButtons(63), (QStringList{"OK", "Ja", "Nein", "Abbrechen", "Wiederholen", "Schließen"}));
  EXPECT_TRUE(LocalizedButtons(0).isEmpty());
  EXPECT_TRUE(LocalizedButtons(64 + 128).isEmpty());
  EXPECT_EQ(kLocClose("en"), "Close");
}

// A response counts from 1000 along the caption list, so the same response means different buttons
// for different sums: 1001 is "Nein" (7) for Yes + No but "Wiederholen" (4) for Cancel + Retry. A
// response below 1000, past the last caption or for an empty list gives 0.
TEST(Alert, ResultCodesFollowTheCaption) {
  struct Case {
    int buttons;
    int response;
    int result;
  } cases[] = {
      {Yes + No, 1000, 6},
      {Yes + No, 1001, 7},
      {OK + Close, 1000, 1},
      {OK + Close, 1001, 8},
      {Cancel + Retry, 1000, 2},
      {Cancel + Retry, 1001, 4},
      {OK, 999, 0},
      {OK, 1001, 0},
      {0, 1000, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultForResponse(c.response, LocalizedButtons(c.buttons)), c.result)
        << c.buttons << " " << c.response;
  }
  // A caption that belongs to no button also gives 0.
  EXPECT_EQ(LocalizedButtonNumber("Irgendwas"), 0);
}

// 3, 4 and -1 pass through unchanged, while 5 and 65528 fall back to 0.
TEST(Alert, IconMapping) {
  EXPECT_EQ(MessageBoxIconToPlatformIcon(3), 3);
  EXPECT_EQ(MessageBoxIconToPlatformIcon(4), 4);
  EXPECT_EQ(MessageBoxIconToPlatformIcon(5), 0);
  EXPECT_EQ(MessageBoxIconToPlatformIcon(65528), 0);
  EXPECT_EQ(MessageBoxIconToPlatformIcon(-1), -1);
}

// The hook stands in for the box and its return value comes back as the result. The text must
// reach it whole, with the empty line still in it: no split happens before the hook.
TEST(Alert, MessageBoxGoesThroughThePlatformHook) {
  QString seenText, seenTitle;
  int seenButtons = -1, seenIcon = -1;
  Platform::Hooks h;
  h.messageRK = [&](const QString& text, int buttons, int icon, const QString& title) {
    seenText = text;
    seenButtons = buttons;
    seenIcon = icon;
    seenTitle = title;
    return 7;
  };
  Platform::install(h);
  EXPECT_EQ(MessageBoxRK("Löschen?\n\nWirklich?", Yes + No, IconCaution, "Titel"), 7);
  // The hook writes to locals of this test by reference, so it has to be gone before they are.
  Platform::reset();
  EXPECT_EQ(seenText, "Löschen?\n\nWirklich?");
  EXPECT_EQ(seenButtons, 6);
  EXPECT_EQ(seenIcon, 2);
  EXPECT_EQ(seenTitle, "Titel");
}

TEST(Alert, RealAlertBoxShowsSplitTextAndAnswersThePressedButton) {
  ui::installPlatformHooks();
  QString shownText, shownInformative;
  QStringList shownButtons;
  bool closable = false;
  // MessageBoxRK returns after the box is answered, so whatever is to be read from the box or done
  // to it must be set up beforehand. The inspector gets the box while it exists and copies out
  // what the checks below need.
  AppkitAddition::setAlertInspector([&](QMessageBox* box) {
    shownText = box->text();
    shownInformative = box->informativeText();
    for (QAbstractButton* b : box->buttons()) shownButtons << b->text();
    // Yes + No holds no Close button, so the title bar must offer no way round the question; the
    // next test covers the opposite case.
    closable = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
    // Press "Nein" once the box runs its modal loop.
    QTimer::singleShot(0, box, [box] {
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == "Nein") b->click();
      }
    });
  });
  const int result =
      MessageBoxRK("Speichern?\n\nÄnderungen gehen sonst verloren.", Yes + No, IconNone, QString());
  // The inspector holds references to this test's locals; left in place, it would write to dead
  // variables at the next alert.
  AppkitAddition::setAlertInspector(nullptr);
  Platform::reset();
  EXPECT_EQ(result, 7);
  EXPECT_EQ(shownText, "Speichern?");
  EXPECT_EQ(shownInformative, "Änderungen gehen sonst verloren.");
  // Number and membership are compared, not the order, in which the box may list its buttons
  // differently from the captions.
  EXPECT_EQ(shownButtons.size(), 2);
  EXPECT_TRUE(shownButtons.contains("Ja"));
  EXPECT_FALSE(closable);
}

// With Close among the buttons the window can be closed without pressing one, and that must give
// 8, the same code as the "Schließen" button.
TEST(Alert, CloseBoxOfAClosableAlertAnswersClose) {
  ui::installPlatformHooks();
  bool closable = false;
  AppkitAddition::setAlertInspector([&](QMessageBox* box) {
    closable = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
    QTimer::singleShot(0, box, [box] { box->close(); });
  });
  const int result = MessageBoxRK("Fertig.", OK + Close, IconInformation, "Hinweis");
  AppkitAddition::setAlertInspector(nullptr);
  Platform::reset();
  EXPECT_TRUE(closable);
  EXPECT_EQ(result, 8);
}

// 64 yields no caption, yet the box needs something to press and shows a lone "OK". Its click must
// answer 0 and not 1, the code of an OK button that the caller asked for.
TEST(Alert, WithoutButtonsTheDefaultButtonAnswersNothing) {
  ui::installPlatformHooks();
  QStringList shown;
  AppkitAddition::setAlertInspector([&](QMessageBox* box) {
    for (QAbstractButton* b : box->buttons()) shown << b->text();
    QTimer::singleShot(0, box, [box] { box->buttons().first()->click(); });
  });
  const int result = MessageBoxRK("Nur Text", 64, 65528, QString());
  AppkitAddition::setAlertInspector(nullptr);
  Platform::reset();
  EXPECT_EQ(shown, QStringList{"OK"});
  EXPECT_EQ(result, 0);
}

TEST(StyleMask, BitArithmetic) {
  using namespace AppkitAddition;
  // The second argument is a bit's position counted from 0, not a mask. 5 is binary 101, so bit 2
  // is set and bit 1 is not; setting bit 1 gives 7, clearing bit 2 leaves 1.
  EXPECT_TRUE(HasBit(5, 2));
  EXPECT_FALSE(HasBit(5, 1));
  EXPECT_EQ(SetBit(5, 0), 5u);
  EXPECT_EQ(SetBit(5, 1), 7u);
  EXPECT_EQ(ClearBit(5, 2), 1u);
  EXPECT_EQ(ClearBit(5, 1), 5u);
  EXPECT_EQ(WindowStyleMask::Borderless().ID(), 0u);
  WindowStyleMask m(3);
  EXPECT_TRUE(m.Titled());
  EXPECT_TRUE(m.Closable());
  EXPECT_FALSE(m.Miniaturizable());
  EXPECT_FALSE(m.Resizable());
  EXPECT_FALSE(m.FullSizeContentView());
  // Bit 40 lies beyond 32 bits and would be lost if the mask were narrowed anywhere on the way.
  // Switching another style on and off must leave it and bit 5 (32) as they were; full screen then
  // adds bit 14 (16384).
  WindowStyleMask high(std::uint64_t{1} << 40 | 32);
  high.setResizable(true);
  high.setResizable(false);
  EXPECT_EQ(high.ID(), (std::uint64_t{1} << 40 | 32));
  high.setFullScreen(true);
  EXPECT_EQ(high.ID(), (std::uint64_t{1} << 40 | 32 | 16384));
}

// A style mask written back to a dialog that runs modally leaves it running:
// its flags change only before it is shown.
TEST(StyleMask, AppliedToARunningDialogKeepsItsModalLoop) {
  using namespace AppkitAddition;
  QDialog dialog;
  WindowStyleMask closable(&dialog);
  // Before the dialog is shown the mask does take effect, which gives the check at the end a known
  // starting point: no close button.
  closable.setClosable(false);
  closable.applyTo(&dialog);
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  closable.setClosable(true);
  bool stillModal = false;
  bool closedByCode = false;
  QTimer::singleShot(0, &dialog, [&] {
    // In Qt, setting the window flags of a visible widget hides it, and a hidden dialog leaves
    // exec(). Applying the mask here must therefore not touch the flags, although it now asks for
    // a close button.
    closable.applyTo(&dialog);
    // The second timer gives the loop one more turn, so that a loop ended by the line above shows
    // up. In that case exec() returns before this runs and `closedByCode` stays false.
    QTimer::singleShot(0, &dialog, [&] {
      stillModal = QApplication::activeModalWidget() == &dialog && dialog.isVisible();
      closedByCode = true;
      dialog.accept();
    });
  });
  dialog.exec();
  EXPECT_TRUE(stillModal);
  EXPECT_TRUE(closedByCode);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

}  // namespace

namespace {

// Runs `act` on the first file dialog that shows up, once it runs its loop.
void onFileDialog(const std::function<void(QFileDialog*)>& act) {
  // The call that opens the dialog blocks, so the watch must be started before it. The timer then
  // fires inside the dialog's own event loop and looks for it every 10 ms.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
        // Stopped before `act` runs, so that a loop started by `act` cannot trigger it a second
        // time. The timer is deleted later because this code still runs in its own slot.
        poll->stop();
        poll->deleteLater();
        act(d);
        return;
      }
    }
  });
  poll->start(10);
}

}  // namespace

TEST(Alert, SaveDialogGivesTheFilterSuffixToANameTypedWithoutOne) {
  ui::installPlatformHooks();
  QTemporaryDir dir;
  QString suffix;
  onFileDialog([&](QFileDialog* d) {
    suffix = d->defaultSuffix();
    d->selectFile(QStringLiteral("Neu"));
    // QFileDialog makes accept() protected, QDialog has it public; being virtual, the call still
    // ends up in the file dialog's version.
    static_cast<QDialog*>(d)->accept();  // as the "Speichern" button does
  });
  const QString chosen = Platform::chooseSaveFile(QStringLiteral("Namen w\u00E4hlen"), dir.path(), QString(),
                                                  QStringLiteral("Lernsituation (*.lsi)"));
  Platform::reset();
  // The suffix is taken from the pattern in the filter: "*.lsi" gives "lsi", and the typed "Neu"
  // comes back as "Neu.lsi".
  EXPECT_EQ(suffix, QStringLiteral("lsi"));
  EXPECT_EQ(QFileInfo(chosen).fileName(), QStringLiteral("Neu.lsi"));
}
