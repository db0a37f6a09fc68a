// The assortment editor window: navigation through the three levels and
// the saving and deleting of entries.
#include "AssortmentEdit.h"

#include "FillPopup.h"
#include "MinimalBar.h"
#include "RKDesktopExtension.h"
#include "RowUsage.h"
#include "db/Datenbank.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"
#include "DialogKeys.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs one editor for a three-level tree, with the same code serving each level: buildLevel
// creates a level's controls, kLevels holds its texts and SQL, and the Level value indexes both
// tables. A user's choice goes from popupChanged to applyRule, which lists the entries below
// through fill; fill ends in applyRule for the level it filled, so a change runs down the tree.
// Saving and deleting write to the database directly and then refill their own level, which drops
// the selection and locks what lies below. Child rows refer to their parent by row tag.
constexpr int kWidth = 626;
constexpr int kHeight = 257;
const QString kDbError = QStringLiteral("Im System trat ein Datenbankfehler auf : ");

// What differs between the levels: texts, tables and statements.
struct LevelText {
  // Joined into SQL text as it stands, since a table name cannot be bound; it must stay a constant
  // and not come from input.
  const char* table;
  const char* emptyName;
  const char* emptyCode;
  const char* exists;
  // Takes its values in the order name, code, parentID, the same as `update`. saveEntry binds one
  // list to either statement, so the two must keep the same order.
  const char* insert;
  const char* firstLine;
  const char* question;
  const char* update;
  // Any row it returns blocks the delete. The upper two levels bind one row tag, product kinds
  // bind three codes.
  const char* dependency;
  const char* queryLog;
  const char* refusal;
  const char* refusalLog;
  const char* failure;
  const char* failureLog;
  const char* success;
  const char* deleteLog;  // the prefix of the kind's code-structure log line
};

// clang-format off
const LevelText kLevels[3] = {
  {"divisions",
   "*** Sie müssen einen Bereichs-Namen angeben", "*** Sie müssen einen Bereichs-Code angeben",
   "select * from divisions where code = ?",
   "Insert into divisions (name , code) values(?, ?)",
   "*** Dieser Bereichs-Code existiert bereits im System", "Bereich neu benennen?",
   "Update divisions set name = ? where code = ?",
   "select _rowid from producttypes where parentID = ?",
   "(AssortmentEdit.PushDeleteDivision.Action()) Abfrage ob noch Warengruppen mit dem Bereich verknuepft sind. ",
   "Sie können den Bereich nicht löschen, da noch mind. eine Warengruppe in diesem Bereich enthalten ist.",
   "(AssortmentEdit.PushDeleteDivision.Action()) Es kann nicht gelöscht werden, da Warengruppen vorhanden sind. ",
   "Aufgrund eines Datenbankfehlers konnte der Bereich nicht gelöscht werden",
   "(AssortmentEdit.PushDeleteDivision.Action()) Aufgrund eines Datenbankfehlers konnte der Bereich nicht gelöscht werden. ",
   "Bereich gelöscht", ""},
  {"producttypes",
   "*** Sie müssen eine Warengruppen-Namen angeben", "*** Sie müssen einen Warengruppen-Code angeben",
   "select * from producttypes where code = ? and parentID = ?",
   "Insert into producttypes (name, code, parentID) values (?,?,?)",
   "*** Dieser Warengruppen-Code existiert bereits im System", "Warengruppe neu benennen?",
   "Update producttypes set name = ?  where code = ? and parentID = ?",
   "select _rowid from productkinds where parentID = ?",
   "(AssortmentEdit.PushDeleteProductType.Action()) Abfrage ob noch Warenarten mit dieser Warengruppe verknuepft sind. ",
   "Sie können diese Warengruppe nicht löschen, da noch mind. eine Warenart in dieser Warengruppe enthalten ist.",
   "(AssortmentEdit.PushDeleteProductType.Action()) Es kann nicht gelöscht werden, daWarenarten vorhanden sind. ",
   "Aufgrund eines Datenbankfehlers konnte die Warengruppe nicht gelöscht werden",
   "(AssortmentEdit.PushDeleteProductType.Action()) Aufgrund eines Datenbankfehlers konnte die Warengruppe nicht gelöscht werden. ",
   "Warengruppe gelöscht", ""},
  {"productkinds",
   "*** Sie müssen eine Warenart-Namen angeben", "*** Sie müssen einen Warenart-Code angeben",
   "select * from productkinds where code = ? and parentID = ?",
   "Insert into productkinds (name, code, parentID) values (?, ?, ?)",
   "*** Dieser Warenart-Code existiert bereits im System", "Warenart neu benennen?",
   "Update productkinds set name = ? where code = ? and parentID = ?",
   "select _rowid from products where division = ? and productclass = ? and productkind = ?",
   "(AssortmentEdit.PushDeleteProductKind.Action()) Abfrage ob noch Artikel mit dieser Warenart verknuepft sind. ",
   "Sie können diese Warenart nicht löschen, da noch mind. ein Artikel  in dieser Warenart enthalten ist.",
   "(AssortmentEdit.PushDeleteProductKind.Action()) Es kann nicht gelöscht werden, da Artikel vorhanden sind. ",
   "Aufgrund eines Datenbankfehlers konnte die Warenart nicht gelöscht werden",
   "(AssortmentEdit.PushDeleteProductKind.Action()) Aufgrund eines Datenbankfehlers konnte die Warenart nicht gelöscht werden. ",
   "Warenart gelöscht", "(AssortmentEdit.PushDeleteProductKind) "},
};
// clang-format on

