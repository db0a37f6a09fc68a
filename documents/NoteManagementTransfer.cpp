// The follow-up document ("Fortführen"): the type menu with its rules, the
// question about an existing document of the chosen type in the deal, and
// the preparation of the new document on a copy of the selected row.
#include "EnhancedTabPanel.h"
#include "NoteDraft.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"
#include "NoteManagementRules.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "global/VexaTime.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "system/Platform.h"

#include <QCursor>
#include <QMenu>
#include <QPushButton>

namespace {

qint64 wholeOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return 0;
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  return ok ? n : static_cast<qint64>(v.toString().trimmed().toDouble());
}

}  // namespace

std::function<std::optional<qint64>(QWidget*, const QList<QAction*>&)>& NoteManagement::TypeMenuHook() {
  static std::function<std::optional<qint64>(QWidget*, const QList<QAction*>&)> hook;
  return hook;
}

void NoteManagement::PushTransfer_Action() {
  if (NoteEditNew::BringOpenToFront()) return;
  const smartSQLRowsetRef document = SelectedDocument();
  const auto db = Datenbank::forAction(QStringLiteral("Der Vorgang wurde nicht fortgeführt."));
  if (!document || !db) return;
  const DictionaryRef row = document->FirstItem();
  const qint64 t = wholeOf(row->Value(QStringLiteral("notetypeID")));

  // The menu of every type, the own one checked, the forbidden ones off.
  QMenu menu(this);
  QList<QAction*> items;
  for (const NoteRules::TypeChoice& c : NoteRules::FollowUpTypes(*db, t)) {
    QAction* item = menu.addAction(c.name);
    item->setData(c.sindex);
    item->setCheckable(c.checked);
    item->setChecked(c.checked);
    item->setEnabled(c.enabled);
    items << item;
  }
  std::optional<qint64> chosen;
  if (TypeMenuHook()) {
    chosen = TypeMenuHook()(this, items);
  } else if (!items.isEmpty()) {
    if (QAction* picked = menu.exec(QCursor::pos())) chosen = picked->data().toLongLong();
  }
  const qint64 project = wholeOf(row->Value(QStringLiteral("projectID")));
  if (!chosen) return;
  QString name;
  for (QAction* item : items)
    if (item->data().toLongLong() == *chosen && item->isEnabled()) name = item->text();
  if (name.isEmpty()) return;

  // A document of that type in the same deal: edit it, continue anyway, or stop.
  if (const std::optional<qint64> existing = NoteRules::ExistingInProject(*db, *chosen, project)) {
    const int answer = Platform::messageDialog(
        0, QStringLiteral("Vorgang bereits vorhanden"), NoteRules::ExistingQuestion(name), QString(),
        QStringLiteral("Bearbeiten"), QStringLiteral("Trotzdem fortführen"), QStringLiteral("Abbrechen"));
    if (answer == Platform::ActionButton) {
      EditNoteById(*existing);
      return;
    }
    if (answer != Platform::AlternateButton) return;
  }
  TransferTo(*chosen, name);
}

void NoteManagement::TransferTo(qint64 type, const QString& typeName) {
  if (NoteEditNew::BringOpenToFront()) return;
  const smartSQLRowsetRef source = SelectedDocument();
  const auto db = Datenbank::forAction(QStringLiteral("Der Vorgang wurde nicht fortgeführt."));
  if (!source || !db) return;
  const qint64 sourceId = wholeOf(source->FirstItem()->Value(QStringLiteral("_rowid")));

  // The new document is prepared on a copy: a failure leaves the selected
  // document as it was.
  const smartSQLRowsetRef prepared = NoteRules::PrepareFollowUpRow(source, type, VexaTime::getDate());
  const DictionaryRef row = prepared->FirstItem();
  try {
    NoteDraft::Attach(*db, row);
    NoteRules::CopyItems(*db, sourceId, NoteDraft::ItemOwner(row), VexaTime::systemDate());
  } catch (const DatabaseException& e) {
    Platform::messageRK(QStringLiteral("Fehler %1 bei der Vorbereitung der Datensätze in "
                                       "NoteManagement.PushTransfer.Action: \n\n%2")
                            .arg(e.code())
                            .arg(e.message()),
                        1, 3, QString());
    RebuildList(sourceId);
    return;
  }

  // Dunning levels: the due date 14 days from today and the default title
  // and text with that date.
  NoteRules::PrepareDunning(row, typeName, VexaTime::getDate().date());
  NotesListbox->setSelectionRowSet(prepared);

  NoteEditNew* editor = openEditor();
  editor->PopupNotetypeSel->setEnabled(false);
  editor->NoteTypeChanged();
  const NoteRules::FollowUpOpening opening = NoteRules::OpeningFor(typeName);
  if (opening.offerPrint) {
    editor->setCloseHandleDelegate([this](const QVariant& id) { ShowManagementAndPrint(id); });
  } else {
    editor->setCloseHandleDelegate([this](const QVariant& id) { ShowManagement(id); });
  }
  HideForEditor();
  editor->show();
  // Picking lists and dunning letters open on "Kalkulation", where their
  // totals, due date and "Frist" stand.
  if (opening.tab >= 0) editor->TabPanelMain->setCurrentIndex(opening.tab);
}
