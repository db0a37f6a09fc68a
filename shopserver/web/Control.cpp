// The page object tree and its HTML.
#include "Control.h"

#include "Html.h"
#include "WebSession.h"

#include <QHashFunctions>

#include <algorithm>
#include <atomic>
#include <typeinfo>

namespace web {
namespace {

// Changes with every name given and every child adopted: ids made before
// are made again.
std::atomic<std::uint64_t> gNames{1};

// The serial numbers of controls' names.
std::atomic<std::uint64_t> gSerials{1};

// Set by recordPositions for the current thread only, so renders on different threads don't record
// into each other's map. While it is null, rendering writes markup without noting where each part
// lies.
thread_local RenderPositions* tPositions = nullptr;
thread_local bool tForCheck = false;

// Appends the escaped JSON string of `s` (quotes, backslashes and control
// characters escaped for JSON, then the whole escaped for an attribute).
void appendJson(std::string& out, QStringView s) {
  out += "&quot;";
  // Start of the stretch not yet written. Plain characters are passed to appendEscaped in whole
  // stretches, and each special character ends one stretch and begins the next just behind itself.
  qsizetype run = 0;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = s.utf16()[i];
    if (c != '"' && c != '\\' && c >= 0x20) continue;
    appendEscaped(out, s.mid(run, i - run));
    run = i + 1;
    if (c == '"') {
      out += "\\&quot;";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      static const char hex[] = "0123456789abcdef";
      const char u[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
      out.append(u, 6);
    }
  }
  appendEscaped(out, s.mid(run));
  out += "&quot;";
}

// Children in stacking order (stable for equal z): the list itself when it
// is in order already, else a sorted copy in `sorted`.
template <class F>
void forEachByZ(const std::vector<std::unique_ptr<Control>>& children, F&& f) {
  bool ordered = true;
  for (std::size_t i = 1; i < children.size() && ordered; ++i) ordered = children[i - 1]->z <= children[i]->z;
  if (ordered) {
    for (const auto& c : children) f(c.get());
    return;
  }
  // Plain pointers are sorted, as the children's owning pointers can't be copied and the list
  // itself must keep the order of adoption.
  std::vector<const Control*> v;
  v.reserve(children.size());
  for (const auto& c : children) v.push_back(c.get());
  std::stable_sort(v.begin(), v.end(), [](const Control* a, const Control* b) { return a->z < b->z; });
  for (const Control* c : v) f(c);
}

}  // namespace

// ---- RenderState ----

RenderState::RenderState() : h_(static_cast<std::uint64_t>(QHashSeed::globalSeed()) | 1), s_(h_) {}

namespace {
// Spreads high bits into low ones. Each step can be undone, so two different inputs never end in
// the same output.
std::uint64_t finish(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  return x;
}
}  // namespace

std::uint64_t RenderState::value() const { return finish(h_); }
std::uint64_t RenderState::shape() const { return finish(s_); }

// ---- Control ----

Control::Control(QString name) : name_(std::move(name)), serial_(gSerials++) {}
Control::~Control() = default;

// A new serial number makes the renamed control count as another one in the render state. The step
// of gNames makes the ids of all its descendants be built again, since they contain this name.
void Control::setName(const QString& name) {
  name_ = name;
  serial_ = gSerials++;
  ++gNames;
}

// Joins the names from below the root down to this control. The root's own name is left out: a
// control "b" in a control "a" on the page gets "a.b", and the page itself gets an empty id.
QString Control::id() const {
  if (!parent_) return QString();
  const QString up = parent_->id();
  return up.isEmpty() ? name_ : up + QLatin1Char('.') + name_;
}

// Climbs to the root of the tree. The result is null while that root is no Page, as for a control
// not yet adopted into one.
Page* Control::page() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  return dynamic_cast<Page*>(c);
}

WebSession* Control::session() {
  Page* p = page();
  return p ? p->owner : nullptr;
}

void Control::setBounds(int l, int t, int w, int h) {
  left = l;
  top = t;
  width = w;
  height = h;
}

