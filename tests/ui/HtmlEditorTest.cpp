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
#include <QTest>


#include <gtest/gtest.h>

namespace {

constexpr int kLoadTimeoutMs = 60000;

// The editor writes umlauts and quotes as character references and puts
// line breaks between paragraphs; this undoes that for comparisons.
QString normalised(const QString& html) {
  QString t = gHTMLPage::CleanEndOfLine(html);
  t.replace("</p> <p>", "</p><p>");
  t.replace("&auml;", "ä").replace("&ouml;", "ö").replace("&#39;", "'");
  return t;
}

bool editorInstalled() { return QFileInfo::exists("/usr/share/javascript/ckeditor/ckeditor.js"); }

TEST(HtmlEditor, PageFilesGoIntoAPrivateFolder) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  const QString folder = gHTMLvw::PageFolder();
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_NE(QDir(folder).absolutePath(), QDir(QDir::tempPath()).absolutePath());
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), 0);

  gHTMLvw view;
  view.loadEditor("");
  const QString first = view.htmlFile();
  view.loadEditor("<p>x</p>");
  const QString second = view.htmlFile();
  EXPECT_TRUE(first.startsWith(folder));
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_TRUE(QFileInfo::exists(second));
  EXPECT_NE(first, second);
  EXPECT_TRUE(QFileInfo(second).fileName().startsWith("ghtml"));
}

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
  view.ckSkin = "MOONO-LISA";
  ASSERT_TRUE(view.loadEditor("<p>x</p>"));
  EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
  EXPECT_EQ(view.ckSkin, "moono-lisa");
  const QString page = readFile(view.htmlFile());
  EXPECT_TRUE(page.contains("skin: 'moono-lisa', "));
  EXPECT_TRUE(page.contains("NewPage,Templates"));
  EXPECT_TRUE(page.contains("Preview,Source'"));
  EXPECT_TRUE(page.contains("&lt;p&gt;x&lt;/p&gt;"));
  EXPECT_TRUE(page.contains("file:///usr/share/javascript/ckeditor/ckeditor.js") ||
              page.contains("/ckeditor/ckeditor.js"));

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
  editor.loadData("<p>Impressum: O'Brien &amp; Söhne \\ GmbH</p>", false);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !changes.isEmpty() && changes.last().contains("GmbH"); }, kLoadTimeoutMs));
  // The editor writes the quote as a character reference.
  EXPECT_EQ(normalised(changes.last()), "<p>Impressum: O'Brien &amp; Söhne \\ GmbH</p>");
  EXPECT_EQ(editor.rawHTML, changes.last());

  // A long text comes back in pieces and is joined again.
  QString longText;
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
  bool printCalled = false;
  gHTML::SetPrintHandler([&](const QString& html) {
    printed = html;
    printCalled = true;
  });
  editor.gHTMLvw1()->page()->runJavaScript("myCKE.execCommand('print');");
  const bool gotPrint = QTest::qWaitFor([&] { return printCalled; }, kLoadTimeoutMs);
  gHTML::SetPrintHandler(nullptr);
  ASSERT_TRUE(gotPrint);
  EXPECT_EQ(normalised(printed), longText);
}

TEST(HtmlEditor, WindowHandsTheTextToItsOwner) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  QStringList messages;
  Platform::Hooks h;
  h.message = [&](const QString& m) { messages << m; };
  Platform::install(h);

  HTMLEdit empty("Impressum", "company.EditOnlineImprintHTML", "");
  EXPECT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.value(0).startsWith("Kein Vorgabetext vorhanden\n\nBitte erstellen Sie"));
  EXPECT_EQ(empty.windowTitle(), "Impressum");

  HTMLEdit window("AGB", "company.EditOnlineAGBHTML", "<p>AGB</p>");
  Platform::reset();
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(window.PushButton1()->text(), "Speichern");
  EXPECT_EQ(window.PushButton2()->text(), "Schließen");

  QStringList saved;
  bool keepOpen = true;
  window.SaveClicked = [&](const QString& id, const QString& html) {
    saved << id + "=" + html;
    return keepOpen;
  };
  window.show();
  window.PushButton1_Action();
  EXPECT_TRUE(window.isVisible());
  keepOpen = false;
  window.PushButton1_Action();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(saved,
            (QStringList{"company.EditOnlineAGBHTML=<p>AGB</p>", "company.EditOnlineAGBHTML=<p>AGB</p>"}));

  HTMLEdit plain("AGB", "id", "<p>x</p>");
  plain.show();
  plain.PushButton1_Action();
  EXPECT_FALSE(plain.isVisible());
  EXPECT_EQ(plain.result(), QDialog::Accepted);

  HTMLEdit escape("AGB", "id", "<p>x</p>");
  escape.show();
  QTest::keyClick(&escape, Qt::Key_Escape);
  EXPECT_FALSE(escape.isVisible());
  EXPECT_EQ(escape.result(), QDialog::Rejected);
  EXPECT_EQ(HTMLEdit::LegalTexts().size(), 5u);
}

TEST(HtmlEditor, WindowTakesTheEditorsText) {
  if (!editorInstalled()) GTEST_SKIP() << "Debian package ckeditor is not installed";
  HTMLEdit window("Kontaktdaten", "company.EditOnlineContactHTML", "<p>Alt</p>");
  window.show();
  QString version;
  window.gHTML1()->OnCkReady = [&](const QString& v) { version = v; };
  ASSERT_TRUE(QTest::qWaitFor([&] { return !version.isEmpty(); }, kLoadTimeoutMs));
  window.gHTML1()->loadData("<p>Neu</p>", false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.HTML() == "<p>Neu</p>"; }, kLoadTimeoutMs));
  QString saved;
  window.SaveClicked = [&](const QString&, const QString& html) {
    saved = html;
    return false;
  };
  window.PushButton1_Action();
  EXPECT_EQ(saved, "<p>Neu</p>");
}

}  // namespace
