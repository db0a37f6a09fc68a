// The program started as its start-up starts it, with a new learning
// situation open ("Lernsituation > Neu"); at the end the document editor
// and the document management are gone and the program is closed.
#pragma once

#include "AppTestSupport.h"
#include "Main.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "Startup.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace apptest {

class NewSituationFixture : public AppFixture {
 protected:
  std::unique_ptr<Startup> startup;
  Main* main = nullptr;

  void SetUp() override {
    AppFixture::SetUp();
    startup = std::make_unique<Startup>(startupOptions());
    ASSERT_TRUE(startup->Event_Open());
    main = startup->MainWindow();
    ASSERT_NE(main, nullptr);
    run("FileNew");
    ASSERT_TRUE(Vazizodu::isFileOpen);
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    delete NoteEditNew::Current();
    NoteManagement::Release();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    startup->Event_Close();
    startup.reset();
    AppFixture::TearDown();
  }
  void run(const char* command) { main->runCommand(QString::fromLatin1(command)); }
};

}  // namespace apptest