// Takes ownership; the child must not be null. The holder's present size is noted as the one the
// child was laid out for, and writeBoxStyle works out the locked gaps from it. So the holder needs
// its size before it adopts children; setBounds called later doesn't update what they noted.
void Control::adopt(std::unique_ptr<Control> child) {
  child->parent_ = this;
  child->holderWidth_ = width;
  child->holderHeight_ = height;
  children_.push_back(std::move(child));
  // The child and everything below it now have a longer id, so remembered ids must be built again.
  ++gNames;
}

// Destroys the child, so pointers to it end here. Only direct children are found; any other
// pointer is ignored.
void Control::remove(Control* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it != children_.end()) children_.erase(it);
}

// Resolves an id relative to this control, one name per level: for "a.b" it looks for a child "a"
// and asks that for "b". The first child with a matching name decides, even if the rest isn't
// found below it, so siblings need different names. A name with a dot in it can't be found.
Control* Control::findById(const QString& id) {
  const qsizetype dot = id.indexOf(QLatin1Char('.'));
  const QStringView head = dot < 0 ? QStringView(id) : QStringView(id).left(dot);
  for (const auto& c : children_) {
    if (c->name_ != head) continue;
    return dot < 0 ? c.get() : c->findById(id.mid(dot + 1));
  }
  return nullptr;
}

// One hidden or disabled control on the way up to the root is enough to make everything below it
// unreachable.
bool Control::reachable() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->shownNow() || !c->enabled) return false;
  return true;
}

void Control::render(std::string& out) const {
  out += "<div";
  writeIdAndClass(out, "web-ctl");
  out += " style=\"";
  writeBoxStyle(out);
  out += "\">";
  renderChildren(out);
  out += "</div>";
}

// Folds in what the markup depends on. An override calls its base first and then adds each further
// field its render reads; a field left out could change without the control's state changing.
void Control::addRenderState(RenderState& state) const {
  // The kind of control: another kind renders other markup from the same
  // fields.
  state.add(static_cast<const void*>(&typeid(*this)));
  state.add(static_cast<long long>(serial_));
  state.add(left, top);
  state.add(width, height);
  state.add(holderWidth_, holderHeight_);
  // The flags are packed above the lock bits, so locks has to stay below 16. No locks, not
  // centred, visible and enabled gives 32 + 64 = 96.
  state.add(locks | (centreHorizontally ? 16 : 0) | (visible ? 32 : 0) | (enabled ? 64 : 0), z);
  state.add(style);
  state.add(accessibleName);
  state.add(static_cast<long long>(putBack_));
  // Each child folds a state of its own, which it keeps: the session
  // compares it with what the browser was sent. Dialogs rendered apart fold
  // into a state of their own first.
  const bool apart = keepsDialogsApart();
  RenderState dialogs;
  std::size_t own = 0, apartCount = 0;
  for (const auto& c : children_) {
    c->updateState();
    // Ties the child's state to which control it is and to its stacking: serial 5 with z 2 gives
    // 327680 ^ 2 = 327682. Replacing a child by a like one, or changing its z, therefore changes
    // the holder's state too.
    const std::uint64_t identity = (c->serial_ << 16) ^ static_cast<std::uint64_t>(static_cast<unsigned>(c->z));
    if (apart && dynamic_cast<const Dialog*>(c.get())) {
      dialogs.addChild(c->part_.state, identity);
      ++apartCount;
    } else {
      state.addChild(c->part_.state, identity);
      ++own;
    }
  }
  state.add(own);
  if (apart) {
    dialogs.add(apartCount);
    // This cast is unchecked: only a Page may answer true to keepsDialogsApart().
    const auto* page = static_cast<const Page*>(this);
    page->dialogs_.state = dialogs.value();
    page->dialogs_.shape = dialogs.shape();
    state.addChild(page->dialogs_.state, 1);
  }
}

// Also refreshes the whole subtree, because addRenderState calls this for each child before it
// folds the child in.
void Control::updateState() const {
  RenderState sub;
  addRenderState(sub);
  part_.state = sub.value();
  part_.shape = sub.shape();
}

// Copies what updateState last worked out and computes nothing itself. A change made since then
// still shows as a difference after the next updateState. Without `subtree` the children keep
// their old record.
void Control::markSent(bool subtree) const {
  part_.sentState = part_.state;
  part_.sentShape = part_.shape;
  if (subtree)
    for (const auto& c : children_) c->markSent(true);
}

