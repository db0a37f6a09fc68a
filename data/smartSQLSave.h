// Saving helpers for windows built on the data-bound controls: turn the
// column/value pairs of a controller's controls into the field values of
// one cSmartSQL statement, refusing the save while a control holds an
// input that is no valid value.
#pragma once

#include "smartSQLControl.h"

#include "db/cSmartSQL.h"

class QWidget;

namespace smartSQLSave {

// Applies every change the controls still hold back (a text field's change
// delay). Every helper below does this first, so a value typed just before
// the save is the value saved.
void ApplyPendingChanges(const QList<smartSQLControl*>& controls);

// The same for every bound control inside `window`: asked what a window
// would store, the answer counts what was typed just before.
void ApplyPendingChanges(QWidget* window);

// The message of the first control whose value cannot be saved; empty when
// every control can be saved.
QString InvalidInput(const QList<smartSQLControl*>& controls);

// Shows that message (alert with OK, caution icon, title "Eingabefehler")
// and returns false; true when every control can be saved.
bool CheckInput(const QList<smartSQLControl*>& controls);

// Adds each control's smartSQLDatabaseFieldValue as a bound field value of
// the statement (pairs with an empty name are left out; a name already in
// the statement gets the later value). Returns the number of pairs added.
int AddFieldValues(cSmartSQL& statement, const QList<smartSQLControl*>& controls);

// CheckInput, then AddFieldValues. False (statement unchanged) when the
// input check refused the save.
bool BuildStatement(cSmartSQL& statement, const QList<smartSQLControl*>& controls);

}  // namespace smartSQLSave
