// A session's page taken for an answer: rendered anew after any change it
// shows, taken from the last rendering while nothing changed, within the
// bytes all sessions may keep.
#include "PictureCanvas.h"
#include "ShopControls.h"
#include "ShopTestServer.h"
#include "web/Control.h"
#include "web/EventRequest.h"
#include "web/FormControls.h"
#include "web/WebSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A label that counts its renderings.
class CountedLabel : public web::Label {
 public:
  using web::Label::Label;
  void render(std::string& out) const override {
    ++renderings;
    Label::render(out);
  }
  mutable int renderings = 0;
};

// A session whose page holds a counted label and a button.
class OneLabelSession : public web::WebSession {
 public:
  OneLabelSession() : WebSession(QStringLiteral("s")) {
    page.owner = this;
    page.setBounds(0, 0, 800, 600);
    label = web::makeChild<CountedLabel>(&page, QStringLiteral("Zahl"), 1, 1, 50, 20, web::LockLeft, QString(), 0);
    label->text = QStringLiteral("eins");
    auto b = std::make_unique<web::Button>(QStringLiteral("Knopf"));
    page.add(std::move(b));
  }
  web::Page* defaultPage() override { return &page; }
  web::Page page{QStringLiteral("Seite")};
  CountedLabel* label = nullptr;
};

class PageReuse : public ::testing::Test {
 protected:
  // Taken pages are compared here, not by the check of debug builds (which
  // would end the test program at the first stale page).
  void SetUp() override { web::WebSession::setRenderingCheck(false); }
  void TearDown() override {
#ifndef NDEBUG
    web::WebSession::setRenderingCheck(true);
#endif
  }
};

std::string take(web::WebSession& s, bool* changed = nullptr) {
  std::string out;
  const bool c = s.takeFragment(out, true);
  if (changed) *changed = c;
  return out;
}

std::string fresh(web::WebSession& s) {
  std::string out;
  s.renderFragment(out);
  return out;
}

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

web::EventRequest eventOf(const QString& control, const QString& event) {
  web::EventRequest r;
  r.control = control;
  r.event = event;
  return r;
}

}  // namespace

