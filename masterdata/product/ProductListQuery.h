// The statements of the product lists: the list of the product editor and of
// the floating product selector (article number, name, prices, tax rate,
// GTIN/EAN, supplier), with the search over names, texts, EAN, number and
// supplier name, the sort order of a header click, and the detail row that
// a selection hands to the bound controls. Every user value is bound.
#pragma once

#include "db/cSmartSQL.h"

#include <QString>

class smartSQLListbox;

namespace ProductListQuery {

// The list statement: products LEFT JOIN tax LEFT JOIN supplier, columns
// number, products.name1, grossprice, netprice, ean, products._rowid,
// tax.amount, supname. `search` is trimmed; a non-empty one restricts the
// rows to those whose name1, name3, details, ean, number or supplier name
// contain it (bound LIKE patterns; "%" and "_" act as wildcards). The sort
// field must be one of the list's fields ("supname" and "amount" sort as
// such, others as products.<field>); an empty one adds no order.
cSmartSQL listStatement(const QString& search, const QString& sortField, bool descending);

// The list statement restricted to one product (after a save).
cSmartSQL rowStatement(qint64 rowid);

// The detail row of one product: products.* with shortID (the three
// classification codes), IDRest (the number without them), unitName and
// unitInteger. With `withSupplier` also supplier.* and supplierName1..3,
// productName1..2 (the selector's row). The id is bound.
cSmartSQL detailStatement(qint64 rowid, bool withSupplier);

// What the user is told when a search or a header click, or a pick in the
// list, finds the store closed (the web shop holds it): the list and the
// selection stay as they are.
inline QString notListedText() { return QStringLiteral("Die Artikelliste wird nicht neu geladen."); }
inline QString notShownText() { return QStringLiteral("Der Artikel wird nicht angezeigt."); }

// The list's columns: heading, width and type code by field name.
QString heading(const QString& field);
QString width(const QString& field, bool selector);
void typeCode(const QString& field, QString& code);

// Sets up the list's column events (headings, widths, type codes, the tax
// column moved to position 4 and painted with " %").
void styleList(smartSQLListbox* list, bool selector);

}  // namespace ProductListQuery
