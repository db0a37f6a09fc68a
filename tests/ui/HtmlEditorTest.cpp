// The HTML editor end to end: the Debian CKEditor loads offscreen in Qt
// WebEngine, takes a text and reports it back, also in pieces; the print
// command reaches the program; the window hands its text to the owner.
#include "HTMLEdit.h"
#include "gHTML.h"
#include "gHTMLvw.h"
#include "system/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Drives the gHTMLvw view, the gHTML widget around it and the HTMLEdit window against a real
// browser page. Texts go into the page and come back later as messages, so the tests store what
// arrives through callbacks and spin the event loop with qWaitFor until a flag or a text changes
// or the timeout ends. Tests that need the installed editor skip themselves without it; the one
// about missing editor files runs everywhere. The message hook, the print handlers and the editor
// folders are shared by the whole process, so a test that changes them puts them back before it
// ends.
constexpr int kLoadTimeoutMs = 60000;

// The editor writes umlauts and quotes as character references and puts
// line breaks between paragraphs; this undoes that for comparisons.
QString normalised(const QString& html) {
  // Only ä, ö and the apostrophe are turned back: "<p>O&#39;Brien</p>" becomes "<p>O'Brien</p>",
  // while &amp; stays and has to be written that way in an expected text. A test text with other
  // umlauts needs its replacement added here.
  QString t = gHTMLPage::CleanEndOfLine(html);
  t.replace("</p> <p>", "</p><p>");
  t.replace("&auml;", "ä").replace("&ouml;", "ö").replace("&#39;", "'");
  return t;
}

// GTEST_SKIP returns from the function it stands in, so this helper only answers and each test
// skips in its own body.
bool editorInstalled() { return QFileInfo::exists("/usr/share/javascript/ckeditor/ckeditor.js"); }

TEST(HtmlEditor, PageFilesGoIntoAPrivateFolder) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  const QString folder = gHTMLvw::PageFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_NE(QDir(folder).absolutePath(), QDir(QDir::tempPath()).absolutePath());
  // A folder of mode 0700 passes; 0750 would fail on the group's read bit.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);

  gHTMLvw view;
  view.loadEditor("");
  // The name is kept because the next loadEditor() writes a new file under another name and
  // removes this one.
  const QString first = view.htmlFile();
  view.loadEditor("<p>x</p>");
  const QString second = view.htmlFile();
  EXPECT_TRUE(first.startsWith(folder));
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_TRUE(QFileInfo::exists(second));
  EXPECT_NE(first, second);
  EXPECT_TRUE(QFileInfo(second).fileName().startsWith("ghtml"));
}

// A file that cannot be opened gives an empty string, so a check that something is absent needs
// one for present text beside it.
QString readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HtmlEditor, PageUsesOurToolbarAndReportsMissingFiles) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  gHTMLvw view;
  QStringList errors;
  view.OnCkError = [&](const QString& m) { errors << m; };
  view.ckToolbar = "toolbar_custom.js";
  // The skin is matched without regard to case, and ckSkin is then overwritten with the lower-case
  // name that goes into the page.
  view.ckSkin = "MOONO-LISA";
  ASSERT_TRUE(view.loadEditor("<p>x</p>"));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(view.ckSkin, "moono-lisa");
  const QString page = readFile(view.htmlFile());
  EXPECT_TRUE(page.contains("skin: 'moono-lisa', "));
  // The built-in button list checked further down has no such pair, so finding it shows that the
  // list of toolbar_custom.js was used.
  EXPECT_TRUE(page.contains("NewPage,Templates"));
  EXPECT_TRUE(page.contains("Preview,Source'"));
  // The text stands escaped in the page; unescaped, its tags would be parsed as part of the page
  // itself.
  EXPECT_TRUE(page.contains("&lt;p&gt;x&lt;/p&gt;"));
  EXPECT_TRUE(page.contains("file:///usr/share/javascript/ckeditor/ckeditor.js") ||
              page.contains("/ckeditor/ckeditor.js"));

  // Neither missing file stops the load: loadEditor() still returns true, the page falls back to
  // defaults, and each problem is reported once, the skin before the toolbar.
  view.ckToolbar = "fehlt.js";
  view.ckSkin = "gibtsnicht";
  ASSERT_TRUE(view.loadEditor(""));
  EXPECT_EQ(errors, (QStringList{"'gibtsnicht' subfolder not found in 'skins' folder",
                                 "Toolbar File fehlt.js not found, default used !"}));
  const QString fallback = readFile(view.htmlFile());
  EXPECT_FALSE(fallback.contains("skin:"));
  EXPECT_TRUE(
      fallback.contains("removeButtons : 'Maximize,BidiLtr,BidiRtl,Language,Save,PasteFromWord,About,"
                        "Preview,Source'"));
}

