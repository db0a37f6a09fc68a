// The recipient selection by customer attributes.
#include "RecipientFilter.h"

#include "global/VazizoduFormat.h"

namespace RecipientFilter {

// Selects customers by reading the whole table and testing each row in code rather than in SQL, so
// that yes/no columns go through the program's own boolean rule. select() calls matches() per row,
// and matches() takes the column names from this table. A position here is also the index into
// Ticked and the value of kOptOutBox, so reordering entries changes what a tick means.
const std::array<Box, kBoxCount>& boxes() {
  static const std::array<Box, kBoxCount> kBoxes = {{
      {"Preisbewusst", "Attribute1"},
      {"Qualit\u00E4tsorientiert", "Attribute2"},
      {"Trendbewusst / innovativ", "Attribute3"},
      {"Konservativ", "Attribute4"},
      {"Optikorientiert", "Attribute5"},
      {"Kundenkarte", "Attribute6"},
      {"Keine Werbung", "Attribute7"},
  }};
  return kBoxes;
}

namespace {

bool yes(const RowSet& rs, const char* column) {
  return Vazizodu::CheckBooleanValue(rs.Column(QString::fromLatin1(column)).Value());
}

}  // namespace

bool matches(const RowSet& customers, const Ticked& ticked) {
  // As SQL compares: a NULL opt-out or address never passes, an address of
  // blanks is not empty.
  const DatabaseColumn optOut = customers.Column(QString::fromLatin1(boxes()[kOptOutBox].column));
  if (optOut.IsNull() || yes(customers, boxes()[kOptOutBox].column)) return false;
  const DatabaseColumn email = customers.Column(QStringLiteral("email"));
  if (email.IsNull() || email.StringValue().isEmpty()) return false;
  for (int i = 0; i < kBoxCount; ++i) {
    // The opt-out box is skipped because its column was already required to be not yes; demanding
    // yes here would leave no recipient. With boxes 0 and 5 ticked, Attribute1 and Attribute6 must
    // both be yes; with none ticked, the checks above decide alone.
    if (i == kOptOutBox || !ticked[static_cast<size_t>(i)]) continue;
    if (!yes(customers, boxes()[static_cast<size_t>(i)].column)) return false;
  }
  return true;
}

std::vector<Customer> select(SQLiteDatabase& db, const Ticked& ticked) {
  RowSet rs = db.SelectSQLOrThrow(QStringLiteral("SELECT * FROM customers"));
  std::vector<Customer> out;
  for (; !rs.AfterLastRow(); rs.MoveToNextRow()) {
    if (!matches(rs, ticked)) continue;
    auto text = [&rs](const char* column) { return rs.Column(QString::fromLatin1(column)).StringValue(); };
    out.push_back(
        {text("number"), text("Name"), text("LastName"), text("Postcode"), text("City"), text("email")});
  }
  return out;
}

}  // namespace RecipientFilter
