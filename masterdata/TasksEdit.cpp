// The exercise-card editor window, its field table, its save check and the
// card pictures.
#include "TasksEdit.h"

#include "RecordEngine.h"
#include "VexaGraphM.h"
#include "global/VexaFile.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
// Runs the exercise-card window: it builds the tab pages from a design table, saves cards through
// the record engine and shows the two card pictures. The picture folder comes from a callback kept
// in a function-local static, so one callback serves all windows of this class. Choosing a file
// sets a file-name field, and the change of that field's text makes showPicture() draw the
// matching well. The constructor therefore connects these signals before it opens the window.
TasksEdit::FolderLookup& folderLookup() {
  static TasksEdit::FolderLookup lookup;
  return lookup;
}

using K = MasterDataFrame::Kind;
// The number after the colon is the page's position in the tab captions, counted from 0:
// Stammdaten, Frage/Antwort, Bild, Auswertung. Reordering the captions moves the controls to other
// pages.
constexpr const char* kPage0 = "TabPanel1:0";
constexpr const char* kPage1 = "TabPanel1:1";
constexpr const char* kPage2 = "TabPanel1:2";
constexpr const char* kPage3 = "TabPanel1:3";
// Used both as the group box's own name and as the parent of the four radio buttons, so the two
// cannot drift apart.
constexpr const char* kGroup = "GroupBox1";
// Marks what the user cannot edit here: the two picture wells and the date and time of the last
// trial.
constexpr int kOff = MasterDataFrame::Disabled;

// Rows of the tab pages start at 48 and follow each other every 27 points.
// clang-format off
const MasterDataFrame::ControlDesign kDesign[] = {
  {K::Tabs, "TabPanel1", "Stammdaten|Frage/Antwort|Bild|Auswertung", 20, 14, 568, 170, "", 0, 0},
  // Stammdaten: search term, task group, the task-type group.
  {K::Label, "StaticText2", "Suchbegriff", 31, 48, 95, 20, kPage0, 0, 0},
  {K::Text, "EditMatchcode", "", 131, 48, 177, 22, kPage0, 0, 0},
  {K::Label, "StaticText3", "Aufgabengruppe", 31, 75, 95, 20, kPage0, 0, 0},
  {K::Text, "EditTasktypeID", "", 131, 75, 177, 22, kPage0, 0, 0},
  {K::Group, kGroup, "Aufgabentyp", 313, 44, 270, 120, kPage0, 0, 0},
  {K::Radio, "RadiTasktype", "geschlossene Frage/Antwort", 325, 87, 246, 20, kGroup, 0, 0},
  {K::Radio, "RadiTasktype", "Bild Akzeptanz", 325, 110, 246, 20, kGroup, 0, 0},
  {K::Radio, "RadiTasktype", "Bild Identifikation", 325, 133, 246, 20, kGroup, 0, 0},
  {K::Radio, "RadiTasktype", "offene Frage/Antwort", 325, 64, 246, 20, kGroup, 0, 0},
  {K::Text, "EditID", "", 31, 129, 80, 22, kPage0, 0, MasterDataFrame::Hidden},
  // Frage/Antwort: question, answer and three answers with their flags.
  {K::Label, "StaticText10", "Fragetext", 31, 48, 89, 20, kPage1, 0, 0},
  {K::Text, "EditQuestion", "", 121, 48, 437, 22, kPage1, 0, 0},
  {K::Label, "StaticText9", "Antworttext", 31, 75, 89, 20, kPage1, 0, 0},
  {K::Text, "EditAnswer", "", 121, 75, 437, 22, kPage1, 0, 0},
  {K::Label, "StaticText11", "Antwort 1", 31, 102, 89, 20, kPage1, 0, 0},
  {K::Text, "EditAnswer1", "", 121, 102, 437, 22, kPage1, 0, 0},
  {K::Label, "StaticText12", "Antwort 2", 31, 129, 89, 20, kPage1, 0, 0},
  {K::Text, "EditAnswer2", "", 121, 129, 437, 22, kPage1, 0, 0},
  {K::Label, "StaticText19", "Antwort 3", 31, 156, 89, 20, kPage1, 0, 0},
  {K::Text, "EditAnswer3", "", 121, 156, 437, 22, kPage1, 0, 0},
  {K::Check, "ChecAnswer1Correct", "", 564, 102, 18, 22, kPage1, 0, 0},
  {K::Check, "ChecAnswer2Correct", "", 564, 129, 18, 22, kPage1, 0, 0},
  {K::Check, "ChecAnswer3Correct", "", 564, 156, 18, 22, kPage1, 0, 0},
  // Bild: the two files with their "File" buttons, code, comment, flags, wells.
  {K::Label, "StaticSa", "Vorderseite", 31, 48, 89, 20, kPage2, 0, 0},
  {K::Text, "EditFileASide", "", 121, 48, 130, 22, kPage2, 0, 0},
  {K::Button, "PushButton1", "File", 255, 48, 44, 22, kPage2, 0, 0},
  {K::Label, "StaticText4", "R\u00FCckseite", 31, 75, 89, 20, kPage2, 0, 0},
  {K::Text, "EditFileBSide", "", 121, 75, 130, 22, kPage2, 0, 0},
  {K::Button, "PushButton2", "File", 255, 75, 44, 22, kPage2, 0, 0},
  {K::Label, "StaticText13", "Code", 31, 102, 89, 20, kPage2, 0, 0},
  {K::Text, "EditPictureCode", "", 121, 102, 177, 22, kPage2, 0, 0},
  {K::Label, "StaticText14", "Kommentar", 31, 129, 89, 20, kPage2, 0, 0},
  {K::Text, "EditComment", "", 121, 129, 177, 22, kPage2, 0, 0},
  {K::Label, "StaticText5", "Pflicht drehen", 31, 156, 89, 20, kPage2, 0, 0},
  {K::Check, "ChecMustFlip", "", 121, 156, 18, 22, kPage2, 0, 0},
  {K::Label, "StaticText6", "Akzeptierbar", 151, 156, 80, 20, kPage2, 0, 0},
  {K::Check, "ChecAcceptable", "", 231, 156, 18, 22, kPage2, 0, 0},
  {K::Label, "ImageWellASide", "", 313, 48, TasksEdit::kWellWidth, TasksEdit::kWellHeight, kPage2, 0, kOff},
  {K::Label, "ImageWellBSide", "", 451, 48, TasksEdit::kWellWidth, TasksEdit::kWellHeight, kPage2, 0, kOff},
  // Auswertung: last trial and counts.
  {K::Label, "StaticText18", "Letzer Versuch am", 31, 48, 112, 20, kPage3, 0, 0},
  {K::Text, "EditLastTrialDateSt", "", 146, 48, 177, 22, kPage3, 0, kOff},
  {K::Label, "StaticText1", "Letzer Versuch um", 31, 75, 112, 20, kPage3, 0, 0},
  {K::Text, "EditLastTrialTimeSt", "", 146, 75, 177, 22, kPage3, 0, kOff},
  {K::Label, "StaticText7", "Versuche", 31, 102, 112, 20, kPage3, 0, 0},
  {K::Text, "EditTrials", "", 146, 102, 177, 22, kPage3, 0, 0},
  {K::Label, "StaticText8", "Erfolreiche Versuche", 31, 129, 112, 20, kPage3, 0, 0},
  {K::Text, "EditSuccessful", "", 146, 129, 177, 22, kPage3, 0, 0},
  // The record commands, the list and "Schließen".
  {K::Button, "PushNew", "Neu", 304, 192, 90, 22, "", 0, 0},
  {K::Button, "PushDelete", "L\u00F6schen", 400, 192, 90, 22, "", 0, 0},
  {K::Button, "PushSave", "Speichern", 497, 192, 90, 22, "", 0, 0},
  {K::List, "ListBoxAlle", "", 19, 222, 568, 133, "", 0, 0},
  // Not the cancel button: Escape does nothing in this window.
  {K::Button, "PushButton4", "Schlie\u00DFen", 497, 365, 90, 22, "", 0, 0},
};

