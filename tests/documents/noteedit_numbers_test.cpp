// The numbers a draft holds while its editor is open, and an online order
// placed meanwhile by the shop's own order writer: at "Speichern" a new
// document opens a deal of its own and keeps no number another document
// took; a follow-up stays in its deal.
#include "OnlineOrder.h"
#include "WebUser.h"
#include "noteedit_support.h"

#include <QPointer>

namespace noteedit {
namespace {

class DraftNumbersTest : public EditorTest {
 protected:
  // The shop's order of the customer with that row id (an empty cart still
  // makes its document and takes its numbers); returns the order number.
  QString shopOrder(qint64 customer) {
    const std::optional<RowSet> row =
        db().SelectSQL(QStringLiteral("SELECT * FROM customers WHERE _rowid = ?"), {customer});
    EXPECT_TRUE(row && row->RowCount() == 1);
    shop::WebUser user(*row);
    const QString number = shop::PlaceOnlineOrder(user, QStringLiteral("Vorkasse"), Currency(), Currency());
    EXPECT_FALSE(number.isEmpty());
    return number;
  }
  // "projectID|notenumber|customerID" of the stored row.
  QString numbers(const QString& where, const QVariantList& values = {}) {
    return value(QStringLiteral(
                     "SELECT projectID || '|' || notenumber || '|' || customerID FROM notes WHERE ") +
                     where,
                 values)
        .toString();
  }
  qint64 lastRow() { return value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong(); }
  // Saves and waits for the editor to go, as after every successful save.
  void save(NoteEditNew* e) {
    QPointer<NoteEditNew> alive(e);
    e->PushSave_Action();
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible()) << rec.messages.join('|').toStdString();
  }
};

// The learner's case: "Neuer Vorgang", an offer for Brandauer with an item;
// meanwhile Hinrichsen orders in the shop, which takes the highest project
// number + 1, the one the draft was prepared with. The offer is saved in a
// deal of its own, and the learner is told the old and the new number.
TEST_F(DraftNumbersTest, AnOfferSavedAfterAnOnlineOrderOpensADealOfItsOwnAndSaysSo) {
  NoteEditNew* e = newDocument(1, 3);
  addItem(e, 2, 2);
  const qint64 proposed = e->field(QStringLiteral("EditProjectID"))->smartSQLValue().toLongLong();
  ASSERT_EQ(proposed, 2);
  const QString order = shopOrder(1);
  ASSERT_EQ(numbers(QStringLiteral("OrderNumber = ?"), {order}), QStringLiteral("2|11000|1"));
  rec.messages.clear();
  save(e);
  const qint64 offer = lastRow();
  EXPECT_EQ(numbers(QStringLiteral("_rowid = ?"), {offer}), QStringLiteral("3|1002|3"));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM notes WHERE projectID = 2")).toInt(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {offer}).toInt(), 1);
  EXPECT_EQ(
      rec.messages,
      QStringList{QStringLiteral(
          "Nummer inzwischen vergeben\n\nDie Projektnummer 2 hat inzwischen ein anderer Vorgang erhalten; "
          "dieser Vorgang ist mit der Projektnummer 3 gespeichert.")});
  // The order keeps its own deal.
  EXPECT_EQ(numbers(QStringLiteral("OrderNumber = ?"), {order}), QStringLiteral("2|11000|1"));
}

// Without anything taken meanwhile the draft keeps what it was shown and
// nothing is told.
TEST_F(DraftNumbersTest, ADraftWhoseNumbersAreStillFreeKeepsThemSilently) {
  NoteEditNew* e = newDocument(30, 3);
  addItem(e, 2, 1);
  ASSERT_EQ(e->EditNotenumber->smartSQLValue().toLongLong(), 11000);
  rec.messages.clear();
  save(e);
  EXPECT_EQ(numbers(QStringLiteral("_rowid = ?"), {lastRow()}), QStringLiteral("2|11000|3"));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

// An online order written in the editor proposes the shop's next number as
// well: both numbers were taken meanwhile, both are replaced by free ones
// and named, the shop's order keeps its own.
TEST_F(DraftNumbersTest, AnOnlineOrderDraftGivesUpBothNumbersTheShopTookMeanwhile) {
  NoteEditNew* e = newDocument(30, 3);
  addItem(e, 2, 1);
  ASSERT_EQ(e->EditNotenumber->smartSQLValue().toLongLong(), 11000);
  const QString order = shopOrder(1);
  ASSERT_EQ(numbers(QStringLiteral("OrderNumber = ?"), {order}), QStringLiteral("2|11000|1"));
  rec.messages.clear();
  save(e);
  EXPECT_EQ(numbers(QStringLiteral("_rowid = ?"), {lastRow()}), QStringLiteral("3|11001|3"));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM notes WHERE notetypeID = 30 AND notenumber = 11000"))
                .toInt(),
            1);
  EXPECT_EQ(
      rec.messages,
      QStringList{QStringLiteral(
          "Nummern inzwischen vergeben\n\nDie Projektnummer 2 hat inzwischen ein anderer Vorgang erhalten; "
          "dieser Vorgang ist mit der Projektnummer 3 gespeichert.\nDie Bestellnummer 11000 hat "
          "inzwischen ein anderer Vorgang erhalten; dieser Vorgang ist mit der Bestellnummer 11001 "
          "gespeichert.")});
  // The shop's next order passes over the number the editor took.
  EXPECT_EQ(numbers(QStringLiteral("OrderNumber = ?"), {shopOrder(2)}), QStringLiteral("4|11002|2"));
}

// A save the store refuses tells the refusal only and leaves nothing
// behind; the next "Speichern" takes the free number again and tells it.
TEST_F(DraftNumbersTest, ARefusedSaveTellsNoNewNumberAndTheNextTakesItAgain) {
  NoteEditNew* e = newDocument(1, 3);
  addItem(e, 2, 1);
  const QString order = shopOrder(1);
  exec(QStringLiteral(
      "CREATE TRIGGER refuse BEFORE INSERT ON notes BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
  const qint64 notes = ls.count(QStringLiteral("notes"));
  rec.messages.clear();
  e->PushSave_Action();
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
  EXPECT_EQ(NoteEditNew::Current(), e);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].contains(QStringLiteral("gesperrt"))) << rec.messages[0].toStdString();
  EXPECT_FALSE(rec.messages[0].contains(QStringLiteral("Projektnummer"))) << rec.messages[0].toStdString();
  EXPECT_EQ(e->field(QStringLiteral("EditProjectID"))->smartSQLValue().toLongLong(), 2);
  exec(QStringLiteral("DROP TRIGGER refuse"));
  rec.messages.clear();
  save(e);
  EXPECT_EQ(numbers(QStringLiteral("_rowid = ?"), {lastRow()}), QStringLiteral("3|1002|3"));
  EXPECT_EQ(numbers(QStringLiteral("OrderNumber = ?"), {order}), QStringLiteral("2|11000|1"));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].contains(QStringLiteral("Die Projektnummer 2 ")))
      << rec.messages[0].toStdString();
}

