// The main window's commands: the notice for commands whose window has not
// landed, registered handlers, the change mark, the learning-situation
// guards, quitting, the administration entry and the about window.
#include "Main.h"
#include "MenuTable.h"
#include "Menueleiste.h"
#include "ObjectWithoutTypeInfo.h"
#include "Recorder.h"
#include "global/Pathkit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a new main window wired to the fixture: the window asks for the menu state
// through one function and reports changes through another. A test therefore steers the window by
// assigning to state and reads the effect from changedMarks and rec.
class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    main = std::make_unique<Main>();
    // The state is read afresh at each call, so a later assignment to state needs no new
    // registration. Menu entries still keep their old enabling until the window updates them.
    main->setMenuStateProvider([this] { return state; });
    main->setMarkChanged([this] { ++changedMarks; });
  }
  void TearDown() override {
    // The window goes first, while the recorder and the state its functions refer to still exist.
    // Clearing the folder override afterwards keeps a test's temporary folder from reaching the
    // next test.
    main.reset();
    Pathkit::setAppSupportOverride(QString());
  }

  // Declared before main, so the platform hooks are in place before the window is built and are
  // reset after it is gone.
  PlatformRecorder rec;
  MenuEnablingState state;
  int changedMarks = 0;
  std::unique_ptr<Main> main;
};

// A command without a handler is a wiring fault of the start-up (listed by
// unsetHooks), never a notice to the user; it marks nothing.
TEST_F(CommandsTest, ACommandWithoutHandlerShowsNothingMarksNothingAndIsListedAsUnset) {
  state.fileOpen = true;
  // One list serves the whole loop, since no handler is registered in this test.
  const QStringList unset = main->unsetHooks();
  for (const MenuTable::Command& c : MenuTable::commands()) {
    if (c.kind != MenuTable::CommandKind::Window) continue;
    SCOPED_TRACE(c.name);
    rec.messages.clear();
    EXPECT_FALSE(main->runCommand(QString::fromUtf8(c.name)));
    EXPECT_TRUE(rec.messages.isEmpty());
    EXPECT_TRUE(unset.contains(QStringLiteral("Befehl ") + QString::fromUtf8(c.name)));
  }
  EXPECT_EQ(changedMarks, 0);
}

TEST_F(CommandsTest, RegisteredHandlersRunWithTheirResultAndMarkChangesPerCommand) {
  state.fileOpen = true;
  for (const MenuTable::Command& c : MenuTable::commands()) {
    if (c.kind != MenuTable::CommandKind::Window) continue;
    SCOPED_TRACE(c.name);
    const QString name = QString::fromUtf8(c.name);
    int runs = 0;
    // One command returns true and the others false, so the check below shows that the handler's
    // result is passed on and not a fixed value.
    const bool result = name == QLatin1String("ModuleNewsletter");
    main->commands().setHandler(name, [&runs, result] {
      ++runs;
      return result;
    });
    const int before = changedMarks;
    EXPECT_EQ(main->runCommand(name), result);
    EXPECT_EQ(runs, 1);
    // The mark depends on the command table alone: a handler that returns false still marks the
    // change if its command has marksChanged set.
    EXPECT_EQ(changedMarks - before, c.marksChanged ? 1 : 0);
    // The handler refers to runs, which ends with this pass of the loop, so it must be removed
    // here.
    main->commands().removeHandler(name);
  }
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(CommandsTest, ChoosingAnEnabledMenuEntryRunsItsHandler) {
  state.fileOpen = true;
  main->refreshMenus();
  int runs = 0;
  main->commands().setHandler("ModuleNewOrder", [&runs] {
    ++runs;
    return false;
  });
  QAction* entry = main->menueleiste()->find("ModuleNewOrder");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->isEnabled());
  entry->trigger();
  EXPECT_EQ(runs, 1);

  // Changing the state does not reach the menu entry by itself; refreshMenus carries it over.
  // Without that call the entry would still be enabled and trigger would run the handler a second
  // time.
  state.fileOpen = false;
  main->refreshMenus();
  entry->trigger();  // disabled now: nothing runs
  EXPECT_EQ(runs, 1);
}

TEST_F(CommandsTest, ShortcutsFollowTheFlagsWithoutAMenuOpening) {
  main->show();
  // Shortcuts of a window are matched while it is the active one, so the key presses below depend
  // on this call.
  QApplication::setActiveWindow(main.get());
  int runs = 0;
  main->commands().setHandler("ModuleNewOrder", [&runs] {
    ++runs;
    return false;
  });
  QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(runs, 0) << "disabled with nothing open";
  state.fileOpen = true;  // no refresh requested: the shortcut itself updates
  QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(runs, 1);
}

// The main window watches the whole application for shortcuts; the web
// view's inner objects (classes without type information) get key events
// too, and the watch must not call into them.
TEST_F(CommandsTest, AShortcutKeyInAnObjectWithoutTypeInfoIsLeftAlone) {
  main->show();
  QApplication::setActiveWindow(main.get());
  QObject* inner = newObjectWithoutTypeInfo(main.get());  // deleted with the window
  // Qt sends this kind of event to the object with the focus before it matches shortcuts. Sending
  // it directly puts the inner object in that place; no expectation follows, as the test passes
  // this step by surviving it.
  QKeyEvent key(QEvent::ShortcutOverride, Qt::Key_A, Qt::ControlModifier);
  QCoreApplication::sendEvent(inner, &key);
  // The main window's own shortcuts still follow the flags.
  int runs = 0;
  main->commands().setHandler("ModuleNewOrder", [&runs] {
    ++runs;
    return false;
  });
  state.fileOpen = true;
  QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(runs, 1);
}

