// A tab panel whose enabling also sets the enabled state of every
// colour-following label and picture canvas inside it, so that their own
// enabling logic runs (labels recolour, canvases repaint).
#pragma once

#include <QTabWidget>

class EnhancedTabPanel : public QTabWidget {
  Q_OBJECT
 public:
  explicit EnhancedTabPanel(QWidget* parent = nullptr);

  // Sets the panel's enabled state to b, then every EnhancedLabel and
  // ImageCanvas of the window that lies inside the panel (on any page) to b,
  // whatever its own state was. Controls outside the panel keep theirs.
  void SetEnabled(bool b);

  // True when the panel is an ancestor of the control (never the control
  // itself).
  bool InViewHierarchy(const QWidget* control) const;
};
