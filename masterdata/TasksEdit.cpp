// The exercise-card editor window, its field table, its save check and the
// card pictures.
#include "TasksEdit.h"

#include "RecordEngine.h"
#include "system/Platform.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {
TasksEdit::FolderLookup& folderLookup() {
  static TasksEdit::FolderLookup lookup;
  return lookup;
}
TasksEdit::FileChooser& fileChooser() {
  static TasksEdit::FileChooser chooser;
  return chooser;
}
QString dialogChooser(const QString& folder, const QString& pattern) {
  const QString path = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Datei auswählen"), folder, pattern);
  return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

// clang-format off
struct FieldDef { const char* width; const char* header; const char* control; const char* type; };
const FieldDef kTable[TasksEdit::kFields] = {
  {"", "", "EditID", "S"},                      {"20%", "Suchbegriff", "EditMatchcode", "S"},
  {"5%", "Aufgabentyp", "EditTaskTypeID", "S"}, {"25%", "Vorderseite", "EditFileASide", "S"},
  {"25%", "Rückseite", "EditFileBSide", "S"},   {"", "Drehen", "ChecMustFlip", "B"},
  {"", "Korrekt", "ChecAcceptable", "B"},       {"", "Kommentar", "EditComment", "S"},
  {"5%", "Versuche", "EditTrials", "S"},        {"20%", "Erfolgreich", "EditSuccessful", "S"},
  {"", "", "EditLastTrialDatest", "S"},         {"", "", "EditLastTrialTimest", "S"},
  {"", "", "EditAnswer", "S"},                  {"", "", "EditQuestion", "S"},
  {"", "", "EditAnswer1", "S"},                 {"", "", "EditAnswer2", "S"},
  {"", "", "EditAnswer3", "S"},                 {"", "", "ChecAnswer1Correct", "B"},
  {"", "", "ChecAnswer2Correct", "B"},          {"", "", "ChecAnswer3Correct", "B"},
  {"0%", "", "RadiTasktype", "S"},              {"0%", "", "EditPictureCode", "S"},
};
// clang-format on

constexpr int kLabelX = 10, kRowY = 8, kRowStep = 27;
int rowY(int row) { return kRowY + kRowStep * row; }
}  // namespace

void TasksEdit::setExerciseFolderLookup(FolderLookup lookup) { folderLookup() = std::move(lookup); }
void TasksEdit::setFileChooser(FileChooser chooser) { fileChooser() = std::move(chooser); }

QSize TasksEdit::scaledSize(QSize picture, QSize well) {
  if (picture.width() <= 0 || picture.height() <= 0) return QSize();
  if (picture.width() > picture.height())
    return QSize(well.width(), qRound(double(picture.height()) * well.width() / picture.width()));
  return QSize(qRound(double(picture.width()) * well.height() / picture.height()), well.height());
}

