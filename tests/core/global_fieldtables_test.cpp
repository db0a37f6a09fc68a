// The field tables of the main tables: shape, derived and explicit
// columns, mode-dependent customer widths, lookups and pre-save values.
#include "db_test_support.h"
#include "global/Vazizodu.h"

#include <gtest/gtest.h>

namespace {

using Vazizodu::customertablefields;
using Vazizodu::noteitemstablefields;
using Vazizodu::notetablefields;
using Vazizodu::onlinepaymenttypefields;
using Vazizodu::ordertablefields;
using Vazizodu::productstablefields;

// Reads the column at index fieldCount(), one past the last field. That index is still in range
// because a table stores fieldCount() + 1 columns; a field written one place too far would show up
// here.
void expectSpareColumnEmpty(const FieldTable& t) {
  for (int row = 0; row < t.attributeRows(); ++row)
    EXPECT_TRUE(t.cell(row, t.fieldCount()).isEmpty()) << t.tableName().toStdString() << " row " << row;
}

// Sum of the percentage widths; "*" and "0" count as 0.
int widthSum(const FieldTable& t) {
  int sum = 0;
  for (int i = 0; i < t.fieldCount(); ++i) {
    QString w = t.width(i);
    // The sign is tested before chopped(1) takes off the last character: "15%" adds 15, while a
    // bare "10" would lose its zero and count as 1.
    if (w.endsWith('%')) sum += w.chopped(1).toInt();
  }
  return sum;
}

// Joins header and width of the fields that are not hidden, in field order, such as "PLZ=11%". One
// list comparison thus checks the choice of columns, their order, their headings and their widths.
QStringList visibleHeaders(const FieldTable& t) {
  QStringList out;
  for (int i = 0; i < t.fieldCount(); ++i)
    if (t.width(i) != "0%" && t.width(i) != "0") out << t.header(i) + "=" + t.width(i);
  return out;
}

TEST(GlobalFieldTables, ShapesNamesAndOrders) {
  // The tables are globals that these calls fill, so a test builds the ones it reads and does not
  // lean on an earlier test. Passing std::nullopt states that the mode is missing; calling without
  // an argument would read the preference store instead.
  Vazizodu::initializeCustomer(std::nullopt);
  Vazizodu::initializeNotes();
  Vazizodu::initializeNoteItems();
  Vazizodu::initializeOnlinePaymentTypes();
  Vazizodu::initializeOrders();
  Vazizodu::initializeProducts();

  const struct {
    const FieldTable* table;
    int fields, rows;
    QString name, order, key;
  } cases[] = {
      {&customertablefields, 47, 5, "customers", "companyname1", "_rowid"},
      {&notetablefields, 79, 6, "notes", "_rowid", "_rowid"},
      {&noteitemstablefields, 30, 5, "noteitems", "sortposition", "_rowID"},
      {&onlinepaymenttypefields, 3, 6, "onlinepaymenttypes", "OrderPos", "_rowID"},
      {&ordertablefields, 109, 6, "orders", "OrderNumberInternal DESC", "rowid"},
      {&productstablefields, 40, 5, "products", "", "_rowid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(c.table->fieldCount(), c.fields);
    EXPECT_EQ(c.table->fieldColumns(), c.fields + 1);
    // The row count differs by table: notes has 6 and takes pre-save values further down, products
    // has 5 and refuses them.
    EXPECT_EQ(c.table->attributeRows(), c.rows);
    EXPECT_EQ(c.table->tableName(), c.name);
    EXPECT_EQ(c.table->order(), c.order);
    EXPECT_EQ(c.table->keyColumn(), c.key);
    expectSpareColumnEmpty(*c.table);
    // A field without a database column still needs a type code, as the tax amount of the products
    // does with "D".
    for (int i = 0; i < c.fields; ++i) EXPECT_FALSE(c.table->typeCode(i).isEmpty()) << i;
  }
  // Name, order and list query also exist as strings beside the tables. They have to agree with
  // what the tables themselves report.
  EXPECT_EQ(Vazizodu::customertablename, "customers");
  EXPECT_EQ(Vazizodu::notetableorder, "_rowid");
  EXPECT_EQ(Vazizodu::noteitemstableorder, "sortposition");
  EXPECT_EQ(Vazizodu::onlinepaymentstablename, "onlinepaymenttypes");
  EXPECT_EQ(Vazizodu::ordertableorder, "OrderNumberInternal DESC");
  EXPECT_EQ(Vazizodu::productstablesqlshow, productstablefields.listQuery());
  // The customer table is left out because its sum depends on the mode: 15 + 29 + 28 + 11 + 17 =
  // 100 with either set of names, but 15 when the mode is missing.
  EXPECT_EQ(widthSum(ordertablefields), 100);
  EXPECT_EQ(widthSum(productstablefields), 100);
  EXPECT_EQ(widthSum(onlinepaymenttypefields), 100);
}

TEST(GlobalFieldTables, CustomerWidthsFollowTheMode) {
  // The word "true" counts in either letter case. An empty value is not the same as a missing one:
  // it gives the retail columns, while std::nullopt leaves the customer number alone.
  const struct {
    std::optional<QString> pref;
    QStringList visible;
  } cases[] = {
      {QString("TRUE"), {"Kdn.-Nr.=15%", "Name 1=29%", "Name 2=28%", "PLZ=11%", "Stadt=17%"}},
      {QString("true"), {"Kdn.-Nr.=15%", "Name 1=29%", "Name 2=28%", "PLZ=11%", "Stadt=17%"}},
      {QString("false"), {"Kdn.-Nr.=15%", "Vorname=29%", "Nachname/Firma=28%", "PLZ=11%", "Stadt=17%"}},
      {QString(""), {"Kdn.-Nr.=15%", "Vorname=29%", "Nachname/Firma=28%", "PLZ=11%", "Stadt=17%"}},
      {std::nullopt, {"Kdn.-Nr.=15%"}},
  };
  for (const auto& c : cases) {
    Vazizodu::initializeCustomer(c.pref);
    EXPECT_EQ(visibleHeaders(customertablefields), c.visible) << c.pref.value_or("<missing>").toStdString();
    // Field 36 is the turnover, which stays hidden whatever the mode.
    EXPECT_EQ(customertablefields.width(36), "0%");
  }
  // Switching modes leaves nothing of the first one visible.
  Vazizodu::initializeCustomer(QString("true"));
  Vazizodu::initializeCustomer(QString("false"));
  EXPECT_EQ(customertablefields.width(2), "0%");
}

// Without an argument the mode is the preference store's: wholesale, retail
// or, without the key, the customer number alone.
TEST(GlobalFieldTables, CustomerWidthsFollowTheStoredModePreference) {
  dbtest::Recorder rec;
  dbtest::Folders folders;
  const struct {
    const char* what;
    QString rows;
    QStringList visible;
  } cases[] = {
      {"wholesale", QStringLiteral("INSERT INTO preferences VALUES ('pref.radiosystemmodewholesale', 'True');"),
       {"Kdn.-Nr.=15%", "Name 1=29%", "Name 2=28%", "PLZ=11%", "Stadt=17%"}},
      {"retail", QStringLiteral("INSERT INTO preferences VALUES ('pref.radiosystemmodewholesale', 'false');"),
       {"Kdn.-Nr.=15%", "Vorname=29%", "Nachname/Firma=28%", "PLZ=11%", "Stadt=17%"}},
      {"no key", QString(), {"Kdn.-Nr.=15%"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a database file of its own, prefs1.sqlite and so on, so no row of an earlier
    // case can answer for the next. The case without a key still has the table, just with no rows
    // in it.
    const QString file = folders.tmp.filePath(QStringLiteral("prefs%1.sqlite").arg(++n));
    dbtest::makeDatabase(file, QStringLiteral("CREATE TABLE preferences (name varchar, value varchar);") + c.rows);
    // The preference store is shared by the whole process, so the order counts: close the previous
    // store, name the new one, then open it. Despite its name, setMainAppDir is given the database
    // file itself here.
    PrefDoc::deinitializeA();
    PrefDoc::setMainAppDir(FolderItem(file));
    PrefDoc::initializeA();
    // Without an open store the widths below would say nothing about the stored mode, so the test
    // stops here.
    ASSERT_TRUE(PrefDoc::initialized());
    Vazizodu::initializeCustomer();
    EXPECT_EQ(visibleHeaders(customertablefields), c.visible);
  }
  // Reading a store that lacks the key must not raise a message either, since that case is part of
  // the loop.
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
}

TEST(GlobalFieldTables, ExplicitAndDerivedColumns) {
  Vazizodu::initializeCustomer(std::nullopt);
  Vazizodu::initializeNotes();
  Vazizodu::initializeNoteItems();
  Vazizodu::initializeOrders();
  Vazizodu::initializeProducts();
  // The field numbers are part of what is tested, because a field inserted in the middle shifts
  // the ones after it. A derived column is the control name without its prefix: "CheckSex" loses
  // five letters and gives "Sex", "EditNumber" loses four. Explicit columns break that pattern,
  // such as "EditNumber" with "Productnumber" in the note items, or controls whose column is
  // empty.
  const struct {
    const FieldTable* table;
    int field;
    const char* control;
    const char* column;
    const char* type;
  } cases[] = {
      {&customertablefields, 1, "EditNumber", "Number", "S"},
      {&customertablefields, 12, "CheckSex", "Sex", "B"},
      {&customertablefields, 17, "CheckCorporateClient", "CorporateClient", "B"},
      {&customertablefields, 23, "CheckAttribute6", "Attribute6", "B"},
      {&customertablefields, 36, "EditTurnover", "Turnover", "D"},
      {&customertablefields, 42, "CheckAttribute7", "Attribute7", "B"},
      {&customertablefields, 46, "EditCorporateAddressAddition", "CorporateAddressAddition", "S"},
      {&notetablefields, 29, "EditNotenumber", "Notenumber", "S"},
      {&notetablefields, 44, "EditTotalamount", "Totalamount", "D"},
      {&notetablefields, 55, "EditBanktransferYES", "BanktransferYES", "B"},
      {&notetablefields, 63, "CheckCorporateClient", "CorporateClient", "B"},
      {&notetablefields, 65, "CheckWasProcessed", "WasProcessed", "B"},
      {&notetablefields, 73, "EditPreviousNoteNumber", "PreviousNoteNumber", "I"},
      {&notetablefields, 78, "EditPaymentMode", "PaymentMode", "S"},
      {&noteitemstablefields, 2, "EditNumber", "Productnumber", "S"},
      {&noteitemstablefields, 17, "", "DateSt", "S"},
      {&noteitemstablefields, 20, "EditText", "text", "S"},
      {&noteitemstablefields, 25, "", "Weight", "D"},
      {&ordertablefields, 10, "EditorderTypeID", "orderTypeID", "S"},
      {&ordertablefields, 12, "Editdescription", "description", "S"},
      {&ordertablefields, 13, "EditprojectID", "projectID", "S"},
      {&ordertablefields, 49, "EditCashYes", "CashYes", "-"},
      {&ordertablefields, 60, "EditPrepaymentYES", "PrepaymentYES", "-"},
      {&ordertablefields, 101, "EditGrossPrice", "GrossPrice", "D"},
      {&ordertablefields, 108, "EditBankIBAN", "BankIBAN", "S"},
      {&productstablefields, 5, "EditTaxAmount", "", "D"},
      {&productstablefields, 7, "PopupSupplierSel", "", "S"},
      {&productstablefields, 30, "CheckExternalStock", "ExternalStock", "B"},
      {&productstablefields, 31, "EditInventoryStock", "InventoryStock", "D"},
      {&productstablefields, 37, "CheckOnline", "Online", "B"},
      {&productstablefields, 38, "ImageProductPhoto", "ProductPhoto", "P"},
      {&productstablefields, 39, "EditSEOTags", "SEOTags", "S"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table->tableName().toStdString() + " " + std::to_string(c.field));
    EXPECT_EQ(c.table->controlName(c.field), QString::fromUtf8(c.control));
    EXPECT_EQ(c.table->column(c.field), QString::fromUtf8(c.column));
    EXPECT_EQ(c.table->typeCode(c.field), QString::fromUtf8(c.type));
  }
  // No column anywhere is a "Check..." name cut by four letters.
  for (const FieldTable* t : {&customertablefields, &notetablefields, &productstablefields})
    for (int i = 0; i < t->fieldCount(); ++i) EXPECT_FALSE(t->column(i).startsWith('k')) << i;
}

TEST(GlobalFieldTables, ProductListQuery) {
  Vazizodu::initializeProducts();
  const QStringList lines = Vazizodu::productstablesqlshow.split('\n');
  // SELECT, 40 fields, FROM with its three tables, WHERE with its two conditions, ORDER BY with
  // its column: 1 + 40 + 4 + 3 + 2 = 50 lines.
  ASSERT_EQ(lines.size(), 1 + 40 + 4 + 3 + 2);
  EXPECT_EQ(lines[0], "SELECT");
  EXPECT_EQ(lines[1], "\tproducts._rowid,");
  // Line n holds field n - 1, so this is field 5. Its own column name is empty, and the query
  // fills it from the joined tax table.
  EXPECT_EQ(lines[6], "\ttax.amount,");
  // The last field has no comma after it, as FROM follows directly.
  EXPECT_EQ(lines[40], "\tproducts.SEOTags");
  // Both joins are plain equalities, so a product whose supplierID or taxID matches no row does
  // not appear in the list.
  EXPECT_EQ(lines.mid(41),
            QStringList({"FROM", "\tproducts,", "\tsupplier,", "\ttax", "WHERE",
                         "\tproducts.supplierID = supplier._rowid", "\tAND products.taxID = tax._rowid",
                         "ORDER BY", "\tproducts.number"}));
  EXPECT_FALSE(Vazizodu::productstablesqlshow.endsWith('\n'));
}

TEST(GlobalFieldTables, LookupsIgnoreCase) {
  Vazizodu::initializeNotes();
  EXPECT_EQ(notetablefields.fieldOfControl("edittotalamount"), 44);
  EXPECT_EQ(notetablefields.fieldOfColumn("TOTALAMOUNT"), 44);
  EXPECT_EQ(notetablefields.fieldOfControl("EditNichtDa"), -1);
  // An empty name finds nothing, although a field without a column stores just such an empty name.
  EXPECT_EQ(notetablefields.fieldOfColumn(""), -1);
  EXPECT_EQ(notetablefields.typeOfColumn("wasprocessed"), "B");
  EXPECT_TRUE(notetablefields.hasColumn("NoteDate"));
  // The whole text has to equal a column name; starting with one is not enough. A name that passes
  // can therefore be put into a statement as a column.
  EXPECT_FALSE(notetablefields.hasColumn("NoteDate; DROP TABLE notes"));
  EXPECT_EQ(notetablefields.columns(1).size(), 78);
  // The valid rows of this table are 0 to 5. The valid columns are 0 to 79, where 79 is the spare
  // one, so 80 is the first that throws.
  EXPECT_THROW(notetablefields.cell(6, 0), std::out_of_range);
  EXPECT_THROW(notetablefields.cell(0, 80), std::out_of_range);
}

TEST(GlobalFieldTables, PreSaveRowSurvivesRebuilds) {
  Vazizodu::initializeNotes();
  ASSERT_TRUE(notetablefields.setPreSaveValueOf("EditCompanyName1", "Muster GmbH"));
  // Building the table again rewrites its attributes but must leave the pre-save row alone, or a
  // value noted before a rebuild would be lost.
  Vazizodu::initializeNotes();
  EXPECT_EQ(notetablefields.preSaveValueOf("editcompanyname1"), "Muster GmbH");
  notetablefields.clearPreSaveValues();
  EXPECT_EQ(notetablefields.preSaveValueOf("EditCompanyName1"), "");
  // Tables without that row take no pre-save value.
  EXPECT_FALSE(productstablefields.setPreSaveValue(1, "x"));
  // Reading from a table without the row gives an empty text and does not throw, so callers need
  // not ask first whether the row is there.
  EXPECT_EQ(productstablefields.preSaveValue(1), "");
}

TEST(GlobalFieldTables, RebuildsAreIdentical) {
  Vazizodu::initializeProducts();
  // This has to be a copy: a reference would compare the rebuilt table with itself and pass
  // whatever the rebuild did.
  const FieldTable first = productstablefields;
  Vazizodu::initializeProducts();
  for (int r = 0; r < first.attributeRows(); ++r)
    for (int f = 0; f < first.fieldColumns(); ++f)
      EXPECT_EQ(productstablefields.cell(r, f), first.cell(r, f));
}

TEST(GlobalListStyle, FromAFieldTable) {
  FieldTable t(3, false);
  const char* widths[] = {"15%", "0%", "*"};
  // The small "d" is deliberate input: the type code counts in either letter case, so the third
  // column is still aligned on the decimal point.
  const char* types[] = {"S", "I", "d"};
  for (int i = 0; i < 3; ++i) {
    t.setCell(FieldTable::Width, i, widths[i]);
    t.setCell(FieldTable::Header, i, QString("H%1").arg(i));
    t.setCell(FieldTable::TypeCode, i, types[i]);
  }
  const Vazizodu::ListStyleSpec s = Vazizodu::ListStyleOf(t, 3);
  EXPECT_EQ(s.rowHeight, 18);
  EXPECT_EQ(s.columnCount, 3);
  // A comma follows every width, the last one included, and "0%" columns stay in the text so that
  // positions match field numbers.
  EXPECT_EQ(s.columnWidths, "15%,0%,*,");
  ASSERT_EQ(s.columns.size(), 3u);
  EXPECT_EQ(s.columns[1].heading, "H1");
  EXPECT_FALSE(s.columns[0].decimalAligned);
  EXPECT_EQ(s.columns[0].alignmentOffset, 10);
  EXPECT_EQ(s.columns[1].alignmentOffset, 10);
  EXPECT_TRUE(s.columns[2].decimalAligned);
  EXPECT_EQ(s.columns[2].alignmentOffset, -20);

  const Vazizodu::ListStyleSpec empty = Vazizodu::ListStyleOf(t, 0);
  EXPECT_EQ(empty.columnCount, 0);
  EXPECT_EQ(empty.columnWidths, "");
  // Five columns go past the three fields and the spare column as well, so the bounds check of the
  // table throws.
  EXPECT_THROW(Vazizodu::ListStyleOf(t, 5), std::out_of_range);
}

}  // namespace
