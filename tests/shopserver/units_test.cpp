// The web layer's and the shop's parts without HTTP: escaping, request
// parsing, styles and their CSS, pictures, dialogs, the cart's money rules.
#include "CartItem.h"
#include "HTMLDialog.h"
#include "LoginDialog.h"
#include "LoginGuard.h"
#include "MainPage.h"
#include "OpenStores.h"
#include "PictureCanvas.h"
#include "ServerFieldMaps.h"
#include "Session.h"
#include "ShopApp.h"
#include "ShopDatabase.h"
#include "ShopStyles.h"
#include "ShopTestServer.h"
#include "StdDialog.h"
#include "WebUser.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/Transaction.h"
#include "global/VazizoduFieldTables.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VazizoduState.h"
#include "system/Platform.h"
#include "web/EventRequest.h"
#include "web/Html.h"
#include "web/Picture.h"
#include "web/Style.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <thread>

using namespace shop;

// Quotes and apostrophes are escaped as well as angle brackets and ampersands, so the result fits
// inside an attribute value of either quoting style. The ampersand of an entity the function
// writes itself must not be escaped a second time.
TEST(WebHtml, EscapesEveryMarkupCharacter) {
  EXPECT_EQ(web::escape(QStringLiteral("<a href=\"x\">'&'</a>")),
            QStringLiteral("&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;"));
  // "\r\n" gives one <br>, not two, and leaves no carriage return behind. The text is escaped
  // while the inserted breaks stay markup, so "<c>" from the input cannot be taken for a tag.
  EXPECT_EQ(web::escapeLines(QStringLiteral("a\r\nb\n<c>")), QStringLiteral("a<br>b<br>&lt;c&gt;"));
}

// An event name is the one thing a body must carry: without "_ev" there is no result, while a
// missing control just stays empty. Broken percent codes, bytes that are not UTF-8 and an encoded
// NUL refuse the whole body. A negative or overflowing "_arg" refuses nothing and reads as -1, the
// same as one not sent. Empty pairs, as in "&&&_ev=x&&", are skipped.
TEST(WebRequest, FormParsing) {
  struct Case {
    std::string body;
    bool ok;
    const char* control;
    const char* event;
    int argument;
  } cases[] = {
      {"_ctl=A.B&_ev=action&_arg=2", true, "A.B", "action", 2},
      {"_ev=shown", true, "", "shown", -1},
      {"_ctl=A&_ev=act+ion", true, "A", "act ion", -1},
      {"_ctl=%C3%A4&_ev=x", true, "\xc3\xa4", "x", -1},
      {"_ctl=A&_ev=x&_arg=-4", true, "A", "x", -1},
      {"_ctl=A&_ev=x&_arg=99999999999", true, "A", "x", -1},
      {"_ctl=A", false, "", "", -1},
      {"_ev=%zz", false, "", "", -1},
      {"_ev=%4", false, "", "", -1},
      {"_ev=%ff%fe", false, "", "", -1},
      {"_ev=a%00b", false, "", "", -1},
      {"", false, "", "", -1},
      {"&&&_ev=x&&", true, "", "x", -1},
  };
  // The table is run in one test, so each row is traced by its body; a failed ASSERT ends the test
  // there and leaves the later rows unchecked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const auto ev = web::parseEvent(c.body);
    ASSERT_EQ(ev.has_value(), c.ok);
    // A refused body has no event to look into, and reading through the empty optional would be
    // undefined.
    if (!c.ok) continue;
    EXPECT_EQ(ev->control, QString::fromUtf8(c.control));
    EXPECT_EQ(ev->event, QString::fromUtf8(c.event));
    EXPECT_EQ(ev->argument, c.argument);
  }
  // Fields carry the prefix "f:" in the body and are stored without it, so "f:L.UserNameField" is
  // found under "L.UserNameField". The value is percent-decoded but not escaped: "%3Cb%3E" arrives
  // as "<b>", and escaping is left to whoever writes it into a page.
  const auto fields = web::parseEvent("_ev=x&f:L.UserNameField=%3Cb%3E&_w=1280&_h=0&_dpr=2");
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->fields.at(QStringLiteral("L.UserNameField")), QStringLiteral("<b>"));
  EXPECT_EQ(fields->windowWidth, 1280);
  // A height of 0 is kept as a sent value.
  EXPECT_EQ(fields->windowHeight, 0);
  EXPECT_EQ(fields->pixelRatio, 2.0);
  // The width the browser's scroll bars take: 0 to 100 pixels, else not sent.
  const struct {
    const char* body;
    int scrollbar;
  } scrollbars[] = {
      {"_ev=x&_sb=15", 15}, {"_ev=x&_sb=0", 0}, {"_ev=x", -1},
      {"_ev=x&_sb=-3", -1}, {"_ev=x&_sb=abc", -1}, {"_ev=x&_sb=500", -1},
  };
  for (const auto& c : scrollbars) {
    SCOPED_TRACE(c.body);
    const auto ev = web::parseEvent(c.body);
    // Out of range or unreadable widths (-3, abc, 500) must still give an event; just the width
    // falls back to -1.
    ASSERT_TRUE(ev);
    EXPECT_EQ(ev->scrollbarWidth, c.scrollbar);
  }
}

TEST(WebRequest, LimitsOfSizeAndFields) {
  std::string many = "_ev=x";
  // 300 pairs and the leading "_ev" make 301 fields, which is more than parseForm takes. The exact
  // limit is not pinned here.
  for (int i = 0; i < 300; ++i) many += "&a" + std::to_string(i) + "=1";
  EXPECT_FALSE(web::parseForm(many));
  // One byte beyond kMaxBody is enough for a refusal.
  EXPECT_FALSE(web::parseForm(std::string(web::kMaxBody + 1, 'a')));
}

// An id counts only with its full 32 characters in lower case; one character less or capital
// letters give an empty string, just as a missing cookie would.
TEST(WebRequest, SessionCookie) {
  const std::string id(32, 'a');
  EXPECT_EQ(web::sessionIdFromCookie("vxshop=" + id), QString::fromStdString(id));
  // The cookie is found between others, with the blank after the semicolon skipped.
  EXPECT_EQ(web::sessionIdFromCookie("x=1; vxshop=" + id + "; y=2"), QString::fromStdString(id));
  EXPECT_TRUE(web::sessionIdFromCookie("vxshop=" + std::string(31, 'a')).isEmpty());
  EXPECT_TRUE(web::sessionIdFromCookie("vxshop=" + std::string(32, 'A')).isEmpty());
  // The name has to match as a whole. A plain search for "vxshop=" would find it inside "xvxshop="
  // too and take another cookie's value.
  EXPECT_TRUE(web::sessionIdFromCookie("xvxshop=" + id).isEmpty());
  const QString a = web::newSessionId(), b = web::newSessionId();
  EXPECT_EQ(a.size(), 32);
  EXPECT_NE(a, b);
  // A new id has to pass the cookie parser's own test. If the generator's alphabet or length
  // changed without the parser, a browser would lose its session at the next request.
  EXPECT_EQ(web::sessionIdFromCookie("vxshop=" + a.toStdString()), a);
}

