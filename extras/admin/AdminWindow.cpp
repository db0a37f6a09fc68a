// The administration window: the group "Kassenvorgänge" with the day copy,
// the list of all cash sales and the logo canvas.
#include "AdminWindow.h"

#include "AdminLogo.h"
#include "CashSalesDayCopy.h"
#include "DateTyping.h"
#include "MaskedField.h"
#include "MinimalBar.h"
#include "db/Datenbank.h"
#include "global/Vazizodu.h"
#include "global/VazizoduFormat.h"
#include "global/VazizoduState.h"
#include "global/VexaTime.h"
#include "importcalc/ImportCalc.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The size of the content area when the window opens; buildControls adds the menu bar's own height
// on top of kHeight.
constexpr int kWidth = 724;
constexpr int kHeight = 400;
const QString kRolledBack = QStringLiteral("Die letze Änderung der Datenbank wurde rückgängig gemscht");

// Goes by the name alone: the part after the last dot, in lower case, so "Foto.neu.JPG" counts as
// "jpg". The file's content is not looked at here.
bool pictureFile(const QString& path) {
  static const QStringList kinds = {QStringLiteral("jfif"), QStringLiteral("jpe"), QStringLiteral("jpeg"),
                                    QStringLiteral("jpg"), QStringLiteral("png")};
  return kinds.contains(QFileInfo(path).suffix().toLower());
}

