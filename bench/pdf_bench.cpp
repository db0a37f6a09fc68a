// A 100-page document of text, lines and a logo, written by our drawing
// surface, by QPdfWriter and by libharu in the same run. Each benchmark
// reports the written file's size as the counter "bytes" and measures wall
// time.
//
// Like with like: every side draws the same text (Windows-1252: the euro
// sign and the German quotes included; libharu gets it as WinAnsiEncoding
// bytes, not Latin-1) in Helvetica, the same rules and the same 160 x 60
// picture, and every side saves safely (a temporary file, flushed to disk,
// renamed over the target): ours through WriteToFile, the others by the
// same steps after their own writing. What cannot be equal: QPdfWriter
// always embeds a subset of the font it finds for "Helvetica" and always
// compresses; ours and libharu name the standard font without embedding it.
#include "PDFGraphics.h"
#include "PDFPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>
#include <hpdf.h>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kPages = 100;
constexpr int kLinesOfText = 40;
constexpr int kRules = 20;

QString TextLine(int page, int line) {
  return QStringLiteral("Pos. %1  Art.-Nr. %2 Wanderschuh \u201EAlpin\u201C Gr\u00F6\u00DFe 42  %3,95 \u20AC")
      .arg(line + 1)
      .arg(4711 + page * 100 + line)
      .arg(10 + line);
}

QImage Logo() {
  QImage img(160, 60, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.fillRect(0, 0, 60, 60, QColor(0, 90, 160));
  p.fillRect(70, 20, 90, 20, QColor(230, 120, 0));
  return img;
}

// The text in Windows-1252 (WinAnsiEncoding): Latin-1 plus the characters
// of 0x80-0x9F; anything else as '?'.
QByteArray WinAnsi(const QString& text) {
  static const char16_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  QByteArray out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
      out += char(u);
      continue;
    }
    char b = '?';
    for (int i = 0; i < 32; ++i)
      if (k80[i] && k80[i] == u) b = char(0x80 + i);
    out += b;
  }
  return out;
}

QString OutPath(const char* name) { return QDir::temp().filePath(QString::fromLatin1(name)); }

// The end of a safe save, as WriteToFile does it: the written temporary
// file flushed to disk and renamed over the target.
bool FinishSafely(const QString& temporary, const QString& path) {
  const QByteArray t = QFile::encodeName(temporary), p = QFile::encodeName(path);
  const int fd = ::open(t.constData(), O_RDWR);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced && std::rename(t.constData(), p.constData()) == 0;
}

void Report(benchmark::State& state, const QString& path) {
  state.counters["bytes"] = double(QFileInfo(path).size());
}

// state.range(0): 1 writes with the Flate filter (PDFDocumentWriter.Compress).
// WriteToFile saves safely (temporary file, flushed to disk, renamed).
void BM_Ours(benchmark::State& state) {
  const QImage logo = Logo();
  const bool compress = state.range(0) != 0;
  const QString path = OutPath(compress ? "ventorix_bench_ours_z.pdf" : "ventorix_bench_ours.pdf");
  for (auto _ : state) {
    xPDFGraphics g(595, 842);
    for (int page = 0; page < kPages; ++page) {
      if (page) g.NextPage();
      PDFGUIOnlyFunctions::DrawPicture(g, logo, 40, 30);
      g.TextSize = 10;
      for (int i = 0; i < kLinesOfText; ++i) g.DrawString(TextLine(page, i), 40, 120 + i * 16, 0);
      for (int i = 0; i < kRules; ++i) g.DrawLine(40, 110 + i * 32, 555, 110 + i * 32);
    }
    PDFDocumentWriter writer;
    writer.SourceDocument = &g;
    writer.Compress = compress;
    if (!writer.WriteToFile(path, nullptr)) state.SkipWithError("save failed");
  }
  Report(state, path);
}

void BM_QPdfWriter(benchmark::State& state) {
  const QImage logo = Logo();
  const QString path = OutPath("ventorix_bench_qt.pdf");
  const QString temporary = path + QStringLiteral(".tmp");
  for (auto _ : state) {
    QPdfWriter w(temporary);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(72);
    QPainter p(&w);
    QFont f(QStringLiteral("Helvetica"));
    f.setPixelSize(10);
    p.setFont(f);
    for (int page = 0; page < kPages; ++page) {
      if (page) w.newPage();
      p.drawImage(QPointF(40, 30), logo);
      for (int i = 0; i < kLinesOfText; ++i) p.drawText(QPointF(40, 120 + i * 16), TextLine(page, i));
      for (int i = 0; i < kRules; ++i) p.drawLine(QPointF(40, 110 + i * 32), QPointF(555, 110 + i * 32));
    }
    p.end();
    if (!FinishSafely(temporary, path)) state.SkipWithError("save failed");
  }
  Report(state, path);
}

void HaruError(HPDF_STATUS, HPDF_STATUS, void*) {}

// state.range(0): 1 compresses all streams (HPDF_COMP_ALL), as our Compress does.
void BM_Haru(benchmark::State& state) {
  const QImage logo = Logo();
  QByteArray rgb;
  for (int y = 0; y < logo.height(); ++y)
    for (int x = 0; x < logo.width(); ++x) {
      const QRgb c = logo.pixel(x, y);
      rgb += char(qRed(c)), rgb += char(qGreen(c)), rgb += char(qBlue(c));
    }
  const bool compress = state.range(0) != 0;
  const QString path = OutPath(compress ? "ventorix_bench_haru_z.pdf" : "ventorix_bench_haru.pdf");
  const QString temporary = path + QStringLiteral(".tmp");
  const QByteArray file = QFile::encodeName(temporary);
  for (auto _ : state) {
    HPDF_Doc pdf = HPDF_New(HaruError, nullptr);
    if (compress) HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_Font font = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
    HPDF_Image image =
        HPDF_LoadRawImageFromMem(pdf, reinterpret_cast<const HPDF_BYTE*>(rgb.constData()),
                                 HPDF_UINT(logo.width()), HPDF_UINT(logo.height()), HPDF_CS_DEVICE_RGB, 8);
    for (int page = 0; page < kPages; ++page) {
      HPDF_Page pg = HPDF_AddPage(pdf);
      HPDF_Page_SetWidth(pg, 595);
      HPDF_Page_SetHeight(pg, 842);
      HPDF_Page_DrawImage(pg, image, 40, 842 - 30 - 60, 160, 60);
      HPDF_Page_BeginText(pg);
      HPDF_Page_SetFontAndSize(pg, font, 10);
      for (int i = 0; i < kLinesOfText; ++i) {
        const QByteArray cp1252 = WinAnsi(TextLine(page, i));
        HPDF_Page_TextOut(pg, 40, 842 - 120 - i * 16, cp1252.constData());
      }
      HPDF_Page_EndText(pg);
      for (int i = 0; i < kRules; ++i) {
        HPDF_Page_MoveTo(pg, 40, 842 - 110 - i * 32);
        HPDF_Page_LineTo(pg, 555, 842 - 110 - i * 32);
        HPDF_Page_Stroke(pg);
      }
    }
    const bool saved = HPDF_SaveToFile(pdf, file.constData()) == HPDF_OK;
    HPDF_Free(pdf);
    if (!saved || !FinishSafely(temporary, path)) state.SkipWithError("save failed");
  }
  Report(state, path);
}

BENCHMARK(BM_Ours)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriter)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Haru)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
