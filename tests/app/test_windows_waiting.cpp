// The document editor waiting in its date picker when the learning
// situation is closed, wired as the program wires it: "Lernsituation >
// Schließen" is refused, naming the editor, and nothing is closed; once the
// picker is closed, the editor's unsaved document is asked about.
#include "DatePicker.h"
#include "NewSituationFixture.h"
#include "NoteEditNew.h"
#include "PopupEntry.h"
#include "smartSQLDateControl.h"
#include "smartSQLPopupMenu.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

using WindowsWaitingTest = apptest::NewSituationFixture;

TEST_F(WindowsWaitingTest, TheEditorWaitingInItsDatePickerIsNotClosedUnderIt) {
  run("ModuleNewNote");
  QPointer<NoteEditNew> editor = NoteEditNew::Current();
  ASSERT_FALSE(editor.isNull());
  testsupport::chooseEntry(editor->PopupNotetypeSel, 5);
  testsupport::chooseEntry(editor->PopupCustomerSel, 3);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.data()));
  smartSQLDateControl* date = editor->EditNoteDate;
  ASSERT_NE(date, nullptr);
  ASSERT_TRUE(date->isVisible());
  testsupport::openDatePicker(date);
  QWidget* picker = QApplication::activePopupWidget();
  ASSERT_NE(picker, nullptr);

  run("FileClose");
  EXPECT_EQ(messages, QStringList{QStringLiteral(
                          "Das Fenster \u201EModul Vorgangsbearbeitung\u201C wartet auf Ihre Eingabe. Bitte "
                          "schlie\u00DFen Sie es, bevor die Lernsituation geschlossen wird.")});
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(Vazizodu::isFileOpen);
  EXPECT_TRUE(Datenbank::initialised());
  ASSERT_FALSE(editor.isNull());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), picker);
  picker->close();

  // The picker closed, the closing asks about the document; "Abbrechen"
  // keeps it.
  messages.clear();
  dialogAnswers = {Platform::CancelButton};
  run("FileClose");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, QStringLiteral("Nicht gespeichert"));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(Vazizodu::isFileOpen);
  EXPECT_TRUE(editor->isVisible());
}

}  // namespace
