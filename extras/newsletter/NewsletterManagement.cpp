// The newsletter list window.
#include "NewsletterManagement.h"

#include "AlternateList.h"
#include "DesignPlacer.h"
#include "DialogKeys.h"
#include "MinimalBar.h"
#include "NewsletterEdit.h"
#include "NewsletterStore.h"
#include "PrinterPreview.h"
#include "db/Datenbank.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

constexpr int kWidth = 833;
constexpr int kHeight = 367;
constexpr int kQuestionIcon = 3;
constexpr int kSendColumn = 3;
// The print preview's kind of a newsletter.
constexpr int kNewsletterPrint = 21;

QPointer<NewsletterManagement>& shared() {
  static QPointer<NewsletterManagement> instance;
  return instance;
}

NewsletterManagement::PrintPreviewFn& printHook() {
  static NewsletterManagement::PrintPreviewFn hook;
  return hook;
}

// Paints each cell over the list's row background in the colour the window
// gives it (the red unsent mark).
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(AlternateList* list, const NewsletterManagement* window)
      : QStyledItemDelegate(list), list_(list), window_(window) {}

  void paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    g->fillRect(option.rect, list_->CellBackgroundColor(index.row()));
    const QString text = index.data().toString();
    const QRect cell = option.rect.adjusted(4, 0, -2, 0);
    const QFontMetrics metrics(option.font);
    g->save();
    g->setClipRect(option.rect);
    g->setFont(option.font);
    g->setPen(window_->CellTextColor(index.row(), index.column()));
    g->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(text, Qt::ElideRight, cell.width()));
    g->restore();
  }

 private:
  AlternateList* list_;
  const NewsletterManagement* window_;
};

QPushButton* button(QWidget* parent, DesignPlacer* placer, const char* name, const QString& caption, QRect r,
                    int edges) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  placer->add(b, r, edges);
  return b;
}

}  // namespace

void NewsletterManagement::setPrintPreview(PrintPreviewFn preview) { printHook() = std::move(preview); }

NewsletterManagement* NewsletterManagement::existing() { return shared().data(); }

NewsletterManagement* NewsletterManagement::NewsletterManagementShared(QWidget* owner) {
  if (!shared()) {
    auto* w = new NewsletterManagement(owner);
    w->setAttribute(Qt::WA_DeleteOnClose);
  }
  return shared().data();
}

