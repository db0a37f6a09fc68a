// The document editor's rules without a window: due dates, dunning texts,
// numbering, item-row writes and the document save with its stock booking.
#include "DueDate.h"
#include "DunningText.h"
#include "NoteItemRows.h"
#include "NoteNumbering.h"
#include "NoteSave.h"
#include "SqlShortcuts.h"
#include "TemplateSituation.h"
#include "global/VexaTime.h"

#include <gtest/gtest.h>

namespace {

struct DueCase {
  const char* start;
  int days;
  const char* due;
};

TEST(NoteEditDueDate, WeekendsNewYearAndChristmas) {
  const DueCase cases[] = {
      {"2024-03-04", 14, "2024-03-18"},                                    // Monday, no move
      {"2024-03-01", 30, "2024-04-01"},                                    // 31 March is a Sunday
      {"2024-03-04", 0, "2024-03-18"},                                     // no period: 14 days
      {"2024-03-04", -3, "2024-03-18"}, {"2024-12-11", 14, "2024-12-27"},  // Wednesday 25 December
      {"2022-12-10", 14, "2022-12-27"},  // Saturday 24 December -> Monday 26 -> Tuesday 27
      {"2023-12-16", 14, "2024-01-02"},  // Saturday 30 December -> Monday 1 January -> Tuesday
      {"2023-12-18", 14, "2024-01-02"},  // Monday 1 January
      {"2021-12-17", 14, "2021-12-31"},  // Friday 31 December stays
      {"2024-12-10", 14, "2024-12-24"},  // Tuesday 24 December stays
      {"2024-12-12", 14, "2024-12-27"},  // Thursday 26 December
  };
  for (const DueCase& c : cases) {
    const QDate start = QDate::fromString(QString::fromLatin1(c.start), Qt::ISODate);
    EXPECT_EQ(DueDate::Compute(start, c.days).toString(Qt::ISODate), QString::fromLatin1(c.due))
        << c.start << " + " << c.days;
  }
  EXPECT_FALSE(DueDate::Compute(QDate(), 14).isValid());
}

TEST(NoteEditDueDate, OnlyAChangedPeriodGivesANewDueDate) {
  DueDate::PeriodFollower follower;
  follower.Loaded(14);
  const struct {
    int days;
    bool changed;
  } steps[] = {{14, false}, {14, false}, {30, true}, {30, false}, {14, true}, {0, true}, {0, false}};
  for (const auto& s : steps) EXPECT_EQ(follower.Changed(s.days), s.changed) << s.days;
  // Nothing loaded yet: the first period handled is a change.
  DueDate::PeriodFollower fresh;
  EXPECT_TRUE(fresh.Changed(0));
}

TEST(NoteEditDueDate, PeriodTextsGiveTheirLeadingNumber) {
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("30 Tage")), 30);
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("14")), 14);
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("")), 0);
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("Tage")), 0);
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("123456789")), 9999);
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("123456")), 9999);
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("10000 Tage")), 9999);
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("9999")), 9999);
  EXPECT_EQ(DueDate::PeriodDays(QStringLiteral("0030")), 30);
}

TEST(NoteEditDunning, PlaceholdersAreFilledOnce) {
  DunningText::Values v;
  v.invoiceNumber = QStringLiteral("17");
  v.invoiceDate = QStringLiteral("02.03.2024");
  v.lastDueDate = QStringLiteral("16.03.2024");
  v.lastNoteDate = QStringLiteral("20.03.2024");
  v.remindDate = QStringLiteral("21.03.2024");
  v.warningDate = QStringLiteral("28.03.2024");
  v.dueDate = QStringLiteral("03.04.2024");
  v.total = QStringLiteral("858,80 €");
  const auto reminder = DunningText::Compose(6, v);
  ASSERT_TRUE(reminder);
  EXPECT_EQ(reminder->title, QStringLiteral("Zahlungserinnerung"));
  EXPECT_TRUE(reminder->text.startsWith(
      QStringLiteral("unsere Rechnung Nr. 17 vom 02.03.2024, fällig am 16.03.2024, ist noch nicht")));
  EXPECT_EQ(reminder->text.count(QLatin1Char('\n')), 8);
  const auto dunning = DunningText::Compose(7, v);
  ASSERT_TRUE(dunning);
  EXPECT_EQ(dunning->title, QStringLiteral("Mahnung – Rechnung Nr. 17 vom 02.03.2024"));
  EXPECT_TRUE(dunning->text.contains(QStringLiteral("Zahlungserinnerung vom 20.03.2024 nicht reagiert")));
  EXPECT_TRUE(dunning->text.contains(QStringLiteral("Betrag von 858,80 € bis zum 03.04.2024")));
  const auto last = DunningText::Compose(8, v);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->title, QStringLiteral("Letzte Mahnung – Rechnung Nr. 17 vom 02.03.2024"));
  EXPECT_TRUE(
      last->text.startsWith(QStringLiteral("obwohl wir Sie bereits am 21.03.2024 und am 28.03.2024")));
  EXPECT_EQ(last->text.count(QLatin1Char('\n')), 10);
  EXPECT_FALSE(DunningText::Compose(5, v));
  EXPECT_EQ(DunningText::ReplaceFirst(QStringLiteral("a <RMDDATE> b <rmddate>"), QStringLiteral("<rmdDate>"),
                                      QStringLiteral("x")),
            QStringLiteral("a x b <rmddate>"));
}

