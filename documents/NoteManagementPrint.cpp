// Printing of the selected document and of its address label, the
// simulated e-mail of a shipping notice, and the driver of the three wizard
// pages.
#include "Note.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "NoteManagementRules.h"
#include "OrderConfirmationWindow.h"
#include "PreSave.h"
#include "RKDesktopExtension.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "global/VazizoduState.h"
#include "smartSQLListbox.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QPushButton>
#include <QRegularExpression>

#include <memory>

namespace {

constexpr int kNoteFields = 79;

// The whole number at the start of a pre-saved text ("1.234" is 1234).
qint64 leadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9][0-9.]*"));
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const qint64 n = NumberFormat::parseInteger(m.captured(0).trimmed(), &ok);
  return ok ? n : 0;
}

// The display text of a document column for the print forms. The document
// dates are stored as SQL text ("2026-11-19"); they are shown as dates.
QString displayText(const QString& column, const QVariant& value, const QString& code) {
  if ((code == QLatin1String("S") || code.isEmpty()) &&
      column.endsWith(QLatin1String("date"), Qt::CaseInsensitive) && !value.isNull()) {
    if (const auto date = Vazizodu::parseSqlDateTime(value.toString()))
      return Vazizodu::FormatDate(date->date());
  }
  return Vazizodu::FormattedString(value, code, QString(), Vazizodu::DateStyle::Medium,
                                   Vazizodu::DateStyle::Medium);
}

}  // namespace

std::function<void(QWidget*, int)>& NoteManagement::PrinterPreviewHook() {
  static std::function<void(QWidget*, int)> hook;
  return hook;
}

std::function<void(QWidget*, const QPoint&, int, Note&, bool)>& NoteManagement::WizardPageHook() {
  static std::function<void(QWidget*, const QPoint&, int, Note&, bool)> hook;
  return hook;
}

bool NoteManagement::LoadForPrint(const std::shared_ptr<smartSQLRowset>& document) {
  const DictionaryRef row = document->FirstItem();
  const DictionaryRef types = document->TypeDictionary();
  auto note = std::make_shared<Note>();
  Vazizodu::dummyNote = note;
  // Every header field as its display text.
  FieldTable& fields = Vazizodu::notetablefields;
  const int count = std::min(kNoteFields, fields.fieldCount());
  for (int i = 0; i < count; ++i) {
    const QString column = fields.column(i);
    const QVariant value = row->Value(column);
    const QString code = types ? types->Value(column).toString() : QString();
    fields.setPreSaveValue(i, displayText(column, value, code));
  }
  note->EditMode = true;
  note->NoteID = row->Value(QStringLiteral("_rowid")).toLongLong();
  if (!note->LoadItems(note->NoteID)) {
    Platform::message(QStringLiteral("(NoteManagement.PushPrint()) Ladefehler der Items "));
    VexaSystem::DebugLog(QStringLiteral("(NoteManagement.PushPrint()) Ladefehler Items"));
    return false;
  }
  VexaSystem::DebugLog(QStringLiteral("(NoteManagement.PushPrint()) Items Geladen"));
  return true;
}

void NoteManagement::ShowModalHidden(const std::function<void()>& show) {
  hide();
  show();
  this->show();
  Vazizodu::dummyNote.reset();
}

void NoteManagement::PrintCurrentNote() {
  const smartSQLRowsetRef document = SelectedDocument();
  if (!document) return;
  const QVariant type = document->FirstItem()->Value(QStringLiteral("notetypeid"));
  // A picking list prints from its editor.
  if (type.toLongLong() == NoteRules::kPickingList) {
    PushEdit->click();
    return;
  }
  if (!LoadForPrint(document)) return;
  const qint64 printedType = leadingNumber(
      Datenbank::GetPreSavedField(QStringLiteral("EditNoteTypeID"), kNoteFields, Vazizodu::notetablefields));
  if (printedType == NoteRules::kShippingNotice) {
    // The mail is filled before this window hides: a document it cannot
    // show (a query that fails, a date that cannot be read) is an error no
    // window handles, and this window stays as it is.
    std::unique_ptr<OrderConfirmationWindow> mail;
    try {
      mail = std::make_unique<OrderConfirmationWindow>(this);
    } catch (const std::exception& e) {
      RKDesktopExtension::ShowException(e);
      return;
    }
    ShowModalHidden([&mail] { mail->exec(); });
    return;
  }
  ShowModalHidden([this] {
    if (PrinterPreviewHook()) {
      PrinterPreviewHook()(this, 15);
    } else {
      VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: NoteManagement.PrinterPreviewHook"));
    }
  });
}

void NoteManagement::PrintAddressSticker() {
  const smartSQLRowsetRef document = SelectedDocument();
  if (!document) return;
  if (!LoadForPrint(document)) return;
  ShowModalHidden([this] {
    if (PrinterPreviewHook()) {
      PrinterPreviewHook()(this, 20);
    } else {
      VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: NoteManagement.PrinterPreviewHook"));
    }
  });
}

void NoteManagement::ProcessNote(Note& note, bool nextType) {
  note.Page = 1;
  // One new page window per pass, at this window's corner, until a page
  // ends the wizard; a page value outside 1..3 ends it too.
  while (note.Page >= 1 && note.Page <= 3) {
    if (!WizardPageHook()) {
      note.Page = 0;
      break;
    }
    WizardPageHook()(this, pos(), note.Page, note, nextType);
  }
  note.Page = 0;
  PushAbort->setEnabled(true);
  PushDelete->setEnabled(false);
  PushEdit->setEnabled(false);
  PushNewNote->setEnabled(true);
  PushPrint->setEnabled(false);
  PushTransfer->setEnabled(false);
}
