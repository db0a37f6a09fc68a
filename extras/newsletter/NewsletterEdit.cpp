// The newsletter editor: window, opening, enabling, saving, sending.
#include "NewsletterEdit.h"

#include "AlternateList.h"
#include "DesignPlacer.h"
#include "MinimalBar.h"
#include "NewsletterLetterhead.h"
#include "NewsletterStore.h"
#include "RecipientFilter.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "DialogKeys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 500;
constexpr int kContentTab = 1;

QPointer<NewsletterEdit>& shared() {
  static QPointer<NewsletterEdit> instance;
  return instance;
}

QPushButton* button(QWidget* parent, DesignPlacer* placer, const char* name, const QString& caption, QRect r,
                    int edges) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAutoDefault(false);
  placer->add(b, r, edges);
  return b;
}

QLabel* label(QWidget* parent, DesignPlacer* placer, const char* name, const QString& text, QRect r,
              int edges) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  placer->add(l, r, edges);
  return l;
}

}  // namespace

NewsletterEdit* NewsletterEdit::existing() { return shared().data(); }

NewsletterEdit* NewsletterEdit::NewsletterEditShared(QWidget* owner, DatabaseFn database) {
  if (!shared()) {
    auto* w = new NewsletterEdit(owner, std::move(database));
    w->setAttribute(Qt::WA_DeleteOnClose);
  }
  return shared().data();
}

NewsletterEdit::NewsletterEdit(QWidget* parent, DatabaseFn database)
    : QDialog(parent), database_(std::move(database)) {
  if (!shared()) shared() = this;
  setObjectName(QStringLiteral("NewsletterEdit"));
  setWindowTitle(QStringLiteral("Newsletter"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::CustomizeWindowHint);
  setWindowModality(Qt::ApplicationModal);
  buildControls();
  Event_Open();
}

NewsletterEdit::~NewsletterEdit() = default;

std::shared_ptr<SQLiteDatabase> NewsletterEdit::databaseFor(const QString& refusal) const {
  return database_ ? database_() : Datenbank::forAction(refusal);
}

void NewsletterEdit::buildControls() {
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));
  const int bar = height() - kHeight;
  setMinimumSize(64, 64 + bar);
  setMaximumSize(32000, 32000);
  auto* placer = new DesignPlacer(c, QSize(kWidth, kHeight));
  using P = DesignPlacer;

  NewsletterPanel = new QTabWidget(c);
  NewsletterPanel->setObjectName(QStringLiteral("NewsletterPanel"));
  QWidget* pages[3];
  const QString tabs[3] = {QStringLiteral("Empf\u00E4nger"), QStringLiteral("Inhalt"),
                           QStringLiteral("Anh\u00E4nge")};
  for (int i = 0; i < 3; ++i) {
    pages[i] = new QWidget();
    pages[i]->setObjectName(QStringLiteral("NewsletterPanelPage%1").arg(i));
    NewsletterPanel->addTab(pages[i], tabs[i]);
    placer->watchPage(pages[i]);
  }
  placer->add(NewsletterPanel, {20, 20, 660, 428}, P::All);

  SaveButton =
      button(c, placer, "SaveButton", QStringLiteral("Speichern"), {371, 460, 95, 20}, P::Right | P::Bottom);
  SendButton =
      button(c, placer, "SendButton", QStringLiteral("Versenden"), {478, 460, 95, 20}, P::Right | P::Bottom);
  CloseButton = button(c, placer, "CloseButton", QStringLiteral("Schlie\u00DFen"), {585, 460, 95, 20},
                       P::Right | P::Bottom);
  SaveButton->setEnabled(false);
  SendButton->setEnabled(false);

  buildRecipientsTab(pages[0], placer);
  buildContentTab(pages[1], placer);
  buildAttachmentsTab(pages[2], placer);
  NewsletterPanel->setCurrentIndex(0);

  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Pressed(); });
  connect(SendButton, &QPushButton::clicked, this, [this] { SendButton_Pressed(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButton_Pressed(); });
  connect(NewsletterPanel, &QTabWidget::currentChanged, this,
          [this](int i) { NewsletterPanel_PanelChanged(i); });
}

