// The HTML editor's browser-free parts: template, toolbar rewrite, escaping,
// message decoding and chunk reassembly.
#include "gHTMLPage.h"

#include <gtest/gtest.h>

using namespace gHTMLPage;

namespace {

// Checks string functions and a message decoder, with no event loop or browser needed. One group
// covers the way into the page: PageTemplate() is filled by FillTemplate(), InsertInitialHTML()
// adds the escaped text, and ToolbarEntry() and RemoveButtons() turn a toolbar definition into a
// configuration entry. The other covers the way back: MessageDecoder takes the page's messages one
// by one and keeps the pieces of a transfer between calls, so the order of messages matters and
// most of these tests start with a fresh decoder.
TEST(HtmlPage, TemplateIsFilled) {
  PageSettings s;
  s.pathUrl = "file:///usr/share/javascript";
  s.readOnly = true;
  s.language = "de";
  s.skinEntry = SkinEntry("moono-lisa");
  s.toolbarEntry = "removeButtons : 'Save'";
  s.mode = 1;
  // The settings are filled in before the user's text, so a text that happens to contain a
  // placeholder such as %toolbar% is not rewritten.
  const QString page = InsertInitialHTML(FillTemplate(PageTemplate(), s), "<p>A & B</p>");
  EXPECT_TRUE(page.contains("<script src=\"file:///usr/share/javascript/ckeditor/ckeditor.js\"></script>"));
  EXPECT_TRUE(page.contains("readOnly: true,"));
  EXPECT_TRUE(page.contains("language: 'de',"));
  EXPECT_TRUE(page.contains("startupMode: 'source',"));
  EXPECT_TRUE(page.contains("skin: 'moono-lisa', "));
  EXPECT_TRUE(page.contains("removeButtons : 'Save'"));
  EXPECT_TRUE(page.contains("&lt;p&gt;A &amp; B&lt;/p&gt;"));
  EXPECT_TRUE(page.contains("document.title = m;"));
  // Piece numbers have four digits, so at this size up to 9999 pieces carry nearly 40 million
  // characters.
  EXPECT_TRUE(page.contains("var chunkSize = 4000;"));
  // The editor is resized only once it is ready (before that it has no
  // container to size).
  EXPECT_TRUE(page.contains("if (!myCKEready || !d) { return; }"));
  EXPECT_TRUE(page.contains("<title>gHTMLdesktop</title>"));
  // The print command becomes a message to the program.
  EXPECT_TRUE(page.contains("gSend('ckPrint')"));
  // A placeholder still in the page would mean that its value was never filled in.
  EXPECT_FALSE(page.contains('%' + QString("HTML%")));
  EXPECT_FALSE(page.contains("%toolbar%"));
  EXPECT_FALSE(page.contains("%jsvar%"));
}

TEST(HtmlPage, BuiltinToolbarEntry) {
  const QString def = BuiltinToolbarDefinition();
  EXPECT_TRUE(def.startsWith("CKEDITOR.editorConfig = function( config ) {\n\tconfig.toolbarGroups = [\n"));
  EXPECT_TRUE(def.endsWith("PasteFromWord';\n};"));
  QStringList errors;
  const QString entry = ToolbarEntry(def, false, "", &errors);
  EXPECT_TRUE(errors.isEmpty());
  // "config.toolbarGroups = [" turns into "toolbarGroups : [", and the line break after it goes
  // while the two tabs stay.
  EXPECT_TRUE(entry.startsWith("toolbarGroups : [\t\t{ name: 'document'"));
  EXPECT_FALSE(entry.contains('\n'));
  EXPECT_TRUE(entry.contains("{ name: 'about', groups: [ 'about' ] }\t],"));
  EXPECT_TRUE(entry.endsWith(
      " removeButtons : 'Maximize,BidiLtr,BidiRtl,Language,Save,PasteFromWord,About,Preview,Source'"));
  // With true, Source is left out of the removed buttons, so source mode stays available. The
  // error list may be null here, as this definition raises no error.
  EXPECT_TRUE(ToolbarEntry(def, true, "", nullptr).endsWith("PasteFromWord,About,Preview'"));
}

TEST(HtmlPage, RemovedButtonsAreCompletedOnce) {
  EXPECT_EQ(RemoveButtons("toolbarGroups : [],", true),
            "toolbarGroups : [], removeButtons : 'Maximize,Save,About,Preview'");
  EXPECT_EQ(RemoveButtons("toolbarGroups : [],", false),
            "toolbarGroups : [], removeButtons : 'Maximize,Save,About,Preview,Source'");
  // Save is already listed and is not added twice, Underline is kept, and the missing names follow
  // in fixed order. The closing semicolon is dropped.
  EXPECT_EQ(RemoveButtons("x, removeButtons : 'Save,Underline';", true),
            "x,  removeButtons : 'Save,Underline,Maximize,About,Preview'");
}

TEST(HtmlPage, MissingSectionIsReported) {
  QStringList errors;
  const QString entry = ToolbarEntry("var x = 1;", true, "toolbar_custom.js", &errors);
  EXPECT_EQ(errors, QStringList{"couldn't locate toolbarGroups[] section in toolbar_custom.js !"});
  // Even without the toolbar section the entry holds the removed buttons, so the page still gets a
  // usable configuration.
  EXPECT_EQ(entry, " removeButtons : 'Maximize,Save,About,Preview'");
}

TEST(HtmlPage, EscapingAndLineBreaks) {
  EXPECT_EQ(JsStringLiteral("it's a \\ test\r\n"), "'it\\'s a \\\\ test\\r\\n'");
  // These two characters count as line ends in JavaScript and could break a string literal if
  // written raw.
  EXPECT_EQ(JsStringLiteral(QString(QChar(0x2028)) + QChar(0x2029)), "'\\u2028\\u2029'");
  // Line ends vanish without a space in their place, so "a" and "b" join up; a tab is kept.
  EXPECT_EQ(CleanEndOfLine("a\r\nb\tc\n"), "ab\tc");
}

TEST(HtmlPage, MessagesAreDecoded) {
  MessageDecoder d;
  EXPECT_EQ(d.handle("ckData=<p>x</p>").kind, PageMessage::DataChanged);
  EXPECT_EQ(d.handle("ckData=<p>x</p>").value, "<p>x</p>");
  const PageMessage v = d.handle("ckVers=4.19.1");
  EXPECT_EQ(v.kind, PageMessage::Ready);
  EXPECT_EQ(v.value, "4.19.1");
  EXPECT_EQ(d.handle("ckResiz").kind, PageMessage::Resized);
  EXPECT_EQ(d.handle("ckPrint").kind, PageMessage::Print);
  EXPECT_EQ(d.handle("ckReady").kind, PageMessage::DataReady);
  // The page sends its messages through document.title, so its own initial title arrives here as
  // well and must mean nothing.
  EXPECT_EQ(d.handle("gHTMLdesktop").kind, PageMessage::None);
  EXPECT_EQ(d.handle("ckX").kind, PageMessage::None);
  EXPECT_EQ(d.handle("").kind, PageMessage::None);
}

TEST(HtmlPage, ChunksAreReassembled) {
  MessageDecoder d;
  EXPECT_EQ(d.handle("ckChunkInit=0002").kind, PageMessage::None);
  // Piece 1 comes before piece 0 on purpose: the number in the message decides the place, not the
  // order of arrival.
  d.handle("ckChunk0001=world");
  d.handle("ckChunk0000=hello ");
  const PageMessage m = d.handle("ckChunkSent=0002");
  EXPECT_EQ(m.kind, PageMessage::DataChanged);
  EXPECT_EQ(m.value, "hello world");
}

TEST(HtmlPage, IncompleteTransfersCarryNoText) {
  struct Case {
    const char* label;
    QStringList messages;
  };
  // Each list ends with the closing message, so `last` holds the verdict on the transfer. In the
  // last case the counts match, and a decoder that kept the old pieces would deliver "xb"; the
  // state has to be cleared after every transfer.
  const Case cases[] = {
      {"closing count differs", {"ckChunkInit=0001", "ckChunk0000=a", "ckChunkSent=0002"}},
      {"a piece missing", {"ckChunkInit=0003", "ckChunk0000=a", "ckChunk0002=c", "ckChunkSent=0003"}},
      {"no opening", {"ckChunk0000=ohne Anfang", "ckChunkSent=0001"}},
      {"more pieces than can be numbered", {"ckChunkInit=10000", "ckChunkSent=10000"}},
      {"opening of a later transfer lost",
       {"ckChunkInit=0002", "ckChunk0000=a", "ckChunk0001=b", "ckChunkSent=0002", "ckChunk0000=x",
        "ckChunkSent=0002"}},
  };
  for (const Case& c : cases) {
    MessageDecoder d;
    PageMessage last;
    for (const QString& m : c.messages) last = d.handle(m);
    EXPECT_EQ(last.kind, PageMessage::Incomplete) << c.label;
    // No partial text is handed on that a caller could store by mistake.
    EXPECT_TRUE(last.value.isEmpty()) << c.label;
  }
}

TEST(HtmlPage, OutOfRangePiecesAreIgnored) {
  // A piece outside the announced size is ignored, not written out of range.
  MessageDecoder e;
  e.handle("ckChunkInit=0001");
  e.handle("ckChunk0000=a");
  // With one piece announced, only number 0 is valid. Neither 5 nor the negative number is stored,
  // and neither spoils the transfer.
  e.handle("ckChunk0005=zzz");
  e.handle("ckChunk-001=zzz");
  const PageMessage m = e.handle("ckChunkSent=0001");
  EXPECT_EQ(m.kind, PageMessage::DataChanged);
  EXPECT_EQ(m.value, "a");
}

}  // namespace