TEST(HtmlEditor, RoundTripThroughTheBrowser) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  gHTML editor;
  editor.resize(692, 555);
  QStringList errors;
  // The callbacks are set before Open() and reloadEditor(), so no early report is missed.
  editor.OnCkError = [&](const QString& m) { errors << m; };
  QString version;
  editor.OnCkReady = [&](const QString& v) { version = v; };
  QStringList changes;
  editor.OnCkDataChanged = [&](const QString& h) { changes << h; };
  editor.ckToolbar = "toolbar_custom.js";
  editor.ckSkin = "Moono-Lisa";
  editor.show();
  editor.Open();
  editor.reloadEditor("<p>Erster Text</p>");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !version.isEmpty(); }, kLoadTimeoutMs))
      << "the editor page did not report ready; errors: " << errors.join("; ").toStdString();
  EXPECT_EQ(editor.ckVersion(), version);

  EXPECT_TRUE(version.startsWith("4."));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(editor.gHTMLvw1()->ckSkin, "moono-lisa");

  // A short text comes back in one message.
  changes.clear();
  // Apostrophe, backslash, ampersand and umlaut together: a slip in quoting or encoding on the way
  // in or out changes the result.
  editor.loadData("<p>Impressum: O'Brien &amp; Söhne \\ GmbH</p>", false);
  // Waiting for a word of this text, not just for some change, passes over a late report of the
  // text before it.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !changes.isEmpty() && changes.last().contains("GmbH"); }, kLoadTimeoutMs));
  // The editor writes the quote as a character reference.
  EXPECT_EQ(normalised(changes.last()), "<p>Impressum: O'Brien &amp; Söhne \\ GmbH</p>");
  // rawHTML holds the text just as reported, character references included, so it is compared
  // without normalised().
  EXPECT_EQ(editor.rawHTML, changes.last());

  // A long text comes back in pieces and is joined again.
  QString longText;
  // Ten paragraphs of 53 characters and fifty of 54 make 3230. The last one is number 59, which
  // the wait below looks for to know that the end of the text has arrived.
  for (int i = 0; i < 60; ++i)
    longText += QString("<p>Absatz %1 der Allgemeinen Geschäftsbedingungen.</p>").arg(i);
  ASSERT_GT(longText.size(), 1500);
  editor.loadData(longText, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty() && changes.last().contains("Absatz 59"); },
                              kLoadTimeoutMs));
  // The editor puts line breaks between paragraphs.
  EXPECT_EQ(normalised(changes.last()), longText);

  // The editor's print command reaches the program with the last text.
  QString printed;
  // A flag of its own tells a print call with an empty text from no call at all.
  bool printCalled = false;
  gHTML::SetPrintHandler([&](const QString& html) {
    printed = html;
    printCalled = true;
  });
  editor.gHTMLvw1()->page()->runJavaScript("myCKE.execCommand('print');");
  const bool gotPrint = QTest::qWaitFor([&] { return printCalled; }, kLoadTimeoutMs);
  // The handler refers to local variables, so it is removed before the ASSERT, which would leave
  // the test on failure with the handler still set.
  gHTML::SetPrintHandler(nullptr);
  ASSERT_TRUE(gotPrint);
  EXPECT_EQ(normalised(printed), longText);
  // The page raised no script error while it opened, resized and worked.
  EXPECT_TRUE(editor.gHTMLvw1()->pageErrors().isEmpty())
      << editor.gHTMLvw1()->pageErrors().join("; ").toStdString();
}

