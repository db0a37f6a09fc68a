// The schema top-up that every opening of a learning situation runs on the
// main database and the preference store just opened: columns, tables,
// default rows and default preferences that older releases lack, and the
// rewrite of order dates stored in an old text form. Every step tests
// before it acts and reports its own failure; none stops the opening.
#pragma once

#include <QString>
#include <QList>
#include <QTimeZone>

namespace SchemaTopUp {

// The fixed list of check-and-add steps, ending with
// CheckCorporateAddressFields; also turns legacy clear passwords into hashes.
void TopUpSchema();
// Turns the clear passwords stored in user.password and
// customers.WebPassword into hashes (a table without the column is skipped;
// a failure is logged and changes nothing else).
void HashLegacyPasswords();
// CorporateName and CorporateAddressAddition for customers, then notes.
void CheckCorporateAddressFields();
// Rewrites order dates of the form "5 Mrz 2019, ..." as "05.03.2019".
void NormalizeOrderDates(const QTimeZone& zone);

// The document-type codes the two online types get in a database of
// `version` whose notetypes already use the codes in `taken`: 30 and 35
// from version 7 on; below it 11 and 12 unless either is taken, then 30 and
// 35 (a taken code moves on to the next free one).
struct OnlineCodes {
  int order;
  int shipping;
};
OnlineCodes onlineNoteTypeCodes(int version, const QList<int>& taken);

}  // namespace SchemaTopUp
