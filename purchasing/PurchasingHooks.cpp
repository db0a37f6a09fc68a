// The purchasing windows' calls outside their library.
#include "PurchasingHooks.h"

#include "system/VexaSystem.h"

namespace PurchasingHooks {

namespace {
// The function-local static is created at first use, so a hook can be set at any point of the
// start-up. Returning a reference lets the setter and the caller share one slot; the two functions
// below work alike.
std::function<std::function<void(qint64)>()>& handlerSource() {
  static std::function<std::function<void(qint64)>()> f;
  return f;
}
std::function<void(QWidget*)>& preview() {
  static std::function<void(QWidget*)> f;
  return f;
}
std::function<void(smartSQLController*, QWidget*)>& mail() {
  static std::function<void(smartSQLController*, QWidget*)> f;
  return f;
}
}  // namespace

void setNewOrderHandlerSource(std::function<std::function<void(qint64)>()> source) {
  handlerSource() = std::move(source);
}

std::function<void(qint64)> newOrderHandler() {
  // The first pair of brackets fetches the slot, the second calls the source in it. An unset
  // source gives an empty function, which the caller has to test before calling.
  return handlerSource() ? handlerSource()() : std::function<void(qint64)>();
}

void setOrderPreview(std::function<void(QWidget*)> f) { preview() = std::move(f); }

void showOrderPreview(QWidget* owner) {
  if (preview())
    preview()(owner);
  else
    VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: Einkauf.orderPreview"));
}

void setReminderMail(std::function<void(smartSQLController*, QWidget*)> f) { mail() = std::move(f); }

void showReminderMail(smartSQLController* controller, QWidget* owner) {
  if (mail())
    mail()(controller, owner);
  else
    VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: Einkauf.reminderMail"));
}

QStringList unsetHooks() {
  QStringList unset;
  // newOrderHandler logs nothing when its hook is unset, so this list is where that shows.
  if (!handlerSource()) unset << QStringLiteral("Einkauf.newOrderHandler");
  if (!preview()) unset << QStringLiteral("Einkauf.orderPreview");
  if (!mail()) unset << QStringLiteral("Einkauf.reminderMail");
  return unset;
}

}  // namespace PurchasingHooks
