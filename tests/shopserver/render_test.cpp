// The web layer's rendering into UTF-8 bytes: escaping in one pass, parts
// kept between renderings only while their control is unchanged, and the
// listen backlog of the server.
#include "web/Control.h"
#include "web/FormControls.h"
#include "web/Html.h"
#include "web/WebServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

// Control::render appends to its argument, so each call here starts from an empty string and
// returns one complete rendering.
std::string render(const web::Control& c) {
  std::string out;
  c.render(out);
  return out;
}

// The search compares bytes, so text beyond ASCII has to be given as UTF-8.
bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

// The appending functions must give the same bytes as the ones that return a QString. The texts
// cover what a direct conversion can get wrong: a null string, characters of two to four bytes, a
// surrogate pair that must become one character, the three kinds of line end, and a zero character
// that must not end the text.
TEST(WebHtml, AppendEscapedWritesTheEscapedTextAsUtf8) {
  const QString texts[] = {
      QString(),
      QStringLiteral("plain"),
      QStringLiteral("<a href=\"x\">'&'</a>"),
      QStringLiteral("Größe 5 – 12,90 € „neu“"),
      QString::fromUtf8("Ball \xF0\x9F\x8F\x90 rund"),  // a pair of surrogates
      QStringLiteral("a\r\nb\nc\rd"),
      QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"),
  };
  for (const QString& t : texts) {
    // Both functions add to what is already there, so every text gets new, empty strings.
    std::string plain, lines;
    web::appendEscaped(plain, t);
    web::appendEscapedLines(lines, t);
    EXPECT_EQ(plain, web::escape(t).toStdString()) << t.toStdString();
    EXPECT_EQ(lines, web::escapeLines(t).toStdString()) << t.toStdString();
  }
  // A lone surrogate cannot be written as UTF-8: the replacement character.
  std::string lone;
  // The replacement character takes three bytes, and the x after the lone surrogate must not be
  // swallowed with it.
  web::appendEscaped(lone, QString(QChar(0xD800)) + QStringLiteral("x"));
  EXPECT_EQ(lone, "\xEF\xBF\xBDx");
}

// EscapedText may reuse its last result only while the text is equal. The same QString object
// changes its content here, so comparing the object's address would return the old escaping.
TEST(WebHtml, EscapedTextFollowsItsText) {
  web::EscapedText e;
  QString text = QStringLiteral("a<b");
  EXPECT_EQ(e.of(text), "a&lt;b");
  text += QStringLiteral("&");  // changed in place
  EXPECT_EQ(e.of(text), "a&lt;b&amp;");
  EXPECT_EQ(e.of(QStringLiteral("x\ny"), true), "x<br>y");
  // The text is the same as in the line before, but without the flag its line break stays. The
  // kept result therefore depends on the flag as well as on the text.
  EXPECT_EQ(e.of(QStringLiteral("x\ny")), "x\ny");
}

