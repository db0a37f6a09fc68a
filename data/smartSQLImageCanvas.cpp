// smartSQLImageCanvas: Base64 PNG values, drops, deleting and loads.
#include "smartSQLImageCanvas.h"

#include "db/mSmartSQL.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QMenu>

namespace {
const QString kDeleteCommand = QStringLiteral("Bild löschen");

// Nil and empty text both count as "no picture", so loading, decoding and the dirty check treat
// them alike.
bool isEmptyValue(const QVariant& v) { return mSmartSQL::IsNil(v) || v.toString().isEmpty(); }
}  // namespace

smartSQLImageCanvas::smartSQLImageCanvas(QWidget* parent) : smartSQLBound<ImageCanvas>(parent) {
  // The canvas's own handler is named in full because this class has a member of the same name
  // that hides it. The value is set first, so a window handler reading Value() already gets the
  // new picture.
  ImageCanvas::OnNewPicture = [this] {
    // The dropped picture becomes the value as one line of Base64 PNG text.
    mValue = EncodePicture(Content());
    if (OnNewPicture) OnNewPicture();
  };
  ImageCanvas::OnError = [this](const QString& message, const QString& detail) {
    if (OnError) OnError(message, detail);
  };
}

smartSQLImageCanvas::~smartSQLImageCanvas() {
  // After Close the control has already left the controller. Otherwise it leaves here, without
  // raising OnClose.
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
}

QString smartSQLImageCanvas::EncodePicture(const QImage& picture) {
  // No picture gives empty text, which isEmptyValue reads as no value.
  if (picture.isNull()) return QString();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

void smartSQLImageCanvas::setValue(const QVariant& value) {
  // The value is taken over before decoding, so text that is no picture is still kept and a later
  // save writes it back as it was.
  mValue = value;
  if (isEmptyValue(value)) {
    setContent(QImage());
    update();
    return;
  }
  // One invalid character, a line break included, makes the whole result empty, which then ends in
  // the error branch below.
  const QByteArray bytes =
      QByteArray::fromBase64(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  QImage picture;
  if (!bytes.isEmpty()) picture.loadFromData(bytes);
  if (picture.isNull()) {
    // The picture shown before stays.
    if (OnError)
      OnError(QStringLiteral("Fehler ") + QString::number(smartSQLKit::kInvalidValue) +
                  QStringLiteral(" beim Decodieren der Bilddaten"),
              QStringLiteral("Die Daten sind kein lesbares Bild."));
    update();
    return;
  }
  setContent(picture);
  update();
}

bool smartSQLImageCanvas::isDirty() {
  // A loaded NULL against a current "" is no change; a loaded picture against Nil, as after
  // deleting, is one. Two filled values are compared as text, not as pictures.
  if (isEmptyValue(mValue) && isEmptyValue(RSSetValue)) return false;
  if (isEmptyValue(mValue) != isEmptyValue(RSSetValue)) return true;
  return mValue.toString() != RSSetValue.toString();
}

void smartSQLImageCanvas::ContextualMenuAction(const QString& itemText) {
  if (itemText != kDeleteCommand) return;
  ImageCanvas::ContextualMenuAction(itemText);
  // A deleted picture is a change: the save writes the empty value.
  mValue = QVariant();
}

void smartSQLImageCanvas::contextMenuEvent(QContextMenuEvent* event) {
  if (!isEnabled() || Content().isNull()) return;
  QMenu menu(this);
  QAction* remove = menu.addAction(kDeleteCommand);
  if (menu.exec(event->globalPos()) == remove) ContextualMenuAction(kDeleteCommand);
}

void smartSQLImageCanvas::GetData() {
  if (smartSQLController* c = Controller()) RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLImageCanvas::RowsetChanged(const smartSQLRowsetRef& rowset) {
  if (!rowset) {
    setValue(QVariant());
    RSSetValue = QVariant();
    return;
  }
  const QVariant value = smartSQLKit::FirstRowValue(rowset, FieldName);
  // The reference is set before setValue, so an OnError handler that asks isDirty during a load
  // gets false.
  RSSetValue = value;
  setValue(value);
}

void smartSQLImageCanvas::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

void smartSQLImageCanvas::Close() {
  if (mClosed) return;
  // Set before OnClose runs, so a handler that calls Close again returns at once.
  mClosed = true;
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  if (OnClose) OnClose();
}