QString u(const char* text) { return QString::fromUtf8(text); }

// The main database, connected, for the code below an action that has
// asked the store already; null (silently) when it cannot be.
std::shared_ptr<SQLiteDatabase> connection() {
  std::shared_ptr<SQLiteDatabase> conn = Datenbank::db();
  if (!conn || !conn->Connect()) return nullptr;
  return conn;
}

// The main database for "Speichern" and "Löschen" of an entry: closed (the
// web shop holds it), the user is told `refusal` and the popups and fields
// stay as they are.
std::shared_ptr<SQLiteDatabase> connectionFor(const QString& refusal) {
  // The store is asked first because that step informs the user; a failure in connection()
  // afterwards returns null without a message.
  if (!Datenbank::forAction(refusal)) return nullptr;
  return connection();
}

// Runs one command in a transaction of its own. On failure the message of
// the failed statement is kept in `error`, everything is rolled back.
bool runCommand(SQLiteDatabase& conn, const QString& sql, const QVariantList& values, QString& error) {
  // True when this call opened the transaction itself. Inside a caller's transaction, as in
  // deleteEntry, the command just takes part, and committing or rolling back stays with the
  // caller.
  const bool own = !conn.InTransaction() && conn.BeginTransaction();
  if (!conn.ExecuteSQL(sql, values)) {
    // Fetched before the rollback, which works on the same connection and could replace the
    // message.
    error = conn.ErrorMessage();
    if (own) conn.RollbackTransaction();
    return false;
  }
  if (own && !conn.CommitTransaction()) {
    error = conn.ErrorMessage();
    // A commit that fails, for instance on a busy database, can leave the transaction open, so it
    // is ended here.
    conn.RollbackTransaction();
    return false;
  }
  return true;
}

}  // namespace

AssortmentEdit::AssortmentEdit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AssortmentEdit"));
  setWindowTitle(QStringLiteral("Stammdaten - Sortimentsstruktur bearbeiten"));
  setWindowFlag(Qt::Sheet, true);
  setWindowModality(Qt::WindowModal);
  QWidget* content = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));
  // Takes the size the window has after the content was installed, so it must follow that call.
  setFixedSize(size());

  auto* outer = new QGroupBox(QStringLiteral("Sortiment"), content);
  outer->setObjectName(QStringLiteral("GroupBox4"));
  outer->setGeometry(20, 20, 586, 199);

  // The order is fixed by the indexes buildLevel uses: box name, box title, popup, name label,
  // code label, name field, code field, save button, delete button. Unused places at the end of a
  // row are null.
  static const char* const names[3][12] = {
      {"GroupBox1", "Bereich", "PopupDivision", "StaticText1", "StaticText4", "EditDivisionName",
       "EditDivisionCode", "PushSaveDivision", "PushDeleteDivision"},
      {"GroupBox2", "Warengruppe", "PopupProductType", "StaticText2", "StaticText5", "EditProductTypeName",
       "EditProductTypeCode", "PushSaveProductType", "PushDeleteProductType"},
      {"GroupBox3", "Warenart", "PopupProductKind", "StaticText3", "StaticText6", "EditProductKindName",
       "EditProductKindCode", "PushSaveProductKind", "PushDeleteProductKind"}};
  buildLevel(Division, outer, names[0], 40, 51);
  buildLevel(ProductType, outer, names[1], 227, 241);
  buildLevel(ProductKind, outer, names[2], 413, 423);

  pushButton1_ = new QPushButton(content);
  pushButton1_->setObjectName(QStringLiteral("PushButton1"));
  pushButton1_->setGeometry(528, 224, 80, 22);
  QFont small = pushButton1_->font();
  small.setPixelSize(11);
  pushButton1_->setFont(small);
  // Buttons in a QDialog are auto-default unless told otherwise, and Return in a text field would
  // then press one of them. The save and delete buttons are set the same way.
  pushButton1_->setAutoDefault(false);
  pushButton1_->setText(QStringLiteral("Schließen"));  // its opening step
  connect(pushButton1_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

  // Must come last: filling the top level also switches the controls of the lower levels, so all
  // of them have to exist.
  Event_Open();
}

