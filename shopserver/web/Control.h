// The page object tree: controls placed by left, top, width and height in
// pixels within their holder, with locks to the holder's edges, a named
// style, visibility, enabled state and stacking order. Each control renders
// itself as escaped HTML; its position and locks become CSS (a control
// locked to two opposite edges stretches with its holder).
//
// Events: a control the browser can act on carries htmx attributes that
// post "/event" with the control's id and the event's name; the session
// routes the post to the control's event() after writing the values of the
// page's fields into their controls and running the change handling of
// those whose value the post changed.
#pragma once

#include "Html.h"
#include "Picture.h"

#include <QString>
#include <QStringList>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace web {

class WebSession;
class Page;
class Dialog;

// Everything a page's rendering reads, folded into one number while the
// tree is walked: while the number stays, the page renders the same bytes,
// so the bytes of the last rendering can be sent again. Texts count by
// their content. Each step is a one-to-one function of the number so far,
// so a page that differs in a single value never folds to the same number.
//
// Beside that number the walk folds a second one, the control's shape:
// everything but its children's contents (their names and stacking order
// count, what they show does not). A control whose shape stayed while its
// number changed can be brought up to date child by child.
class RenderState {
 public:
  RenderState();
  void add(long long value) {
    h_ = (std::rotl(h_, 5) ^ static_cast<std::uint64_t>(value)) * 0x9e3779b97f4a7c15ULL;
    s_ = (std::rotl(s_, 5) ^ static_cast<std::uint64_t>(value)) * 0x9e3779b97f4a7c15ULL;
  }
  // A child: its whole state goes into the number, only its identity into
  // the shape.
  void addChild(std::uint64_t state, std::uint64_t identity) {
    h_ = (std::rotl(h_, 5) ^ state) * 0x9e3779b97f4a7c15ULL;
    s_ = (std::rotl(s_, 5) ^ identity) * 0x9e3779b97f4a7c15ULL;
  }
  void add(bool value) { add(static_cast<long long>(value)); }
  void add(int value) { add(static_cast<long long>(value)); }
  void add(std::size_t value) { add(static_cast<long long>(value)); }
  // Two numbers in one step (positions, sizes).
  void add(int a, int b) { add((static_cast<long long>(a) << 32) ^ static_cast<unsigned>(b)); }
  void add(const void* p) { add(static_cast<long long>(reinterpret_cast<std::uintptr_t>(p))); }
  void add(const QString& text) {
    const qsizetype n = text.size();
    add(static_cast<long long>(n));
    if (n == 0) return;
    const char* p = reinterpret_cast<const char*>(text.constData());
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
      long long w;
      std::memcpy(&w, p + 2 * i, sizeof w);
      add(w);
    }
    if (i < n) {
      long long w = 0;
      std::memcpy(&w, p + 2 * i, static_cast<std::size_t>(n - i) * 2);
      add(w);
    }
  }
  void add(const QStringList& texts) {
    add(static_cast<long long>(texts.size()));
    for (const QString& t : texts) add(t);
  }
  std::uint64_t value() const;
  std::uint64_t shape() const;

 private:
  std::uint64_t h_, s_;
};

// Where the controls of a page rendered as a whole stand in its bytes, by
// the serial number of their names (0: the session's own parts,
// kDialogsPosition: the page's dialogs).
inline constexpr std::uint64_t kDialogsPosition = ~std::uint64_t(0);
struct RenderPositions {
  std::size_t base = 0;  // where the page starts in the output
  std::map<std::uint64_t, std::pair<std::size_t, std::size_t>> at;
};

enum Lock : int { LockLeft = 1, LockTop = 2, LockRight = 4, LockBottom = 8 };