// The caller keeps ownership of the map, and has to pass null again before the map goes away.
void Control::recordPositions(RenderPositions* positions) { tPositions = positions; }
void Control::setRenderingForCheck(bool on) { tForCheck = on; }
bool Control::renderingForCheck() { return tForCheck; }

namespace {
thread_local std::vector<bool*>* tRequestsLeft = nullptr;
}  // namespace

void Control::noteRequestsLeft(std::vector<bool*>* into) { tRequestsLeft = into; }
// Remembers the address of a flag that a render has answered. The flag itself stays set until
// fulfilRequests gets the list, so the controls holding the flags must live until then. With no
// list installed the note is dropped.
void Control::noteRequestLeft(bool* pending) {
  if (tRequestsLeft) tRequestsLeft->push_back(pending);
}
void Control::fulfilRequests(const std::vector<bool*>& requests) {
  for (bool* r : requests) *r = false;
}

void Control::event(const QString&, int) {}
void Control::setFieldValue(const QString&) {}

// Tells the children, depth first. Whether a child is shown is asked when its turn comes, so one
// hidden by an earlier sibling's handler is passed over.
void Control::shown() {
  if (children_.empty()) return;
  // A copy of the list: a shown handler may add or remove children.
  std::vector<Control*> list;
  for (const auto& c : children_) list.push_back(c.get());
  for (Control* c : list)
    if (c->shownNow()) c->shown();
}

// Writes position, size and stacking as declarations that each end in a semicolon, so callers can
// append more of their own within the same style attribute.
void Control::writeBoxStyle(std::string& out) const {
  out += "position:absolute;";
  const bool l = locks & LockLeft, r = locks & LockRight, t = locks & LockTop, b = locks & LockBottom;
  // The gaps to the far edges as laid out. In a holder 400 wide, left 10 and width 300 leave a
  // right gap of 90. Locked on both sides the width becomes calc(100% - 100px), which is 300 again
  // at 400 and grows to 400 at 500.
  const int rightGap = holderWidth_ - left - width;
  const int bottomGap = holderHeight_ - top - height;
  // Stretching uses calc() rather than left + right, so frames, fields and
  // buttons (which keep their own width otherwise) stretch as well.
  auto pair = [&out](const char* first, int x, const char* second, int y, const char* end) {
    out += first;
    appendInt(out, x);
    out += second;
    appendInt(out, y);
    out += end;
  };
  // Centring wins over both horizontal locks. With neither centring nor a right lock the control
  // stays at its left position, whether LockLeft is set or not.
  if (centreHorizontally)
    pair("left:calc(50% - ", width / 2, "px);width:", width, "px;");
  else if (r && l)
    pair("left:", left, "px;width:calc(100% - ", left + rightGap, "px);");
  else if (r)
    pair("right:", rightGap, "px;width:", width, "px;");
  else
    pair("left:", left, "px;width:", width, "px;");
  if (b && t)
    pair("top:", top, "px;height:calc(100% - ", top + bottomGap, "px);");
  else if (b)
    pair("bottom:", bottomGap, "px;height:", height, "px;");
  else
    pair("top:", top, "px;height:", height, "px;");
  out += "z-index:";
  appendInt(out, z);
  out += ';';
  // The element of a hidden control stays in the markup with its id and takes up no room.
  if (!visible) out += "display:none;";
}

void Control::writeAccessibleName(std::string& out) const {
  if (accessibleName.isEmpty()) return;
  out += " aria-label=\"";
  appendEscaped(out, accessibleName);
  out += '"';
}

