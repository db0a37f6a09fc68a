// The page object tree and its HTML.
#include "Control.h"

#include "Html.h"
#include "WebSession.h"

#include <algorithm>

namespace web {
namespace {

QString jsonString(const QString& s) {
  QString out = QStringLiteral("\"");
  for (const QChar c : s) {
    if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
      out += QLatin1Char('\\');
      out += c;
    } else if (c.unicode() < 0x20) {
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out + QLatin1Char('"');
}

// Children in stacking order (stable for equal z).
std::vector<const Control*> byZ(const std::vector<std::unique_ptr<Control>>& children) {
  std::vector<const Control*> v;
  for (const auto& c : children) v.push_back(c.get());
  std::stable_sort(v.begin(), v.end(), [](const Control* a, const Control* b) { return a->z < b->z; });
  return v;
}

}  // namespace

// ---- Control ----

Control::Control(QString name) : name_(std::move(name)) {}
Control::~Control() = default;

QString Control::id() const {
  if (!parent_) return QString();
  const QString up = parent_->id();
  return up.isEmpty() ? name_ : up + QLatin1Char('.') + name_;
}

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

void Control::adopt(std::unique_ptr<Control> child) {
  child->parent_ = this;
  child->holderWidth_ = width;
  child->holderHeight_ = height;
  children_.push_back(std::move(child));
}

void Control::remove(Control* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it != children_.end()) children_.erase(it);
}

Control* Control::findById(const QString& id) {
  const qsizetype dot = id.indexOf(QLatin1Char('.'));
  const QString head = dot < 0 ? id : id.left(dot);
  for (const auto& c : children_) {
    if (c->name_ != head) continue;
    return dot < 0 ? c.get() : c->findById(id.mid(dot + 1));
  }
  return nullptr;
}

bool Control::reachable() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->shownNow() || !c->enabled) return false;
  return true;
}

void Control::render(QString& out) const {
  out += QLatin1String("<div") + idAndClass("web-ctl") + QLatin1String(" style=\"") + boxStyle() +
         QLatin1String("\">");
  renderChildren(out);
  out += QLatin1String("</div>");
}

void Control::event(const QString&, int) {}
void Control::setFieldValue(const QString&) {}

void Control::shown() {
  // A copy of the list: a shown handler may add or remove children.
  std::vector<Control*> list;
  for (const auto& c : children_) list.push_back(c.get());
  for (Control* c : list)
    if (c->shownNow()) c->shown();
}

QString Control::boxStyle() const {
  QString s = QStringLiteral("position:absolute;");
  const bool l = locks & LockLeft, r = locks & LockRight, t = locks & LockTop, b = locks & LockBottom;
  const int rightGap = holderWidth_ - left - width;
  const int bottomGap = holderHeight_ - top - height;
  // Stretching uses calc() rather than left + right, so frames, fields and
  // buttons (which keep their own width otherwise) stretch as well.
  if (centreHorizontally)
    s += QStringLiteral("left:calc(50% - %1px);width:%2px;").arg(width / 2).arg(width);
  else if (r && l)
    s += QStringLiteral("left:%1px;width:calc(100% - %2px);").arg(left).arg(left + rightGap);
  else if (r)
    s += QStringLiteral("right:%1px;width:%2px;").arg(rightGap).arg(width);
  else
    s += QStringLiteral("left:%1px;width:%2px;").arg(left).arg(width);
  if (b && t)
    s += QStringLiteral("top:%1px;height:calc(100% - %2px);").arg(top).arg(top + bottomGap);
  else if (b)
    s += QStringLiteral("bottom:%1px;height:%2px;").arg(bottomGap).arg(height);
  else
    s += QStringLiteral("top:%1px;height:%2px;").arg(top).arg(height);
  s += QStringLiteral("z-index:%1;").arg(z);
  if (!visible) s += QStringLiteral("display:none;");
  return s;
}

QString Control::idAndClass(const char* kind) const {
  QString cls = QLatin1String(kind);
  if (!style.isEmpty()) cls += QLatin1Char(' ') + style;
  if (!enabled) cls += QLatin1String(" web-disabled");
  return QStringLiteral(" id=\"%1\" data-name=\"%2\" class=\"%3\"")
      .arg(escape(id()), escape(name_), escape(cls));
}

QString Control::eventAttributes(const QString& event, int argument) const {
  QString json = QStringLiteral("{\"_ctl\":%1,\"_ev\":%2").arg(jsonString(id()), jsonString(event));
  if (argument >= 0) json += QStringLiteral(",\"_arg\":\"%1\"").arg(argument);
  json += QLatin1Char('}');
  return QStringLiteral(" hx-post=\"/event\" hx-vals=\"%1\"").arg(escape(json));
}

void Control::renderChildren(QString& out) const {
  for (const Control* c : byZ(children_)) c->render(out);
}

// ---- Label ----

