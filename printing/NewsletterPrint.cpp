// The newsletter print.
#include "NewsletterPrint.h"

#include "DocumentFrame.h"
#include "PDFPicture.h"
#include "UniversalGraphics.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/RowSet.h"
#include "db/SQLiteDatabase.h"
#include "global/Vazizodu.h"
#include "system/Platform.h"
#include "zip/Exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <optional>

namespace CashierReport {

namespace {

// Positions and sizes below are page points and are multiplied by scaleX or scaleY only when
// something is drawn or measured.
constexpr int kX0 = 36;
constexpr int kY0 = 36;
constexpr double kBodyStart = 100;
constexpr double kPageTop = 36;
constexpr double kStep = 12;
constexpr double kBodyLimit = 806;
constexpr int kCharsPerLine = 112;
// The page width of 595 less the left and right margin of 36 each.
constexpr double kContentWidth = 523;
constexpr double kPictureGap = 24;
constexpr int kPictureWidth = 150;
constexpr double kPictureSpacing = 10;
// Tested against the right edge of a picture at the current x. Columns start at 36, 196 and 356;
// from 356 the edge would be 506, so a row holds three pictures.
constexpr double kRowLimit = 450;
constexpr double kFooterTop = 722;
constexpr double kPageBottom = 842;
// Content on the copy's last page must end this far above the footer.
constexpr double kFooterClearance = 6;

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

QString preference(const char* key) { return PreferenceOrEmpty(QString::fromLatin1(key)); }

// Tolerant reading for the header: text that is no JSON object gives an empty object, and the
// fields taken from it come out empty. PrintNewsletter checks the same column with letterContentOf
// first.
QJsonObject contentOf(const RowSet& row) {
  const QByteArray text = row.Column(QStringLiteral("Content")).StringValue().toUtf8();
  return QJsonDocument::fromJson(text).object();
}

// The stored content as the print needs it: a JSON object with the body,
// the sender and the list of recipients. Anything else is no letter and
// is thrown to the caller, which tells the user.
QJsonObject letterContentOf(const RowSet& row) {
  const QByteArray text = row.Column(QStringLiteral("Content")).StringValue().toUtf8();
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject())
    throw RuntimeException(0, QStringLiteral("Der Inhalt des Newsletters ist kein JSON-Objekt."));
  const QJsonObject content = doc.object();
  // For "Text" and "From" only presence is required, so a null or a number passes and is later
  // read as empty text. "Recipients" must be an array, since the copies are counted from it.
  for (const char* key : {"Text", "From", "Recipients"}) {
    const QJsonValue value = content.value(QLatin1String(key));
    if (value.isUndefined() || (qstrcmp(key, "Recipients") == 0 && !value.isArray()))
      throw RuntimeException(0, QStringLiteral("Im Inhalt des Newsletters fehlt \u201E") + QLatin1String(key) +
                                    QStringLiteral("\u201C."));
  }
  return content;
}

// The company block of the footer. Telephone and e-mail are asked of the
// preferences as they stand, so a missing key is told by the store.
QStringList companyLines() {
  QStringList lines;
  // Name, street and the postcode line are added even when empty and then keep their place as
  // blank lines; the other entries are left out.
  lines << preference("company.EditName1");
  if (const QString n2 = preference("company.EditName2"); !n2.isEmpty()) lines << n2;
  if (const QString n3 = preference("company.EditName3"); !n3.isEmpty()) lines << n3;
  lines << preference("company.EditAddress");
  lines << preference("company.EditZIPCode") + QLatin1Char(' ') + preference("company.EditCity");
  if (const QString owner = preference("company.EditContactPerson"); !owner.isEmpty())
    lines << QStringLiteral("Gesch\u00E4ftsinhaber: ") + owner;
  if (const QString phone = PrefDoc::get(QStringLiteral("company.EditTelephone")); !phone.isEmpty())
    lines << QStringLiteral("Tel.: ") + phone;
  if (const QString mail = PrefDoc::get(QStringLiteral("company.EditEmail")); !mail.isEmpty())
    lines << QStringLiteral("E-Mail: ") + mail;
  return lines;
}

// A recipient that is no string is shown as its JSON text. A JSON document holds only an array or
// object at the top, so the value is wrapped in an array and the brackets are cut off again: 5
// becomes "[5]" and then "5". Quotes at either end are removed, however many there are.
QString recipientText(const QJsonValue& v) {
  QString s =
      v.isString()
          ? v.toString()
          : QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
  while (s.startsWith(QLatin1Char('"'))) s.remove(0, 1);
  while (s.endsWith(QLatin1Char('"'))) s.chop(1);
  return s;
}

// The body lines: 112 characters at most, and no wider than the content.
QStringList bodyLines(UniversalGraphics& g, const QString& text, double scaleX) {
  // Widths are measured with the font set on g at this moment, so the caller must choose font and
  // size before calling.
  QStringList out;
  const double maxWidth = kContentWidth * scaleX;
  for (const QString& line : Vazizodu::SplitLinesToMaxChars(text, kCharsPerLine)) {
    if (g.StringWidth(line) <= maxWidth) {
      out << line;
      continue;
    }
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '))) {
      const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      // The test for an empty current lets a single word wider than the content through on a line
      // of its own; without it an empty line would be put out before that word.
      if (!current.isEmpty() && g.StringWidth(candidate) > maxWidth) {
        out << current;
        current = word;
      } else {
        current = candidate;
      }
    }
    // The last words are still pending when the loop ends.
    out << current;
  }
  return out;
}

}  // namespace

