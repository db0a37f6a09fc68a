// Shared fixture of the document editor tests: a learning situation made
// of copies of the template stores, the user's messages and questions
// recorded (questions answered from a list), deferred calls on the manual
// clock, and helpers that open the editor through NoteManagement and drive
// it like a user.
#pragma once

#include "DeferredCall.h"
#include "GenericProductSearchNew.h"
#include "NoteEditCalculation.h"
#include "HookScope.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "PopupEntry.h"
#include "TemplateSituation.h"
#include "db/PrefDoc.h"
#include "global/VexaTime.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextField.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace noteedit {

// What the user was shown; questions take their answers from `answers`
// (6 yes, 7 no), then `answer`.
struct Recorder {
  QStringList messages;
  QStringList questions;
  std::deque<int> answers;
  int answer = 6;

  Recorder()
      : scope_(
            hooks(), [](const QString&) {}, 0) {}

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int buttons, int, const QString&) {
      if (buttons == 1) {
        messages << t;
        return 1;
      }
      questions << t;
      if (answers.empty()) return answer;
      const int a = answers.front();
      answers.pop_front();
      return a;
    };
    return h;
  }
  HookScope scope_;
};

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { DeferredCall::setManualClock(true); }
  void TearDown() override {
    if (NoteEditNew* e = NoteEditNew::Current()) delete e;
    NoteManagement::Release();
    NoteManagement::TypeMenuHook() = {};
    DeferredCall::setManualClock(false);
  }

  SQLiteDatabase& db() { return ls.db(); }
  QVariant value(const QString& sql, const QVariantList& values = {}) { return ls.value(sql, values); }
  void exec(const QString& sql, const QVariantList& values = {}) { ls.exec(sql, values); }

  // A dunning letter (document 50, number 7001) for invoice 5001 with one
  // item.
  void storeDunningLetter() {
    exec(QStringLiteral(
        "INSERT INTO notes (_rowid, notetypeID, notenumber, notedate, customerID, projectID, DueDate, "
        "InvoiceNr, InvoiceDate, LastNoteDate) VALUES (50, 7, 7001, '2026-12-01', 8, 1, '2026-12-15', "
        "5001, '2026-11-19', '2026-11-26')"));
    exec(QStringLiteral(
        "INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES (50, 1, 1, 1, 1)"));
  }
  // A new document as "Verkauf > Neuer Vorgang" prepares it.
  NoteEditNew* openNew() {
    NoteManagement::Instance()->CreateNewNote(false);
    return NoteEditNew::Current();
  }
  // The stored document `id` as "Bearbeiten" opens it.
  NoteEditNew* openStored(qint64 id) {
    NoteManagement* m = NoteManagement::Instance();
    m->RebuildList(id);
    m->EditCurrentNote();
    return NoteEditNew::Current();
  }
  // Chooses the entry of `popup` whose tag is `tag`, as a user would.
  static void choose(smartSQLPopupMenu* popup, qint64 tag) { testsupport::chooseEntry(popup, tag); }
  // Types into a text field and leaves it (its change handling runs).
  static void type(smartSQLTextField* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
    f->ApplyPendingChange();
  }
  // The product `id` chosen in the editor's product selector.
  static void chooseProduct(NoteEditNew* e, qint64 id) {
    const auto rows = Datenbank::db()->SelectSQL(
        QStringLiteral("SELECT p.*, u.name AS unitName, p.name1 AS productName1, p.name2 AS productName2 "
                       "FROM products p LEFT JOIN units u ON u._rowid = p.unitID WHERE p._rowid = ?"),
        {id});
    ASSERT_TRUE(rows.has_value());
    e->ProductSelector()->ListBoxProducts->setSelectionRowSet(
        mSmartSQL::toDictionary(smartSQLKit::QueryResultOf(*rows), QStringLiteral("_rowid")));
    DeferredCall::advance(20);
  }
  // "Neuer Artikel": the selector opens modally and is closed again at once.
  static void newItem(NoteEditNew* e) {
    QTimer::singleShot(0, [] {
      if (QWidget* w = QApplication::activeModalWidget())
        static_cast<GenericProductSearchNew*>(w)->HideSelf();
    });
    e->PushNewItem->click();
  }
  // A complete item row: product, quantity, "Artikel speichern".
  void addItem(NoteEditNew* e, qint64 product, int quantity) {
    newItem(e);
    chooseProduct(e, product);
    type(e->EditQuantity, QString::number(quantity));
    e->PushArticleSave_Action();
  }
  // A new document of `type` for customer `customer`.
  NoteEditNew* newDocument(qint64 type, qint64 customer) {
    NoteEditNew* e = openNew();
    choose(e->PopupNotetypeSel, type);
    choose(e->PopupCustomerSel, customer);
    return e;
  }
  qint64 stock(qint64 product) {
    return value(QStringLiteral("SELECT actualstock FROM products WHERE _rowid = ?"), {product}).toLongLong();
  }

  testsupport::LearningSituation ls;
  Recorder rec;
};

// The editor with its calculation tab installed, as the program starts it.
class CalcEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    NoteEditCalculation::Install();
  }
  void TearDown() override {
    EditorTest::TearDown();
    NoteEditCalculation::Uninstall();
  }
};

}  // namespace noteedit
