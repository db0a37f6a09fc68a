// Helpers of the PDF tests: a fixed clock, running the poppler and qpdf
// tools on written files, and reading rendered pixels.
#pragma once

#include "PDFFont.h"
#include "PDFUtil.h"
#include "ToolRun.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pdftest {

// The clock of every written file while the guard lives: 7 January 2026,
// 09:05:03.
class FixedClock {
 public:
  FixedClock() {
    PDFUtil::SetClock([] { return QDateTime(QDate(2026, 1, 7), QTime(9, 5, 3)); });
  }
  ~FixedClock() { PDFUtil::SetClock(nullptr); }
};

// Restores the font file lookup.
class ResolverGuard {
 public:
  ~ResolverGuard() {
    PDFFont::SetFileResolver(nullptr);
    PDFUtil::ClearFontCache();
  }
};

using toolrun::ToolResult;
inline ToolResult Run(const QString& program, const QStringList& args) {
  return toolrun::run(program, args);
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// qpdf --check passes (exit 0; 3 would mean warnings).
inline void ExpectValid(const QString& path) {
  const ToolResult r = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

// Ghostscript reads the file as a machine without our fonts does: with an
// empty fontconfig setup, so every font not embedded is substituted from
// its own set. Returns what it printed (its font choices among them) and
// expects no error and no repaired damage ("****" lines).
inline QString GhostscriptWithoutSystemFonts(const QString& path, const QTemporaryDir& dir) {
  const QString config = dir.filePath(QStringLiteral("no-fonts.conf"));
  WriteFile(config, QByteArrayLiteral("<?xml version=\"1.0\"?><fontconfig><dir>/nonexistent</dir></fontconfig>\n"));
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FONTCONFIG_FILE"), config);
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("gs"), {QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"), QStringLiteral("-dSAFER"),
                                 QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r36"),
                                 QStringLiteral("-sOutputFile=") + dir.filePath(QStringLiteral("gs-%d.png")), path});
  EXPECT_TRUE(p.waitForStarted(10000)) << "gs (Debian's ghostscript, scripts/deps.sh) did not start";
  p.waitForFinished(60000);
  const QString out = QString::fromUtf8(p.readAll());
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("****")) || out.contains(QStringLiteral("Error")))
      << out.toStdString();
  return out;
}

inline QString PdfToText(const QString& path) {
  const ToolResult r = Run(QStringLiteral("pdftotext"),
                           {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out);
}

inline QString PdfInfo(const QString& path) {
  const ToolResult r = Run(QStringLiteral("pdfinfo"), {path});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out);
}

// Renders the first page at 72 dpi (one pixel per point).
inline QImage Render(const QString& path, const QString& outBase) {
  const ToolResult r =
      Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                       QStringLiteral("-singlefile"), path, outBase});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QImage(outBase + QStringLiteral(".png"));
}

inline int Count(const QByteArray& hay, const QByteArray& needle) {
  int n = 0;
  for (qsizetype i = hay.indexOf(needle); i >= 0; i = hay.indexOf(needle, i + 1)) ++n;
  return n;
}

}  // namespace pdftest