// Every kind of change to a control shows in the next rendering of a page
// rendered before: nothing kept from the last rendering goes stale.
TEST(WebRender, ChangedControlsShowTheirNewStateAtOnce) {
  // The controls are nested as page, box and then one control of each kind, so a change deep
  // inside has to reach the page's rendering through the box.
  web::Page page(QStringLiteral("Seite"));
  page.setBounds(0, 0, 800, 600);
  auto* box = web::makeChild<web::Container>(&page, QStringLiteral("Box"), 10, 10, 300, 200,
                                             web::LockLeft | web::LockTop, QStringLiteral("styA"), 0);
  auto* label = web::makeChild<web::Label>(box, QStringLiteral("Text"), 1, 2, 30, 40,
                                           web::LockLeft | web::LockTop, QString(), 0);
  label->text = QStringLiteral("Alt");
  auto* button = web::makeChild<web::Button>(box, QStringLiteral("Knopf"), 5, 6, 70, 22,
                                             web::LockLeft | web::LockTop, QString(), 1);
  button->caption = QStringLiteral("Drücken");
  auto* field = web::makeChild<web::TextField>(box, QStringLiteral("Feld"), 5, 30, 70, 22,
                                               web::LockLeft | web::LockTop, QString(), 2);
  auto* popup = web::makeChild<web::PopupMenu>(box, QStringLiteral("Liste"), 5, 60, 70, 22,
                                               web::LockLeft | web::LockTop, QString(), 3);
  popup->rows = {QStringLiteral("Vorkasse"), QStringLiteral("Rechnung")};
  auto* check = web::makeChild<web::CheckBox>(box, QStringLiteral("Haken"), 5, 90, 70, 22,
                                              web::LockLeft | web::LockTop, QString(), 4);
  check->caption = QStringLiteral("AGB");
  auto* link = web::makeChild<web::Link>(box, QStringLiteral("Verweis"), 5, 120, 70, 22,
                                         web::LockLeft | web::LockTop, QString(), 5);
  link->text = QStringLiteral("Impressum");

  // A case passes when the new text is found and the old one is gone. Where a change removes
  // nothing, gone is "@", a character that this page doesn't contain.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string shows;  // in the rendering after the change
    std::string gone;   // no longer in it
  };
  // The cases run in this order on the same page and build on each other: the in-place changes
  // extend the value set just before, "enabled again" needs the disabled button, and the added
  // child's id begins with the holder's new name. Moving or removing one can break those after it.
  const std::vector<Case> cases = {
      {"label text", [&] { label->text = QStringLiteral("Neu & mehr"); }, ">Neu &amp; mehr</div>",
       ">Alt</div>"},
      {"label text changed in place", [&] { label->text += QStringLiteral("!"); }, ">Neu &amp; mehr!</div>",
       ">Neu &amp; mehr</div>"},
      {"button caption", [&] { button->caption = QStringLiteral("Los"); }, ">Los</button>", "Drücken"},
      {"field text", [&] { field->text = QStringLiteral("<x>"); }, "value=\"&lt;x&gt;\"", "value=\"\""},
      {"field cue", [&] { field->cueText = QStringLiteral("Name"); }, "placeholder=\"Name\"", "@"},
      {"popup rows", [&] { popup->rows[1] = QStringLiteral("Nachnahme"); }, ">Nachnahme</option>",
       ">Rechnung<"},
      {"popup choice", [&] { popup->listIndex = 1; }, "<option value=\"1\" selected>", "hidden selected"},
      {"check box caption", [&] { check->caption = QStringLiteral("Widerruf"); }, ">Widerruf</label>",
       ">AGB<"},
      {"link text", [&] { link->text = QStringLiteral("AGB\nlesen"); }, ">AGB<br>lesen</a>", ">Impressum<"},
      {"style", [&] { box->style = QStringLiteral("styB"); }, "class=\"web-ctl web-container styB\"", "styA"},
      {"style changed in place", [&] { box->style += QStringLiteral("x"); }, "web-container styBx\"",
       "web-container styB\""},
      {"disabled", [&] { button->enabled = false; }, "class=\"web-ctl web-button web-disabled\"",
       "class=\"web-ctl web-button\""},
      {"enabled again", [&] { button->enabled = true; }, "class=\"web-ctl web-button\"",
       "web-button web-disabled"},
      {"holder renamed: the children's ids follow", [&] { box->setName(QStringLiteral("Rahmen")); },
       "id=\"Rahmen.Knopf\"", "Box."},
      {"position", [&] { label->left = 77; }, "left:77px", "left:1px;"},
      {"hidden", [&] { label->visible = false; }, "display:none;", "@"},
      {"child added",
       [&] {
         // The child is added to a box that has been rendered many times, so a kept rendering of
         // its content must be given up when the list of children grows.
         auto* l =
             web::makeChild<web::Label>(box, QStringLiteral("Neu"), 0, 0, 9, 9, web::LockLeft, QString(), 9);
         l->text = QStringLiteral("dazu");
       },
       "id=\"Rahmen.Neu\"", "@"},
  };
  // This first rendering fills whatever the controls keep. Without it the first change would meet
  // nothing that could be stale.
  std::string before = render(page);
  for (const Case& c : cases) {
    // Nothing is called to announce the change: the controls' fields are assigned directly, so
    // render itself has to notice it.
    c.change();
    const std::string after = render(page);
    EXPECT_TRUE(contains(after, c.shows)) << c.what;
    EXPECT_FALSE(contains(after, c.gone)) << c.what;
    // Rendering again without a change gives the same bytes.
    EXPECT_EQ(render(page), after) << c.what;
    before = after;
  }
}

