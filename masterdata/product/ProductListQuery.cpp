// The product list statements and column set-up.
#include "ProductListQuery.h"

#include "db/Datenbank.h"
#include "smartSQLListbox.h"

#include <QFontMetrics>
#include <QPainter>

namespace ProductListQuery {

namespace {

using Op = mSmartSQL::eClauseOp;
using Join = mSmartSQL::eJoinType;

// Every "like ?" takes "%" + text + "%" as a bound value: "%" and "_" typed
// by the user act as wildcards, nothing typed changes the statement.
QString searchCondition() {
  // The condition holds six placeholders, five for product columns and one for the supplier's name
  // in the subselect. listStatement must bind exactly as many values, so a new column here needs
  // another one there.
  const QString like = QStringLiteral(" like ?");
  return QStringLiteral("products.name1") + like + QStringLiteral(" or products.name3") + like +
         QStringLiteral(" or products.details") + like + QStringLiteral(" or products.ean") + like +
         QStringLiteral(" or products.number") + like +
         QStringLiteral(" or products.supplierID in (select _rowid from supplier where supplier.name1") +
         like + QStringLiteral(")");
}

// Shared by listStatement and rowStatement, so a row reloaded after saving has the same columns as
// the rows already in the list.
void listColumns(cSmartSQL& s) {
  s.AddTable(QStringLiteral("products"));
  s.AddFields({QStringLiteral("number"), QStringLiteral("products.name1"), QStringLiteral("grossprice"),
               QStringLiteral("netprice"), QStringLiteral("ean"), QStringLiteral("products._rowid")});
  s.AddField(QStringLiteral("amount"), QStringLiteral("tax"));
  // Products and suppliers both have a name1, so the supplier's gets the name supname, under which
  // kColumns lists it.
  s.AddFieldAs(QStringLiteral("name1"), QStringLiteral("supplier"), QStringLiteral("supname"), true);
  // Left joins keep products without a tax rate or supplier in the list; their joined columns are
  // then empty.
  s.Join(QStringLiteral("products"), QStringLiteral("taxid"), QStringLiteral("tax"), QStringLiteral("_rowid"),
         Op::Equal, Join::LeftJoin);
  s.Join(QStringLiteral("products"), QStringLiteral("supplierID"), QStringLiteral("supplier"),
         QStringLiteral("_rowid"), Op::Equal, Join::LeftJoin);
}

// Widths are texts because "*" is allowed besides numbers. selectorWidth takes the place of width
// when the list is set up with selector true.
struct Column {
  const char* field;
  const char* heading;
  const char* width;
  const char* selectorWidth;
  const char* type;
};

// The field names must match the result columns of listColumns, including the alias supname. Only
// the supplier column has a different width in the selector. The table also decides which columns
// listStatement accepts for sorting.
const Column kColumns[] = {
    {"number", "Art.-Nr.", "80", "80", "S"},
    {"name1", "Bezeichnung 1", "*", "*", "S"},
    {"grossprice", "Bruttoverkaufspreis", "135", "135", "C"},
    {"netprice", "EK-Preis (netto)", "115", "115", "C"},
    {"amount", "USt", "65", "65", "D"},
    {"ean", "GTIN/EAN", "120", "120", "S"},
    {"supname", "Lieferant", "190", "100", "S"},
};

// Returns a pointer into the constant table, so it stays valid, or null for a column that is not
// listed, such as _rowid. Letter case is ignored.
const Column* columnOf(const QString& field) {
  for (const Column& c : kColumns) {
    if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) return &c;
  }
  return nullptr;
}

bool unitsHaveIntegerFlag() {
  const auto db = Datenbank::db();
  if (!db) return false;
  const std::optional<RowSet> rows = db->SelectSQL(QStringLiteral("pragma table_info(units)"));
  if (!rows) return false;
  const int name = rows->ColumnIndex(QStringLiteral("name"));
  for (const QVariantList& r : rows->Rows()) {
    if (r.value(name).toString().compare(QLatin1String("integer"), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

cSmartSQL listStatement(const QString& search, const QString& sortField, bool descending) {
  cSmartSQL s;
  listColumns(s);
  const QString text = search.trimmed();
  // A blank search adds no condition and lists every product. " tee " is trimmed and bound six
  // times as "%tee%".
  if (!text.isEmpty()) {
    const QString p = QLatin1Char('%') + text + QLatin1Char('%');
    s.AddComplexWhereClause(searchCondition(), QVariantList{p, p, p, p, p, p});
  }
  // A sort column is a name in the statement and cannot be bound like a value, so only names found
  // in kColumns are used; others leave the list unsorted.
  if (!sortField.isEmpty() && columnOf(sortField)) {
    const QString f = sortField.toLower();
    // These two do not come from products: supname is an alias and amount belongs to tax. The
    // others are qualified with products, because a bare name1 would also fit the supplier table.
    if (f == QLatin1String("supname") || f == QLatin1String("amount")) {
      s.AddOrderClause(f, descending);
    } else {
      s.AddOrderClause(f, descending, QStringLiteral("products"));
    }
  }
  return s;
}

// PushSave_Action uses this after an update to refresh the one saved row. The id is qualified with
// its table because the joined tables have a _rowid too.
cSmartSQL rowStatement(qint64 rowid) {
  cSmartSQL s;
  listColumns(s);
  s.AddBoundWhereClause(QStringLiteral("_rowid"), rowid, QStringLiteral("products"));
  return s;
}

cSmartSQL detailStatement(qint64 rowid, bool withSupplier) {
  cSmartSQL s;
  s.AddTable(QStringLiteral("products"));
  s.AddField(QStringLiteral("*"));
  // With division "1", productclass "2", productkind "3" and number "12307", shortID is "123" and
  // IDRest is "07". If one of the three codes is NULL, SQLite makes both results NULL.
  // PushSave_Action looks for these two column names when it composes the number.
  s.AddVirtualField(QStringLiteral("(products.division || products.productclass || products.productkind)"),
                    QStringLiteral("shortID"));
  s.AddVirtualField(QStringLiteral("Replace(products.number, (products.division || products.productclass || "
                                   "products.productkind), '')"),
                    QStringLiteral("IDRest"));
  s.AddFieldAs(QStringLiteral("name"), QStringLiteral("units"), QStringLiteral("unitName"), true);
  // Older learning situations have no "integer" flag of their units.
  if (unitsHaveIntegerFlag()) {
    s.AddFieldAs(QStringLiteral("integer"), QStringLiteral("units"), QStringLiteral("unitInteger"), true);
  } else {
    // The column exists in either case, so readers of unitInteger find NULL instead of a missing
    // column.
    s.AddVirtualField(QStringLiteral("NULL"), QStringLiteral("unitInteger"));
  }
  if (withSupplier) {
    // Product and supplier share the column names name1 and name2, so each gets an alias of its
    // own. These fields and their join are added only on request.
    s.AddFieldAs(QStringLiteral("name1"), QStringLiteral("supplier"), QStringLiteral("supplierName1"), true);
    s.AddFieldAs(QStringLiteral("name1"), QStringLiteral("products"), QStringLiteral("productName1"), true);
    s.AddFieldAs(QStringLiteral("name2"), QStringLiteral("products"), QStringLiteral("productName2"), true);
    s.AddFieldAs(QStringLiteral("name2"), QStringLiteral("supplier"), QStringLiteral("supplierName2"), true);
    s.AddFieldAs(QStringLiteral("name3"), QStringLiteral("supplier"), QStringLiteral("supplierName3"), true);
    s.Join(QStringLiteral("products"), QStringLiteral("supplierID"), QStringLiteral("supplier"),
           QStringLiteral("_rowid"), Op::Equal, Join::LeftJoin);
  }
  // Needed in every case because unitName is always selected; the left join keeps a product that
  // has no unit.
  s.Join(QStringLiteral("products"), QStringLiteral("unitID"), QStringLiteral("units"),
         QStringLiteral("_rowid"), Op::Equal, Join::LeftJoin);
  s.AddBoundWhereClause(QStringLiteral("_rowid"), rowid, QStringLiteral("products"));
  return s;
}

QString heading(const QString& field) {
  const Column* c = columnOf(field);
  // An unlisted column gets an empty heading.
  return c ? QString::fromUtf8(c->heading) : QString();
}

QString width(const QString& field, bool selector) {
  const Column* c = columnOf(field);
  // Columns missing from the table, such as _rowid, get the width "0".
  if (!c) return QStringLiteral("0");
  return QString::fromLatin1(selector ? c->selectorWidth : c->width);
}

void typeCode(const QString& field, QString& code) {
  // For an unknown column code keeps the value the caller passed in; only listed columns and
  // _rowid are set.
  if (const Column* c = columnOf(field)) {
    code = QString::fromLatin1(c->type);
  } else if (field.compare(QLatin1String("_rowid"), Qt::CaseInsensitive) == 0) {
    code = QStringLiteral("S");
  }
}

// Hooks the column table into a list. The same handlers serve both uses of the list, and selector
// changes nothing but the widths.
void styleList(smartSQLListbox* list, bool selector) {
  list->OnLocalizedName = [](const QString& f) { return heading(f); };
  list->OnColumnWidth = [selector](const QString& f) { return width(f, selector); };
  list->OnCellTypeID = [](const QString& f, QString& code) { typeCode(f, code); };
  // The statement delivers amount after _rowid. Moving it to position 4, counted from 0, puts it
  // behind netprice, as in kColumns.
  list->OnHeadersBuilt = [list] { list->MoveColumn(QStringLiteral("amount"), 4); };
  list->OnCellTextPaint = [](QPainter& g, int, int, int x, int y, const QString& field, QString& text) {
    if (field.compare(QLatin1String("amount"), Qt::CaseInsensitive) != 0) return false;
    // The start moves left by the width of " %", so the longer text ends where the number alone
    // would have ended.
    const int w = g.fontMetrics().horizontalAdvance(QStringLiteral(" %"));
    text += QStringLiteral(" %");
    g.drawText(x - w, y, text);
    // True tells the list that the cell has been drawn here; every other column returns false
    // above and is left to the list.
    return true;
  };
}

}  // namespace ProductListQuery