class RulesOnTemplate : public ::testing::Test {
 protected:
  testsupport::LearningSituation ls;
  SQLiteDatabase& db() { return ls.db(); }
  QVariant value(const QString& sql, const QVariantList& v = {}) { return ls.value(sql, v); }
  // What the "Speichern" of the stored document `id` of `type` whose editor
  // worked on `copy` asks for.
  static NoteSave::Request saveOfCopy(const NoteItemRows::WorkingCopy& copy, qint64 id, qint64 type) {
    NoteSave::Request r;
    r.id = id;
    r.type = type;
    r.columns = {{QStringLiteral("_rowid"), id}, {QStringLiteral("notetypeID"), type}};
    r.itemOwner = copy.key;
    r.workingCopy = copy;
    return r;
  }
  // The "Speichern" of the stored offer 1 whose editor worked on `copy`.
  NoteSave::Result saveWithCopy(const NoteItemRows::WorkingCopy& copy) {
    return NoteSave::Save(db(), saveOfCopy(copy, 1, 1));
  }
};

TEST_F(RulesOnTemplate, NumberingFromTheRangeAndTheFirstDocumentOfAType) {
  const auto pref = [](const QString& key) {
    if (key == QLatin1String("pref.EditInvoiceMin")) return QStringLiteral("5000");
    if (key == QLatin1String("pref.EditCreditNoteMin")) return QStringLiteral("500 ab Januar");
    if (key == QLatin1String("pref.EditReminderMin")) return QStringLiteral("6000");
    return QString();
  };
  // The template holds invoice 5001.
  EXPECT_EQ(NoteNumbering::Propose(db(), 5, pref), 5002);
  // No credit note yet: the range minimum (its leading number).
  EXPECT_EQ(NoteNumbering::Propose(db(), 15, pref), 500);
  // No return note and no range: 1.
  EXPECT_EQ(NoteNumbering::Propose(db(), 11, pref), 1);
  // The three dunning levels share one range; each counts on from its own
  // highest number.
  ls.exec(QStringLiteral("INSERT INTO notes (notetypeID, notenumber) VALUES (6, 6004), (7, 6010)"));
  EXPECT_EQ(NoteNumbering::Propose(db(), 6, pref), 6005);
  EXPECT_EQ(NoteNumbering::Propose(db(), 7, pref), 6011);
  EXPECT_EQ(NoteNumbering::Propose(db(), 8, pref), 6000);
  EXPECT_EQ(NoteNumbering::Info(5)->numberCaption, QStringLiteral("Rechnungsnummer"));
  EXPECT_FALSE(NoteNumbering::Info(9).has_value());
}

TEST_F(RulesOnTemplate, NewRowInTheMiddleMovesTheFollowingRowsInOneTransaction) {
  const NoteItemRows::Outcome out =
      NoteItemRows::Save(db(), {{QStringLiteral("quantity"), 2}, {QStringLiteral("productid"), 4}}, -1, 1, 2);
  ASSERT_TRUE(out.ok) << out.error.toStdString();
  EXPECT_EQ(ls.column(QStringLiteral("SELECT _rowid, Position, sortposition FROM noteitems WHERE noteID = 1 "
                                     "ORDER BY Position")),
            (QStringList{QStringLiteral("1|1|1"), QString::number(out.id) + QStringLiteral("|2|2"),
                         QStringLiteral("2|3|3"), QStringLiteral("3|4|4"), QStringLiteral("4|5|5"),
                         QStringLiteral("17|6|6")}));
  // Other documents keep their positions.
  EXPECT_EQ(value(QStringLiteral("SELECT Position FROM noteitems WHERE _rowid = 6")).toInt(), 2);
}

