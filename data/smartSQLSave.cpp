// Saving helpers: input check and field values of a statement.
#include "smartSQLSave.h"

#include "RKDesktopExtension.h"

#include <QWidget>

namespace smartSQLSave {

void ApplyPendingChanges(const QList<smartSQLControl*>& controls) {
  for (smartSQLControl* control : controls)
    if (control) control->ApplyPendingChange();
}

void ApplyPendingChanges(QWidget* window) {
  if (!window) return;
  // The search is recursive, so controls nested in group boxes or tabs are reached too. The cast
  // picks out the bound ones, since smartSQLControl is not itself a QWidget type.
  for (QWidget* w : window->findChildren<QWidget*>())
    if (auto* control = dynamic_cast<smartSQLControl*>(w)) control->ApplyPendingChange();
}

QString InvalidInput(const QList<smartSQLControl*>& controls) {
  // Must come before the question below: a text field records its invalid input only while it
  // handles the change, so a delayed entry would otherwise pass unseen.
  ApplyPendingChanges(controls);
  for (smartSQLControl* control : controls) {
    if (!control) continue;
    const QString message = control->InvalidInputText();
    if (!message.isEmpty()) return message;
  }
  return QString();
}

bool CheckInput(const QList<smartSQLControl*>& controls) {
  const QString message = InvalidInput(controls);
  if (message.isEmpty()) return true;
  RKDesktopExtension::MessageBoxRK(message, RKDesktopExtension::OK, RKDesktopExtension::IconCaution,
                                   QStringLiteral("Eingabefehler"));
  return false;
}

int AddFieldValues(cSmartSQL& statement, const QList<smartSQLControl*>& controls) {
  ApplyPendingChanges(controls);
  int added = 0;
  for (smartSQLControl* control : controls) {
    if (!control) continue;
    const smartSQLFieldValue pair = control->smartSQLDatabaseFieldValue();
    if (pair.first.isEmpty()) continue;
    // Keeps one value per column. If two controls give "Price" 5 and then 7, the statement holds 7
    // alone, yet both pairs count and the result is 2.
    if (statement.FieldPosition(pair.first) >= 0) {
      statement.ReplaceValue(pair.first, pair.first, pair.second);
    } else {
      statement.AddFieldValue(pair.first, pair.second);
    }
    ++added;
  }
  return added;
}

bool BuildStatement(cSmartSQL& statement, const QList<smartSQLControl*>& controls) {
  // Checking before adding is what leaves the statement untouched on a refusal.
  if (!CheckInput(controls)) return false;
  AddFieldValues(statement, controls);
  return true;
}

}  // namespace smartSQLSave
