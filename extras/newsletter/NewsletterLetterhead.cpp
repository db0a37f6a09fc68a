// Footer and logo of the own company's letterhead.
#include "NewsletterLetterhead.h"

#include "PreSave.h"
#include "db/PrefDoc.h"
#include "global/Vazizodu.h"
#include "global/VazizoduFieldTables.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QFont>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace NewsletterLetterhead {

namespace {

// The purchase-order fields the footer reads (the first 109 of the table).
constexpr int kOrderFields = 109;

QString value(const char* control, const char* preference) {
  const QString v =
      Datenbank::GetPreSavedField(QString::fromLatin1(control), kOrderFields, Vazizodu::ordertablefields);
  const QString key = QString::fromLatin1(preference);
  if (v.isEmpty() && PrefDoc::exists(key)) return PrefDoc::get(key);
  return v;
}

}  // namespace

FooterValues footerValues() {
  FooterValues v;
  v.name1 = value("EditCompanyName1", "company.EditName1");
  v.name2 = value("EditCompanyName2", "company.EditName2");
  v.name3 = value("EditCompanyName3", "company.EditName3");
  v.contact = value("EditCompanyClerk", "company.EditContactPerson");
  v.street = value("EditCompanyStreet", "company.EditAddress");
  v.postcode = value("EditCompanyPostcode", "company.EditZIPCode");
  v.city = value("EditCompanyCity", "company.EditCity");
  v.vatId = value("EditSalesTaxID", "company.EditSalesTaxIDNumber");
  v.iban = value("EditBankIBAN", "company.EditIBAN");
  v.bic = value("EditBankBIC", "company.EditBIC");
  return v;
}

FooterLayout footerLayout(const FooterValues& v, double x0, int x1, double y, double sx, double sy) {
  FooterLayout out;
  out.fontSize = static_cast<float>(8 * sy);
  out.line = QLineF(x0, y * sy, x1 + 100 * sx, y * sy);

  // Left column: the names (empty second and third names take no line),
  // then contact, street and place, each one step lower.
  const double t = y * sy + 15 * sy;
  const double d = 10 * sy;
  out.texts.push_back({v.name1, x0, t});
  double r = t + d;
  for (const QString* name : {&v.name2, &v.name3}) {
    if (name->isEmpty()) continue;
    out.texts.push_back({*name, x0, r});
    r += d;
  }
  out.texts.push_back({v.contact, x0, r});
  out.texts.push_back({v.street, x0, r + d});
  out.texts.push_back({v.postcode + QLatin1Char(' ') + v.city, x0, r + 2 * d});

  // Right column, on whole points.
  const double xr = std::trunc(x1 - 40 * sx);
  const double tr = std::trunc(t);
  out.texts.push_back({QStringLiteral("Ust.-ID: ") + v.vatId, xr, tr});
  out.texts.push_back({QStringLiteral("IBAN: ") + v.iban, xr, tr + d});
  out.texts.push_back({QStringLiteral("BIC: ") + v.bic, xr, tr + 2 * d});
  return out;
}

void drawFooter(QPainter& g, double x0, int x1, double y, double sx, double sy) {
  const FooterLayout layout = footerLayout(footerValues(), x0, x1, y, sx, sy);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(layout.fontSize);
  g.save();
  g.setFont(font);
  g.drawLine(layout.line);
  for (const PlacedText& t : layout.texts) g.drawText(QPointF(t.x, t.y), t.text);
  g.restore();
}

QSize fittedLogoSize(QSize picture, int size) {
  if (picture.isEmpty() || size < 1) return {};
  const double f = std::min(double(size) / picture.width(), double(size) / picture.height());
  return {static_cast<int>(picture.width() * f), static_cast<int>(picture.height() * f)};
}

QImage loadLogo(const QString& folder) {
  const QDir dir(folder);
  const QStringList files = dir.entryList(QDir::Files);
  for (const char* wanted : {"logo.jpg", "logo.png"}) {
    for (const QString& f : files) {
      if (f.compare(QLatin1String(wanted), Qt::CaseInsensitive) != 0) continue;
      QImageReader reader(dir.filePath(f));
      const QImage image = reader.read();
      if (!image.isNull()) return image;
    }
  }
  return {};
}

void drawLogo(QPainter& g, int x, int y, int size) {
  const FolderItem folder = Vazizodu::WorkingDirectory();
  const QImage logo = folder.isNull() ? QImage() : loadLogo(folder.nativePath());
  if (logo.isNull()) {
    VexaSystem::DebugLog(1, QStringLiteral("DrawLogo: Logo konnte nicht gefunden werden!"));
    return;
  }
  const QSize fitted = fittedLogoSize(logo.size(), size);
  if (fitted.isEmpty()) return;
  g.drawImage(QPoint(x, y), logo.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace NewsletterLetterhead