void NewsletterEdit::buildRecipientsTab(QWidget* page, DesignPlacer* placer) {
  using P = DesignPlacer;
  AttributesBox = new QGroupBox(QStringLiteral("Empf\u00E4nger nach Attributen filtern"), page);
  AttributesBox->setObjectName(QStringLiteral("AttributesBox"));
  placer->add(AttributesBox, {40, 58, 620, 197}, P::Left | P::Right | P::Top);

  // The boxes at their places: the left column top to bottom, the opt-out
  // at the top of the right column and the customer card below it.
  const QPoint places[RecipientFilter::kBoxCount] = {{60, 94},  {60, 126},  {60, 158}, {60, 190},
                                                     {60, 222}, {307, 126}, {307, 94}};
  QFont small = AttributesBox->font();
  small.setPixelSize(11);
  for (int i = 0; i < RecipientFilter::kBoxCount; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(RecipientFilter::boxes()[size_t(i)].caption), AttributesBox);
    box->setObjectName(QStringLiteral("AttributesCheck"));
    box->setProperty("index", i);
    box->setFont(small);
    placer->add(box, QRect(places[i], QSize(170, 20)), P::Left | P::Top);
    AttributesCheck[size_t(i)] = box;
    connect(box, &QCheckBox::toggled, this, [this, box] { AttributesCheck_ValueChanged(box); });
  }
  AttributesCheck[RecipientFilter::kOptOutBox]->setEnabled(false);

  CustomerList = new QTableWidget(page);
  CustomerList->setObjectName(QStringLiteral("CustomerList"));
  CustomerList->setTabKeyNavigation(false);
  CustomerList->setColumnCount(5);
  CustomerList->setHorizontalHeaderLabels({QStringLiteral("Knd.-Nr."), QStringLiteral("Vorname"),
                                           QStringLiteral("Nachname/Firma"), QStringLiteral("PLZ"),
                                           QStringLiteral("Stadt")});
  CustomerList->verticalHeader()->setVisible(false);
  CustomerList->verticalHeader()->setDefaultSectionSize(18);
  CustomerList->setSelectionBehavior(QAbstractItemView::SelectRows);
  CustomerList->setSelectionMode(QAbstractItemView::SingleSelection);
  CustomerList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CustomerList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CustomerList->setShowGrid(false);
  CustomerList->horizontalHeader()->setStretchLastSection(true);
  CustomerList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const int widths[4] = {80, 140, 200, 60};
  for (int i = 0; i < 4; ++i) CustomerList->setColumnWidth(i, widths[i]);
  placer->add(CustomerList, {40, 267, 620, 161}, P::All);
}

void NewsletterEdit::buildContentTab(QWidget* page, DesignPlacer* placer) {
  using P = DesignPlacer;
  label(page, placer, "FromLabel", QStringLiteral("Von:"), {40, 58, 65, 20}, P::Left | P::Top);
  FromField = new QLineEdit(page);
  FromField->setObjectName(QStringLiteral("FromField"));
  FromField->setReadOnly(true);
  placer->add(FromField, {117, 58, 543, 22}, P::Left | P::Right | P::Top);
  label(page, placer, "SubjectLabel", QStringLiteral("Betreff:"), {40, 90, 65, 20}, P::Left | P::Top);
  SubjectField = new QLineEdit(page);
  SubjectField->setObjectName(QStringLiteral("SubjectField"));
  SubjectField->setMaxLength(32767 * 1024);
  placer->add(SubjectField, {117, 90, 543, 22}, P::Left | P::Right | P::Top);
  ContentArea = new QPlainTextEdit(page);
  ContentArea->setObjectName(QStringLiteral("ContentArea"));
  ContentArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ContentArea->setTabChangesFocus(true);
  placer->add(ContentArea, {40, 122, 620, 306}, P::All);
  setTabOrder(FromField, SubjectField);
  setTabOrder(SubjectField, ContentArea);

  connect(FromField, &QLineEdit::textChanged, this, [this] { SetSaveButton(); });
  connect(SubjectField, &QLineEdit::textChanged, this, [this] { SetSaveButton(); });
  connect(ContentArea, &QPlainTextEdit::textChanged, this, [this] { SetSaveButton(); });
}

