// Wiring of the web-shop window into the main window's commands.
#pragma once

#include "WebshopControl.h"

class Main;

// Registers "LaunchWebshop" ("Onlineshop starten"): a new web-shop window
// each time, a sheet over the main window; the handler returns once it has
// closed. `stores` is what the application does with its stores around a
// run (closing, reopening, marking the learning situation as changed).
void registerShopControl(Main& main, WebshopControl::Stores stores);