TEST(WebRender, PaletteCloseBoxIsUtf8) {
  web::Page page(QStringLiteral("Seite"));
  auto* palette = web::makeChild<web::Dialog>(&page, QStringLiteral("Palette"), 10, 10, 200, 100,
                                              web::LockLeft, QString(), 0);
  palette->kind = web::Dialog::Kind::Palette;
  // The dialog has to be shown for its close box to appear in the page.
  palette->show();
  const std::string html = render(page);
  // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
  // the "e" of "en" would be read as part of it.
  EXPECT_TRUE(contains(html,
                       "aria-label=\"Schlie\xC3\x9F"
                       "en\""))
      << html;
  // These two bytes are the multiplication sign used as the button's face.
  EXPECT_TRUE(contains(html, ">\xC3\x97</button>")) << html;
}

// A class opening the shop at once: connections beyond the library's
// backlog of 5 wait in the system's queue instead of being dropped.
TEST(WebServer, ListenBacklogHoldsAClass) {
  // Empty files are enough for the assets, since no request is made in this test.
  QTemporaryDir dir;
  for (const char* name : {"htmx.min.js", "idiomorph.min.js", "shop.js"}) {
    QFile f(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  web::WebServer::Options o;
  // With port 0 the system picks a free one, which is read back through server.port() after bind.
  // Parallel runs then don't compete for a fixed port.
  o.port = 0;
  o.assetsFolder = dir.path();
  // No session is opened and no page is built here, so both callbacks return nothing of use.
  web::WebServer server(
      o, [](const QString&) -> std::shared_ptr<web::WebSession> { return nullptr; },
      [](web::BrowserPlatform) { return QString(); });
  // From here on the system completes connections by itself, up to the backlog, without the server
  // calling accept. That makes the number of successful connections a measure of the queue.
  ASSERT_TRUE(server.bind());
  // Bound and listening, but nothing accepts: every connection stays queued.
  constexpr int kConnections = 64;
  std::vector<int> socks;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(server.port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (int i = 0; i < kConnections; ++i) {
    // Non-blocking, so connect returns at once and a full queue can't hold up the loop. Its return
    // value is not looked at, because a connection still in progress counts as an error there; the
    // outcome is read further below.
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(s, 0);
    socks.push_back(s);
    ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  }
  int connected = 0;
  // One deadline for all sockets together: the test waits at most about five seconds in total, not
  // five for each of the 64.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int s : socks) {
    pollfd p{s, POLLOUT, 0};
    // The time left shrinks from socket to socket and can fall below zero. It is raised to 0 for
    // poll, which would take a negative timeout as waiting without end; with 0 it still reports a
    // socket that is already connected.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) == 1) {
      // poll also returns 1 for a connection that failed, so being ready proves nothing yet.
      // SO_ERROR holds the result of the connect, and 0 means that it succeeded.
      int err = 0;
      socklen_t len = sizeof err;
      getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len);
      if (err == 0) ++connected;
    }
  }
  // The sockets are closed before the count is checked, so they are released whatever the result.
  for (int s : socks) ::close(s);
  EXPECT_EQ(connected, kConnections);
}
