// A table of a window's steps taken while the web shop holds the main
// database: each case prepares its window on the open store and names the
// step and what the window shows, to compare it before and after the step.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace testsupport {

struct ClosedStoreScene {
  std::unique_ptr<QWidget> window;
  std::function<void()> step;
  std::function<QString()> shows;
};

// One case: its name, the refusal the user is told, and the preparation on
// the test's own setting (a fixture, a clock).
template <typename Setting>
struct ClosedStoreCase {
  const char* name;
  QString refusal;
  std::function<ClosedStoreScene(Setting&)> prepare;
};

}  // namespace testsupport