class Control {
 public:
  explicit Control(QString name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const QString& name() const { return name_; }
  void setName(const QString& name);
  // The control's path from the page, names joined by "." ("" for the page).
  QString id() const;
  Control* parent() const { return parent_; }
  // The page that holds the control (the control itself for a page), or null.
  Page* page();
  // The browser session that owns the control's page, or null.
  WebSession* session();

  void setBounds(int l, int t, int w, int h);
  int left = 0, top = 0, width = 0, height = 0;
  int locks = LockLeft | LockTop;
  // Keeps the control centred across its holder's width (left and right
  // locks then do not apply).
  bool centreHorizontally = false;
  int z = 0;
  bool visible = true;
  bool enabled = true;
  QString style;  // named style; empty: the default style
  // The name assistive technology gives an input or a frame (the caption
  // shown beside it); empty: none of its own.
  QString accessibleName;

  // Adds a child: the holder's present size becomes the design size the
  // child's locks measure from. Returns the child.
  template <class T>
  T* add(std::unique_ptr<T> child) {
    T* raw = child.get();
    adopt(std::move(child));
    return raw;
  }
  // Removes and destroys a child (no-op for a control that is no child).
  void remove(Control* child);
  const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
  // The descendant with this id, or null.
  Control* findById(const QString& id);

  // True when the control and all its holders are visible and enabled
  // (and, for controls in a dialog, the dialog is shown): only such a
  // control receives events.
  bool reachable() const;
  virtual bool shownNow() const { return visible; }

  // Appends the control's HTML (UTF-8). Parts that did not change since
  // the last rendering (the id, the class, escaped texts) are reused.
  virtual void render(std::string& out) const;
  // Adds everything render() reads to `state`, the children's included. A
  // control that renders more than its base adds that after its base's:
  // a field left out would keep an old page in the browser.
  virtual void addRenderState(RenderState& state) const;
  // The state and shape of the control (its children's included) as the
  // last walk found them, and as the browser was last sent them: an answer
  // to an event carries only the controls whose state changed (see
  // WebSession::takeAnswer).
  struct PartState {
    std::uint64_t state = 0, shape = 0;
    std::uint64_t sentState = 0, sentShape = 0;
  };
  const PartState& partState() const { return part_; }
  // Walks the control and all it holds, keeping each one's state.
  void updateState() const;
  // Takes the state found last as sent, for the control and, with
  // `subtree`, all it holds.
  void markSent(bool subtree) const;
  // True when the control's children stand in the page as elements of
  // their own. A hidden control renders none of them (nor does a dialog
  // not shown): the browser gets them, whole, once it is shown; until then
  // their fields are not posted, which changes nothing, as the server takes
  // no field or event of a control that is not shown.
  virtual bool childrenRendered() const { return visible; }
  // The control as a dialog, or null (cheaper than a cast on every
  // control of a page walked for each event).
  virtual const Dialog* asDialog() const { return nullptr; }
  // True for a holder that renders its dialogs apart, in one element of
  // their own after its other children (the page).
  virtual bool keepsDialogsApart() const { return false; }
  // The serial number of the control's name (names it until renamed).
  std::uint64_t serial() const { return serial_; }
  // While a page is rendered with positions, where each control's bytes
  // stand (the calling thread only).
  static void recordPositions(RenderPositions* positions);
  // While set, rendering leaves requests it fulfils in place (a focus
  // asked for): a rendering only for comparison (the calling thread only).
  static void setRenderingForCheck(bool on);
  static bool renderingForCheck();
  // While set (with rendering for comparison), the requests such a
  // rendering left in place are noted in `into`; fulfilRequests() then
  // takes them as fulfilled, once those bytes are sent after all.
  static void noteRequestsLeft(std::vector<bool*>* into);
  static void fulfilRequests(const std::vector<bool*>& requests);
  // A browser event for this control ("action", "change", "shown", ...),
  // with the segment index or -1.
  virtual void event(const QString& name, int argument);
  // The field's value as the browser sent it (fields only).
  virtual void setFieldValue(const QString& value);
  // Runs the field's change handling when the value the last post brought
  // differs from the one it held, once per change; nothing for controls
  // without change handling. Every post carries the fields its customer
  // changed on the page shown, so typed text may reach the server with
  // another control's event before (or instead of) the field's own report
  // of it.
  virtual void takePostedChange() {}
  // Raised when the page has been shown in the browser; the default passes
  // it to the visible children.
  virtual void shown();
  // Tells that the field holds another value than the one the customer
  // typed into it last (a handler put one back): the browser shows the
  // typed one, so the field is sent again even where its value is the one
  // the page was sent before.
  void valuePutBack() { ++putBack_; }

 protected:
  // Appends "position:absolute; left:..; ..." from bounds, locks and the
  // holder's design size, plus z-index.
  void writeBoxStyle(std::string& out) const;
  // Appends ' id="…" data-name="…" class="kind style"' (escaped); kept
  // between renderings while the names, the style and the enabled state
  // stay.
  void writeIdAndClass(std::string& out, const char* kind) const;
  // Appends ' aria-label="…"' (escaped) when the control has an accessible
  // name.
  void writeAccessibleName(std::string& out) const;
  // Appends ' hx-post="/event" hx-vals="…"' for an event of this control;
  // `event` is a plain ASCII name.
  void writeEventAttributes(std::string& out, std::string_view event, int argument = -1) const;
  void renderChildren(std::string& out) const;
  // The escaped id, kept while no name in the tree changed.
  const std::string& escapedId() const;
  // True (once) for a focus asked for: a rendering for comparison leaves
  // the request in place.
  static bool fulfilFocus(bool& pending) {
    if (!pending) return false;
    if (!renderingForCheck()) pending = false;
    else noteRequestLeft(&pending);
    return true;
  }
  static void noteRequestLeft(bool* pending);
  // Attributes a subclass adds to the element of a container or timer
  // (written right after its tag name).
  virtual void writeExtraAttributes(std::string&) const {}

 private:
  void adopt(std::unique_ptr<Control> child);
  // The escaped JSON string of the id (for hx-vals), kept while no name
  // in the tree changed.
  const std::string& idJson() const;
  QString name_;
  // Names this control under its present name: new with every name given,
  // never used again (the page's state counts it instead of the names).
  std::uint64_t serial_;
  struct Memo {
    std::uint64_t generation = 0;  // of the names when made; 0: not made
    const char* kind = nullptr;
    QString style;
    bool enabled = true;
    std::string idAndClass;
    std::uint64_t jsonGeneration = 0;
    std::string idJson;
    std::uint64_t idGeneration = 0;
    std::string escapedId;
  };
  mutable Memo memo_;
  mutable PartState part_;
  // Times a handler put back another value than the one typed.
  std::uint64_t putBack_ = 0;
  Control* parent_ = nullptr;
  int holderWidth_ = 0, holderHeight_ = 0;
  std::vector<std::unique_ptr<Control>> children_;
};

class Label : public Control {
 public:
  using Control::Control;
  QString text;
  bool multiline = false;
  QString alignment;  // "left", "center", "right" or empty (the style's)
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;

