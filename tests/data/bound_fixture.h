// Shared fixture of the bound-control tests: a small SQLite database made
// in a temporary folder, a test window with one bound control of each kind
// (names as the product editor uses them), recorders for the alerts and
// the log, and the manual clock for the text field's change delay.
#pragma once

#include "DeferredCall.h"
#include "smartSQLCheckBox.h"
#include "smartSQLCombobox.h"
#include "smartSQLDateControl.h"
#include "smartSQLImageCanvas.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLSave.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"

#include "db/SQLiteDatabase.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace boundtest {

// One alert the user saw.
struct Alert {
  // Member order matters here: the message hook in Recorders fills an Alert by position, as text,
  // buttons, icon and title, so a reordered field would take another's value or stop compiling.
  QString text;
  int buttons;
  int icon;
  QString title;
};

// The database: products with a tax, a unit name, a date and a picture
// column; the tax table; the three assortment levels.
inline const char* kSchema = R"SQL(
CREATE TABLE products(_rowid INTEGER PRIMARY KEY, number INTEGER, name TEXT, price DOUBLE,
  Online BOOLEAN, taxid INTEGER, details TEXT, terms TEXT, orderdate DATETIME, ProductPhoto BLOB,
  unitname TEXT, division INTEGER, productclass INTEGER, productkind INTEGER);
CREATE TABLE tax(_rowid INTEGER PRIMARY KEY, amount DOUBLE, name TEXT);
CREATE TABLE divisions(_rowid INTEGER PRIMARY KEY, code INTEGER, name TEXT);
CREATE TABLE producttypes(_rowid INTEGER PRIMARY KEY, division INTEGER, name TEXT);
CREATE TABLE productkinds(_rowid INTEGER PRIMARY KEY, code INTEGER, productclass INTEGER, name TEXT);
INSERT INTO tax VALUES (1, 19, 'USt normal'), (2, 7, 'USt vermindert'), (3, 0, 'Steuer & Zoll & mehr');
INSERT INTO divisions VALUES (1, 10, 'Sport'), (2, 20, 'Freizeit');
INSERT INTO producttypes VALUES (1, 10, 'Schuhe'), (2, 10, 'Bälle'), (3, 20, 'Zelte');
INSERT INTO productkinds VALUES (1, 100, 1, 'Laufschuhe'), (2, 101, 1, 'Hallenschuhe'), (3, 200, 2, 'Fußbälle'),
  (4, 300, 3, 'Kuppelzelte');
INSERT INTO products VALUES
  (1, 1001, 'Laufschuh Alpha', 89.9, 'true', 1, 'Leicht und schnell', '30 Tage', '2024-03-05 14:30:00', NULL,
   'Paar', 10, 1, 100),
  (2, 1002, 'Fußball Profi', 1234.5, 'false', 2, 'Größe 5', '14 Tage netto', '2024-03-06', NULL,
   'Stück', 10, 2, 200),
  (3, 1003, 'Zelt "Berg", 2 Personen', 249, 'false', 1, 'Zeile eins
Zeile zwei', '30 Tage', NULL, NULL, 'Stück', 20, 3, 300);
)SQL";

// A fresh database in a temporary folder.
class Database {
 public:
  // A failed step is recorded with EXPECT, which does not stop the constructor, so a broken schema
  // shows up first here and then as follow-up failures in the test itself.
  Database() {
    db = std::make_shared<SQLiteDatabase>(dir.filePath(QStringLiteral("bound.sqlite")));
    EXPECT_TRUE(db->CreateOrConnect());
    EXPECT_TRUE(db->ExecuteSQL(QString::fromUtf8(kSchema))) << db->ErrorMessage().toStdString();
  }
  RowSet Select(const QString& sql, const QVariantList& values = {}) {
    return db->SelectSQLOrThrow(sql, values);
  }
  // Reads the first column of the first row, which suits queries such as a count: after one of the
  // three products is deleted, "SELECT count(*) FROM products" gives 2.
  QVariant Value(const QString& sql, const QVariantList& values = {}) {
    const RowSet rows = Select(sql, values);
    return rows.Value(0, 0);
  }

