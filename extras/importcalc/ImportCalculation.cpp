// The import price calculator window, built from its row tables.
#include "ImportCalculation.h"

#include "AmountField.h"
#include "ImportCalc.h"
#include "MinimalBar.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <array>

namespace {
constexpr int kWidth = 983;
constexpr int kHeight = 492;
// Column geometry inside a tab page: caption, clause label, field.
constexpr int kColumnLeft[2] = {12, 496};
constexpr int kCaptionWidth = 330;  // of a result row; an input's caption reaches the field
constexpr int kClauseLeft = 334;
constexpr int kClauseWidth = 34;
constexpr int kFieldLeft = 374;
constexpr int kFieldWidth = 100;
constexpr int kHeaderTop = 10;
constexpr int kFirstRowTop = 36;
constexpr int kRowHeight = 32;
constexpr int kTwoLineRowHeight = 44;

QString u(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// One row of a tab: caption (with an optional second line), an optional
// clause label for a result row, the field, and an optional separator line
// above the row.
struct ImportCalculation::Row {
  int column;  // 0 left, 1 right
  const char* caption;
  const char* captionText;
  const char* second;  // second caption line or nullptr
  const char* secondText;
  bool secondBold;
  const char* clause;  // clause label of a result row or nullptr
  const char* clauseText;
  const char* field;
  const char* separator;  // separator above the row or nullptr
  bool boldCaption;
};

ImportCalculation::ImportCalculation(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImportCalculation"));
  setWindowTitle(QStringLiteral("Modul- Importkalkulation"));
  setWindowFlag(Qt::Sheet, true);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setWindowModality(Qt::WindowModal);
  QWidget* content = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));
  setFixedSize(size());

