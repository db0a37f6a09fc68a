// The menu commands of purchasing ("Neue Bestellung", "Offene
// Bestellungen", "Lagerbewegungen") and the main window's order services.
#pragma once

class Main;

void registerPurchasing(Main& main);