TEST_F(RulesOnTemplate, ARefusedInsertLeavesThePositionsAsTheyWere) {
  ls.exec(QStringLiteral(
      "CREATE TRIGGER refuse BEFORE INSERT ON noteitems BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
  const NoteItemRows::Outcome out = NoteItemRows::Save(db(), {{QStringLiteral("quantity"), 2}}, -1, 1, 1);
  EXPECT_FALSE(out.ok);
  EXPECT_TRUE(out.error.contains(QStringLiteral("gesperrt")));
  EXPECT_EQ(ls.column(QStringLiteral("SELECT Position FROM noteitems WHERE noteID = 1 ORDER BY _rowid")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5")}));
}

TEST_F(RulesOnTemplate, DeleteClosesUpInPositionOrder) {
  ls.exec(QStringLiteral("UPDATE noteitems SET Position = 7 WHERE _rowid = 17"));  // a gap: 1 2 3 4 7
  const NoteItemRows::Outcome out = NoteItemRows::Delete(db(), 2, 1);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(ls.column(QStringLiteral("SELECT _rowid, Position, sortposition FROM noteitems WHERE noteID = 1 "
                                     "ORDER BY Position")),
            (QStringList{QStringLiteral("1|1|1"), QStringLiteral("3|2|2"), QStringLiteral("4|3|3"),
                         QStringLiteral("17|4|4")}));
}

// A refused delete and a refused renumbering are told apart; either rolls
// everything back.
TEST_F(RulesOnTemplate, ARefusedDeleteOrRenumberingRollsBackAndSaysWhich) {
  const struct {
    const char* event;
    bool renumbering;
  } cases[] = {{"DELETE", false}, {"UPDATE", true}};
  const QStringList before =
      ls.column(QStringLiteral("SELECT _rowid, Position FROM noteitems WHERE noteID = 1 ORDER BY _rowid"));
  for (const auto& c : cases) {
    ls.exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE %1 ON noteitems BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                .arg(QLatin1String(c.event)));
    const NoteItemRows::Outcome out = NoteItemRows::Delete(db(), 2, 1);
    ls.exec(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_FALSE(out.ok) << c.event;
    EXPECT_EQ(out.renumbering, c.renumbering) << c.event;
    EXPECT_TRUE(out.error.contains(QStringLiteral("gesperrt"))) << c.event;
    EXPECT_EQ(
        ls.column(QStringLiteral("SELECT _rowid, Position FROM noteitems WHERE noteID = 1 ORDER BY _rowid")),
        before)
        << c.event;
  }
}

TEST_F(RulesOnTemplate, MoveExchangesWithTheNeighbourAndStopsWithoutOne) {
  NoteItemRows::Outcome out = NoteItemRows::Move(db(), 2, 1, 2, 3);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.id, 2);
  EXPECT_EQ(ls.column(QStringLiteral("SELECT _rowid, Position, sortposition FROM noteitems WHERE noteID = 1 "
                                     "AND _rowid IN (2, 3) ORDER BY _rowid")),
            (QStringList{QStringLiteral("2|3|3"), QStringLiteral("3|2|2")}));
  out = NoteItemRows::Move(db(), 17, 1, 5, 6);
  EXPECT_TRUE(out.ok);
  EXPECT_EQ(out.id, -1);
  EXPECT_EQ(value(QStringLiteral("SELECT Position FROM noteitems WHERE _rowid = 17")).toInt(), 5);
}

// Every column of the item rows under `owner` but the row id and the
// document, with each value's storage class, in the order of the ids.
QStringList rowsWithoutKeys(SQLiteDatabase& db, qint64 owner) {
  QStringList out;
  const RowSet rows =
      db.SelectSQLOrThrow(QStringLiteral("SELECT * FROM noteitems WHERE noteID = ? ORDER BY _rowid"), {owner});
  for (QVariantList row : rows.Rows()) {
    QStringList cells;
    for (qsizetype c = 0; c < row.size(); ++c) {
      const QString name = rows.ColumnNames().value(c);
      if (name.compare(QLatin1String("_rowid"), Qt::CaseInsensitive) == 0 ||
          name.compare(QLatin1String("noteID"), Qt::CaseInsensitive) == 0)
        continue;
      const QVariant& v = row[c];
      cells << (v.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString());
    }
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// The copy of a stored document's rows holds every column's value as
// stored, the document keeps its rows; put in their place by the save, the
// rows the editor left alone come back byte for byte under their own ids.
TEST_F(RulesOnTemplate, ACopyOfTheItemRowsReplacesTheDocumentsRowsOnlyAtItsSave) {
  const auto stored = [this] {
    return testsupport::typedRows(db(), QStringLiteral("SELECT * FROM noteitems WHERE noteID = 1 ORDER BY _rowid"));
  };
  // A stored value of another class than its column's declares stays so.
  ls.exec(QStringLiteral("UPDATE noteitems SET text = 12 WHERE _rowid = 3"));
  const QStringList before = stored();
  ASSERT_EQ(before.size(), 5);
  const qint64 others = value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID <> 1")).toLongLong();

  NoteItemRows::WorkingCopy copy = NoteItemRows::Copy(db(), 1, -9);
  EXPECT_EQ(copy.document, 1);
  EXPECT_EQ(copy.key, -9);
  ASSERT_EQ(copy.origins.size(), 5u);
  EXPECT_EQ(rowsWithoutKeys(db(), -9), rowsWithoutKeys(db(), 1));
  EXPECT_EQ(stored(), before);

  // The editor's writes reach the copy only: the last row deleted (no
  // other row moves up), one changed, one added.
  ASSERT_EQ(value(QStringLiteral("SELECT Position FROM noteitems WHERE _rowid = ?"), {copy.origins[4].first})
                .toLongLong(),
            5);
  const auto [lastCopied, lastOrigin] = copy.origins[4];
  ASSERT_TRUE(NoteItemRows::Delete(db(), lastCopied, -9, &copy).ok);
  ASSERT_EQ(copy.origins.size(), 4u);
  ASSERT_TRUE(NoteItemRows::Save(db(), {{QStringLiteral("quantity"), 7}}, copy.origins[2].first, -9, 3).ok);
  // The new row may well take the id the deleted copy had: it is no copy.
  const NoteItemRows::Outcome added =
      NoteItemRows::Save(db(), {{QStringLiteral("quantity"), 3}, {QStringLiteral("productid"), 3}}, -1, -9, 5);
  ASSERT_TRUE(added.ok);
  ASSERT_EQ(added.id, lastCopied);
  EXPECT_EQ(stored(), before);
  const QStringList edited = rowsWithoutKeys(db(), -9);

  const NoteSave::Result saved = saveWithCopy(copy);
  ASSERT_TRUE(saved.ok) << saved.error.toStdString();
  EXPECT_EQ(rowsWithoutKeys(db(), 1), edited);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = -9")).toLongLong(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID <> 1")).toLongLong(), others);
  // The rows left alone: every column as stored, their own ids among them.
  const QStringList after = stored();
  for (int untouched : {0, 1, 3}) EXPECT_TRUE(after.contains(before[untouched])) << before[untouched].toStdString();
  EXPECT_EQ(value(QStringLiteral("SELECT quantity FROM noteitems WHERE _rowid = ?"), {copy.origins[2].second})
                .toLongLong(),
            7);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE _rowid = ?"), {lastOrigin}).toLongLong(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT quantity FROM noteitems WHERE _rowid = ?"), {added.id}).toLongLong(), 3);
}