void Label::render(QString& out) const {
  QString st = boxStyle();
  if (!alignment.isEmpty()) st += QStringLiteral("text-align:%1;").arg(alignment);
  if (!multiline) st += QStringLiteral("white-space:nowrap;");
  out += QLatin1String("<div") + idAndClass(multiline ? "web-ctl web-label web-multi" : "web-ctl web-label") +
         QLatin1String(" style=\"") + st + QLatin1String("\">") + escapeLines(text) + QLatin1String("</div>");
}

// ---- Button ----

void Button::render(QString& out) const {
  out += QLatin1String("<button type=\"button\"") + idAndClass("web-ctl web-button") +
         QLatin1String(" style=\"") + boxStyle() + QLatin1String("\"");
  if (!enabled) out += QLatin1String(" disabled");
  out += eventAttributes(QStringLiteral("action")) + QLatin1Char('>') + escape(caption) +
         QLatin1String("</button>");
}

void Button::event(const QString& name, int) {
  if (name == QLatin1String("action") && onAction) onAction();
}

// ---- TextField ----

void TextField::render(QString& out) const {
  const QString type = !inputType.isEmpty() ? inputType
                       : password           ? QStringLiteral("password")
                                            : QStringLiteral("text");
  out += QLatin1String("<input") + idAndClass("web-ctl web-field") + QLatin1String(" style=\"") + boxStyle() +
         QLatin1String("\" type=\"") + escape(type) + QLatin1String("\" name=\"") +
         escape(QStringLiteral("f:") + id()) + QLatin1String("\" value=\"") + escape(text) + QLatin1Char('"');
  if (!cueText.isEmpty()) out += QLatin1String(" placeholder=\"") + escape(cueText) + QLatin1Char('"');
  out += typingAids
             ? QLatin1String(" autocapitalize=\"on\" autocomplete=\"on\" autocorrect=\"on\"")
             : QLatin1String(
                   " autocapitalize=\"off\" autocomplete=\"off\" autocorrect=\"off\" spellcheck=\"false\"");
  if (!enabled) out += QLatin1String(" disabled");
  if (focusPending_) {
    out += QLatin1String(" autofocus");
    focusPending_ = false;
  }
  out += QLatin1Char('>');
}

void TextField::setFieldValue(const QString& value) { text = value; }

// ---- Rectangle ----

void Rectangle::render(QString& out) const {
  out += QLatin1String("<div") + idAndClass("web-ctl web-rect") + QLatin1String(" style=\"") + boxStyle() +
         QLatin1String("\"></div>");
}

// ---- SegmentedControl ----

void SegmentedControl::render(QString& out) const {
  out += QLatin1String("<div") + idAndClass("web-ctl web-segmented") + QLatin1String(" style=\"") +
         boxStyle() + QLatin1String("\">");
  for (int i = 0; i < captions.size(); ++i) {
    out += QLatin1String("<button type=\"button\" class=\"web-segment\"");
    if (!enabled) out += QLatin1String(" disabled");
    out += eventAttributes(QStringLiteral("action"), i) + QLatin1Char('>') + escape(captions[i]) +
           QLatin1String("</button>");
  }
  out += QLatin1String("</div>");
}

void SegmentedControl::event(const QString& name, int argument) {
  if (name == QLatin1String("action") && onAction && argument >= 0 && argument < captions.size())
    onAction(argument);
}

void SegmentedControl::shown() {
  if (onShown) onShown();
}

// ---- HtmlViewer ----

void HtmlViewer::render(QString& out) const {
  out += QLatin1String("<iframe") + idAndClass("web-ctl web-html") + QLatin1String(" style=\"") + boxStyle() +
         QLatin1String("\" sandbox=\"\" referrerpolicy=\"no-referrer\" srcdoc=\"") + escape(html) +
         QLatin1String("\"></iframe>");
}

// ---- Container ----

void Container::render(QString& out) const {
  QString st = boxStyle();
  switch (scroll) {
    case Scroll::Automatic:
      st += QStringLiteral("overflow:auto;");
      break;
    case Scroll::Always:
      st += QStringLiteral("overflow:scroll;");
      break;
    case Scroll::Never:
      st += QStringLiteral("overflow:hidden;");
      break;
  }
  out += QLatin1String("<div") + idAndClass("web-ctl web-container") + QLatin1String(" style=\"") + st +
         QLatin1String("\">");
  renderChildren(out);
  out += QLatin1String("</div>");
}

void Container::shown() {
  Control::shown();
  if (onShown) onShown();
}

// ---- Dialog ----

Dialog::Dialog(QString name) : Control(std::move(name)) {}

void Dialog::show() { shown_ = true; }
void Dialog::close() { shown_ = false; }
void Dialog::closeBoxPressed() { close(); }