 protected:
  mutable EscapedText textBytes_, alignmentBytes_;
};

class Button : public Control {
 public:
  using Control::Control;
  QString caption;
  std::function<void()> onAction;
  bool isDefault = false;  // pressed by Enter in the dialog's fields
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void event(const QString& name, int argument) override;

 private:
  mutable EscapedText captionBytes_;
};

// A one-line text input: its text as the program set it or the browser
// last sent it, and a cue shown while it is empty. A text the browser
// sends changed runs textChanged() once, whichever event its post reports;
// the field's own "change" event then finds nothing new.
class InputField : public Control {
 public:
  using Control::Control;
  QString text;
  // Asks the browser to put the input focus here at the next rendering.
  void setFocus() { focusPending_ = true; }
  // The control the browser puts the input focus on whenever this field
  // loses it (none: the focus goes where the customer moves it).
  Control* focusAfterLeaving = nullptr;
  void setFieldValue(const QString& value) override;
  void takePostedChange() override;
  void event(const QString& name, int argument) override;
  void addRenderState(RenderState& state) const override;

 protected:
  // The field's change handling; none by default.
  virtual void textChanged() {}
  // What tells one kind of input from another.
  struct Input {
    const char* kind;             // the element's classes
    std::string_view type;        // the input type, escaped
    std::string_view alignment;   // escaped CSS text alignment, or empty
    const QString& cue;           // shown while empty (none when empty)
    std::string_view attributes;  // further attributes, escaped
    std::string_view trigger;     // the browser events that report a change;
                                  // empty: the field reports none
  };
  // Appends the input element.
  void writeInput(std::string& out, const Input& input) const;

 private:
  bool changePending_ = false;
  mutable bool focusPending_ = false;
  mutable EscapedText textBytes_, cueBytes_;
};

// A text, password, e-mail or telephone field; its text, once typed, goes
// to the server with every post of the page.
class TextField : public InputField {
 public:
  using InputField::InputField;
  bool password = false;
  // The HTML input type ("text", "password", "email", "tel"); empty: by
  // `password`.
  QString inputType;
  // Greyed hint shown inside the empty field.
  QString cueText;
  // The browser's automatic capitalisation, completion and correction.
  bool typingAids = false;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;

 private:
  mutable EscapedText typeBytes_;
};

class Rectangle : public Control {
 public:
  using Control::Control;
  void render(std::string& out) const override;
};

// A row of equal segments; no segment stays selected after a press.
class SegmentedControl : public Control {
 public:
  using Control::Control;
  QStringList captions;
  std::function<void(int index)> onAction;
  std::function<void()> onShown;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void event(const QString& name, int argument) override;
  void shown() override;
};

// Shows an HTML text as its own document in a sandboxed frame: no scripts,
// no forms, no access to the shop's page.
class HtmlViewer : public Control {
 public:
  using Control::Control;
  QString html;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;