// A save that the store refuses while it puts the copy in place leaves
// the document's rows and the copy as they were, and says the store's cause.
TEST_F(RulesOnTemplate, ARefusedReplacementLeavesTheDocumentAndItsCopyAsTheyWere) {
  const auto rows = [this](qint64 owner) {
    return testsupport::typedRows(db(), QStringLiteral("SELECT * FROM noteitems WHERE noteID = ? ORDER BY _rowid"),
                                  {owner});
  };
  NoteItemRows::WorkingCopy copy = NoteItemRows::Copy(db(), 1, -4);
  ASSERT_TRUE(NoteItemRows::Delete(db(), copy.origins[0].first, -4, &copy).ok);
  const QStringList document = rows(1);
  const QStringList copied = rows(-4);
  const QString header = value(QStringLiteral("SELECT quote(datest) FROM notes WHERE _rowid = 1")).toString();
  // The document's rows refused their delete, or the last copied row its
  // move to the document (after the others have moved).
  for (const QString& when :
       {QStringLiteral("BEFORE DELETE ON noteitems WHEN OLD.noteID = 1"),
        QStringLiteral("BEFORE UPDATE ON noteitems WHEN NEW.noteID = 1 AND OLD._rowid = %1").arg(copy.origins[3].second)}) {
    SCOPED_TRACE(when.toStdString());
    ls.exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'Zeilen gesperrt'); END").arg(when));
    const NoteSave::Result saved = saveWithCopy(copy);
    ls.exec(QStringLiteral("DROP TRIGGER refuse"));
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.error.contains(QStringLiteral("Zeilen gesperrt"))) << saved.error.toStdString();
    EXPECT_EQ(rows(1), document);
    EXPECT_EQ(rows(-4), copied);
    EXPECT_EQ(value(QStringLiteral("SELECT quote(datest) FROM notes WHERE _rowid = 1")).toString(), header);
  }
}