// Records the messages the user is shown while it lives.
struct Messages {
  // In order of appearance, so that tests can compare the whole list and notice an extra message
  // too.
  QStringList shown;
  Messages() {
    Platform::Hooks h;
    // The hook keeps the address of this object, which therefore must not be moved. The tests
    // declare it before their window, so it outlives the window and still catches what that shows
    // while closing.
    h.message = [this](const QString& m) { shown << m; };
    Platform::install(h);
  }
  ~Messages() { Platform::reset(); }
};

// Counts the texts the window hands to its owner, which refuses each.
struct SaveCounter {
  int saves = 0;
  // The callback stored in the window points to this object. Declared after the window, the
  // counter dies first, so nothing may save between the two.
  explicit SaveCounter(HTMLEdit& window) {
    window.SaveClicked = [this](const QString&, const QString&) {
      ++saves;
      return false;
    };
  }
};

// Returns false on timeout, which the callers turn into an ASSERT. Until the editor is ready, a
// save hands over the initial HTML instead of asking the page.
bool waitForEditor(HTMLEdit& window) {
  return QTest::qWaitFor([&] { return window.gHTML1()->gHTMLvw1()->editorReady(); }, kLoadTimeoutMs);
}

// Runs a script in the editor page and waits for its result.
QVariant runInPage(QWebEngineView* view, const QString& script, quint32 world = QWebEngineScript::MainWorld) {
  QVariant result;
  bool done = false;
  // The main world sees the page's own variables such as myCKE. The application world is apart
  // from them, but still runs scripts when JavaScript is switched off for the page.
  view->page()->runJavaScript(script, world, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  // A timeout is recorded as a failure but does not end the test; the caller then gets an invalid
  // QVariant, which reads as an empty string.
  EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kLoadTimeoutMs)) << script.toStdString();
  return result;
}

TEST(HtmlEditor, WindowHandsTheTextToItsOwner) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  Messages messages;

  // An empty text brings the hint already in the constructor, before the window is shown. The
  // second window has a text, so the count stays at one.
  HTMLEdit empty("Impressum", "company.EditOnlineImprintHTML", "");
  EXPECT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown.value(0).startsWith("Kein Vorgabetext vorhanden\n\nBitte erstellen Sie"));
  EXPECT_EQ(empty.windowTitle(), "Impressum");

  HTMLEdit window("AGB", "company.EditOnlineAGBHTML", "<p>AGB</p>");
  EXPECT_EQ(messages.shown.size(), 1);
  EXPECT_EQ(window.PushButton1()->text(), "Speichern");
  EXPECT_EQ(window.PushButton2()->text(), "Schließen");

  QStringList saved;
  bool keepOpen = true;
  window.SaveClicked = [&](const QString& id, const QString& html) {
    saved << id + "=" + gHTMLPage::CleanEndOfLine(html);
    // The answer decides about the window: true leaves it open, false closes it with the result
    // Accepted.
    return keepOpen;
  };
  window.show();
  // Before the editor is ready the initial HTML is handed over.
  window.PushButton1_Action();
  // No wait is needed here, because without a ready editor the owner is called within
  // PushButton1_Action() itself.
  EXPECT_EQ(saved, QStringList{"company.EditOnlineAGBHTML=<p>AGB</p>"});
  EXPECT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(window.isVisible());
  ASSERT_TRUE(waitForEditor(window));

  window.PushButton1_Action();
  // Now the text is fetched from the page, so the owner is called some time after
  // PushButton1_Action() has returned.
  ASSERT_TRUE(QTest::qWaitFor([&] { return saved.size() == 2; }, kLoadTimeoutMs));
  EXPECT_TRUE(window.isVisible());
  keepOpen = false;
  window.PushButton1_Action();
  ASSERT_TRUE(QTest::qWaitFor([&] { return saved.size() == 3; }, kLoadTimeoutMs));
  // qWaitFor looks at the count between events, so by now the step that called the owner has run
  // to its end and closed the window.
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_EQ(saved, (QStringList{"company.EditOnlineAGBHTML=<p>AGB</p>", "company.EditOnlineAGBHTML=<p>AGB</p>",
                                "company.EditOnlineAGBHTML=<p>AGB</p>"}));

  HTMLEdit escape("AGB", "id", "<p>x</p>");
  escape.show();
  // The key is sent without waiting for the editor: Escape has to close a window that is still
  // loading.
  QTest::keyClick(&escape, Qt::Key_Escape);
  EXPECT_FALSE(escape.isVisible());
  EXPECT_EQ(escape.result(), QDialog::Rejected);
  EXPECT_EQ(HTMLEdit::LegalTexts().size(), 5u);
}