// The text is built once and reused until a name, the class, the style or `enabled` changes. Since
// gNames is shared by all trees, a name given or a child adopted anywhere makes each control build
// its text again at its next use.
void Control::writeIdAndClass(std::string& out, const char* kind) const {
  const std::uint64_t names = gNames.load(std::memory_order_relaxed);
  // `kind` is compared by address, so callers pass string literals. For the style, equal buffers
  // settle the matter without comparing characters; the characters are compared only when the
  // sizes agree and the buffers differ.
  if (memo_.generation != names || memo_.kind != kind || memo_.enabled != enabled ||
      memo_.style.size() != style.size() ||
      (memo_.style.constData() != style.constData() && memo_.style != style)) {
    std::string& s = memo_.idAndClass;
    s.clear();
    s += " id=\"";
    s += escapedId();
    s += "\" data-name=\"";
    appendEscaped(s, name_);
    s += "\" class=\"";
    s += kind;  // our own class names: nothing to escape
    if (!style.isEmpty()) {
      s += ' ';
      appendEscaped(s, style);
    }
    if (!enabled) s += " web-disabled";
    s += '"';
    memo_.generation = names;
    memo_.kind = kind;
    memo_.enabled = enabled;
  }
  // Done even when nothing was rebuilt: sharing the style's buffer lets the next call succeed on
  // the address alone. While it is shared, a change to `style` goes to a new buffer, so the same
  // address still means the same text.
  memo_.style = style;
  out += memo_.idAndClass;
}

// The reference points into the control's own memo, whose text is replaced by the first call after
// names have changed.
const std::string& Control::escapedId() const {
  const std::uint64_t names = gNames.load(std::memory_order_relaxed);
  if (memo_.idGeneration != names) {
    memo_.escapedId.clear();
    appendEscaped(memo_.escapedId, id());
    memo_.idGeneration = names;
  }
  return memo_.escapedId;
}

// Like escapedId, but quoted as a JSON string and then escaped for an attribute, ready for
// writeEventAttributes.
const std::string& Control::idJson() const {
  const std::uint64_t names = gNames.load(std::memory_order_relaxed);
  if (memo_.jsonGeneration != names) {
    memo_.idJson.clear();
    appendJson(memo_.idJson, id());
    memo_.jsonGeneration = names;
  }
  return memo_.idJson;
}

// Once the browser has decoded the attribute, a click on the third segment of "a.b" posts
// {"_ctl":"a.b","_ev":"action","_arg":"2"}. A negative argument is left out. `event` is written
// unescaped, so it must be a plain word.
void Control::writeEventAttributes(std::string& out, std::string_view event, int argument) const {
  out += " hx-post=\"/event\" hx-vals=\"{&quot;_ctl&quot;:";
  out += idJson();
  out += ",&quot;_ev&quot;:&quot;";
  out += event;
  out += "&quot;";
  if (argument >= 0) {
    out += ",&quot;_arg&quot;:&quot;";
    appendInt(out, argument);
    out += "&quot;";
  }
  out += "}\"";
}

void Control::renderChildren(std::string& out) const {
  if (!childrenRendered()) return;
  const bool apart = keepsDialogsApart();
  RenderPositions* p = tPositions;
  forEachByZ(children_, [&out, p, apart](const Control* c) {
    if (apart && dynamic_cast<const Dialog*>(c)) return;
    if (!p) {
      c->render(out);
      return;
    }
    // Positions count from p->base, not from the start of `out`. With base 100, a child written
    // from 250 to 400 is noted as 150 to 300.
    const std::size_t start = out.size() - p->base;
    c->render(out);
    p->at[c->serial_] = {start, out.size() - p->base};
  });
  if (!apart) return;
  // A page's dialogs come after all its other children, whatever their z, together in one element
  // with a position of its own.
  const std::size_t start = out.size();
  static_cast<const Page*>(this)->renderDialogs(out);
  if (p) p->at[kDialogsPosition] = {start - p->base, out.size() - p->base};
}

// The counterpart of renderChildren for the dialogs it skipped. The element around them is written
// even when there are none, so the browser has a fixed place for later ones.
void Page::renderDialogs(std::string& out) const {
  out += "<div id=\"web-dialogs\" class=\"web-slot\">";
  RenderPositions* p = tPositions;
  forEachByZ(children(), [&out, p](const Control* c) {
    if (!dynamic_cast<const Dialog*>(c)) return;
    const std::size_t start = out.size();
    c->render(out);
    if (p) p->at[c->serial()] = {start - p->base, out.size() - p->base};
  });
  out += "</div>";
}

// The element around the dialogs isn't a control, so markSent doesn't reach its record and this
// has to be called as well.
void Page::markDialogsSent() const {
  dialogs_.sentState = dialogs_.state;
  dialogs_.sentShape = dialogs_.shape;
}

// ---- Label ----

