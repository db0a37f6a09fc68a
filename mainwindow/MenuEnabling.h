// The enabling rules of the main menu bar as a pure function of the state
// that they read, and their application to a bar.
#pragma once

#include <QString>

#include <vector>

class Menueleiste;

// What the rules read, filled by the application before each update.
struct MenuEnablingState {
  bool fileOpen = false;           // a learning situation is open
  bool cashierWindowOpen = false;  // the cash register or its login is shown
  bool adminMode = false;          // administrator mode
};

struct MenuEntryState {
  QString name;
  bool enabled;
};

namespace MenuEnabling {

// The entries the rules touch and the state each one gets, for this state.
// Entries the rules leave alone (edit entries, Info, ExtrasSystemtime,
// ExtrasConfiguration, ExtrasUpdate, menus, EInka, ModuleVerkauf,
// separators) are not listed; ExtrasAdmin is listed only in administrator
// mode. Each name occurs once.
std::vector<MenuEntryState> compute(const MenuEnablingState& state);

// Applies compute(state) to the bar; names that the bar does not hold (an
// administration entry removed at start-up) are skipped.
void apply(Menueleiste& bar, const MenuEnablingState& state);

}  // namespace MenuEnabling