// Each row turns one style key and value into CSS, or into an empty string when the key is unknown
// or the value does not parse completely. Colours are eight hex digits with alpha last: B6 is 182,
// and 7F is 127 of 255, written 0.50. Text after a colour, as in "B6B6B6FF;}body{", drops the
// declaration instead of passing into the sheet. The shadow's first two lengths change places:
// "1px 2px" becomes "2px 1px".
TEST(WebStyle, Declarations) {
  using web::BrowserPlatform;
  struct Case {
    const char* key;
    const char* value;
    // The platform matters for fonts: "System" at the end of a list vanishes on the Mac and
    // becomes "Segoe UI", "Tahoma" on Windows. A list without a generic family gets sans-serif
    // appended, and sans-serif itself is written without quotes because CSS would take a quoted
    // one for a font's name.
    BrowserPlatform platform;
    const char* css;
  } cases[] = {
      {"text-color", "B6B6B6FF", BrowserPlatform::Other, "color: rgba(182, 182, 182, 1.00);"},
      {"text-color", "0000007F", BrowserPlatform::Other, "color: rgba(0, 0, 0, 0.50);"},
      {"text-color", "red", BrowserPlatform::Other, ""},
      {"misc-background", "gradient vertical 0 FCFCFCFF 1 D2D2D2FF", BrowserPlatform::Other,
       "background-image: linear-gradient(to bottom, rgba(252, 252, 252, 1.00) 0%, rgba(210, 210, 210, 1.00) "
       "100%);"},
      {"misc-background", "solid E6F0FFFF", BrowserPlatform::Other,
       "background-color: rgba(230, 240, 255, 1.00); background-image: none;"},
      {"border-top", "1px none B6B6B6FF", BrowserPlatform::Other,
       "border-top: 1px none rgba(182, 182, 182, 1.00);"},
      {"border-top", "1px solid B6B6B6FF;}body{", BrowserPlatform::Other, ""},
      {"corner-bottomright", "4%", BrowserPlatform::Other, "border-bottom-right-radius: 4%;"},
      {"text-decoration", "True false false false false", BrowserPlatform::Other,
       "font-weight: bold; font-style: normal; text-decoration: none;"},
      {"text-decoration", "false TRUE true false true", BrowserPlatform::Other,
       "font-weight: normal; font-style: italic; text-decoration: underline overline;"},
      {"shadow-text", "1px 2px 0px 0000007F", BrowserPlatform::Other,
       "text-shadow: 2px 1px 0px rgba(0, 0, 0, 0.50);"},
      {"padding-right", "-6px", BrowserPlatform::Other, "padding-right: -6px;"},
      {"text-font", "Arial,sans-serif,Lucida Grande,Verdana,System", BrowserPlatform::Mac,
       "font-family: \"Arial\", sans-serif, \"Lucida Grande\", \"Verdana\";"},
      {"text-font", "Arial,sans-serif,Lucida Grande,Verdana,System", BrowserPlatform::Windows,
       "font-family: \"Arial\", sans-serif, \"Lucida Grande\", \"Verdana\", \"Segoe UI\", \"Tahoma\";"},
      {"text-font", "Arial,Verdana", BrowserPlatform::Other,
       "font-family: \"Arial\", \"Verdana\", sans-serif;"},
      {"text-size", "9pt", BrowserPlatform::Other, "font-size: 9pt;"},
      {"unknown-key", "1px", BrowserPlatform::Other, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::string(" ") + c.value);
    // Converted to std::string, the result is compared with the expected text by content, and a
    // failure prints it readably.
    EXPECT_EQ(web::cssDeclarations(QLatin1String(c.key), QLatin1String(c.value), c.platform).toStdString(),
              c.css);
  }
}

TEST(ShopStyles, ListAndDictionaries) {
  const auto& list = styleList();
  ASSERT_EQ(list.size(), 33u);
  // Equal addresses show that the list is built once and handed out by reference, so pointers into
  // it stay usable between calls.
  EXPECT_EQ(&list, &styleList());
  // The first, the last and three positions between are pinned, so a style inserted or moved
  // before one of them shows up here. Names are compared exactly, with their mixed "sty" and
  // "Sty".
  EXPECT_EQ(list[0]->Name(), QStringLiteral("_DefaultStyle"));
  EXPECT_EQ(list[1]->Name(), QStringLiteral("styBGMain"));
  EXPECT_EQ(list[14]->Name(), QStringLiteral("StyCompanyHeader"));
  EXPECT_EQ(list[23]->Name(), QStringLiteral("styButton"));
  EXPECT_EQ(list[32]->Name(), QStringLiteral("styProductTypeHighlit"));
  const std::pair<const char*, std::size_t> counts[] = {
      {"styBGMain", 5},           {"styBGFooter", 1},     {"styPrice", 3},
      {"styFooterTableRow", 13},  {"styTableHeader", 10}, {"styTextgrayRight", 5},
      {"styTextdarkgrayBold", 4}, {"styButton", 12},      {"styButtonOld", 7},
      {"StyDialogHeadline", 3}};
  for (const auto& [name, n] : counts) {
    SCOPED_TRACE(name);
    auto s = makeStyle(QLatin1String(name));
    ASSERT_TRUE(s);
    // The address is taken before and after the dictionary is used: NormalValues has to hand out
    // the same dictionary on each call, not build a new one.
    const auto* first = &s->NormalValues();
    EXPECT_EQ(s->NormalValues().size(), n);
    EXPECT_EQ(first, &s->NormalValues());
    // The styles checked here have normal values alone; the sheet below accordingly has no
    // ":hover" rule.
    EXPECT_TRUE(s->HoverValues().empty());
    EXPECT_TRUE(s->PressedValues().empty());
    EXPECT_TRUE(s->VisitedValues().empty());
  }
  EXPECT_EQ(sharedStyle(QStringLiteral("styButton")), sharedStyle(QStringLiteral("styButton")));
  // sharedStyle does not know this name, although the list holds it and makeStyle builds it. A
  // caller has to be ready for null.
  EXPECT_EQ(sharedStyle(QStringLiteral("styBGMain")), nullptr);
  const QString css = styleSheet(web::BrowserPlatform::Other);
  // One rule per style: a second ".styBGMain {" would mean that the style was written twice.
  EXPECT_EQ(css.count(QStringLiteral(".styBGMain {")), 1);
  EXPECT_FALSE(css.contains(QStringLiteral(":hover")));
  EXPECT_TRUE(
      css.contains(QStringLiteral(".styBGFooter { background-color: rgba(197, 197, 197, 1.00); "
                                  "background-image: none; }")));
}

TEST(ShopPicture, CanvasPlacement) {
  struct Case {
    int gw, gh, pw, ph, x, y, w, h;
  } cases[] = {{145, 145, 200, 100, 0, 36, 145, 72},
               {100, 60, 50, 50, 20, 0, 60, 60},
               {100, 60, 30, 40, 27, 0, 45, 60},
               {138, 98, 138, 98, 0, 0, 138, 98}};
  for (const Case& c : cases) {
    const auto p = PictureCanvas::place(c.gw, c.gh, c.pw, c.ph);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.w, c.w);
    EXPECT_EQ(p.h, c.h);
  }
}

