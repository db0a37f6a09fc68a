// The windows of a learning situation as its closing finds, asks and closes
// them: which windows count, the questions in the windows' own words, one
// "Abbrechen" closing nothing, a window that refuses, one shown again by
// another's closing.
#include "HookScope.h"
#include "SituationWindows.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QPointer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace {

// A window that refuses to close while `keep` is set.
class Stubborn : public QWidget {
 public:
  // Starts as refusing, so a test must clear it before a closing of all windows can succeed.
  bool keep = true;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (keep)
      e->ignore();
    else
      e->accept();
  }
};

// Replaces the message dialog with a hook that records each question and answers it from a queue,
// so no test waits for a user.
class SituationWindowsTest : public ::testing::Test {
 protected:
  QStringList asked;
  // Answers in the order the questions come, one taken per question; a test fills it before the
  // call that asks.
  std::deque<int> replies;
  std::unique_ptr<HookScope> hooks;
  // Holds the windows made by shown(); the raw pointers handed out are valid until this is
  // cleared.
  std::vector<std::unique_ptr<QWidget>> owned;

  void SetUp() override {
    Platform::Hooks h;
    // The hook captures the fixture, so it must be taken down while the fixture still lives, as
    // TearDown does.
    h.messageDialog = [this](int, const QString&, const QString& message, const QString&, const QString&,
                             const QString&, const QString&) {
      asked << message;
      // With no reply queued, a question counts as cancelled, so an unexpected one also turns the
      // result of mayCloseAll to false.
      if (replies.empty()) return int(Platform::CancelButton);
      const int r = replies.front();
      replies.pop_front();
      return r;
    };
    hooks = std::make_unique<HookScope>(
        h, [](const QString&) {}, 0);
  }
  void TearDown() override {
    // The windows go first, while the hook is still in place.
    owned.clear();
    hooks.reset();
  }
  template <typename W = QWidget>
  W* shown(const QString& title, const QString& unsaved = QString()) {
    auto w = std::make_unique<W>();
    W* raw = w.get();
    raw->setWindowTitle(title);
    raw->show();
    if (!unsaved.isEmpty()) SituationWindows::setUnsavedWork(raw, [unsaved] { return unsaved; });
    owned.push_back(std::move(w));
    return raw;
  }
  // The titles of this test's windows that count (other tests' windows
  // left shown are not looked at).
  QStringList titles(const QWidget* main) const {
    QStringList out;
    for (QWidget* w : SituationWindows::openWindows(main))
      for (const auto& o : owned)
        if (o.get() == w) out << w->windowTitle();
    // Sorted, so the expectations don't depend on the order in which the windows are listed.
    out.sort();
    return out;
  }
};

TEST_F(SituationWindowsTest, ShownWindowsBesideTheMainWindowCountAndNothingElse) {
  QWidget* main = shown(QStringLiteral("Haupt"));
  shown(QStringLiteral("Editor"));
  QWidget* hidden = shown(QStringLiteral("Versteckt"));
  hidden->hide();
  auto* tool = shown(QStringLiteral("Werkzeug"));
  tool->setWindowFlag(Qt::Tool);
  // Changing the flags of a shown widget hides it in Qt, so without this second show it would drop
  // out as hidden.
  tool->show();
  auto* popup = shown<QMenu>(QStringLiteral("Popup"));
  popup->addAction(QStringLiteral("Eintrag"));
  popup->popup(QPoint(0, 0));
  EXPECT_EQ(titles(main), (QStringList{QStringLiteral("Editor"), QStringLiteral("Werkzeug")}));
  popup->close();
}

TEST_F(SituationWindowsTest, EachUnsavedWorkIsAskedAndOneAbbrechenClosesNothing) {
  QWidget* a = shown(QStringLiteral("A"), QStringLiteral("A ist nicht gespeichert."));
  QWidget* b = shown(QStringLiteral("B"), QStringLiteral("B ist nicht gespeichert."));
  shown(QStringLiteral("C"));
  // The cancel comes second: whichever window is asked first, both questions are put, and the
  // window already agreed to must stay open too.
  replies = {Platform::ActionButton, Platform::CancelButton};
  EXPECT_FALSE(SituationWindows::mayCloseAll(nullptr));
  EXPECT_EQ(asked.size(), 2);
  EXPECT_TRUE(asked.contains(QStringLiteral("A ist nicht gespeichert.")) ||
              asked.contains(QStringLiteral("B ist nicht gespeichert.")));
  EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(b->isVisible());

  asked.clear();
  // The first round used up both replies, so the second needs its own.
  replies = {Platform::ActionButton, Platform::ActionButton};
  EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
  asked.sort();
  EXPECT_EQ(asked, (QStringList{QStringLiteral("A ist nicht gespeichert."),
                                QStringLiteral("B ist nicht gespeichert.")}));
  EXPECT_TRUE(SituationWindows::closeAll(nullptr));
  EXPECT_TRUE(titles(nullptr).isEmpty());
}

TEST_F(SituationWindowsTest, AWindowShownAgainByAnothersClosingIsClosedAndARefusalIsAnswered) {
  QWidget* list = shown(QStringLiteral("Liste"));
  auto* editor = shown<QDialog>(QStringLiteral("Editor"));
  // Closing a QDialog emits finished. If the list is closed before the editor, this shows it
  // again, and going through the windows once would leave it open.
  QObject::connect(editor, &QDialog::finished, list, [list] { list->show(); });
  EXPECT_TRUE(SituationWindows::closeAll(nullptr));
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(editor->isVisible());

  auto* stubborn = shown<Stubborn>(QStringLiteral("Stur"));
  EXPECT_FALSE(SituationWindows::closeAll(nullptr));
  EXPECT_TRUE(stubborn->isVisible());
  stubborn->keep = false;
  EXPECT_TRUE(SituationWindows::closeAll(nullptr));
}

TEST_F(SituationWindowsTest, TheQuestionGoesWithItsWindow) {
  QPointer<QWidget> w = shown(QStringLiteral("Weg"), QStringLiteral("Weg ist nicht gespeichert."));
  // Destroys the window without closing it through SituationWindows; the QPointer turns null to
  // prove it is gone.
  owned.clear();
  ASSERT_TRUE(w.isNull());
  QWidget* other = shown(QStringLiteral("Andere"));
  // No reply is queued, so a question left over from the destroyed window would be cancelled and
  // make this false.
  EXPECT_TRUE(SituationWindows::mayCloseAll(nullptr));
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_TRUE(other->isVisible());
}

}  // namespace
