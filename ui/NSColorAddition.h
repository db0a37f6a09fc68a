// The system colours of the desktop program, following light and dark mode.
//
// Each getter reads its colour from the application palette (the fixed
// system red, green, orange, purple and yellow from a light/dark pair), keeps
// it in a cache slot and answers the cached value until the appearance
// changes. Dark mode is inferred from the lightness of the palette's window
// colour. A change of the application palette or theme empties the cache and
// then tells every registered receiver (SystemColorChangeReceiver) to re-read
// its colours and repaint. Main thread only.
#pragma once

#include <QColor>
#include <QObject>

namespace NSColorAddition {

// A window or control that follows the system colours. Receivers must be
// QObjects (the list holds them weakly and drops them once destroyed).
class SystemColorChangeReceiver {
 public:
  virtual ~SystemColorChangeReceiver() = default;
  // Re-read the colours in use and repaint.
  virtual void SystemColorsChanged() = 0;
  // Canvas receivers (custom-painted controls) are told first.
  virtual bool IsCanvasReceiver() const { return false; }
};

QColor Text_Color();
QColor TextBackground_Color();
QColor WindowBackground_Color();
QColor ControlBackground_Color();
QColor Label_Color();
QColor SecondaryLabel_Color();
QColor TertiaryLabel_Color();
QColor DisabledControlText_Color();
QColor Link_Color();
QColor Highlight_Color();
QColor SelectedText_Color();
QColor SelectedContentBackground_Color();
QColor AlternatingContentBackground_Color0();
QColor AlternatingContentBackground_Color1();
QColor SystemRed_Color();
QColor SystemGreen_Color();
QColor SystemOrange_Color();
QColor SystemPurple_Color();
QColor SystemYellow_Color();

// True when the application palette is dark (window lightness below 128).
bool IsDarkMode();

// Adds a receiver (which must also be a QObject; others are ignored). Canvas
// receivers go to the end of the list, all others to the front; a receiver
// registered twice is told twice. Installs the change watcher on first use.
void RegisterForSystemColorChangeNotification(SystemColorChangeReceiver* receiver);

// The notification pass: walks the list from its end to its front, drops
// receivers that are gone and calls SystemColorsChanged of the others. So
// canvases are told first, the latest registered first; then the others,
// the earliest registered first.
void NotificationBlock();

// Empties every cache slot (the next read asks the palette again).
void SetColorDefaults();

// Appearance change: SetColorDefaults, then NotificationBlock. Run by the
// watcher on QEvent::ApplicationPaletteChange and QEvent::ThemeChange.
void handleAppearanceChange();

// Number of palette reads since start (for tests of the cache).
int fetchCount();

// Nothing to release on this platform; kept for the main window's close.
void DeInitialize();

}  // namespace NSColorAddition