// The box is a limit for both sides, and the tighter one decides. 300 by 200 in 145 by 145 gives
// 145 by 96.67, cut to 96. 50 by 40 in 138 by 98 is enlarged by 98 / 40 = 2.45 to 122.5 by 98, so
// 122 by 98.
TEST(ShopPicture, ImageSetSizes) {
  struct Case {
    int pw, ph, bw, bh, w, h;
  } cases[] = {{276, 98, 138, 98, 138, 49},
               {300, 200, 145, 145, 145, 96},
               {1000, 300, 138, 98, 138, 41},
               {50, 40, 138, 98, 122, 98}};
  for (const Case& c : cases) {
    // Sizes are all that makeImageSet needs here; the picture has no image bytes.
    web::Picture p;
    p.pixelWidth = c.pw;
    p.pixelHeight = c.ph;
    const auto set = web::makeImageSet(p, c.bw, c.bh);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->width, c.w);
    EXPECT_EQ(set->height, c.h);
  }
}

TEST(ShopPicture, HeadersOfPngAndJpeg) {
  // The smallest readable PNG start: 8 bytes of signature, 4 of chunk length, "IHDR", then width
  // and height as big-endian 32-bit numbers. 0x0114 is 276 and 0x62 is 98. The length 24 has to be
  // given, because the text contains NUL bytes and would otherwise end at the first.
  QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x14\0\0\0\x62", 24);
  const auto p = web::readPicture(png);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pixelWidth, 276);
  EXPECT_EQ(p->pixelHeight, 98);
  // A JPEG has no fixed place for its size, so the reader must walk the segments. The first, FF
  // E0, has length 4, which counts its own two bytes and "xx", and is skipped. The frame header FF
  // C0 follows with its length, the precision 8 and then the height before the width, the reverse
  // of PNG.
  QByteArray jpeg("\xff\xd8\xff\xe0\0\x04xx\xff\xc0\0\x11\x08\0\x62\x01\x14", 17);
  const auto j = web::readPicture(jpeg);
  ASSERT_TRUE(j);
  EXPECT_EQ(j->mimeType, QStringLiteral("image/jpeg"));
  EXPECT_EQ(j->pixelWidth, 276);
  EXPECT_EQ(j->pixelHeight, 98);
  EXPECT_FALSE(web::readPicture(QByteArray("kein Bild")));
  // Ten bytes end right after the marker FF C0, before the segment's length and size. The reader
  // has to notice the end and give no picture.
  EXPECT_FALSE(web::readPicture(jpeg.left(10)));
}

TEST(ShopDialogs, StdDialogButtonsAndHandlers) {
  StdDialog d(QStringLiteral("StdDialog1"));
  d.setProperties(QStringLiteral("Keine Zahlungsart"), QStringLiteral("Bitte wählen Sie eine Zahlungsweise."),
                  QStringLiteral("OK"), QString());
  // An empty second caption leaves the dialog with the OK button alone.
  EXPECT_FALSE(d.CancelButton->visible);
  EXPECT_EQ(d.OKButton->style, QStringLiteral("styButtonOK"));
  // These captions mark the second button as a refusal and give it the cancel style. The words are
  // matched in German and English; the first button keeps its OK style whatever its caption says.
  for (const char* refusal : {"Abbrechen", "Abbruch", "Cancel", "Nein", "No"}) {
    d.setProperties(QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("Beenden"),
                    QLatin1String(refusal));
    EXPECT_TRUE(d.CancelButton->visible);
    EXPECT_EQ(d.CancelButton->style, QStringLiteral("styButtonCancel"));
    EXPECT_EQ(d.OKButton->style, QStringLiteral("styButtonOK"));
  }
  d.setProperties(QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("Einkaufen"),
                  QStringLiteral("zur Kasse"));
  // "zur Kasse" is a second choice and no refusal, so the button goes back to the plain style.
  // This also shows that setProperties sets the style anew and leaves nothing from the loop
  // before.
  EXPECT_EQ(d.CancelButton->style, QStringLiteral("styButton"));

  d.show();
  int raised = 0;
  // The handler's result decides whether the dialog stays: the first call raises the count to 1
  // and returns true, the second raises it to 2 and returns false.
  d.OKClicked = [&](StdDialog*) { return ++raised < 2; };  // first keeps open, second closes
  d.OKButton_Action();
  EXPECT_TRUE(d.isShown());
  d.OKButton_Action();
  EXPECT_FALSE(d.isShown());
  EXPECT_EQ(raised, 2);
  // A handler that detaches itself.
  d.show();
  d.CancelClicked = [&](StdDialog* self) {
    // The assignment drops the stored handler while it is still running, so the dialog must not
    // depend on that member during the call or after it.
    self->CancelClicked = nullptr;
    return false;
  };
  d.CancelButton_Action();
  EXPECT_FALSE(d.isShown());
  // The dialog must not put the handler back once the call has returned.
  EXPECT_FALSE(d.CancelClicked);
}

TEST(ShopDialogs, HtmlDialogDesign) {
  HTMLDialog d(QStringLiteral("HTMLDialog1"));
  // The design has one usable button, which closes the dialog without any handler set.
  EXPECT_FALSE(d.CancelButton->enabled);
  EXPECT_EQ(d.OKButton->caption, QStringLiteral("Schließen"));
  d.showData(QStringLiteral("<p>x</p>"));
  // The text is shown as HTML and kept as given; a caller with plain text has to escape it first.
  EXPECT_EQ(d.HTMLViewer1->html, QStringLiteral("<p>x</p>"));
  d.show();
  d.OKButton_Action();
  EXPECT_FALSE(d.isShown());
}

// The height is 600 at most and otherwise the window's less 50: 466 gives 416 and 400 gives 350.
// The width does not follow the same rule: 580 still stands in a window of 600, while a window of
// 560 gives 460, which is 100 less than the window.
TEST(ShopPage, HtmlDialogShrinksWithTheWindow) {
  struct Case {
    int w, h, dw, dh;
  } cases[] = {{950, 466, 580, 416}, {600, 400, 580, 350}, {1200, 800, 580, 600}, {560, 800, 460, 600}};
  for (const Case& c : cases) {
    // A new page for each case, because a dialog once shrunk would carry its size into the next
    // one.
    MainPage page;
    page.resized(c.w, c.h);
    EXPECT_EQ(page.HTMLDialog1->width, c.dw);
    EXPECT_EQ(page.HTMLDialog1->height, c.dh);
  }
  MainPage page;
  page.resized(600, 400);
  page.resized(1200, 800);
  // On a fresh page the 1200 by 800 window gives a height of 600; after the small window the 350
  // remains.
  EXPECT_EQ(page.HTMLDialog1->height, 350);  // never made larger again
}