NoteSave::Request deliveryNote(qint64 owner, bool answer) {
  NoteSave::Request r;
  r.columns = {{QStringLiteral("notetypeID"), 4}, {QStringLiteral("notenumber"), 4002},
               {QStringLiteral("customerID"), 8}, {QStringLiteral("quantity"), 99},
               {QStringLiteral("itemTypeID"), 1}, {QStringLiteral("_rowid"), -1}};
  r.type = 4;
  r.itemOwner = owner;
  r.confirmBooking = [answer](const QString&) { return answer; };
  return r;
}

// The stamps of a saved document and of its item rows come from the system
// clock, whatever day the program time plays on.
TEST_F(RulesOnTemplate, SaveStampsComeFromTheSystemClock) {
  VexaTime::setSystemClock([] { return QDateTime(QDate(2026, 3, 2), QTime(10, 0)); });
  VexaTime::offset = 400.0 * 86400;  // the lesson plays 400 days later: 6 April 2027
  const NoteItemRows::Outcome item = NoteItemRows::Save(
      db(), {{QStringLiteral("quantity"), 1}, {QStringLiteral("productid"), 4}}, -1, -7, 1);
  const NoteSave::Result note = NoteSave::Save(db(), deliveryNote(-7, false));
  VexaTime::offset = 0;
  VexaTime::setSystemClock({});
  ASSERT_TRUE(item.ok) << item.error.toStdString();
  ASSERT_TRUE(note.ok) << note.error.toStdString();
  EXPECT_EQ(value(QStringLiteral("SELECT substr(datest, 1, 10) FROM noteitems WHERE _rowid = ?"), {item.id})
                .toString(),
            QStringLiteral("2026-03-02"));
  EXPECT_EQ(
      value(QStringLiteral("SELECT substr(datest, 1, 10) FROM notes WHERE _rowid = ?"), {note.id}).toString(),
      QStringLiteral("2026-03-02"));
}

TEST_F(RulesOnTemplate, DeliveryNoteBooksStockRelativelyAndTakesOverItsDraftRows) {
  // Draft rows: two of product 1, a text line and a row without a product.
  ls.exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES "
                     "(-5, 1, 1, 20, 1), (-5, 2, 1, 5, 1), (-5, 3, NULL, 0, 3), (-5, 4, NULL, 3, 1), "
                     "(-1, 1, 2, 7, 1)"));
  const NoteSave::Result r = NoteSave::Save(db(), deliveryNote(-5, true));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_TRUE(r.booked);
  EXPECT_EQ(value(QStringLiteral("SELECT actualstock FROM products WHERE _rowid = 1")).toInt(), 13);
  EXPECT_EQ(r.belowMinimum, QStringList{QStringLiteral("11101 Fußball „Match Pro“")});
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {r.id}).toInt(), 4);
  // Another writer's -1 rows are none of this document's.
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = -1")).toInt(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT actualstock FROM products WHERE _rowid = 2")).toInt(), 64);
  EXPECT_EQ(value(QStringLiteral("SELECT WasProcessed FROM notes WHERE _rowid = ?"), {r.id}).toString(),
            QStringLiteral("true"));
  // Item columns never reach the document row.
  EXPECT_EQ(value(QStringLiteral("SELECT notetypeID FROM notes WHERE _rowid = ?"), {r.id}).toInt(), 4);

  // A new document without a draft key of its own (-1) takes none of them
  // either.
  NoteSave::Request bare = deliveryNote(-1, false);
  for (auto& [column, v] : bare.columns)
    if (column == QLatin1String("notenumber")) v = 4003;
  const NoteSave::Result without = NoteSave::Save(db(), bare);
  ASSERT_TRUE(without.ok) << without.error.toStdString();
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {without.id}).toInt(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = -1")).toInt(), 1);
}

