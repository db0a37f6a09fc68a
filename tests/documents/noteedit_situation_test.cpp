// The document editor when its learning situation closes: what it holds
// unsaved is asked about, "Abbrechen" keeps it open with its draft, and
// "Verwerfen" closes it and removes the draft's rows.
#include "SituationWindows.h"
#include "noteedit_support.h"

#include <QPushButton>

namespace noteedit {
namespace {

struct Asked {
  QString title, message, action, cancel;
};

class SituationTest : public EditorTest {
 protected:
  std::vector<Asked> asked;
  std::deque<int> replies;

  void SetUp() override {
    EditorTest::SetUp();
    // The closing's question is a message dialog; the fixture's recorder
    // keeps the other messages.
    Platform::Hooks h;
    h.message = [this](const QString& t) { rec.messages << t; };
    h.messageDialog = [this](int, const QString& title, const QString& message, const QString&,
                             const QString& action, const QString&, const QString& cancel) {
      asked.push_back({title, message, action, cancel});
      if (replies.empty()) return int(Platform::CancelButton);
      const int r = replies.front();
      replies.pop_front();
      return r;
    };
    Platform::install(h);
  }
  qint64 draftItems() {
    return value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID < -1")).toLongLong();
  }
};

TEST_F(SituationTest, ADraftIsAskedAboutAndAbbrechenKeepsTheEditorWithIt) {
  NoteEditNew* e = newDocument(1, 3);
  addItem(e, 2, 2);
  ASSERT_EQ(draftItems(), 1);
  const qint64 notes = value(QStringLiteral("SELECT count(*) FROM notes")).toLongLong();

  EXPECT_FALSE(SituationWindows::mayCloseAll(nullptr));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, QStringLiteral("Nicht gespeichert"));
  EXPECT_EQ(asked[0].message,
            QStringLiteral(
                "Der Vorgang \u201EAngebot\u201C im Fenster \u201EModul Vorgangsbearbeitung\u201C ist noch "
                "nicht gespeichert."));
  EXPECT_EQ(asked[0].action, QStringLiteral("Verwerfen"));
  EXPECT_EQ(asked[0].cancel, QStringLiteral("Abbrechen"));
  // Kept: the window, its draft and what it shows.
  EXPECT_EQ(NoteEditNew::Current(), e);
  EXPECT_TRUE(e->isVisible());
  EXPECT_TRUE(e->PushSave->isEnabled());
  EXPECT_EQ(e->ListboxItems->rowCount(), 1);
  EXPECT_EQ(draftItems(), 1);

  replies = {Platform::ActionButton};
  EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
  EXPECT_TRUE(SituationWindows::closeAll(nullptr));
  EXPECT_EQ(NoteEditNew::Current(), nullptr);
  EXPECT_EQ(draftItems(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM notes")).toLongLong(), notes);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('\n')).toStdString();
}

// Items added before a type or a customer is chosen are work too.
TEST_F(SituationTest, ItemsOfANewDocumentWithoutATypeAreAskedAbout) {
  NoteEditNew* e = openNew();
  ASSERT_NE(e, nullptr);
  addItem(e, 2, 2);
  ASSERT_EQ(draftItems(), 1);

  EXPECT_FALSE(SituationWindows::mayCloseAll(nullptr));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].message,
            QStringLiteral("Der Vorgang im Fenster \u201EModul Vorgangsbearbeitung\u201C ist noch nicht "
                           "gespeichert."));
  EXPECT_EQ(draftItems(), 1);
  EXPECT_EQ(e->ListboxItems->rowCount(), 1);

  replies = {Platform::ActionButton};
  EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
  EXPECT_TRUE(SituationWindows::closeAll(nullptr));
  EXPECT_EQ(draftItems(), 0);
}

TEST_F(SituationTest, AnEditorWithNothingToStoreClosesWithoutAQuestion) {
  struct Case {
    const char* what;
    std::function<NoteEditNew*()> open;
  };
  const std::vector<Case> cases = {
      {"a new document without a type", [this] { return openNew(); }},
      {"a stored document as it was opened", [this] { return openStored(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked.clear();
    NoteEditNew* e = c.open();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(SituationWindows::closeAll(nullptr));
    EXPECT_EQ(NoteEditNew::Current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace
}  // namespace noteedit