TEST(ShopPage, OneContainerVisibleAtATime) {
  MainPage page;
  // A container counts as shown only when it is both visible and enabled. The casts give the list
  // one element type, which the loop's braces need for four different classes.
  auto visible = [&] {
    QStringList v;
    for (web::Container* c : {static_cast<web::Container*>(page.MainContainer1),
                              static_cast<web::Container*>(page.CartContainer1),
                              static_cast<web::Container*>(page.CashierContainer1),
                              static_cast<web::Container*>(page.RegisterContainer1)})
      if (c->visible && c->enabled) v << c->name();
    return v;
  };
  EXPECT_EQ(visible(), QStringList{QStringLiteral("MainContainer1")});
  page.showCashierContainer();
  page.showCashierContainer();
  EXPECT_EQ(visible(), QStringList{QStringLiteral("CashierContainer1")});
  // Showing the checkout again while it is already open changes no visibility but refreshes its
  // contents a second time.
  EXPECT_EQ(page.CashierContainer1->refreshCount, 2);
  page.showRegisterContainer();
  EXPECT_EQ(visible(), QStringList{QStringLiteral("RegisterContainer1")});
  // The count is set once before the control's opening handler has run and once after it, so
  // UpdateCart has to cope with both. The number is written without a thousands separator.
  page.HeaderContainer1->UpdateCart(1234);
  page.HeaderContainer1->SegmentedControl1_Shown();
  page.HeaderContainer1->UpdateCart(1234);
  EXPECT_EQ(page.HeaderContainer1->SegmentedControl1->captions[0], QStringLiteral("Warenkorb: 1234"));
  // A count below zero shows the bare word, as an empty cart does after logout.
  page.HeaderContainer1->UpdateCart(-3);
  EXPECT_EQ(page.HeaderContainer1->SegmentedControl1->captions[0], QStringLiteral("Warenkorb"));
}

TEST(ShopApp, CommandLine) {
  QString error;
  // The values by their places, options among them or not.
  auto line = App::parseCommandLine(
      {QStringLiteral("ShopServer"), QStringLiteral("/w"), QStringLiteral("/p.sqlite"),
       QStringLiteral("--port=8080"), QStringLiteral("-86400.5"), QStringLiteral("/v.sqlite")},
      error);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->hasValues);
  EXPECT_EQ(line->port, 8080);
  EXPECT_EQ(line->workingFolder, QStringLiteral("/w"));
  EXPECT_EQ(line->preferenceFile, QStringLiteral("/p.sqlite"));
  // Values are read strictly by place, and an option is not taken out first. "--port=8080" stands
  // in place 3, so it is read as the database file and as the port as well. Place 4 gives the
  // offset, and "/v.sqlite" in place 5 goes into none of the values.
  EXPECT_EQ(line->databaseFile, QStringLiteral("--port=8080"));
  EXPECT_EQ(line->clockOffset, -86400.5);
  line = App::parseCommandLine({QStringLiteral("S"), QStringLiteral("/ein Ordner/mit Blank"),
                                QStringLiteral("/p"), QStringLiteral("/v"), QStringLiteral("3600")},
                               error);
  ASSERT_TRUE(line);
  // Without the option the port is 9192. The folder with blanks arrives as one element and stays
  // whole.
  EXPECT_EQ(line->port, 9192);
  EXPECT_EQ(line->workingFolder, QStringLiteral("/ein Ordner/mit Blank"));
  // Fewer than five elements: no values at all, the offset 0.
  for (const QStringList& few : {QStringList{QStringLiteral("S")},
                                 QStringList{QStringLiteral("S"), QStringLiteral("/w"), QStringLiteral("/p"),
                                             QStringLiteral("3600")}}) {
    line = App::parseCommandLine(few, error);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->hasValues);
    EXPECT_EQ(line->workingFolder, QString());
    EXPECT_EQ(line->clockOffset, 0);
    EXPECT_EQ(line->port, 9192);
  }
  EXPECT_EQ(App::leadingNumber(QStringLiteral("abc")), 0);
  // An exponent belongs to the number, and the text after it is ignored: "1e3x" is 1000.
  EXPECT_EQ(App::leadingNumber(QStringLiteral("1e3x")), 1000);
  EXPECT_EQ(App::leadingNumber(QStringLiteral("0")), 0);
}

// The folder is chosen in a fixed order: a path named in mMainAppWorkingDirPath, then the support
// folder, then the one beside the desktop program. The test goes through these by global
// overrides, which have to be cleared at the end because other tests run in the same process.
TEST(ShopApp, TheWorkingFolderIsFoundWithoutAsking) {
  QTemporaryDir dir;
  const QString root = dir.path();
  QDir(root).mkpath(QStringLiteral("prog/bin/Helpers/ShopServer"));
  Pathkit::setApplicationFolderOverride(root + QStringLiteral("/prog/bin/Helpers/ShopServer"));
  // A path left here by an earlier call would win over both overrides set in this test.
  Vazizodu::mMainAppWorkingDirPath.clear();
  // A writable support folder: "Arbeitsdateien" is made there, hidden,
  // and found by the next call.
  Pathkit::setAppSupportOverride(root + QStringLiteral("/support"));
  FolderItem work = App::WorkingDirectory();
  EXPECT_EQ(work.nativePath(), root + QStringLiteral("/support/Arbeitsdateien"));
  EXPECT_TRUE(QFileInfo(work.nativePath()).isDir());
  EXPECT_EQ(App::WorkingDirectory().nativePath(), work.nativePath());
  // No usable support folder (a file stands where it would be): the
  // folder beside the desktop program, only when it exists.
  QFile blocker(root + QStringLiteral("/datei"));
  // No folder can be made below a plain file, whatever rights the test runs with; that makes this
  // a dependable way to an unusable support folder.
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Pathkit::setAppSupportOverride(root + QStringLiteral("/datei/support"));
  EXPECT_TRUE(App::WorkingDirectory().isNull());
  // Looking for the folder beside the program must not create it. It is expected in "prog/bin",
  // two levels above the server's own folder.
  EXPECT_FALSE(QFile::exists(root + QStringLiteral("/prog/bin/Arbeitsdateien")));
  QDir(root).mkpath(QStringLiteral("prog/bin/Arbeitsdateien"));
  EXPECT_EQ(App::WorkingDirectory().nativePath(), root + QStringLiteral("/prog/bin/Arbeitsdateien"));
  // A folder named on the command line is taken as it is, without a test.
  Vazizodu::mMainAppWorkingDirPath = root + QStringLiteral("/gelöscht");
  // The folder does not exist, and its path is returned nevertheless; a missing folder is for the
  // caller to notice.
  EXPECT_EQ(App::WorkingDirectory().nativePath(), root + QStringLiteral("/gelöscht"));
  Vazizodu::mMainAppWorkingDirPath.clear();
  Pathkit::setAppSupportOverride(QString());
  Pathkit::setApplicationFolderOverride(QString());
}

TEST(ShopApp, ClockOffsetIsTheLeadingNumberAndAnyListenablePortIsTaken) {
  // Places 1 to 4 are filled, so the port option stands in place 5 and cannot be mistaken for a
  // value.
  const auto parse = [](const QString& offset, const QString& port) {
    QString error;
    return App::parseCommandLine({QStringLiteral("S"), QStringLiteral("/w"), QStringLiteral("/p"),
                                  QStringLiteral("/v"), offset, QStringLiteral("--port=") + port},
                                 error);
  };
  // The text is read up to the first character that does not fit: "3,5" is 3, since the comma is
  // no decimal point here, and "12abc" is 12. A number too large for a double, "1e999", counts as
  // 0 and not as infinity. None of these texts refuses the command line.
  const struct {
    const char* offset;
    double seconds;
  } offsets[] = {{"3600", 3600}, {"-86400.5", -86400.5}, {"abc", 0},  {"12abc", 12},
                 {"3,5", 3},     {"1e999", 0},           {"", 0},     {".5", 0.5}};
  for (const auto& c : offsets) {
    const auto line = parse(QString::fromUtf8(c.offset), QStringLiteral("0"));
    ASSERT_TRUE(line) << c.offset;
    EXPECT_EQ(line->clockOffset, c.seconds) << c.offset;
  }
  // The parser checks the range from 0 to 65535 only. Whether the system lets the server listen on
  // port 80 shows when it is opened.
  for (const char* port : {"0", "80", "1023", "1024", "65535"}) {
    const auto line = parse(QStringLiteral("0"), QString::fromLatin1(port));
    ASSERT_TRUE(line) << port;
    EXPECT_EQ(line->port, QString::fromLatin1(port).toInt());
  }
  for (const char* port : {"abc", "-1", "65536", ""})
    EXPECT_FALSE(parse(QStringLiteral("0"), QString::fromLatin1(port))) << port;
}