int PictureHeightAtWidth(const QImage& picture, int width) {
  if (picture.isNull() || width <= 0 || picture.width() <= 0) return 0;
  // 600 x 401 pixels at width 150 give 100.25 and so 100. A strip of 2000 x 10 gives 0.75 and so
  // 0, which PrintNewsletter takes as nothing to draw.
  return std::max(0, int(std::trunc(picture.height() * (double(width) / double(picture.width())))));
}

void DrawNewsletterHeader(const RowSet& row, int recipient, UniversalGraphics& g, int x0, int y0,
                          double scaleX, double scaleY) {
  const QJsonObject content = contentOf(row);
  const QJsonArray recipients = content.value(QStringLiteral("Recipients")).toArray();
  // An index past the list leaves the name blank; the index must not be negative.
  const QString to = recipient < recipients.size() ? recipientText(recipients.at(recipient)) : QString();

  g.ForeColor(Qt::black);
  g.DrawString(QStringLiteral("An: ") + to, x0 * scaleX, y0 * scaleY, 0, false);

  // Send state, right-aligned.
  const DatabaseColumn sendDate = row.Column(QStringLiteral("SendDate"));
  const QString sendText = sendDate.StringValue().trimmed();
  QString state;
  // A null, empty or blank date counts as not sent. A date text that cannot be read still counts
  // as sent and is shown as stored.
  if (!sendDate.IsNull() && !sendText.isEmpty()) {
    const QDateTime when = Vazizodu::toDate(sendText);
    state =
        QStringLiteral("Gesendet am: ") +
        (when.isValid() ? Vazizodu::FormatDate(when.date(), Vazizodu::DateStyle::Medium) + QLatin1Char(' ') +
                              Vazizodu::FormatTime(when.time(), Vazizodu::DateStyle::Medium)
                        : sendText);
    g.ForeColor(kGrey);
  } else {
    state = QStringLiteral("Die E-Mail wurde nicht versendet.");
    g.ForeColor(kRed);
  }
  // Subtracting the measured width puts the end of the text at 595 - x0, which is 559 for x0 = 36.
  // Black is set again afterwards for the lines that follow.
  g.DrawString(state, (595 - x0) * scaleX - g.StringWidth(state), y0 * scaleY, 0, false);
  g.ForeColor(Qt::black);

  g.DrawString(QStringLiteral("Betreff: ") + row.Column(QStringLiteral("Subject")).StringValue(), x0 * scaleX,
               (y0 + kStep) * scaleY, 0, false);
  g.DrawString(QStringLiteral("Von: ") + content.value(QStringLiteral("From")).toString(), x0 * scaleX,
               (y0 + 2 * kStep) * scaleY, 0, false);
  // With y0 = 36 the rule covers 72 to 73, the value PrintNewsletter starts `bottom` with. Change
  // the two together.
  g.FillRect(x0 * scaleX, (y0 + 3 * kStep) * scaleY, (595 - 2 * x0) * scaleX, 1 * scaleY);
}

