// The configuration window.
#include "ConfigEdit.h"

#include "DataFolders.h"
#include "RKDesktopExtension.h"
#include "WindowFrame.h"
#include "global/FolderItem.h"
#include "global/Vazizodu.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

namespace {

// Offset of a tab page's origin inside the window: the tab widget stands at 20, 14, and 2 and 26
// more are counted for its frame and tab bar. Controls on a page are written in window coordinates
// and have it subtracted, so Label1 at 40, 52 lands at 18, 12 on its page.
constexpr int kPageX = 20 + 2;
constexpr int kPageY = 14 + 26;

// The object name of a control is part of its stored key, as in "config.CheckReceiptPrinterON".
// Renaming a control therefore cuts it off from the value saved before.
QString configKey(const QString& control) { return QStringLiteral("config.") + control; }

// The store's functions are callables that may be unset, so `exists` is tested before it is
// called; without it every key counts as absent and the controls keep their defaults.
bool storeHas(const QString& key) {
  const auto& s = DataFolders::configStore();
  return s.exists && s.exists(key);
}

// Each caller asks storeHas for the key first.
QString storeGet(const QString& key) { return DataFolders::configStore().get(key); }

// Captions of the folder button double as data: save() hands the current caption to the move as
// the own folder. These two are plain prompts, not paths.
const QString kChange = QStringLiteral("Verzeichnis \u00E4ndern \u2026");
const QString kChooseAgain = QStringLiteral("Verzeichnis ausw\u00E4hlen");

// The refusal of an own folder in the working folder; `reason` names it.
void refuseInWorkingFolder(const QString& reason) {
  RKDesktopExtension::MessageBoxRK(QStringLiteral("Verzeichnis liegt im Arbeitsverzeichnis!\n\n") + reason +
                                       QStringLiteral(" Bitte anderes Verzeichnis ausw\u00E4hlen."),
                                   RKDesktopExtension::OK, RKDesktopExtension::IconCritical);
}

// A null folder opens nothing. The path goes through a file URL, so that blanks and umlauts in it
// are encoded properly.
void showFolder(const FolderItem& folder) {
  if (!folder.isNull()) Platform::openUrl(QUrl::fromLocalFile(folder.nativePath()).toString());
}

}  // namespace

// Builds the window at fixed positions, fills it from the store through load() and only then
// listens to the place list.
ConfigEdit::ConfigEdit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ConfigEdit"));
  setWindowTitle(QStringLiteral("Extras - Einstellungen"));
  // A sheet without close, minimise or zoom button: "Schließen" and Escape
  // close it.
  ui::frameWithoutButtons(this);
  setFixedSize(528, 213);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("TabPanel1"));
  tabs->setGeometry(20, 14, 488, 148);
  auto* saving = new QWidget;
  auto* cash = new QWidget;
  tabs->addTab(saving, QStringLiteral("Speichern"));
  tabs->addTab(cash, QStringLiteral("Kasse"));

  auto* label = new QLabel(QStringLiteral("Lernsituationen speichern im \u2026"), saving);
  label->setObjectName(QStringLiteral("Label1"));
  label->setGeometry(40 - kPageX, 52 - kPageY, 447, 20);
  place_ = new QComboBox(saving);
  place_->setObjectName(QStringLiteral("ProgramFolderPopup"));
  place_->setGeometry(40 - kPageX, 89 - kPageY, 206, 20);
  // The order of these entries is a stored format: the row number is saved and also passed to the
  // move, and row 2 is the one that shows the folder button. New places belong at the end, and
  // load() must then accept the higher row.
  place_->addItems({QStringLiteral("Programmverzeichnis"), QStringLiteral("Benutzerordner/Dokumente"),
                    QStringLiteral("eigenes Verzeichnis")});
  place_->setCurrentIndex(0);
  folderButton_ = new QPushButton(kChange, saving);
  folderButton_->setObjectName(QStringLiteral("CustomFolderButton"));
  folderButton_->setGeometry(258 - kPageX, 86 - kPageY, 229, 22);
  folderButton_->hide();
  auto* templates = new QPushButton(QStringLiteral("Lernsituationen anzeigen"), saving);
  templates->setObjectName(QStringLiteral("PushCardExercise"));
  templates->setGeometry(40 - kPageX, 121 - kPageY, 183, 22);
  auto* own = new QPushButton(QStringLiteral("eigene Lernsituationen anzeigen"), saving);
  own->setObjectName(QStringLiteral("PushButton1"));
  own->setGeometry(244 - kPageX, 120 - kPageY, 243, 22);

  const char* names[3][2] = {{"CheckReceiptPrinterON", "Bondruckersimulation AN"},
                             {"CheckBarcodeScannerConnected", "Barcode Scanner angeschlossen"},
                             {"CheckCustomerDisplayON", "Kundendisplaysimulation AN"}};
  const int tops[3] = {52, 87, 122};
  for (int i = 0; i < 3; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(names[i][1]), cash);
    // The name set here is what load() and save() build the key from; the German caption can
    // change freely.
    box->setObjectName(QString::fromLatin1(names[i][0]));
    box->setGeometry(30 - kPageX, tops[i] - kPageY, 237, 20);
    checks_ << box;
  }
  auto* closeButton = new QPushButton(QStringLiteral("Schlie\u00DFen"), this);
  closeButton->setObjectName(QStringLiteral("PushClose"));
  closeButton->setGeometry(20, 177, 90, 22);
  // Buttons in a dialog are auto-default unless told otherwise, and Enter would press the focused
  // one. Switching this off here and for the three page buttons leaves Enter to "Speichern".
  closeButton->setAutoDefault(false);
  auto* saveButton = new QPushButton(QStringLiteral("Speichern"), this);
  saveButton->setObjectName(QStringLiteral("PushSave"));
  saveButton->setGeometry(418, 177, 90, 22);
  saveButton->setDefault(true);
  for (QPushButton* b : {folderButton_, templates, own}) b->setAutoDefault(false);

  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(saveButton, &QPushButton::clicked, this, &ConfigEdit::save);
  connect(folderButton_, &QPushButton::clicked, this, &ConfigEdit::chooseFolder);
  connect(templates, &QPushButton::clicked, this, [] { showFolder(Vazizodu::TemplateDirectory()); });
  connect(own, &QPushButton::clicked, this, [] { showFolder(Vazizodu::LearningSituationDirectory()); });
  // Runs before the signal below is connected, so setting the row does not call placeChanged()
  // halfway through; load() calls it once itself at the end.
  load();
  connect(place_, &QComboBox::currentIndexChanged, this, &ConfigEdit::placeChanged);
}

