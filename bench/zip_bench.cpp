// Packing and unpacking a folder shaped like a learning situation with our
// ZIP writer and reader, beside raw zlib deflate and inflate of the same
// bytes at the same level (9, raw deflate, memory level 8) in the same run.
//   cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVENTORIX_BUILD_TESTS=OFF
//   cmake --build build-bench --target zip_bench && build-bench/bench/zip_bench
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kLevel = 9;

// A database file of 4 KiB pages: rows of article and customer data, Base64
// pictures (D2) and free pages, so that it compresses like a real one.
QByteArray makeDatabase(qint64 size, unsigned seed) {
  std::mt19937 rng(seed);
  static const char* words[] = {"Schraube", "Mutter",   "verzinkt",     "Edelstahl", "Kunde",
                                "GmbH",     "Rechnung", "Lieferschein", "Stk",       "Karton",
                                "Berlin",   "Hamburg",  "Hauptstr.",    "Artikel",   "Bohrmaschine",
                                "Akku",     "Farbe",    "weiß",         "rot",       "Lager"};
  static const char b64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  QByteArray out;
  out.reserve(size);
  out += QByteArray("SQLite format 3\0", 16);
  while (out.size() < size) {
    QByteArray page;
    page.reserve(4096);
    const unsigned kind = rng() % 100;
    page += static_cast<char>(kind < 70 ? 0x0D : 0x05);
    page += QByteArray(11, '\0');
    if (kind < 70) {
      // Table rows: numbers, words and amounts with little repetition.
      while (page.size() < 3900) {
        page += QByteArray::number(static_cast<int>(100000 + rng() % 900000));
        page += '\x1f';
        for (int w = 0; w < 3; ++w) {
          page += words[rng() % 20];
          page += ' ';
        }
        page += QByteArray::number((rng() % 100000) / 100.0, 'f', 2);
        page += '\x1f';
        page += QByteArray::number(static_cast<int>(rng() % 40));
        page += '\0';
      }
    } else if (kind < 85) {
      // A picture stored as one line of Base64 text.
      while (page.size() < 4000) page += b64[rng() % 64];
    } else {
      // A free page: mostly zeros with a few leftover bytes.
      page += QByteArray(3000, '\0');
      for (int i = 0; i < 64; ++i) page += static_cast<char>(rng() & 0xFF);
    }
    page.resize(4096, '\0');
    out += page;
  }
  out.truncate(size);
  return out;
}

struct Situation {
  QList<QPair<QString, QByteArray>> files;
  qint64 total = 0;
};

const Situation& situation() {
  static Situation s = [] {
    Situation r;
    std::mt19937 rng(99);
    QByteArray logo(180000, Qt::Uninitialized);  // a PNG does not compress
    for (char& c : logo) c = static_cast<char>(rng() & 0xFF);
    r.files = {{QStringLiteral("manifest.txt"), "// Lernsituation\nvevo.sqlite\nprefs.sqlite\nlogo.png\n"},
               {QStringLiteral("vevo.sqlite"), makeDatabase(32 * 1024 * 1024, 1)},
               {QStringLiteral("prefs.sqlite"), makeDatabase(96 * 1024, 2)},
               {QStringLiteral("logo.png"), logo}};
    for (const auto& f : r.files) r.total += f.second.size();
    return r;
  }();
  return s;
}

