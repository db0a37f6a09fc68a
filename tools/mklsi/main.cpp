// mklsi: packs a ready-made learning situation at build time from the
// template databases, a logo drawn here and its manifest.
//
//   mklsi --out <file.lsi> --vevo <vevo.sqlite> --prefs <prefs.sqlite> [--wholesale]
//
// With --wholesale the preference "pref.radiosystemmodewholesale" of the
// packed preference store is "true", so its users must log in.
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Gathers four files in a temporary folder and zips them into one learning situation. main copies
// both databases there, changes the copied preferences if wholesale is asked for, then adds the
// drawn logo and the manifest before packing. Failed steps that are checked go through fail, which
// prints the reason and supplies exit code 1.
int fail(const QString& text) {
  std::fprintf(stderr, "mklsi: %s\n", text.toUtf8().constData());
  return 1;
}

// The model company's logo: a rounded badge with two hills, a sun and the
// initials "FR".
QImage drawLogo() {
  QImage img(320, 200, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels; the fill also keeps the corners outside the badge
  // transparent.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 200);
  sky.setColorAt(0, QColor(0x2E, 0x8B, 0x7A));
  sky.setColorAt(1, QColor(0x14, 0x4D, 0x5C));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(4, 4, 312, 192), 28, 28);
  p.setBrush(QColor(0xF6, 0xC1, 0x4B));
  p.drawEllipse(QPointF(240, 62), 26, 26);
  QPainterPath hills;
  hills.moveTo(4, 170);
  hills.cubicTo(70, 90, 120, 100, 170, 150);
  hills.cubicTo(210, 110, 260, 100, 316, 150);
  hills.lineTo(316, 196);
  hills.lineTo(4, 196);
  hills.closeSubpath();
  p.setBrush(QColor(0xE8, 0xF3, 0xEE));
  // The hills path ends in square corners at the bottom, so it is clipped to the badge's own
  // rounded outline.
  p.setClipPath([] {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(4, 4, 312, 192), 28, 28);
    return clip;
  }());
  p.drawPath(hills);
  p.setClipping(false);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(64);
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0xFF, 0xFF, 0xFF));
  p.drawText(QRectF(28, 24, 180, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("FR"));
  // Painting has to end before the image is handed back.
  p.end();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object is built, which picks the platform then; offscreen
  // needs no display. The object itself is needed for drawing the logo's text.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QString out, vevo, prefs;
  bool wholesale = false;
  const QStringList args = QGuiApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    // An option that lacks its value as the last argument fails this test and ends in the unknown
    // argument message.
    if (args[i] == QLatin1String("--out") && i + 1 < args.size()) out = args[++i];
    else if (args[i] == QLatin1String("--vevo") && i + 1 < args.size()) vevo = args[++i];
    else if (args[i] == QLatin1String("--prefs") && i + 1 < args.size()) prefs = args[++i];
    else if (args[i] == QLatin1String("--wholesale")) wholesale = true;
    else return fail(QStringLiteral("unbekanntes Argument ") + args[i]);
  }
  if (out.isEmpty() || vevo.isEmpty() || prefs.isEmpty())
    return fail(QStringLiteral("Aufruf: mklsi --out <datei.lsi> --vevo <vevo.sqlite> --prefs <prefs.sqlite> [--wholesale]"));

  // The folder is deleted when main returns, on the error paths as well.
  QTemporaryDir work;
  if (!work.isValid()) return fail(QStringLiteral("kein tempor\u00E4rer Ordner"));
  const QDir dir(work.path());
  // The copies get fixed names whatever the inputs are called, because the manifest and the
  // packing loop use these names.
  if (!QFile::copy(vevo, dir.filePath(QStringLiteral("vevo.sqlite"))) ||
      !QFile::copy(prefs, dir.filePath(QStringLiteral("prefs.sqlite"))))
    return fail(QStringLiteral("Vorlagen nicht lesbar"));
  // QFile::copy takes over the permissions, so a read-only template would give a copy that the
  // wholesale change could not write.
  for (const char* name : {"vevo.sqlite", "prefs.sqlite"})
    QFile(dir.filePath(QString::fromLatin1(name))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  if (wholesale) {
    SQLiteDatabase db(dir.filePath(QStringLiteral("prefs.sqlite")));
    if (!db.Connect()) return fail(db.ErrorMessage());
    const QString key = QStringLiteral("pref.radiosystemmodewholesale");
    // Deleting by the lower-case name removes the key in whatever case it was stored, so the
    // insert leaves exactly one row for it.
    if (!db.ExecuteSQL(QStringLiteral("DELETE FROM preferences WHERE lower(name) = ?"), {key}) ||
        !db.ExecuteSQL(QStringLiteral("INSERT INTO preferences (name, value) VALUES (?, 'true')"), {key}))
      return fail(db.ErrorMessage());
    // Closed before packing, so that the zip reads a finished file.
    db.Close();
  }

  if (!drawLogo().save(dir.filePath(QStringLiteral("Logo.png")), "PNG")) return fail(QStringLiteral("Logo"));
  QFile manifest(dir.filePath(QStringLiteral("manifest.txt")));
  if (!manifest.open(QIODevice::WriteOnly)) return fail(QStringLiteral("manifest.txt"));
  const QByteArray lines("// Ventorix Lernsituation\nvevo.sqlite\nprefs.sqlite\nLogo.png\n");
  // write may only fill the buffer; flush brings a disk error to light here, before the file is
  // packed.
  if (manifest.write(lines) != lines.size() || !manifest.flush()) return fail(QStringLiteral("manifest.txt"));
  manifest.close();

  // Errors thrown while packing become the same message and exit code as the other failures.
  try {
    PKZip::ZipWriter writer;
    writer.CompressionLevel = 9;
    for (const char* name : {"manifest.txt", "vevo.sqlite", "prefs.sqlite", "Logo.png"})
      writer.AppendEntry(FolderItem(dir.filePath(QString::fromLatin1(name))), FolderItem());
    QDir().mkpath(QFileInfo(out).absolutePath());
    writer.Commit(FolderItem(QFileInfo(out).absoluteFilePath()), true);
  } catch (const std::exception& e) {
    return fail(QString::fromUtf8(e.what()));
  }
  return 0;
}
