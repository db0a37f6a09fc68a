// The web shop's reading of a user name.
#include "WebUserName.h"

namespace WebUserName {

QString loginName(const QString& typed) { return typed.trimmed(); }

QString customersQuery(const QString& columns) {
  return QStringLiteral("Select ") + columns + QStringLiteral(" from customers where Webusername = ?");
}

}  // namespace WebUserName