namespace {

// Draws from a finished list of company lines and reads no preferences, so one list can serve many
// copies.
void drawFooter(UniversalGraphics& g, int x0, int y0, double scaleX, double scaleY, const QStringList& company) {
  g.FillRect(x0 * scaleX, y0 * scaleY, (595 - 2 * x0) * scaleX, 1 * scaleY);
  g.Bold(true);
  g.DrawString(QStringLiteral("Impressum:"), x0 * scaleX, (y0 + kStep) * scaleY, 0, false);
  g.Bold(false);

  // Unsubscribe notice at the right, the link below its last line.
  const QString notice = QStringLiteral(
      "Sie k\u00F6nnen diesen E-Mail-Service jederzeit abbestellen. Klicken Sie in diesem Fall auf folgenden "
      "Link:");
  // For x0 = 36 the notice starts at 398 and wraps at 161 points, which ends it at 559, level with
  // the right end of the rule.
  const double noticeX = (595 - 2 * x0 - 125) * scaleX;
  const double wrap = (x0 + 125) * scaleX;
  g.DrawString(notice, noticeX, (y0 + kStep) * scaleY, wrap, false);
  // The y of the notice's last line: its first line plus the full wrapped height less one line.
  const double lastNoticeLine =
      (y0 + kStep) * scaleY + g.TextHeight(notice, wrap) - g.TextHeight(QStringLiteral("X"), 0);
  const double linkY = std::max((y0 + 46) * scaleY, lastNoticeLine + kStep * scaleY);
  const QString link = QStringLiteral("Abbestellen");
  g.ForeColor(kBlue);
  g.DrawString(link, noticeX, linkY, 0, false);
  g.FillRect(noticeX, linkY + 2 * scaleY, g.StringWidth(link), 1 * scaleY);
  g.ForeColor(Qt::black);

  // The own company, from the preferences.
  double y = y0 + 2 * kStep;
  // Starting at 746 for y0 = 722, the eight lines companyLines can return end at 830, still above
  // the page bottom of 842.
  for (const QString& line : company) {
    g.DrawString(line, x0 * scaleX, y * scaleY, 0, false);
    y += kStep;
  }
}

}  // namespace

// Reads the preferences on each call. PrintNewsletter goes to drawFooter directly with the list it
// keeps.
void DrawNewsletterFooter(const RowSet&, UniversalGraphics& g, int x0, int y0, double scaleX, double scaleY) {
  drawFooter(g, x0, y0, scaleX, scaleY, companyLines());
}