void ConfigEdit::load() {
  for (QCheckBox* box : checks_) {
    const QString key = configKey(box->objectName());
    // Only the exact text "true" ticks a box; a missing key leaves it unticked.
    if (storeHas(key)) box->setChecked(storeGet(key) == QLatin1String("true"));
  }
  const QString placeKey = configKey(place_->objectName());
  int row = 0;
  if (storeHas(placeKey)) {
    bool ok = false;
    row = storeGet(placeKey).trimmed().toInt(&ok);
    // Text that is no number and rows outside 0 to 2 fall back to the first place: "3", "-1" and
    // "abc" all give row 0.
    if (!ok || row < 0 || row > 2) row = 0;
  } else if (storeHas(QStringLiteral("config.RadioButton2"))) {
    // Consulted only when no row is stored. This key knows just two places, "true" for row 1 and
    // anything else for row 0.
    row = storeGet(QStringLiteral("config.RadioButton2")) == QLatin1String("true") ? 1 : 0;
  }
  place_->setCurrentIndex(row);
  bool failed = false;
  const std::optional<QString> stored = DataFolders::readCustomFolder(&failed);
  if (failed) {
    folderButton_->setText(QStringLiteral("Verzeichnis neu zuweisen!"));
  } else if (stored && !stored->isEmpty()) {
    // Only the folder's name: it names no folder, so keeping an own folder
    // through a save means choosing it again.
    folderButton_->setText(QFileInfo(QDir::fromNativeSeparators(*stored)).fileName());
  }
  // Called directly because no signal is connected yet, and setting row 0 again would not emit one
  // anyway.
  placeChanged();
}

// Only the visibility changes; the caption survives a switch to another place and back.
void ConfigEdit::placeChanged() { folderButton_->setVisible(place_->currentIndex() == 2); }

