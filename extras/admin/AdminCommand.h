// Wiring of the administration window into the main window's commands.
#pragma once

class Main;

// Registers ExtrasAdmin on main.commands(): opens a fresh administration
// window as a sheet over the main window and returns false once it has
// closed. The main window marks the learning situation as changed before
// and reloads and repaints its logo after (its Admin command kind).
void registerAdminWindow(Main& main);
