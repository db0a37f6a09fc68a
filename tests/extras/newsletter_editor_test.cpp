// The newsletter editor: a fresh window, the enabling rule, saving (also a
// failed save), sending with what the user wrote, the attachments and the
// way from the list's "Neu" to a new row.
#include "AlternateList.h"
#include "ModalWindow.h"
#include "newsletter_support.h"

#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

using extest::child;

namespace {

// Fixture for the editor tests. The order of the two members matters: f is built before w and
// destroyed after it, so the database and the hooks that record messages, questions and prints are
// in place for the editor's whole life.
struct Editor : ::testing::Test {
  nltest::Fixture f;
  NewsletterEdit w;

  // The controls are looked up by object name at each call, so renaming one in the window shows up
  // when the tests run, not when they are compiled.
  QLineEdit* subject() { return child<QLineEdit>(&w, QStringLiteral("SubjectField")); }
  QLineEdit* from() { return child<QLineEdit>(&w, QStringLiteral("FromField")); }
  QPlainTextEdit* body() { return child<QPlainTextEdit>(&w, QStringLiteral("ContentArea")); }
  QPushButton* button(const char* name) { return child<QPushButton>(&w, QString::fromLatin1(name)); }
  AlternateList* attachmentList() { return child<AlternateList>(&w, QStringLiteral("AttachmentsList")); }
  // "Speichern", "Versenden", attachments "Neu", attachments "Löschen".
  QString enabled() {
    // One digit per button in the order of the list, so a single comparison checks all four:
    // "0110" means that "Versenden" and the attachments' "Neu" are on and the other two off.
    // isEnabled() also answers for a window that was never shown, which is why many tests skip
    // show().
    QString s;
    for (const char* name : {"SaveButton", "SendButton", "AddButton", "DeleteButton"})
      s += button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  }
  // Reads the database and not the window, so it proves what was really written. The column name
  // is put into the statement because a placeholder can stand only for a value; the ID is bound.
  QVariant stored(const char* column, qint64 id) {
    return f.ls.value(
        QStringLiteral("select %1 from Newsletter where ID = ?").arg(QString::fromLatin1(column)), {id});
  }
  // setText() emits textChanged but not textEdited. The enabling rule has to react to the former
  // for these tests to see any change of the buttons.
  void compose(const QString& s, const QString& text) {
    subject()->setText(s);
    body()->setPlainText(text);
  }
  // Picture files in the fixture's folder.
  QString picture(const QString& name, QSize size = QSize(80, 40)) {
    // The same name used twice in one test would overwrite the first picture.
    const QString path = f.ls.tmp.filePath(name);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::blue);
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
  }
};

TEST_F(Editor, OpensEmptyOnTheRecipientsWithTheCompanyAddressAsSender) {
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Newsletter"));
  auto* panel = child<QTabWidget>(&w, QStringLiteral("NewsletterPanel"));
  EXPECT_EQ(panel->currentIndex(), 0);
  EXPECT_EQ(panel->tabText(0), QStringLiteral("Empf\u00E4nger"));
  EXPECT_EQ(panel->tabText(2), QStringLiteral("Anh\u00E4nge"));
  EXPECT_EQ(from()->text(), QStringLiteral("info@freiraum-sport.example"));
  EXPECT_TRUE(from()->isReadOnly());
  EXPECT_TRUE(subject()->text().isEmpty());
  EXPECT_EQ(w.recipients().size(), 11);  // every address but the one opt-out
  EXPECT_EQ(enabled(), QStringLiteral("0000"));
  // An ID of 0 marks a newsletter that has no row yet; the save replaces it with the row's ID.
  EXPECT_EQ(w.NewsletterID(), 0);
  EXPECT_TRUE(f.messages.isEmpty());
  // Switching to "Inhalt" with an empty subject puts the cursor there.
  panel->setCurrentIndex(1);
  // w.focusWidget() is the window's own record of its focus and needs no active window, unlike
  // QApplication::focusWidget().
  EXPECT_EQ(w.focusWidget(), subject());
  // With a subject the focus stays where it is.
  subject()->setText(QStringLiteral("S"));
  // Goes back to the first tab and puts the focus on a known button, so that the next switch to
  // "Inhalt" is a real change and any move of the focus would be noticed.
  panel->setCurrentIndex(0);
  button("CloseButton")->setFocus();
  panel->setCurrentIndex(1);
  EXPECT_EQ(w.focusWidget(), button("CloseButton"));
}

