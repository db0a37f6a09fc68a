// The configuration window and moving the data folders, in a temporary
// home: program folder, Documents and application data are folders of a
// temporary directory; the configuration store is a stand-in that records
// closing and opening.
#include "ConfigEdit.h"
#include "DataFolders.h"
#include "extras_support.h"
#include "global/Vazizodu.h"
#include "global/VazizoduState.h"
#include "FolderTree.h"
#include "RawNames.h"
#include "system/ErrorText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <sys/fsuid.h>
#include <unistd.h>

using extest::child;

namespace {

struct Home {
  QTemporaryDir tmp;
  QString program, documents, support;
  QMap<QString, QString> config;
  bool open = true;
  int closes = 0;

  Home() {
    program = tmp.filePath(QStringLiteral("prog"));
    documents = tmp.filePath(QStringLiteral("Documents"));
    support = tmp.filePath(QStringLiteral("support"));
    for (const QString& d : {program, documents, support}) QDir().mkpath(d);
    // Resources with a shipped learning situation.
    write(tmp.filePath(QStringLiteral("res/Daten/muster.lsi")), "muster");
    Pathkit::setResourcesOverride(tmp.filePath(QStringLiteral("res")));
    Pathkit::setApplicationFolderOverride(program);
    Pathkit::setDocumentsOverride(documents);
    Pathkit::setAppSupportOverride(support);
    Vazizodu::customsavepath = FolderItem();
    Vazizodu::isFileOpen = false;
    Vazizodu::hascopiedTemplates = false;  // fill this home's template folder
    DataFolders::setConfigStore(
        {[this](const QString& k) { return config.contains(k.trimmed().toLower()); },
         [this](const QString& k) { return config.value(k.trimmed().toLower()); },
         [this](const QString& k, const QString& v) { config[k.trimmed().toLower()] = v; },
         [this] {
           open = false;
           ++closes;
         },
         [this] { open = true; }, [this] { return open; }});
  }
  ~Home() {
    DataFolders::setConfigStore({});
    Vazizodu::customsavepath = FolderItem();
    Pathkit::setResourcesOverride(QString());
    Pathkit::setApplicationFolderOverride(QString());
    Pathkit::setDocumentsOverride(QString());
    Pathkit::setAppSupportOverride(QString());
  }
  // A file with text below `folder`.
  static void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QString startup() const { return QDir(program).filePath(QStringLiteral("VENTORIX_conf.json")); }
};

void press(QWidget* w, const char* name) { child<QPushButton>(w, QString::fromLatin1(name))->click(); }

TEST(ConfigEditWindow, FirstUse) {
  extest::Recorder rec;
  Home home;
  ConfigEdit w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Extras - Einstellungen"));
  auto* place = child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"));
  EXPECT_EQ(place->currentIndex(), 0);
  auto* button = child<QPushButton>(&w, QStringLiteral("CustomFolderButton"));
  EXPECT_FALSE(button->isVisible());
  EXPECT_EQ(button->text(), QStringLiteral("Verzeichnis \u00E4ndern \u2026"));
  for (QCheckBox* box : w.findChildren<QCheckBox*>()) EXPECT_FALSE(box->isChecked());
  // A sheet without close, minimise or zoom button.
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
}

struct LoadCase {
  const char* placeValue;  // nullptr: key absent
  const char* radio;       // nullptr: key absent
  const char* startup;     // nullptr: no start-up file
  int row;
  const char* caption;
};

class ConfigEditLoading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ConfigEditLoading, RowAndCaption) {
  extest::Recorder rec;
  Home home;
  const LoadCase& c = GetParam();
  if (c.placeValue)
    home.config[QStringLiteral("config.programfolderpopup")] = QString::fromLatin1(c.placeValue);
  if (c.radio) home.config[QStringLiteral("config.radiobutton2")] = QString::fromLatin1(c.radio);
  if (c.startup) Home::write(home.startup(), c.startup);
  ConfigEdit w;
  w.show();
  EXPECT_EQ(child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->currentIndex(), c.row);
  auto* button = child<QPushButton>(&w, QStringLiteral("CustomFolderButton"));
  EXPECT_EQ(button->isVisible(), c.row == 2);
  EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
  EXPECT_TRUE(rec.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigEditLoading,
    ::testing::Values(LoadCase{nullptr, "true", nullptr, 1, "Verzeichnis ändern …"},
                      LoadCase{nullptr, "false", nullptr, 0, "Verzeichnis ändern …"},
                      LoadCase{"2", nullptr, R"({"customFolder":"/x/y/Unterricht"})", 2, "Unterricht"},
                      LoadCase{"2", nullptr, nullptr, 2, "Verzeichnis ändern …"},
                      LoadCase{"2", nullptr, "kein json", 2, "Verzeichnis neu zuweisen!"},
                      LoadCase{"2", nullptr, R"({"other":1})", 2, "Verzeichnis neu zuweisen!"},
                      LoadCase{"2", nullptr, R"({"customFolder":""})", 2, "Verzeichnis ändern …"},
                      LoadCase{"7", nullptr, nullptr, 0, "Verzeichnis ändern …"}));

TEST(ConfigEditWindow, RefusedFolderChoices) {
  extest::Recorder rec;
  Home home;
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  auto* button = child<QPushButton>(&w, QStringLiteral("CustomFolderButton"));
  const QString readOnly = home.tmp.filePath(QStringLiteral("ro"));
  QDir().mkpath(readOnly);
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const QString file = home.tmp.filePath(QStringLiteral("datei.txt"));
  Home::write(file, "x");
  const bool root = QFileInfo(readOnly).isWritable();  // root writes everywhere
  if (!root) {
    rec.chosenFolder = readOnly;
    button->click();
    EXPECT_EQ(rec.messages.value(0),
              QStringLiteral("Verzeichnis nicht beschreibbar!\n\nBitte anderes Verzichnis ausw\u00E4hlen."));
    EXPECT_EQ(button->text(), QStringLiteral("Verzeichnis ausw\u00E4hlen"));
  }
  rec.messages.clear();
  rec.chosenFolder = file;
  button->click();
  EXPECT_EQ(rec.messages.value(0),
            QStringLiteral(
                "Kein Verzeichnis!\n\nDie gew\u00E4hlte Datei ist kein Ordner. Bitte neu ausw\u00E4hlen."));
  EXPECT_EQ(button->text(), QStringLiteral("Verzeichnis ausw\u00E4hlen"));
  rec.chosenFolder.clear();  // cancelled: the caption stays
  button->click();
  EXPECT_EQ(button->text(), QStringLiteral("Verzeichnis ausw\u00E4hlen"));
  EXPECT_EQ(
      rec.folderDialogs.value(0).section(QLatin1Char('|'), 0, 3),
      QStringLiteral(
          "Lernsituations-Verzeichnis|Bitte beschreibbares Verzeichnis ausw\u00E4hlen|Zuweisen|Abbruch"));
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ConfigEditWindow, CloseStoresNothing) {
  extest::Recorder rec;
  Home home;
  ConfigEdit w;
  w.show();
  child<QCheckBox>(&w, QStringLiteral("CheckReceiptPrinterON"))->setChecked(true);
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(home.config.isEmpty());
}

// Own learning situations, shipped ones and the configuration folder at
// the Documents place, as the folder services make them.
void populateDocumentsPlace(Home& home) {
  Home::write(home.documents + QStringLiteral("/VENTORIX/Benutzer/meine.lsi"), "meine");
  Home::write(home.support + QStringLiteral("/Voreinstellungen/configs.sqlite"), "store");
  ASSERT_FALSE(Vazizodu::TemplateDirectory().isNull());
}

// The three folders in the program's folder.
void populateProgramPlace(Home& home) {
  Home::write(home.program + QStringLiteral("/Benutzer/meine.lsi"), "meine");
  Home::write(home.program + QStringLiteral("/Daten/muster.lsi"), "muster");
  Home::write(home.program + QStringLiteral("/Voreinstellungen/configs.sqlite"), "store");
}

const QString kInvalid = QStringLiteral("Benutzerverzeichnis ung\u00FCltig\n\nBitte neues Verzeichnis w\u00E4hlen!");
const QString kNothingMoved = QStringLiteral(" Es wurde nichts verschoben und nichts gel\u00F6scht.");

QString quoted(const QString& path) { return QStringLiteral("\u201E") + path + QStringLiteral("\u201C"); }

// The box of a move that stopped at a copy: the folder, then its cause.
QString copyFailed(const QString& folder, const QString& into, const QString& cause) {
  return QStringLiteral("Fehler beim Kopieren der Benutzerdaten\n\nDer Ordner ") + quoted(folder) +
         QStringLiteral(" konnte nicht nach ") + quoted(into) + QStringLiteral(" kopiert werden. ") + cause +
         kNothingMoved;
}

// The box of a move refused at its new place, with the cause.
QString refused(const QString& cause) {
  return QStringLiteral("Datenordner nicht verschoben\n\n") + cause +
         QStringLiteral(" Die Datenordner kommen nur in Ordner, die das Programm selbst anlegt oder die Ihnen "
                        "geh\u00F6ren und keine Verkn\u00FCpfungen sind.") +
         kNothingMoved;
}

// From the program's folder an own folder takes all three folders.
TEST(ConfigEditSave, OwnFolderTakesAllThreeFromTheProgramFolder) {
  extest::Recorder rec;
  Home home;
  populateProgramPlace(home);
  const QString own = home.tmp.filePath(QStringLiteral("Unterricht \u015E"));
  QDir().mkpath(own);
  ConfigEdit w;
  w.show();
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  rec.chosenFolder = own;
  press(&w, "CustomFolderButton");
  press(&w, "PushSave");
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(w.isVisible());
  for (const char* file : {"/Benutzer/meine.lsi", "/Daten/muster.lsi", "/Voreinstellungen/configs.sqlite"}) {
    EXPECT_TRUE(Home::read(own + QLatin1String(file)) != "<missing>") << file;
    EXPECT_FALSE(QFileInfo::exists(home.program + QLatin1String(file))) << file;
  }
  EXPECT_EQ(home.closes, 1);
  EXPECT_TRUE(home.open);
}

// Row 0 while the own learning situations lie in the program's folder: only
// the settings are stored, the other folders stay wherever they are.
TEST(ConfigEditSave, ProgramFolderHoldingTheOwnFolderMovesNothing) {
  extest::Recorder rec;
  Home home;
  Home::write(home.program + QStringLiteral("/Benutzer/meine.lsi"), "meine");
  Home::write(home.documents + QStringLiteral("/VENTORIX/Daten/muster.lsi"), "muster");
  Home::write(home.support + QStringLiteral("/Voreinstellungen/configs.sqlite"), "store");
  ConfigEdit w;
  w.show();
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(0);
  child<QCheckBox>(&w, QStringLiteral("CheckReceiptPrinterON"))->setChecked(true);
  press(&w, "PushSave");
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Home::read(home.documents + QStringLiteral("/VENTORIX/Daten/muster.lsi")), QByteArray("muster"));
  EXPECT_EQ(Home::read(home.support + QStringLiteral("/Voreinstellungen/configs.sqlite")), QByteArray("store"));
  EXPECT_FALSE(QFileInfo::exists(home.program + QStringLiteral("/Voreinstellungen")));
  EXPECT_EQ(home.closes, 0);
  EXPECT_EQ(home.config.value(QStringLiteral("config.checkreceiptprinteron")), QStringLiteral("true"));
}