void NewsletterEdit::Event_Open() {
  oJSONContent = NewsletterContent();
  // The main database is connected again (its own message on failure).
  if (!database_) Datenbank::Open();
  FilterCustomers();
  FromField->setText(PrefDoc::get(QStringLiteral("company.EditEmail")));
}

void NewsletterEdit::keyPressEvent(QKeyEvent* event) {
  if (ui::escapePressesCancel(event, nullptr)) return;
  QDialog::keyPressEvent(event);
}

void NewsletterEdit::SetSaveButton() {
  const bool enable =
      !SubjectField->text().isEmpty() && !ContentArea->toPlainText().isEmpty() && !SendButton->isEnabled();
  SaveButton->setEnabled(enable);
  AddButton->setEnabled(enable);
}

void NewsletterEdit::NewsletterPanel_PanelChanged(int index) {
  if (index == kContentTab && SubjectField->text().isEmpty()) SubjectField->setFocus();
}

void NewsletterEdit::DisableFields() {
  FromField->setEnabled(false);
  SubjectField->setEnabled(false);
  ContentArea->setReadOnly(true);
}

void NewsletterEdit::SaveButton_Pressed() {
  // Closed, the store is told about once and the editor stays composing.
  const std::shared_ptr<SQLiteDatabase> db = databaseFor(notSavedText());
  if (!db) return;
  oJSONContent.setText(ContentArea->toPlainText());
  oJSONContent.setFrom(FromField->text());
  oJSONContent.setRecipients(Recipients);
  if (!Attachments.isEmpty()) oJSONContent.setAttachments(Attachments);
  try {
    NewsletterID_ = NewsletterStore::insert(NewsletterStore::connection(db), SubjectField->text(),
                                            oJSONContent, VexaTime::getDate());
  } catch (const DatabaseException& e) {
    // Nothing was stored: the editor stays composing, with everything typed.
    Platform::message(QStringLiteral("Fehler beim Speichern des Newsletters: ") + e.message());
    SetSaveButton();
    return;
  }
  if (NewsletterManagement* list = NewsletterManagement::existing()) list->UpdateNewsletterList();
  SendButton->setEnabled(true);
  SaveButton->setEnabled(false);
}

void NewsletterEdit::SendButton_Pressed() {
  // Closed, nothing is sent and the editor stays as it is.
  const std::shared_ptr<SQLiteDatabase> db = databaseFor(notSentText());
  if (!db) return;
  DisableFields();
  const QDateTime moment = VexaTime::getDate();
  const NewsletterStore::EditorState state{SubjectField->text(), FromField->text(),
                                           ContentArea->toPlainText(), Recipients, Attachments};
  try {
    NewsletterStore::sendFromEditor(NewsletterStore::connection(db), NewsletterID_, state, moment);
  } catch (const DatabaseException& e) {
    Platform::message(QStringLiteral("Fehler beim Laden des Newsletters: ") + e.message());
    SendButton->setEnabled(false);
    return;
  }
  if (NewsletterManagement* list = NewsletterManagement::existing()) list->UpdateNewsletterList();
  // The confirmation names the subject as the field shows it.
  NewsletterManagement::offerPrint(NewsletterID_, SubjectField->text(), moment, this);
  AddButton->setEnabled(false);
  DeleteButton->setEnabled(false);
  HasSent = true;
  SendButton->setEnabled(false);
}

void NewsletterEdit::CloseButton_Pressed() { close(); }

void NewsletterEdit::DrawFooter(QPainter& g, double x0, int x1, double y, double sx, double sy) {
  NewsletterLetterhead::drawFooter(g, x0, x1, y, sx, sy);
}

void NewsletterEdit::DrawLogo(QPainter& g, int x, int y, int size) {
  NewsletterLetterhead::drawLogo(g, x, y, size);
}