TEST_F(Editor, SaveNeedsSubjectAndBodyAndBlanksCountAsText) {
  subject()->setText(QStringLiteral("Betreff"));
  EXPECT_EQ(enabled(), QStringLiteral("0000"));
  body()->setPlainText(QStringLiteral("x"));
  // "Speichern" and the attachments' "Neu" turn on together; "Versenden" has to wait for a saved
  // row and "Löschen" for a selected attachment.
  EXPECT_EQ(enabled(), QStringLiteral("1010"));
  subject()->clear();
  EXPECT_EQ(enabled(), QStringLiteral("0000"));
  // The subject is not trimmed before the check: three blanks are enough.
  subject()->setText(QStringLiteral("   "));
  EXPECT_EQ(enabled(), QStringLiteral("1010"));
}

TEST_F(Editor, SaveInsertsOneRowWithTheContentAndTheProgramClock) {
  // The offset is in seconds and is added to the fixture's clock of 01.12.2026 10:00:00, so 172800
  // seconds give the same time two days later. CreationDate must show this time and not that of
  // the machine.
  VexaTime::offset = 86400.0 * 2;  // 03.12.2026 10:00:00
  compose(QStringLiteral("Winter"), QStringLiteral("Hallo \"Kunden\",\n\u00C4pfel\\Birnen"));
  const qint64 before = f.ls.count(QStringLiteral("Newsletter"));
  button("SaveButton")->click();
  EXPECT_EQ(f.ls.count(QStringLiteral("Newsletter")), before + 1);
  const qint64 id = w.NewsletterID();
  EXPECT_GT(id, 0);
  EXPECT_EQ(stored("Subject", id).toString(), QStringLiteral("Winter"));
  EXPECT_EQ(stored("CreationDate", id).toString(), QStringLiteral("2026-12-03 10:00:00"));
  // SendDate stays NULL until the send; this is what marks a newsletter as unsent.
  EXPECT_TRUE(stored("SendDate", id).isNull());
  const auto content = NewsletterContent::parse(stored("Content", id).toString());
  ASSERT_TRUE(content);
  // No "Attachments" key, because no attachment was ever added.
  EXPECT_EQ(content->keys(),
            (QStringList{QStringLiteral("Text"), QStringLiteral("From"), QStringLiteral("Recipients")}));
  EXPECT_EQ(content->text(), QStringLiteral("Hallo \"Kunden\",\n\u00C4pfel\\Birnen"));
  EXPECT_EQ(content->from(), QStringLiteral("info@freiraum-sport.example"));
  EXPECT_EQ(content->recipients(), w.recipients());
  // Saved: "Versenden" now, and no edit enables "Speichern" again.
  EXPECT_EQ(enabled(), QStringLiteral("0110"));
  // The edit makes the window work out its buttons again. After a save that also turns off the
  // attachments' "Neu", hence the change from "0110" to "0100".
  body()->setPlainText(QStringLiteral("anders"));
  EXPECT_EQ(enabled(), QStringLiteral("0100"));
  EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(Editor, AFailedSaveStaysComposingWithEverythingKept) {
  // The trigger makes SQLite refuse each insert with its own text, which must turn up at the end
  // of the message to the user.
  f.ls.exec(
      QStringLiteral("create trigger no_insert before insert on Newsletter begin "
                     "select raise(abort, 'Datenträger voll'); end"));
  compose(QStringLiteral("Betreff"), QStringLiteral("Der ganze Text"));
  button("SaveButton")->click();
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_EQ(f.messages[0], QStringLiteral("Fehler beim Speichern des Newsletters: Datenträger voll"));
  // The ID must stay 0 after the failure; otherwise the window would count as saved and offer
  // "Versenden" for a row that does not exist.
  EXPECT_EQ(w.NewsletterID(), 0);
  EXPECT_EQ(subject()->text(), QStringLiteral("Betreff"));
  EXPECT_EQ(body()->toPlainText(), QStringLiteral("Der ganze Text"));
  EXPECT_EQ(enabled(), QStringLiteral("1010"));  // composing: save again, never send
  // Once the database takes it, the save goes through.
  f.ls.exec(QStringLiteral("drop trigger no_insert"));
  button("SaveButton")->click();
  EXPECT_GT(w.NewsletterID(), 0);
  EXPECT_EQ(stored("Subject", w.NewsletterID()).toString(), QStringLiteral("Betreff"));
  EXPECT_EQ(enabled(), QStringLiteral("0110"));
}

TEST_F(Editor, SendKeepsExactlyWhatTheUserWroteAndTheRecipientsOfNow) {
  const QString a = picture(QStringLiteral("a.png"));
  const QString b = picture(QStringLiteral("b.png"));
  compose(QStringLiteral("Winterangebot"), QStringLiteral("alt"));
  // Stands for the files picked in the picture dialog, and so has to be set before "Neu" is
  // clicked.
  f.picturesToChoose = {a, b};
  button("AddButton")->click();
  button("SaveButton")->click();
  const qint64 id = w.NewsletterID();
  ASSERT_GT(id, 0);
  // Both attachments are in the saved row, so that the later removal of one can only reach the
  // database through the send.
  ASSERT_EQ(NewsletterContent::parse(stored("Content", id).toString())->attachments(), (QStringList{a, b}));

  // After the save: the subject in capitals, a new body, other recipients,
  // one attachment removed.
  subject()->setText(QStringLiteral("WINTERANGEBOT"));
  body()->setPlainText(QStringLiteral("neu\nzweite Zeile"));
  // All attribute boxes share one object name and are told apart by their "index" property. It
  // counts from 0, so index 5 belongs to the column Attribute6 in the query further down.
  QList<QCheckBox*> boxes = w.findChildren<QCheckBox*>(QStringLiteral("AttributesCheck"));
  for (QCheckBox* box : boxes)
    if (box->property("index").toInt() == 5) box->setChecked(true);
  attachmentList()->selectRow(0);
  button("DeleteButton")->click();
  // One hour after the fixture's start time, which makes the send date 11:00:00.
  VexaTime::offset = 3600;
  button("SendButton")->click();

  EXPECT_EQ(stored("Subject", id).toString(), QStringLiteral("WINTERANGEBOT"));
  EXPECT_EQ(stored("SendDate", id).toString(), QStringLiteral("2026-12-01 11:00:00"));
  const auto content = NewsletterContent::parse(stored("Content", id).toString());
  ASSERT_TRUE(content);
  EXPECT_EQ(content->text(), QStringLiteral("neu\nzweite Zeile"));
  EXPECT_EQ(content->recipients(), w.recipients());
  // The check before compares the row with the window, this one with the customers table, so an
  // error shared by window and row is found too. Lists compare in order, hence the "order by".
  EXPECT_EQ(content->recipients(),
            f.ls.column(QStringLiteral("select Email from customers where Attribute6 = 'true' and "
                                       "Attribute7 <> 'true' and Email <> '' order by _rowid")));
  EXPECT_EQ(content->attachments(), QStringList{b});
  // The question after the send offers to print. No answer is queued here, and nothing is printed.
  ASSERT_EQ(f.questions.size(), 1u);
  EXPECT_EQ(f.questions[0].message,
            QStringLiteral("Der Newsletter \"WINTERANGEBOT\" wurde am 01.12.2026 11:00:00 "
                           "erfolgreich versendet."));
  EXPECT_TRUE(f.printed.empty());
  // Sent: everything locked but "Schließen", the tabs and the lists.
  EXPECT_EQ(enabled(), QStringLiteral("0000"));
  EXPECT_TRUE(w.hasSent());
  // Subject and sender are disabled, while the body is only made read-only.
  EXPECT_FALSE(subject()->isEnabled());
  EXPECT_FALSE(from()->isEnabled());
  EXPECT_TRUE(body()->isReadOnly());
  // A row can still be selected after the send, but the selection must no longer turn on
  // "Löschen".
  attachmentList()->selectRow(0);
  EXPECT_FALSE(button("DeleteButton")->isEnabled());
  EXPECT_TRUE(f.messages.isEmpty());
}

TEST_F(Editor, SendWithAllAttachmentsRemovedStoresNoneAndYesPrints) {
  compose(QStringLiteral("S"), QStringLiteral("T"));
  f.picturesToChoose = {picture(QStringLiteral("a.png")), picture(QStringLiteral("b.png"))};
  button("AddButton")->click();
  button("SaveButton")->click();
  // Row 0 both times: after the first deletion the remaining picture has moved up.
  for (int i = 0; i < 2; ++i) {
    attachmentList()->selectRow(0);
    button("DeleteButton")->click();
  }
  // The key stays with an empty list. This is how the send learns that the stored attachments are
  // to be emptied and not left alone.
  EXPECT_TRUE(w.content().hasAttachments());
  EXPECT_TRUE(w.content().attachments().isEmpty());
  // Queued before the click, because the question is asked and answered while the click is still
  // running.
  f.answers.push_back(Platform::ActionButton);
  button("SendButton")->click();
  const auto content = NewsletterContent::parse(stored("Content", w.NewsletterID()).toString());
  EXPECT_TRUE(content->hasAttachments());
  EXPECT_TRUE(content->attachments().isEmpty());
  EXPECT_EQ(f.printed, std::vector<qint64>{w.NewsletterID()});
}

// The rule that an empty field keeps its stored value, seen through the window: clearing the body
// after the save does not wipe the saved text.
TEST_F(Editor, AnEmptiedBodyKeepsTheSavedOneAtTheSend) {
  compose(QStringLiteral("S"), QStringLiteral("gespeichert"));
  button("SaveButton")->click();
  body()->clear();
  button("SendButton")->click();
  EXPECT_EQ(NewsletterContent::parse(stored("Content", w.NewsletterID()).toString())->text(),
            QStringLiteral("gespeichert"));
}

TEST_F(Editor, AFailedSendSaysSoWritesNothingAndLocksTheFields) {
  compose(QStringLiteral("S"), QStringLiteral("T"));
  button("SaveButton")->click();
  const qint64 id = w.NewsletterID();
  const QString content = stored("Content", id).toString();
  // Blocks updates only. The save above was an insert; the send changes that same row and
  // therefore fails.
  f.ls.exec(
      QStringLiteral("create trigger no_update before update on Newsletter begin "
                     "select raise(abort, 'gesperrt'); end"));
  body()->setPlainText(QStringLiteral("anders"));
  button("SendButton")->click();
  EXPECT_EQ(f.messages, QStringList{QStringLiteral("Fehler beim Laden des Newsletters: gesperrt")});
  EXPECT_EQ(stored("Content", id).toString(), content);
  EXPECT_TRUE(stored("SendDate", id).isNull());
  // Unlike a failed save, a failed send leaves no second try in this window: the button and the
  // fields are off, yet hasSent() stays false and no print question comes.
  EXPECT_FALSE(button("SendButton")->isEnabled());
  EXPECT_FALSE(subject()->isEnabled());
  EXPECT_FALSE(w.hasSent());
  EXPECT_TRUE(f.questions.empty());
}

TEST_F(Editor, AttachmentsAddInTheDialogsOrderDeleteInPairsAndOpenByDoubleClick) {
  const QString a = picture(QStringLiteral("a.png"), QSize(200, 100));
  const QString tall = picture(QStringLiteral("hoch.png"), QSize(20, 400));
  const QString c = f.ls.tmp.filePath(QStringLiteral("kein-bild.jpg"));
  {
    // The inner block closes the file at its end, so its bytes are on disk before the editor tries
    // to read it as a picture.
    QFile junk(c);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("kein Bild");
  }
  compose(QStringLiteral("S"), QStringLiteral("T"));
  // The same file is chosen twice on purpose: duplicates are kept as separate rows.
  f.picturesToChoose = {a, tall, c, a};
  button("AddButton")->click();
  EXPECT_EQ(f.pictureDialogs, 1);
  EXPECT_EQ(w.attachments(), (QStringList{a, tall, c, a}));
  AlternateList* list = attachmentList();
  ASSERT_EQ(list->rowCount(), 4);
  EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("hoch.png"));
  EXPECT_EQ(list->rowHeight(0), 48);
  // The thumbnail lies in the item's data under Qt::UserRole + 1. The 200 x 100 picture is scaled
  // down to a width of 38.
  EXPECT_EQ(list->item(0, 0)->data(Qt::UserRole + 1).value<QImage>().width(), 38);
  EXPECT_TRUE(list->item(2, 0)->data(Qt::UserRole + 1).value<QImage>().isNull());  // no picture: name only

  // Deleting the second leaves the others paired with their rows.
  EXPECT_FALSE(button("DeleteButton")->isEnabled());
  list->selectRow(1);
  EXPECT_TRUE(button("DeleteButton")->isEnabled());
  button("DeleteButton")->click();
  // Row, path and stored content must shrink together; otherwise a later double click or deletion
  // would hit the wrong file.
  EXPECT_EQ(w.attachments(), (QStringList{a, c, a}));
  EXPECT_EQ(list->item(1, 0)->text(), QStringLiteral("kein-bild.jpg"));
  EXPECT_EQ(w.content().attachments(), (QStringList{a, c, a}));

  // Double click: the file through the open-URL hook; a vanished file is reported.
  w.show();
  child<QTabWidget>(&w, QStringLiteral("NewsletterPanel"))->setCurrentIndex(2);
  list->selectRow(0);
  auto doubleClick = [list](int row) {
    // visualRect() gives viewport coordinates, so the mouse events go to the viewport and not to
    // the list itself.
    const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
    // An item view takes a double click as one only on the cell that was pressed just before,
    // which this click sees to.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  };
  doubleClick(0);
  EXPECT_EQ(f.urls, QStringList{QUrl::fromLocalFile(a).toString()});
  // After the deletion row 1 holds this file. Its row stays, so only the double click can find out
  // that the file is gone.
  QFile::remove(c);
  doubleClick(1);
  EXPECT_EQ(f.urls.size(), 1);
  ASSERT_EQ(f.messages.size(), 1);
  EXPECT_EQ(f.messages[0], QStringLiteral("Die Datei \"") + c + QStringLiteral("\" wurde nicht gefunden."));
}

// A two-colour palette picture gives a thumbnail of its colours, no black
// hatching: red on the left half, white on the right, every pixel a blend.
TEST_F(Editor, TheThumbnailOfATwoColourPalettePictureKeepsItsColours) {
  // The left half uses palette index 0 (red), the right half index 1 (white). Scaling has to blend
  // the colours and not the index numbers.
  QImage mono(200, 100, QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 0, 0), qRgb(255, 255, 255)});
  for (int y = 0; y < mono.height(); ++y)
    for (int x = 0; x < mono.width(); ++x) mono.setPixel(x, y, x < 100 ? 0 : 1);
  const QString file = f.ls.tmp.filePath(QStringLiteral("zweifarbig.png"));
  ASSERT_TRUE(mono.save(file, "PNG"));
  // Checks the premise: if the PNG came back in a format without a palette, the rest would pass
  // without testing anything.
  ASSERT_EQ(QImageReader(file).imageFormat() == QImage::Format_Mono ||
                QImageReader(file).imageFormat() == QImage::Format_Indexed8,
            true)
      << "the file is stored with a palette";
  compose(QStringLiteral("S"), QStringLiteral("T"));
  f.picturesToChoose = {file};
  button("AddButton")->click();
  const QImage thumb = attachmentList()->item(0, 0)->data(Qt::UserRole + 1).value<QImage>();
  ASSERT_EQ(thumb.width(), 38);
  ASSERT_EQ(thumb.height(), 19);
  // Red and white both have a red channel of 255, so any blend of them stays near 255; a black
  // pixel would pull it down to 0.
  for (int y = 0; y < thumb.height(); ++y)
    for (int x = 0; x < thumb.width(); ++x) ASSERT_GE(qRed(thumb.pixel(x, y)), 240) << x << "," << y;
  // Green tells the halves apart: 0 in red, 255 in white. The border lies at x = 19 of 38, so 5
  // and 32 are well clear of the blended columns.
  EXPECT_LE(qGreen(thumb.pixel(5, 9)), 20);    // red
  EXPECT_GE(qGreen(thumb.pixel(32, 9)), 235);  // white
}

