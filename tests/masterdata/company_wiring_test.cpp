// The menu commands "Unternehmen" and "Sortimentsstruktur" open their
// editors modally over the main window and mark the situation as changed.
#include "AssortmentEdit.h"
#include "CompanyEdit.h"
#include "CompanyEditors.h"
#include "Main.h"
#include "company_support.h"

#include <QApplication>
#include <QTimer>

using mdtest::LearningSituation;
using mdtest::Recorder;

// Runs both menu commands through the main window's command table after registerCompanyEditors has
// added the handlers. The menu state provider and the change callback are set before that, and the
// callback counts one mark per command, although each editor is closed without an edit.
TEST(CompanyEditors, MenuCommandsOpenTheEditorsAsSheetsOfTheMainWindow) {
  Recorder rec;
  LearningSituation ls;
  Main main;
  int marks = 0;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  main.setMarkChanged([&marks] { ++marks; });
  registerCompanyEditors(main);
  ASSERT_TRUE(main.commands().hasHandler(QStringLiteral("GeneralCompany")));
  ASSERT_TRUE(main.commands().hasHandler(QStringLiteral("GeneralAssortment")));

  for (const char* command : {"GeneralCompany", "GeneralAssortment"}) {
    QString opened;
    bool modalToMain = false;
    // Queued before runCommand because that call blocks in the modal editor's event loop. The
    // timer fires inside that loop, notes the window's class and parent, and closes it so that
    // runCommand can return.
    QTimer::singleShot(0, [&] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w) return;
      opened = QString::fromLatin1(w->metaObject()->className());
      modalToMain = w->parentWidget() == &main && w->windowModality() == Qt::WindowModal;
      w->close();
    });
    EXPECT_FALSE(main.runCommand(QString::fromLatin1(command)));
    EXPECT_TRUE(modalToMain) << command;
    EXPECT_EQ(opened, QString::fromLatin1(command) == QLatin1String("GeneralCompany")
                          ? QStringLiteral("CompanyEdit")
                          : QStringLiteral("AssortmentEdit"));
  }
  EXPECT_EQ(marks, 2);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}