void PrintNewsletter(UniversalGraphics& g, qint64 newsletterId, double scaleX, double scaleY, bool preview) {
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  if (!db) {
    Platform::message(QStringLiteral("Fehler beim Einlesen der Newsletter Daten: ") +
                      QStringLiteral("Keine Datenbank ge\u00F6ffnet."));
    return;
  }
  const std::optional<RowSet> rs = db->SelectSQL(QStringLiteral("SELECT * FROM Newsletter WHERE ID = ?"),
                                                 {QVariant::fromValue(newsletterId)});
  // No result means the query failed and is reported; an empty result is a valid answer and ends
  // the print silently.
  if (!rs) {
    Platform::message(QStringLiteral("Fehler beim Einlesen der Newsletter Daten: ") + db->ErrorMessage());
    return;
  }
  if (rs->RowCount() == 0) return;
  const RowSet& row = *rs;
  // Must stay ahead of the first call on g, so that unusable content throws while the page is
  // still untouched.
  const QJsonObject content = letterContentOf(row);
  const QString text = content.value(QStringLiteral("Text")).toString();
  const QJsonArray recipients = content.value(QStringLiteral("Recipients")).toArray();
  const bool hasAttachments = content.contains(QStringLiteral("Attachments"));
  const QJsonArray attachments = content.value(QStringLiteral("Attachments")).toArray();

  g.TextFont(QStringLiteral("Arial"));
  // The size follows scaleX because the lines are wrapped against a width that is scaled by scaleX
  // as well.
  g.TextSize(10 * scaleX);
  g.ForeColor(Qt::black);
  // Wrapped once, after the font is set, and used for every copy.
  const QStringList lines = bodyLines(g, text, scaleX);

  // The pictures are read once for all copies. Each keeps its own pixels;
  // the surface scales it to the grid's width.
  struct Placed {
    QImage picture;
    int height = 0;     // points at the grid's width
    QByteArray jpeg;    // the file, when a PDF may store it as it is
  };
  std::vector<Placed> pictures;
  if (hasAttachments) {
    for (const QJsonValue& entry : attachments) {
      const QString path = entry.toString();
      QImage picture;
      QByteArray file;
      // An entry that is no string, or no existing file, leaves the picture null. Its height is
      // then 0 and it takes no place in the grid.
      if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) file = f.readAll();
        // Decoded from the bytes just read, so the picture and the JPEG data kept for the PDF come
        // from the same file content.
        picture = QImage::fromData(file);
      }
      const int height = PictureHeightAtWidth(picture, kPictureWidth);
      // A photo keeps its JPEG file in a PDF: no second, lossy encoding and
      // no samples many times its size.
      if (height > 0)
        pictures.push_back(
            {picture, height, PDFGUIOnlyFunctions::JpegPassesThrough(file, picture) ? file : QByteArray()});
    }
  }

  // The company block is read once for all copies, so a missing key is
  // told once per print and not once per letter.
  std::optional<QStringList> company;
  // An empty recipient list draws nothing at all, not even a page with the text.
  for (qsizetype i = 0; i < recipients.size(); ++i) {
    if (i > 0) {
      if (preview) break;
      g.NextPage();
    }
    DrawNewsletterHeader(row, int(i), g, kX0, kY0, scaleX, scaleY);

    // Body.
    bool stopped = false;
    double y = kBodyStart;
    double bottom = kY0 + 3 * kStep + 1;  // lowest point drawn on this page
    for (const QString& line : lines) {
      // The first page takes 58 lines, at 100 to 784, because the next at 796 would end at 808.
      // Later pages start at 36 and take 64.
      if (y + kStep >= kBodyLimit) {
        if (preview) {
          // Marks a preview that would need a second page; pictures and footer are then left out
          // too.
          stopped = true;
          break;
        }
        g.NextPage();
        y = kPageTop;
        // Nothing stands on the new page yet. The value for the old page would wrongly push the
        // footer one page further.
        bottom = 0;
      }
      g.DrawString(line, kX0 * scaleX, y * scaleY, 0, false);
      bottom = y + 3;
      y += kStep;
    }

    // Picture grid.
    if (hasAttachments && !stopped) {
      y += kPictureGap;
      double x = kX0;
      double U = 0;
      bool placed = false;
      for (const Placed& item : pictures) {
        const QImage& picture = item.picture;
        const double h = item.height;
        if (x + kPictureWidth >= kRowLimit) {
          // U is the tallest height in the finished row plus 10. The next row stays on this page
          // only if the finished one ends above 722 and another of the same height fits above 842.
          // With y = 400 and U = 210, 610 passes both tests and the next row starts at 620.
          if (y + U >= kFooterTop || y + U > kPageBottom - U) {
            if (preview) {
              stopped = true;
              break;
            }
            g.NextPage();
            y = kPageTop;
            bottom = 0;
          } else {
            y = y + U + kPictureSpacing;
          }
          x = kX0;
          U = h + kPictureSpacing;
        } else {
          U = std::max(U, h + kPictureSpacing);
          // A picture that raises U can still move to a new page, where it takes the first column
          // while its neighbours stay behind. With U = 210 it stays as long as y is at most 422.
          if (y + U > kPageBottom - U) {
            if (preview) {
              stopped = true;
              break;
            }
            g.NextPage();
            y = kPageTop;
            x = kX0;
            // As above the grid, the new page is empty until the picture below is drawn.
            bottom = 0;
          } else if (placed) {
            // Only after a first picture: that one has to stay in the first column.
            x += kPictureWidth + kPictureSpacing;
          }
        }
        g.DrawPicture(picture, x * scaleX, y * scaleY, kPictureWidth * scaleX, h * scaleY, 0, 0,
                      picture.width(), picture.height(), item.jpeg);
        placed = true;
        // The maximum is needed because a low picture may follow a tall one in the same row.
        bottom = std::max(bottom, y + h);
      }
    }

    // Footer on the copy's last page, clear of the content above it.
    if (stopped) continue;
    // The limit is 716. On a first page without pictures, 52 body lines end at 715 and the footer
    // fits below them; a 53rd ends at 727 and the footer gets a page of its own. A preview leaves
    // it out instead.
    if (bottom > kFooterTop - kFooterClearance) {
      if (preview) continue;
      g.NextPage();
    }
    // Read at the first footer actually drawn, so a preview without one reads no company data and
    // shows no notice about it.
    if (!company) company = companyLines();
    drawFooter(g, kX0, int(kFooterTop), scaleX, scaleY, *company);
  }
}

}  // namespace CashierReport