TEST(HtmlEditor, WindowTakesTheEditorsText) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  HTMLEdit window("Kontaktdaten", "company.EditOnlineContactHTML", "<p>Alt</p>");
  window.show();
  ASSERT_TRUE(waitForEditor(window));
  // The text goes to the inner editor, past the window, so HTML() can change only through the
  // editor's change report.
  window.gHTML1()->loadData("<p>Neu</p>", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.HTML() == "<p>Neu</p>"; }, kLoadTimeoutMs));
  QString saved;
  window.SaveClicked = [&](const QString&, const QString& html) {
    saved = html;
    return false;
  };
  window.PushButton1_Action();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty(); }, kLoadTimeoutMs));
  EXPECT_EQ(gHTMLPage::CleanEndOfLine(saved), "<p>Neu</p>");
  // The page raised no script error while the window opened it.
  EXPECT_TRUE(window.gHTML1()->gHTMLvw1()->pageErrors().isEmpty())
      << window.gHTML1()->gHTMLvw1()->pageErrors().join("; ").toStdString();
}

// Because typing in source mode sends no report, the save has to ask the page for its text.
// Handing over the last reported text would store "<p>Alt</p>" and lose the edit.
TEST(HtmlEditor, AnEditInSourceModeIsSaved) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  Messages messages;
  HTMLEdit window("Impressum", "company.EditOnlineImprintHTML", "<p>Alt</p>");
  window.show();
  ASSERT_TRUE(waitForEditor(window));
  QWebEngineView* view = window.gHTML1()->gHTMLvw1();
  // The "Quelltext" button, then a text typed into the source area (which
  // raises no change report).
  runInPage(view, "myCKE.execCommand('source'); 1;");
  // The switch of mode finishes some time after the command, and the text area exists only then,
  // so the mode is polled first.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return runInPage(view, "myCKE.mode").toString() == "source"; }, kLoadTimeoutMs));
  // Setting value from a script fires no event, so the input event of a real key press is sent by
  // hand. The closing 1 gives the script a plain result.
  runInPage(view,
            "var t = document.querySelector('textarea.cke_source'); t.value = '<p>Neu im Quelltext</p>'; "
            "t.dispatchEvent(new Event('input')); 1;");
  QString saved;
  window.SaveClicked = [&](const QString&, const QString& html) {
    saved = html;
    return false;
  };
  // A real click instead of PushButton1_Action(), so the connection of the button is covered as
  // well.
  window.PushButton1()->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty(); }, kLoadTimeoutMs));
  EXPECT_EQ(gHTMLPage::CleanEndOfLine(saved), "<p>Neu im Quelltext</p>");
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

