// The newsletter editor's two lists: the recipients chosen by customer
// attributes, and the picture attachments with their thumbnails.
#include "AlternateList.h"
#include "DesignPlacer.h"
#include "ImageFileTypes.h"
#include "NewsletterEdit.h"
#include "NewsletterStore.h"
#include "RecipientFilter.h"
#include "global/Pathkit.h"
#include "system/Platform.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUrl>

namespace {

constexpr int kAttachmentRowHeight = 48;
// The thumbnail kept per row (the picture scaled to the width the row shows).
constexpr int kThumbnailWidth = kAttachmentRowHeight - 10;
constexpr int kThumbnailRole = Qt::UserRole + 1;

NewsletterEdit::ChoosePicturesFn& chooserHook() {
  static NewsletterEdit::ChoosePicturesFn hook;
  return hook;
}

QStringList choosePictures(QWidget* over, const QString& folder, const QString& filter) {
  if (chooserHook()) return chooserHook()(over, folder, filter);
  const QStringList files =
      QFileDialog::getOpenFileNames(over, QStringLiteral("Bild-Anh\u00E4nge ausw\u00E4hlen"), folder, filter);
  QStringList out;
  for (const QString& f : files) out << QDir::toNativeSeparators(f);
  return out;
}

// The picture of a file scaled to the thumbnail width; null when the file is
// no picture. A true-colour picture is decoded at that size (a large photo
// is never held whole). A palette or one-bit picture is decoded whole and
// turned into true colour first: scaled in its own format it could only
// pick palette entries, and two colours become a hatching.
QImage thumbnail(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QImage::Format stored = reader.imageFormat();
  const bool palette =
      stored == QImage::Format_Mono || stored == QImage::Format_MonoLSB || stored == QImage::Format_Indexed8;
  const QSize full = reader.size();
  if (!palette && full.isValid() && full.width() > 0) {
    const int h = std::max(1, static_cast<int>(qint64(full.height()) * kThumbnailWidth / full.width()));
    reader.setScaledSize(QSize(kThumbnailWidth, h));
  }
  QImage image = reader.read();
  if (image.isNull()) return image;
  if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
  if (image.width() == kThumbnailWidth) return image;
  return image.scaledToWidth(kThumbnailWidth, Qt::SmoothTransformation);
}

// Paints an attachment row: the thumbnail clipped to a square at the left,
// the file's name after it (white on the selection colour).
class AttachmentDelegate : public QStyledItemDelegate {
 public:
  explicit AttachmentDelegate(AlternateList* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect cell = option.rect;
    g->fillRect(cell, list_->CellBackgroundColor(index.row()));
    const int h = cell.height();
    const QImage picture = index.data(kThumbnailRole).value<QImage>();
    g->save();
    if (!picture.isNull()) {
      g->setClipRect(QRect(cell.topLeft(), QSize(h - 5, h - 5)));
      g->drawImage(cell.topLeft() + QPoint(0, 5), picture);
    }
    g->restore();
    g->save();
    const bool selected = list_->selectionModel()->isRowSelected(index.row(), QModelIndex());
    g->setPen(selected ? QColor(Qt::white) : list_->CellTextColor(index.row()));
    g->setFont(option.font);
    const QRect text = cell.adjusted(4 + h + 10, 0, 0, 0);
    g->setClipRect(cell);
    g->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    g->restore();
  }

 private:
  AlternateList* list_;
};

}  // namespace

void NewsletterEdit::setPictureChooser(ChoosePicturesFn chooser) { chooserHook() = std::move(chooser); }

// ---- recipients -----------------------------------------------------------

void NewsletterEdit::AttributesCheck_ValueChanged(QCheckBox*) { FilterCustomers(); }

void NewsletterEdit::FilterCustomers() {
  CustomerList->setRowCount(0);
  Recipients.clear();
  RecipientFilter::Ticked ticked{};
  for (int i = 0; i < RecipientFilter::kBoxCount; ++i)
    ticked[size_t(i)] = AttributesCheck[size_t(i)]->isChecked();
  std::vector<RecipientFilter::Customer> customers;
  // Closed (the web shop holds the store), the user is told once; the list
  // stays empty as after any failed selection.
  const std::shared_ptr<SQLiteDatabase> db = databaseFor(notSelectedText());
  if (!db) return;
  try {
    customers = RecipientFilter::select(NewsletterStore::connection(db), ticked);
  } catch (const DatabaseException& e) {
    // No list and no recipients: a newsletter never goes to the addresses
    // of an earlier selection.
    Platform::message(QStringLiteral("Fehler beim Einlesen der Kundendaten: ") + e.message());
    return;
  }
  CustomerList->setRowCount(static_cast<int>(customers.size()));
  int row = 0;
  for (const RecipientFilter::Customer& c : customers) {
    const QString cells[5] = {c.number, c.name, c.lastName, c.postcode, c.city};
    for (int col = 0; col < 5; ++col) CustomerList->setItem(row, col, new QTableWidgetItem(cells[col]));
    Recipients << c.email;
    ++row;
  }
}

