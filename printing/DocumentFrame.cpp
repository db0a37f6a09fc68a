// Letterhead, footer and line cursor of the document forms.
#include "DocumentFrame.h"

#include "PreSave.h"
#include "UniversalGraphics.h"
#include "db/PrefDoc.h"
#include "global/Vazizodu.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace CashierReport {

// Device units here, unscaled points in bottomLimit, so compare the two only through limitY. The
// cursor is shared by all forms and nothing saves it: one form has to be finished before another
// starts, and each has to set it before its first line.
double lin = 0;
// Set this through BottomLimitScope, otherwise the limit of one form stays in force for the next.
double bottomLimit = 0;

namespace {

// Hands back the buffer's answer unchanged, including the marker text "Not found". Unlike
// NoteField, its callers have to test for that marker themselves.
QString orderBuffer(const QString& control) {
  return Datenbank::GetPreSavedField(control, Vazizodu::kOrderFieldCount, Vazizodu::ordertablefields);
}

// A file of the working folder by its name, letter case ignored.
QString workingFile(const QString& name) {
  // Without a working folder the result is empty, which readPicture turns into a null image.
  const FolderItem folder = Vazizodu::WorkingDirectory();
  if (folder.nativePath().isEmpty()) return QString();
  const QDir dir(folder.nativePath());
  for (const QString& entry : dir.entryList(QDir::Files)) {
    // Comparing the listed names finds "Logo.JPG" on a case-sensitive file system too. If two
    // names differ only in case, the first one listed wins.
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  }
  return QString();
}

// A missing file and one that cannot be decoded both give a null image, so DrawLogo also falls
// back to the PNG when the JPEG is damaged.
QImage readPicture(const QString& name) {
  const QString path = workingFile(name);
  if (path.isEmpty()) return QImage();
  QImage picture(path);
  return picture;
}

}  // namespace

// Asks exists first because get on a missing key shows the user a notice.
QString PreferenceOrEmpty(const QString& key) { return PrefDoc::exists(key) ? PrefDoc::get(key) : QString(); }

QString NoteField(const QString& control) {
  // The field count and the field table must belong together; orderBuffer uses the other pair.
  const QString v =
      Datenbank::GetPreSavedField(control, Vazizodu::notetablefields.fieldCount(), Vazizodu::notetablefields);
  return v == QLatin1String("Not found") ? QString() : v;
}

QString CompanyValue(const QString& orderControl, const QString& preferenceKey, CompanySource source) {
  if (source == CompanySource::OrderBuffer) {
    const QString v = orderBuffer(orderControl);
    if (!v.isEmpty() && v != QLatin1String("Not found")) return v;
  }
  return PreferenceOrEmpty(preferenceKey);
}

// Leaves Arial at 18 x scaleY set and does not move lin. The caller has to choose its text size
// and place the cursor afterwards, as PrintNoteForm does.
void DrawHeader(UniversalGraphics& g, double titleX, double logoX, const QString& title, double scaleX,
                double scaleY) {
  const double top = Vazizodu::reportTopMargin * scaleY;
  g.TextFont(QStringLiteral("Arial"));
  g.TextSize(18 * scaleY);
  g.Bold(true);
  DrawLogo(g, int(std::trunc(logoX)), int(std::trunc(top)), int(std::trunc(80 * scaleX)));
  if (!title.isEmpty()) {
    g.DrawString(title, titleX, top, 0, false);
  } else {
    const QString name = orderBuffer(QStringLiteral("EditCompanyName1"));
    if (name != QLatin1String("Not found")) g.DrawString(name, titleX, top, 0, false);
  }
  g.Bold(false);
}

void DrawLogo(UniversalGraphics& g, int x, int y, int boxSize) {
  QImage logo = readPicture(QStringLiteral("logo.jpg"));
  if (logo.isNull()) logo = readPicture(QStringLiteral("logo.png"));
  if (logo.isNull() || logo.width() <= 0 || logo.height() <= 0) {
    VexaSystem::DebugLog(1, QStringLiteral("DrawLogo: Logo konnte nicht gefunden werden!"));
    return;
  }
  // The smaller ratio keeps both sides inside the box: 400 x 200 pixels in a box of 80 give f =
  // min(0.2, 0.4) = 0.2, so 80 x 40. A logo smaller than the box is enlarged.
  const double f = std::min(double(boxSize) / logo.width(), double(boxSize) / logo.height());
  const int w = int(std::trunc(logo.width() * f));
  const int h = int(std::trunc(logo.height() * f));
  // A very flat logo can lose a side to truncation: 1000 x 5 in a box of 80 has a height of 0.4,
  // which becomes 0.
  if (w <= 0 || h <= 0) return;
  // The whole logo with its own pixels, scaled into the box by the surface.
  g.DrawPicture(logo, x, y, w, h, 0, 0, logo.width(), logo.height());
}