TEST_F(RulesOnTemplate, AFailedBookingLeavesStockAndDocumentsUnchanged) {
  ls.exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES "
                     "(-5, 1, 2, 1, 1), (-5, 2, 1, 2, 1)"));
  ls.exec(
      QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF actualstock ON products WHEN NEW._rowid = 1 "
                     "BEGIN SELECT RAISE(ABORT, 'Lager gesperrt'); END"));
  const qint64 notes = ls.count(QStringLiteral("notes"));
  const NoteSave::Result r = NoteSave::Save(db(), deliveryNote(-5, true));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains(QStringLiteral("Lager gesperrt")));
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
  EXPECT_EQ(value(QStringLiteral("SELECT actualstock FROM products WHERE _rowid = 2")).toInt(), 64);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = -5")).toInt(), 2);
}

// An item whose product row is gone books nothing and is no error: the
// document and all its items are saved, the other items book their stock
// and no other product row changes.
TEST_F(RulesOnTemplate, AnItemWhoseProductIsGoneBooksNothingAndTheDocumentSaves) {
  ls.exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES "
                     "(-5, 1, 2, 1, 1), (-5, 2, 999, 2, 1), (-5, 3, 1, 30, 1)"));
  ls.exec(QStringLiteral("DELETE FROM products WHERE _rowid = 1"));
  const QString others = QStringLiteral("SELECT * FROM products WHERE _rowid <> 2 ORDER BY _rowid");
  const QStringList before = ls.column(others);
  const qint64 notes = ls.count(QStringLiteral("notes"));
  const NoteSave::Result r = NoteSave::Save(db(), deliveryNote(-5, true));
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  EXPECT_TRUE(r.belowMinimum.isEmpty());
  EXPECT_TRUE(r.booked);
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes + 1);
  EXPECT_EQ(value(QStringLiteral("SELECT WasProcessed FROM notes WHERE _rowid = ?"), {r.id}).toString(),
            QStringLiteral("true"));
  EXPECT_EQ(ls.column(QStringLiteral("SELECT productid, quantity FROM noteitems WHERE noteID = ? "
                                     "ORDER BY Position"),
                      {r.id}),
            (QStringList{QStringLiteral("2|1"), QStringLiteral("999|2"), QStringLiteral("1|30")}));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = -5")).toInt(), 0);
  EXPECT_EQ(value(QStringLiteral("SELECT actualstock FROM products WHERE _rowid = 2")).toInt(), 63);
  EXPECT_EQ(ls.column(others), before);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM products WHERE _rowid IN (1, 999)")).toInt(), 0);
}

TEST_F(RulesOnTemplate, CreditNoteAddsStockAndNoMeansNoBooking) {
  ls.exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES "
                     "(-5, 1, 3, 4, 1), (-6, 1, 3, 4, 1)"));
  NoteSave::Request credit = deliveryNote(-5, true);
  credit.type = 15;
  credit.columns[0].second = 15;
  QString asked;
  credit.confirmBooking = [&asked](const QString& q) {
    asked = q;
    return true;
  };
  ASSERT_TRUE(NoteSave::Save(db(), credit).ok);
  EXPECT_EQ(asked, QStringLiteral("Sollen die Artikel wieder zum Bestand hinzugebucht werden?"));
  EXPECT_EQ(value(QStringLiteral("SELECT actualstock FROM products WHERE _rowid = 3")).toInt(), 26);
  const NoteSave::Result no = NoteSave::Save(db(), deliveryNote(-6, false));
  ASSERT_TRUE(no.ok);
  EXPECT_FALSE(no.booked);
  EXPECT_EQ(value(QStringLiteral("SELECT actualstock FROM products WHERE _rowid = 3")).toInt(), 26);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {no.id}).toInt(), 1);
}

