// System colours from the application palette, their cache and the receivers
// told about appearance changes.
#include "NSColorAddition.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace NSColorAddition {

namespace {

// Marker of an empty slot: fully transparent black.
const QColor kMarker(0, 0, 0, 0);

// Each value names one cached colour. A getter calls read, which returns the slot's colour or,
// when the slot is empty, lets fetch work it out from the application palette or fixed values and
// stores it. An appearance change empties all slots. kSlotCount sizes the array and the loop that
// clears it, so it must stay last.
enum Slot {
  kText,
  kTextBackground,
  kWindowBackground,
  kControlBackground,
  kLabel,
  kSecondaryLabel,
  kTertiaryLabel,
  kDisabledControlText,
  kLink,
  kHighlight,
  kSelectedText,
  kSelectedContentBackground,
  kAlternating0,
  kAlternating1,
  kSystemRed,
  kSystemGreen,
  kSystemOrange,
  kSystemPurple,
  kSystemYellow,
  kSlotCount
};

QColor& slot(Slot s) {
  static QColor slotArray[kSlotCount] = {};
  static bool init = false;
  // A default QColor is invalid, which is not equal to the marker. Without this fill, read would
  // take the slots for cached colours and return invalid ones.
  if (!init) {
    for (QColor& c : slotArray) c = kMarker;
    init = true;
  }
  return slotArray[s];
}

int& fetches() {
  static int n = 0;
  return n;
}

// The guarded pointer turns null when the object is destroyed; the plain receiver pointer may be
// used only while it is not null.
struct Entry {
  QPointer<QObject> object;
  SystemColorChangeReceiver* receiver;
};

std::vector<Entry>& observers() {
  static std::vector<Entry> list;
  return list;
}

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

QColor pair(bool dark, QColor light, QColor darkColor) { return dark ? darkColor : light; }

// Reads one colour from the application palette.
QColor fetch(Slot s) {
  ++fetches();
  const QPalette p = QApplication::palette();
  const bool dark = IsDarkMode();
  switch (s) {
    case kText:
      return p.color(QPalette::Active, QPalette::Text);
    case kTextBackground:
      return p.color(QPalette::Active, QPalette::Base);
    case kWindowBackground:
      return p.color(QPalette::Active, QPalette::Window);
    case kControlBackground:
      return p.color(QPalette::Active, QPalette::Base);
    case kLabel:
      return p.color(QPalette::Active, QPalette::WindowText);
    case kSecondaryLabel:
      return withAlpha(p.color(QPalette::Active, QPalette::WindowText), dark ? 140 : 128);
    case kTertiaryLabel:
      return withAlpha(p.color(QPalette::Active, QPalette::WindowText), dark ? 64 : 66);
    case kDisabledControlText:
      return withAlpha(p.color(QPalette::Active, QPalette::WindowText), 64);
    case kLink:
      return p.color(QPalette::Active, QPalette::Link);
    case kHighlight:
      // A factor of 100 leaves the colour as it is in dark mode; 160 makes it brighter by 60
      // percent in light mode.
      return p.color(QPalette::Active, QPalette::Highlight).lighter(dark ? 100 : 160);
    case kSelectedText:
      return p.color(QPalette::Active, QPalette::HighlightedText);
    case kSelectedContentBackground:
      return p.color(QPalette::Active, QPalette::Highlight);
    case kAlternating0:
      return p.color(QPalette::Active, QPalette::Base);
    case kAlternating1: {
      const QColor base = p.color(QPalette::Active, QPalette::Base);
      const QColor alt = p.color(QPalette::Active, QPalette::AlternateBase);
      // With equal base and alternate colours the rows would show no stripes, so a shade is
      // derived from the base. In light mode, white becomes a grey of about 245 per channel.
      if (alt != base) return alt;
      return dark ? base.lighter(115) : base.darker(104);
    }
    case kSystemRed:
      return pair(dark, QColor(255, 59, 48), QColor(255, 69, 58));
    case kSystemGreen:
      return pair(dark, QColor(40, 205, 65), QColor(50, 215, 75));
    case kSystemOrange:
      return pair(dark, QColor(255, 149, 0), QColor(255, 159, 10));
    case kSystemPurple:
      return pair(dark, QColor(175, 82, 222), QColor(191, 90, 242));
    case kSystemYellow:
      return pair(dark, QColor(255, 204, 0), QColor(255, 214, 10));
    case kSlotCount:
      break;
  }
  return kMarker;
}

// Watches the application for palette and theme changes.
class Watcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter sits on the application and so sees the events of other objects too; the
    // comparison keeps this to the application's own event.
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
      handleAppearanceChange();
    } else if (event->type() == QEvent::ThemeChange && !pending_) {
      // Every window and widget gets the theme change; one pass serves them
      // all. The object is not asked what it is: the watch sees the web
      // view's inner objects too, whose classes carry no type information.
      pending_ = true;
      QTimer::singleShot(0, this, [this] {
        // Cleared before the receivers run, so a theme change that arrives during their work
        // schedules another pass.
        pending_ = false;
        handleAppearanceChange();
      });
    }
    return false;
  }

 private:
  bool pending_ = false;
};

