// The main window's commands that open the import price calculator and the
// administration window as sheets.
#include "HookScope.h"
#include "Main.h"
#include "admin/AdminCommand.h"
#include "admin/AdminWindow.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VazizoduState.h"
#include "importcalc/ImportCalculation.h"
#include "importcalc/ImportCalculationCommand.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives each test a main window of its own, with both commands registered and its support folder
// redirected to a temporary directory. The menu state and the change counter live in the fixture,
// so tests can set the one and read the other.
class ExtrasCommandTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<Main> main;
  MenuEnablingState state;
  int changedMarks = 0;
  QString shownClass, shownTitle;
  Qt::WindowModality shownModality = Qt::NonModal;
  bool shownAsSheet = false;

  void SetUp() override {
    // Comes before the main window is created, so that nothing it looks up can reach the real
    // support folder.
    Pathkit::setAppSupportOverride(QDir(dir.path()).filePath(QStringLiteral("com.quartzline.ventorix")));
    main = std::make_unique<Main>();
    // The state is read at the time of the call, so a test may still change `state` after this
    // point.
    main->setMenuStateProvider([this] { return state; });
    main->setMarkChanged([this] { ++changedMarks; });
    registerImportCalculation(*main);
    registerAdminWindow(*main);
  }
  void TearDown() override {
    // The main window goes first, while the folder override and the members its callbacks refer to
    // are still in place.
    main.reset();
    Pathkit::setAppSupportOverride(QString());
  }
  // Notes the modal window once it shows, lets `act` work on it, closes it.
  void closeWhenShown(std::function<void(QWidget*)> act = {}) {
    // Call this before running the command. The command blocks in the modal window's own event
    // loop, and the zero timer fires inside that loop; set up afterwards, it would come too late
    // to close the window.
    QTimer::singleShot(0, [this, act] {
      QWidget* w = QApplication::activeModalWidget();
      ASSERT_NE(w, nullptr);
      shownClass = QString::fromLatin1(w->metaObject()->className());
      shownTitle = w->windowTitle();
      shownModality = w->windowModality();
      shownAsSheet = w->parentWidget() == main.get();
      if (act) act(w);
      w->close();
    });
  }
};

TEST_F(ExtrasCommandTest, ImportCalculationOpensAsASheetWithoutALearningSituation) {
  state.fileOpen = false;
  closeWhenShown();
  EXPECT_FALSE(main->runCommand(QStringLiteral("ModuleImportCalculation")));
  EXPECT_EQ(shownClass, QStringLiteral("ImportCalculation"));
  EXPECT_EQ(shownTitle, QStringLiteral("Modul- Importkalkulation"));
  EXPECT_EQ(shownModality, Qt::WindowModal);
  EXPECT_TRUE(shownAsSheet);
  EXPECT_EQ(changedMarks, 0);
}

TEST_F(ExtrasCommandTest, AdminMarksChangedAndShowsTheNewLogoAfterwards) {
  state.fileOpen = true;
  state.adminMode = true;
  const QString work = Vazizodu::WorkingDirectory().nativePath();
  ASSERT_TRUE(QDir().mkpath(work));
  // The old and the new logo differ in size, so the size alone tells which one the main window
  // holds.
  QImage old(10, 10, QImage::Format_RGB32);
  old.fill(Qt::red);
  ASSERT_TRUE(old.save(QDir(work).filePath(QStringLiteral("Logo.png"))));
  const QString manifest = QDir(work).filePath(QStringLiteral("manifest.txt"));
  Vazizodu::setManifestfile(FolderItem(manifest));
  main->CopyLogoFromManifest();
  ASSERT_EQ(main->logo().size(), QSize(10, 10));
  // Runs while the sheet is open and calls the drop handler directly. The cast relies on the
  // command having opened the administration window.
  closeWhenShown([](QWidget* w) {
    QImage fresh(64, 32, QImage::Format_RGB32);
    fresh.fill(Qt::blue);
    QMimeData data;
    data.setImageData(fresh);
    static_cast<AdminWindow*>(w)->Canvas1_DropObject(data);
  });
  EXPECT_FALSE(main->runCommand(QStringLiteral("ExtrasAdmin")));
  EXPECT_EQ(shownClass, QStringLiteral("AdminWindow"));
  EXPECT_EQ(shownTitle, QStringLiteral("Admin"));
  EXPECT_EQ(shownModality, Qt::WindowModal);
  EXPECT_TRUE(shownAsSheet);
  EXPECT_EQ(changedMarks, 1);
  // The main window took over the dropped image by the time the command returned, without a
  // further call from the test.
  EXPECT_EQ(main->logo().size(), QSize(64, 32));
  EXPECT_TRUE(main->showLogo());
  QFile file(manifest);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("Logo.png\n"));
  // The manifest path is global and would otherwise carry over into later tests.
  Vazizodu::setManifestfile(FolderItem());
}

}  // namespace