// An editor's rows go only to the document they belong to: a stored
// document's copy to that document, a new document's draft to the new
// document it was made for. Anything else is refused in German before a
// write: no document is added or changed, the rows stay where they are.
TEST_F(RulesOnTemplate, ItemRowsAreSavedOnlyWithTheDocumentTheyBelongTo) {
  const QString everything = QStringLiteral("SELECT * FROM notes ORDER BY _rowid");
  const QString allItems = QStringLiteral("SELECT * FROM noteitems ORDER BY _rowid");
  const NoteItemRows::WorkingCopy copy = NoteItemRows::Copy(db(), 4, -4);
  ls.exec(
      QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES "
                     "(-5, 1, 1, 2, 1)"));
  const QStringList notes = ls.column(everything);
  const QStringList items = ls.column(allItems);
  const QStringList words = {QStringLiteral("Der Vorgang wurde nicht gespeichert."),
                             QStringLiteral("Es wurde nichts ver\u00E4ndert."), QStringLiteral("erneut")};
  const struct {
    const char* what;
    qint64 id;
    qint64 owner;
    bool withCopy;
    std::optional<qint64> shown;
  } refused[] = {
      {"the invoice's copy under a prepared follow-up", -1, -4, true, -2},
      {"the invoice's copy under another stored document", 1, -4, true, 1},
      {"a new document's draft under a stored document", 1, -5, false, 1},
      {"a new document's draft under another prepared row", -1, -5, false, -6},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    NoteSave::Request r = deliveryNote(c.owner, true);
    r.id = c.id;
    r.type = 5;
    r.columns = {{QStringLiteral("notetypeID"), 5},
                 {QStringLiteral("notenumber"), 5002},
                 {QStringLiteral("customerID"), 8},
                 {QStringLiteral("_rowid"), c.id}};
    if (c.withCopy) r.workingCopy = copy;
    r.shownOwner = c.shown;
    EXPECT_FALSE(NoteSave::ForeignRowsRefusal(r).isEmpty());
    const NoteSave::Result out = NoteSave::Save(db(), r);
    EXPECT_FALSE(out.ok);
    for (const QString& w : words) EXPECT_TRUE(out.error.contains(w)) << out.error.toStdString();
    EXPECT_FALSE(out.error.contains(QStringLiteral("Fehler"))) << out.error.toStdString();
    EXPECT_EQ(ls.column(everything), notes);
    EXPECT_EQ(ls.column(allItems), items);
  }
  // Their own documents take them.
  NoteSave::Request fresh = deliveryNote(-5, false);
  fresh.shownOwner = -5;
  EXPECT_TRUE(NoteSave::ForeignRowsRefusal(fresh).isEmpty());
  const NoteSave::Result saved = NoteSave::Save(db(), fresh);
  ASSERT_TRUE(saved.ok) << saved.error.toStdString();
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {saved.id}).toInt(), 1);
  NoteSave::Request stored = saveOfCopy(copy, 4, 5);
  stored.shownOwner = 4;
  const NoteSave::Result invoice = NoteSave::Save(db(), stored);
  ASSERT_TRUE(invoice.ok) << invoice.error.toStdString();
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = 4")).toInt(), 4);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = -4")).toInt(), 0);
}