void AssortmentEdit::buildLevel(Level level, QGroupBox* outer, const char* const names[], int left,
                                int popupLeft) {
  // Design positions are window coordinates; the level's box sits at
  // (left, 56) in the window, its parent box at (20, 20).
  LevelControls& c = levels_[level];
  c.group = new QGroupBox(u(names[1]), outer);
  c.group->setObjectName(u(names[0]));
  // For divisions, left is 40, which puts the box at (20, 36) inside its parent.
  c.group->setGeometry(left - 20, 56 - 20, 173, 146);
  // The level's controls use the system font at 11 points.
  QFont small = c.group->font();
  small.setPixelSize(11);
  c.group->setFont(small);
  // For divisions this gives 51 - 40 = 11 and a code field at 132. The right edges line up at x +
  // 154: popup (x + 154), code field (x + 121 + 33) and delete button (x + 85 + 69). Change one
  // width and the others must follow.
  const int x = popupLeft - left;
  const int codeX = x + 121;
  // Expects x already relative to the box but y still in window coordinates: the popup's 81
  // becomes 25.
  const auto at = [&](QWidget* w, int wx, int y, int width, int height) {
    w->setGeometry(wx, y - 56, width, height);
  };
  c.popup = new QComboBox(c.group);
  c.popup->setObjectName(u(names[2]));
  at(c.popup, x, 81, 154, 24);
  auto* nameLabel = new QLabel(QStringLiteral("Bezeichnung"), c.group);
  nameLabel->setObjectName(u(names[3]));
  at(nameLabel, x, 111, 100, 20);
  auto* codeLabel = new QLabel(QStringLiteral("Code"), c.group);
  codeLabel->setObjectName(u(names[4]));
  at(codeLabel, codeX, 111, 40, 20);
  c.name = new QLineEdit(c.group);
  c.name->setObjectName(u(names[5]));
  at(c.name, x, 132, 109, 22);
  c.code = new QLineEdit(c.group);
  c.code->setObjectName(u(names[6]));
  at(c.code, codeX, 132, 33, 22);
  c.save = new QPushButton(QStringLiteral("Speichern"), c.group);
  c.save->setObjectName(u(names[7]));
  c.save->setAutoDefault(false);
  at(c.save, x, 165, 80, 22);
  c.del = new QPushButton(QStringLiteral("Löschen"), c.group);
  c.del->setObjectName(u(names[8]));
  c.del->setAutoDefault(false);
  at(c.del, x + 85, 165, 69, 22);
  // Tab order: popup, name, code, delete, save.
  setTabOrder(c.popup, c.name);
  setTabOrder(c.name, c.code);
  setTabOrder(c.code, c.del);
  setTabOrder(c.del, c.save);

  // This signal also fires when code changes the index, not just on a user's choice; fill and
  // popupChanged therefore block it while they set the popup. The level is captured by value
  // because it is a parameter that ends with this call.
  connect(c.popup, &QComboBox::currentIndexChanged, this, [this, level] { popupChanged(level); });
  connect(c.save, &QPushButton::clicked, this, [this, level] { saveEntry(level); });
  connect(c.del, &QPushButton::clicked, this, [this, level] { deleteEntry(level); });
}