// The cart's money rules need the stores: copies of the template stores.
class ShopCart : public shoptest::OpenStores {
 protected:
  // Prices are given as the shop writes them, with a decimal comma. The text must be a valid
  // amount, because the parse result is used without a check.
  static ProductTile tile(const char* price, qint64 qty, qint64 tax) {
    ProductTile t;
    // All tiles share this row id, yet each one added makes a line of its own: the cart does not
    // merge equal products.
    t.rowId = 7;
    t.GrossPrice = *Currency::parse(QLatin1String(price));
    t.Quantity = qty;
    t.TaxID = tax;
    return t;
  }
};

// The unit's net price is rounded for itself and the line's net total is not built from it. 4,99 /
// 1.07 is 4.6636, shown as 4,66; three times that would be 13,98. The total comes from 14,97 /
// 1.07 = 13.9907, which is 13,99.
TEST_F(ShopCart, NetPricesRoundTwice) {
  CartItem reduced(tile("4,99", 3, 2));
  EXPECT_EQ(reduced.TaxRate(), 7.0);
  EXPECT_EQ(reduced.TotalGrossPrice(), *Currency::parse(QStringLiteral("14,97")));
  EXPECT_EQ(reduced.NetSellingPrice(), *Currency::parse(QStringLiteral("4,66")));
  EXPECT_EQ(reduced.TotalNetSellingPrice(), *Currency::parse(QStringLiteral("13,99")));
  CartItem normal(tile("11,90", 1, 1));
  EXPECT_EQ(normal.NetSellingPrice(), *Currency::parse(QStringLiteral("10,00")));
  // An unknown tax id counts as a rate of 0 and is no error. The net price is still rounded to
  // cents, with the half going up: 1,005 becomes 1,01.
  CartItem unknown(tile("1,005", 1, 999));
  EXPECT_EQ(unknown.TaxRate(), 0.0);
  EXPECT_EQ(unknown.NetSellingPrice(), *Currency::parse(QStringLiteral("1,01")));
}

TEST_F(ShopCart, TaxRatesAreLoadedOnce) {
  CartItem line(tile("11,90", 1, 1));
  EXPECT_EQ(line.TaxRate(), 19.0);
  // The table changes under a line that has already given its rate. It keeps 19, so prices in a
  // cart do not shift when the store is edited in the meantime.
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL(QStringLiteral("update tax set amount = 25 where _rowid = 1")));
  EXPECT_EQ(line.TaxRate(), 19.0);
}

// Delivery is charged below the limit and is free from the limit on: 49,99 + 4,95 = 54,94, while
// 50,00 stays 50,00.
TEST_F(ShopCart, DeliveryCostRule) {
  PrefDoc::set(QStringLiteral("company.EditDeliveryCostLimit"), QStringLiteral("50,00"));
  PrefDoc::set(QStringLiteral("company.editDeliveryCosts"), QStringLiteral("4,95"));
  struct Case {
    const char* total;
    const char* expected;
  } cases[] = {{"49,99", "54,94"}, {"50,00", "50,00"}, {"50,01", "50,01"}};
  for (const Case& c : cases) {
    WebUser u;
    u.AddToCart(tile(c.total, 1, 1));
    EXPECT_EQ(u.GrossTotalAndShipping(), *Currency::parse(QLatin1String(c.expected))) << c.total;
  }
  WebUser empty;
  // An empty cart has the sum 0, which is below the limit, so the delivery costs alone remain.
  EXPECT_EQ(empty.GrossTotalAndShipping(), *Currency::parse(QStringLiteral("4,95")));
  PrefDoc::set(QStringLiteral("company.editDeliveryCosts"), QStringLiteral("vier"));
  // The same user gave a total a moment ago, so the preference is read again on each call. A text
  // that is no amount throws instead of silently counting as free delivery.
  EXPECT_THROW(empty.GrossTotalAndShipping(), std::invalid_argument);
}

// A cart line takes any quantity whose line total, and the cart's gross
// sum with it, the program can carry; a quantity or a new line beyond that
// is refused with the amount message and the cart stays as it was.
TEST_F(ShopCart, QuantitiesUpToTheAmountsCarried) {
  const auto amount = [](const char* text) { return *Currency::parse(QLatin1String(text)); };
  // Only the start of the message is compared, up to and including the limit it names.
  const auto refusedAsTooLarge = [](const QString& refusal) {
    return refusal.startsWith(
        QStringLiteral("Der Betrag ist zu groß.\n\nBeträge können nur bis 999.999.999,99 €"));
  };
  WebUser u;
  // AddToCart returns the refusal's text; an empty one means that the line was taken.
  ASSERT_EQ(u.AddToCart(tile("7,99", 2, 1)), QString());
  ASSERT_EQ(u.AddToCart(tile("4,99", 1, 1)), QString());
  struct Case {
    qint64 quantity;
    bool taken;
    qint64 held;  // the first line's quantity afterwards
    const char* sum;
  } cases[] = {
      {1, true, 1, "12,98"},
      {99999, true, 99999, "798.997,00"},
      {100000, true, 100000, "799.004,99"},
      {125156444, true, 125156444, "999.999.992,55"},
      {125156445, false, 125156444, "999.999.992,55"},  // the sum beyond, not the line
      {125156446, false, 125156444, "999.999.992,55"},  // the line beyond
      {std::numeric_limits<qint64>::max(), false, 125156444, "999.999.992,55"},  // past the money type
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity);
    // With the largest qint64 the multiplication itself would overflow, so it has to be refused
    // before a wrapped total can pass for a small one.
    const QString refusal = u.setQuantity(0, c.quantity);
    EXPECT_EQ(refusal.isEmpty(), c.taken);
    if (!c.taken) {
      EXPECT_TRUE(refusedAsTooLarge(refusal)) << refusal.toStdString();
    }
    EXPECT_EQ(u.cartItem(0).Quantity(), c.held);
    EXPECT_EQ(u.GrossTotal(), amount(c.sum));
  }
  EXPECT_EQ(u.cartItem(0).TotalGrossPrice(), amount("999.999.987,56"));
  EXPECT_EQ(u.cartItem(0).TotalNetSellingPrice(), amount("840.336.124,00"));
  // The cart has two lines, so index 2 does not exist. This is a caller's mistake and throws,
  // unlike a customer's large quantity, which is answered with a message.
  EXPECT_THROW(u.setQuantity(2, 1), std::out_of_range);
  // A new line: taken while the sum is carried, else refused.
  EXPECT_TRUE(refusedAsTooLarge(u.AddToCart(tile("7,99", 1, 1))));
  EXPECT_EQ(u.CartitemCount(), 2);
  // 999.999.992,55 + 7,44 is exactly 999.999.999,99: the limit itself is still carried, and one
  // cent more is refused just after.
  EXPECT_EQ(u.AddToCart(tile("7,44", 1, 1)), QString());
  EXPECT_EQ(u.GrossTotal(), amount("999.999.999,99"));
  EXPECT_TRUE(refusedAsTooLarge(u.AddToCart(tile("0,01", 1, 1))));
  EXPECT_EQ(u.CartitemCount(), 3);
  // Below zero the same: a credit line the program cannot carry.
  WebUser credit;
  EXPECT_TRUE(refusedAsTooLarge(credit.AddToCart(tile("-7,99", 125156446, 1))));
  EXPECT_EQ(credit.CartitemCount(), 0);
  EXPECT_EQ(credit.AddToCart(tile("-7,99", 125156445, 1)), QString());
  EXPECT_EQ(credit.GrossTotal(), amount("-999.999.995,55"));
}

