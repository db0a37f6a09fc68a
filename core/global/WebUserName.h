// How the web shop finds a customer by web-shop user name, in one place for
// the shop's login, its registration and the desktop's customer editor,
// which keeps a user name to one customer: the name as typed without the
// blanks around it, compared with the stored text by the database's
// ordinary text equality, so letter case counts and a stored name with
// blanks around it is found by no login.
#pragma once

#include <QString>

namespace WebUserName {

// The name a login or a registration with `typed` looks for.
QString loginName(const QString& typed);

// The select of the customers whose stored user name is the one bound to
// its single placeholder (a loginName); `columns` is the select list.
QString customersQuery(const QString& columns);

}  // namespace WebUserName
