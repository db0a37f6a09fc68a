// Wiring of the master-data editors into the main window's menu commands.
#pragma once

class Main;

// Registers the handlers on main.commands(). Each opens a fresh editor and
// returns false once it has closed; the main window marks the learning
// situation as changed before it runs the handler.
//  - Sheets over the main window (window-modal): GeneralCompany,
//    GeneralAssortment, GeneralUser, GeneralCashier, GeneralSupplier,
//    GeneralCustomer, GeneralTax, GeneralUnit. After a sheet has closed the
//    logo is read again from the working folder into the header band.
//  - Movable modal windows (application-modal): GeneralAgent, ExtrasTasks.
void registerMasterDataEditors(Main& main);