// Every value a control's rendering reads, changed alone, shows in the page
// taken next; a page taken again without a change is the same.
TEST_F(PageReuse, EveryChangeShowsInThePageTakenNext) {
  OneLabelSession s;
  web::Page& page = s.page;
  const int L = web::LockLeft | web::LockTop;
  auto* box = web::makeChild<web::Container>(&page, QStringLiteral("Box"), 10, 10, 600, 500, L, QStringLiteral("styA"), 1);
  auto* label = web::makeChild<web::Label>(box, QStringLiteral("Text"), 1, 2, 30, 40, L, QString(), 0);
  label->text = QStringLiteral("Alt");
  auto* button = web::makeChild<web::Button>(box, QStringLiteral("Knopf"), 5, 6, 70, 22, L, QString(), 1);
  auto* field = web::makeChild<web::TextField>(box, QStringLiteral("Feld"), 5, 30, 70, 22, L, QString(), 2);
  auto* segments = web::makeChild<web::SegmentedControl>(box, QStringLiteral("Seg"), 5, 40, 70, 22, L, QString(), 3);
  segments->captions = {QStringLiteral("A"), QStringLiteral("B")};
  auto* viewer = web::makeChild<web::HtmlViewer>(box, QStringLiteral("Html"), 5, 50, 70, 22, L, QString(), 4);
  auto* popup = web::makeChild<web::PopupMenu>(box, QStringLiteral("Liste"), 5, 60, 70, 22, L, QString(), 5);
  popup->rows = {QStringLiteral("Vorkasse"), QStringLiteral("Rechnung")};
  auto* check = web::makeChild<web::CheckBox>(box, QStringLiteral("Haken"), 5, 90, 70, 22, L, QString(), 6);
  auto* link = web::makeChild<web::Link>(box, QStringLiteral("Verweis"), 5, 120, 70, 22, L, QString(), 7);
  auto* timer = web::makeChild<web::Timer>(box, QStringLiteral("Uhr"), 0, 0, 0, 0, L, QString(), 8);
  auto* dialog = web::makeChild<web::Dialog>(&page, QStringLiteral("Dlg"), 20, 20, 200, 100, L, QString(), 2);
  auto* number = web::makeChild<shop::NumberField>(box, QStringLiteral("Menge"), 5, 150, 70, 22, L, QString(), 9);
  auto* search = web::makeChild<shop::SearchField>(box, QStringLiteral("Suche"), 5, 180, 70, 22, L, QString(), 10);
  auto* shopCheck = web::makeChild<shop::CheckBox>(box, QStringLiteral("AGB"), 5, 210, 70, 22, L, QString(), 11);
  auto* shopPopup = web::makeChild<shop::PopupMenu>(box, QStringLiteral("Zahlart"), 5, 240, 70, 22, L, QString(), 12);
  shopPopup->rows = {QStringLiteral("Vorkasse"), QStringLiteral("Rechnung")};
  auto* list = web::makeChild<shop::ListBox>(box, QStringLiteral("Tabelle"), 5, 270, 300, 80, L, QString(), 13);
  list->headings = {QStringLiteral("Artikel"), QStringLiteral("Preis")};
  list->AddRow({QStringLiteral("Ball"), QStringLiteral("12,90 €")});
  auto* click = web::makeChild<shop::ClickLabel>(box, QStringLiteral("Klick"), 5, 360, 70, 22, L, QString(), 14);
  auto* canvas = web::makeChild<shop::PictureCanvas>(box, QStringLiteral("Bild"), 5, 390, 100, 50, L, QString(), 15);
  auto picture = [](int w, int h) {
    auto p = std::make_shared<web::Picture>();
    p->mimeType = QStringLiteral("image/png");
    p->pixelWidth = p->width = w;
    p->pixelHeight = p->height = h;
    return web::PicturePtr(p);
  };

  struct Case {
    const char* what;
    std::function<void()> change;
    std::string shows;  // in the page taken after the change
  };
  const std::vector<Case> cases = {
      {"label text", [&] { label->text = QStringLiteral("Neu & mehr"); }, ">Neu &amp; mehr</div>"},
      {"label text changed in place", [&] { label->text += QStringLiteral("!"); }, ">Neu &amp; mehr!</div>"},
      {"label lines", [&] { label->multiline = true; }, "web-label web-multi"},
      {"label alignment", [&] { label->alignment = QStringLiteral("right"); }, "text-align:right;"},
      {"left", [&] { label->left = 77; }, "left:77px"},
      {"top", [&] { label->top = 78; }, "top:78px"},
      {"width", [&] { label->width = 79; }, "width:79px"},
      {"height", [&] { label->height = 81; }, "height:81px"},
      {"locks", [&] { label->locks = web::LockLeft | web::LockTop | web::LockRight; }, "width:calc(100% - "},
      {"centred", [&] { label->centreHorizontally = true; }, "left:calc(50% - "},
      {"stacking", [&] { label->z = 42; }, "z-index:42;"},
      {"hidden", [&] { label->visible = false; }, "display:none;"},
      {"disabled", [&] { button->enabled = false; }, "web-button web-disabled"},
      {"style", [&] { box->style = QStringLiteral("styB"); }, "web-container styB\""},
      {"style changed in place", [&] { box->style += QStringLiteral("x"); }, "web-container styBx\""},
      {"holder renamed", [&] { box->setName(QStringLiteral("Rahmen")); }, "id=\"Rahmen.Knopf\""},
      {"child added",
       [&] { web::makeChild<web::Label>(box, QStringLiteral("Neu"), 0, 0, 9, 9, L, QString(), 20); },
       "id=\"Rahmen.Neu\""},
      {"child removed", [&] { box->remove(box->children().back().get()); }, "id=\"Rahmen.Text\""},
      {"container scrolling", [&] { box->scroll = web::Container::Scroll::Never; }, "overflow:hidden;"},
      {"container skipped outside the window", [&] { box->skipOffscreen = true; }, "overflow:hidden;content-visibility:auto;"},
      {"button caption", [&] { button->caption = QStringLiteral("Los"); }, ">Los</button>"},
      {"field text", [&] { field->text = QStringLiteral("<x>"); }, "value=\"&lt;x&gt;\""},
      {"field focus", [&] { field->setFocus(); }, " autofocus"},
      {"field cue", [&] { field->cueText = QStringLiteral("Name"); }, "placeholder=\"Name\""},
      {"field password", [&] { field->password = true; }, "type=\"password\""},
      {"field type", [&] { field->inputType = QStringLiteral("email"); }, "type=\"email\""},
      {"field typing aids", [&] { field->typingAids = true; }, "autocorrect=\"on\""},
      {"segments", [&] { segments->captions[1] = QStringLiteral("Zwei"); }, ">Zwei</button>"},
      {"html", [&] { viewer->html = QStringLiteral("<p>AGB</p>"); }, "srcdoc=\"&lt;p&gt;AGB"},
      {"popup rows", [&] { popup->rows[1] = QStringLiteral("Nachnahme"); }, ">Nachnahme</option>"},
      {"popup choice", [&] { popup->listIndex = 1; }, "<option value=\"1\" selected>"},
      {"popup focus", [&] { popup->setFocus(); }, " autofocus"},
      {"check box ticked", [&] { check->setValue(true); }, " checked"},
      {"check box caption", [&] { check->caption = QStringLiteral("Widerruf"); }, "Widerruf</label>"},
      {"link text", [&] { link->text = QStringLiteral("AGB\nlesen"); }, ">AGB<br>lesen</a>"},
      {"link address", [&] { link->url = QStringLiteral("/agb"); }, "href=\"/agb\""},
      {"link lines", [&] { link->multiline = true; }, "web-link web-multi"},
      {"timer on", [&] { timer->mode = 2; }, "class=\"web-timer\""},
      {"timer period", [&] { timer->period = 1234; }, "load delay:1234ms"},
      {"dialog shown", [&] { dialog->show(); }, "role=\"dialog\""},
      {"dialog kind", [&] { dialog->kind = web::Dialog::Kind::Palette; }, "web-dialog web-palette"},
      {"dialog title", [&] { dialog->title = QStringLiteral("Warenkorb"); }, "<span>Warenkorb</span>"},
      {"dialog closed", [&] { dialog->close(); }, "id=\"Rahmen.Knopf\""},
      {"number text", [&] { number->text = QStringLiteral("3"); }, "value=\"3\""},
      {"number cue", [&] { number->placeholder = QStringLiteral("Stück"); }, "placeholder=\"Stück\""},
      {"number alignment", [&] { number->alignment = QStringLiteral("center"); }, "text-align:center;"},
      {"search cue", [&] { search->cueText = QStringLiteral("Suchen"); }, "placeholder=\"Suchen\""},
      {"shop check box", [&] { shopCheck->value = true; }, " checked"},
      {"shop check box caption", [&] { shopCheck->caption = QStringLiteral("AGB gelesen"); }, "AGB gelesen"},
      {"shop check box focus", [&] { shopCheck->setFocus(); }, " autofocus"},
      {"shop popup choice", [&] { shopPopup->selectedIndex = 1; }, "<option value=\"1\" selected>"},
      {"shop popup rows", [&] { shopPopup->AddRow(QStringLiteral("PayPal")); }, ">PayPal</option>"},
      {"shop popup focus", [&] { shopPopup->setFocus(); }, " autofocus"},
      {"list cell", [&] { list->rows[0][1] = QStringLiteral("9,90 €"); }, ">9,90 €</td>"},
      {"list row", [&] { list->AddRow({QStringLiteral("Schuh"), QString()}); }, ">Schuh</td>"},
      {"list heading", [&] { list->headings[0] = QStringLiteral("Ware"); }, ">Ware</th>"},
      {"list widths", [&] { list->columnWidths = QStringLiteral("55,*"); }, "<col style=\"width:55px\">"},
      {"list column style", [&] { list->columnStyles = {QStringLiteral("styNum")}; }, "<td class=\"styNum\""},
      {"list heading style", [&] { list->headerStyle = QStringLiteral("styHead"); }, "<th class=\"styHead\""},
      {"list colours", [&] { list->alternateColor = QStringLiteral("ABCDEF"); }, "background:#ABCDEF"},
      {"list row height", [&] { list->minimumRowHeight = 31; }, "height:31px"},
      {"click label", [&] { click->text = QStringLiteral("Sport"); }, ">Sport</div>"},
      {"picture", [&] { canvas->setImage(picture(200, 100)); }, "src=\"/pic/1\""},
      {"another picture", [&] { canvas->setImage(picture(50, 50)); }, "src=\"/pic/2\""},
      {"page title", [&] { page.title = QStringLiteral("Kasse"); }, "<title>Kasse</title>"},
      {"page minimum", [&] { page.minimumWidth = 999; }, "min-width:999px"},
      {"message", [&] { s.messageBox(QStringLiteral("Bitte wählen")); }, "Bitte wählen"},
      {"message answered",
       [&] { s.dispatch(eventOf(QStringLiteral("_msg"), QStringLiteral("ok"))); }, "</form>"},
      {"call later", [&] { s.callLater(250, [] {}); }, "load delay:250ms"},
  };
  bool changed = false;
  take(s);
  for (const Case& c : cases) {
    const std::string before = take(s, &changed);
    EXPECT_FALSE(changed) << c.what;
    c.change();
    const std::string after = take(s, &changed);
    EXPECT_TRUE(changed) << c.what;
    EXPECT_TRUE(after != before) << c.what;
    EXPECT_TRUE(contains(after, c.shows)) << c.what;
    // The page taken again is what rendering shows now.
    EXPECT_TRUE(take(s) == fresh(s)) << c.what;
  }
  EXPECT_FALSE(contains(take(s), "Bitte wählen"));
}

