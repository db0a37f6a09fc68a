// A newsletter written, sent and printed to PDF through the print preview
// the list window opens: one letter per recipient, a sound file.
#include "Main.h"
#include "PrintKinds.h"
#include "PrinterPreview.h"
#include "RegisterPrinting.h"
#include "newsletter_support.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

using extest::child;

namespace {

// Runs a tool and returns its standard output; the exit status in `rc`.
QString run(const QString& program, const QStringList& args, int& rc) {
  // Blocks for up to 60 seconds. A tool that cannot be started or does not finish gives -1 and an
  // empty string, so callers must look at `rc` before they trust the text.
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) {
    rc = -1;
    return QString();
  }
  // After a crash the exit code means nothing, so it is reported as -1 as well.
  rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(NewsletterPrint, SentNewsletterPrintsOneLetterPerRecipientToPdf) {
  nltest::Fixture f;
  Main main;
  Printing::registerPrinting(main);
  // Takes out the recorder that the fixture's constructor installed, so this must come after `f`;
  // sending then opens a real modal window.
  NewsletterManagement::setPrintPreview({});  // the real preview
  const QString pdf = f.ls.tmp.filePath(QStringLiteral("newsletter.pdf"));

  // Written for the holders of a customer card who are "Optikorientiert".
  NewsletterManagement list;
  NewsletterEdit editor(&list);
  // The boxes share one object name and are told apart by their "index" property.
  for (QCheckBox* box : editor.findChildren<QCheckBox*>(QStringLiteral("AttributesCheck"))) {
    const int i = box->property("index").toInt();
    if (i == 4 || i == 5) box->setChecked(true);
  }
  const QStringList recipients = editor.recipients();
  // With a single recipient, one letter per recipient could not be told from one letter in all.
  ASSERT_GE(recipients.size(), 2);
  child<QLineEdit>(&editor, QStringLiteral("SubjectField"))->setText(QStringLiteral("Brillen-Aktion"));
  child<QPlainTextEdit>(&editor, QStringLiteral("ContentArea"))
      ->setPlainText(QStringLiteral("Liebe Kunden,\nneue Sportbrillen sind da."));
  child<QPushButton>(&editor, QStringLiteral("SaveButton"))->click();
  ASSERT_GT(editor.NewsletterID(), 0);

  // "Versenden", "Ja": the preview of this newsletter, saved as PDF there.
  bool previewSeen = false;
  // The click on "Versenden" does not return while the preview is open. The timer is therefore set
  // beforehand and fires in the preview's own event loop; the locals it captures by reference are
  // still alive then.
  QTimer::singleShot(0, [&] {
    auto* preview = qobject_cast<PrinterPreview*>(QApplication::activeModalWidget());
    // Ends just this lambda, not the test; `previewSeen` then stays false and is checked after the
    // click.
    ASSERT_NE(preview, nullptr);
    previewSeen = preview->openType() == 21 && preview->rowID().toLongLong() == editor.NewsletterID();
    Platform::Hooks h;
    // Messages from inside the preview still land in the fixture's list, so a failed save shows up
    // in the check after the click.
    h.message = [&f](const QString& t) { f.messages << t; };
    h.chooseSaveFile = [&pdf](const QString&, const QString&, const QString&, const QString&) { return pdf; };
    h.openUrl = [&f](const QString& u) {
      f.urls << u;
      return true;
    };
    h.messageDialog = [](int, const QString&, const QString&, const QString&, const QString&, const QString&,
                         const QString&) { return int(Platform::CancelButton); };
    Platform::install(h);
    // Saving has to come first, as closing ends the modal loop and with it the click below.
    preview->PushPDFSave_Action();
    preview->PushClose_Action();
  });
  f.answers.push_back(Platform::ActionButton);
  child<QPushButton>(&editor, QStringLiteral("SendButton"))->click();
  EXPECT_TRUE(previewSeen);
  EXPECT_TRUE(f.messages.isEmpty()) << f.messages.join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(f.urls, QStringList{pdf});

  int rc = 0;
  run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, rc);
  EXPECT_EQ(rc, 0);
  // "-" sends the text to standard output, which is what run() returns.
  const QString text =
      run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, rc);
  ASSERT_EQ(rc, 0);
  // Every letter carries the subject once, so its count is the number of letters.
  EXPECT_EQ(text.count(QStringLiteral("Betreff: Brillen-Aktion")), recipients.size()) << text.toStdString();
  for (const QString& r : recipients)
    EXPECT_TRUE(text.contains(QStringLiteral("An: ") + r)) << r.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("neue Sportbrillen sind da.")));
  EXPECT_TRUE(text.contains(QStringLiteral("Gesendet am: ")));
  // One letter per page.
  const QString pages = run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf}, rc);
  EXPECT_EQ(pages.trimmed().toInt(), recipients.size());
}

}  // namespace
