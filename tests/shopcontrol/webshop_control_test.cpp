// The web-shop window against the real server: a run from the start press
// to "Rückkehr zu VENTORIX" (stores handed over and taken back, the browser
// asked for the shop's address), failures shown to the user, Escape only
// while idle, the port dialog's port, and the menu command.
#include "Main.h"
#include "ModalWindow.h"
#include "SetPortWindow.h"
#include "ShopControlCommands.h"
#include "global/VexaTime.h"
#include "shopcontrol_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using sctest::child;

namespace {

// One button both starts and ends a run; only its text changes, so the tests find it by object
// name and not by caption.
QPushButton* startButton(QWidget* w) { return child<QPushButton>(w, QStringLiteral("PushButton1")); }

// Chooses `port` in the port dialog that the help button opens.
void choosePort(WebshopControl& w, int port) {
  // Queued before the click because the help button opens a modal dialog: the click does not
  // return until that dialog closes, and this lambda runs inside the dialog's own event loop.
  QTimer::singleShot(0, [port] {
    auto* dialog = qobject_cast<SetPortWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("Portfield"))->setText(QString::number(port));
    dialog->findChild<QPushButton*>(QStringLiteral("PushButton2"))->click();
  });
  child<QToolButton>(&w, QStringLiteral("HelpButton"))->click();
}

