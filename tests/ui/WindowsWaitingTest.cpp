// The closing of a learning situation while one of its windows waits in a
// dialog of its own: a message box, a file dialog, the date picker, a list
// of choices. The closing is refused, naming the dialog by its title or
// else the window it belongs to, and nothing is closed; once the dialog is answered, the window's unsaved
// work is asked about as usual.
#include "DatePicker.h"
#include "HookScope.h"
#include "SituationWindows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kWindow = QStringLiteral("Modul Vorgangsbearbeitung");
const QString kUnsaved = QStringLiteral("Der Vorgang \u201ERechnung\u201C ist noch nicht gespeichert.");

// A window of its own with unsaved work, a date field and a list of choices.
struct Window {
  std::unique_ptr<QDialog> dialog = std::make_unique<QDialog>();
  QDateEdit* date = nullptr;
  QComboBox* choices = nullptr;
  Window() {
    dialog->setWindowTitle(kWindow);
    auto* layout = new QVBoxLayout(dialog.get());
    date = new QDateEdit(QDate(2026, 11, 19), dialog.get());
    date->setCalendarPopup(true);
    choices = new QComboBox(dialog.get());
    choices->addItems({QStringLiteral("Angebot"), QStringLiteral("Rechnung")});
    layout->addWidget(date);
    layout->addWidget(choices);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    SituationWindows::setUnsavedWork(dialog.get(), [] { return kUnsaved; });
  }
};

// What the closing did, asked while the dialog waits.
struct Closing {
  bool mayClose = true;
  QStringList messages;
  QStringList questions;
};

// Runs `f` inside an event loop, as the program's own loop runs beneath
// every command.
void inProgramLoop(const std::function<void()>& f) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    f();
    loop.quit();
  });
  loop.exec();
}

TEST(WindowsWaiting, AWindowWaitingInADialogOfItsOwnIsNamedAndNotClosed) {
  QWidget main;
  main.setWindowTitle(QStringLiteral("VENTORIX"));
  main.show();
  Closing closing;
  Platform::Hooks hooks;
  hooks.message = [&](const QString& t) { closing.messages << t; };
  hooks.messageDialog = [&](int, const QString&, const QString& message, const QString&, const QString&,
                            const QString&, const QString&) {
    closing.questions << message;
    return int(Platform::CancelButton);
  };
  HookScope scope(
      hooks, [](const QString&) {}, 0);
  const QString refusal = QStringLiteral("Das Fenster \u201E") + kWindow +
                          QStringLiteral(
                              "\u201C wartet auf Ihre Eingabe. Bitte schlie\u00DFen Sie es, bevor "
                              "die Lernsituation geschlossen wird.");

  const QString fileRefusal = QStringLiteral(
      "Das Fenster \u201EPDF-Export\u201C wartet auf Ihre Eingabe. Bitte "
      "schlie\u00DFen Sie es, bevor die Lernsituation geschlossen wird.");
  struct Case {
    const char* what;
    // The refusal names the dialog by its own title, else its window.
    QString refusal;
    // Shows the dialog of `w`, runs `ask` while it waits, then answers it.
    std::function<void(Window& w, const std::function<void()>& ask)> wait;
  };
  const std::vector<Case> cases = {
      {"a message box without a title", refusal,
       [](Window& w, const std::function<void()>& ask) {
         QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("Position l\u00F6schen?"),
                         QMessageBox::Yes | QMessageBox::No, w.dialog.get());
         QTimer::singleShot(0, &box, [&] {
           ask();
           box.reject();
         });
         box.exec();
       }},
      {"a file dialog", fileRefusal,
       [](Window& w, const std::function<void()>& ask) {
         QFileDialog files(w.dialog.get(), QStringLiteral("PDF-Export"));
         files.setOption(QFileDialog::DontUseNativeDialog);
         QTimer::singleShot(0, &files, [&] {
           ask();
           files.reject();
         });
         files.exec();
       }},
      {"the date picker", refusal,
       [](Window& w, const std::function<void()>& ask) {
         testsupport::openDatePicker(w.date);
         QWidget* popup = QApplication::activePopupWidget();
         ASSERT_NE(popup, nullptr);
         ask();
         popup->close();
       }},
      {"a list of choices", refusal,
       [](Window& w, const std::function<void()>& ask) {
         w.choices->showPopup();
         ASSERT_NE(QApplication::activePopupWidget(), nullptr);
         ask();
         w.choices->hidePopup();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    closing = Closing{};
    Window w;
    inProgramLoop([&] {
      c.wait(w, [&] {
        closing.mayClose = SituationWindows::mayCloseAll(&main);
        // Nothing was closed under the dialog.
        EXPECT_TRUE(w.dialog->isVisible());
      });
    });
    EXPECT_FALSE(closing.mayClose);
    EXPECT_EQ(closing.messages, QStringList{c.refusal});
    EXPECT_TRUE(closing.questions.isEmpty());
    EXPECT_TRUE(w.dialog->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Answered, the window's unsaved work is asked about; "Abbrechen"
    // keeps it.
    closing = Closing{};
    inProgramLoop([&] { closing.mayClose = SituationWindows::mayCloseAll(&main); });
    EXPECT_FALSE(closing.mayClose);
    EXPECT_TRUE(closing.messages.isEmpty());
    EXPECT_EQ(closing.questions, QStringList{kUnsaved});
    EXPECT_TRUE(w.dialog->isVisible());
  }
}

}  // namespace
