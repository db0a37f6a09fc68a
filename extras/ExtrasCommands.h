// Wiring of the Extras menu's windows into the main window's commands.
#pragma once

class Main;

// Registers the handlers on main.commands():
//  - ExtrasCurrencyConverter: a further independent converter window each time.
//  - ExtrasSystemtime, ExtrasOptions, ExtrasConfiguration, ExtrasUpdate:
//    sheets over the main window (window-modal); the handler returns once
//    the sheet has closed.
//  - ModuleNewsletter: the newsletter list's one window, application-modal.
// Whether a command marks the learning situation as changed is the main
// window's business (its command table).
void registerExtrasWindows(Main& main);