  // clang-format off
  static const std::vector<Row> land = {
    {0, "StaticText1", "Verkaufspreis des Exporteurs", nullptr, nullptr, false, nullptr, nullptr, "LSalesPrice", nullptr, true},
    {0, "StaticText4", "- Mengenrabatt beim Einkauf", nullptr, nullptr, false, nullptr, nullptr, "LDiscount", nullptr, false},
    {0, "StaticText5", "- Skonto", nullptr, nullptr, false, nullptr, nullptr, "LCashDiscount", nullptr, false},
    {0, "StaticText6", "Bareinstandspreis ab Werk des Exporteurs", nullptr, nullptr, false, "StaticText23", "EXW", "LEXW", "Separator1", true},
    {0, "StaticText7", "+ Transportkosten zur Verladestelle", nullptr, nullptr, false, nullptr, nullptr, "LCarriage1", nullptr, false},
    {0, "StaticText8", "+ Verladekosten", nullptr, nullptr, false, nullptr, nullptr, "LLoadingCharges", nullptr, false},
    {0, "StaticText9", "+ Abfertigungskosten", nullptr, nullptr, false, nullptr, nullptr, "LWorkCost", nullptr, false},
    {0, "StaticText10", "Bareinstandspreis für Frachtführer", nullptr, nullptr, false, "StaticText24", "FCA", "LFCA", "Separator2", true},
    {0, "StaticText11", "+ Transport bis zum Grenzort des Importeurs", nullptr, nullptr, false, nullptr, nullptr, "LCarriage2", nullptr, false},
    {1, "StaticText60", "Bareinstandspreis geliefert Grenze", nullptr, nullptr, false, "StaticText25", "DAF", "LCostAtBorder", nullptr, true},
    {1, "StaticText61", "+ Transport- / Umladekosten von der Grenze ", "StaticText63", "zum Bestimmungsort", false, nullptr, nullptr, "LCarriage3", nullptr, false},
    {1, "StaticText62", "+ Versicherungskosten bis zum Empfänger", nullptr, nullptr, false, nullptr, nullptr, "LAssuranceCost", nullptr, false},
    {1, "StaticText15", "Bareinstandspreis frachtfrei versichert", nullptr, nullptr, false, "StaticText26", "CIP", "LCIP", "Separator3", true},
    {1, "StaticText17", "+ Entladekosten", nullptr, nullptr, false, nullptr, nullptr, "LChargeForUnloading", nullptr, false},
    {1, "StaticText18", "Bareinstandspreis geliefert, unverzollt", nullptr, nullptr, false, "StaticText27", "DDU", "LDDU", "Separator5", true},
    {1, "StaticText19", "+ Zoll- / Einfuhrkosten", nullptr, nullptr, false, nullptr, nullptr, "LTax", nullptr, false},
    {1, "StaticText20", "Bareinstandspreis geliefert, verzollt", "StaticText64", "bis zum Empfänger", true, "StaticText28", "DDP", "LDDP", "Separator4", true},
  };
  static const std::vector<Row> sea = {
    {0, "StaticText29", "Verkaufspreis des Exporteurs", nullptr, nullptr, false, nullptr, nullptr, "SSalesPrice", nullptr, true},
    {0, "StaticText30", "- Mengenrabatt beim Einkauf", nullptr, nullptr, false, nullptr, nullptr, "SDiscount", nullptr, false},
    {0, "StaticText31", "- Skonto", nullptr, nullptr, false, nullptr, nullptr, "SCashDiscount", nullptr, false},
    {0, "StaticText32", "Bareinstandspreis ab Werk des Exporteurs", nullptr, nullptr, false, "StaticText57", "EXW", "SEXW", "Separator6", true},
    {0, "StaticText33", "+ Transportkosten zum Verschiffungshafen", nullptr, nullptr, false, nullptr, nullptr, "SCarriage1", nullptr, false},
    {0, "StaticText34", "+ Ausfuhrkosten", nullptr, nullptr, false, nullptr, nullptr, "SExportCharge", nullptr, false},
    {0, "StaticText35", "+ Abfertigungskosten", nullptr, nullptr, false, nullptr, nullptr, "SWorkCost", nullptr, false},
    {0, "StaticText36", "Bareinstandspreis frei Längsseite Schiff", nullptr, nullptr, false, "FAS", "FAS", "SFAS", "Separator7", true},
    {0, "StaticText66", "+ Hafenlager, Umschlagskosten, Hafengebühr", nullptr, nullptr, false, nullptr, nullptr, "SHabour", nullptr, false},
    {0, "StaticText38", "Bareinstandspreis frei an Bord", nullptr, nullptr, false, "StaticText56", "FOB", "SFOB", "Separator15", true},
    {1, "StaticText67", "+ Seetransport vom Versand- zum Bestimmungshafen", nullptr, nullptr, false, nullptr, nullptr, "SShip", nullptr, false},
    {1, "StaticText68", "Bareinstandspreis Kosten und Fracht", nullptr, nullptr, false, "StaticText55", "CFR", "SCFR", "Separator18", true},
    {1, "StaticText69", "+ Seetransportversicherung", nullptr, nullptr, false, nullptr, nullptr, "SAssuranceCost", nullptr, false},
    {1, "StaticText70", "Bareinstandspreis Kosten, Fracht und Versicherung", nullptr, nullptr, false, "StaticText54", "CIF", "SCIF", "Separator17", true},
    {1, "StaticText71", "+ Entladekosten Bestimmungshafen", nullptr, nullptr, false, nullptr, nullptr, "SUnload", nullptr, false},
    {1, "StaticText72", "+ Transport zum Bestimmungsort", nullptr, nullptr, false, nullptr, nullptr, "SCarriage2", nullptr, false},
    {1, "StaticText49", "Bareinstandspreis geliefert, unverzollt", "StaticText74", "bis zum Empfänger", false, "StaticText53", "DDU", "SDDU", "Separator10", true},
    {1, "StaticText50", "+ Zoll- / Einfuhrkosten", nullptr, nullptr, false, nullptr, nullptr, "STax", nullptr, false},
    {1, "StaticText51", "Bareinstandspreis geliefert, verzollt", "StaticText75", "bis zum Empfänger", false, "StaticText52", "DDP", "SDDP", "Separator11", true},
  };
  // clang-format on
  static const char* const landHeaders[4] = {"StaticText2", "StaticText3", "StaticText21", "StaticText22"};
  static const char* const seaHeaders[4] = {"StaticText39", "StaticText40", "StaticText42", "StaticText43"};

  tabs_ = new QTabWidget(content);
  tabs_->setObjectName(QStringLiteral("TabControl"));
  tabs_->setGeometry(0, 14, 982, 414);
  tabs_->addTab(buildTab(land, landHeaders, landInputs_, landResults_, true),
                QStringLiteral("Landweg per LKW"));
  tabs_->addTab(buildTab(sea, seaHeaders, seaInputs_, seaResults_, false),
                QStringLiteral("Seeweg per Containerschiff"));
  tabs_->setCurrentIndex(0);

  close_ = new QPushButton(QStringLiteral("Schließen"), content);
  close_->setObjectName(QStringLiteral("CmdClose"));
  close_->setGeometry(883, 450, 80, 22);
  close_->setAutoDefault(false);
  close_->setDefault(false);
  connect(close_, &QPushButton::clicked, this, [this] { CmdClose_Action(); });

  Event_Open();
}