void AssortmentEdit::Event_Open() {
  setWindowTitle(QStringLiteral("Stammdaten - Sortimentsstruktur bearbeiten"));
  FillPopupDivision();
  const LevelControls& d = levels_[Division];
  for (QWidget* w : {static_cast<QWidget*>(d.popup), static_cast<QWidget*>(d.name),
                     static_cast<QWidget*>(d.code), static_cast<QWidget*>(d.save)})
    w->setEnabled(true);
  // Nothing is selected yet, so there is nothing to delete; applyRule enables the button with the
  // first choice.
  d.del->setEnabled(false);
  for (int l = ProductType; l <= ProductKind; ++l) {
    const LevelControls& c = levels_[l];
    for (QWidget* w :
         {static_cast<QWidget*>(c.popup), static_cast<QWidget*>(c.name), static_cast<QWidget*>(c.code),
          static_cast<QWidget*>(c.save), static_cast<QWidget*>(c.del)})
      w->setEnabled(false);
  }
}

void AssortmentEdit::PushButton1_Action() { close(); }

void AssortmentEdit::keyPressEvent(QKeyEvent* event) {
  // QDialog closes itself on Escape, so the key has to be caught before the base class sees it.
  if (ui::escapePressesCancel(event, nullptr)) return;
  QDialog::keyPressEvent(event);
}

QString AssortmentEdit::GetBracketString(const QString& text) {
  // Adding 1 turns "not found" (-1) into 0 and makes found positions count from one. For "(12)
  // Obst", close is 4 and open is 1, so mid(1, 2) returns "12".
  const qsizetype close = text.indexOf(QLatin1Char(')')) + 1;
  const qsizetype open = text.indexOf(QLatin1Char('(')) + 1;
  if (close <= open) return QString();
  // Still needed after the test above: "12)" has close 3 and open 0, which passes the first
  // comparison although there is no opening bracket.
  if (close == 0 || open == 0) return QString();
  return text.mid(open, close - open - 1);
}

QString AssortmentEdit::selectedTag(Level level) const {
  const QComboBox* p = levels_[level].popup;
  if (p->currentIndex() < 0) return QString();
  return p->currentData().toString();
}

// Reads the code from the table rather than cutting it out of the popup text, so a bracket within
// the code cannot shorten it.
QString AssortmentEdit::selectedCode(Level level) const {
  const QString tag = selectedTag(level);
  const std::shared_ptr<SQLiteDatabase> conn = connection();
  if (tag.isEmpty() || !conn) return QString();
  const std::optional<RowSet> rs = conn->SelectSQL(
      QStringLiteral("select code from ") + u(kLevels[level].table) + QStringLiteral(" where _rowid = ?"),
      {tag.toLongLong()});
  if (!rs || rs->RowCount() == 0) return QString();
  return rs->Value(0, 0).toString();
}

void AssortmentEdit::FillPopupDivision() { fill(Division); }
void AssortmentEdit::FillPopupProductType() { fill(ProductType); }
void AssortmentEdit::FillPopupProductKind() { fill(ProductKind); }

void AssortmentEdit::fill(Level level) {
  // Builds entries such as "(12) Obst". In SQLite, joining with a null gives null, so a row
  // without a code or name has no text at all.
  QString sql =
      QStringLiteral("select _rowid,'('||code||') '||name as concat from ") + u(kLevels[level].table);
  QVariantList values;
  if (level != Division) {
    // The parent's row tag, bound as text.
    sql += QStringLiteral(" where parentID = ?");
    // With nothing selected in the parent popup this binds an empty text, not a null.
    values << selectedTag(static_cast<Level>(level - 1));
  }
  sql += QStringLiteral(" order by code");
  {
    // Filling is no choice of the user: the rule runs once afterwards.
    const QSignalBlocker block(levels_[level].popup);
    Datenbank::FillPopup(sql, levels_[level].popup, values);
  }
  // Run by hand because the signal was blocked: it records the new index in `applied` and brings
  // the level below into line.
  applyRule(level);
}

void AssortmentEdit::popupChanged(Level level) {
  // Product kinds have no level below to list, so their choice needs no question to the store.
  if (level != ProductKind && !Datenbank::forAction(notChosenText())) {
    LevelControls& c = levels_[level];
    // Setting the index back would emit the signal again and ask the store a second time. Example:
    // entry 2 was applied and the user picks 5; if the store refuses, the popup returns to 2,
    // which the lists below still match.
    const QSignalBlocker quiet(c.popup);
    c.popup->setCurrentIndex(c.applied);
    return;
  }
  applyRule(level);
}