void Label::render(std::string& out) const {
  out += "<div";
  writeIdAndClass(out, multiline ? "web-ctl web-label web-multi" : "web-ctl web-label");
  out += " style=\"";
  writeBoxStyle(out);
  if (!alignment.isEmpty()) {
    out += "text-align:";
    out += alignmentBytes_.of(alignment);
    out += ';';
  }
  if (!multiline) out += "white-space:nowrap;";
  out += "\">";
  out += textBytes_.of(text, true);
  out += "</div>";
}

void Label::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(text);
  state.add(multiline);
  state.add(alignment);
}

// ---- Button ----

void Button::render(std::string& out) const {
  out += "<button type=\"button\"";
  writeIdAndClass(out, "web-ctl web-button");
  out += " style=\"";
  writeBoxStyle(out);
  out += '"';
  if (!enabled) out += " disabled";
  writeEventAttributes(out, "action");
  out += '>';
  out += captionBytes_.of(caption);
  out += "</button>";
}

void Button::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(caption);
}

void Button::event(const QString& name, int) {
  if (name == QLatin1String("action") && onAction) onAction();
}

// ---- InputField ----

void InputField::setFieldValue(const QString& value) {
  // An unchanged value leaves no change pending, so its handler won't run. A changed one is only
  // stored here; textChanged waits for takePostedChange.
  if (value == text) return;
  text = value;
  changePending_ = true;
}

void InputField::takePostedChange() {
  if (!changePending_) return;
  // Cleared before the handler runs, so a nested call finds nothing to do and a value posted from
  // then on counts as a new change.
  changePending_ = false;
  textChanged();
}

void InputField::event(const QString& name, int) {
  if (name == QLatin1String("change")) takePostedChange();
}

// Shared by the kinds of input field. Alignment, type, attributes and trigger are written as they
// are, while the id is escaped. With an empty trigger the field sends no request of its own when
// it changes.
void InputField::writeInput(std::string& out, const Input& input) const {
  out += "<input";
  writeIdAndClass(out, input.kind);
  writeAccessibleName(out);
  out += " style=\"";
  writeBoxStyle(out);
  if (!input.alignment.empty()) {
    out += "text-align:";
    out += input.alignment;
    out += ';';
  }
  out += "\" type=\"";
  out += input.type;
  out += "\" name=\"f:";
  out += escapedId();
  out += "\" value=\"";
  out += textBytes_.of(text);
  out += '"';
  if (!input.cue.isEmpty()) {
    out += " placeholder=\"";
    out += cueBytes_.of(input.cue);
    out += '"';
  }
  if (!input.attributes.empty()) {
    out += ' ';
    out += input.attributes;
  }
  if (!input.trigger.empty()) {
    out += " hx-trigger=\"";
    out += input.trigger;
    out += '"';
    writeEventAttributes(out, "change");
  }
  if (focusAfterLeaving) {
    out += " data-focus-after=\"";
    appendEscaped(out, focusAfterLeaving->id());
    out += '"';
  }
  if (!enabled) out += " disabled";
  if (fulfilFocus(focusPending_)) out += " autofocus";
  out += '>';
}

void InputField::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  // The id is folded in rather than the pointer, because the id is what the markup holds: renaming
  // the target must count as a change here.
  state.add(focusAfterLeaving ? focusAfterLeaving->id() : QString());
  state.add(text);
  // Asking for the focus changes nothing else, so without this the request wouldn't alter the
  // field's state.
  state.add(focusPending_);
}

// ---- TextField ----

void TextField::render(std::string& out) const {
  // An explicit inputType wins over `password`. The last member, the trigger, is empty, so a plain
  // text field writes no change event.
  writeInput(out, {"web-ctl web-field",
                   !inputType.isEmpty() ? std::string_view(typeBytes_.of(inputType))
                   : password           ? std::string_view("password")
                                        : std::string_view("text"),
                   {},
                   cueText,
                   typingAids ? "autocapitalize=\"on\" autocomplete=\"on\" autocorrect=\"on\""
                              : "autocapitalize=\"off\" autocomplete=\"off\" autocorrect=\"off\" "
                                "spellcheck=\"false\"",
                   {}});
}

void TextField::addRenderState(RenderState& state) const {
  InputField::addRenderState(state);
  state.add(password);
  state.add(inputType);
  state.add(cueText);
  state.add(typingAids);
}

