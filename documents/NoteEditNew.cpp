// The document editor window.
#include "NoteEditNew.h"

#include "smartSQLPopupMenu.h"

#include <QPushButton>

namespace {
QPointer<NoteEditNew> gCurrent;
}

NoteEditNew::NoteEditNew(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NoteEditNew"));
  setWindowTitle(QStringLiteral("Modul Vorgangsbearbeitung"));
  setFixedSize(790, 456);
  PopupNotetypeSel = new smartSQLPopupMenu(this);
  PopupNotetypeSel->setObjectName(QStringLiteral("PopupNotetypeSel"));
  PushSave = new QPushButton(QStringLiteral("Speichern"), this);
  PushSave->setObjectName(QStringLiteral("PushSave"));
  PushSave->setGeometry(227, 425, 103, 20);
  PushSave->setEnabled(false);
  gCurrent = this;
}

NoteEditNew::~NoteEditNew() = default;

NoteEditNew* NoteEditNew::Current() { return gCurrent; }

void NoteEditNew::setCloseHandleDelegate(const CloseHandler& handler) { mCloseHandleDelegate = handler; }

void NoteEditNew::ShowPaymentFieldsForType(qint64) {}

qint64 NoteEditNew::DocumentType() const {
  const int i = PopupNotetypeSel->ListIndex();
  if (i < 0) return -1;
  return PopupNotetypeSel->RowTag(i).toLongLong();
}

void NoteEditNew::NoteTypeChanged() {}