TEST_F(Editor, ACancelledPictureDialogAddsNothing) {
  compose(QStringLiteral("S"), QStringLiteral("T"));
  // picturesToChoose was left empty, which acts as a cancelled dialog. The count of 1 shows that
  // the dialog did open.
  button("AddButton")->click();
  EXPECT_EQ(f.pictureDialogs, 1);
  EXPECT_TRUE(w.attachments().isEmpty());
  EXPECT_EQ(attachmentList()->rowCount(), 0);
  // A cancelled dialog must not create the key, not even with an empty list.
  EXPECT_FALSE(w.content().hasAttachments());
}

TEST_F(Editor, EscapeDoesNothingAndSchliessenClosesWithoutAQuestion) {
  w.show();
  compose(QStringLiteral("S"), QStringLiteral("T"));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
  button("CloseButton")->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(f.questions.empty());
  // Only the fixture's two newsletters are there: the unsaved text is dropped without a word.
  EXPECT_EQ(f.ls.count(QStringLiteral("Newsletter")), 2);
}

// From the list: "Neu" opens the one editor modally; its save refills the
// list, which then shows the new newsletter last and unsent.
TEST(NewsletterFlow, NeuOpensTheEditorWhoseSaveRefillsTheList) {
  nltest::Fixture f;
  NewsletterManagement list;
  bool seen = false;
  // The click on "Neu" returns only when the modal editor closes. The timer is set before it and
  // fires inside the editor's event loop; without it nobody would press "Schließen" and the test
  // would hang.
  QTimer::singleShot(0, [&] {
    NewsletterEdit* e = NewsletterEdit::existing();
    // ASSERT leaves only this lambda, not the test. The flag "seen" then stays false and carries
    // the failure outside.
    ASSERT_NE(e, nullptr);
    seen = QApplication::activeModalWidget() == e;
    child<QLineEdit>(e, QStringLiteral("SubjectField"))->setText(QStringLiteral("Aus der Liste"));
    child<QPlainTextEdit>(e, QStringLiteral("ContentArea"))->setPlainText(QStringLiteral("Text"));
    child<QPushButton>(e, QStringLiteral("SaveButton"))->click();
    child<QPushButton>(e, QStringLiteral("CloseButton"))->click();
  });
  child<QPushButton>(&list, QStringLiteral("AddButton"))->click();
  EXPECT_TRUE(seen);
  auto* rows = child<AlternateList>(&list, QStringLiteral("NewsletterList"));
  // The fixture's two rows and the new one.
  ASSERT_EQ(rows->rowCount(), 3);
  EXPECT_EQ(rows->item(2, 1)->text(), QStringLiteral("Aus der Liste"));
  EXPECT_EQ(rows->item(2, 3)->text(), QStringLiteral("-"));
  EXPECT_TRUE(rows->selectedItems().isEmpty());
  // An object given to deleteLater() goes away only when its deferred-delete event is handled. No
  // event loop runs here any more, so the events are sent by hand before checking that the editor
  // is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(NewsletterEdit::existing(), nullptr);
}

}  // namespace

// Tab in the body goes on to the next control and types nothing.
TEST_F(Editor, TabLeavesTheBody) {
  w.show();
  // QApplication::focusWidget() reports a widget only while its window is active, so the test
  // activates the window and waits.
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  child<QTabWidget>(&w, QStringLiteral("NewsletterPanel"))->setCurrentIndex(1);
  compose(QStringLiteral("Winter"), QStringLiteral("Hallo"));
  // The switch to "Inhalt" with an empty subject put the focus on the subject, so the body has to
  // be given it explicitly.
  body()->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), body());
  QTest::keyClick(body(), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), body());
  EXPECT_EQ(body()->toPlainText(), QStringLiteral("Hallo"));
}