NewsletterManagement::NewsletterManagement(QWidget* parent, DatabaseFn database)
    : QDialog(parent), database_(std::move(database)) {
  if (!shared()) shared() = this;
  setObjectName(QStringLiteral("NewsletterManagement"));
  setWindowTitle(QStringLiteral("Newsletter Verwaltung"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setWindowModality(Qt::ApplicationModal);
  buildControls();
  Event_Open();
}

NewsletterManagement::~NewsletterManagement() = default;

std::shared_ptr<SQLiteDatabase> NewsletterManagement::database() const {
  return database_ ? database_() : Datenbank::db();
}

std::shared_ptr<SQLiteDatabase> NewsletterManagement::databaseFor(const QString& refusal) const {
  return database_ ? database_() : Datenbank::forAction(refusal);
}

void NewsletterManagement::buildControls() {
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));
  const int bar = height() - kHeight;
  setMinimumSize(300, 250 + bar);
  setMaximumSize(32000, 32000);
  auto* placer = new DesignPlacer(c, QSize(kWidth, kHeight));
  using P = DesignPlacer;

  NewsletterList = new AlternateList(c);
  NewsletterList->setObjectName(QStringLiteral("NewsletterList"));
  NewsletterList->setColumnCount(4);
  NewsletterList->setHorizontalHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Titel"),
                                             QStringLiteral("Erstellt am"), QStringLiteral("Versendet am")});
  NewsletterList->verticalHeader()->setDefaultSectionSize(24);
  NewsletterList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NewsletterList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QHeaderView* header = NewsletterList->horizontalHeader();
  header->setStretchLastSection(false);
  header->setSectionsMovable(false);
  header->setSectionsClickable(false);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  header->resizeSection(0, 75);
  header->resizeSection(2, 150);
  header->resizeSection(3, 150);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The header captions bold at 12 points.
  QFont headerFont = header->font();
  headerFont.setBold(true);
  headerFont.setPixelSize(12);
  header->setFont(headerFont);
  NewsletterList->setItemDelegate(new CellDelegate(NewsletterList, this));
  placer->add(NewsletterList, {10, 10, 813, 313}, P::All);

  CloseButton = button(c, placer, "CloseButton", QStringLiteral("Schlie\u00DFen"), {728, 335, 95, 20},
                       P::Right | P::Bottom);
  DeleteButton = button(c, placer, "DeleteButton", QStringLiteral("L\u00F6schen"), {10, 335, 95, 20},
                        P::Left | P::Bottom);
  AddButton = button(c, placer, "AddButton", QStringLiteral("Neu"), {117, 335, 95, 20}, P::Left | P::Bottom);
  PrintButton =
      button(c, placer, "PrintButton", QStringLiteral("Drucken"), {621, 335, 95, 20}, P::Right | P::Bottom);
  SendButton =
      button(c, placer, "SendButton", QStringLiteral("Versenden"), {514, 335, 95, 20}, P::Right | P::Bottom);
  // "Versenden" is the default button: Return presses it while it is enabled.
  SendButton->setDefault(true);
  DeleteButton->setEnabled(false);
  PrintButton->setEnabled(false);
  SendButton->setEnabled(false);

  setTabOrder(NewsletterList, CloseButton);
  setTabOrder(CloseButton, DeleteButton);
  setTabOrder(DeleteButton, AddButton);
  setTabOrder(AddButton, PrintButton);
  setTabOrder(PrintButton, SendButton);

  connect(NewsletterList, &QTableWidget::itemSelectionChanged, this,
          [this] { NewsletterList_SelectionChanged(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Pressed(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButton_Pressed(); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddButton_Pressed(); });
  connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButton_Pressed(); });
  connect(SendButton, &QPushButton::clicked, this, [this] { SendButton_Pressed(); });
}

void NewsletterManagement::Event_Open() { UpdateNewsletterList(); }

int NewsletterManagement::selectedRow() const {
  const QList<QTableWidgetItem*> items = NewsletterList->selectedItems();
  return items.isEmpty() ? -1 : items.first()->row();
}

qint64 NewsletterManagement::selectedId() const {
  const int row = selectedRow();
  if (row < 0 || !NewsletterList->item(row, 0)) return 0;
  return NewsletterList->item(row, 0)->text().toLongLong();
}

void NewsletterManagement::UpdateNewsletterList() {
  NewsletterList->clearSelection();
  NewsletterList->setRowCount(0);
  try {
    const std::vector<NewsletterStore::ListEntry> rows =
        NewsletterStore::readList(NewsletterStore::connection(database()));
    for (const NewsletterStore::ListEntry& e : rows) {
      NewsletterList->AddRow({QString::number(e.id), e.subject, e.created, e.sent});
    }
  } catch (const DatabaseException& e) {
    Platform::message(QStringLiteral("Fehler beim Einlesen der Newsletter Daten: ") + e.message());
  }
  NewsletterList->setCurrentItem(nullptr);
  NewsletterList->clearSelection();
  NewsletterList_SelectionChanged();
}

void NewsletterManagement::NewsletterList_SelectionChanged() {
  const int row = selectedRow();
  const bool selected = row >= 0;
  DeleteButton->setEnabled(selected);
  PrintButton->setEnabled(selected);
  const QTableWidgetItem* sent = selected ? NewsletterList->item(row, kSendColumn) : nullptr;
  SendButton->setEnabled(sent && sent->text() == NewsletterStore::kUnsent);
  NewsletterList->viewport()->update();
}

QColor NewsletterManagement::CellTextColor(int row, int column) const {
  const QTableWidgetItem* item = NewsletterList->item(row, column);
  const bool selected = row == selectedRow();
  if (column == kSendColumn && item && item->text() == NewsletterStore::kUnsent && !selected)
    return QColor(255, 0, 0);
  return NewsletterList->CellTextColor(row);
}