TEST(HtmlEditor, APastedPictureOfSomeMegabytesArrivesWhole) {
  // Several megabytes through the editor and back take a while in a
  // sanitizer build on a busy machine.
  constexpr int kBigTextTimeoutMs = 300000;
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  Messages messages;
  HTMLEdit window("Impressum", "company.EditOnlineImprintHTML", "<p>Alt</p>");
  window.show();
  ASSERT_TRUE(waitForEditor(window));
  // About 5.6 million characters: more than 9,999 pieces of 500.
  QByteArray picture(4 * 1024 * 1024 + 123, '\0');
  // Bytes that change with their position (0, 138, 25, ...) make a lost or misplaced piece show.
  // The product is taken in 64 bits, since the last one is about 33 billion and would overflow an
  // int.
  for (int i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<char>((static_cast<qint64>(i) * 7919) % 251);
  const QString base64 = QString::fromLatin1(picture.toBase64());
  const QString html = "<p>Logo <img alt=\"Logo\" src=\"data:image/png;base64," + base64 + "\" /></p>";
  // The 4,194,427 bytes become 5,592,572 base64 characters, above the limit of 4,999,500.
  ASSERT_GT(html.size(), 9999 * 500);
  bool incomplete = false;
  // A lost piece ends the wait at once instead of after five minutes, and the check after the wait
  // then tells the two outcomes apart.
  window.gHTML1()->OnCkIncomplete = [&] { incomplete = true; };
  window.gHTML1()->loadData(html, false);
  // The change report comes in pieces and is joined whole.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return window.HTML().contains(base64) || incomplete; }, kBigTextTimeoutMs));
  EXPECT_FALSE(incomplete);
  QString saved;
  window.SaveClicked = [&](const QString&, const QString& h) {
    saved = h;
    return false;
  };
  window.PushButton1_Action();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !saved.isEmpty(); }, kBigTextTimeoutMs));
  EXPECT_TRUE(saved.contains(base64));
  EXPECT_TRUE(saved.startsWith("<p>Logo <img"));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

TEST(HtmlEditor, ATextThatDidNotArriveWholeIsNeverSaved) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  Messages messages;
  HTMLEdit window("AGB", "company.EditOnlineAGBHTML", "<p>Alt</p>");
  window.show();
  ASSERT_TRUE(waitForEditor(window));
  // A change report with a piece missing leaves the text as it was.
  gHTMLvw* view = window.gHTML1()->gHTMLvw1();
  // Three pieces are announced and number 1 never comes. The messages go straight into
  // handleChanges(), as if the page had sent them.
  for (const char* m : {"ckChunkInit=0003", "ckChunk0000=<p>Ne", "ckChunk0002=</p>", "ckChunkSent=0003"})
    view->handleChanges(QString::fromLatin1(m));
  EXPECT_EQ(window.HTML(), "<p>Alt</p>");

  // The editor gives no text when asked: nothing is saved, the user is told,
  // the window stays open.
  runInPage(view, "myCKEgetData = function() { return undefined; }; 1;");
  SaveCounter saved(window);
  window.PushButton1_Action();
  // saving() stays true while the answer of the page is awaited; its end is the only sign here, as
  // the owner is not called.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.saving(); }, kLoadTimeoutMs));
  EXPECT_EQ(saved.saves, 0);
  // Exactly one message: the broken change report above was dropped without telling the user, only
  // the failed save speaks up.
  EXPECT_EQ(messages.shown, QStringList{HTMLEdit::notReadText()});
  EXPECT_TRUE(window.isVisible());
  // The button is usable again, so the user can try once more.
  EXPECT_TRUE(window.PushButton1()->isEnabled());
}

