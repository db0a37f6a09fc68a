// The newsletter content object: its JSON text, its key order, what readers
// take from stored texts, and how the editor's send brings it up to date.
#include "newsletter/NewsletterContent.h"
#include "newsletter/NewsletterStore.h"

#include <gtest/gtest.h>

namespace {

// Keys appear in the order in which the setters first run, so this test calls them in the editor's
// sequence. The repeated recipient stays in twice: the list is stored as given, without removing
// duplicates.
TEST(NewsletterContent, WritesCompactJsonInTheEditorsKeyOrder) {
  NewsletterContent c;
  c.setText(QStringLiteral("Hallo"));
  c.setFrom(QStringLiteral("info@firma.example"));
  c.setRecipients({QStringLiteral("a@x.example"), QStringLiteral("a@x.example")});
  EXPECT_EQ(c.serialize(), QStringLiteral(R"({"Text":"Hallo","From":"info@firma.example",)"
                                          R"("Recipients":["a@x.example","a@x.example"]})"));
  // hasAttachments() tells whether the key is there at all, not whether the list holds anything.
  // Until setAttachments() has run, the key is missing from the JSON text too.
  EXPECT_FALSE(c.hasAttachments());
  c.setAttachments({QStringLiteral("/home/u/Bild.png")});
  EXPECT_EQ(c.keys(), (QStringList{QStringLiteral("Text"), QStringLiteral("From"),
                                   QStringLiteral("Recipients"), QStringLiteral("Attachments")}));
}

// Setting an empty list still creates the key, and creating it first puts it in front of "Text".
// An empty sender is likewise written as "" and not left out.
TEST(NewsletterContent, AnAttachmentRemovedBeforeTheSaveComesFirstAndMayBeEmpty) {
  NewsletterContent c;
  c.setAttachments({});
  c.setText(QStringLiteral("T"));
  c.setFrom(QString());
  c.setRecipients({});
  EXPECT_EQ(c.serialize(), QStringLiteral(R"({"Attachments":[],"Text":"T","From":"","Recipients":[]})"));
  // The way back through parse() must keep "key present but empty" apart from "no key", as the
  // send treats the two differently.
  const auto back = NewsletterContent::parse(c.serialize());
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->hasAttachments());
  EXPECT_TRUE(back->attachments().isEmpty());
  EXPECT_TRUE(back->recipients().isEmpty());
}

TEST(NewsletterContent, BodyWithBreaksQuotesBackslashesAndUmlautsComesBackUnchanged) {
  const QString body =
      QStringLiteral("Zeile 1\r\nZeile \"2\"\n\\Pfad\\ \u00E4\u00F6\u00FC\u00DF \u20AC\rEnde\t!");
  NewsletterContent c;
  c.setText(body);
  c.setAttachments({QStringLiteral("/tmp/Gr\u00FC\u00DFe \"neu\".png")});
  const QString stored = c.serialize();
  // The line breaks inside the body are escaped by the JSON writer, so the stored text is a single
  // line although the body holds \r\n, \n and \r.
  EXPECT_FALSE(stored.contains(QLatin1Char('\n')));
  EXPECT_TRUE(stored.contains(QStringLiteral("\u00E4\u00F6\u00FC")));  // written directly
  const auto back = NewsletterContent::parse(stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->text(), body);
  EXPECT_EQ(back->attachments(), QStringList{QStringLiteral("/tmp/Gr\u00FC\u00DFe \"neu\".png")});
}

// Only a text that is no JSON object is refused. Inside an object a missing or wrongly typed value
// reads as empty: "Text":5 gives "", and of the recipients "a", 1, "b", null only the two strings
// count.
TEST(NewsletterContent, ReadersTakeWhatTheyFindAndRefuseWhatIsNoObject) {
  struct Case {
    const char* stored;
    bool object;
    const char* text;
    int recipients;
  };
  const Case cases[] = {
      {R"({"From":"x","Text":"a"})", true, "a", 0},
      {R"({"Text":"\u00e4","Recipients":["a",1,"b",null]})", true, "\xC3\xA4", 2},
      {R"({"Text":5})", true, "", 0},
      {R"([1,2])", false, "", 0},
      {"", false, "", 0},
      {"{kaputt", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const auto parsed = NewsletterContent::parse(QString::fromUtf8(c.stored));
    // ASSERT ends the test at a mismatch, because the checks below read through the optional and
    // need both sides to agree on whether there is an object.
    ASSERT_EQ(parsed.has_value(), c.object);
    if (!parsed) continue;
    EXPECT_EQ(parsed->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(parsed->recipients().size(), c.recipients);
  }
}

// The send writes what the window holds: exactly as typed, an empty field
// keeping the stored value, the attachments as they are now.
TEST(NewsletterSendRow, KeepsExactlyWhatTheUserWrote) {
  const QString stored =
      QStringLiteral(R"({"Text":"alt","From":"f@x","Recipients":["a@x"],"Attachments":["/a.png","/b.png"]})");
  struct Case {
    const char* name;
    NewsletterStore::EditorState editor;
    const char* subject;
    const char* content;
  };
  // The editor state is filled by position: subject, sender, text, recipients, attachments.
  // Keeping the stored value applies to the three text fields only. In the second case the empty
  // recipient list replaces ["a@x"], and the attachments shrink from two to one.
  const Case cases[] = {
      {"a change of letter case is carried",
       {"BETREFF", "F@X", "ALT", {"b@x"}, {"/a.png", "/b.png"}},
       "BETREFF",
       R"({"Text":"ALT","From":"F@X","Recipients":["b@x"],"Attachments":["/a.png","/b.png"]})"},
      {"empty fields keep the stored values",
       {"", "", "", {}, {"/a.png"}},
       "Betreff",
       R"({"Text":"alt","From":"f@x","Recipients":[],"Attachments":["/a.png"]})"},
      {"all attachments removed",
       {"Betreff", "f@x", "neu", {"a@x"}, {}},
       "Betreff",
       R"({"Text":"neu","From":"f@x","Recipients":["a@x"],"Attachments":[]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NewsletterStore::SendRow row =
        NewsletterStore::sendRow(QStringLiteral("Betreff"), stored, c.editor);
    EXPECT_EQ(row.subject, QString::fromUtf8(c.subject));
    EXPECT_EQ(row.content.serialize(), QString::fromUtf8(c.content));
  }
}

// With no stored key and no attachments in the editor, the send adds no "Attachments". Known keys
// keep their place and "Recipients" is appended. Content that can't be parsed starts from nothing,
// so its keys come in the order in which the send sets them: From, Recipients, Text.
TEST(NewsletterSendRow, WithoutAttachmentsNoKeyAppearsAndDamagedContentIsRebuilt) {
  NewsletterStore::EditorState editor{
      QStringLiteral("S"), QStringLiteral("f"), QStringLiteral("T"), {QStringLiteral("r")}, {}};
  EXPECT_EQ(
      NewsletterStore::sendRow(QStringLiteral("S"), QStringLiteral(R"({"Text":"T","From":"f"})"), editor)
          .content.serialize(),
      QStringLiteral(R"({"Text":"T","From":"f","Recipients":["r"]})"));
  EXPECT_EQ(
      NewsletterStore::sendRow(QStringLiteral("S"), QStringLiteral("kein JSON"), editor).content.serialize(),
      QStringLiteral(R"({"From":"f","Recipients":["r"],"Text":"T"})"));
}

}  // namespace