// A row holds control name, list width, list header and type code; the check boxes have "B", the
// rest "S". The widths fill the list exactly: 20 + 5 + 25 + 25 + 5 + 20 = 100%. The one
// "RadiTasktype" row stands for all four radio buttons, which share that name.
const MasterDataFrame::FieldDesign kFieldDesign[TasksEdit::kFields] = {
  {"EditID", "", "", "S"},                      {"EditMatchcode", "20%", "Suchbegriff", "S"},
  {"EditTaskTypeID", "5%", "Aufgabentyp", "S"}, {"EditFileASide", "25%", "Vorderseite", "S"},
  {"EditFileBSide", "25%", "R\u00FCckseite", "S"},   {"ChecMustFlip", "", "Drehen", "B"},
  {"ChecAcceptable", "", "Korrekt", "B"},       {"EditComment", "", "Kommentar", "S"},
  {"EditTrials", "5%", "Versuche", "S"},        {"EditSuccessful", "20%", "Erfolgreich", "S"},
  {"EditLastTrialDatest", "", "", "S"},         {"EditLastTrialTimest", "", "", "S"},
  {"EditAnswer", "", "", "S"},                  {"EditQuestion", "", "", "S"},
  {"EditAnswer1", "", "", "S"},                 {"EditAnswer2", "", "", "S"},
  {"EditAnswer3", "", "", "S"},                 {"ChecAnswer1Correct", "", "", "B"},
  {"ChecAnswer2Correct", "", "", "B"},          {"ChecAnswer3Correct", "", "", "B"},
  {"RadiTasktype", "0%", "", "S"},              {"EditPictureCode", "0%", "", "S"},
};
// clang-format on
}  // namespace

// Replaces the callback for open windows as well, since it is asked again at each use and no
// window keeps a copy. An empty callback turns off file choice and picture display.
void TasksEdit::setExerciseFolderLookup(FolderLookup lookup) { folderLookup() = std::move(lookup); }