TEST_F(ShopCart, CartLinesLoginAndLogout) {
  WebUser u;
  // Without a customer the user answers with empty values, a name of no characters and the id 0,
  // so callers need no check beforehand.
  EXPECT_FALSE(u.LoggedIn());
  EXPECT_EQ(u.LastName(), QString());
  EXPECT_EQ(u.DBUserID(), 0);
  u.AddToCart(tile("1,00", 1, 1));
  u.AddToCart(tile("2,00", 1, 1));
  EXPECT_EQ(u.CartitemCount(), 2);
  EXPECT_THROW(u.removecartitem(2), std::out_of_range);
  u.removecartitem(0);
  // Removing the first line moves the second to index 0; an index kept from before the removal
  // then means another line or none.
  EXPECT_EQ(u.cartItem(0).GrossPrice(), *Currency::parse(QStringLiteral("2,00")));
  RowSet row;
  ASSERT_EQ(LoginDialog::lookup(QStringLiteral("lhinrichsen"), QStringLiteral("hinrichsen2026"), row),
            LoginDialog::Outcome::Found);
  // Login and logout go through the same method: a row logs in, nullopt logs out and empties the
  // cart.
  u.setRS(row);
  EXPECT_TRUE(u.LoggedIn());
  EXPECT_EQ(u.CartitemCount(), 1);  // the cart stays at login
  EXPECT_EQ(u.LastName(), QStringLiteral("Hinrichsen"));
  EXPECT_GT(u.DBUserID(), 0);
  u.setRS(std::nullopt);
  EXPECT_FALSE(u.LoggedIn());
  EXPECT_EQ(u.CartitemCount(), 0);  // and goes at logout
  EXPECT_EQ(LoginDialog::lookup(QStringLiteral("lhinrichsen"), QStringLiteral("falsch"), row),
            LoginDialog::Outcome::Unknown);
}

TEST_F(ShopCart, FemaleReadsTheStoredSex) {
  EXPECT_FALSE(WebUser().Female());  // logged out
  for (const auto& [stored, female] : {std::pair{"true", true}, std::pair{"false", false}}) {
    ASSERT_TRUE(Datenbank::db()->ExecuteSQL(
        QStringLiteral("update customers set Sex = ? where WebUserName = 'lhinrichsen'"), {QLatin1String(stored)}));
    RowSet row;
    // The customer is looked up again after each update, so that setRS gets a row with the new
    // value. The column holds the text "true" or "false".
    ASSERT_EQ(LoginDialog::lookup(QStringLiteral("lhinrichsen"), QStringLiteral("hinrichsen2026"), row),
              LoginDialog::Outcome::Found);
    WebUser u;
    u.setRS(row);
    EXPECT_EQ(u.Female(), female) << stored;
  }
}

// A customer whose web-shop user name the desktop editor stored without the
// blanks typed around it logs in, with or without blanks around the name.
TEST_F(ShopCart, ACustomerStoredWithoutBlanksLogsInAsTyped) {
  // The password is stored as HashPassword makes it, the form lookup compares with. The last name
  // has a letter outside Latin-1, so it also shows that names pass through the store unharmed.
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL(
      QStringLiteral("insert into customers (Number, LastName, WebUserName, WebPassword) values (?, ?, ?, ?)"),
      {QStringLiteral("90001"), QStringLiteral("Łukasiewicz"), QStringLiteral("lhinrichsen2"),
       Datenbank::HashPassword(QStringLiteral("geheim1"))}));
  for (const char* typed : {"lhinrichsen2", "lhinrichsen2 ", "  lhinrichsen2 "}) {
    SCOPED_TRACE(typed);
    RowSet row;
    ASSERT_EQ(LoginDialog::lookup(QString::fromLatin1(typed), QStringLiteral("geheim1"), row),
              LoginDialog::Outcome::Found);
    WebUser u;
    u.setRS(row);
    EXPECT_EQ(u.LastName(), QStringLiteral("Łukasiewicz"));
  }
}

// Wrong logins in parallel: never more hashes at once than the guard's
// slots, whatever the number of requests.
TEST_F(ShopCart, ParallelWrongLoginsStayWithinTheHashSlots) {
  // The guard is one object for the whole process, so the peak left by logins of earlier tests has
  // to be cleared first.
  LoginGuard& guard = LoginGuard::instance();
  guard.resetPeak();
  std::vector<std::thread> threads;
  std::atomic<int> unknown{0};
  // Twelve threads, half with the known name and half with unknown ones. The index is captured by
  // value because the loop goes on while a thread starts; the counter is shared and therefore
  // atomic.
  for (int i = 0; i < 12; ++i)
    threads.emplace_back([i, &unknown] {
      RowSet row;
      // The known name and unknown ones: both cost a hash.
      const QString name = i % 2 ? QStringLiteral("lhinrichsen") : QStringLiteral("niemand%1").arg(i);
      if (LoginDialog::lookup(name, QStringLiteral("falsch"), row) == LoginDialog::Outcome::Unknown)
        ++unknown;
    });
  // The counter and the peak are final only after all threads have ended.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(unknown.load(), 12);
  // At least one hash must have been counted; otherwise the upper bound would also hold for a
  // guard that is not used at all.
  EXPECT_GE(guard.peakHashes(), 1);
  EXPECT_LE(guard.peakHashes(), LoginGuard::kMaxParallelHashes);
}

// Wrong passwords in any number lock nothing: the right one is taken at
// once after them.
TEST_F(ShopCart, RepeatedWrongPasswordsLockNothing) {
  RowSet row;
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // Each of the twelve tries has to be answered as Unknown, the last like the first.
    EXPECT_EQ(LoginDialog::lookup(QStringLiteral("lhinrichsen"), QStringLiteral("falsch"), row),
              LoginDialog::Outcome::Unknown);
  }
  EXPECT_EQ(LoginDialog::lookup(QStringLiteral("lhinrichsen"), QStringLiteral("hinrichsen2026"), row),
            LoginDialog::Outcome::Found);
}