// From the Documents place an own folder takes the own learning situations
// only; the shipped ones and the configuration store stay where they are.
TEST(ConfigEditSave, OwnFolderMovesTheOwnLearningSituationsAndWritesTheFullPath) {
  extest::Recorder rec;
  Home home;
  populateDocumentsPlace(home);
  const QString own = home.tmp.filePath(QStringLiteral("Unterricht"));
  QDir().mkpath(own);
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  child<QCheckBox>(&w, QStringLiteral("CheckCustomerDisplayON"))->setChecked(true);
  rec.chosenFolder = own;
  press(&w, "CustomFolderButton");
  press(&w, "PushSave");
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Home::read(own + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_FALSE(QDir(home.documents + QStringLiteral("/VENTORIX/Benutzer")).exists());
  EXPECT_EQ(Home::read(home.support + QStringLiteral("/Voreinstellungen/configs.sqlite")), QByteArray("store"));
  EXPECT_EQ(Home::read(home.documents + QStringLiteral("/VENTORIX/Daten/muster.lsi")), QByteArray("muster"));
  EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("/Voreinstellungen")));
  EXPECT_EQ(home.closes, 0);
  EXPECT_TRUE(home.open);
  const QJsonObject conf = QJsonDocument::fromJson(Home::read(home.startup())).object();
  EXPECT_EQ(conf.keys(), QStringList{QStringLiteral("customFolder")});
  EXPECT_EQ(conf.value(QStringLiteral("customFolder")).toString(), own);
  EXPECT_TRUE(DataFolders::sameFolder(Vazizodu::customsavepath, FolderItem(own)));
  EXPECT_EQ(home.config.value(QStringLiteral("config.programfolderpopup")), QStringLiteral("2"));
  EXPECT_EQ(home.config.value(QStringLiteral("config.checkcustomerdisplayon")), QStringLiteral("true"));

  // Reopened: the caption holds only the folder's name, which names no
  // folder, so saving refuses the place until the folder is chosen again.
  {
    ConfigEdit again;
    again.show();
    EXPECT_EQ(child<QComboBox>(&again, QStringLiteral("ProgramFolderPopup"))->currentIndex(), 2);
    EXPECT_EQ(child<QPushButton>(&again, QStringLiteral("CustomFolderButton"))->text(),
              QStringLiteral("Unterricht"));
    const QByteArray startup = Home::read(home.startup());
    press(&again, "PushSave");
    EXPECT_EQ(rec.messages, QStringList{kInvalid});
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(Home::read(home.startup()), startup);
    EXPECT_TRUE(DataFolders::sameFolder(Vazizodu::customsavepath, FolderItem(own)));
    EXPECT_EQ(Home::read(own + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("meine"));
    rec.messages.clear();
  }
  // Chosen again, the same folder is kept: nothing moves.
  {
    ConfigEdit again;
    rec.chosenFolder = own;
    press(&again, "CustomFolderButton");
    EXPECT_EQ(child<QPushButton>(&again, QStringLiteral("CustomFolderButton"))->text(), own);
    press(&again, "PushSave");
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Home::read(own + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("meine"));
  }

  // Back to the program folder: the start-up file names no own folder.
  ConfigEdit back;
  child<QComboBox>(&back, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(0);
  press(&back, "PushSave");
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Home::read(home.program + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_EQ(QJsonDocument::fromJson(Home::read(home.startup()))
                .object()
                .value(QStringLiteral("customFolder"))
                .toString(),
            QString());
  EXPECT_TRUE(Vazizodu::customsavepath.isNull());
  EXPECT_FALSE(QFileInfo(home.program).isHidden());
}

TEST(ConfigEditSave, ANameClashKeepsTheSource) {
  extest::Recorder rec;
  Home home;
  populateDocumentsPlace(home);
  // The program folder already holds a different "meine.lsi".
  Home::write(home.program + QStringLiteral("/Benutzer/meine.lsi"), "andere");
  ConfigEdit w;
  w.show();
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(0);
  press(&w, "PushSave");
  // The clash is named, and nothing asks to delete anything at the target.
  EXPECT_EQ(rec.messages,
            QStringList{copyFailed(home.documents + QStringLiteral("/VENTORIX/Benutzer"), home.program,
                                   QStringLiteral("Am Ziel liegt schon ") +
                                       quoted(home.program + QStringLiteral("/Benutzer/meine.lsi")) +
                                       QStringLiteral(", anders als ") +
                                       quoted(home.documents + QStringLiteral("/VENTORIX/Benutzer/meine.lsi")) +
                                       QLatin1Char('.'))});
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Home::read(home.documents + QStringLiteral("/VENTORIX/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_EQ(Home::read(home.program + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("andere"));
  // The chosen row is stored whatever the move did.
  EXPECT_EQ(home.config.value(QStringLiteral("config.programfolderpopup")), QStringLiteral("0"));
  EXPECT_TRUE(home.open);
}

TEST(ConfigEditSave, ReadOnlyProgramFolderMovesNothing) {
  extest::Recorder rec;
  Home home;
  populateDocumentsPlace(home);
  QFile::setPermissions(home.program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  if (QFileInfo(home.program).isWritable()) GTEST_SKIP() << "running as root";
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(0);
  press(&w, "PushSave");
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages.first().startsWith(QStringLiteral("Fehler beim Kopieren der Benutzerdaten")));
  EXPECT_EQ(Home::read(home.documents + QStringLiteral("/VENTORIX/Benutzer/meine.lsi")), QByteArray("meine"));
  QFile::setPermissions(home.program,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ConfigEditSave, InvalidOwnFolderAndOpenLearningSituationAreRefused) {
  extest::Recorder rec;
  Home home;
  populateDocumentsPlace(home);
  Home::write(home.startup(), R"({"customFolder":"/gibt/es/nicht"})");
  {
    ConfigEdit w;
    w.show();
    child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
    press(&w, "PushSave");
    // Message 1, then message 3 as it stands; the window closes.
    EXPECT_EQ(rec.messages, QStringList{kInvalid});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Home::read(home.startup()), QByteArray(R"({"customFolder":"/gibt/es/nicht"})"));
    EXPECT_EQ(home.config.value(QStringLiteral("config.programfolderpopup")), QStringLiteral("2"));
  }
  rec.messages.clear();
  Vazizodu::isFileOpen = true;
  ConfigEdit w;
  w.show();
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(0);
  press(&w, "PushSave");
  Vazizodu::isFileOpen = false;
  EXPECT_FALSE(w.isVisible());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages.first().contains(QStringLiteral("Lernsituation ge\u00F6ffnet")));
  EXPECT_EQ(Home::read(home.documents + QStringLiteral("/VENTORIX/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_EQ(home.config.value(QStringLiteral("config.programfolderpopup")), QStringLiteral("0"));
}

// Row 1 with no usable Documents folder: nothing moves, the window closes,
// and the stored row is "1".
TEST(ConfigEditSave, DocumentsUnusableMovesNothingAndStoresTheRow) {
  extest::Recorder rec;
  Home home;
  populateProgramPlace(home);
  QDir(home.documents).removeRecursively();
  Home::write(home.documents, "keine Dokumente");  // a file where the folder should be
  ConfigEdit w;
  w.show();
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(1);
  press(&w, "PushSave");
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(home.config.value(QStringLiteral("config.programfolderpopup")), QStringLiteral("1"));
  EXPECT_EQ(Home::read(home.program + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_EQ(Home::read(home.documents), QByteArray("keine Dokumente"));
}

// A move that fails at its second folder: what the first copy put at the
// target goes again, the sources, the start-up file, the own data folder
// and the stored row stay as they were, and the message names the folder.
enum class Blocker { OtherFile, FileInTheWay, ReadOnlyFolder };

struct BlockCase {
  const char* name;
  Blocker blocker;
};

class ConfigEditFailedMove : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ConfigEditFailedMove, SwitchesNothingAndRemovesItsCopies) {
  extest::Recorder rec;
  Home home;
  populateProgramPlace(home);
  const QString own = home.tmp.filePath(QStringLiteral("Ziel"));
  QDir().mkpath(own);
  const QString daten = own + QStringLiteral("/Daten");
  switch (GetParam().blocker) {
    case Blocker::OtherFile:  // a different file of the same name
      Home::write(daten + QStringLiteral("/muster.lsi"), "andere");
      break;
    case Blocker::FileInTheWay:  // the target path lies below a regular file (also stops root)
      Home::write(daten, "datei");
      break;
    case Blocker::ReadOnlyFolder:
      QDir().mkpath(daten);
      QFile::setPermissions(daten, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
      if (QFileInfo(daten).isWritable())
        GTEST_SKIP() << "permission bits do not stop root; FileInTheWay covers it";
      break;
  }
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  rec.chosenFolder = own;
  press(&w, "CustomFolderButton");
  press(&w, "PushSave");
  QFile::setPermissions(daten, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

  // The cause is named; nothing asks to delete anything at the target.
  const QString muster = QStringLiteral("/Daten/muster.lsi");
  switch (GetParam().blocker) {
    case Blocker::OtherFile:
      EXPECT_EQ(rec.messages, QStringList{copyFailed(home.program + QStringLiteral("/Daten"), own,
                                                     QStringLiteral("Am Ziel liegt schon ") + quoted(own + muster) +
                                                         QStringLiteral(", anders als ") +
                                                         quoted(home.program + muster) + QLatin1Char('.'))});
      break;
    case Blocker::FileInTheWay:  // refused before anything is copied
      EXPECT_EQ(rec.messages, QStringList{refused(quoted(daten) + QStringLiteral(" ist kein Ordner."))});
      break;
    case Blocker::ReadOnlyFolder:
      EXPECT_EQ(rec.messages,
                QStringList{copyFailed(home.program + QStringLiteral("/Daten"), own,
                                       QStringLiteral("Die Datei ") + quoted(home.program + muster) +
                                           QStringLiteral(" kann nicht kopiert werden. ") +
                                           ErrorText::system(EACCES) + QLatin1Char('.'))});
      break;
  }
  // Nothing switched.
  EXPECT_FALSE(QFileInfo::exists(home.startup()));
  EXPECT_TRUE(Vazizodu::customsavepath.isNull());
  // The chosen row is stored at once, whatever the move did.
  EXPECT_EQ(home.config.value(QStringLiteral("config.programfolderpopup")), QStringLiteral("2"));
  EXPECT_TRUE(home.open);
  // The copy of the first folder is gone again; the blocker is untouched.
  EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("/Benutzer")));
  EXPECT_FALSE(QFileInfo::exists(own + QStringLiteral("/Voreinstellungen")));
  if (GetParam().blocker == Blocker::OtherFile) {
    EXPECT_EQ(Home::read(daten + QStringLiteral("/muster.lsi")), QByteArray("andere"));
  }
  if (GetParam().blocker == Blocker::FileInTheWay) {
    EXPECT_EQ(Home::read(daten), QByteArray("datei"));
  }
  // Every source file is where it was.
  EXPECT_EQ(Home::read(home.program + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_EQ(Home::read(home.program + QStringLiteral("/Daten/muster.lsi")), QByteArray("muster"));
  EXPECT_EQ(Home::read(home.program + QStringLiteral("/Voreinstellungen/configs.sqlite")), QByteArray("store"));
  EXPECT_EQ(w.result(), QDialog::Rejected);

  // Reopened, the window shows the stored row.
  ConfigEdit again;
  EXPECT_EQ(child<QComboBox>(&again, QStringLiteral("ProgramFolderPopup"))->currentIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Blockers, ConfigEditFailedMove,
                         ::testing::Values(BlockCase{"OtherFile", Blocker::OtherFile},
                                           BlockCase{"FileInTheWay", Blocker::FileInTheWay},
                                           BlockCase{"ReadOnlyFolder", Blocker::ReadOnlyFolder}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Every file of the own learning situations arrives at the chosen folder
// with its bytes, also one whose name is not UTF-8 (unzip leaves
// "Bericht_ä.pdf" from an archive made on Windows as "Bericht_\xe4.pdf"),
// at depth 1 and 2; only then is the old folder deleted.
TEST(ConfigEditSave, EveryFileOfTheOwnFolderArrivesWhateverItsName) {
  extest::Recorder rec;
  Home home;
  const testsupport::RemovedAtEnd cleanup(home.tmp.path());
  populateDocumentsPlace(home);
  const QString benutzer = home.documents + QStringLiteral("/VENTORIX/Benutzer");
  const QString raw = testsupport::latin1Name("Bericht_\xe4.pdf");
  const QStringList files = {raw, QStringLiteral("Alt/") + raw};
  for (const QString& f : files) ASSERT_TRUE(testsupport::writeRaw(benutzer + QLatin1Char('/') + f, f.toUtf8()));
  // Links go with the folder as links, to the same targets (one to the
  // file beside, one that leads nowhere), whatever their names.
  const struct {
    QString name;
    QByteArray target;
  } links[] = {{testsupport::latin1Name("Verknüpfung"), FileNames::encode(raw)},
               {QStringLiteral("Alt/ins-Leere"), QByteArray("/nirgends/da")}};
  for (const auto& l : links)
    ASSERT_EQ(::symlink(l.target.constData(), FileNames::encode(benutzer + QLatin1Char('/') + l.name).constData()),
              0);
  const QString own = home.tmp.filePath(QStringLiteral("Unterricht"));
  QDir().mkpath(own);
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  rec.chosenFolder = own;
  press(&w, "CustomFolderButton");
  press(&w, "PushSave");
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  for (const QString& f : files)
    EXPECT_EQ(testsupport::readRaw(own + QStringLiteral("/Benutzer/") + f), f.toUtf8())
        << FileNames::shown(f).toStdString();
  for (const auto& l : links) {
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(FileNames::encode(own + QStringLiteral("/Benutzer/") + l.name).constData(),
                                 target.data(), size_t(target.size()));
    ASSERT_GT(n, 0) << FileNames::shown(l.name).toStdString();
    EXPECT_EQ(target.left(n), l.target) << FileNames::shown(l.name).toStdString();
  }
  EXPECT_EQ(Home::read(own + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_TRUE(FileNames::list(benutzer).isEmpty());
  EXPECT_TRUE(DataFolders::sameFolder(Vazizodu::customsavepath, FolderItem(own)));
}

// A file of the own learning situations that cannot be copied (here one
// the learner cannot read, whose name is not UTF-8) stops the move, named
// readably: nothing is switched, the copies made go again, and nothing of
// the old folder is deleted.
TEST(ConfigEditSave, AFileThatCannotBeCopiedStopsTheMoveByName) {
  extest::Recorder rec;
  Home home;
  const testsupport::RemovedAtEnd cleanup(home.tmp.path());
  populateDocumentsPlace(home);
  const QString benutzer = home.documents + QStringLiteral("/VENTORIX/Benutzer");
  const QString file = benutzer + QStringLiteral("/Alt/") + testsupport::latin1Name("Bericht_\xe4.pdf");
  ASSERT_TRUE(testsupport::writeRaw(file, "des Lernenden"));
  ASSERT_EQ(::chmod(FileNames::encode(file).constData(), 0), 0);
  const QString own = home.tmp.filePath(QStringLiteral("Unterricht"));
  QDir().mkpath(own);
  // Root reads any file: the move runs with an ordinary user's file-system
  // identity, the home given to that user.
  constexpr uid_t kOrdinaryUser = 65534;
  const bool asRoot = ::geteuid() == 0;
  if (asRoot) {
    const std::function<void(const QString&)> give = [&give](const QString& path) {
      EXPECT_EQ(::lchown(FileNames::encode(path).constData(), kOrdinaryUser, kOrdinaryUser), 0);
      struct stat st {};
      if (::lstat(FileNames::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
        for (const QString& name : FileNames::list(path)) give(path + QLatin1Char('/') + name);
    };
    give(home.tmp.path());
    ::setfsuid(kOrdinaryUser);
    ASSERT_EQ(::setfsuid(kOrdinaryUser), int(kOrdinaryUser));
  }
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  rec.chosenFolder = own;
  press(&w, "CustomFolderButton");
  press(&w, "PushSave");
  if (asRoot) ::setfsuid(0);
  ASSERT_EQ(::chmod(FileNames::encode(file).constData(), 0644), 0);
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Fehler beim Kopieren der Benutzerdaten\n\nDer Ordner \u201E") + benutzer +
                        QStringLiteral("\u201C konnte nicht nach \u201E") + own +
                        QStringLiteral("\u201C kopiert werden. Die Datei \u201E") + benutzer +
                        QStringLiteral("/Alt/Bericht_\\xE4.pdf\u201C kann nicht kopiert werden. ") +
                        ErrorText::system(EACCES) +
                        QStringLiteral(". Es wurde nichts verschoben und nichts gel\u00F6scht.")});
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(testsupport::readRaw(file), "des Lernenden");
  EXPECT_EQ(Home::read(benutzer + QStringLiteral("/meine.lsi")), QByteArray("meine"));
  EXPECT_TRUE(FileNames::list(own).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(home.startup()));
  EXPECT_TRUE(Vazizodu::customsavepath.isNull());
  EXPECT_TRUE(home.open);
}

// The chosen folder is swapped for a link into the working folder before
// "Speichern": the move itself refuses it, and nothing moves or switches.
TEST(ConfigEditSave, AnOwnFolderInTheWorkingFolderIsRefusedByTheMove) {
  extest::Recorder rec;
  Home home;
  populateDocumentsPlace(home);
  const QString inside = Vazizodu::WorkingDirectory().nativePath() + QStringLiteral("/Eigene");
  ASSERT_TRUE(QDir().mkpath(inside));
  const QString own = home.tmp.filePath(QStringLiteral("Unterricht"));
  QDir().mkpath(own);
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  rec.chosenFolder = own;
  press(&w, "CustomFolderButton");
  ASSERT_EQ(child<QPushButton>(&w, QStringLiteral("CustomFolderButton"))->text(), own);
  ASSERT_TRUE(QDir(own).removeRecursively());
  ASSERT_TRUE(QFile::link(inside, own));
  press(&w, "PushSave");
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Verzeichnis liegt im Arbeitsverzeichnis!\n\n\u201E") + own +
                        QStringLiteral("\u201C ist das Arbeitsverzeichnis oder liegt darin; dessen Inhalt wird "
                                       "beim \u00D6ffnen einer Lernsituation ersetzt. Bitte anderes Verzeichnis "
                                       "ausw\u00E4hlen.")});
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_EQ(Home::read(home.documents + QStringLiteral("/VENTORIX/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_TRUE(QDir(inside).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(home.startup()));
  EXPECT_TRUE(Vazizodu::customsavepath.isNull());
  EXPECT_EQ(home.closes, 0);
  EXPECT_TRUE(home.open);
}

// A class folder of mode 1777 where another user placed items before the
// learner picks it as the own folder: every folder the data would go into
// there must be one the move makes or the learner's own and no link.
// Runs as root: the learner is uid 65534 (its file-system identity), the
// other user 65533.
constexpr uid_t kLearner = 65534;
constexpr uid_t kOther = 65533;

enum class Placed {
  Nothing,           // the class folder as the teacher made it: the move goes ahead
  LinksAndOpenFolder,  // links "Daten" and "Benutzer" to his folders, a folder "Voreinstellungen" of mode 0777
  LinkToData,        // only the link "Daten"
  OpenSettings,      // only his folder "Voreinstellungen" of mode 0777
  TheFolderItself,   // the chosen folder is his own folder of mode 0777 in the class folder
};

struct SharedCase {
  const char* name;
  Placed placed;
  const char* refusedItem;  // below the class folder; nullptr: no refusal
  const char* cause;        // after the item's quoted path
};

class ConfigEditSharedFolder : public ::testing::TestWithParam<SharedCase> {};

TEST_P(ConfigEditSharedFolder, OnlyFoldersOfTheLearnersOwnTakeTheData) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users (setfsuid, lchown)";
  const SharedCase& c = GetParam();
  extest::Recorder rec;
  Home home;
  const testsupport::RemovedAtEnd cleanup(home.tmp.path());
  populateProgramPlace(home);
  // Everything so far is the learner's.
  const std::function<void(const QString&)> give = [&give](const QString& path) {
    EXPECT_EQ(::lchown(FileNames::encode(path).constData(), kLearner, kLearner), 0);
    struct stat st {};
    if (::lstat(FileNames::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode))
      for (const QString& name : FileNames::list(path)) give(path + QLatin1Char('/') + name);
  };
  give(home.tmp.path());
  // The class folder, and the other user's own folder with his files.
  const QString klasse = home.tmp.filePath(QStringLiteral("Austausch"));
  const QString his = home.tmp.filePath(QStringLiteral("fremd"));
  ASSERT_EQ(::mkdir(FileNames::encode(klasse).constData(), 0777), 0);
  ASSERT_EQ(::chmod(FileNames::encode(klasse).constData(), 01777), 0);
  const auto hisFolder = [](const QString& path) {
    ASSERT_TRUE(QDir().mkpath(path));
    ASSERT_EQ(::chmod(FileNames::encode(path).constData(), 0777), 0);
    ASSERT_EQ(::lchown(FileNames::encode(path).constData(), kOther, kOther), 0);
  };
  const auto hisLink = [](const QString& target, const QString& link) {
    ASSERT_EQ(::symlink(FileNames::encode(target).constData(), FileNames::encode(link).constData()), 0);
    ASSERT_EQ(::lchown(FileNames::encode(link).constData(), kOther, kOther), 0);
  };
  for (const char* d : {"", "/Daten", "/Benutzer"}) hisFolder(his + QLatin1String(d));
  for (const char* f : {"/Daten/seine.lsi", "/Benutzer/seine.lsi"}) {
    Home::write(his + QLatin1String(f), "seine");
    ASSERT_EQ(::lchown(FileNames::encode(his + QLatin1String(f)).constData(), kOther, kOther), 0);
  }
  QString chosen = klasse;
  switch (c.placed) {
    case Placed::Nothing:
      break;
    case Placed::LinksAndOpenFolder:
      hisLink(his + QStringLiteral("/Daten"), klasse + QStringLiteral("/Daten"));
      hisLink(his + QStringLiteral("/Benutzer"), klasse + QStringLiteral("/Benutzer"));
      hisFolder(klasse + QStringLiteral("/Voreinstellungen"));
      break;
    case Placed::LinkToData:
      hisLink(his + QStringLiteral("/Daten"), klasse + QStringLiteral("/Daten"));
      break;
    case Placed::OpenSettings:
      hisFolder(klasse + QStringLiteral("/Voreinstellungen"));
      break;
    case Placed::TheFolderItself:
      chosen = klasse + QStringLiteral("/Gruppe");
      hisFolder(chosen);
      break;
  }
  const auto hisBefore = testsupport::folderTree(his);
  const auto klasseBefore = testsupport::folderTree(klasse);
  const auto programBefore = testsupport::folderTree(home.program);

  ::setfsuid(kLearner);
  ASSERT_EQ(::setfsuid(kLearner), int(kLearner));
  {
    ConfigEdit w;
    child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
    rec.chosenFolder = chosen;
    press(&w, "CustomFolderButton");
    press(&w, "PushSave");
  }
  ::setfsuid(0);

  // The other user's files as they were, and nothing of the learner's in
  // his folders.
  EXPECT_EQ(testsupport::folderTree(his), hisBefore);
  if (!c.refusedItem) {
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
    for (const char* file : {"/Benutzer/meine.lsi", "/Daten/muster.lsi", "/Voreinstellungen/configs.sqlite"})
      EXPECT_NE(Home::read(klasse + QLatin1String(file)), "<missing>") << file;
    EXPECT_TRUE(DataFolders::sameFolder(Vazizodu::customsavepath, FolderItem(klasse)));
    return;
  }
  EXPECT_EQ(rec.messages, QStringList{refused(QString::fromUtf8(c.cause).arg(
                              quoted(klasse + QLatin1Char('/') + QLatin1String(c.refusedItem))))});
  EXPECT_EQ(testsupport::folderTree(klasse), klasseBefore);
  EXPECT_EQ(testsupport::folderTree(home.program), programBefore);
  EXPECT_FALSE(QFileInfo::exists(home.startup()));
  EXPECT_TRUE(Vazizodu::customsavepath.isNull());
  EXPECT_EQ(home.closes, 0);
  EXPECT_TRUE(home.open);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigEditSharedFolder,
    ::testing::Values(SharedCase{"Nothing", Placed::Nothing, nullptr, ""},
                      SharedCase{"LinksAndOpenFolder", Placed::LinksAndOpenFolder, "Benutzer",
                                 "%1 ist eine Verknüpfung."},
                      SharedCase{"LinkToData", Placed::LinkToData, "Daten", "%1 ist eine Verknüpfung."},
                      SharedCase{"OpenSettings", Placed::OpenSettings, "Voreinstellungen",
                                 "Der Ordner %1 gehört einem anderen Benutzer."},
                      SharedCase{"TheFolderItself", Placed::TheFolderItself, "Gruppe",
                                 "Der Ordner %1 gehört einem anderen Benutzer."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An own folder that is a link of the learner's own to the folder the data
// lie in now (Documents/Verweis -> Documents/VENTORIX) is told as the
// present folder; nothing moves or switches.
TEST(ConfigEditSave, ALinkToThePresentFolderIsToldAsSuch) {
  extest::Recorder rec;
  Home home;
  populateDocumentsPlace(home);
  const QString present = home.documents + QStringLiteral("/VENTORIX");
  const QString link = home.documents + QStringLiteral("/Verweis");
  ASSERT_TRUE(QFile::link(present, link));
  const auto before = testsupport::folderTree(present);
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  rec.chosenFolder = link;
  press(&w, "CustomFolderButton");
  press(&w, "PushSave");
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Datenordner nicht verschoben\n\n") + quoted(link) +
                                      QStringLiteral(" ist der Ordner, in dem die Daten schon liegen (") +
                                      quoted(present) + QStringLiteral(").") + kNothingMoved});
  EXPECT_EQ(testsupport::folderTree(present), before);
  EXPECT_FALSE(QFileInfo::exists(home.startup()));
  EXPECT_TRUE(Vazizodu::customsavepath.isNull());
  EXPECT_TRUE(home.open);
}

TEST(ConfigEditSave, FolderNamesDifferingOnlyInCaseAreTwoFolders) {
  extest::Recorder rec;
  Home home;
  const QString upper = home.tmp.filePath(QStringLiteral("Ziel3"));
  const QString lower = home.tmp.filePath(QStringLiteral("ziel3"));
  QDir().mkpath(upper);
  QDir().mkpath(lower);
  Home::write(upper + QStringLiteral("/Benutzer/meine.lsi"), "meine");
  Home::write(upper + QStringLiteral("/Voreinstellungen/configs.sqlite"), "store");
  Home::write(home.startup(), QByteArray(R"({"customFolder":")") + upper.toUtf8() + "\"}");
  Vazizodu::customsavepath = FolderItem(upper);
  ASSERT_FALSE(Vazizodu::TemplateDirectory().isNull());
  ConfigEdit w;
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  rec.chosenFolder = lower;
  press(&w, "CustomFolderButton");
  press(&w, "PushSave");
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Home::read(lower + QStringLiteral("/Benutzer/meine.lsi")), QByteArray("meine"));
  EXPECT_FALSE(QFileInfo::exists(upper + QStringLiteral("/Benutzer")));
  // Outside the program's folder the configuration store stays.
  EXPECT_EQ(Home::read(upper + QStringLiteral("/Voreinstellungen/configs.sqlite")), QByteArray("store"));
  EXPECT_EQ(QJsonDocument::fromJson(Home::read(home.startup()))
                .object()
                .value(QStringLiteral("customFolder"))
                .toString(),
            lower);
  EXPECT_EQ(Vazizodu::customsavepath.nativePath(), lower);
}

// The row comes from the stored setting alone, also while an own data
// folder is in use; the caption from the start-up file alone.
TEST(ConfigEditWindow, TheRowIsTheStoredOne) {
  extest::Recorder rec;
  Home home;
  const QString own = home.tmp.filePath(QStringLiteral("Unterricht"));
  QDir().mkpath(own);
  home.config[QStringLiteral("config.programfolderpopup")] = QStringLiteral("0");
  Vazizodu::customsavepath = FolderItem(own);
  ConfigEdit w;
  w.show();
  EXPECT_EQ(child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->currentIndex(), 0);
  auto* button = child<QPushButton>(&w, QStringLiteral("CustomFolderButton"));
  EXPECT_FALSE(button->isVisible());
  child<QComboBox>(&w, QStringLiteral("ProgramFolderPopup"))->setCurrentIndex(2);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->text(), QStringLiteral("Verzeichnis \u00E4ndern \u2026"));
}

TEST(ConfigEditWindow, ShowFolderButtonsOpenTheFolders) {
  extest::Recorder rec;
  Home home;
  populateDocumentsPlace(home);
  ConfigEdit w;
  press(&w, "PushCardExercise");
  press(&w, "PushButton1");
  ASSERT_EQ(rec.urls.size(), 2);
  EXPECT_TRUE(rec.urls.at(0).endsWith(QStringLiteral("/VENTORIX/Daten"))) << rec.urls.at(0).toStdString();
  EXPECT_TRUE(rec.urls.at(1).endsWith(QStringLiteral("/VENTORIX/Benutzer"))) << rec.urls.at(1).toStdString();
}

}  // namespace