void NewsletterManagement::CloseButton_Pressed() { close(); }

void NewsletterManagement::keyPressEvent(QKeyEvent* event) {
  if (ui::escapePressesCancel(event, nullptr)) return;
  QDialog::keyPressEvent(event);
}

void NewsletterManagement::DeleteButton_Pressed() {
  const int row = selectedRow();
  if (row < 0) return;
  // Closed, the list stays as it is.
  const std::shared_ptr<SQLiteDatabase> db = databaseFor(NewsletterEdit::notDeletedText());
  if (!db) return;
  const QString title = NewsletterList->item(row, 1) ? NewsletterList->item(row, 1)->text() : QString();
  const int answer =
      Platform::messageDialog(kQuestionIcon, QString(),
                              QStringLiteral("M\u00F6chten Sie den ausgew\u00E4hlten Newsletter \"") + title +
                                  QStringLiteral("\" wirklich l\u00F6schen?"),
                              QString(), QStringLiteral("Ja"), QString(), QStringLiteral("Nein"));
  if (answer != Platform::ActionButton) return;
  try {
    NewsletterStore::remove(NewsletterStore::connection(db), selectedId());
  } catch (const DatabaseException& e) {
    Platform::message(QStringLiteral("Fehler beim L\u00F6schen des Newsletters: ") + e.message());
  }
  UpdateNewsletterList();
}

void NewsletterManagement::AddButton_Pressed() {
  NewsletterEdit* editor = NewsletterEdit::NewsletterEditShared(this, database_);
  editor->exec();
}

void NewsletterManagement::PrintButton_Pressed() {
  if (!databaseFor(NewsletterEdit::notPrintedText())) return;
  const qint64 id = selectedId();
  if (id != 0) PrintNewsletter(id);
}

void NewsletterManagement::PrintNewsletter(qint64 id) { printPreview(this, id); }

void NewsletterManagement::printPreview(QWidget* over, qint64 id) {
  if (printHook()) {
    printHook()(over, id);
    return;
  }
  // The preview of the newsletter (kind 21), modal until it closes; the two
  // dates play no part for this kind.
  const QDateTime now = VexaTime::systemDate();
  PrinterPreview preview(kNewsletterPrint, now, now, QVariant(id), QString(), over);
  preview.setWindowModality(Qt::ApplicationModal);
  preview.exec();
}

QString NewsletterManagement::sentMessage(const QString& subject, const QDateTime& moment) {
  return QStringLiteral("Der Newsletter \"") + subject + QStringLiteral("\" wurde am ") +
         NewsletterStore::shownMoment(moment) + QStringLiteral(" erfolgreich versendet.");
}

QString NewsletterManagement::sentExplanation() {
  return QStringLiteral("M\u00F6chten Sie den Newsletter nun drucken?");
}

void NewsletterManagement::offerPrint(qint64 id, const QString& subject, const QDateTime& moment,
                                      QWidget* over) {
  const int answer =
      Platform::messageDialog(kQuestionIcon, QString(), sentMessage(subject, moment), sentExplanation(),
                              QStringLiteral("Ja"), QString(), QStringLiteral("Nein"));
  if (answer == Platform::ActionButton) printPreview(over, id);
}

bool NewsletterManagement::MarkAsSent(qint64 id) {
  // One moment for the stored value and the confirmation.
  const QDateTime moment = VexaTime::getDate();
  QString subject;
  try {
    subject = NewsletterStore::markSent(NewsletterStore::connection(database()), id, moment);
  } catch (const DatabaseException& e) {
    Platform::message(QStringLiteral("Fehler beim Laden des Newsletters: ") + e.message());
    return false;
  }
  UpdateNewsletterList();
  offerPrint(id, subject, moment, this);
  return true;
}

void NewsletterManagement::SendButton_Pressed() {
  // Closed, nothing is marked and the list stays as it is.
  if (!databaseFor(NewsletterEdit::notSentText())) return;
  const qint64 id = selectedId();
  if (id != 0) MarkAsSent(id);
  SendButton->setEnabled(false);
}