 private:
  mutable EscapedText htmlBytes_;
};

class Container : public Control {
 public:
  using Control::Control;
  enum class Scroll { Automatic, Always, Never };
  Scroll scroll = Scroll::Automatic;
  // One of many equal boxes of a list (a product tile, a cart line): while
  // it lies outside the window the browser neither lays out nor paints what
  // it holds (content-visibility), so a new list of 45 tiles costs about
  // what the few in view cost. Only a box that clips (Scroll::Never) and
  // has its own size takes it; such a box looks the same either way.
  bool skipOffscreen = false;
  std::function<void()> onShown;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void shown() override;
};

// A dialog: a sheet sits at the page's top edge and a modal dialog in the
// window's middle, both centred horizontally over a backdrop and without a
// title bar; a palette floats at its left and top with a title bar and a
// close box. Closing only dismisses it; it can be shown again.
class Dialog : public Control {
 public:
  enum class Kind { Sheet, Modal, Palette };
  explicit Dialog(QString name);
  Kind kind = Kind::Sheet;
  QString title = QStringLiteral("Untitled");
  bool resizable = false;
  int minimumWidth = 0, minimumHeight = 0;
  void show();
  void close();
  bool isShown() const { return shown_; }
  bool shownNow() const override { return visible && shown_; }
  bool childrenRendered() const override { return visible && shown_; }
  const Dialog* asDialog() const override { return this; }
  // Called when the palette's close box is pressed; the default closes.
  virtual void closeBoxPressed();
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void event(const QString& name, int argument) override;

 private:
  bool shown_ = false;
};

// A timer: off, or firing once (mode 1) or repeatedly (mode 2) after
// `period` milliseconds. The browser fires it: while on, the page carries
// an element that posts the timer's event after the period.
class Timer : public Control {
 public:
  using Control::Control;
  int mode = 0;
  int period = 1000;
  int fired = 0;  // times fired (a repeating timer's page changes each time)
  std::function<void()> onAction;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void event(const QString& name, int argument) override;
};

// Where a canvas draws its pictures: whole-pixel rectangles in the canvas.
class Graphics {
 public:
  Graphics(int w, int h) : width(w), height(h) {}
  const int width, height;
  struct Draw {
    PicturePtr picture;
    int x, y, w, h;
  };
  void drawPicture(const PicturePtr& picture, int x, int y, int w, int h);
  const std::vector<Draw>& draws() const { return draws_; }

 private:
  std::vector<Draw> draws_;
};

// A canvas: paint() draws into a Graphics of the canvas's size each time the
// canvas is rendered; pictures go to the browser by URL of the session.
class Canvas : public Control {
 public:
  using Control::Control;
  virtual void paint(Graphics& g) const;
  void invalidate() {}
  // Raised when the mouse button is released over the canvas (the canvas
  // reports its presses only while this is set).
  std::function<void()> onMouseUp;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void event(const QString& name, int argument) override;
};

// A page: the root of a session's tree, filling the browser window (at
// least its minimum size); its own design size is what its children's
// locks measure from.
class Page : public Container {
 public:
  explicit Page(QString name);
  QString title;
  int minimumWidth = 0, minimumHeight = 0;
  WebSession* owner = nullptr;
  // The page's size in the browser, as last reported (0 until known).
  int browserWidth = 0, browserHeight = 0;
  // The width the browser's scroll bars take beside a box's content, as
  // last reported (0 where they lie over the content, or until known).
  int scrollbarWidth = 0;
  std::function<void()> onPageShown;
  std::function<void()> onResized;
  void render(std::string& out) const override;
  void addRenderState(RenderState& state) const override;
  void shown() override;
  // A new browser size; raises onResized when it differs from the last.
  void resized(int w, int h);
  bool keepsDialogsApart() const override { return true; }
  // The element "web-dialogs" that holds the page's dialogs, and the state
  // of all of them: dialogs made and removed change it alone, not the
  // page's shape.
  void renderDialogs(std::string& out) const;
  const PartState& dialogsState() const { return dialogs_; }
  void markDialogsSent() const;
  // Marks a dialog child to be removed once it is closed (dialogs made for
  // one use); collect() removes those closed, after an event is handled.
  void disposeWhenClosed(Dialog* dialog);
  void collect();

 private:
  friend class Control;
  std::vector<Dialog*> disposable_;
  mutable PartState dialogs_;
};

// Creates a control of type T named `name` at (l, t) with size (w, h),
// its locks, named style and stacking order, and adds it to `holder`.
template <class T>
T* makeChild(Control* holder, const QString& name, int l, int t, int w, int h, int locks,
             const QString& style, int z) {
  auto c = std::make_unique<T>(name);
  c->setBounds(l, t, w, h);
  c->locks = locks;
  c->style = style;
  c->z = z;
  return holder->add(std::move(c));
}

}  // namespace web
