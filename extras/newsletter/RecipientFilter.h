// Who receives a newsletter: the customers that carry every ticked
// attribute, have an e-mail address that is not empty (blanks count as an
// address) and have not refused advertising. Yes/no columns are read by
// the program's one rule ("true", "1", "Ja", "✔" in any case, the number
// 1), so an opt-out stored as "1" or "Ja" is respected as well as "true";
// an attribute holding NULL, "false" or "" is not carried. An opt-out or
// address that holds NULL is never a recipient, as SQL's "<>" is not true
// for NULL.
#pragma once

#include "db/SQLiteDatabase.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace RecipientFilter {

inline constexpr int kBoxCount = 7;
// The box that stands for the advertising refusal: never read, always
// part of the filter.
inline constexpr int kOptOutBox = 6;

struct Box {
  const char* caption;
  const char* column;  // of table `customers`
};
// The seven boxes in index order.
const std::array<Box, kBoxCount>& boxes();

using Ticked = std::array<bool, kBoxCount>;

// One listed customer: the list's five cells and the address.
struct Customer {
  QString number;
  QString name;
  QString lastName;
  QString postcode;
  QString city;
  QString email;  // as stored
};

// Whether the current row of `customers` is a recipient under `ticked`
// (the opt-out box's own state plays no part).
bool matches(const RowSet& customers, const Ticked& ticked);

// The recipients in the order the table delivers them. Throws
// DatabaseException when the table cannot be read.
std::vector<Customer> select(SQLiteDatabase& db, const Ticked& ticked);

}  // namespace RecipientFilter