// ---- Rectangle ----

void Rectangle::render(std::string& out) const {
  out += "<div";
  writeIdAndClass(out, "web-ctl web-rect");
  out += " style=\"";
  writeBoxStyle(out);
  out += "\"></div>";
}

// ---- SegmentedControl ----

void SegmentedControl::render(std::string& out) const {
  out += "<div";
  writeIdAndClass(out, "web-ctl web-segmented");
  out += " style=\"";
  writeBoxStyle(out);
  out += "\">";
  for (int i = 0; i < captions.size(); ++i) {
    out += "<button type=\"button\" class=\"web-segment\"";
    if (!enabled) out += " disabled";
    // The segment's index, counted from 0, travels as the argument and comes back to event().
    writeEventAttributes(out, "action", i);
    out += '>';
    appendEscaped(out, captions[i]);
    out += "</button>";
  }
  out += "</div>";
}

void SegmentedControl::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(captions);
}

void SegmentedControl::event(const QString& name, int argument) {
  // The index comes from the browser and may be out of date if the captions have changed, so it is
  // checked against the present list.
  if (name == QLatin1String("action") && onAction && argument >= 0 && argument < captions.size())
    onAction(argument);
}

void SegmentedControl::shown() {
  if (onShown) onShown();
}

// ---- HtmlViewer ----

void HtmlViewer::render(std::string& out) const {
  out += "<iframe";
  writeIdAndClass(out, "web-ctl web-html");
  writeAccessibleName(out);
  out += " style=\"";
  writeBoxStyle(out);
  // An empty sandbox attribute applies all of the browser's restrictions, so scripts in the shown
  // HTML don't run. The document sits inside the attribute itself and needs no request.
  out += "\" sandbox=\"\" referrerpolicy=\"no-referrer\" srcdoc=\"";
  out += htmlBytes_.of(html);
  out += "\"></iframe>";
}

void HtmlViewer::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(html);
}

// ---- Container ----

void Container::render(std::string& out) const {
  out += "<div";
  writeExtraAttributes(out);
  writeIdAndClass(out, "web-ctl web-container");
  out += " style=\"";
  writeBoxStyle(out);
  switch (scroll) {
    case Scroll::Automatic:
      out += "overflow:auto;";
      break;
    case Scroll::Always:
      out += "overflow:scroll;";
      break;
    case Scroll::Never:
      out += "overflow:hidden;";
      // Lets the browser skip layout and painting of the content while it is off screen.
      if (skipOffscreen) out += "content-visibility:auto;";
      break;
  }
  out += "\">";
  renderChildren(out);
  out += "</div>";
}

void Container::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(static_cast<int>(scroll));
  state.add(skipOffscreen);
}

void Container::shown() {
  // The children hear of it first, so the container's handler finds them already told.
  Control::shown();
  if (onShown) onShown();
}

// ---- Dialog ----

Dialog::Dialog(QString name) : Control(std::move(name)) {}

// Only sets the flag. The browser sees the dialog after the next render, as addRenderState folds
// the flag in.
void Dialog::show() { shown_ = true; }
void Dialog::close() { shown_ = false; }
void Dialog::closeBoxPressed() { close(); }

