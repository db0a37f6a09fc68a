// How the web shop finds a customer by web-shop user name, in one place for
// the shop's login, its registration and the desktop's customer editor,
// which keeps a user name to one customer: the name as typed without the
// blanks around it, compared with the stored text by the database's
// ordinary text equality, so letter case counts and a stored name with
// blanks around it is found by no login.
//
// Each of the three asks with what the user typed: the login and the
// registration always, the customer editor for a name that was typed or
// changed (one left as it was loaded is no new login and is not asked
// about).
#pragma once

#include "db/RowSet.h"

#include <QString>

#include <optional>

class SQLiteDatabase;

namespace WebUserName {

// The name a login or a registration with `typed` looks for.
QString loginName(const QString& typed);

// The select of the customers whose stored user name is the one bound to
// its single placeholder (a loginName); `columns` is the select list.
QString customersQuery(const QString& columns);

// The customers (the select list `columns`) that a login with `typed`
// finds; nullopt when the stored names could not be read.
std::optional<RowSet> customersFound(SQLiteDatabase& db, const QString& typed, const QString& columns);

// Whether a login with `typed` would find a customer other than the one of
// row `ownRowId` (empty: a customer not stored yet, so any customer
// counts). A name that is empty without its blanks is no login and finds
// nobody. nullopt when the stored names could not be read.
std::optional<bool> takenByAnother(SQLiteDatabase& db, const QString& typed, const QString& ownRowId = {});

}  // namespace WebUserName
