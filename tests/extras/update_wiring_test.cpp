// The update notice, and the Extras commands opening their windows over the
// main window with the changed mark the command table gives.
#include "DataFolders.h"
#include "ExtrasCommands.h"
#include "Main.h"
#include "ModalWindow.h"
#include "Update.h"
#include "extras_support.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using extest::child;

namespace {

TEST(UpdateWindow, ReturnOpensTheConfiguredPageAndCloses) {
  extest::Recorder rec;
  rec.urlResult = false;  // no network: the window closes all the same
  // The keys here must be lower case, because the two lookup functions below lower-case the key
  // they are asked for: a request for "Config.UpdateUrl" is looked up as "config.updateurl" and
  // finds this entry.
  QMap<QString, QString> config{
      {QStringLiteral("config.updateurl"), QStringLiteral("https://example.org/neu")}};
  DataFolders::setConfigStore({[&](const QString& k) { return config.contains(k.toLower()); },
                               [&](const QString& k) { return config.value(k.toLower()); },
                               {},
                               {},
                               {},
                               {}});
  Update w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Updatepr\u00FCfung"));
  EXPECT_TRUE(child<QLabel>(&w, QStringLiteral("StaticUpdateText"))
                  ->text()
                  .contains(QStringLiteral("\n\nZu diesem Zweck")));
  // The key goes to the window itself and not to a button, so the window has to turn Return into
  // opening the page.
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(rec.urls, QStringList{QStringLiteral("https://example.org/neu")});
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(rec.messages.isEmpty());
  // The installed functions refer to the local config map, so the store is emptied before that map
  // goes out of scope. The next test also relies on this, as it expects no address to be
  // configured.
  DataFolders::setConfigStore({});
}

TEST(UpdateWindow, EscapeOpensNothingAndTheDefaultAddressIsUsedWithoutASetting) {
  extest::Recorder rec;
  {
    // This window gets its own scope, so it is gone before the second one is built. The URL list
    // is still empty then, and the single entry checked at the end can come from the button press
    // alone.
    Update w;
    w.show();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(rec.urls.isEmpty());
  }
  Update w;
  child<QPushButton>(&w, QStringLiteral("PushButton1"))->click();
  EXPECT_EQ(rec.urls, QStringList{QString::fromLatin1(Update::kDefaultAddress)});
}

TEST(ExtrasWiring, CommandsOpenTheirWindows) {
  extest::Recorder rec;
  extest::LearningSituation ls;
  Main main;
  int marks = 0;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  main.setMarkChanged([&marks] { ++marks; });
  registerExtrasWindows(main);
  struct Case {
    const char* command;
    const char* window;
    bool marks;
  };
  const Case cases[] = {{"ExtrasSystemtime", "SystemTime", false},
                        {"ExtrasOptions", "PrefEdit", true},
                        {"ExtrasConfiguration", "ConfigEdit", true},
                        {"ExtrasUpdate", "Update", false}};
  // The mark counter runs on through the whole table and is 2 after the last case, so each pass
  // compares it with its value just before the command. For ExtrasUpdate that is 2 - 2 = 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const int before = marks;
    const ModalWindowSeen seen =
        runAndCloseModal(&main, [&] { return main.runCommand(QString::fromLatin1(c.command)); });
    EXPECT_FALSE(seen.returned);
    EXPECT_EQ(seen.className, QString::fromLatin1(c.window));
    EXPECT_TRUE(seen.overOwner);
    EXPECT_EQ(seen.modality, Qt::WindowModal);
    EXPECT_EQ(marks - before, c.marks ? 1 : 0);
    // Besides closing, the window must also be destroyed: a dialog that was merely hidden would
    // still be found among the children of main.
    EXPECT_TRUE(main.findChildren<QDialog*>().isEmpty());
  }
  // The converter: a further free window each time, not marking anything.
  const int before = marks;
  EXPECT_FALSE(main.runCommand(QStringLiteral("ExtrasCurrencyConverter")));
  EXPECT_FALSE(main.runCommand(QStringLiteral("ExtrasCurrencyConverter")));
  EXPECT_EQ(marks, before);
  // Both windows are looked up as children of main. A command that brought the first converter
  // back to the front would give 1 here.
  const auto converters = main.findChildren<QDialog*>(QStringLiteral("CurrencyConverter"));
  EXPECT_EQ(converters.size(), 2);
  for (QDialog* d : converters) {
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    // Deleting a child takes it out of its parent's list, so main does not delete it a second
    // time. The loop runs over a separate list of pointers, which this does not change.
    delete d;
  }
}

}  // namespace
