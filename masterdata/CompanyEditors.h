// Wiring of the company and assortment editors into the main window's
// menu commands "Unternehmen" and "Sortimentsstruktur".
#pragma once

class Main;

// Registers the handlers of GeneralCompany and GeneralAssortment on
// main.commands(): each opens a new editor as a modal sheet over the main
// window and returns false when it has closed. The main window marks the
// learning situation as changed before it runs the handler.
void registerCompanyEditors(Main& main);