void Dialog::render(std::string& out) const {
  // An element of its own holds the dialog, shown or not, so that the
  // browser can be sent the dialog alone.
  out += "<div id=\"web-slot:";
  out += escapedId();
  out += "\" class=\"web-slot\">";
  if (!shown_ || !visible) {
    out += "</div>";
    return;
  }
  // A palette gets no backdrop, so the page beneath it stays usable.
  if (kind != Kind::Palette) {
    out += "<div class=\"web-backdrop\" style=\"z-index:";
    // The same level as the dialog itself: z 3 gives 1003 for both. The dialog covers its backdrop
    // because it comes later in the markup.
    appendInt(out, 1000 + z);
    out += "\"></div>";
  }
  const char* kindClass = kind == Kind::Sheet   ? "web-dialog web-sheet"
                          : kind == Kind::Modal ? "web-dialog web-modal"
                                                : "web-dialog web-palette";
  out += "<div role=\"dialog\"";
  writeIdAndClass(out, kindClass);
  // Named by its title, shown or not.
  if (!title.isEmpty()) {
    out += " aria-label=\"";
    appendEscaped(out, title);
    out += '"';
  }
  out += " style=\"";
  // Sheets and modal dialogs place themselves in the window and ignore left and top; a palette
  // uses both. The size applies to all three.
  switch (kind) {
    case Kind::Sheet:
      out += "position:fixed;top:0;left:50%;transform:translateX(-50%);";
      break;
    case Kind::Modal:
      out += "position:fixed;top:50%;left:50%;transform:translate(-50%,-50%);";
      break;
    case Kind::Palette:
      out += "position:fixed;left:";
      appendInt(out, left);
      out += "px;top:";
      appendInt(out, top);
      out += "px;";
      break;
  }
  out += "width:";
  appendInt(out, width);
  out += "px;height:";
  appendInt(out, height);
  out += "px;z-index:";
  appendInt(out, 1000 + z);
  out += ";\">";
  if (kind == Kind::Palette) {
    out += "<div class=\"web-titlebar\"><span>";
    appendEscaped(out, title);
    out += "</span><button type=\"button\" class=\"web-closebox\" aria-label=\"Schließen\"";
    writeEventAttributes(out, "close");
    out += ">×</button></div><div class=\"web-palette-body\">";
    renderChildren(out);
    out += "</div>";
  } else {
    renderChildren(out);
  }
  out += "</div></div>";
}

void Dialog::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  state.add(static_cast<int>(kind), shown_ ? 1 : 0);
  state.add(title);
}

void Dialog::event(const QString& name, int) {
  // Only a palette is rendered with a close box, so this event is ignored for the other kinds.
  if (name == QLatin1String("close") && kind == Kind::Palette) closeBoxPressed();
}

// ---- Timer ----

void Timer::render(std::string& out) const {
  // A timer that is off leaves an empty element in its place.
  out += "<div id=\"";
  out += escapedId();
  out += '"';
  if (mode == 0 || !enabled) {
    out += " hidden></div>";
    return;
  }
  writeExtraAttributes(out);
  out += " hidden class=\"web-timer\" hx-trigger=\"load delay:";
  // The trigger fires once after the element is loaded, so each further round needs the element to
  // be sent anew. A period of zero or less becomes 1 ms.
  appendInt(out, std::max(period, 1));
  out += "ms\"";
  writeEventAttributes(out, "timer");
  out += "></div>";
}

void Timer::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  // The round counts as well: subclasses write it so that each round
  // reaches the browser as a new element.
  state.add(mode, period);
  state.add(fired);
}

void Timer::event(const QString& name, int) {
  if (name != QLatin1String("timer") || mode == 0) return;
  // Mode 1 is a single round. It is switched off before the handler runs, so the handler can start
  // the timer again by setting the mode.
  if (mode == 1) mode = 0;
  // Changes the render state even if the handler does nothing, so that a repeating timer goes on.
  ++fired;
  if (onAction) onAction();
}

// ---- Canvas ----

void Graphics::drawPicture(const PicturePtr& picture, int x, int y, int w, int h) {
  if (picture) draws_.push_back({picture, x, y, w, h});
}

void Canvas::paint(Graphics&) const {}

// paint() runs here and again in addRenderState, so it must draw the same things for the same
// fields and have no effects of its own.
void Canvas::render(std::string& out) const {
  out += "<div";
  writeIdAndClass(out, "web-ctl web-canvas");
  out += " style=\"";
  writeBoxStyle(out);
  out += "overflow:hidden;";
  if (onMouseUp) {
    out += "cursor:pointer;\"";
    writeEventAttributes(out, "mouseup");
    out += " hx-trigger=\"mouseup\">";
  } else {
    out += "\">";
  }
  Graphics g(width, height);
  paint(g);
  WebSession* s = const_cast<Canvas*>(this)->session();
  for (const Graphics::Draw& d : g.draws()) {
    const int number = s ? s->pictureNumber(d.picture) : 0;
    // Without a session, or without a number from it, there is no address to show the picture
    // under, so it is left out.
    if (number <= 0) continue;
    out += "<img alt=\"\" src=\"/pic/";
    appendInt(out, number);
    out += "\" style=\"position:absolute;left:";
    appendInt(out, d.x);
    out += "px;top:";
    appendInt(out, d.y);
    out += "px;width:";
    appendInt(out, d.w);
    out += "px;height:";
    appendInt(out, d.h);
    out += "px\">";
  }
  out += "</div>";
}

