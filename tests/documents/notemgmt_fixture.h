// The fixture of the document management tests: the template learning
// situation (its deal: offer 1001, order confirmation 2001, delivery note
// 4001 and invoice 5001 of project 1), the document field tables, hooks
// that record every message, and the management window released at the end.
#pragma once

#include "HookScope.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "TemplateSituation.h"
#include "db/Datenbank.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduState.h"
#include "smartSQLListbox.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

struct NoteMgmtFixture : ::testing::Test {
  testsupport::LearningSituation ls;
  QStringList messages;
  QStringList log;
  int answer = 6;  // what messageRK answers
  int dialogAnswer = Platform::CancelButton;
  QStringList dialogs;
  std::unique_ptr<HookScope> hooks;

  void SetUp() override {
    Vazizodu::initializeNotes();
    Vazizodu::initializeNoteItems();
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int, int, const QString&) {
      messages << t;
      return answer;
    };
    h.messageDialog = [this](int, const QString& title, const QString& message, const QString&,
                             const QString& action, const QString& alternate, const QString& cancel) {
      dialogs << title + QLatin1Char('|') + message + QLatin1Char('|') + action + QLatin1Char('|') +
                     alternate + QLatin1Char('|') + cancel;
      return dialogAnswer;
    };
    hooks = std::make_unique<HookScope>(h, [this](const QString& line) { log << line; });
  }
  void TearDown() override {
    NoteManagement::Release();
    NoteManagement::PrinterPreviewHook() = {};
    NoteManagement::WizardPageHook() = {};
    NoteManagement::TypeMenuHook() = {};
    Vazizodu::dummyNote.reset();
    hooks.reset();
  }

  // The supplier orders as a bound list, order 10001 selected: what the
  // delivery reminder is opened from.
  void showOrders(smartSQLListbox& list) {
    list.TableName = QStringLiteral("ORDERS");
    list.idName = QStringLiteral("OrderNumberInternal");
    list.OnGetDatabase = [] { return Datenbank::db(); };
    list.ShowRowset(*ls.db().SelectSQL(QStringLiteral("SELECT OrderNumberInternal, name1 FROM ORDERS")), 10001);
  }

  // A shipping notice (document 21, number 35001) to customer 8 with the
  // items of the invoice (document 4).
  void storeShippingNotice() {
    ls.exec(QStringLiteral(
        "INSERT INTO notes (_rowid, projectID, notenumber, notetypeID, notedate, CompanyName1, CompanyName3, "
        "CorporateClient, CustomerID, shippingcosts) VALUES (21, 9, 35001, 35, '2026-12-03', 'Berger', "
        "'Herr', 'false', 8, 4.9)"));
    ls.exec(QStringLiteral(
        "INSERT INTO noteitems (noteID, position, quantity, productname1, grosssellingprice, itemgrossprice, "
        "sortposition) SELECT 21, position, quantity, productname1, grosssellingprice, itemgrossprice, "
        "sortposition FROM noteitems WHERE noteID = 4"));
  }

  NoteManagement* window() {
    NoteManagement* w = NoteManagement::Instance();
    w->show();
    return w;
  }
  // The row tags of the list, top to bottom.
  QList<qint64> rows() {
    QList<qint64> out;
    smartSQLListbox* list = NoteManagement::Instance()->NotesListbox;
    for (int r = 0; r < list->rowCount(); ++r) out << list->RowTag(r).toLongLong();
    return out;
  }
  void select(qint64 id) {
    smartSQLListbox* list = NoteManagement::Instance()->NotesListbox;
    list->setListIndex(list->RowWithTag(id));
  }
  QVariant selected(const char* column) {
    const auto rs = NoteManagement::Instance()->NotesListbox->SelectionRowSet();
    return rs && rs->FirstItem() ? rs->FirstItem()->Value(QLatin1String(column)) : QVariant();
  }
};