// A page nothing changed in is not rendered again: a plain request and an
// event whose handlers change nothing take the last rendering.
TEST_F(PageReuse, UnchangedPageIsNotRenderedAgain) {
  OneLabelSession s;
  bool changed = false;
  const std::string first = take(s, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(s.label->renderings, 1);
  EXPECT_EQ(take(s, &changed), first);
  EXPECT_FALSE(changed);
  s.dispatch(eventOf(QString(), QStringLiteral("shown")));
  s.dispatch(eventOf(QStringLiteral("Knopf"), QStringLiteral("action")));
  std::string none;
  EXPECT_FALSE(s.takeFragment(none, false));
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(s.label->renderings, 1);

  // A value set again unchanged is no change either.
  s.label->text = QStringLiteral("eins");
  EXPECT_EQ(take(s), first);
  EXPECT_EQ(s.label->renderings, 1);

  s.label->text = QStringLiteral("zwei");
  EXPECT_TRUE(contains(take(s, &changed), ">zwei</div>"));
  EXPECT_TRUE(changed);
  EXPECT_EQ(s.label->renderings, 2);
}

// Beyond the bytes all sessions may keep, pages are rendered for every
// answer, and right; a session gives back what it kept when it ends.
TEST_F(PageReuse, KeptRenderingsStayWithinTheirLimit) {
  const std::size_t held = web::WebSession::renderingsHeld();
  {
    OneLabelSession kept;
    const std::string page = take(kept);
    EXPECT_EQ(web::WebSession::renderingsHeld(), held + page.size());

    web::WebSession::setRenderingsLimit(held + page.size() + 10);
    OneLabelSession beyond;
    beyond.label->text = QStringLiteral("anders");
    EXPECT_TRUE(contains(take(beyond), ">anders</div>"));
    EXPECT_TRUE(contains(take(beyond), ">anders</div>"));
    EXPECT_EQ(beyond.label->renderings, 2);
    EXPECT_EQ(web::WebSession::renderingsHeld(), held + page.size());
    beyond.label->text = QStringLiteral("drei");
    EXPECT_TRUE(contains(take(beyond), ">drei</div>"));
  }
  EXPECT_EQ(web::WebSession::renderingsHeld(), held);
  web::WebSession::setRenderingsLimit(64u << 20);
}

// An answer to an event carries only the controls whose rendering changed,
// each as its element, to a browser that shows the page last sent; the
// page with them put in place is the page rendered whole (in debug builds
// the session itself compares the two with every answer). Another page
// shown, and a browser that shows a page other than the one last sent, get
// the whole page.
TEST(PageParts, AnswersCarryWhatChanged) {
  using Answer = web::WebSession::Answer;
  OneLabelSession s;
  web::Page& page = s.page;
  const int L = web::LockLeft | web::LockTop;
  auto* box = web::makeChild<web::Container>(&page, QStringLiteral("Box"), 10, 10, 600, 500, L, QString(), 1);
  auto* text = web::makeChild<web::Label>(box, QStringLiteral("Text"), 1, 2, 30, 40, L, QString(), 0);
  web::makeChild<web::TextField>(box, QStringLiteral("Feld"), 5, 30, 70, 22, L, QString(), 2);
  auto* timer = web::makeChild<web::Timer>(box, QStringLiteral("Uhr"), 0, 0, 0, 0, L, QString(), 3);
  auto* inner = web::makeChild<web::Container>(box, QStringLiteral("Innen"), 100, 100, 300, 200, L, QString(), 4);
  auto* deep = web::makeChild<web::Label>(inner, QStringLiteral("Tief"), 1, 1, 90, 20, L, QString(), 0);
  deep->text = QStringLiteral("Łódź");
  auto* dialog = web::makeChild<web::Dialog>(&page, QStringLiteral("Dlg"), 20, 20, 200, 100, L, QString(), 2);
  web::makeChild<web::Button>(dialog, QStringLiteral("OK"), 5, 5, 50, 20, L, QString(), 0)->caption =
      QStringLiteral("OK");
  std::string shown;
  s.takePage(shown);

  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> ids;  // of the elements sent; empty: the whole page
    const char* absent = nullptr;  // not in the page afterwards
  };
  const std::vector<Case> cases = {
      {"a label", [&] { text->text = QStringLiteral("Neu & mehr"); }, {"Box.Text"}},
      {"two controls", [&] { text->left = 3; s.label->text = QStringLiteral("zwei"); }, {"Zahl", "Box.Text"}},
      {"a timer on", [&] { timer->mode = 1; }, {"Box.Uhr"}},
      {"a dialog shown", [&] { dialog->show(); }, {"web-slot:Dlg"}},
      {"a control in the dialog", [&] { dialog->children().front()->left = 9; }, {"Dlg.OK"}},
      {"a message", [&] { s.messageBox(QStringLiteral("Bitte wählen")); }, {"web-session"}},
      {"a child added",
       [&] { web::makeChild<web::Label>(box, QStringLiteral("Neu"), 0, 0, 9, 9, L, QString(), 20); }, {"Box"}},
      {"a dialog closed", [&] { dialog->close(); }, {"web-slot:Dlg"}},
      {"a dialog made",
       [&] { web::makeChild<web::Dialog>(&page, QStringLiteral("Neu"), 0, 0, 90, 90, L, QString(), 3)->show(); },
       {"web-dialogs"}},
      {"a dialog removed", [&] { page.remove(page.children().back().get()); }, {"web-dialogs"}},
      // A hidden control renders none of its children: it goes whole when
      // one of them changes, and with them when it is shown again.
      {"a container hidden", [&] { inner->visible = false; }, {"Box.Innen"}, "Box.Innen.Tief"},
      {"a control in a hidden container", [&] { deep->text = QStringLiteral("Ş"); }, {"Box.Innen"}, "Ş"},
      {"a container shown again", [&] { inner->visible = true; }, {"Box.Innen"}},
      {"another control shown", [&] { box->visible = false; }, {}, "Box.Text"},
      {"the title", [&] { page.title = QStringLiteral("Kasse"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t number = s.pageSequence();
    std::string out;
    EXPECT_EQ(s.takeAnswer(out, static_cast<long long>(number)), Answer::Unchanged);
    EXPECT_TRUE(out.empty());
    c.change();
    const Answer a = s.takeAnswer(out, static_cast<long long>(number));
    EXPECT_GT(s.pageSequence(), number);
    if (c.ids.empty()) {
      EXPECT_EQ(a, Answer::Page);
      EXPECT_TRUE(contains(out, "<form id=\"page\""));
      shown = out;
    } else {
      EXPECT_EQ(a, Answer::Parts);
      EXPECT_EQ(shoptest::partIds(out), c.ids);
      EXPECT_TRUE(shoptest::putPartsInPlace(shown, out));
    }
    EXPECT_EQ(shown, fresh(s));
    if (c.absent) {
      EXPECT_FALSE(contains(shown, c.absent)) << shown;
    }
  }
  EXPECT_FALSE(contains(shown, "Łódź"));
  box->visible = true;
  EXPECT_TRUE(contains(fresh(s), "\"Box.Innen.Tief\""));
  EXPECT_TRUE(contains(fresh(s), "Ş"));

  // A browser that shows an older page gets the whole page, changed or not.
  const std::uint64_t number = s.pageSequence();
  text->text = QStringLiteral("wieder");
  std::string out;
  EXPECT_EQ(s.takeAnswer(out, static_cast<long long>(number) - 1), Answer::Page);
  EXPECT_EQ(out, fresh(s));
  out.clear();
  EXPECT_EQ(s.takeAnswer(out, static_cast<long long>(number) - 1), Answer::Page);
  EXPECT_EQ(out, fresh(s));
  // One that does not say gets the whole page when it changed.
  out.clear();
  EXPECT_EQ(s.takeAnswer(out, -1), Answer::Unchanged);
  text->text = QStringLiteral("noch einmal");
  EXPECT_EQ(s.takeAnswer(out, -1), Answer::Page);
  EXPECT_EQ(out, fresh(s));
}

// Whether an answer carries parts or the whole page is decided by one rule
// whether renderings are checked or not (debug or release builds), and each
// part sent is rendered once.
TEST(PageParts, OneRuleWithAndWithoutTheCheckAndEachPartRenderedOnce) {
  using Answer = web::WebSession::Answer;
  std::vector<std::vector<Answer>> runs;
  for (const bool check : {false, true}) {
    SCOPED_TRACE(check);
    web::WebSession::setRenderingCheck(check);
    OneLabelSession s;
    const int L = web::LockLeft | web::LockTop;
    auto* big = web::makeChild<web::Label>(&s.page, QStringLiteral("Gross"), 1, 30, 50, 20, L, QString(), 1);
    big->text = QString(8000, QLatin1Char('x'));
    std::string shown;
    s.takePage(shown);
    std::vector<Answer> answers;
    // (The page is not rendered whole in between: that would measure it.)
    const auto answer = [&](const std::function<void()>& change, int renderings) {
      change();
      std::string out;
      const int before = s.label->renderings;
      answers.push_back(s.takeAnswer(out, static_cast<long long>(s.pageSequence())));
      EXPECT_EQ(s.label->renderings - before, renderings);
      if (answers.back() == Answer::Parts) EXPECT_TRUE(shoptest::putPartsInPlace(shown, out));
      else shown = out;
    };
    // The page shrinks by parts; a part then about a third of the page last
    // rendered whole still goes as a part, rendered once.
    answer([&] { big->text = QStringLiteral("klein"); }, check ? 1 : 0);
    answer([&] { s.label->text = QString(1500, QLatin1Char('y')) + QStringLiteral("Ł"); }, check ? 2 : 1);
    answer([&] { s.label->text = QString(2500, QLatin1Char('z')) + QStringLiteral("王"); }, check ? 2 : 1);
    EXPECT_EQ(shown, fresh(s));
    runs.push_back(answers);
  }
#ifdef NDEBUG
  web::WebSession::setRenderingCheck(false);
#else
  web::WebSession::setRenderingCheck(true);
#endif
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(runs[0], (std::vector<Answer>{Answer::Parts, Answer::Parts, Answer::Parts}));
}

// A label whose rendering reads a text its state leaves out (a fault of
// the kind the comparison finds).
class DriftingLabel : public web::Label {
 public:
  using web::Label::Label;
  void render(std::string& out) const override {
    Label::render(out);
    out += "<i>";
    out += unfolded.toStdString();
    out += "</i>";
  }
  QString unfolded = QStringLiteral("alt");
};

// Without the strict check of debug builds, sampled answers are compared
// with a whole rendering all the same: a difference is answered with the
// whole page rendered anew (never an old page), and counted.
TEST(PageParts, SampledComparisonAnswersADifferenceWithTheWholePage) {
  using Answer = web::WebSession::Answer;
  web::WebSession::setRenderingCheck(false);
  web::WebSession::setRenderingSample(1);
  OneLabelSession s;
  auto* drifting = web::makeChild<DriftingLabel>(&s.page, QStringLiteral("Drift"), 1, 40, 50, 20,
                                                 web::LockLeft | web::LockTop, QString(), 1);
  std::string out;
  s.takePage(out);
  ASSERT_TRUE(contains(out, "<i>alt</i>"));
  const std::uint64_t before = web::WebSession::renderingDifferences();

  // Parts that would leave the browser an old page: the whole page goes.
  drifting->unfolded = QStringLiteral("Ærø");
  s.label->text = QStringLiteral("zwei");
  out.clear();
  EXPECT_EQ(s.takeAnswer(out, static_cast<long long>(s.pageSequence())), Answer::Page);
  EXPECT_TRUE(contains(out, "<i>Ærø</i>"));
  EXPECT_TRUE(contains(out, "zwei"));
  EXPECT_EQ(web::WebSession::renderingDifferences(), before + 1);

  // A page taken from the last rendering: the fresh one goes instead.
  drifting->unfolded = QStringLiteral("王");
  out.clear();
  s.takePage(out);
  EXPECT_TRUE(contains(out, "<i>王</i>"));
  EXPECT_EQ(out, fresh(s));
  EXPECT_EQ(web::WebSession::renderingDifferences(), before + 2);

  // Nothing differs: parts as usual, nothing counted.
  s.label->text = QStringLiteral("drei");
  out.clear();
  EXPECT_EQ(s.takeAnswer(out, static_cast<long long>(s.pageSequence())), Answer::Parts);
  EXPECT_EQ(web::WebSession::renderingDifferences(), before + 2);

  web::WebSession::setRenderingSample(50);
#ifndef NDEBUG
  web::WebSession::setRenderingCheck(true);
#endif
}
