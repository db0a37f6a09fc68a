// The field tables of the main tables (customers, documents, document
// items, online payment types, purchase orders, products) with their table
// names and sort orders, as module properties of the global module. Each
// builder (re)writes attribute rows 0-4 of its table's fields; none touches
// the pre-save row or the spare field column.
#pragma once

#include "global/FieldTable.h"

#include <QString>

#include <optional>

namespace Vazizodu {

inline constexpr int kCustomerFieldCount = 47;
inline constexpr int kNoteFieldCount = 79;
inline constexpr int kNoteItemFieldCount = 30;
inline constexpr int kOnlinePaymentTypeFieldCount = 3;
inline constexpr int kOrderFieldCount = 109;
inline constexpr int kProductFieldCount = 40;

// Customers (5 rows x 48 field columns), built by initializeCustomer().
extern FieldTable customertablefields;
extern QString customertablename;   // "customers"
extern QString customertableorder;  // "companyname1"

// Business documents (6 rows x 80), built by initializeNotes().
extern FieldTable notetablefields;
extern QString notetablename;   // "notes"
extern QString notetableorder;  // "_rowid"

// Document item rows (5 rows x 31), built by initializeNoteItems().
extern FieldTable noteitemstablefields;
extern QString noteitemstablename;   // "noteitems"
extern QString noteitemstableorder;  // "sortposition"

// Online payment types (6 rows x 4), built by initializeOnlinePaymentTypes().
extern FieldTable onlinepaymenttypefields;
extern QString onlinepaymentstablename;   // "onlinepaymenttypes"
extern QString onlinepaymentstableorder;  // "OrderPos"

// Purchase orders (6 rows x 110), built by initializeOrders(); key column
// is SQLite's own "rowid".
extern FieldTable ordertablefields;
extern QString ordertablename;   // "orders"
extern QString ordertableorder;  // "OrderNumberInternal DESC"

// Products (5 rows x 41), built by initializeProducts(); the table carries
// the product list query as its listQuery() instead of an order.
extern FieldTable productstablefields;
extern QString productstablename;     // "products"
extern QString productstablesqlshow;  // the product list query

// The customer list shows company columns in wholesale mode (preference
// "pref.radiosystemmodewholesale" equal to "true", case ignored), private
// address columns in retail mode (any other value), and only the customer
// number when the preference does not exist (nullopt).
void initializeCustomer(const std::optional<QString>& modePreference);
// The same with the preference read from the preference store.
void initializeCustomer();

void initializeNotes();
void initializeNoteItems();
void initializeOnlinePaymentTypes();
void initializeOrders();
void initializeProducts();

// The product list query: products joined with supplier and tax, 40 result
// columns in field order, ordered by the article number.
QString productListQuery();

}  // namespace Vazizodu
