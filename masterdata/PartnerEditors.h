// Wiring of the unit, customer and supplier editors to the main window's
// menu commands "Einheiten", "Kunden" and "Lieferanten".
#pragma once

class Main;
class QDialog;

// Registers the handlers of GeneralUnit, GeneralCustomer and GeneralSupplier
// on main.commands(). Each opens a fresh editor modally over the main window
// and returns false when it has closed (the main window marks the learning
// situation as changed before it runs the handler).
void registerPartnerEditors(Main& main);

// Shows an editor modally over its parent until it closes, then deletes it.
void runEditorModal(QDialog* editor);
