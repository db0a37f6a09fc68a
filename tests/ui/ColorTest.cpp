// System colours: cache, reset on a palette change, receiver order, dark mode.
#include "DarkPalette.h"
#include "EnhancedLabel.h"
#include "EnhancedLine.h"
#include "NSColorAddition.h"
#include "ObjectWithoutTypeInfo.h"

#include <QApplication>
#include <QPalette>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using testsupport::darkPalette;
using testsupport::PaletteGuard;

namespace {

// Restores the application palette after a test.

class Recorder : public QObject, public NSColorAddition::SystemColorChangeReceiver {
 public:
  // Writes its name to a log shared with other recorders, so the log shows the order in which they
  // were told. The log is not owned and must outlive the recorder; the tests declare it first for
  // that reason.
  Recorder(QString name, bool canvas, QStringList* log)
      : name_(std::move(name)), canvas_(canvas), log_(log) {}
  void SystemColorsChanged() override { *log_ << name_; }
  bool IsCanvasReceiver() const override { return canvas_; }

 private:
  QString name_;
  bool canvas_;
  QStringList* log_;
};

TEST(Colors, CachedUntilThePaletteChanges) {
  PaletteGuard guard;
  const QColor light = NSColorAddition::Text_Color();
  // Read after the first colour, so that a fetch made for that one is not counted below.
  const int fetches = NSColorAddition::fetchCount();
  EXPECT_EQ(NSColorAddition::Text_Color(), light);
  EXPECT_EQ(NSColorAddition::fetchCount(), fetches);

  QApplication::setPalette(darkPalette());
  EXPECT_TRUE(NSColorAddition::IsDarkMode());
  EXPECT_EQ(NSColorAddition::Text_Color(), darkPalette().color(QPalette::Text));
  // The palette change, the question about dark mode and the new read together cost a single
  // fetch.
  EXPECT_EQ(NSColorAddition::fetchCount(), fetches + 1);
  EXPECT_EQ(NSColorAddition::AlternatingContentBackground_Color1(),
            darkPalette().color(QPalette::AlternateBase));
  EXPECT_EQ(NSColorAddition::SystemRed_Color(), QColor(255, 69, 58));
}

TEST(Colors, SystemColoursHaveLightAndDarkValues) {
  PaletteGuard guard;
  QPalette light;
  // A light window colour set by hand keeps the test independent of the palette the platform
  // starts with.
  light.setColor(QPalette::Window, QColor(236, 236, 236));
  QApplication::setPalette(light);
  EXPECT_FALSE(NSColorAddition::IsDarkMode());
  EXPECT_EQ(NSColorAddition::SystemRed_Color(), QColor(255, 59, 48));
  EXPECT_EQ(NSColorAddition::SystemYellow_Color(), QColor(255, 204, 0));
  QApplication::setPalette(darkPalette());
  EXPECT_EQ(NSColorAddition::SystemYellow_Color(), QColor(255, 214, 10));
}

// Registered as A, C, B, D. The canvases C and D come first, the later one ahead, then the others
// in the order they registered: D, C, A, B.
TEST(Colors, ReceiversAreToldCanvasesFirstAndDroppedWhenGone) {
  PaletteGuard guard;
  QStringList log;
  auto a = std::make_unique<Recorder>("A", false, &log);
  auto c = std::make_unique<Recorder>("C", true, &log);
  auto b = std::make_unique<Recorder>("B", false, &log);
  auto d = std::make_unique<Recorder>("D", true, &log);
  for (Recorder* r : {a.get(), c.get(), b.get(), d.get()}) {
    NSColorAddition::RegisterForSystemColorChangeNotification(r);
  }
  NSColorAddition::NotificationBlock();
  // Receivers of other tests may also be listed; compare ours only.
  log = log.filter(QRegularExpression("^[ABCD]$"));
  EXPECT_EQ(log, (QStringList{"D", "C", "A", "B"}));

  log.clear();
  // C is destroyed without being unregistered here. The next pass, now set off by a real palette
  // change, must skip it and keep the order of the rest.
  c.reset();
  QApplication::setPalette(darkPalette());
  log = log.filter(QRegularExpression("^[ABCD]$"));
  EXPECT_EQ(log, (QStringList{"D", "A", "B"}));
}

// The watch over the whole application sees the web view's inner objects
// too (classes without type information): theme changes sent to one lead to
// one pass over the receivers, and the object itself is left alone.
TEST(Colors, ThemeChangesAtAnObjectWithoutTypeInfoGiveOnePass) {
  PaletteGuard guard;
  QStringList log;
  auto receiver = std::make_unique<Recorder>("T", false, &log);
  NSColorAddition::RegisterForSystemColorChangeNotification(receiver.get());
  QObject owner;
  QObject* inner = newObjectWithoutTypeInfo(&owner);
  QEvent theme(QEvent::ThemeChange);
  QCoreApplication::sendEvent(inner, &theme);
  // Sent twice before the event loop runs, so that the two changes have to be merged into one
  // pass.
  QCoreApplication::sendEvent(inner, &theme);
  EXPECT_TRUE(log.filter(QRegularExpression("^T$")).isEmpty()) << "the pass comes after the events";
  // Waits for the pass for at most 20 rounds of the event loop, so a missing one fails the test
  // and does not hang it.
  for (int i = 0; i < 20 && log.filter(QRegularExpression("^T$")).isEmpty(); ++i)
    QCoreApplication::processEvents();
  // One more round gives a surplus second pass the chance to arrive; the log would then hold "T"
  // twice.
  QCoreApplication::processEvents();
  EXPECT_EQ(log.filter(QRegularExpression("^T$")), QStringList{"T"});
}

// Both controls are open when the palette changes: the label must take the new text colour without
// being opened again, the line must keep the colour it had.
TEST(Colors, LabelsFollowTheAppearanceLinesKeepTheirColour) {
  PaletteGuard guard;
  QWidget window;
  auto* label = new EnhancedLabel("Artikel", &window);
  auto* line = new EnhancedLine(&window);
  label->Open();
  line->Open();
  EXPECT_EQ(label->TextColor(), NSColorAddition::Label_Color());
  const QColor lineBefore = line->LineColor();

  QApplication::setPalette(darkPalette());
  EXPECT_EQ(label->TextColor(), darkPalette().color(QPalette::WindowText));
  EXPECT_EQ(line->LineColor(), lineBefore);

  // Disabling an open label must recolour it at once.
  label->SetEnabled(false);
  EXPECT_EQ(label->TextColor(), NSColorAddition::DisabledControlText_Color());
}

TEST(Colors, LabelOpenedDisabledShowsDisabledColour) {
  EnhancedLabel label("x");
  // Disabled through QWidget's own setEnabled() before Open(), so opening has to look at the state
  // it finds and not assume an enabled label. `OnOpen` must still run, and once.
  label.setEnabled(false);
  int opened = 0;
  label.OnOpen = [&] { ++opened; };
  label.Open();
  EXPECT_EQ(label.TextColor(), NSColorAddition::DisabledControlText_Color());
  EXPECT_EQ(opened, 1);
}

}  // namespace