void Canvas::addRenderState(RenderState& state) const {
  Control::addRenderState(state);
  // Only whether there is a handler matters, as that decides the cursor and the event attributes.
  state.add(static_cast<bool>(onMouseUp));
  // What paint() draws. A picture drawn is kept by the session under its
  // number, so its address names it until the session forgets its
  // pictures, which the session's own state counts.
  Graphics g(width, height);
  paint(g);
  state.add(g.draws().size());
  for (const Graphics::Draw& d : g.draws()) {
    state.add(static_cast<const void*>(d.picture.get()));
    state.add(d.x, d.y);
    state.add(d.w, d.h);
  }
}

void Canvas::event(const QString& name, int) {
  if (name == QLatin1String("mouseup") && onMouseUp) onMouseUp();
}

// ---- Page ----

Page::Page(QString name) : Container(std::move(name)) {}

// The form's target and swap are inherited by the controls in it, which name none themselves: by
// default an answer to their events replaces the whole form.
void Page::render(std::string& out) const {
  out += "<title>";
  appendEscaped(out, title);
  out += "</title><form id=\"page\" class=\"web-page";
  if (!style.isEmpty()) {
    out += ' ';
    appendEscaped(out, style);
  }
  out +=
      "\" hx-post=\"/event\" hx-trigger=\"submit\" hx-vals=\"{&quot;_ev&quot;:&quot;submit&quot;}\" "
      "hx-target=\"#page\" hx-swap=\"outerHTML\" style=\"min-width:";
  appendInt(out, minimumWidth);
  out += "px;min-height:";
  appendInt(out, minimumHeight);
  out += "px\" data-page=\"";
  appendEscaped(out, name());
  out += "\">";
  // Enter in a field submits the form (the default button answers it).
  out +=
      "<button type=\"submit\" class=\"web-implicit-submit\" tabindex=\"-1\" aria-hidden=\"true\"></button>";
  renderChildren(out);
  if (owner) {
    const std::size_t start = out.size();
    owner->renderSessionParts(out);
    // Key 0 is free for the session's parts, as the controls' serial numbers start at 1.
    if (RenderPositions* p = tPositions) p->at[0] = {start - p->base, out.size() - p->base};
  }
  out += "</form>";
}

void Page::addRenderState(RenderState& state) const {
  Container::addRenderState(state);
  // Which of its controls the page shows is its shape: another one shown
  // is another page, sent whole.
  for (const auto& c : children())
    if (!dynamic_cast<const Dialog*>(c.get())) state.add(c->visible);
  state.add(title);
  state.add(minimumWidth, minimumHeight);
  if (owner) {
    // The pictures' numbers show all over the page.
    state.add(owner->pictureRounds());
    RenderState sub;
    owner->addRenderState(sub);
    // The session also gets its own state by itself, so a change in its parts can be told from one
    // in the page.
    owner->noteSessionState(sub.value());
    state.addChild(sub.value(), 0);
  }
}

void Page::shown() {
  Container::shown();
  if (onPageShown) onPageShown();
}

// The page notes the pointer only. The dialog must be a direct child of the page, since remove()
// finds no others.
void Page::disposeWhenClosed(Dialog* dialog) { disposable_.push_back(dialog); }

// Destroys the noted dialogs that are closed. As close() itself destroys nothing, a dialog can
// close itself from its own handler. One that was noted but not yet shown goes too, so show it
// before the next call.
void Page::collect() {
  std::vector<Dialog*> keep;
  for (Dialog* d : disposable_) {
    if (d->isShown())
      keep.push_back(d);
    else
      remove(d);
  }
  disposable_.swap(keep);
}

void Page::resized(int w, int h) {
  // Sizes that are not positive or not new are dropped, so the handler runs only for a real
  // change, and then already sees the new size.
  if (w <= 0 || h <= 0 || (w == browserWidth && h == browserHeight)) return;
  browserWidth = w;
  browserHeight = h;
  if (onResized) onResized();
}

}  // namespace web