TEST(ShopFieldMaps, ServerVariants) {
  // The server's variants replace the maps in the shared globals, so the shared ones are filled
  // first and copied by value. The copies are put back at the end; a reference would have changed
  // along with the map.
  Vazizodu::initializeA();
  const FieldTable sharedNotes = Vazizodu::notetablefields;
  const FieldTable sharedProducts = Vazizodu::productstablefields;
  const QString sharedQuery = Vazizodu::productstablesqlshow;
  initializeServerNotes();
  initializeServerProducts();
  const FieldTable& notes = Vazizodu::notetablefields;
  // The indexes run from 0 to 67. Code elsewhere can address fields by number, so the test pins
  // positions as well as names.
  EXPECT_EQ(notes.fieldCount(), 68);
  EXPECT_EQ(notes.column(63), QStringLiteral("CorporateClient"));
  EXPECT_EQ(notes.typeCode(63), QStringLiteral("B"));
  // A field may have no header and still a type code.
  EXPECT_EQ(notes.header(66), QString());
  EXPECT_EQ(notes.typeCode(66), QStringLiteral("S"));
  EXPECT_EQ(notes.column(9), QStringLiteral("Number"));
  EXPECT_EQ(notes.header(44), QStringLiteral("Betrag"));
  const FieldTable& products = Vazizodu::productstablefields;
  EXPECT_EQ(products.controlName(1), QStringLiteral("EditNumber"));
  EXPECT_EQ(products.header(1), QStringLiteral("Art.-Nr."));
  EXPECT_EQ(products.controlName(6), QStringLiteral("EditEAN"));
  EXPECT_EQ(products.header(6), QStringLiteral("EAN/GTIN"));
  // Places 5 and 7 have no column name but keep their index, so the fields behind them do not move
  // up.
  EXPECT_EQ(products.column(5), QString());
  EXPECT_EQ(products.column(7), QString());
  EXPECT_TRUE(
      Vazizodu::productstablesqlshow.startsWith(QStringLiteral("select products._rowid,products.number,")));
  // The shared maps again for other tests.
  Vazizodu::notetablefields = sharedNotes;
  Vazizodu::productstablefields = sharedProducts;
  Vazizodu::productstablesqlshow = sharedQuery;
}

// The page's checkout gate, login, logout and the end of an order, on a
// session of its own (no HTTP).
class ShopPageFlow : public ShopCart {
 protected:
  MainPage& page() { return session.mainPage(); }
  WebUser& user() { return session.User(); }
  // The product goes through the page's own handler and not straight to the user, so that the
  // header's count follows.
  void addProduct(const char* price) { page().MainContainer1_AddtoCart(tile(price, 1, 1)); }
  RowSet customer() {
    RowSet row;
    // A method that returns a value cannot use ASSERT, which returns without one; a failed login
    // is reported here, and the row goes back as it is.
    EXPECT_EQ(LoginDialog::lookup(QStringLiteral("lhinrichsen"), QStringLiteral("hinrichsen2026"), row),
              LoginDialog::Outcome::Found);
    return row;
  }
  // The login dialog is found among the page's children by its type, and only while it is shown.
  // The page keeps ownership, so the pointer must not be deleted or kept beyond the page.
  LoginDialog* openLoginDialog() {
    for (const auto& c : page().children())
      if (auto* d = dynamic_cast<LoginDialog*>(c.get()); d && d->isShown()) return d;
    return nullptr;
  }
  // As a member of the derived class the session is destroyed before the base part of the fixture.
  Session session{QStringLiteral("test")};
};

// What a customer would lose keeps the session from being given away.
TEST_F(ShopPageFlow, SessionHoldsStateWithCartOrLogin) {
  EXPECT_FALSE(session.holdsState());
  // Building the main page alone holds nothing worth keeping.
  page();
  EXPECT_FALSE(session.holdsState());
  addProduct("1,00");
  EXPECT_TRUE(session.holdsState());
  user().EmptyCart();
  EXPECT_FALSE(session.holdsState());
  // A login is enough without any cart line, and a cart line is enough without a login.
  user().setRS(customer());
  EXPECT_TRUE(session.holdsState());
  user().setRS(std::nullopt);
  EXPECT_FALSE(session.holdsState());
}

TEST_F(ShopPageFlow, GateRefusesEmptyCartAndSmallOrders) {
  PrefDoc::set(QStringLiteral("company.EditMimimumCosts"), QStringLiteral("20,00"));
  // The empty cart is tested before the minimum, so the customer reads about the cart and not
  // about an amount.
  page().HandleGoCashier();
  EXPECT_EQ(page().StdDialog1->TitleLabel->text, QStringLiteral("Der Warenkorb ist leer."));
  EXPECT_EQ(openLoginDialog(), nullptr);
  page().StdDialog1->OKButton_Action();
  addProduct("19,99");
  EXPECT_EQ(page().HeaderContainer1->SegmentedControl1->captions[0], QStringLiteral("Warenkorb: 1"));
  page().HandleGoCashier();
  EXPECT_EQ(page().StdDialog1->TitleLabel->text, QStringLiteral("Mindestbestellwert nicht erreicht."));
  EXPECT_EQ(page().StdDialog1->InfoLabel->text,
            QStringLiteral("Der Mindestbestellwert für den Onlineshop beträgt 20,00 €"));
  page().StdDialog1->OKButton_Action();
  addProduct("0,01");
  // The minimum is inclusive: 19,99 + 0,01 reaches 20,00.
  page().HandleGoCashier();  // 20,00 passes: the login is asked for
  ASSERT_NE(openLoginDialog(), nullptr);
  // The page remembers that the checkout was wanted, so that a successful login can go on to it.
  EXPECT_TRUE(page().ShowCashierAfterLogin);
}

TEST_F(ShopPageFlow, LoginFromTheGateOpensTheCheckoutAndGreets) {
  PrefDoc::set(QStringLiteral("company.EditMimimumCosts"), QStringLiteral("1,00"));
  addProduct("5,00");
  page().HandleGoCashier();
  LoginDialog* d = openLoginDialog();
  ASSERT_NE(d, nullptr);
  // The handler is called with the found customer, as if the dialog had accepted name and
  // password.
  page().LoginUserHandler(d, customer());
  EXPECT_TRUE(page().CashierContainer1->visible);
  // The wish is used up by this login; left standing, a later login from the header would open the
  // checkout unasked.
  EXPECT_FALSE(page().ShowCashierAfterLogin);
  EXPECT_EQ(user().CartitemCount(), 1);
  EXPECT_EQ(page().showLoginSuccesTimer->mode, 1);
  // The greeting waits for the timer. The event is raised by hand with the argument -1, which
  // stands for none, and the timer then has to switch itself off so that the greeting appears
  // once.
  page().showLoginSuccesTimer->event(QStringLiteral("timer"), -1);
  EXPECT_EQ(page().showLoginSuccesTimer->mode, 0);
  EXPECT_EQ(page().StdDialog1->TitleLabel->text, QStringLiteral("Anmelden erfolgreich"));
  EXPECT_TRUE(page().StdDialog1->InfoLabel->text.endsWith(QStringLiteral("Hinrichsen!")));
  EXPECT_EQ(page().HeaderContainer1->LoginSegment->captions.value(0), QStringLiteral("Abmelden"));
}

