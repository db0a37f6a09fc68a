// Tab panel that carries its enabling to labels and canvases inside it.
#include "EnhancedTabPanel.h"

#include "EnhancedLabel.h"
#include "ImageCanvas.h"

// Passes the panel's enabled state on to the labels and canvases nested in it, by listing the
// window's widgets and keeping those whose parent chain reaches the panel.
EnhancedTabPanel::EnhancedTabPanel(QWidget* parent) : QTabWidget(parent) {}

void EnhancedTabPanel::SetEnabled(bool b) {
  setEnabled(b);
  const QList<QWidget*> controls = window()->findChildren<QWidget*>();
  for (QWidget* w : controls) {
    // The search covers the whole window, so without this test labels and canvases outside the
    // panel would change too.
    if (!InViewHierarchy(w)) continue;
    if (auto* label = qobject_cast<EnhancedLabel*>(w)) {
      label->SetEnabled(b);
    } else if (auto* canvas = qobject_cast<ImageCanvas*>(w)) {
      canvas->setEnabled(b);
    }
  }
}

bool EnhancedTabPanel::InViewHierarchy(const QWidget* control) const {
  if (!control) return false;
  for (const QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
    if (p == this) return true;
  }
  return false;
}
