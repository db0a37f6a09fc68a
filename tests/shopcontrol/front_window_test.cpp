// The window in front after the shop: "Onlineshop starten" is chosen in the
// main window while the learner works in a window of its own (the document
// editor); after "Rückkehr zu VENTORIX" and "Schließen" that window is in
// front again, not the main window the shop's window belonged to.
#include "Main.h"
#include "SetPortWindow.h"
#include "ShopControlCommands.h"
#include "shopcontrol_support.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using sctest::child;

namespace {

TEST(ShopFrontWindow, TheWindowInFrontBeforeTheShopIsInFrontAfterIt) {
  sctest::Fixture f;
  const int port = sctest::freePort();
  ASSERT_GT(port, 0);
  Main main;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  registerShopControl(main, {});
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  // A window of its own beside the main window, as the document editor is.
  QDialog editor;
  editor.setWindowTitle(QStringLiteral("Modul Vorgangsbearbeitung"));
  editor.show();
  editor.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
  // The menu of the main window is used: the main window is active.
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  struct Seen {
    bool shopShown = false;
    bool ran = false;
    bool returned = false;
  } seen;
  QTimer::singleShot(0, [&] {
    QPointer<WebshopControl> shop = qobject_cast<WebshopControl*>(QApplication::activeModalWidget());
    if (!shop) return;
    seen.shopShown = true;
    // The port the test found free, through the port dialog.
    QTimer::singleShot(0, [port] {
      if (auto* dialog = qobject_cast<SetPortWindow*>(QApplication::activeModalWidget())) {
        dialog->findChild<QLineEdit*>(QStringLiteral("Portfield"))->setText(QString::number(port));
        dialog->findChild<QPushButton*>(QStringLiteral("PushButton2"))->click();
      }
    });
    child<QToolButton>(shop, QStringLiteral("HelpButton"))->click();
    child<QPushButton>(shop, QStringLiteral("PushButton1"))->click();
    seen.ran = QTest::qWaitFor([&] { return !f.urls.isEmpty(); }, 30000) && shop->running();
    // "Rückkehr zu VENTORIX", then "Schließen".
    child<QPushButton>(shop, QStringLiteral("PushButton1"))->click();
    seen.returned = !shop->running();
    child<QPushButton>(shop, QStringLiteral("WinCloseButton"))->click();
    if (shop) shop->done(QDialog::Rejected);
  });
  main.runCommand(QStringLiteral("LaunchWebshop"));
  EXPECT_TRUE(seen.shopShown);
  EXPECT_TRUE(seen.ran) << f.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(seen.returned);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
  EXPECT_EQ(QApplication::activeWindow(), &editor);
  EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