QWidget* ImportCalculation::buildTab(const std::vector<Row>& rows, const char* const headers[4],
                                     std::vector<AmountField*>& inputs, std::vector<AmountField*>& results,
                                     bool land) {
  auto* page = new QWidget;
  // Column headers: "Klausel" above the clause labels, "In EUR (€)" above the fields.
  for (int c = 0; c < 2; ++c) {
    auto* clause = new QLabel(QStringLiteral("Klausel"), page);
    clause->setObjectName(QString::fromLatin1(headers[2 * c]));
    clause->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clause->setGeometry(kColumnLeft[c] + kClauseLeft - 20, kHeaderTop, kClauseWidth + 20, 20);
    auto* eur = new QLabel(u("In EUR (€)"), page);
    eur->setObjectName(QString::fromLatin1(headers[2 * c + 1]));
    eur->setGeometry(kColumnLeft[c] + kFieldLeft, kHeaderTop, kFieldWidth, 20);
  }
  int top[2] = {kFirstRowTop, kFirstRowTop};
  for (const Row& row : rows) {
    const int left = kColumnLeft[row.column];
    int& y = top[row.column];
    if (row.separator) {
      auto* line = new QFrame(page);
      line->setObjectName(QString::fromLatin1(row.separator));
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      line->setGeometry(left, y - 5, kFieldLeft + kFieldWidth, 4);
    }
    auto* caption = new QLabel(u(row.captionText), page);
    caption->setObjectName(QString::fromLatin1(row.caption));
    caption->setGeometry(left, y, row.clause ? kCaptionWidth : kFieldLeft - 6, 22);
    if (row.boldCaption) {
      QFont f = caption->font();
      f.setBold(true);
      caption->setFont(f);
    }
    // A caption too long for its box (the sea tab's CIF row) wraps onto a
    // second line, and its row takes the height of a two-line row.
    const bool wrapped =
        !row.second && QFontMetrics(caption->font()).horizontalAdvance(caption->text()) > caption->width();
    if (wrapped) {
      caption->setWordWrap(true);
      caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      caption->setGeometry(caption->x(), y + 2, caption->width(), kTwoLineRowHeight - 6);
    }
    if (row.second) {
      auto* second = new QLabel(u(row.secondText), page);
      second->setObjectName(QString::fromLatin1(row.second));
      second->setGeometry(left + 8, y + 18, kCaptionWidth - 8, 20);
      if (row.secondBold) {
        QFont f = second->font();
        f.setBold(true);
        second->setFont(f);
      }
    }
    if (row.clause) {
      auto* clause = new QLabel(QString::fromLatin1(row.clauseText), page);
      clause->setObjectName(QString::fromLatin1(row.clause));
      clause->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      QFont f = clause->font();
      f.setBold(true);
      clause->setFont(f);
      clause->setGeometry(left + kClauseLeft, y, kClauseWidth, 22);
    }
    auto* field = new AmountField(page);
    field->setObjectName(QString::fromLatin1(row.field));
    field->setGeometry(left + kFieldLeft, y, kFieldWidth, 22);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (row.clause) {
      // A result: neither typed into nor focused.
      field->setReadOnly(true);
      field->setEnabled(false);
      field->setFocusPolicy(Qt::NoFocus);
      results.push_back(field);
    } else {
      inputs.push_back(field);
      // Every change of an input recalculates its own tab. Nothing is
      // checked: the tab computes in doubles and stores nothing.
      connect(field, &QLineEdit::textChanged, this, [this, land] {
        if (land)
          LRecalc();
        else
          SRecalc();
      });
    }
    y += (row.second || wrapped) ? kTwoLineRowHeight : kRowHeight;
  }
  // Focus order follows the rows, left column first.
  for (size_t i = 1; i < inputs.size(); ++i) QWidget::setTabOrder(inputs[i - 1], inputs[i]);
  return page;
}

void ImportCalculation::Event_Open() {
  // Every one of the 36 amount fields shows its value in the display format
  // while it is not being edited (AmountField); reading an input always
  // gives what the user wrote.
  for (AmountField* f : landResults_) f->clear();
  for (AmountField* f : seaResults_) f->clear();
}

void ImportCalculation::LRecalc() {
  std::array<double, ImportCalc::kLandInputs> in{};
  for (size_t i = 0; i < in.size(); ++i) in[i] = ImportCalc::readAmount(landInputs_[i]->rawText());
  const ImportCalc::LandResults r = ImportCalc::land(in);
  for (size_t i = 0; i < r.size(); ++i) landResults_[i]->setRawText(ImportCalc::writeAmount(r[i]));
}

void ImportCalculation::SRecalc() {
  std::array<double, ImportCalc::kSeaInputs> in{};
  for (size_t i = 0; i < in.size(); ++i) in[i] = ImportCalc::readAmount(seaInputs_[i]->rawText());
  const ImportCalc::SeaResults r = ImportCalc::sea(in);
  for (size_t i = 0; i < r.size(); ++i) seaResults_[i]->setRawText(ImportCalc::writeAmount(r[i]));
}

void ImportCalculation::CmdClose_Action() { reject(); }