void AssortmentEdit::applyRule(Level level) {
  levels_[level].applied = levels_[level].popup->currentIndex();
  const bool selected = levels_[level].popup->currentIndex() >= 0;
  // Callers that enable a level leave its delete button alone, since its fresh list has no
  // selection; callers that disable a level switch the button off too.
  const auto setLevel = [this](Level l, bool on, bool withDelete) {
    LevelControls& c = levels_[l];
    c.popup->setEnabled(on);
    c.name->setEnabled(on);
    c.code->setEnabled(on);
    c.save->setEnabled(on);
    if (withDelete) c.del->setEnabled(on);
  };
  switch (level) {
    case Division:
      if (selected) {
        setLevel(ProductType, true, false);
        levels_[Division].del->setEnabled(true);
        // Goes on down the tree: the refilled product types have no selection, so their own rule
        // disables the product kinds. Choosing another division thus locks the kinds until a
        // product type is chosen. It follows the enabling above, which touches just the one level.
        FillPopupProductType();
      } else {
        setLevel(ProductType, false, true);
        // Nothing is refilled on this path, so no further rule would run for the product kinds;
        // they must be disabled here directly. Their old entries stay in the popup.
        setLevel(ProductKind, false, true);
        levels_[Division].del->setEnabled(false);
      }
      break;
    case ProductType:
      if (selected) {
        setLevel(ProductKind, true, false);
        levels_[ProductType].del->setEnabled(true);
        FillPopupProductKind();
      } else {
        setLevel(ProductKind, false, true);
        levels_[ProductType].del->setEnabled(false);
      }
      break;
    case ProductKind:
      levels_[ProductKind].del->setEnabled(selected);
      break;
  }
}

// These handlers apply the rule at once, without the question to the store that popupChanged asks
// first.
void AssortmentEdit::PopupDivision_Change() { applyRule(Division); }
void AssortmentEdit::PopupProductType_Change() { applyRule(ProductType); }
void AssortmentEdit::PopupProductKind_Change() { applyRule(ProductKind); }

void AssortmentEdit::saveEntry(Level level) {
  const LevelText& t = kLevels[level];
  LevelControls& c = levels_[level];
  // Trimmed before the test, so a name of blanks counts as empty, and the trimmed text is what
  // gets stored. The code is treated likewise.
  const QString name = c.name->text().trimmed();
  if (name.isEmpty()) {
    Platform::message(u(t.emptyName));
    c.name->setFocus();
    return;
  }
  const QString code = c.code->text().trimmed();
  if (code.isEmpty()) {
    Platform::message(u(t.emptyCode));
    c.code->setFocus();
    return;
  }
  // Asked after the field checks, so incomplete input is reported without involving the store.
  const std::shared_ptr<SQLiteDatabase> conn = connectionFor(notSavedText());
  if (!conn) return;

  // Is the code taken at this place?
  QVariantList keyValues{code};
  // Below the top level a code has to be unique just within its parent: "01" may stand under two
  // different divisions.
  if (level != Division) keyValues << selectedTag(static_cast<Level>(level - 1));
  const std::optional<RowSet> existing = conn->SelectSQL(u(t.exists), keyValues);
  // A missing result means the query failed; a result without rows means the code is free.
  if (!existing) {
    Platform::beep();
    Platform::message(kDbError + conn->ErrorMessage());
    return;
  }
  QString statement = u(t.insert);
  if (existing->RowCount() > 0) {
    const int answer =
        RKDesktopExtension::MessageBoxRK(u(t.firstLine) + QStringLiteral("\n\n") + u(t.question),
                                         RKDesktopExtension::Yes + RKDesktopExtension::No);
    // Any answer but yes leaves the database, the fields and the selection as they were.
    if (answer != RKDesktopExtension::ResultYes) return;
    statement = u(t.update);
  }

  QString error;
  // Putting the name first fits both statements. With name "Obst", code "12" and parent tag "3"
  // the list is "Obst", "12", "3": the insert stores all three, the update sets the name where
  // code and parent match.
  if (!runCommand(*conn, statement, QVariantList{name} + keyValues, error)) {
    Platform::beep();
    Platform::message(kDbError + error);
    // The list is read again, but the name and code fields keep their text for another try.
    fill(level);
    return;
  }
  c.popup->setCurrentIndex(-1);
  c.name->clear();
  c.code->clear();
  fill(level);
}

