// Alert box on QMessageBox and the window style-mask arithmetic.
#include "AppkitAddition.h"

#include "RKDesktopExtension.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace AppkitAddition {

namespace {
std::function<void(QMessageBox*)>& inspectorSlot() {
  static std::function<void(QMessageBox*)> f;
  return f;
}
std::uint64_t maskOf(int bit) { return (bit >= 0 && bit < 64) ? (std::uint64_t{1} << bit) : 0; }
}  // namespace

bool HasBit(std::uint64_t value, int bit) {
  const std::uint64_t m = maskOf(bit);
  return (value & m) == m;
}

std::uint64_t SetBit(std::uint64_t value, int bit) { return value | maskOf(bit); }

std::uint64_t ClearBit(std::uint64_t value, int bit) {
  return HasBit(value, bit) ? value - maskOf(bit) : value;
}

WindowStyleMask::WindowStyleMask(const QWidget* window) : mID(0) {
  if (!window) return;
  const Qt::WindowFlags f = window->windowFlags();
  if (f.testFlag(Qt::FramelessWindowHint)) return;
  setTitled(true);
  setClosable(f.testFlag(Qt::WindowCloseButtonHint) || !f.testFlag(Qt::CustomizeWindowHint));
  setMiniaturizable(f.testFlag(Qt::WindowMinimizeButtonHint));
  setResizable(window->minimumSize() != window->maximumSize());
  setUtilityWindow(window->windowType() == Qt::Tool);
  setFullScreen(window->isFullScreen());
}

void WindowStyleMask::applyTo(QWidget* window) const {
  // A flag change on a shown window hides and shows it again, which ends a
  // modal loop it runs in: a shown window is left as it is.
  if (!window || window->isVisible()) return;
  if (!Titled()) {
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    return;
  }
  window->setWindowFlag(Qt::FramelessWindowHint, false);
  window->setWindowFlag(Qt::CustomizeWindowHint, true);
  window->setWindowFlag(Qt::WindowTitleHint, true);
  window->setWindowFlag(Qt::WindowCloseButtonHint, Closable());
  window->setWindowFlag(Qt::WindowMinimizeButtonHint, Miniaturizable());
  window->setWindowFlag(Qt::WindowMaximizeButtonHint, Resizable());
}

void setAlpha(QWidget* window, std::int64_t value) {
  if (window) window->setWindowOpacity(1.0 - static_cast<double>(value) / 255.0);
}

void setAlertInspector(std::function<void(QMessageBox*)> inspector) {
  inspectorSlot() = std::move(inspector);
}

std::int64_t NSAlert(const QString& message, const QString& informativeText, int /*reserved*/,
                     std::int64_t icon, bool /*showsHelp*/, const QString& /*helpAnchor*/,
                     bool showsSuppressionButton, const QString& suppressionCaption,
                     const QStringList& buttonCaptions, const QString& title) {
  QMessageBox box;
  box.setObjectName(QStringLiteral("RKAlert"));
  box.setText(message);
  box.setInformativeText(informativeText);
  box.setWindowTitle(title);
  box.setWindowModality(Qt::ApplicationModal);
  if (showsSuppressionButton) {
    box.setCheckBox(new QCheckBox(suppressionCaption.isEmpty() ? QStringLiteral("Nicht mehr fragen")
                                                               : suppressionCaption));
  }
  // Icon code: 1 information, 2 caution, 3 critical; anything else the
  // application's own icon.
  switch (icon) {
    case kIconInfo:
      box.setIcon(QMessageBox::Information);
      break;
    case kIconCaution:
      box.setIcon(QMessageBox::Warning);
      break;
    case kIconCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    default: {
      const QIcon appIcon = QApplication::windowIcon();
      if (!appIcon.isNull()) box.setIconPixmap(appIcon.pixmap(64, 64));
      break;
    }
  }

  // Buttons in caption order; the first is the default button.
  // Escape and the close box press the Close button of a closable alert,
  // else its Cancel button; without either they do nothing.
  std::vector<QAbstractButton*> buttons;
  bool closable = false;
  QAbstractButton* escape = nullptr;
  for (const QString& caption : buttonCaptions) {
    QPushButton* b = box.addButton(caption, QMessageBox::ActionRole);
    buttons.push_back(b);
    if (caption.compare(RKDesktopExtension::kLocClose(), Qt::CaseInsensitive) == 0) {
      closable = true;
      escape = b;
    } else if (!escape && caption.compare(RKDesktopExtension::kLocCancel(), Qt::CaseInsensitive) == 0) {
      escape = b;
    }
  }
  if (escape) box.setEscapeButton(escape);
  if (buttons.empty()) {
    buttons.push_back(box.addButton(QStringLiteral("OK"), QMessageBox::ActionRole));
  }
  box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
  WindowStyleMask mask(&box);
  mask.setClosable(closable);
  box.setWindowFlag(Qt::CustomizeWindowHint, true);
  box.setWindowFlag(Qt::WindowTitleHint, true);
  box.setWindowFlag(Qt::WindowCloseButtonHint, mask.Closable());

  if (inspectorSlot()) inspectorSlot()(&box);
  box.exec();

  QAbstractButton* clicked = box.clickedButton();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i] == clicked) return kFirstButtonResponse + static_cast<std::int64_t>(i);
  }
  return 0;
}

}  // namespace AppkitAddition
