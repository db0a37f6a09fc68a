// Shared fixtures of the record-engine tests: what the user was shown, the
// log, a small main database opened through Datenbank, and a test window
// with named controls bound to the field table of the table "things".
#pragma once

#include "FieldControl.h"
#include "HookScope.h"
#include "ImageCanvas.h"
#include "SqlShortcuts.h"
#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"
#include "global/FieldTable.h"
#include "global/FolderItem.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace recordtest {

// Records messages, beeps and log lines; restores the defaults at the end.
struct Recorder {
  QStringList messages;
  int beeps = 0;
  QStringList log;

  Recorder() : scope_(hooks(), [this](const QString& t) { log << t; }) {}
  int logCount(const QString& line) const { return static_cast<int>(log.count(line)); }

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h = messagesInto(messages);
    h.beep = [this] { ++beeps; };
    return h;
  }
  HookScope scope_;
};

// The schema of the test database: a table for every type code, the
// document tables and the units of the examples.
inline const char* kSchema = R"SQL(
CREATE TABLE units (_rowid INTEGER PRIMARY KEY, name VARCHAR);
CREATE TABLE things (_rowid INTEGER PRIMARY KEY, name VARCHAR NOT NULL, qty INTEGER, price DOUBLE,
  amount DOUBLE, day DATE, tm TIME, stamp DATETIME, active BOOLEAN, photo VARCHAR, note VARCHAR,
  code VARCHAR UNIQUE, extra VARCHAR DEFAULT 'untouched',
  unitref INTEGER REFERENCES units(_rowid) DEFERRABLE INITIALLY DEFERRED);
CREATE TABLE customers (_rowid INTEGER PRIMARY KEY, AccountReceivable VARCHAR);
CREATE TABLE notes (_rowid INTEGER PRIMARY KEY, Description VARCHAR NOT NULL, WasProcessed BOOLEAN,
  TotalAmount DOUBLE, NoteDate DATETIME, Itemcount INTEGER);
CREATE TABLE noteitems (
  _rowid INTEGER PRIMARY KEY, Position INTEGER, Productnumber VARCHAR, Quantity INTEGER,
  ProductName1 VARCHAR, productName2 VARCHAR, netSellingPrice DOUBLE, grossSellingPrice DOUBLE,
  itemrebate DOUBLE, itemrebateAmount DOUBLE, itemnetprice DOUBLE, itemgrossprice DOUBLE,
  producttaxAmount DOUBLE, NoteID INTEGER, ProductDivision VARCHAR, ProductClass VARCHAR,
  ProductKind VARCHAR, DateSt VARCHAR, TimeSt VARCHAR, productID INTEGER, text VARCHAR,
  statisticalrelevant BOOLEAN, sortposition INTEGER, ItemTypeID INTEGER, Unitname VARCHAR,
  Weight DOUBLE, netprice DOUBLE, TaxID INTEGER, productEAN VARCHAR, unitID INTEGER);
CREATE TRIGGER refuse_item BEFORE INSERT ON noteitems WHEN NEW.Productnumber = 'FAIL'
  BEGIN SELECT RAISE(ABORT, 'item refused'); END;
)SQL";

// A main database in a temporary folder, opened as Datenbank::db().
struct Database : testsupport::SqlShortcuts<Database> {
  QTemporaryDir tmp;
  QString path;

  Database() {
    path = tmp.filePath(QStringLiteral("vevo.sqlite"));
    {
      SQLiteDatabase db(path);
      EXPECT_TRUE(db.CreateOrConnect());
      EXPECT_TRUE(db.ExecuteSQL(QString::fromUtf8(kSchema))) << db.ErrorMessage().toStdString();
      db.setUserVersion(Datenbank::kCurrentSchemaVersion);
      db.Close();
    }
    Datenbank::setMainAppDir(FolderItem(path));
    Datenbank::initializeA();
    EXPECT_TRUE(Datenbank::initialised());
  }
  ~Database() {
    Datenbank::deinitialize();
    Datenbank::setMainAppDir(FolderItem());
  }
  SQLiteDatabase& db() { return *Datenbank::db(); }
};