// The logo canvas: draws the window's logo and hands drops of pictures and
// picture files to the window.
class LogoCanvas : public QWidget {
 public:
  LogoCanvas(AdminWindow* window, QWidget* parent) : QWidget(parent), window_(window) {
    setAcceptDrops(true);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  // The canvas keeps no picture of its own and asks the window at each paint, so after Logo
  // changes an update() of the canvas is enough.
  void paintEvent(QPaintEvent*) override {
    const QImage& logo = window_->logo();
    if (logo.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(AdminWindow::logoPlace(size(), logo.size()), logo);
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (accepts(*e->mimeData())) e->acceptProposedAction();
  }
  // The same test as on entering the canvas is made again before the data is handed over; refused
  // data never reaches Canvas1_DropObject.
  void dropEvent(QDropEvent* e) override {
    if (!accepts(*e->mimeData())) return;
    e->acceptProposedAction();
    window_->Canvas1_DropObject(*e->mimeData());
  }

 private:
  // Only the first address of the data is looked at, as in Canvas1_DropObject: without image data,
  // a text file followed by a PNG is refused.
  static bool accepts(const QMimeData& data) {
    if (data.hasImage()) return true;
    const QList<QUrl> urls = data.urls();
    return !urls.isEmpty() && urls.first().isLocalFile() && pictureFile(urls.first().toLocalFile());
  }
  AdminWindow* window_;
};

}  // namespace

// places_ is set before the body runs because Event_Open already reads the database and the folder
// through it. The controls must be built before Event_Open, which fills the popup, the list and
// the canvas.
AdminWindow::AdminWindow(QWidget* parent, Places places) : QDialog(parent), places_(std::move(places)) {
  setObjectName(QStringLiteral("AdminWindow"));
  setWindowTitle(QStringLiteral("Admin"));
  setWindowFlag(Qt::Sheet, true);
  // Without the title bar's close button the window is left through WinCloseButton or reject(),
  // and both are held back while a run has that button off.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  setWindowModality(Qt::WindowModal);
  setMinimumSize(64, 64);
  buildControls();
  Event_Open();
}

AdminWindow::~AdminWindow() {
  // A window closed in the middle of a run leaves nothing half done.
  if (running_ && runDb_ && runDb_->InTransaction()) runDb_->RollbackTransaction();
}

// Creates the controls first and connects them last, so the starting values set on the way call no
// handler. What a handler would have done for a starting value is therefore set by hand here.
void AdminWindow::buildControls() {
  auto* bar = MinimalBar::Create(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(bar);
  auto* content = new QWidget(this);
  layout->addWidget(content);
  resize(kWidth, kHeight + bar->sizeHint().height());

  GroupBox1 = new QGroupBox(QStringLiteral("Kassenvorgänge"), content);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  DatePopup = new QComboBox(GroupBox1);
  DatePopup->setObjectName(QStringLiteral("DatePopup"));
  Label1 = new QLabel(QStringLiteral("->"), GroupBox1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  DateControl1 = new ui::DateEdit(GroupBox1);
  DateControl1->setObjectName(QStringLiteral("DateControl1"));
  RepeatNextDates =
      new QCheckBox(QStringLiteral("Zeitabstand auf alle folgenden Daten übertragen"), GroupBox1);
  RepeatNextDates->setObjectName(QStringLiteral("RepeatNextDates"));
  IntervalLabel = new QLabel(QStringLiteral("bitte Zieldatum auswählen"), GroupBox1);
  IntervalLabel->setObjectName(QStringLiteral("IntervalLabel"));
  EditCopyFactor = new MaskedField(GroupBox1);
  EditCopyFactor->setObjectName(QStringLiteral("EditCopyFactor"));
  EditCopyFactor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditCopyFactor->setPlaceholderText(QStringLiteral("Inflationsfaktor"));
  // Matches the price box, which is checked below before its signal is connected:
  // CheckUseCurrentPrices_Action does not run for it. The field stays empty, so its placeholder
  // shows until the user first toggles the box.
  EditCopyFactor->setEnabled(false);
  for (const char* mask : {"#,###", "####", "-####", "##,###", "-##,###", "-#,###"})
    EditCopyFactor->setMask(QString::fromLatin1(mask));
  CheckUseCurrentPrices = new QCheckBox(QStringLiteral("aktuelle Artikelpreise verwenden"), GroupBox1);
  CheckUseCurrentPrices->setObjectName(QStringLiteral("CheckUseCurrentPrices"));
  CheckUseCurrentPrices->setChecked(true);
  CkeckDeleteOriginals = new QCheckBox(QStringLiteral("Originaldaten löschen"), GroupBox1);
  CkeckDeleteOriginals->setObjectName(QStringLiteral("CkeckDeleteOriginals"));
  ProgressBar1 = new QProgressBar(GroupBox1);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(false);
  DateButton = new QPushButton(QStringLiteral("Datum übertragen"), GroupBox1);
  DateButton->setObjectName(QStringLiteral("DateButton"));
  DateButton->setEnabled(false);
  // In a dialog a push button is an auto-default button unless told otherwise; with this off, the
  // Enter key in a field does not start a copy run.
  DateButton->setAutoDefault(false);

  Listbox1 = new QTreeWidget(content);
  Listbox1->setObjectName(QStringLiteral("Listbox1"));
  Listbox1->setRootIsDecorated(false);
  Listbox1->setAlternatingRowColors(true);
  Listbox1->setColumnCount(3);
  Listbox1->setHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Betrag"), QStringLiteral("Benutzer")});
  Listbox1->setColumnWidth(0, 150);
  Listbox1->setColumnWidth(1, 100);
  Listbox1->header()->setStretchLastSection(true);
  Listbox1->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);

  Canvas1 = new LogoCanvas(this, content);
  Canvas1->setObjectName(QStringLiteral("Canvas1"));

  WinCloseButton = new QPushButton(QStringLiteral("Schließen"), content);
  WinCloseButton->setObjectName(QStringLiteral("WinCloseButton"));
  WinCloseButton->setAutoDefault(false);

  updatetimer = new QTimer(this);
  updatetimer->setObjectName(QStringLiteral("updatetimer"));
  // The progress bar is not driven by the copy steps; while the timer runs, it is brought up to
  // date five times a second.
  updatetimer->setInterval(200);

  connect(DateControl1, &QDateEdit::dateChanged, this, [this] { DateControl1_ValueChanged(); });
  // This signal also comes when code changes the index. CheckfornextDate relies on that: moving
  // the popup on to the next day is what updates CopyDate.
  connect(DatePopup, &QComboBox::currentIndexChanged, this, [this] { DatePopup_Change(); });
  connect(CheckUseCurrentPrices, &QCheckBox::toggled, this, [this] { CheckUseCurrentPrices_Action(); });
  connect(CkeckDeleteOriginals, &QCheckBox::toggled, this, [this] { CkeckDeleteOriginals_Action(); });
  connect(DateButton, &QPushButton::clicked, this, [this] { DateButton_Action(); });
  connect(WinCloseButton, &QPushButton::clicked, this, [this] { QDialog::reject(); });
  connect(updatetimer, &QTimer::timeout, this, [this] { updatetimer_Action(); });

  // The date control opens on the system clock's day, before the popup has
  // rows.
  DateControl1->setDate(VexaTime::systemDate().date());
  layoutControls();
}

// The content widget has no layout manager, so each control is placed by hand, once at the end of
// buildControls and again on each resize. GroupBox1 must exist, since the content widget is
// reached through it.
void AdminWindow::layoutControls() {
  QWidget* content = GroupBox1->parentWidget();
  const int w = std::max(content->width(), 64);
  const int h = std::max(content->height(), 64);
  GroupBox1->setGeometry(10, 8, std::max(w - 20, 10), 112);
  DatePopup->setGeometry(10, 24, 226, 24);
  Label1->setGeometry(238, 24, 20, 24);
  DateControl1->setGeometry(260, 24, 120, 24);
  RepeatNextDates->setGeometry(390, 24, 306, 24);
  IntervalLabel->setGeometry(10, 52, 240, 22);
  EditCopyFactor->setGeometry(260, 52, 120, 22);
  CheckUseCurrentPrices->setGeometry(390, 52, 306, 22);
  CkeckDeleteOriginals->setGeometry(10, 80, 240, 22);
  ProgressBar1->setGeometry(260, 82, 120, 18);
  DateButton->setGeometry(390, 78, 160, 26);
  // The list and the logo canvas are 196 points high at the design height
  // of 400 and grow with the window.
  const int listTop = 130;
  // At the design size of 724 by 400 this gives 400 - 130 - 74 = 196, a square canvas at x = 518,
  // and the list is 724 - 20 - 196 - 12 = 496 wide. The lower bound of 10 keeps the height
  // positive in a very small window.
  const int lowerHeight = std::max(h - listTop - 74, 10);
  Canvas1->setGeometry(w - 10 - 196, listTop, 196, lowerHeight);
  Listbox1->setGeometry(10, listTop, std::max(w - 20 - 196 - 12, 10), lowerHeight);
  WinCloseButton->setGeometry(w - 10 - 90, h - 34, 90, 26);
}

void AdminWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layoutControls();
}

// Returns null while no database is available; InitPopUp and InitLB then leave their controls
// empty without a message.
std::shared_ptr<SQLiteDatabase> AdminWindow::database() const {
  return places_.database ? places_.database() : Datenbank::db();
}

// A database function given in places_ wins here too, and `refusal` is then not used.
std::shared_ptr<SQLiteDatabase> AdminWindow::databaseFor(const QString& refusal) const {
  return places_.database ? places_.database() : Datenbank::forAction(refusal);
}

QString AdminWindow::workingFolder() const {
  return places_.workingFolder.isEmpty() ? Vazizodu::WorkingDirectory().nativePath() : places_.workingFolder;
}

QString AdminWindow::manifest() const {
  return places_.manifest.isEmpty() ? Vazizodu::manifestfile().nativePath() : places_.manifest;
}

void AdminWindow::Event_Open() {
  InitPopUp();
  LoadLogo();
  InitLB();
}

// ---- logo ----

QRectF AdminWindow::logoPlace(QSize canvas, QSize picture) {
  // A picture with no width or height would lead to a division by zero below.
  if (picture.isEmpty()) return QRectF();
  // The smaller ratio fits the whole picture in and keeps its proportions. On a canvas of 196 by
  // 196, a 400 by 200 picture gets min(0.98, 0.49) = 0.49 and is drawn 196 by 98.
  const double scale =
      std::min(double(canvas.height()) / picture.height(), double(canvas.width()) / picture.width());
  const double w = picture.width() * scale;
  const double h = picture.height() * scale;
  // Flush with the right edge and centred vertically: a 100 by 200 picture on a 196 by 196 canvas
  // is drawn 98 by 196 starting at x = 98, and the 196 by 98 one starts at y = 49.
  return QRectF(canvas.width() - w, canvas.height() / 2.0 - h / 2.0, w, h);
}

void AdminWindow::LoadLogo() {
  const QImage image = AdminLogo::load(workingFolder());
  // When no logo can be read, the one already shown stays instead of being blanked.
  if (!image.isNull()) Logo = image;
  Canvas1->update();
}

// Runs after the logo file has been exchanged; a failure here is reported, but the new logo file
// stays.
void AdminWindow::Changemanifest(const QString& name) {
  if (!AdminLogo::changeManifest(manifest(), name))
    Platform::message(QStringLiteral("Updatefehler\n\nWährend des Manifest-Updates gab es einen Fehler."));
}

void AdminWindow::Canvas1_DropObject(const QMimeData& dropped) {
  QString file;
  const QList<QUrl> urls = dropped.urls();
  if (!urls.isEmpty() && urls.first().isLocalFile()) file = urls.first().toLocalFile();
  QImage picture;
  // The picture data is used only when there is no local file, so a drop that offers both is
  // copied as a file.
  if (file.isEmpty() && dropped.hasImage()) picture = qvariant_cast<QImage>(dropped.imageData());
  if (!file.isEmpty() || !picture.isNull()) {
    QString name;
    if (!AdminLogo::replace(workingFolder(), file, picture, name)) {
      Platform::message(QStringLiteral("Bildfehler\n\nDas neue Logo konnte nicht ersetzt werden."));
      return;
    }
    // The manifest may name the new file only once it is in place, so a failed replacement returns
    // before this. `name` was filled in by AdminLogo::replace.
    Changemanifest(name);
  }
  LoadLogo();
}

// ---- days and cash sales ----

AdminWindow::Span AdminWindow::spanBetween(const QDate& from, const QDate& to) {
  // A target before the source is measured the other way round and negated, so the parts of a span
  // are all zero or more, or all zero or less. The recursion goes one level deep, as the swapped
  // dates are in order.
  if (to < from) {
    const Span back = spanBetween(to, from);
    return {-back.years, -back.months, -back.days};
  }
  int months = (to.year() - from.year()) * 12 + (to.month() - from.month());
  // Counts whole months only. From 31 January to 1 March 2024 the month numbers differ by 2, but
  // 31 March is past the target, so 1 month is left. 31 January plus one month is 29 February, and
  // one day remains: 0 years, 1 month, 1 day.
  if (from.addMonths(months) > to) --months;
  const int days = static_cast<int>(from.addMonths(months).daysTo(to));
  return {months / 12, months % 12, days};
}

QDate AdminWindow::addSpan(const QDate& from, const Span& span) {
  // Years, months and days are added in this order, and Qt moves a day the month does not have
  // back to the month's last. 31 January 2024 plus 1 month and 1 day goes through 29 February to 1
  // March.
  return from.addYears(span.years).addMonths(span.months).addDays(span.days);
}

void AdminWindow::InitPopUp() {
  // Clearing and filling would call DatePopup_Change for index changes on the way. Signals stay
  // blocked until the method returns, which is why the handler is called directly at the end.
  const QSignalBlocker quiet(DatePopup);
  DatePopup->clear();
  const auto db = database();
  if (!db) return;
  // The ascending order matters beyond display: CheckfornextDate takes the row after the current
  // one as the next later day.
  const auto days = db->SelectSQL(
      QStringLiteral("SELECT DISTINCT datest FROM cashsales WHERE datest IS NOT NULL ORDER BY datest"));
  if (!days) return;
  const QLocale german(QLocale::German, QLocale::Germany);
  for (const QVariantList& r : days->Rows()) {
    // A day that does not read as a date has no place in the popup.
    const QDate day = QDate::fromString(r.value(0).toString().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) continue;
    // The date itself travels as the row's data; the handlers read that and never parse the German
    // text.
    DatePopup->addItem(german.toString(day, QStringLiteral("dddd, d. MMMM yyyy")), day);
  }
  if (DatePopup->count() > 0) {
    DatePopup->setCurrentIndex(0);
    DatePopup_Change();
  }
}

void AdminWindow::InitLB() {
  Listbox1->clear();
  const auto db = database();
  if (!db) return;
  const auto sales = db->SelectSQL(
      QStringLiteral("SELECT datetime, totalamount, username FROM cashsales ORDER BY datetime"));
  if (!sales) return;
  // The rows are collected first and handed over in one call; from then on the tree owns them.
  QList<QTreeWidgetItem*> rows;
  for (const QVariantList& r : sales->Rows()) {
    const QDateTime when =
        QDateTime::fromString(r.value(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    auto* item = new QTreeWidgetItem;
    // A time that does not read in the expected form is shown as it is stored, so no sale is
    // missing from the list.
    item->setText(
        0, when.isValid() ? when.toString(QStringLiteral("dd.MM.yy HH:mm:ss")) : r.value(0).toString());
    item->setText(1, Vazizodu::CurrencyFormat(r.value(1).toDouble()) + QStringLiteral(" €"));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(2, r.value(2).toString());
    rows << item;
  }
  Listbox1->addTopLevelItems(rows);
}

void AdminWindow::DatePopup_Change() {
  // With no row selected, CopyDate keeps its last value.
  if (DatePopup->currentIndex() >= 0) CopyDate = DatePopup->currentData().toDate();
}

void AdminWindow::DateControl1_ValueChanged() {
  // Without a source day there is no span to measure. This also covers the first date set in
  // buildControls: the button stays off and the label keeps its prompt.
  if (DatePopup->currentIndex() < 0) return;
  Interval = spanBetween(DatePopup->currentData().toDate(), DateControl1->date());
  haveInterval_ = true;
  IntervalLabel->setText(QString::number(Interval.years) + QStringLiteral(" Jahre, ") +
                         QString::number(Interval.months) + QStringLiteral(" Monate, ") +
                         QString::number(Interval.days) + QStringLiteral(" Tage"));
  // One run at a time: the start button stays off while a run is going.
  if (!running_) DateButton->setEnabled(true);
  setToDate = DateControl1->date();
}

void AdminWindow::CheckUseCurrentPrices_Action() {
  CheckPrizes = CheckUseCurrentPrices->isChecked();
  EditCopyFactor->setEnabled(!CheckPrizes);
  // The factor falls back to 1 as soon as current prices are used; unticking the box later starts
  // from that 1.
  if (CheckPrizes) EditCopyFactor->setText(QStringLiteral("1"));
}

void AdminWindow::CkeckDeleteOriginals_Action() { DeleteOriginals = CkeckDeleteOriginals->isChecked(); }

// Checks the input and opens one transaction for the whole run, however many days it covers. From
// there startDay, stepDay and CheckfornextDate pass control on through the event loop until
// CleanupThread commits or a failure rolls back every day copied so far.
void AdminWindow::DateButton_Action() {
  if (running_) return;
  // Closed (the web shop holds the store), nothing starts and every
  // control stays as it is.
  const std::shared_ptr<SQLiteDatabase> db = databaseFor(notCopiedText());
  if (!db) return;
  DatePopup->setEnabled(false);
  DateControl1->setEnabled(false);
  double factor = 1.0;
  if (!CheckUseCurrentPrices->isChecked()) {
    // Any factor but 0 counts, a negative one too.
    factor = ImportCalc::readAmount(EditCopyFactor->text());
    if (factor == 0.0) {
      const int answer = Platform::messageRK(
          QStringLiteral("Kein Inflationsfaktor\n\nSollen die Beträge 1:1 übernommen werden?"), 2 | 4, 0,
          QString());
      // "Nein": nothing starts; the day popup and the date stay disabled
      // until a later run has ended or the window closes.
      if (answer != 6) return;
      EditCopyFactor->setText(QStringLiteral("1"));
      factor = 1.0;
    }
  }
  InflationFactor = factor;
  ProgressBar1->setVisible(true);
  const int maximum = RepeatNextDates->isChecked() ? DatePopup->count() - 2 - DatePopup->currentIndex() : 0;
  // Without repetition the range is 0 to 0, which Qt shows as a busy indicator. At the last of
  // five days the maximum works out as 5 - 2 - 4 = -1 and is raised to 0.
  ProgressBar1->setRange(0, std::max(maximum, 0));
  // Kept because CheckfornextDate moves the date control during the run; CleanupThread puts this
  // date back.
  Originaldate = DateControl1->date();

  runDb_ = db;
  if (!runDb_->BeginTransaction()) {
    if (runDb_) runDb_->RollbackTransaction();
    // The message is shown from the event loop, after this click handler has returned. ThreadError
    // then releases runDb_ and turns the buttons on again.
    QTimer::singleShot(0, this, [this] { ThreadError(QStringLiteral("Datenbank Transaction-Fehler")); });
    return;
  }
  // Every day of the run copies from what stood before its first copy.
  QString error;
  if (!CashSalesDayCopy::standingSales(*runDb_, standing_, error)) {
    runDb_->RollbackTransaction();
    QTimer::singleShot(0, this, [this, error] { ThreadError(error); });
    return;
  }
  // Set only once the transaction is open and the standing sales are read. stepDay, the destructor
  // and the date handler all go by this flag.
  running_ = true;
  updatetimer->start();
  WinCloseButton->setEnabled(false);
  DateButton->setEnabled(false);
  startDay();
}

// ---- the run: one source day at a time, one sale per turn of the event loop ----

void AdminWindow::startDay() {
  // Uses CopyDate and setToDate as they stand now, so both must be set before the call. The day
  // copy is handed the database and the address of standing_; the window lets go of either only
  // after day_ has been reset.
  day_ = std::make_unique<CashSalesDayCopy>(*runDb_, CopyDate.toString(Qt::ISODate),
                                            setToDate.toString(Qt::ISODate), InflationFactor,
                                            CashSalesDayCopy::kAdministration, CashSalesDayCopy::DrawFn(), &standing_);
  QString error;
  if (!day_->prepare(error)) {
    failRun(error);
    return;
  }
  // Returning to the event loop between steps keeps the window painting and the progress timer
  // firing. With `this` as context, a waiting step is dropped when the window is destroyed.
  QTimer::singleShot(0, this, [this] { stepDay(); });
}

void AdminWindow::stepDay() {
  // A step may still be waiting when the run has ended; it then does nothing.
  if (!running_ || !day_) return;
  if (day_->finished()) {
    // Dropped before the next day is looked for, so at most one day copy exists at a time.
    day_.reset();
    QTimer::singleShot(0, this, [this] { CheckfornextDate(); });
    return;
  }
  QString error;
  // Handles one sale per call. Both switches are passed afresh each time from the members the
  // check box handlers write.
  if (!day_->copyNext(CheckPrizes, DeleteOriginals, error)) {
    failRun(error);
    return;
  }
  QTimer::singleShot(0, this, [this] { stepDay(); });
}

// Ends a run that has already started. The rollback happens at once, the message follows from the
// event loop; running_ stays true until ThreadError has shown it, so no second run can start in
// between.
void AdminWindow::failRun(const QString& message) {
  day_.reset();
  if (runDb_) runDb_->RollbackTransaction();
  QTimer::singleShot(0, this, [this, message] { ThreadError(message); });
}

// Expects the rollback to have been done by the caller, as its message tells the user so.
void AdminWindow::ThreadError(const QString& message) {
  VexaSystem::DebugLog(QStringLiteral("Copy2Date: ") + message);
  Platform::message(message + QStringLiteral("\n\n") + kRolledBack);
  // The run is over (already rolled back); the window can now be closed,
  // and a new run started. The other controls stay as the run left them.
  running_ = false;
  runDb_.reset();
  standing_.clear();
  WinCloseButton->setEnabled(true);
  DateButton->setEnabled(true);
}

void AdminWindow::CheckfornextDate() {
  // The run ends after one day without repetition, or when the popup stands on its last row.
  if (!RepeatNextDates->isChecked() || DatePopup->currentIndex() >= DatePopup->count() - 1) {
    CleanupThread();
    return;
  }
  // Setting the date control below calls DateControl1_ValueChanged, which measures Interval anew,
  // and the result can differ. With a span of -1 month, 31 March 2023 goes to 28 February, which
  // measures as -1 month and -3 days. Restoring the saved span gives every later day the same
  // shift.
  const Span span = Interval;
  // Works although the popup is disabled for the user; its signal sets CopyDate to the new source
  // day before startDay reads it.
  DatePopup->setCurrentIndex(DatePopup->currentIndex() + 1);
  DateControl1->setDate(addSpan(DatePopup->currentData().toDate(), span));
  // A date the control cannot show (outside its range) still counts.
  setToDate = addSpan(DatePopup->currentData().toDate(), span);
  Interval = span;
  startDay();
}

void AdminWindow::CleanupThread() {
  // The only commit of the run. If it fails, everything is rolled back and ThreadError does the
  // tidying, so the lists are not reloaded.
  if (runDb_ && !runDb_->CommitTransaction()) {
    runDb_->RollbackTransaction();
    ThreadError(QStringLiteral("Datenbank Transaction-Schreibfehler"));
    return;
  }
  running_ = false;
  runDb_.reset();
  standing_.clear();
  // Read again because the run has changed which days and sales exist; the popup returns to its
  // first day.
  InitPopUp();
  InitLB();
  DateButton->setEnabled(false);
  DateControl1->setDate(Originaldate);
  ProgressBar1->setVisible(false);
  DatePopup->setEnabled(true);
  DateControl1->setEnabled(true);
  updatetimer->stop();
  // Needed a second time: putting Originaldate back can call DateControl1_ValueChanged, which
  // turns the button on now that running_ is false. After a finished run the user has to change
  // the date before another can start.
  DateButton->setEnabled(false);
  WinCloseButton->setEnabled(true);
}

void AdminWindow::updatetimer_Action() {
  // Held between 0 and the bar's maximum: an empty popup has index -1, and the index can be larger
  // than the range set for the run.
  ProgressBar1->setValue(std::min(std::max(DatePopup->currentIndex(), 0), ProgressBar1->maximum()));
}

// QDialog also sends a close request from the window system through here, so that is held back
// during a run as well. WinCloseButton itself calls QDialog::reject directly.
void AdminWindow::reject() {
  // Escape does what the close button does, and nothing while it is off.
  if (WinCloseButton->isEnabled()) QDialog::reject();
}