void AssortmentEdit::deleteEntry(Level level) {
  const LevelText& t = kLevels[level];
  const LevelControls& c = levels_[level];
  // The button is disabled without a selection, but the public PushDelete handlers can be called
  // at any time, so the test is repeated here.
  if (c.popup->currentIndex() < 0) {
    Platform::message(QStringLiteral("Sie müssen erst etwas auswählen."));
    return;
  }
  const std::shared_ptr<SQLiteDatabase> conn = connectionFor(notDeletedText());
  if (!conn) return;

  // The dependency query with its values bound: the parent's key, or for
  // a kind the three true codes of the chosen entries.
  QVariantList values;
  // Products are matched by the codes of all three levels, whereas child entries are matched by
  // their parent's row tag; hence the two ways of filling the values.
  if (level == ProductKind) {
    const QString division = selectedCode(Division);
    const QString type = selectedCode(ProductType);
    const QString kind = selectedCode(ProductKind);
    // selectedCode also returns an empty text when the read fails. Without a complete set of codes
    // the product query could find nothing and let the delete through, so it stops here.
    if (division.isEmpty() || type.isEmpty() || kind.isEmpty()) {
      Platform::message(QStringLiteral("Fehler in der Struktur der Codenummern"));
      VexaSystem::DebugLog(u(t.deleteLog) + QStringLiteral("[") + division + QStringLiteral("] [") + type +
                           QStringLiteral("] [") + kind + QStringLiteral("]"));
      return;
    }
    values << division << type << kind;
  } else {
    values << selectedTag(level);
  }
  const QString query = u(t.dependency);
  VexaSystem::DebugLog(u(t.queryLog) + query);
  // The checks and the delete in one write transaction: no child, product
  // or sale can be written in between.
  if (conn->InTransaction() || !conn->ExecuteSQL(QStringLiteral("BEGIN IMMEDIATE TRANSACTION"))) {
    Platform::message(kDbError + conn->ErrorMessage());
    return;
  }
  const auto rollBack = [&conn] {
    // SQLite can end a transaction by itself after some errors, so this asks before rolling back.
    if (conn->InTransaction()) conn->RollbackTransaction();
  };
  const std::optional<RowSet> dependents = conn->SelectSQL(query, values);
  if (!dependents) {
    const QString error = conn->ErrorMessage();
    rollBack();
    Platform::message(kDbError + error);
    return;
  }
  if (dependents->RowCount() > 0) {
    // Rolled back before the message, so the write lock is not held while the user reads it.
    rollBack();
    Platform::message(u(t.refusal));
    VexaSystem::DebugLog(u(t.refusalLog) + query);
    return;
  }
  // Sales that carry a product type's codes keep it too: the sales report
  // by product type finds them through it.
  QString usageError;
  const std::optional<std::vector<RowUsage::Use>> uses =
      RowUsage::uses(*conn, u(t.table), selectedTag(level), &usageError);
  // As with the query above, no value means the check failed, while an empty list means nothing
  // uses the entry.
  if (!uses) {
    rollBack();
    Platform::message(kDbError + usageError);
    return;
  }
  if (!uses->empty()) {
    rollBack();
    Platform::message(RowUsage::refusal(u(t.table), *uses));
    VexaSystem::DebugLog(u(t.refusalLog) + RowUsage::refusal(u(t.table), *uses));
    return;
  }

  const QString command = QStringLiteral("delete from ") + u(t.table) + QStringLiteral(" where _rowid = ?");
  QString error;
  // runCommand finds the transaction already open and leaves it open, so the commit has to happen
  // here; it is skipped when the delete fails.
  if (!runCommand(*conn, command, {selectedTag(level).toLongLong()}, error) || !conn->CommitTransaction()) {
    // An empty text here points to the commit, whose message is still on the connection and must
    // be read before rolling back.
    if (error.isEmpty()) error = conn->ErrorMessage();
    rollBack();
    Platform::message(u(t.failure));
    VexaSystem::DebugLog(u(t.failureLog) + command + QStringLiteral(" Error:") + error);
    return;
  }
  Platform::message(u(t.success));
  // Reached after the commit: the entry disappears from the popup, and with no selection left the
  // levels below are locked.
  fill(level);
}
