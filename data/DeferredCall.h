// A deferred call: runs a function once after a delay on the main thread,
// can be cancelled, and a new schedule replaces the pending one. The bound
// text field parses what the user typed through one of these, two seconds
// after the last key.
//
// Tests switch all deferred calls to a manual clock (setManualClock) and
// move that clock on with advance(); nothing then runs by itself, so no test
// has to sleep.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class DeferredCall : public QObject {
  Q_OBJECT
 public:
  explicit DeferredCall(std::function<void()> action, QObject* parent = nullptr);
  ~DeferredCall() override;

  // Cancels a pending call, then schedules the action to run once after
  // `milliseconds`.
  void schedule(int milliseconds);
  // Cancels a pending call; nothing when none is pending.
  void cancel();
  bool isPending() const { return mPending; }

  // Test hook: true switches every deferred call to the manual clock (calls
  // scheduled from then on run only through advance); false returns to real
  // timers. Pending calls are cancelled by the switch.
  static void setManualClock(bool manual);
  static bool manualClock();
  // Moves the manual clock on; every pending call whose delay has passed
  // runs, in the order of its due time.
  static void advance(int milliseconds);

  // For the scenario probe: how many calls wait for their delay now, and how
  // many have run after their delay since the program started.
  static int pendingCount();
  static quint64 ranCount();

 private:
  void fire();

  std::function<void()> mAction;
  QTimer mTimer;
  bool mPending = false;
  qint64 mDue = 0;  // manual clock: due time
};
