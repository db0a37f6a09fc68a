// "Verkauf > Vorgangsverwaltung" and the print preview behind "Drucken" and
// "Versandetikett > Drucken ...", wired as the program wires them.
#include "Main.h"
#include "ManagementCommands.h"
#include "NoteEditCalculation.h"
#include "PrinterPreview.h"
#include "notemgmt_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

// Takes NoteEditCalculation out before the base teardown releases the window and resets the hooks,
// so nothing a command installed reaches the next test.
struct Command : NoteMgmtFixture {
  void TearDown() override {
    NoteEditCalculation::Uninstall();
    NoteMgmtFixture::TearDown();
  }
};

// Runs `run`, closes the modal window it shows and answers its class and
// open type.
QString closeModal(const std::function<void()>& run) {
  QString seen;
  QTimer closer;
  closer.setSingleShot(true);
  // A zero timeout is delivered by an event loop, not by start(), so this runs once the modal
  // window opened in run() spins its own loop. Closing the window lets run() return. If no modal
  // window is up, the answer stays empty and the comparison fails.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    seen = QString::fromLatin1(w->metaObject()->className());
    if (auto* p = qobject_cast<PrinterPreview*>(w)) seen += QStringLiteral(" %1").arg(p->openType());
    w->close();
  });
  closer.start(0);
  run();
  return seen;
}

TEST_F(Command, VorgangsverwaltungShowsTheOneWindowWithItsSearchKept) {
  Main main;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  registerManagementWindows(main);
  main.runCommand(QStringLiteral("ModuleNoteManagement"));
  NoteManagement* w = NoteManagement::Existing();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(rows(), (QList<qint64>{1, 2, 3, 4}));
  w->SearchField1->setText(QStringLiteral("rech"));
  w->close();
  // Turns the delivery note into a second invoice while the window is hidden. The second command
  // must show the same window and query again: the kept search "rech" then finds 3 as well as 4.
  ls.exec(QStringLiteral("UPDATE notes SET notetypeID = 5 WHERE _rowid = 3"));
  main.runCommand(QStringLiteral("ModuleNoteManagement"));
  EXPECT_EQ(NoteManagement::Existing(), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(rows(), (QList<qint64>{3, 4}));
}

TEST_F(Command, PrintOpensThePreviewOfTheDocumentAndItsLabel) {
  Main main;
  registerManagementWindows(main);
  NoteManagement* w = window();
  select(4);
  EXPECT_EQ(closeModal([w] { w->PushPrint->click(); }), QStringLiteral("PrinterPreview 15"));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(closeModal([w] { w->VersandetikettDrucken->trigger(); }), QStringLiteral("PrinterPreview 20"));
  // The shared note must be gone once the preview is closed.
  EXPECT_EQ(Vazizodu::dummyNote, nullptr);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