// The order matters: build() creates the controls, then the pointers and radio indexes are set,
// then the signals are connected, and opening the window comes last.
TasksEdit::TasksEdit(QWidget* parent)
    : MasterDataFrame(parent, QStringLiteral("Aufgaben Bearbeiten"), QSize(607, 410), false, kFields) {
  setObjectName(QStringLiteral("TasksEdit"));
  // setWindowFlags() replaces the whole set of flags, so the dialog type and each wanted title-bar
  // element must be named again.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  useSmallFont();
  build(kDesign);
  // These lookups by name find something only after build(). The handlers below use the pointers
  // without a null check.
  TabPanel1 = controlAs<QTabWidget>(QStringLiteral("TabPanel1"));
  EditFileASide = controlAs<QLineEdit>(QStringLiteral("EditFileASide"));
  EditFileBSide = controlAs<QLineEdit>(QStringLiteral("EditFileBSide"));
  ImageWellASide = controlAs<QLabel>(QStringLiteral("ImageWellASide"));
  ImageWellBSide = controlAs<QLabel>(QStringLiteral("ImageWellBSide"));
  // The task types in the order of their codes (the design lists them in
  // the order they are created).
  const int typeIndex[] = {1, 2, 3, 0};
  // Advances once per radio button; the limit of 4 in the loop keeps a fifth one from reading past
  // the end of `typeIndex`.
  int created = 0;
  for (QRadioButton* radio : findChildren<QRadioButton*>(QStringLiteral("RadiTasktype")))
    if (created < 4) radio->setProperty("index", typeIndex[created++]);
  // A QLabel centres its content vertically by default; with this alignment a picture smaller than
  // the well sits in the top left corner.
  for (QLabel* well : {ImageWellASide, ImageWellBSide}) {
    well->setFrameShape(QFrame::StyledPanel);
    well->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  connect(controlAs<QPushButton>(QStringLiteral("PushButton1")), &QPushButton::clicked, this,
          [this] { PushButton1_Action(); });
  connect(controlAs<QPushButton>(QStringLiteral("PushButton2")), &QPushButton::clicked, this,
          [this] { PushButton2_Action(); });
  // textChanged also fires when the program sets the text, so a name set by chooseFile() updates
  // the picture just like one typed by hand. Setting the same text again emits nothing.
  connect(EditFileASide, &QLineEdit::textChanged, this,
          [this](const QString& t) { showPicture(t, ImageWellASide); });
  connect(EditFileBSide, &QLineEdit::textChanged, this,
          [this](const QString& t) { showPicture(t, ImageWellBSide); });
  // Comes after the connections so that a file name set while the window opens already reaches
  // showPicture().
  openWindow();
}

void TasksEdit::initialize() {
  tablename = QStringLiteral("tasks");
  tableorder = QStringLiteral("matchcode");
  setFields(kFieldDesign);
}

// The search term is the one required entry. If it is missing, the method returns before the write
// and before the list is read again.
void TasksEdit::SaveRecord() {
  auto* matchcode = controlAs<QLineEdit>(QStringLiteral("EditMatchcode"));
  if (matchcode->text().isEmpty()) {
    failCheck(QStringLiteral("Bitte geben Sie einen eindeutigen Suchbegriff für die Aufgabenkarte ein, "
                             "damit sie in Auswahllisten eindeutig identifiziert werden kann."),
              matchcode);
    return;
  }
  Datenbank::SaveRecord(tablename, fieldCount(), tablefields, this);
  ReadList();
}

void TasksEdit::PushButton1_Action() { chooseFile(EditFileASide); }
void TasksEdit::PushButton2_Action() { chooseFile(EditFileBSide); }

// Without a callback, or when the callback answers nullopt, no dialog appears and the field keeps
// its text.
void TasksEdit::chooseFile(QLineEdit* field) {
  // The first pair of parentheses fetches the stored callback, the second calls it. It is tested
  // first because calling an empty std::function throws.
  const std::optional<QString> folder = folderLookup() ? folderLookup()() : std::nullopt;
  if (!folder) return;
  // A cancelled dialog empties the field as well.
  field->setText(VexaFile::selectFile(*folder, QStringLiteral("*.jpg")));
}

// Runs on each change of a file-name field and asks for the folder anew each time. With no folder
// or an empty name it returns without drawing.
void TasksEdit::showPicture(const QString& fileName, QLabel* well) {
  const std::optional<QString> folder = folderLookup() ? folderLookup()() : std::nullopt;
  if (!folder || fileName.isEmpty()) return;
  // Folder text and file name run together as stored; nothing is inserted.
  const QString path = *folder + fileName;
  // While a name is being typed, the partial texts usually match no file and are skipped here.
  // Because the parts are simply joined, the folder has to bring its own separator: "cards/" and
  // "a.jpg" give "cards/a.jpg", while "cards" would give "cardsa.jpg".
  if (QFileInfo(path).isFile()) VexaGraphM::drawFile2ImageWell(path, well);
}
