// Reading and writing the rows of table `Newsletter`.
#include "NewsletterStore.h"

#include "global/VazizoduFormat.h"

#include <sqlite3.h>

namespace NewsletterStore {

namespace {

// Each function works on a connection the caller hands in, normally obtained through connection(),
// and reports failure by throwing DatabaseException. SendDate alone carries the state of a
// newsletter: NULL or blanks mean unsent. Both send paths follow the same steps: unsentRow()
// refuses a missing or already sent row, one UPDATE writes the change, and expectOneRow() confirms
// that it hit a row. markSent() writes just the moment, while sendFromEditor() also stores the
// subject and content that sendRow() merges from the row and the editor.
const QString kSelectOne = QStringLiteral("SELECT * FROM Newsletter WHERE ID = ?");

// A date-time column as the list shows it; a text that is no date-time is
// shown as stored.
QString cellMoment(const DatabaseColumn& column) {
  if (const auto moment = column.DateTimeValue()) return shownMoment(*moment);
  return column.StringValue();
}

// A send column without a value: NULL or a text of blanks only.
bool unsent(const DatabaseColumn& column) {
  // The list and both sends share this rule, so a row shown with the unsent mark is also one that
  // can still be sent.
  return column.IsNull() || column.StringValue().trimmed().isEmpty();
}

// The row of `id` with the check that it may still be sent.
RowSet unsentRow(SQLiteDatabase& db, qint64 id) {
  RowSet rs = db.SelectSQLOrThrow(kSelectOne, {id});
  // Existence is tested first because an empty result has no SendDate to judge, and the user gets
  // a different message for each case.
  if (rs.RowCount() == 0) {
    throw DatabaseException(
        SQLITE_NOTFOUND, QStringLiteral("Der Newsletter Nr. %1 existiert nicht (mehr).").arg(id), kSelectOne);
  }
  if (!unsent(rs.Column(QStringLiteral("SendDate")))) {
    throw DatabaseException(SQLITE_CONSTRAINT,
                            QStringLiteral("Der Newsletter Nr. %1 wurde bereits versendet.").arg(id),
                            kSelectOne);
  }
  return rs;
}

// After an update of exactly one row.
void expectOneRow(SQLiteDatabase& db, qint64 id, const QString& statement) {
  // Must run directly after the UPDATE, before another statement on this connection changes the
  // count. Zero means the row disappeared after unsentRow() had read it.
  if (db.ChangedRows() != 1) {
    throw DatabaseException(
        SQLITE_NOTFOUND, QStringLiteral("Der Newsletter Nr. %1 wurde nicht gespeichert.").arg(id), statement);
  }
}

}  // namespace

SQLiteDatabase& connection(const std::shared_ptr<SQLiteDatabase>& db) {
  if (!db || !db->IsConnected()) {
    throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Es ist keine Datenbank ge\u00F6ffnet."));
  }
  return *db;
}

QString storedMoment(const QDateTime& moment) {
  // With the year first, text order equals time order, which the ORDER BY in readList() needs:
  // "2024-02-10" sorts before "2024-11-01", whereas "10.02.2024" would sort after "01.11.2024".
  return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString shownMoment(const QDateTime& moment) { return Vazizodu::FormatDateTime(moment); }

std::vector<ListEntry> readList(SQLiteDatabase& db) {
  RowSet rs = db.SelectSQLOrThrow(QStringLiteral("SELECT * FROM Newsletter ORDER BY CreationDate"));
  std::vector<ListEntry> out;
  out.reserve(static_cast<size_t>(rs.RowCount()));
  for (; !rs.AfterLastRow(); rs.MoveToNextRow()) {
    ListEntry e;
    e.id = rs.Column(QStringLiteral("ID")).IntegerValue();
    e.subject = rs.Column(QStringLiteral("Subject")).StringValue();
    e.created = cellMoment(rs.Column(QStringLiteral("CreationDate")));
    const DatabaseColumn sent = rs.Column(QStringLiteral("SendDate"));
    e.sent = unsent(sent) ? kUnsent : cellMoment(sent);
    out.push_back(std::move(e));
  }
  return out;
}

qint64 insert(SQLiteDatabase& db, const QString& subject, const NewsletterContent& content,
              const QDateTime& created) {
  db.ExecuteSQLOrThrow(
      QStringLiteral(
          "INSERT INTO Newsletter (Subject, Content, CreationDate, SendDate) VALUES (?, ?, ?, NULL)"),
      {subject, content.serialize(), storedMoment(created)});
  // Read at once, since a further insert on the same connection would replace this ID.
  return db.LastRowID();
}

QString markSent(SQLiteDatabase& db, qint64 id, const QDateTime& moment) {
  const RowSet rs = unsentRow(db, id);
  const QString subject = rs.Column(QStringLiteral("Subject")).StringValue();
  const QString sql = QStringLiteral("UPDATE Newsletter SET SendDate = ? WHERE ID = ?");
  db.ExecuteSQLOrThrow(sql, {storedMoment(moment), id});
  expectOneRow(db, id, sql);
  return subject;
}

SendRow sendRow(const QString& storedSubject, const QString& storedContent, const EditorState& editor) {
  SendRow row;
  row.subject = editor.subject.isEmpty() ? storedSubject : editor.subject;
  // Unreadable stored content becomes an empty object, so the has checks below then see no old
  // values to keep.
  row.content = NewsletterContent::parse(storedContent).value_or(NewsletterContent());
  // An empty editor field overwrites only where nothing was stored: stored "a@b" with an empty
  // editor sender stays "a@b". The body follows the same rule.
  if (!editor.from.isEmpty() || !row.content.hasFrom()) row.content.setFrom(editor.from);
  row.content.setRecipients(editor.recipients);
  if (!editor.text.isEmpty() || !row.content.hasText()) row.content.setText(editor.text);
  // Unlike the sender, an empty list does replace stored attachments, so files removed in the
  // editor also leave the row. With none before and none now, the content stays untouched.
  if (!editor.attachments.isEmpty() || row.content.hasAttachments())
    row.content.setAttachments(editor.attachments);
  return row;
}

void sendFromEditor(SQLiteDatabase& db, qint64 id, const EditorState& editor, const QDateTime& moment) {
  const RowSet rs = unsentRow(db, id);
  const SendRow row = sendRow(rs.Column(QStringLiteral("Subject")).StringValue(),
                              rs.Column(QStringLiteral("Content")).StringValue(), editor);
  const QString sql =
      QStringLiteral("UPDATE Newsletter SET Subject = ?, Content = ?, SendDate = ? WHERE ID = ?");
  db.ExecuteSQLOrThrow(sql, {row.subject, row.content.serialize(), storedMoment(moment), id});
  expectOneRow(db, id, sql);
}

void remove(SQLiteDatabase& db, qint64 id) {
  db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM Newsletter WHERE ID = ?"), {id});
}

}  // namespace NewsletterStore