// Stores nothing: an accepted folder lives only in the button's caption until save() reads it.
void ConfigEdit::chooseFolder() {
  bool failed = false;
  const std::optional<QString> stored = DataFolders::readCustomFolder(&failed);
  const QString initial = stored.value_or(QString());
  const QString chosen =
      Platform::chooseFolder(QStringLiteral("Lernsituations-Verzeichnis"),
                             QStringLiteral("Bitte beschreibbares Verzeichnis ausw\u00E4hlen"),
                             QStringLiteral("Zuweisen"), QStringLiteral("Abbruch"), initial);
  // A cancelled dialog leaves caption and tooltip as they were.
  if (chosen.isEmpty()) return;
  const QFileInfo info(chosen);
  QString alert;
  // Writability is tested first, so a write-protected file is reported as not writable rather than
  // as no folder.
  if (!info.isWritable())
    alert = QStringLiteral("Verzeichnis nicht beschreibbar!\n\nBitte anderes Verzichnis ausw\u00E4hlen.");
  else if (!info.isDir())
    alert = QStringLiteral(
        "Kein Verzeichnis!\n\nDie gew\u00E4hlte Datei ist kein Ordner. Bitte neu ausw\u00E4hlen.");
  if (!alert.isEmpty()) {
    RKDesktopExtension::MessageBoxRK(alert, RKDesktopExtension::OK, RKDesktopExtension::IconCritical);
    // Drops a path chosen earlier, so after this refusal a save cannot use the old folder by
    // mistake.
    folderButton_->setText(kChooseAgain);
    folderButton_->setToolTip(QString());
    return;
  }
  // Refused at once, and the caption keeps the folder chosen before.
  const FolderItem folder(info.absoluteFilePath());
  // An empty answer means no clash; otherwise the text is the reason shown to the user.
  if (const QString clash = Vazizodu::DataFolderClash(folder); !clash.isEmpty()) {
    refuseInWorkingFolder(clash);
    return;
  }
  folderButton_->setText(QDir::toNativeSeparators(info.absoluteFilePath()));
  // The tooltip shows the full path when it is too long for the button.
  folderButton_->setToolTip(folderButton_->text());
}

void ConfigEdit::save() {
  const auto& store = DataFolders::configStore();
  // The settings are stored first and stay so whatever the move does: the
  // row is this window's own record of the choice, read by nothing else.
  const int row = place_->currentIndex();
  // Without a setter nothing is stored, yet the move below still runs.
  if (store.set) {
    store.set(configKey(place_->objectName()), QString::number(row));
    for (QCheckBox* box : checks_)
      store.set(configKey(box->objectName()),
                box->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
  }
  // With an own folder the caption is its native path; any other caption
  // names no folder and the place is refused.
  QString problem;
  const DataFolders::MoveResult result = DataFolders::moveTo(row, folderButton_->text(), &problem);
  // The cause the move found goes into the log as well as into its box.
  if (!problem.isEmpty()) VexaSystem::DebugLog(1, QStringLiteral("::: Datenordner: ") + problem);
  // Every run ends by closing the window, after a reported problem as after
  // success; to try again the user opens it again.
  using R = DataFolders::MoveResult;
  // Cases that return have moved the data and accept the dialog; those that break report their
  // problem and share the reject() at the end. A new result must choose one of the two ways.
  switch (result) {
    case R::Moved:
      accept();
      return;
    case R::SourcesLeft:
      // The data are at the new place and in use there; only old copies remain.
      Platform::message(QStringLiteral("Die alten Datenordner konnten nicht gel\u00F6scht werden\n\n") +
                        problem);
      accept();
      return;
    case R::InvalidFolder:
      RKDesktopExtension::MessageBoxRK(
          QStringLiteral("Benutzerverzeichnis ung\u00FCltig\n\nBitte neues Verzeichnis w\u00E4hlen!"),
          RKDesktopExtension::OK, RKDesktopExtension::IconCritical);
      break;
    case R::InWorkingFolder:
      refuseInWorkingFolder(problem);
      break;
    case R::StartupFile:
      RKDesktopExtension::MessageBoxRK(QStringLiteral("Fehler beim Speichern des benutzerdefinierten Pfads"),
                                       RKDesktopExtension::OK, RKDesktopExtension::IconCritical);
      break;
    case R::LearningSituationOpen:
      Platform::message(
          QStringLiteral("Die Datenordner k\u00F6nnen nicht verschoben werden, solange eine Lernsituation "
                         "ge\u00F6ffnet ist.\n\n"
                         "Bitte schlie\u00DFen Sie zuerst die Lernsituation."));
      break;
    case R::Failed:
    case R::NotCopied:
      // The move's own cause, the folder or file named, so that the learner
      // can find it.
      Platform::message(QStringLiteral("Fehler beim Kopieren der Benutzerdaten\n\n") + problem);
      break;
    case R::Refused:
      Platform::message(QStringLiteral("Datenordner nicht verschoben\n\n") + problem);
      break;
  }
  // Rejected here means only that the data were not moved; the switches and the row were already
  // handed to the store above.
  reject();
}