TasksEdit::TasksEdit(QWidget* parent) : RegisterFrame(QSize(607, 410), kFields, parent) {
  setObjectName(QStringLiteral("TasksEdit"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  QWidget* c = content();
  TabPanel1 = new QTabWidget(c);
  TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
  TabPanel1->setGeometry(20, 14, 568, 170);
  QFont f = TabPanel1->font();
  f.setPixelSize(11);
  TabPanel1->setFont(f);
  QWidget* p[4];
  const char* captions[] = {"Stammdaten", "Frage/Antwort", "Bild", "Auswertung"};
  for (int i = 0; i < 4; ++i) {
    p[i] = new QWidget;
    TabPanel1->addTab(p[i], QString::fromUtf8(captions[i]));
  }
  auto check = [&](QWidget* page, const char* name, QRect r) {
    auto* box = new QCheckBox(page);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(r);
    return box;
  };
  // Stammdaten: search term, task group, the task-type group.
  constexpr int x1 = 110;
  addLabel(p[0], "StaticText2", "Suchbegriff", QRect(kLabelX, rowY(0), 95, 20));
  addEdit(p[0], "EditMatchcode", QRect(x1, rowY(0), 177, 22));
  addLabel(p[0], "StaticText3", "Aufgabengruppe", QRect(kLabelX, rowY(1), 95, 20));
  addEdit(p[0], "EditTasktypeID", QRect(x1, rowY(1), 177, 22));
  QGroupBox* g = addGroup(p[0], "GroupBox1", "Aufgabentyp", QRect(292, 4, 270, 120));
  const char* types[] = {"offene Frage/Antwort", "geschlossene Frage/Antwort", "Bild Akzeptanz",
                         "Bild Identifikation"};
  QRadioButton* radios[4];
  for (int i : {1, 2, 3, 0}) {
    radios[i] = new QRadioButton(QString::fromUtf8(types[i]), g);
    radios[i]->setObjectName(QStringLiteral("RadiTasktype"));
    radios[i]->setProperty("index", i);
    radios[i]->setFont(f);
    radios[i]->setGeometry(12, 20 + 23 * i, 246, 20);
  }
  EditID = addEdit(p[0], "EditID", QRect(kLabelX, rowY(3), 80, 22));
  EditID->setVisible(false);
  // Frage/Antwort: question, answer and three answers with their flags.
  constexpr int x2 = 100;
  const char* qaLabels[][3] = {{"StaticText10", "Fragetext", "EditQuestion"},
                               {"StaticText9", "Antworttext", "EditAnswer"},
                               {"StaticText11", "Antwort 1", "EditAnswer1"},
                               {"StaticText12", "Antwort 2", "EditAnswer2"},
                               {"StaticText19", "Antwort 3", "EditAnswer3"}};
  for (int r = 0; r < 5; ++r) {
    addLabel(p[1], qaLabels[r][0], qaLabels[r][1], QRect(kLabelX, rowY(r), 89, 20));
    addEdit(p[1], qaLabels[r][2], QRect(x2, rowY(r), 437, 22));
  }
  check(p[1], "ChecAnswer1Correct", QRect(x2 + 443, rowY(2), 18, 22));
  check(p[1], "ChecAnswer2Correct", QRect(x2 + 443, rowY(3), 18, 22));
  check(p[1], "ChecAnswer3Correct", QRect(x2 + 443, rowY(4), 18, 22));
  // Bild: the two files with their "File" buttons, code, comment, flags, wells.
  addLabel(p[2], "StaticSa", "Vorderseite", QRect(kLabelX, rowY(0), 89, 20));
  EditFileASide = addEdit(p[2], "EditFileASide", QRect(x2, rowY(0), 130, 22));
  auto* file1 = addButton(p[2], "PushButton1", "File", QRect(x2 + 134, rowY(0), 44, 22));
  addLabel(p[2], "StaticText4", "Rückseite", QRect(kLabelX, rowY(1), 89, 20));
  EditFileBSide = addEdit(p[2], "EditFileBSide", QRect(x2, rowY(1), 130, 22));
  auto* file2 = addButton(p[2], "PushButton2", "File", QRect(x2 + 134, rowY(1), 44, 22));
  addLabel(p[2], "StaticText13", "Code", QRect(kLabelX, rowY(2), 89, 20));
  addEdit(p[2], "EditPictureCode", QRect(x2, rowY(2), 177, 22));
  addLabel(p[2], "StaticText14", "Kommentar", QRect(kLabelX, rowY(3), 89, 20));
  addEdit(p[2], "EditComment", QRect(x2, rowY(3), 177, 22));
  addLabel(p[2], "StaticText5", "Pflicht drehen", QRect(kLabelX, rowY(4), 89, 20));
  check(p[2], "ChecMustFlip", QRect(x2, rowY(4), 18, 22));
  addLabel(p[2], "StaticText6", "Akzeptierbar", QRect(x2 + 30, rowY(4), 80, 20));
  check(p[2], "ChecAcceptable", QRect(x2 + 110, rowY(4), 18, 22));
  ImageWellASide = new QLabel(p[2]);
  ImageWellASide->setObjectName(QStringLiteral("ImageWellASide"));
  ImageWellASide->setGeometry(292, rowY(0), kWellWidth, kWellHeight);
  ImageWellBSide = new QLabel(p[2]);
  ImageWellBSide->setObjectName(QStringLiteral("ImageWellBSide"));
  ImageWellBSide->setGeometry(292 + kWellWidth + 6, rowY(0), kWellWidth, kWellHeight);
  for (QLabel* well : {ImageWellASide, ImageWellBSide}) {
    well->setFrameShape(QFrame::StyledPanel);
    well->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    well->setEnabled(false);
  }
  // Auswertung: last trial and counts.
  constexpr int x4 = 125;
  addLabel(p[3], "StaticText18", "Letzer Versuch am", QRect(kLabelX, rowY(0), 112, 20));
  addEdit(p[3], "EditLastTrialDateSt", QRect(x4, rowY(0), 177, 22))->setEnabled(false);
  addLabel(p[3], "StaticText1", "Letzer Versuch um", QRect(kLabelX, rowY(1), 112, 20));
  addEdit(p[3], "EditLastTrialTimeSt", QRect(x4, rowY(1), 177, 22))->setEnabled(false);
  addLabel(p[3], "StaticText7", "Versuche", QRect(kLabelX, rowY(2), 112, 20));
  addEdit(p[3], "EditTrials", QRect(x4, rowY(2), 177, 22));
  addLabel(p[3], "StaticText8", "Erfolreiche Versuche", QRect(kLabelX, rowY(3), 112, 20));
  addEdit(p[3], "EditSuccessful", QRect(x4, rowY(3), 177, 22));
  // The record commands, the list and "Schließen".
  PushNew = addButton(c, "PushNew", "Neu", QRect(304, 192, 90, 22));
  PushDelete = addButton(c, "PushDelete", "Löschen", QRect(400, 192, 90, 22));
  PushSave = addButton(c, "PushSave", "Speichern", QRect(497, 192, 90, 22));
  addList(c, QRect(19, 222, 568, 133));
  PushButton4 = addButton(c, "PushButton4", "Schließen", QRect(497, 365, 90, 22));
  wireButtons();
  connect(file1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(file2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
  connect(EditFileASide, &QLineEdit::textChanged, this,
          [this](const QString& t) { showPicture(t, ImageWellASide); });
  connect(EditFileBSide, &QLineEdit::textChanged, this,
          [this](const QString& t) { showPicture(t, ImageWellBSide); });
  setFixedSize(size());
  setWindowTitle(QStringLiteral("Aufgaben Bearbeiten"));
  openWindow();
}

void TasksEdit::initialize() {
  tablename = QStringLiteral("tasks");
  tableorder = QStringLiteral("matchcode");
  tablefields = FieldTable(kFields, false);
  for (int i = 0; i < kFields; ++i) {
    const QString control = QString::fromUtf8(kTable[i].control);
    tablefields.setCell(FieldTable::Width, i, QString::fromUtf8(kTable[i].width));
    tablefields.setCell(FieldTable::Header, i, QString::fromUtf8(kTable[i].header));
    tablefields.setCell(FieldTable::ControlName, i, control);
    tablefields.setCell(FieldTable::Column, i, i == 0 ? QStringLiteral("_rowid") : control.mid(4));
    tablefields.setCell(FieldTable::TypeCode, i, QString::fromUtf8(kTable[i].type));
  }
}

void TasksEdit::SaveRecord() {
  auto* matchcode = findChild<QLineEdit*>(QStringLiteral("EditMatchcode"));
  if (matchcode->text().isEmpty()) {
    failCheck(matchcode, QStringLiteral("Bitte geben Sie einen eindeutigen Suchbegriff für die Aufgabenkarte ein, "
                                        "damit sie in Auswahllisten eindeutig identifiziert werden kann."));
    return;
  }
  Datenbank::SaveRecord(tablename, n_, tablefields, this);
  readList();
}

void TasksEdit::PushButton1_Action() { chooseFile(EditFileASide); }
void TasksEdit::PushButton2_Action() { chooseFile(EditFileBSide); }

void TasksEdit::chooseFile(QLineEdit* field) {
  const std::optional<QString> folder = folderLookup() ? folderLookup()() : std::nullopt;
  if (!folder) return;
  const QString name =
      fileChooser() ? fileChooser()(*folder, QStringLiteral("*.jpg")) : dialogChooser(*folder, QStringLiteral("*.jpg"));
  // A cancelled dialog empties the field as well.
  field->setText(name);
}

void TasksEdit::showPicture(const QString& fileName, QLabel* well) {
  const std::optional<QString> folder = folderLookup() ? folderLookup()() : std::nullopt;
  if (!folder || fileName.isEmpty()) return;
  // Folder text and file name run together as stored; nothing is inserted.
  const QString path = *folder + fileName;
  if (!QFileInfo(path).isFile()) return;
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) {
    Platform::message(QStringLiteral("Bild  konnte nicht ausgelesen werden! Dateiname:") + path);
    return;
  }
  // Scaled into a picture of the well's size, placed at its top left corner.
  QPixmap canvas(well->size());
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.drawImage(QRect(QPoint(0, 0), scaledSize(image.size(), well->size())), image);
  painter.end();
  well->setPixmap(canvas);
}