// One field of a test's field table: control name, column and type code;
// an empty text leaves the cell empty.
struct FieldRow {
  const char* control;
  const char* column;
  const char* type;
};

// A field table with one field per row, in row order.
inline FieldTable fieldTable(std::initializer_list<FieldRow> rows, bool withPreSave = false) {
  FieldTable t(static_cast<int>(rows.size()), withPreSave);
  int i = 0;
  for (const FieldRow& r : rows) {
    t.setCell(FieldTable::ControlName, i, QString::fromLatin1(r.control));
    t.setCell(FieldTable::Column, i, QString::fromLatin1(r.column));
    t.setCell(FieldTable::TypeCode, i, QString::fromLatin1(r.type));
    ++i;
  }
  return t;
}

// The field table of "things": one field per type code.
//   0 EditID _rowid S | 1 EditName name S | 2 EditQty qty I | 3 EditPrice price D
//   4 EditAmount amount C | 5 EditDay day DS | 6 EditTime tm TS | 7 EditStamp stamp DTS
//   8 CheckActive active B | 9 ImagePhoto photo P | 10 EditNote note - | 11 EditCode code S
inline constexpr int kThingFields = 12;
inline FieldTable thingFields(bool withPreSave = true) {
  FieldTable t = fieldTable({{"EditID", "_rowid", "S"},
                             {"EditName", "name", "S"},
                             {"EditQty", "qty", "I"},
                             {"EditPrice", "price", "D"},
                             {"EditAmount", "amount", "C"},
                             {"EditDay", "day", "DS"},
                             {"EditTime", "tm", "TS"},
                             {"EditStamp", "stamp", "DTS"},
                             {"CheckActive", "active", "B"},
                             {"ImagePhoto", "photo", "P"},
                             {"EditNote", "note", "-"},
                             {"EditCode", "code", "S"}},
                            withPreSave);
  for (int i = 0; i < kThingFields; ++i) {
    t.setCell(FieldTable::Width, i, QStringLiteral("10%"));
    t.setCell(FieldTable::Header, i, t.controlName(i));
  }
  return t;
}

// A window with the controls of thingFields (names in other letter case
// where the program's windows do so), a popup that a field could name, and
// the list of all rows.
struct ThingWindow {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QLineEdit* id = add<QLineEdit>("editID");
  QLineEdit* name = add<QLineEdit>("EditName");
  QLineEdit* qty = add<QLineEdit>("EditQty");
  QLineEdit* price = add<QLineEdit>("EditPrice");
  QLineEdit* amount = add<QLineEdit>("EditAmount");
  QLineEdit* day = add<QLineEdit>("EditDay");
  QLineEdit* time = add<QLineEdit>("EditTime");
  QLineEdit* stamp = add<QLineEdit>("EditStamp");
  QCheckBox* active = add<QCheckBox>("checkActive");
  ImageCanvas* photo = add<ImageCanvas>("ImagePhoto");
  QPlainTextEdit* note = add<QPlainTextEdit>("EditNote");
  QLineEdit* code = add<QLineEdit>("EditCode");
  QComboBox* popup = add<QComboBox>("PopupUnit");
  QTableWidget* list = add<QTableWidget>("ListBoxAlle");

  ThingWindow() { id->setVisible(false); }

  template <class T>
  T* add(const char* objectName) {
    auto* w = new T(window.get());
    w->setObjectName(QString::fromLatin1(objectName));
    return w;
  }
};

// A small PNG picture as its Base64 text.
inline QString samplePictureBase64(QColor colour = Qt::red) {
  QImage picture(4, 3, QImage::Format_ARGB32);
  picture.fill(colour);
  return FieldControl::pictureToBase64(picture);
}

}  // namespace recordtest