  // Declared before db because members are built in order and destroyed in reverse: the folder has
  // to exist when the constructor builds the file path, and it is removed after this object has
  // let go of the database.
  QTemporaryDir dir;
  std::shared_ptr<SQLiteDatabase> db;
};

// Records alerts and log lines and runs the change delay on the manual clock.
class Recorders {
 public:
  // The hooks and the log sink are installed process-wide and capture this object, so it must stay
  // at its address while they are in place, and two of them must not be alive at once.
  Recorders() {
    Platform::Hooks hooks;
    // Keeps the message and answers 1 at once, so a test that raises an alert goes on without
    // anyone pressing a button.
    hooks.messageRK = [this](const QString& text, int buttons, int icon, const QString& title) {
      alerts.push_back({text, buttons, icon, title});
      return 1;
    };
    hooks.beep = [this] { ++beeps; };
    Platform::install(hooks);
    VexaSystem::setLogSink([this](const QString& line) { log << line; });
    DeferredCall::setManualClock(true);
  }
  // Takes back everything the constructor installed. Without this, later tests would call lambdas
  // whose object is gone, and the change delay would stay on the manual clock.
  ~Recorders() {
    DeferredCall::setManualClock(false);
    VexaSystem::setLogSink({});
    Platform::reset();
  }
  // Looks for the text anywhere in a line, and in all lines since construction, so a check that
  // something was not logged also covers the steps that opened the window.
  bool Logged(const QString& part) const {
    for (const QString& line : log)
      if (line.contains(part)) return true;
    return false;
  }

  std::vector<Alert> alerts;
  int beeps = 0;
  QStringList log;
};

// The product form: a list controlling one bound control of each kind.
class ProductWindow : public QWidget {
 public:
  explicit ProductWindow(const std::shared_ptr<SQLiteDatabase>& db) : database(db) {
    setObjectName(QStringLiteral("ProductEdit"));
    resize(800, 600);
    list = make<smartSQLListbox>("ListBoxAlleNew");
    list->setGeometry(0, 0, 600, 200);
    list->TableName = QStringLiteral("products");
    // Reads the member at each call instead of copying the pointer, so a test that sets database
    // to null changes what the list is told from then on.
    list->OnGetDatabase = [this] { return database; };
    list->OnLocalizedName = [](const QString& field) {
      return field == QLatin1String("name") ? QStringLiteral("Bezeichnung 1") : QString();
    };
    name = make<smartSQLTextField>("EditName");
    name->FieldName = QStringLiteral("name");
    price = make<smartSQLTextField>("EditPrice");
    price->FieldName = QStringLiteral("price");
    price->InputMask = QStringLiteral("9,");
    number = make<smartSQLTextField>("EditNumber");
    number->FieldName = QStringLiteral("number");
    tax = make<smartSQLPopupMenu>("PopupTaxSel");
    tax->TableName = QStringLiteral("tax");
    tax->FieldName = QStringLiteral("amount");
    // The popup shows one column and stands for another: its entries come from tax.amount, while
    // the product row holds the key in taxid. Product 2 has taxid 2, so the popup shows 7.
    tax->RegistrationField = QStringLiteral("taxid");
    online = make<smartSQLCheckBox>("CheckOnline");
    online->setText(QStringLiteral("Online anbieten"));
    online->FieldName = QStringLiteral("Online");
    online->ShowChanges = true;
    details = make<smartSQLTextArea>("EditDetails");
    details->FieldName = QStringLiteral("details");
    terms = make<smartSQLCombobox>("EditTerms");
    terms->FieldName = QStringLiteral("terms");
    terms->TableName = QStringLiteral("products");
    unit = make<smartSQLLabel>("EditUnitName");
    unit->FieldName = QStringLiteral("unitname");
    photo = make<smartSQLImageCanvas>("ImageProductPhoto");
    photo->FieldName = QStringLiteral("ProductPhoto");
    orderDate = make<smartSQLDateControl>("EditOrderDate");
    orderDate->FieldName = QStringLiteral("orderdate");
    int y = 210;
    // The element type is spelled out because the pointers are of different classes, from which no
    // common type is deduced. The ten controls start at 210, just below the list, and step by 28,
    // so the last one begins at 462 and ends at 486, inside the 600 high window.
    for (QWidget* w : std::initializer_list<QWidget*>{name, price, number, tax, online, details, terms, unit,
                                                      photo, orderDate}) {
      w->setGeometry(10, y, 300, 24);
      y += 28;
    }
  }