// "Fortführen" continues the deal: the order confirmation of offer 1001
// keeps project 1, which its offer (and the rest of the deal) holds, also
// across an online order; nothing is told about it.
TEST_F(DraftNumbersTest, AFollowUpKeepsTheProjectOfItsDeal) {
  NoteManagement::TypeMenuHook() = [](QWidget*, const QList<QAction*>&) { return std::optional<qint64>(2); };
  NoteManagement* m = NoteManagement::Instance();
  m->show();
  m->RebuildList(1);
  // Confirmation 2001 exists in the deal: "Trotzdem fortführen".
  Platform::Hooks h;
  h.messageDialog = [](int, const QString&, const QString&, const QString&, const QString&, const QString&,
                       const QString&) { return Platform::AlternateButton; };
  h.messageRK = [this](const QString& t, int buttons, int, const QString&) {
    (buttons == 1 ? rec.messages : rec.questions) << t;
    return 7;  // no print
  };
  const HookScope scope(
      h, [](const QString&) {}, 0);
  m->PushTransfer->click();
  NoteEditNew* e = NoteEditNew::Current();
  ASSERT_NE(e, nullptr);
  shopOrder(1);
  rec.messages.clear();
  save(e);
  EXPECT_EQ(numbers(QStringLiteral("_rowid = ?"), {lastRow()}), QStringLiteral("1|2002|8"));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

}  // namespace
}  // namespace noteedit
