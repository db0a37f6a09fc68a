// Search texts in LIKE conditions: what the user types is found as typed.
// "%" and "_" are no wildcards for the user, so they (and the escape
// character itself) are escaped, and every LIKE that takes such a pattern
// carries kEscapeClause. Shared by the desktop program and the web shop.
#pragma once

#include <QString>

namespace SqlLike {

// The clause after "like ?" that makes "\" the escape character.
inline constexpr const char* kEscapeClause = " escape '\\'";

// `text` with "\", "%" and "_" escaped by a "\": "10%_a" gives "10\%\_a".
QString escaped(const QString& text);

// The pattern that finds `text` anywhere in a column: "%" + escaped + "%".
QString containing(const QString& text);

}  // namespace SqlLike