// Does nothing while no application object exists, and a later call tries again. The watcher is a
// child of the application and is destroyed with it; the guarded pointer then turns null, so a new
// application object gets a new watcher.
void ensureWatcher() {
  static QPointer<Watcher> watcher;
  if (watcher || !qApp) return;
  watcher = new Watcher(qApp);
  qApp->installEventFilter(watcher);
}

QColor read(Slot s) {
  // Comes before the caching, so that a stored colour is dropped at the next appearance change.
  ensureWatcher();
  QColor& c = slot(s);
  if (c != kMarker) return c;
  c = fetch(s);
  return c;
}

}  // namespace

QColor Text_Color() { return read(kText); }
QColor TextBackground_Color() { return read(kTextBackground); }
QColor WindowBackground_Color() { return read(kWindowBackground); }
QColor ControlBackground_Color() { return read(kControlBackground); }
QColor Label_Color() { return read(kLabel); }
QColor SecondaryLabel_Color() { return read(kSecondaryLabel); }
QColor TertiaryLabel_Color() { return read(kTertiaryLabel); }
QColor DisabledControlText_Color() { return read(kDisabledControlText); }
QColor Link_Color() { return read(kLink); }
QColor Highlight_Color() { return read(kHighlight); }
QColor SelectedText_Color() { return read(kSelectedText); }
QColor SelectedContentBackground_Color() { return read(kSelectedContentBackground); }
QColor AlternatingContentBackground_Color0() { return read(kAlternating0); }
QColor AlternatingContentBackground_Color1() { return read(kAlternating1); }
QColor SystemRed_Color() { return read(kSystemRed); }
QColor SystemGreen_Color() { return read(kSystemGreen); }
QColor SystemOrange_Color() { return read(kSystemOrange); }
QColor SystemPurple_Color() { return read(kSystemPurple); }
QColor SystemYellow_Color() { return read(kSystemYellow); }

bool IsDarkMode() {
  // Lightness runs from 0 to 255: a window grey of 50 counts as dark, one of 240 as light. It is
  // read from the palette on each call, not cached.
  return QApplication::palette().color(QPalette::Active, QPalette::Window).lightness() < 128;
}

void RegisterForSystemColorChangeNotification(SystemColorChangeReceiver* receiver) {
  ensureWatcher();
  // The receiver's lifetime can be followed only through QObject, so a receiver that is not one is
  // not registered, nor is null.
  auto* object = dynamic_cast<QObject*>(receiver);
  if (!object) return;
  Entry e{QPointer<QObject>(object), receiver};
  auto& list = observers();
  // The list is notified from its end, so canvas receivers are told before the others. Registering
  // canvases A and B, then plain C and D, gives D, C, A, B and the calls B, A, C, D.
  if (receiver->IsCanvasReceiver()) {
    list.push_back(e);
  } else {
    list.insert(list.begin(), e);
  }
}

void NotificationBlock() {
  auto& list = observers();
  // Going backwards, removing an entry moves only entries already visited. The test comes before
  // the decrement, so an empty list ends the loop at once.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;
    if (list[i].object.isNull()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    list[i].receiver->SystemColorsChanged();
  }
}

void SetColorDefaults() {
  for (int s = 0; s < kSlotCount; ++s) slot(static_cast<Slot>(s)) = kMarker;
}

void handleAppearanceChange() {
  // The slots are emptied first, so receivers that ask for colours while being notified get newly
  // fetched ones.
  SetColorDefaults();
  NotificationBlock();
}

int fetchCount() { return fetches(); }

void DeInitialize() {}

}  // namespace NSColorAddition