void Dialog::render(QString& out) const {
  if (!shown_ || !visible) return;
  QString box;
  switch (kind) {
    case Kind::Sheet:
      box = QStringLiteral("position:fixed;top:0;left:50%;transform:translateX(-50%);");
      break;
    case Kind::Modal:
      box = QStringLiteral("position:fixed;top:50%;left:50%;transform:translate(-50%,-50%);");
      break;
    case Kind::Palette:
      box = QStringLiteral("position:fixed;left:%1px;top:%2px;").arg(left).arg(top);
      break;
  }
  box += QStringLiteral("width:%1px;height:%2px;z-index:%3;").arg(width).arg(height).arg(1000 + z);
  if (kind != Kind::Palette)
    out += QStringLiteral("<div class=\"web-backdrop\" style=\"z-index:%1\"></div>").arg(1000 + z);
  const char* kindClass = kind == Kind::Sheet   ? "web-dialog web-sheet"
                          : kind == Kind::Modal ? "web-dialog web-modal"
                                                : "web-dialog web-palette";
  out += QLatin1String("<div role=\"dialog\"") + idAndClass(kindClass) + QLatin1String(" style=\"") + box +
         QLatin1String("\">");
  if (kind == Kind::Palette) {
    out += QLatin1String("<div class=\"web-titlebar\"><span>") + escape(title) +
           QStringLiteral("</span><button type=\"button\" class=\"web-closebox\" aria-label=\"Schließen\"") +
           eventAttributes(QStringLiteral("close")) + QStringLiteral(">×</button></div>") +
           QLatin1String("<div class=\"web-palette-body\">");
    renderChildren(out);
    out += QLatin1String("</div>");
  } else {
    renderChildren(out);
  }
  out += QLatin1String("</div>");
}

void Dialog::event(const QString& name, int) {
  if (name == QLatin1String("close") && kind == Kind::Palette) closeBoxPressed();
}

// ---- Timer ----

void Timer::render(QString& out) const {
  if (mode == 0 || !enabled) return;
  out += QStringLiteral("<div hidden class=\"web-timer\" hx-trigger=\"load delay:%1ms\"")
             .arg(std::max(period, 1)) +
         eventAttributes(QStringLiteral("timer")) + QLatin1String("></div>");
}

void Timer::event(const QString& name, int) {
  if (name != QLatin1String("timer") || mode == 0) return;
  if (mode == 1) mode = 0;
  ++fired;
  if (onAction) onAction();
}

// ---- Canvas ----

void Graphics::drawPicture(const PicturePtr& picture, int x, int y, int w, int h) {
  if (picture) draws_.push_back({picture, x, y, w, h});
}

void Canvas::paint(Graphics&) const {}

void Canvas::render(QString& out) const {
  out += QLatin1String("<div") + idAndClass("web-ctl web-canvas") + QLatin1String(" style=\"") + boxStyle() +
         QLatin1String("overflow:hidden;");
  if (onMouseUp)
    out += QLatin1String("cursor:pointer;\"") + eventAttributes(QStringLiteral("mouseup")) +
           QLatin1String(" hx-trigger=\"mouseup\">");
  else
    out += QLatin1String("\">");
  Graphics g(width, height);
  paint(g);
  WebSession* s = const_cast<Canvas*>(this)->session();
  for (const Graphics::Draw& d : g.draws()) {
    const QString url = s ? s->pictureUrl(d.picture) : QString();
    if (url.isEmpty()) continue;
    out +=
        QStringLiteral(
            "<img alt=\"\" src=\"%1\" style=\"position:absolute;left:%2px;top:%3px;width:%4px;height:%5px\">")
            .arg(escape(url))
            .arg(d.x)
            .arg(d.y)
            .arg(d.w)
            .arg(d.h);
  }
  out += QLatin1String("</div>");
}

void Canvas::event(const QString& name, int) {
  if (name == QLatin1String("mouseup") && onMouseUp) onMouseUp();
}

// ---- Page ----

Page::Page(QString name) : Container(std::move(name)) {}

void Page::render(QString& out) const {
  out += QStringLiteral("<title>%1</title>").arg(escape(title));
  out += QStringLiteral(
             "<form id=\"page\" class=\"web-page%1\" hx-post=\"/event\" hx-trigger=\"submit\" "
             "hx-vals=\"{&quot;_ev&quot;:&quot;submit&quot;}\" hx-target=\"#page\" hx-swap=\"outerHTML\" "
             "style=\"min-width:%2px;min-height:%3px\" data-page=\"%4\">")
             .arg(style.isEmpty() ? QString() : QLatin1Char(' ') + escape(style))
             .arg(minimumWidth)
             .arg(minimumHeight)
             .arg(escape(name()));
  // Enter in a field submits the form (the default button answers it).
  out += QLatin1String(
      "<button type=\"submit\" class=\"web-implicit-submit\" tabindex=\"-1\" aria-hidden=\"true\"></button>");
  renderChildren(out);
  if (owner) owner->renderSessionParts(out);
  out += QLatin1String("</form>");
}

void Page::shown() {
  Container::shown();
  if (onPageShown) onPageShown();
}

void Page::disposeWhenClosed(Dialog* dialog) { disposable_.push_back(dialog); }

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
  if (w <= 0 || h <= 0 || (w == browserWidth && h == browserHeight)) return;
  browserWidth = w;
  browserHeight = h;
  if (onResized) onResized();
}

}  // namespace web