  // The open steps in creation order, then the window's own: every control
  // registers with the list, then the list is filled.
  void OpenAll() {
    name->Open();
    price->Open();
    number->Open();
    details->Open();
    unit->Open();
    photo->Open();
    for (smartSQLControl* c : std::initializer_list<smartSQLControl*>{name, price, number, tax, online,
                                                                      details, terms, unit, photo, orderDate})
      list->addDataNotificationReceiver(c);
    // Gets neither a row set nor a key to select. It runs before the list is filled, so the popup
    // has been opened by the time a product row can ask it for an entry.
    tax->ShowRowset(std::nullopt, -1);
    list->ShowRowset(database->SelectSQLOrThrow(QStringLiteral("SELECT * FROM products ORDER BY _rowid")),
                     -1);
  }

  // The window's save: one UPDATE of the changed columns of the selected row.
  bool SaveChanged() {
    // Without a selected row there is no key for the WHERE clause, so the save reports false and
    // touches nothing.
    const smartSQLRowsetRef row = list->SelectionRowSet();
    if (!row || !row->FirstItem()) return false;
    cSmartSQL statement;
    statement.StatementType = mSmartSQL::eStatementType::UpdateStatement;
    statement.AddTable(QStringLiteral("products"));
    if (!smartSQLSave::BuildStatement(statement, list->DirtyControls())) return false;
    // Nothing changed counts as a successful save, but no UPDATE is sent, and lastStatement and
    // lastFields keep what an earlier save left in them.
    if (statement.FieldList().isEmpty()) return true;
    // Limits the UPDATE to the selected row; without it the changed columns would be written to
    // every product. The key is passed as a bound value and not as part of the SQL text.
    statement.AddBoundWhereClause(QStringLiteral("_rowid"),
                                  row->FirstItem()->Value(QStringLiteral("_rowid")));
    // Recorded before the statement runs, so a test can still look at it when the execution
    // throws.
    lastStatement = statement.SQL();
    lastFields = statement.FieldList();
    database->ExecuteSQLOrThrow(statement.SQL(), statement.Values());
    return true;
  }

  // The window becomes the parent, so Qt deletes the controls with it and the raw pointers below
  // own nothing. The object name is what the log lines show, for example "PopupTaxSel is dirty (as
  // Child)".
  template <typename T>
  T* make(const char* objectName) {
    auto* w = new T(this);
    w->setObjectName(QString::fromLatin1(objectName));
    return w;
  }

  std::shared_ptr<SQLiteDatabase> database;
  smartSQLListbox* list;
  smartSQLTextField* name;
  smartSQLTextField* price;
  smartSQLTextField* number;
  smartSQLPopupMenu* tax;
  smartSQLCheckBox* online;
  smartSQLTextArea* details;
  smartSQLCombobox* terms;
  smartSQLLabel* unit;
  smartSQLImageCanvas* photo;
  smartSQLDateControl* orderDate;
  QString lastStatement;
  QStringList lastFields;
};

}  // namespace boundtest
