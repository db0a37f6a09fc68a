// The desktop program's alert box and window-style arithmetic.
//
// NSAlert shows one application-modal alert (a QMessageBox) with a message,
// an informative text, an icon code, buttons in the given order and a window
// title, and answers the pressed button as 1000 + its index. WindowStyleMask
// is the style-bit value type of a window (titled, closable, ...) with the
// bit helpers HasBit, SetBit and ClearBit; Alpha sets a window's transparency.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QMessageBox;
class QWidget;

namespace AppkitAddition {

// Icon codes of NSAlert: 1 information, 2 caution, 3 critical; any other
// code keeps the default icon.
enum AlertIcons : std::int64_t { kIconNone = 0, kIconInfo = 1, kIconCaution = 2, kIconCritical = 3 };

// Alert styles: 0 warning, 1 informational, 2 critical.
enum AlertStyles : std::int64_t { kStyleWarning = 0, kStyleInformational = 1, kStyleCritical = 2 };

// Response of the first button; the n-th button (from 0) answers 1000 + n.
inline constexpr std::int64_t kFirstButtonResponse = 1000;

// True when value AND 2^bit equals 2^bit. bit is 0 to 63.
bool HasBit(std::uint64_t value, int bit);
// value OR 2^bit.
std::uint64_t SetBit(std::uint64_t value, int bit);
// value - 2^bit when the bit is set, else value unchanged.
std::uint64_t ClearBit(std::uint64_t value, int bit);

// A window style mask as a value. Changing a property touches no window until
// the mask is written back with applyTo().
class WindowStyleMask {
 public:
  explicit WindowStyleMask(std::uint64_t value = 0) : mID(value) {}
  // Reads the style of a top-level widget from its window flags.
  explicit WindowStyleMask(const QWidget* window);

  static WindowStyleMask Borderless() { return WindowStyleMask(std::uint64_t{0}); }
  std::uint64_t ID() const { return mID; }

  bool Titled() const { return HasBit(mID, 0); }
  void setTitled(bool b) { set(0, b); }
  bool Closable() const { return HasBit(mID, 1); }
  void setClosable(bool b) { set(1, b); }
  bool Miniaturizable() const { return HasBit(mID, 2); }
  void setMiniaturizable(bool b) { set(2, b); }
  bool Resizable() const { return HasBit(mID, 3); }
  void setResizable(bool b) { set(3, b); }
  bool UtilityWindow() const { return HasBit(mID, 4); }
  void setUtilityWindow(bool b) { set(4, b); }
  bool DocModalWindow() const { return HasBit(mID, 6); }
  void setDocModalWindow(bool b) { set(6, b); }
  bool NonactivatingPanel() const { return HasBit(mID, 7); }
  void setNonactivatingPanel(bool b) { set(7, b); }
  bool TexturedBackground_Deprecated() const { return HasBit(mID, 8); }
  void setTexturedBackground_Deprecated(bool b) { set(8, b); }
  bool UnifiedTitleAndToolbar() const { return HasBit(mID, 12); }
  void setUnifiedTitleAndToolbar(bool b) { set(12, b); }
  bool HUDWindow() const { return HasBit(mID, 13); }
  void setHUDWindow(bool b) { set(13, b); }
  bool FullScreen() const { return HasBit(mID, 14); }
  void setFullScreen(bool b) { set(14, b); }
  bool FullSizeContentView() const { return HasBit(mID, 15); }
  void setFullSizeContentView(bool b) { set(15, b); }

  // Writes the title, close, minimise and resize bits into the window's
  // flags (the other bits have no counterpart on this platform). Only a
  // window that is not shown takes them; a shown window is left unchanged.
  void applyTo(QWidget* window) const;

 private:
  void set(int bit, bool b) { mID = b ? SetBit(mID, bit) : ClearBit(mID, bit); }
  std::uint64_t mID;
};

// Sets a window's transparency: 0 opaque, 255 fully transparent (opacity
// 1 - value / 255). The value is not clamped beyond what Qt accepts.
void setAlpha(QWidget* window, std::int64_t value);

// Shows an application-modal alert and returns the response (1000 + index of
// the pressed button). Without captions the box shows one default button
// "OK", answering 1000. A caption equal to the Close caption (any case) gives
// the window a close button. Closing the box without a button answers 0.
// `reserved` is not read; help and suppression arguments are accepted for the
// callers' sake (the suppression box is a check box under the text).
std::int64_t NSAlert(const QString& message, const QString& informativeText, int reserved, std::int64_t icon,
                     bool showsHelp, const QString& helpAnchor, bool showsSuppressionButton,
                     const QString& suppressionCaption, const QStringList& buttonCaptions,
                     const QString& title);

// Test hook: called with every alert box right before it runs modally, so a
// test can inspect it and press a button. Empty restores nothing special.
void setAlertInspector(std::function<void(QMessageBox*)> inspector);

}  // namespace AppkitAddition
