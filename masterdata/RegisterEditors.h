// Registers the register, tax, user, sales-agent and exercise-card editors
// as the main window's command handlers.
#pragma once

class Main;

// GeneralCashier, GeneralTax and GeneralUser open a fresh CashierEdit,
// TaxEdit or UserEdit modally as a sheet over `main`; GeneralAgent and
// ExtrasTasks a fresh AgentsEdit or TasksEdit as a movable modal dialog.
// Each handler returns when its window has closed and answers true. The
// main window marks the learning situation as changed before it runs them.
void registerRegisterEditors(Main& main);
