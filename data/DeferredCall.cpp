// Deferred calls on real timers or on the manual test clock.
#include "DeferredCall.h"

#include <QList>
#include <QPointer>

#include <algorithm>

namespace {
bool gManual = false;
qint64 gNow = 0;
quint64 gRan = 0;
// Built on first use, so a call created during static initialisation already finds the list.
QList<DeferredCall*>& liveCalls() {
  static QList<DeferredCall*> calls;
  return calls;
}
}  // namespace

DeferredCall::DeferredCall(std::function<void()> action, QObject* parent)
    : QObject(parent), mAction(std::move(action)) {
  mTimer.setSingleShot(true);
  connect(&mTimer, &QTimer::timeout, this, &DeferredCall::fire);
  liveCalls().append(this);
}

DeferredCall::~DeferredCall() { liveCalls().removeAll(this); }

void DeferredCall::schedule(int milliseconds) {
  cancel();
  mPending = true;
  if (gManual) {
    mDue = gNow + std::max(0, milliseconds);
  } else {
    mTimer.start(std::max(0, milliseconds));
  }
}

void DeferredCall::cancel() {
  mTimer.stop();
  mPending = false;
}

void DeferredCall::fire() {
  if (!mPending) return;
  // Cleared before the action runs, so that the action can schedule this same call again.
  mPending = false;
  ++gRan;
  if (mAction) mAction();
}

int DeferredCall::pendingCount() {
  return static_cast<int>(std::count_if(liveCalls().cbegin(), liveCalls().cend(),
                                        [](const DeferredCall* call) { return call->mPending; }));
}

quint64 DeferredCall::ranCount() { return gRan; }

void DeferredCall::setManualClock(bool manual) {
  // Cancelled before the switch, so no call keeps a running timer or a due time from the other
  // clock.
  for (DeferredCall* call : liveCalls()) call->cancel();
  gManual = manual;
  gNow = 0;
}

bool DeferredCall::manualClock() { return gManual; }

void DeferredCall::advance(int milliseconds) {
  if (!gManual) return;
  gNow += std::max(0, milliseconds);
  // Run due calls one at a time: an action may schedule, cancel or destroy
  // other calls.
  for (;;) {
    DeferredCall* next = nullptr;
    // Picks the earliest due call; on a tie the one created first wins. With advance(100) from 0,
    // calls due at 30 and 80 run in that order. The clock already stands at 100, so an action
    // scheduling 50 more is due at 150 and waits, while a delay of 0 runs within this advance.
    for (DeferredCall* call : liveCalls())
      if (call->mPending && call->mDue <= gNow && (!next || call->mDue < next->mDue)) next = call;
    if (!next) break;
    QPointer<DeferredCall> guard(next);
    next->fire();
  }
}