QByteArray rawDeflate(const QByteArray& in) {
  z_stream zs{};
  deflateInit2(&zs, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(static_cast<qsizetype>(deflateBound(&zs, in.size())), Qt::Uninitialized);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(static_cast<qsizetype>(zs.total_out));
  deflateEnd(&zs);
  return out;
}

void rawInflate(const QByteArray& in, char* out, qint64 outSize) {
  z_stream zs{};
  inflateInit2(&zs, -15);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  zs.avail_in = static_cast<uInt>(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out);
  zs.avail_out = static_cast<uInt>(outSize);
  inflate(&zs, Z_FINISH);
  inflateEnd(&zs);
}

QByteArray packWithWriter() {
  PKZip::ZipWriter w;
  w.CompressionLevel = kLevel;
  const QDateTime when = QDateTime::currentDateTime();
  for (const auto& f : situation().files) w.AppendEntry(f.first, f.second, when);
  auto block = std::make_shared<QByteArray>();
  block->reserve(situation().total / 2);
  w.Commit(std::make_shared<BinaryStream>(block));
  return *block;
}

// Collects extracted bytes into one preallocated buffer.
class BufferSink : public Writable {
 public:
  explicit BufferSink(char* target) : target_(target) {}
  void WriteBytes(const char* data, qint64 len) override {
    std::memcpy(target_ + pos_, data, static_cast<size_t>(len));
    pos_ += len;
  }
  qint64 pos_ = 0;

 private:
  char* target_;
};

void BM_RawDeflate(benchmark::State& state) {
  for (auto _ : state) {
    for (const auto& f : situation().files) benchmark::DoNotOptimize(rawDeflate(f.second));
  }
  state.SetBytesProcessed(state.iterations() * situation().total);
}

void BM_ZipWriterPack(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(packWithWriter());
  state.SetBytesProcessed(state.iterations() * situation().total);
}

void BM_RawInflate(benchmark::State& state) {
  std::vector<QByteArray> packed;
  for (const auto& f : situation().files) packed.push_back(rawDeflate(f.second));
  std::vector<char> out(static_cast<size_t>(situation().total));
  for (auto _ : state) {
    qint64 pos = 0;
    for (size_t i = 0; i < packed.size(); ++i) {
      const qint64 n = situation().files[static_cast<qsizetype>(i)].second.size();
      rawInflate(packed[i], out.data() + pos, n);
      pos += n;
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * situation().total);
}

void BM_ZipReaderUnpack(benchmark::State& state) {
  const QByteArray archive = packWithWriter();
  std::vector<char> out(static_cast<size_t>(situation().total));
  for (auto _ : state) {
    PKZip::ZipReader r(archive, false);
    BufferSink sink(out.data());
    while (r.MoveNext(&sink)) {
    }
    if (r.LastError() != PKZip::kNoMoreEntries) state.SkipWithError("archive unreadable");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * situation().total);
}

// The same walk without the copy into the caller's buffer (a counting
// sink), to tell the reader's own cost from the destination's.
void BM_ZipReaderUnpackNoCopy(benchmark::State& state) {
  class Counting : public Writable {
   public:
    void WriteBytes(const char*, qint64 len) override { total += len; }
    qint64 total = 0;
  };
  const QByteArray archive = packWithWriter();
  for (auto _ : state) {
    PKZip::ZipReader r(archive, false);
    r.ValidateChecksums = state.range(0) != 0;
    Counting sink;
    while (r.MoveNext(&sink)) {
    }
    benchmark::DoNotOptimize(sink.total);
  }
  state.SetBytesProcessed(state.iterations() * situation().total);
}

// The whole save and open of a learning situation on disk: folder to archive
// file (temporary file, read-back check, rename) and archive back to a folder.
void BM_ZipWriterCommitFolderToFile(benchmark::State& state) {
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/lsi");
  QDir().mkpath(folder);
  for (const auto& f : situation().files) {
    QFile out(folder + QLatin1Char('/') + f.first);
    out.open(QIODevice::WriteOnly);
    out.write(f.second);
  }
  for (auto _ : state) {
    PKZip::ZipWriter w;
    w.CompressionLevel = kLevel;
    w.AppendDirectory(FolderItem(folder), FolderItem());
    w.Commit(FolderItem(dir.path() + QStringLiteral("/situation.lsi")), true);
  }
  state.SetBytesProcessed(state.iterations() * situation().total);
}

void BM_ZipReaderUnpackToFolder(benchmark::State& state) {
  QTemporaryDir dir;
  const QString archive = dir.path() + QStringLiteral("/situation.lsi");
  {
    QFile f(archive);
    f.open(QIODevice::WriteOnly);
    f.write(packWithWriter());
  }
  for (auto _ : state) {
    PKZip::ZipReader r{FolderItem(archive), false};
    do {
      auto out = BinaryStream::Create(dir.path() + QLatin1Char('/') + r.CurrentName(), true);
      if (!r.MoveNext(out.get())) break;
    } while (true);
  }
  state.SetBytesProcessed(state.iterations() * situation().total);
}

}  // namespace

BENCHMARK(BM_RawDeflate)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ZipWriterPack)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RawInflate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZipReaderUnpack)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZipReaderUnpackNoCopy)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ZipWriterCommitFolderToFile)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_ZipReaderUnpackToFolder)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