TEST_F(CommandsTest, LearningSituationGuardsRefuseWithTheirMessage) {
  struct Case {
    const char* name;
    bool fileOpen;
    // The expected text is compared whole: the heading, an empty line and the explanation arrive
    // as a single message.
    const char* message;  // empty: the handler runs
  } cases[] = {
      {"FileNew", true,
       "Lernsituation offen\n\nEs ist bereits eine Lernsituation geöffnet. Bitte schliessen Sie diese, bevor "
       "eine "
       "neue Lernsituation bearbeitet werden soll."},
      {"FileOpen", true,
       "Lernsituation offen\n\nEs ist bereits eine Lernsituation geöffnet. Bitte schließen Sie diese, bevor "
       "eine "
       "andere Lernsituation geöffnet werden soll."},
      {"FileSave", false,
       "Keine Lernsituation offen\n\nEs ist keine Lernsituation geöffnet. Bitte öffnen Sie eine "
       "Lernsituation, "
       "bevor diese gespeichert werden soll."},
      {"FileSaveAs", false,
       "Keine Lernsituation offen\n\nEs ist keine Lernsituation geöffnet. Bitte öffnen Sie eine "
       "Lernsituation "
       "bevor diese gespeichert werden soll."},
      {"FileNew", false, ""},
      {"FileOpen", false, ""},
      {"FileSave", true, ""},
      {"FileSaveAs", true, ""},
      {"FileClose", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.fileOpen ? " open" : " closed"));
    rec.messages.clear();
    state.fileOpen = c.fileOpen;
    int runs = 0;
    // FileNew, FileOpen, FileSave and FileSaveAs occur twice in the table, so the second
    // registration has to replace the first, whose counter no longer exists.
    main->commands().setHandler(c.name, [&runs] {
      ++runs;
      return true;
    });
    // False is expected even where the handler ran and returned true: unlike the window commands
    // above, these file commands do not pass on the handler's result.
    EXPECT_FALSE(main->runCommand(c.name));
    if (*c.message) {
      EXPECT_EQ(rec.messages, QStringList{QString::fromUtf8(c.message)});
      EXPECT_EQ(runs, 0);
    } else {
      EXPECT_TRUE(rec.messages.isEmpty());
      EXPECT_EQ(runs, 1);
    }
  }
  EXPECT_EQ(changedMarks, 0);
}

TEST_F(CommandsTest, QuitAsksTheGuardOnceAndQuitsWhenItAllows) {
  main->show();
  int asked = 0;
  bool cancel = true;
  // The guard returns true to cancel. FileQuit hands the same answer back, hence true for the
  // refused attempt and false for the one that goes through.
  main->setQuitGuard([&] {
    ++asked;
    return cancel;
  });
  EXPECT_TRUE(main->runCommand("FileQuit"));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(main->isVisible());
  EXPECT_TRUE(rec.quits.isEmpty());
  // A refused quit must leave the window as it was, so the clock may not be stopped before the
  // guard has answered.
  EXPECT_TRUE(main->clockRunning());

  cancel = false;
  EXPECT_FALSE(main->runCommand("FileQuit"));
  EXPECT_EQ(asked, 2) << "closing after the quit question does not ask again";
  // The recorder's hook takes the quit request with its exit code 0, so the test program itself
  // goes on.
  EXPECT_EQ(rec.quits, QList<int>{0});
  EXPECT_FALSE(main->clockRunning());
}

TEST_F(CommandsTest, UnknownNamesDoNothing) {
  EXPECT_FALSE(main->runCommand("NoSuchCommand"));
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(CommandsTest, AdministrationRunsItsWindowThenReloadsTheLogo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The window was built in SetUp, before this override, so it cannot have loaded a logo from this
  // folder yet.
  Pathkit::setAppSupportOverride(dir.path());
  // QImage::save does not create folders, so the handler's save would fail without this one.
  ASSERT_TRUE(QDir(dir.path()).mkpath("Arbeitsdateien"));
  state.fileOpen = true;
  // The logo is written while the command's handler runs. A logo of 10 by 10 afterwards thus
  // proves that the window reloads it after the handler and not before.
  main->commands().setHandler("ExtrasAdmin", [&] {
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::red);
    EXPECT_TRUE(logo.save(QDir(dir.path()).filePath("Arbeitsdateien/Logo.png")));
    return false;
  });
  EXPECT_FALSE(main->runCommand("ExtrasAdmin"));
  EXPECT_EQ(changedMarks, 1);
  EXPECT_TRUE(main->showLogo());
  EXPECT_EQ(main->logo().size(), QSize(10, 10));
}

TEST_F(CommandsTest, AboutOpensTheAboutWindowModally) {
  QString seen;
  // The About window is modal, so runCommand returns only after it is closed. The timer is set
  // beforehand and fires inside that window's event loop, where it notes the name and closes the
  // window; set afterwards, it would never get its turn.
  QTimer::singleShot(0, [&seen] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->objectName() == QLatin1String("About")) {
        seen = w->objectName();
        w->close();
      }
    }
  });
  EXPECT_FALSE(main->runCommand("Info"));
  EXPECT_EQ(seen, "About");
  EXPECT_EQ(changedMarks, 0);
}

}  // namespace
