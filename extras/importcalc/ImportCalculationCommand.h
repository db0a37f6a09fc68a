// Wiring of the import price calculator into the main window's commands.
#pragma once

class Main;

// Registers ModuleImportCalculation on main.commands(): opens a fresh
// calculator as a sheet over the main window and returns false once it has
// closed. No learning situation is needed and nothing is marked as changed.
void registerImportCalculation(Main& main);