TEST_F(ShopPageFlow, LogoutAsksWithItemsAndCancelKeepsEverything) {
  page().HeaderContainer1->LoginSegment_Shown();
  user().setRS(customer());
  addProduct("5,00");
  // Two rounds show that the question can be asked again after a refusal.
  for (int round = 0; round < 2; ++round) {
    page().HeaderContainer1_LogoutUser();
    EXPECT_EQ(page().StdDialog1->TitleLabel->text, QStringLiteral("Wirklich abmelden?"));
    EXPECT_EQ(page().StdDialog1->CancelButton->caption, QStringLiteral("Abbruch"));
    page().StdDialog1->CancelButton_Action();
    // The one message dialog serves many questions, so a cancelled logout must take its handler
    // away. Otherwise the OK of the next message would log the customer out.
    EXPECT_FALSE(page().StdDialog1->OKClicked);
    EXPECT_TRUE(user().LoggedIn());
    EXPECT_EQ(user().CartitemCount(), 1);
  }
  page().HeaderContainer1_LogoutUser();
  page().StdDialog1->OKButton_Action();
  EXPECT_FALSE(user().LoggedIn());
  EXPECT_EQ(user().CartitemCount(), 0);
  EXPECT_EQ(page().HeaderContainer1->SegmentedControl1->captions.value(0), QStringLiteral("Warenkorb"));
  EXPECT_EQ(page().HeaderContainer1->LoginSegment->captions.value(0), QStringLiteral("Anmelden"));
  EXPECT_TRUE(page().MainContainer1->visible);
  // Logged out: the message, no question.
  page().HeaderContainer1_LogoutUser();
  EXPECT_EQ(page().StdDialog1->TitleLabel->text, QStringLiteral("Abmelden nicht möglich"));
}

TEST_F(ShopPageFlow, OrderSuccessFillsTheMailBeforeEmptyingTheCart) {
  PrefDoc::set(QStringLiteral("company.EditDeliveryCostLimit"), QStringLiteral("50,00"));
  PrefDoc::set(QStringLiteral("company.editDeliveryCosts"), QStringLiteral("4,90"));
  user().setRS(customer());
  addProduct("5,00");
  page().showCashierContainer();
  page().CashierContainer1_OrderSuccessful(QStringLiteral("7001"), false);
  EXPECT_TRUE(page().EmailConfirmation1->isShown());
  EXPECT_EQ(page().EmailConfirmation1->orderNumber, QStringLiteral("7001"));
  // The number of lines is noted when the mail is filled. With 1 here and an empty cart below, the
  // mail must have been filled first; the other way round the customer would get an order without
  // items.
  EXPECT_EQ(page().EmailConfirmation1->cartLinesAtFill, 1);
  EXPECT_EQ(page().EmailConfirmation1->deliveryCosts, *Currency::parse(QStringLiteral("4,90")));
  EXPECT_EQ(page().EmailConfirmation1->deliveryCostLimit, *Currency::parse(QStringLiteral("50,00")));
  EXPECT_EQ(user().CartitemCount(), 0);
  // The end of an order empties the cart but keeps the login, unlike setRS with nullopt, which
  // ends both.
  EXPECT_TRUE(user().LoggedIn());
  EXPECT_TRUE(page().MainContainer1->visible);
}

TEST_F(ShopPageFlow, AReloadedPageStillCountsTheCart) {
  addProduct("1,00");
  addProduct("2,00");
  // The opening has to rebuild the captions from the cart in the session, because a new document
  // starts without what was shown before.
  page().shown();  // the page's opening, as for every new document
  EXPECT_EQ(page().HeaderContainer1->SegmentedControl1->captions,
            (QStringList{QStringLiteral("Warenkorb: 2"), QStringLiteral("Kasse"),
                         QStringLiteral("Onlineshop verlassen")}));
}

TEST_F(ShopPageFlow, TheMailWithoutACompanyNameSaysTheStoreLacksIt) {
  // The store opened again without the company's name.
  PrefDoc::deinitializeA();
  f.removePreference(QStringLiteral("company.EditName1"));
  PrefDoc::setMainAppDir(FolderItem(f.prefs()));
  PrefDoc::initializeA();
  // The rest of the test means something only if the preference is really gone after the
  // reopening.
  ASSERT_FALSE(PrefDoc::exists(QStringLiteral("company.EditName1")));
  std::vector<QString> shown;
  Platform::Hooks hooks;
  // Messages are collected instead of shown. The hook refers to the local list, so it must be
  // removed by reset before the list ends with the test.
  hooks.message = [&shown](const QString& text) { shown.push_back(text); };
  Platform::install(hooks);
  user().setRS(customer());
  addProduct("5,00");
  page().CashierContainer1_OrderSuccessful(QStringLiteral("7002"), false);
  Platform::reset();
  EXPECT_EQ(page().EmailConfirmation1->FromLabel->text, QString());
  // The message is searched for among all those collected, so further messages do not disturb the
  // test.
  EXPECT_NE(std::find(shown.begin(), shown.end(),
                      QStringLiteral("Diese Voreinstellung existiert nicht :company.EditName1")),
            shown.end());
  // The rest of the mail is filled as usual.
  EXPECT_TRUE(page().EmailConfirmation1->ReLabel->text.startsWith(QStringLiteral("Onlineshop-Bestellung 7002 vom ")));
  EXPECT_EQ(page().EmailConfirmation1->cartLinesAtFill, 1);
}

// The shop's transactions are the one RAII transaction of the database
// layer: a later statement that works does not hide a failed one.
TEST_F(ShopCart, ATransactionKeepsTheFirstFailure) {
  const auto conn = Datenbank::db();
  auto count = [&] {
    const auto rs = conn->SelectSQL(QStringLiteral("select count(*) from tax"));
    // A failed query gives -1, which cannot be mistaken for a number of rows.
    return rs ? rs->Value(0, 0).toInt() : -1;
  };
  const int before = count();
  {
    // The lock is taken before the transaction and, since locals end in reverse order, released
    // after it. An undone transaction is therefore finished while the lock is still held.
    DatabaseLock lock;
    Transaction transaction(*conn);
    EXPECT_TRUE(conn->ExecuteSQL(QStringLiteral("insert into tax (type, amount) values ('X', 1)")));
    EXPECT_FALSE(conn->ExecuteSQL(QStringLiteral("insert into keine_tabelle values (1)")));
    EXPECT_TRUE(conn->ExecuteSQL(QStringLiteral("insert into tax (type, amount) values ('Y', 2)")));
    // The last insert worked, but commit has to remember the failure before it and throw. Both
    // good rows, X and Y, are gone after the block, and the connection is out of the transaction.
    EXPECT_THROW(transaction.commit(), DatabaseException);
  }
  EXPECT_FALSE(conn->InTransaction());
  EXPECT_EQ(count(), before);
  {
    DatabaseLock lock;
    // A new transaction on the same connection starts without the earlier failure, and its row
    // stays.
    Transaction transaction(*conn);
    EXPECT_TRUE(conn->ExecuteSQL(QStringLiteral("insert into tax (type, amount) values ('Z', 3)")));
    EXPECT_NO_THROW(transaction.commit());
  }
  EXPECT_EQ(count(), before + 1);
}