TEST(WebshopControl, ANewWindowIsIdleOnTheDefaultPort) {
  sctest::Fixture f;
  WebshopControl w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Onlineshop"));
  EXPECT_EQ(startButton(&w)->text(), QStringLiteral("Onlineshop starten"));
  EXPECT_TRUE(startButton(&w)->isDefault());
  EXPECT_TRUE(child<QPushButton>(&w, QStringLiteral("WinCloseButton"))->isVisible());
  EXPECT_TRUE(child<QToolButton>(&w, QStringLiteral("HelpButton"))->isVisible());
  EXPECT_FALSE(child<QWidget>(&w, QStringLiteral("ProgressWheel1"))->isVisible());
  EXPECT_EQ(w.port(), 9192);
  auto* trace = child<QPlainTextEdit>(&w, QStringLiteral("DebugArea"));
  EXPECT_TRUE(trace->toPlainText().isEmpty());
  EXPECT_FALSE(trace->geometry().intersects(w.rect()));
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST(WebshopControl, ARunHandsTheStoresToTheServerOpensTheBrowserAndTakesThemBack) {
  sctest::Fixture f;
  // The offset is shared by the whole process. It is set before the start so that 3600 can be
  // found in the trace of the server's arguments, and put back to 0 at the end for the tests that
  // follow.
  VexaTime::offset = 3600;
  const int port = sctest::freePort();
  ASSERT_GT(port, 0);
  WebshopControl w;
  w.show();
  choosePort(w, port);
  ASSERT_EQ(w.port(), port);

  startButton(&w)->click();
  // Checked straight after the click, with no events processed in between: the window must count
  // as running, and the stores must be closed, before the server has answered.
  EXPECT_TRUE(w.running());
  EXPECT_EQ(startButton(&w)->text(), QStringLiteral("R\u00FCckkehr zu VENTORIX"));
  EXPECT_FALSE(child<QPushButton>(&w, QStringLiteral("WinCloseButton"))->isVisible());
  EXPECT_FALSE(child<QToolButton>(&w, QStringLiteral("HelpButton"))->isVisible());
  EXPECT_FALSE(sctest::Fixture::storesOpen());
  EXPECT_EQ(f.storeSteps, QStringList{QStringLiteral("close")});
  // What a window's refused action says meanwhile names the shop.
  EXPECT_TRUE(Datenbank::heldByShop());
  EXPECT_TRUE(Datenbank::closedText().contains(QStringLiteral("R\u00FCckkehr zu VENTORIX")));

  // The browser is asked for the shop once the server runs, and the shop answers there.
  const QString url = QStringLiteral("http://127.0.0.1:%1").arg(port);
  // The wait keeps the event loop turning, which lets the window notice that the server is up. The
  // list must hold exactly one address, so a second browser request would fail as well.
  QTRY_COMPARE_WITH_TIMEOUT(f.urls, QStringList{url}, 30000);
  const QString announced = QStringLiteral("Shell Data:\nShopServer: http://127.0.0.1:%1/").arg(port);
  // Waited for separately, so the test does not assume that the server's announcement is already
  // in the trace when the browser is asked.
  QTRY_VERIFY_WITH_TIMEOUT(w.debugText().contains(announced), 30000);
  EXPECT_EQ(sctest::statusLine(port), QStringLiteral("HTTP/1.1 200 OK"));

  // Escape does nothing during the run.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.running());

  // "Rückkehr zu VENTORIX": the server ends, the stores come back.
  QTest::keyClick(&w, Qt::Key_Return);
  // Return presses the default button. There is no wait here, so the run must be over and the
  // stores open again by the time the key press has been handled.
  EXPECT_FALSE(w.running());
  EXPECT_EQ(startButton(&w)->text(), QStringLiteral("Onlineshop starten"));
  EXPECT_TRUE(child<QPushButton>(&w, QStringLiteral("WinCloseButton"))->isVisible());
  EXPECT_TRUE(sctest::Fixture::storesOpen());
  EXPECT_EQ(f.storeSteps, (QStringList{QStringLiteral("close"), QStringLiteral("reopen")}));
  EXPECT_FALSE(Datenbank::heldByShop());
  // An empty status line means nothing answered, so the port must have been given up along with
  // the run.
  EXPECT_TRUE(sctest::statusLine(port).isEmpty());
  EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(QLatin1Char('\n')).toStdString();

  // The trace and the debug log.
  const QString trace = w.debugText();
  const QString items =
      QStringLiteral("Shell start mit Pfaden ") + sctest::serverPath() + QStringLiteral(", ");
  const qsizetype start = trace.indexOf(items);
  EXPECT_GE(start, 0) << trace.toStdString();
  EXPECT_TRUE(trace.contains(QStringLiteral(", 3600, --port=%1\n").arg(port))) << trace.toStdString();
  const qsizetype runs = trace.indexOf(QStringLiteral("Shell l\u00E4uft \u2026"));
  const qsizetype browser =
      trace.indexOf(QStringLiteral("Starte Browser\nstarting browser for port %1").arg(port));
  // indexOf gives -1 for text it does not find. As start is at least 0, these two comparisons
  // prove the order and also that both later texts are present.
  EXPECT_LT(start, runs);
  EXPECT_LT(runs, browser);
  const qsizetype logged = f.log.indexOf(QStringLiteral("Starting server with paths:"));
  ASSERT_GE(logged, 0);
  // The entry right after the heading is skipped unchecked. With the heading at index 4, entries
  // 6, 7 and 8 must be the preference file, the database file and the port.
  EXPECT_EQ(f.log.mid(logged + 2, 3),
            (QStringList{f.ls.prefs, f.ls.vevo, QStringLiteral("Port: %1").arg(port)}));

  // Escape closes the idle window.
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  VexaTime::offset = 0;
}

TEST(WebshopControl, AServerThatCannotServeIsShownAndTheStoresComeBack) {
  sctest::Fixture f;
  QTcpServer taken;
  // The socket listens until the test ends, so the server started on the same port cannot bind it.
  ASSERT_GT(sctest::listenOnDialogPort(taken), 0);
  WebshopControl w;
  choosePort(w, taken.serverPort());
  startButton(&w)->click();
  QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 30000);
  // The size is asserted, not just expected, because the lines below index the first message.
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("Der Onlineshop konnte nicht gestartet werden.\n\n")));
  EXPECT_TRUE(f.messages[0].contains(QString::number(taken.serverPort()))) << f.messages[0].toStdString();
  EXPECT_TRUE(sctest::Fixture::storesOpen());
  EXPECT_EQ(f.storeSteps.mid(0, 2), (QStringList{QStringLiteral("close"), QStringLiteral("reopen")}));
  EXPECT_EQ(startButton(&w)->text(), QStringLiteral("Onlineshop starten"));
  EXPECT_TRUE(w.debugText().contains(QStringLiteral("** Shell beendet mit Fehlercode 255")));
}

TEST(WebshopControl, AProgramThatCannotBeRunIsShownAndNothingCountsAsChanged) {
  sctest::Fixture f;
  // The file exists but is plain text, so the run gets past the check for a missing server and
  // fails only when the program is started.
  const QString notAProgram = f.ls.tmp.filePath(QStringLiteral("ShopServer"));
  {
    // The inner block closes the file, so its content is written out before the window tries to
    // run it.
    QFile file(notAProgram);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Programm");
  }
  WebshopControl::setServerProgram(notAProgram);
  WebshopControl w;
  startButton(&w)->click();
  QTRY_VERIFY_WITH_TIMEOUT(!w.running(), 30000);
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("Der Onlineshop konnte nicht gestartet werden.")));
  // The stores had already been handed over when the start failed, so the full pair of steps is
  // expected, unlike with a missing server file.
  EXPECT_EQ(f.storeSteps, (QStringList{QStringLiteral("close"), QStringLiteral("reopen")}));
  EXPECT_TRUE(sctest::Fixture::storesOpen());
  EXPECT_TRUE(w.debugText().contains(QStringLiteral(" beim Start des Onlineshops")));
}

