// The newsletter list window: its rows, the buttons by selection, the red
// mark of unsent newsletters, deleting after the question, marking as sent
// with the program clock, the offer to print, and the menu command.
#include "AlternateList.h"
#include "ExtrasCommands.h"
#include "Main.h"
#include "ModalWindow.h"
#include "newsletter_support.h"

#include <QHeaderView>
#include <QPushButton>
#include <QApplication>
#include <QTest>

using extest::child;

namespace {

// Drives the newsletter list window through the object names of its child widgets and checks the
// outcome twice: in the window's table and buttons, and in the database behind it. The member `f`
// gives each test a template database with two newsletters, a clock standing at 2026-12-01
// 10:00:00 and hooks that record dialogs instead of showing them. Answers must be queued in
// `f.answers` before the click that asks; with an empty queue a question is answered "Nein". The
// window reads the table while it is constructed, so database changes made later stay invisible
// until it reloads.
struct NewsletterList : ::testing::Test {
  nltest::Fixture f;

  // Joins the cells of a row with '|', so that a whole row compares as one string. The text is
  // taken from the cell items, which means that even a date that is not set needs an item, shown
  // as "-".
  static QStringList rows(QWidget* w) {
    auto* list = child<AlternateList>(w, QStringLiteral("NewsletterList"));
    QStringList out;
    for (int r = 0; r < list->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < list->columnCount(); ++c) cells << list->item(r, c)->text();
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }
  // One digit per button in the order of the name list: Delete, Add, Print, Send, Close. "11101"
  // therefore means that all but Send are enabled.
  static QString enabled(QWidget* w) {
    QString s;
    for (const char* name : {"DeleteButton", "AddButton", "PrintButton", "SendButton", "CloseButton"})
      s +=
          child<QPushButton>(w, QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  }
  // Takes the row in the list, not the newsletter's ID. The two differ as soon as the creation
  // dates do not follow the IDs.
  static void select(QWidget* w, int row) {
    auto* list = child<AlternateList>(w, QStringLiteral("NewsletterList"));
    list->selectRow(row);
  }
  // Writes past the window and returns the new ID. An invalid QVariant for `sent` is stored as
  // NULL, which marks the newsletter as unsent.
  qint64 insert(const QString& subject, const QString& created, const QVariant& sent) {
    f.ls.exec(QStringLiteral(
                  "insert into Newsletter (Subject, Content, CreationDate, SendDate) values (?, '{}', ?, ?)"),
              {subject, created, sent});
    return f.ls.db().LastRowID();
  }
};

TEST_F(NewsletterList, ListsOldestFirstWithTheTemplatesTwoNewsletters) {
  // Gets ID 3 but has the earliest creation date, so it must come first. With a date after the
  // other two, sorting by ID and by date would look the same.
  insert(QStringLiteral("Fr\u00FChjahr"), QStringLiteral("2026-10-01 08:00:00"), QVariant());
  NewsletterManagement w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Newsletter Verwaltung"));
  auto* list = child<AlternateList>(&w, QStringLiteral("NewsletterList"));
  QStringList headers;
  for (int c = 0; c < 4; ++c) headers << list->horizontalHeaderItem(c)->text();
  EXPECT_EQ(headers, (QStringList{QStringLiteral("Nr."), QStringLiteral("Titel"),
                                  QStringLiteral("Erstellt am"), QStringLiteral("Versendet am")}));
  EXPECT_TRUE(list->horizontalHeader()->font().bold());
  EXPECT_EQ(list->horizontalHeader()->font().pixelSize(), 12);
  // Dates are stored as "2026-10-01 08:00:00" and shown as "01.10.2026 08:00:00"; a NULL send date
  // becomes "-".
  EXPECT_EQ(rows(&w),
            (QStringList{
                QStringLiteral("3|Fr\u00FChjahr|01.10.2026 08:00:00|-"),
                QStringLiteral("1|Herbstaktion: 15 % auf Laufschuhe|10.11.2026 11:20:00|10.11.2026 11:45:00"),
                QStringLiteral("2|Geschenkideen f\u00FCr den Winter|28.11.2026 16:05:00|-"),
            }));
  // Nothing selected: only "Neu" and "Schließen".
  EXPECT_EQ(enabled(&w), QStringLiteral("01001"));
  // Row 1 is ID 1, which has a send date: it can be deleted and printed, but not sent a second
  // time.
  select(&w, 1);  // sent
  EXPECT_EQ(enabled(&w), QStringLiteral("11101"));
  select(&w, 2);  // unsent
  EXPECT_EQ(enabled(&w), QStringLiteral("11111"));
  EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(NewsletterList, AnEmptyTableGivesAnEmptyList) {
  // Has to run before the window exists, because the constructor fills the list.
  f.ls.exec(QStringLiteral("delete from Newsletter"));
  NewsletterManagement w;
  EXPECT_TRUE(rows(&w).isEmpty());
  EXPECT_EQ(enabled(&w), QStringLiteral("01001"));
}

TEST_F(NewsletterList, UnsentMarkIsRedUnlessItsRowIsSelected) {
  NewsletterManagement w;
  // A fixed size gives the cells a definite geometry for the pixel grabs below.
  w.resize(833, 400);
  w.show();
  auto* list = child<AlternateList>(&w, QStringLiteral("NewsletterList"));
  const QColor red(255, 0, 0);
  // With the template data alone, row 0 is the sent newsletter and row 1 the unsent one; column 3
  // is "Versendet am".
  EXPECT_EQ(w.CellTextColor(1, 3), red);
  EXPECT_NE(w.CellTextColor(0, 3), red);  // sent
  EXPECT_NE(w.CellTextColor(1, 1), red);
  // What the user sees: red pixels in the unsent cell only.
  auto redPixels = [&](int row, int column) {
    // visualRect() answers in viewport coordinates, so the grab must come from the viewport. Taken
    // from the list itself, the header would shift the rectangle to a wrong cell.
    const QImage shot = list->viewport()->grab(list->visualRect(list->model()->index(row, column))).toImage();
    int n = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        // Glyph edges are blended with the background, so a range is counted instead of exact red:
        // (200, 60, 60) counts, the paler (255, 128, 128) does not. The whole && chain is the
        // condition of ?:, so a pixel adds 1 or 0.
        n += c.red() > 180 && c.green() < 90 && c.blue() < 90 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GT(redPixels(1, 3), 0);
  EXPECT_EQ(redPixels(0, 3), 0);
  // Selecting the row must take the red away both in the colour the window reports and in what is
  // painted.
  select(&w, 1);
  EXPECT_NE(w.CellTextColor(1, 3), red);
  EXPECT_EQ(redPixels(1, 3), 0);
}

TEST_F(NewsletterList, DeleteAsksWithTheTitleAndOnlyYesDeletes) {
  // The quotation marks in the title must appear unchanged inside the quoted title of the
  // question. The late date puts the newsletter in row 2.
  insert(QStringLiteral("Mit \"Zitat\""), QStringLiteral("2026-12-01 09:00:00"), QVariant());
  NewsletterManagement w;
  select(&w, 2);
  child<QPushButton>(&w, QStringLiteral("DeleteButton"))->click();
  // ASSERT, not EXPECT: the next checks index the vector and must not run when it is empty.
  ASSERT_EQ(f.questions.size(), 1u);
  EXPECT_EQ(
      f.questions[0].message,
      QStringLiteral(
          "M\u00F6chten Sie den ausgew\u00E4hlten Newsletter \"Mit \"Zitat\"\" wirklich l\u00F6schen?"));
  EXPECT_EQ(f.questions[0].action, QStringLiteral("Ja"));
  EXPECT_EQ(f.questions[0].cancel, QStringLiteral("Nein"));
  EXPECT_EQ(f.ls.count(QStringLiteral("Newsletter")), 3);  // "Nein": nothing deleted
  EXPECT_EQ(rows(&w).size(), 3);

  // The selection survived the "Nein", so the second click needs no new select(); this time the
  // queued answer confirms.
  f.answers.push_back(Platform::ActionButton);
  child<QPushButton>(&w, QStringLiteral("DeleteButton"))->click();
  EXPECT_EQ(f.ls.count(QStringLiteral("Newsletter")), 2);
  EXPECT_EQ(f.ls.value(QStringLiteral("select count(*) from Newsletter where Subject like 'Mit%'")).toInt(),
            0);
  EXPECT_EQ(rows(&w).size(), 2);
  // The deleted row takes the selection with it, and the buttons fall back to the state without
  // one.
  EXPECT_EQ(enabled(&w), QStringLiteral("01001"));
}

TEST_F(NewsletterList, AFailedDeleteSaysSoAndShowsWhatTheTableHolds) {
  NewsletterManagement w;
  // raise(abort) makes the delete statement fail with the text 'gesperrt', which must reach the
  // user at the end of the message.
  f.ls.exec(QStringLiteral(
      "create trigger keep before delete on Newsletter begin select raise(abort, 'gesperrt'); end"));
  select(&w, 0);
  f.answers.push_back(Platform::ActionButton);
  child<QPushButton>(&w, QStringLiteral("DeleteButton"))->click();
  EXPECT_EQ(f.messages, QStringList{QStringLiteral("Fehler beim L\u00F6schen des Newsletters: gesperrt")});
  EXPECT_EQ(rows(&w).size(), 2);
}

TEST_F(NewsletterList, SendStampsTheProgramClockConfirmsAndOffersToPrint) {
  // The offset is in seconds: 10:00:00 on 1 December less three days, plus 125 s = 2 min 5 s. The
  // fixture sets it back to 0 afterwards, since it is shared by the whole program.
  VexaTime::offset = -3 * 86400.0 + 125;  // 28.11.2026 10:02:05
  NewsletterManagement w;
  select(&w, 1);
  child<QPushButton>(&w, QStringLiteral("SendButton"))->click();
  // The database gets the sortable form of the stamp, the dialog and the list the German one.
  EXPECT_EQ(f.ls.value(QStringLiteral("select SendDate from Newsletter where ID = 2")).toString(),
            QStringLiteral("2026-11-28 10:02:05"));
  ASSERT_EQ(f.questions.size(), 1u);
  EXPECT_EQ(f.questions[0].message,
            QStringLiteral("Der Newsletter \"Geschenkideen f\u00FCr den Winter\" wurde am "
                           "28.11.2026 10:02:05 erfolgreich versendet."));
  EXPECT_EQ(f.questions[0].explanation, QStringLiteral("M\u00F6chten Sie den Newsletter nun drucken?"));
  EXPECT_TRUE(f.printed.empty());  // "Nein"
  // The stamp lies before the creation time of 16:05:00 on the same day and is still taken as it
  // is: sending does not compare the two dates.
  EXPECT_EQ(rows(&w)[1],
            QStringLiteral("2|Geschenkideen f\u00FCr den Winter|28.11.2026 16:05:00|28.11.2026 10:02:05"));
  EXPECT_EQ(enabled(&w), QStringLiteral("01001"));
  // The content stays as it was.
  EXPECT_TRUE(f.ls.value(QStringLiteral("select Content from Newsletter where ID = 2"))
                  .toString()
                  .startsWith(QStringLiteral("{\"Text\":\"Liebe Kundinnen")));

  // A further unsent one with "Ja": the preview of that newsletter.
  const qint64 id = insert(QStringLiteral("Neu"), QStringLiteral("2026-12-01 09:00:00"), QVariant());
  // insert() went past the window, so without this reload there would be no row 2 to select.
  w.UpdateNewsletterList();
  select(&w, 2);
  f.answers.push_back(Platform::ActionButton);
  child<QPushButton>(&w, QStringLiteral("SendButton"))->click();
  // The preview receives the newsletter's ID, not its row. One entry also proves that the first
  // sending, answered "Nein", printed nothing.
  EXPECT_EQ(f.printed, std::vector<qint64>{id});
  EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(NewsletterList, ReturnSendsOnlyWhileVersendenIsEnabled) {
  NewsletterManagement w;
  w.show();
  QTest::keyClick(&w, Qt::Key_Return);
  // A successful sending ends in the question about printing, so an empty list of questions shows
  // that the key sent nothing.
  EXPECT_TRUE(f.questions.empty());
  select(&w, 0);  // sent
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_TRUE(f.questions.empty());
  select(&w, 1);
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(f.questions.size(), 1u);
  EXPECT_FALSE(f.ls.value(QStringLiteral("select SendDate from Newsletter where ID = 2")).isNull());
}

TEST_F(NewsletterList, ANewsletterSentMeanwhileIsNotSentAgain) {
  NewsletterManagement w;
  select(&w, 1);
  // The window still shows the newsletter as unsent and keeps Send enabled. The click must
  // therefore check the database again, or the earlier send date would be overwritten.
  f.ls.exec(QStringLiteral("update Newsletter set SendDate = '2026-11-30 12:00:00' where ID = 2"));
  child<QPushButton>(&w, QStringLiteral("SendButton"))->click();
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_EQ(
      f.messages[0],
      QStringLiteral("Fehler beim Laden des Newsletters: Der Newsletter Nr. 2 wurde bereits versendet."));
  EXPECT_EQ(f.ls.value(QStringLiteral("select SendDate from Newsletter where ID = 2")).toString(),
            QStringLiteral("2026-11-30 12:00:00"));
  EXPECT_TRUE(f.questions.empty());
  // The refusal also brings the buttons up to date, so the outdated state cannot be clicked again.
  EXPECT_FALSE(child<QPushButton>(&w, QStringLiteral("SendButton"))->isEnabled());
}

TEST_F(NewsletterList, PrintOpensThePreviewOfTheSelectedNewsletter) {
  NewsletterManagement w;
  // Row 0 is already sent: printing does not depend on the send date.
  select(&w, 0);
  child<QPushButton>(&w, QStringLiteral("PrintButton"))->click();
  EXPECT_EQ(f.printed, std::vector<qint64>{1});
}

TEST_F(NewsletterList, AFailedReadingSaysSoAndLeavesTheWindowUsable) {
  // Renaming the table makes the read in the constructor fail; the window must still come up,
  // empty and with "Neu" and "Schließen" enabled.
  f.ls.exec(QStringLiteral("alter table Newsletter rename to Newsletter_alt"));
  NewsletterManagement w;
  EXPECT_TRUE(rows(&w).isEmpty());
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_TRUE(f.messages[0].startsWith(QStringLiteral("Fehler beim Einlesen der Newsletter Daten: ")));
  EXPECT_EQ(enabled(&w), QStringLiteral("01001"));
}

// The list has no cancel button: Escape does nothing, "Schließen" closes.
TEST_F(NewsletterList, TheListExistsOnceAndEscapeDoesNothing) {
  auto* w = NewsletterManagement::NewsletterManagementShared(nullptr);
  EXPECT_EQ(NewsletterManagement::NewsletterManagementShared(nullptr), w);
  EXPECT_EQ(NewsletterManagement::existing(), w);
  w->show();
  QApplication::setActiveWindow(w);
  // Keyboard focus exists only in an active window, so the focus lookup below has to wait for it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  // Escape goes to the focused widget and then to the window itself, since either could handle the
  // key.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Escape);
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
  // `w` may still be read here because closing merely posts the deletion. The next line carries it
  // out, and from then on the pointer dangles and existing() must be null.
  EXPECT_FALSE(w->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(NewsletterManagement::existing(), nullptr);
}

TEST_F(NewsletterList, TheMenuCommandShowsTheListApplicationModalAndMarksNothing) {
  Main main;
  int marks = 0;
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  // Counts how often the program is told that something changed; opening the list must leave it at
  // 0.
  main.setMarkChanged([&marks] { ++marks; });
  registerExtrasWindows(main);
  const ModalWindowSeen seen =
      runAndCloseModal(&main, [&] { return main.runCommand(QStringLiteral("ModuleNewsletter")); });
  EXPECT_FALSE(seen.returned);
  EXPECT_EQ(seen.className, QStringLiteral("NewsletterManagement"));
  EXPECT_EQ(seen.title, QStringLiteral("Newsletter Verwaltung"));
  EXPECT_TRUE(seen.overOwner);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(marks, 0);
  // Carries out the pending deletion, so that the shared window does not live on into another
  // test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(NewsletterManagement::existing(), nullptr);
}

}  // namespace