void DrawFooter(UniversalGraphics& g, double leftX, int rightAnchor, double ruleY, double scaleX,
                double scaleY, CompanySource source) {
  g.TextFont(QStringLiteral("Arial"));
  g.TextSize(8 * scaleY);
  g.DrawLine(leftX, ruleY * scaleY, rightAnchor + 100 * scaleX, ruleY * scaleY);

  const auto value = [source](const char* control, const char* key) {
    return CompanyValue(QString::fromLatin1(control), QString::fromLatin1(key), source);
  };
  const QString name1 = value("EditCompanyName1", "company.EditName1");
  const QString name2 = value("EditCompanyName2", "company.EditName2");
  const QString name3 = value("EditCompanyName3", "company.EditName3");
  const QString clerk = value("EditCompanyClerk", "company.EditContactPerson");
  const QString street = value("EditCompanyStreet", "company.EditAddress");
  const QString postcode = value("EditCompanyPostcode", "company.EditZIPCode");
  const QString city = value("EditCompanyCity", "company.EditCity");
  const QString taxId = value("EditSalesTaxID", "company.EditSalesTaxIDNumber");
  const QString iban = value("EditBankIBAN", "company.EditIBAN");
  const QString bic = value("EditBankBIC", "company.EditBIC");

  // Company block.
  const double s = 10 * scaleY;
  // With ruleY 700 and scale 1 the first line stands at 715 and a full company block runs on in
  // steps of 10 to 765.
  const double y0 = ruleY * scaleY + 15 * scaleY;
  double y = y0;
  g.DrawString(name1, leftX, y, 0, false);
  y += s;
  // Only the second and third name close up when empty; an empty clerk or street leaves a blank
  // line.
  if (!name2.isEmpty()) {
    g.DrawString(name2, leftX, y, 0, false);
    y += s;
  }
  if (!name3.isEmpty()) {
    g.DrawString(name3, leftX, y, 0, false);
    y += s;
  }
  g.DrawString(clerk, leftX, y, 0, false);
  y += s;
  g.DrawString(street, leftX, y, 0, false);
  y += s;
  g.DrawString(postcode + QLatin1Char(' ') + city, leftX, y, 0, false);

  // Tax and bank block.
  const double bx = std::trunc(rightAnchor - 40 * scaleX);
  const double by = std::trunc(y0);
  g.DrawString(QStringLiteral("Ust.-ID: ") + taxId, bx, by, 0, false);
  g.DrawString(QStringLiteral("IBAN: ") + iban, bx, by + s, 0, false);
  g.DrawString(QStringLiteral("BIC: ") + bic, bx, by + 2 * s, 0, false);
}

void lf(double step, UniversalGraphics&, double) { lin += step; }

double limitY(UniversalGraphics& g, double scaleY) {
  if (bottomLimit > 0) return bottomLimit * scaleY;
  return g.Height() - Vazizodu::reportTopMargin * scaleY;
}

// Has a side effect: it may turn the page. Call it when the line is really about to be drawn, not
// to look up the position.
double lineY(UniversalGraphics& g, double scaleY) {
  if (lin > limitY(g, scaleY)) {
    g.NextPage();
    lin = Vazizodu::reportTopMargin * scaleY;
  }
  return lin;
}

void KeepLinesTogether(UniversalGraphics& g, double extent, double scaleY) {
  const double top = Vazizodu::reportTopMargin * scaleY;
  // With a limit of 700, a cursor at 680 and an extent of 30, the last line would stand at 710, so
  // the block moves. A cursor already past the limit is left alone, because lineY turns the page
  // for it.
  if (lin > top && lin <= limitY(g, scaleY) && lin + extent > limitY(g, scaleY)) {
    g.NextPage();
    lin = top;
  }
}

void resetlf(double scale) { lin = Vazizodu::reportTopMargin * scale; }

}  // namespace CashierReport