// ---- attachments ----------------------------------------------------------

void NewsletterEdit::buildAttachmentsTab(QWidget* page, DesignPlacer* placer) {
  using P = DesignPlacer;
  auto* title = new QLabel(QStringLiteral("Anh\u00E4nge:"), page);
  title->setObjectName(QStringLiteral("AttachmentsLabel"));
  placer->add(title, {40, 58, 70, 20}, P::Left | P::Top);

  AttachmentsList = new AlternateList(page);
  AttachmentsList->setObjectName(QStringLiteral("AttachmentsList"));
  AttachmentsList->setColumnCount(1);
  AttachmentsList->horizontalHeader()->setVisible(false);
  AttachmentsList->verticalHeader()->setDefaultSectionSize(kAttachmentRowHeight);
  AttachmentsList->verticalHeader()->setMinimumSectionSize(kAttachmentRowHeight);
  AttachmentsList->setItemDelegate(new AttachmentDelegate(AttachmentsList));
  placer->add(AttachmentsList, {122, 58, 538, 338}, P::All);

  DeleteButton = new QPushButton(QStringLiteral("L\u00F6schen"), page);
  DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
  DeleteButton->setAutoDefault(false);
  DeleteButton->setEnabled(false);
  placer->add(DeleteButton, {122, 408, 95, 20}, P::Left | P::Bottom);
  AddButton = new QPushButton(QStringLiteral("Neu"), page);
  AddButton->setObjectName(QStringLiteral("AddButton"));
  AddButton->setAutoDefault(false);
  AddButton->setEnabled(false);
  placer->add(AddButton, {229, 408, 95, 20}, P::Left | P::Bottom);
  auto* note = new QLabel(QStringLiteral("Es werden nur Bild-Anh\u00E4nge unterst\u00FCtzt."), page);
  note->setObjectName(QStringLiteral("AttachmentsLabel1"));
  note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  placer->add(note, {336, 408, 324, 20}, P::Right | P::Bottom);

  connect(AttachmentsList, &QTableWidget::itemSelectionChanged, this,
          [this] { AttachmentsList_SelectionChanged(); });
  connect(AttachmentsList, &QTableWidget::cellDoubleClicked, this,
          [this] { AttachmentsList_DoublePressed(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButton_Pressed(); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddButton_Pressed(); });
}

int NewsletterEdit::selectedAttachment() const {
  const QList<QTableWidgetItem*> items = AttachmentsList->selectedItems();
  return items.isEmpty() ? -1 : items.first()->row();
}

void NewsletterEdit::AddButton_Pressed() {
  const QStringList files =
      choosePictures(this, Pathkit::Documents().nativePath(), ImageFileTypes::DialogFilter());
  for (const QString& path : files) addAttachment(path);
}

void NewsletterEdit::addAttachment(const QString& path) {
  const int row = AttachmentsList->AddRow({QFileInfo(path).fileName()});
  QTableWidgetItem* item = AttachmentsList->item(row, 0);
  item->setData(Qt::UserRole, path);
  item->setData(kThumbnailRole, thumbnail(path));
  item->setToolTip(path);
  Attachments << path;
}

void NewsletterEdit::DeleteButton_Pressed() {
  const int i = selectedAttachment();
  if (Attachments.isEmpty() || i < 0 || i >= Attachments.size()) return;
  Attachments.removeAt(i);
  AttachmentsList->removeRow(i);
  oJSONContent.setAttachments(Attachments);
}

void NewsletterEdit::AttachmentsList_SelectionChanged() {
  DeleteButton->setEnabled(!HasSent && selectedAttachment() >= 0);
  AttachmentsList->viewport()->update();
}

void NewsletterEdit::AttachmentsList_DoublePressed() {
  const int i = selectedAttachment();
  if (i < 0 || i >= Attachments.size()) return;
  const QString path = Attachments.at(i);
  if (!QFileInfo::exists(path)) {
    Platform::message(QStringLiteral("Die Datei \"") + path + QStringLiteral("\" wurde nicht gefunden."));
    return;
  }
  if (!Platform::openUrl(QUrl::fromLocalFile(path).toString())) {
    Platform::message(QStringLiteral("Die Datei \"") + path +
                      QStringLiteral("\" konnte nicht ge\u00F6ffnet werden."));
  }
}