TEST(HtmlEditor, AnEndedRendererLeavesTheProgramAndTheStoredTextAlone) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  Messages messages;
  HTMLEdit window("AGB", "company.EditOnlineAGBHTML", "<p>Gespeichert</p>");
  window.show();
  ASSERT_TRUE(waitForEditor(window));
  const qint64 pid = window.gHTML1()->gHTMLvw1()->page()->renderProcessPid();
  // This guard matters: kill() with pid 0 would signal the whole process group and end the test
  // program itself.
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.shown.isEmpty(); }, kLoadTimeoutMs));
  EXPECT_EQ(messages.shown, QStringList{HTMLEdit::rendererEndedText()});
  EXPECT_FALSE(window.PushButton1()->isEnabled());
  SaveCounter saved(window);
  // Called directly, because a disabled button swallows clicks; the action itself must refuse to
  // save too.
  window.PushButton1_Action();
  EXPECT_EQ(saved.saves, 0);
  // The window still closes as usual.
  window.PushButton2()->click();
  EXPECT_FALSE(window.isVisible());
}

TEST(HtmlEditor, WithoutTheEditorFilesTheStoredTextStays) {
  Messages messages;
  // Set before the window is built, as the folders are looked up when the editor loads. A path
  // that does not exist makes the test independent of the installed package, so it has no skip.
  gHTMLvw::setEditorFolders({"/nonexistent/ckeditor"});
  {
    HTMLEdit window("AGB", "company.EditOnlineAGBHTML", "<p>Gespeichert</p>");
    window.show();
    // The message is there as soon as show() returns; no event loop has to run.
    EXPECT_EQ(messages.shown, QStringList{HTMLEdit::editorMissingText()});
    EXPECT_FALSE(window.PushButton1()->isEnabled());
    SaveCounter saved(window);
    window.PushButton1_Action();
    EXPECT_EQ(saved.saves, 0);
    EXPECT_TRUE(window.isVisible());
  }
  // Takes the false folder out of force for the tests that follow. The block above uses only
  // EXPECT, so a failure there cannot jump past this line.
  gHTMLvw::setEditorFolders({});
}

TEST(HtmlEditor, PrintingRunsNoScriptAndLoadsNothingFromOutside) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
  // The server listens on a free local port and accepts nothing; a request for the picture or the
  // frame would show up as a pending connection.
  const QString remote = QString("http://127.0.0.1:%1/bild.png").arg(server.serverPort());
  const QString html =
      "<h1>Impressum</h1><script>document.body.setAttribute('data-ran', 'ja');</script>"
      "<img src=\"" +
      remote + "\"><iframe src=\"" + remote +
      "\"></iframe>"
      "<img src=\"file:///etc/hostname\">";
  gHTML editor;
  editor.resize(300, 300);
  editor.show();
  QWebEngineView* loaded = nullptr;
  gHTML::SetPrintLoadedHandler([&](QWebEngineView* v) { loaded = v; });
  editor.loadForPrint(html);
  const bool gotIt = QTest::qWaitFor([&] { return loaded != nullptr; }, kLoadTimeoutMs);
  // Removed before the ASSERT, since the handler writes to a local variable.
  gHTML::SetPrintLoadedHandler(nullptr);
  ASSERT_TRUE(gotIt);
  // The page shows the text; its script did not run; nothing was fetched.
  EXPECT_TRUE(runInPage(loaded, "document.body.innerText", QWebEngineScript::ApplicationWorld)
                  .toString()
                  .contains("Impressum"));
  // A missing attribute gives null, which String() turns into the text "null". A script that
  // failed to run would give an empty string and fail the check.
  EXPECT_TRUE(
      runInPage(loaded, "String(document.body.getAttribute('data-ran'))", QWebEngineScript::ApplicationWorld)
          .toString() == "null");
  // Lets the server notice a connection that has already come in, before the check that there is
  // none.
  QCoreApplication::processEvents();
  EXPECT_FALSE(server.hasPendingConnections());
  EXPECT_FALSE(loaded->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
}

}  // namespace
