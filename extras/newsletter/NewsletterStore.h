// The newsletters in table `Newsletter` of the main database: the list
// rows, saving a new newsletter, marking one as sent, the editor's send and
// deleting. Plain functions without windows; every failure (also a missing
// connection or a newsletter that does not exist) throws DatabaseException
// with a message the windows put behind their own German prefix.
#pragma once

#include "NewsletterContent.h"
#include "db/SQLiteDatabase.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace NewsletterStore {

// One row of the list window.
struct ListEntry {
  qint64 id = 0;
  QString subject;
  QString created;  // "dd.MM.yyyy HH:mm:ss"
  QString sent;     // the same, or "-" while the newsletter is unsent
};

// The text of the list's send column for an unsent newsletter.
inline const QString kUnsent = QStringLiteral("-");

// The connection of the open main database; throws when there is none.
SQLiteDatabase& connection(const std::shared_ptr<SQLiteDatabase>& db);

// Every newsletter, oldest first by `CreationDate`.
std::vector<ListEntry> readList(SQLiteDatabase& db);

// A moment as stored ("yyyy-MM-dd HH:mm:ss") and as shown ("dd.MM.yyyy
// HH:mm:ss"); both drop the fraction of a second.
QString storedMoment(const QDateTime& moment);
QString shownMoment(const QDateTime& moment);

// Inserts a new newsletter (SendDate NULL) and returns its ID.
qint64 insert(SQLiteDatabase& db, const QString& subject, const NewsletterContent& content,
              const QDateTime& created);

// Sets `SendDate` of an unsent newsletter to `moment` and returns its
// subject. Nothing else of the row changes. A newsletter that does not
// exist or was sent already is refused (nothing written).
QString markSent(SQLiteDatabase& db, qint64 id, const QDateTime& moment);

// What the editor holds when it sends.
struct EditorState {
  QString subject;
  QString from;
  QString text;
  QStringList recipients;
  QStringList attachments;
};

// The stored subject and content brought up to date with the editor for
// its send: the subject, sender and body exactly as the window shows them
// (an empty field keeps the stored value), the recipients as listed now,
// and the attachments as they are now whenever the newsletter has or had
// any. A stored content that is no JSON object is replaced by a new one.
struct SendRow {
  QString subject;
  NewsletterContent content;
};
SendRow sendRow(const QString& storedSubject, const QString& storedContent, const EditorState& editor);

// The editor's send of newsletter `id`: one update that writes the subject
// and content of sendRow() and `SendDate`. Refused (nothing written) for a
// newsletter that does not exist or was sent already.
void sendFromEditor(SQLiteDatabase& db, qint64 id, const EditorState& editor, const QDateTime& moment);

// Deletes the newsletter; a missing one is no error.
void remove(SQLiteDatabase& db, qint64 id);

}  // namespace NewsletterStore