TEST(WebshopControl, AMissingServerIsADateifehlerAndTheStoresStayOpen) {
  sctest::Fixture f;
  WebshopControl::setServerProgram(f.ls.tmp.filePath(QStringLiteral("gibt-es-nicht/ShopServer")));
  WebshopControl w;
  w.show();
  startButton(&w)->click();
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_TRUE(
      f.messages[0].startsWith(QStringLiteral("Dateifehler\n\nDer Webserver konnte nicht gefunden werden.")));
  EXPECT_FALSE(w.isVisible());
  // No step at all, not even a close followed by a reopen: the missing file has to be noticed
  // before the stores are touched.
  EXPECT_TRUE(f.storeSteps.isEmpty());
  EXPECT_TRUE(sctest::Fixture::storesOpen());
}

TEST(WebshopControl, ThePortProbeStepsPastATakenPort) {
  sctest::Fixture f;
  QTcpServer taken;
  const int p = sctest::listenOnDialogPort(taken);
  ASSERT_GT(p, 0);
  WebshopControl w;
  choosePort(w, p);
  const int found = w.ProbeFreePort();
  // Only "greater" is required, because the next port may be in use by another program too. With
  // 9300 and 9301 taken the probe ends at 9302 or above, while the trace still begins with the
  // step to 9301.
  EXPECT_GT(found, p);
  EXPECT_EQ(w.port(), found);
  EXPECT_TRUE(w.debugText().startsWith(QStringLiteral("Serversocket increased port to %1").arg(p + 1)));
}

// Notes the blocking events a window gets from the modal windows above it.
class BlockWatch : public QObject {
 public:
  QStringList seen;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::WindowBlocked) seen << QStringLiteral("blocked");
    if (e->type() == QEvent::WindowUnblocked) seen << QStringLiteral("unblocked");
    // False passes the event on, so the watched window behaves as it would without the filter.
    return false;
  }
};

TEST(WebshopControl, TheShopWindowBlocksEveryOtherWindowWhileTheStoresAreHeld) {
  // A window of its own beside the main window, as the document editor is:
  // while the shop window is up nothing reaches it (no click, key or close
  // box), so nothing of it reaches the closed stores.
  sctest::Fixture f;
  Main main;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  registerShopControl(main, {});
  main.show();
  QDialog editor;
  editor.setWindowTitle(QStringLiteral("Modul Vorgangsbearbeitung"));
  BlockWatch watch;
  editor.installEventFilter(&watch);
  editor.show();
  QStringList whileUp;
  bool blockedMain = false;
  // Queued before the command because runCommand does not return while the shop window is open;
  // the lambda runs in that window's event loop.
  QTimer::singleShot(0, [&] {
    auto* shop = qobject_cast<WebshopControl*>(QApplication::activeModalWidget());
    ASSERT_NE(shop, nullptr);
    // Copied while the shop is still open. Afterwards the list also holds "unblocked", and the
    // state during the run could no longer be checked by itself.
    whileUp = watch.seen;
    // The main window carries no filter, so its blocking is concluded from the shop being
    // application modal, which in Qt blocks input to all the other windows.
    blockedMain = QApplication::activeModalWidget() == shop && shop->windowModality() == Qt::ApplicationModal;
    // Closing ends the modal loop, which lets runCommand return and the editor be unblocked.
    shop->close();
  });
  main.runCommand(QStringLiteral("LaunchWebshop"));
  EXPECT_EQ(whileUp, QStringList{QStringLiteral("blocked")});
  EXPECT_TRUE(blockedMain);
  EXPECT_EQ(watch.seen, (QStringList{QStringLiteral("blocked"), QStringLiteral("unblocked")}));
  EXPECT_TRUE(editor.isVisible());
}

TEST(WebshopControl, TheMenuCommandOpensASheetAndMarksNothingItself) {
  sctest::Fixture f;
  Main main;
  int marks = 0;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  // Counts the calls that mark the situation as changed; opening and closing the shop without a
  // run must leave the count at 0.
  main.setMarkChanged([&marks] { ++marks; });
  registerShopControl(main, {});
  const ModalWindowSeen seen =
      runAndCloseModal(&main, [&] { return main.runCommand(QStringLiteral("LaunchWebshop")); });
  EXPECT_FALSE(seen.returned);
  EXPECT_EQ(seen.className, QStringLiteral("WebshopControl"));
  EXPECT_EQ(seen.title, QStringLiteral("Onlineshop"));
  EXPECT_TRUE(seen.overOwner);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(marks, 0);
  // A new window each time: the port chosen before is gone.
  EXPECT_TRUE(main.findChildren<WebshopControl*>().isEmpty());
}

}  // namespace
