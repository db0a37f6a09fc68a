// The import price calculator's arithmetic: the cash cost price of imported
// goods built up clause by clause of the Incoterms, for the land route by
// truck and the sea route by container ship. Plain functions, no widgets.
#pragma once

#include <QString>

#include <array>

namespace ImportCalc {

// Reads an amount typed by the user in German notation: "12,50" is 12.5,
// "1.000" is 1000, "-20" is -20. The leading number of the text counts and
// the rest is ignored ("12,5 €" and "12abc" read their number, a half-typed
// "12," reads 12); an empty text or one that does not begin with a number
// reads 0.
double readAmount(const QString& text);

// Writes a result for the user: German notation with two decimals and
// grouping points ("9.310,00", "-3,00").
QString writeAmount(double value);

// Land route inputs in screen order: sales price, quantity discount, cash
// discount, carriage to the loading place, loading charges, handling costs,
// carriage to the border, carriage from the border, insurance, unloading,
// customs and import costs.
enum Land { LP, LD, LC, LK1, LL, LW, LK2, LK3, LA, LU, LT, kLandInputs };
// Land route results: EXW, FCA, DAF, CIP, DDU, DDP.
using LandResults = std::array<double, 6>;
LandResults land(const std::array<double, kLandInputs>& in);

// Sea route inputs in screen order: sales price, quantity discount, cash
// discount, carriage to the port, export charges, handling costs, port
// charges, sea freight, sea insurance, unloading at the port of destination,
// carriage to the destination, customs and import costs.
enum Sea { SP, SD, SC, SK1, SX, SW, SH, SS, SA, SU, SK2, ST, kSeaInputs };
// Sea route results: EXW, FAS, FOB, CFR, CIF, DDU, DDP.
using SeaResults = std::array<double, 7>;
SeaResults sea(const std::array<double, kSeaInputs>& in);

}  // namespace ImportCalc