// A stored delivery note, shipping notice or credit note saved from its
// editor books no stock: the booking belongs to the save that stored it
// first, whether its question was answered "Ja" or "Nein" then.
TEST_F(RulesOnTemplate, AStoredDocumentOfABookingTypeBooksNoStockAtItsEditorsSave) {
  for (const qint64 type : {qint64{4}, qint64{35}, qint64{15}}) {
    SCOPED_TRACE(type);
    ls.exec(QStringLiteral("DELETE FROM noteitems WHERE noteID < -1"));
    ls.exec(
        QStringLiteral("INSERT INTO noteitems (noteID, Position, productid, quantity, itemTypeID) VALUES "
                       "(-5, 1, 1, 3, 1), (-5, 2, 2, 1, 1)"));
    NoteSave::Request first = deliveryNote(-5, false);
    first.type = type;
    first.columns[0].second = type;
    first.columns[1].second = 9000 + type;
    const NoteSave::Result stored = NoteSave::Save(db(), first);
    ASSERT_TRUE(stored.ok) << stored.error.toStdString();
    ASSERT_FALSE(stored.booked);
    const QStringList stock =
        ls.column(QStringLiteral("SELECT _rowid, actualstock FROM products ORDER BY _rowid"));

    // "Bearbeiten": the copy, a quantity changed there, "Speichern".
    const NoteItemRows::WorkingCopy copy = NoteItemRows::Copy(db(), stored.id, -7);
    ls.exec(QStringLiteral("UPDATE noteitems SET quantity = 9 WHERE noteID = -7 AND Position = 1"));
    NoteSave::Request again = saveOfCopy(copy, stored.id, type);
    again.shownOwner = stored.id;
    bool asked = false;
    again.confirmBooking = [&asked](const QString&) { return asked = true; };
    const NoteSave::Result saved = NoteSave::Save(db(), again);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(saved.booked);
    EXPECT_EQ(ls.column(QStringLiteral("SELECT _rowid, actualstock FROM products ORDER BY _rowid")), stock);
    EXPECT_EQ(ls.column(QStringLiteral("SELECT productid, quantity FROM noteitems WHERE noteID = ? ORDER BY "
                                       "Position"),
                        {stored.id}),
              (QStringList{QStringLiteral("1|9"), QStringLiteral("2|1")}));
  }
}

TEST_F(RulesOnTemplate, AStoredDocumentIsUpdatedAndNeverBooked) {
  NoteSave::Request r = deliveryNote(-1, true);
  r.id = 3;
  bool asked = false;
  r.confirmBooking = [&asked](const QString&) { return asked = true; };
  r.columns = {{QStringLiteral("description"), QStringLiteral("geändert")}};
  const NoteSave::Result out = NoteSave::Save(db(), r);
  ASSERT_TRUE(out.ok);
  EXPECT_FALSE(asked);
  EXPECT_EQ(out.id, 3);
  EXPECT_EQ(value(QStringLiteral("SELECT description FROM notes WHERE _rowid = 3")).toString(),
            QStringLiteral("geändert"));
  EXPECT_EQ(value(QStringLiteral("SELECT notenumber FROM notes WHERE _rowid = 3")).toInt(), 4001);
}

}  // namespace

namespace {

// The numbers a new document takes are checked inside its save's
// transaction: no other writer (the shop's order writer on a connection of
// its own) gets between the check of the project number and the document's
// row. Here the other writer tries while the offer's number is taken anew,
// after the project number was found free: it must wait for the save, so
// that two deals never share a project number.
TEST_F(RulesOnTemplate, NoOtherWriterGetsBetweenTheNumberChecksAndTheDocument) {
  SQLiteDatabase other(ls.vevo);
  ASSERT_TRUE(other.Connect());
  ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("PRAGMA busy_timeout = 0")));
  const qint64 project = value(QStringLiteral("SELECT max(projectID) + 1 FROM notes")).toLongLong();
  bool otherWrote = false;
  NoteSave::Request r;
  r.columns = {{QStringLiteral("notetypeID"), 1},
               {QStringLiteral("notenumber"), 1001},
               {QStringLiteral("customerID"), 3},
               {QStringLiteral("projectID"), project},
               {QStringLiteral("_rowid"), -1}};
  r.type = 1;
  r.newDeal = true;
  // Offer 1001 is stored already: the number is taken anew, which reads
  // the range minimum.
  r.proposedNumber = 1001;
  r.preference = [&](const QString&) {
    otherWrote = other.ExecuteSQL(
        QStringLiteral("INSERT INTO notes (notetypeID, notenumber, customerID, projectID) VALUES (30, 11000, "
                       "1, ?)"),
        {project});
    return QString();
  };
  const NoteSave::Result out = NoteSave::Save(db(), r);
  ASSERT_TRUE(out.ok) << out.error.toStdString();
  EXPECT_FALSE(otherWrote);
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM notes WHERE projectID = ?"), {project}).toInt(), 1);
  EXPECT_EQ(
      value(QStringLiteral("SELECT projectID || '|' || notenumber FROM notes WHERE _rowid = ?"), {out.id})
          .toString(),
      QStringLiteral("%1|1002").arg(project));
}

}  // namespace
