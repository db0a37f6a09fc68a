// Small archives in the layouts other tools write with the ZIP64 format,
// built by the tests' own bytes (tests/support/Zip64Archives.h), so that no
// installed tool's version decides which layout is read. Each is decided by
// its bytes: one whose every entry reads as its ordinary fields say (the
// real sizes in the local header and the central record, a ZIP64 block
// beside them that nobody needs) opens and reads byte for byte; one whose
// sizes stand only in ZIP64 blocks, or whose directory ends with a ZIP64 end
// record, is named as ZIP64 (-209), at the opening or at the entry that
// first needs a ZIP64 block.
#include "Zip64Archives.h"
#include "zip_test_util.h"

#include <gtest/gtest.h>

#include <functional>

using namespace PKZip;
using zip64test::End;
using zip64test::Sizes;

namespace {

// The files of a small learning situation, in archive order.
QList<QPair<QByteArray, QByteArray>> sampleFiles() {
  return {
      {"manifest.txt", "// Lernsituation\nvevo.sqlite\nprefs.sqlite\nlogo.png\n"},
      {"vevo.sqlite", ziptest::sampleBytes(300000, 11)},
      {"prefs.sqlite", ziptest::sampleBytes(20000, 12)},
      {"logo.png", ziptest::sampleBytes(5000, 13)},
      {"leer.txt", QByteArray("")},
      {"Grüße.txt", "Viele Grüße aus der Berufsschule\n"},
  };
}

// The sample files as entries, each record's sizes as `layout` gives them
// for the entry's index.
QList<zip64test::Entry> entries(const std::function<std::pair<Sizes, Sizes>(int)>& layout) {
  QList<zip64test::Entry> out;
  const auto files = sampleFiles();
  for (int i = 0; i < files.size(); ++i) {
    const auto [local, central] = layout(i);
    out.append({files[i].first, files[i].second, local, central});
  }
  return out;
}

const QString kZip64Text =
    QStringLiteral("Das Archiv verwendet das ZIP64-Format. Solche Archive kann das Programm nicht lesen.");

}  // namespace

TEST(ZipZip64, EachLayoutIsDecidedByItsBytes) {
  constexpr int kOpens = -1;     // every entry reads
  constexpr int kAtOpening = 0;  // refused by the opening
  const auto every = [](Sizes local, Sizes central = Sizes::Plain) {
    return [=](int) { return std::pair{local, central}; };
  };
  const auto fromSecond = [](Sizes local, Sizes central = Sizes::Plain) {
    return [=](int i) { return i == 0 ? std::pair{Sizes::Plain, Sizes::Plain} : std::pair{local, central}; };
  };
  const struct {
    const char* what;
    QList<zip64test::Entry> entries;
    End end;
    int refusedAt;  // kOpens, kAtOpening, or the refused entry's number (from 1)
  } cases[] = {
      // Python 3.11.2's zipfile with force_zip64 (Debian bookworm).
      {"real sizes and a block beside them in every local header", entries(every(Sizes::PlainAndBlock)),
       End::Plain, kOpens},
      {"real sizes and a block beside them from the second local header on",
       entries(fromSecond(Sizes::PlainAndBlock)), End::Plain, kOpens},
      {"real sizes and a block beside them in every record",
       entries(every(Sizes::PlainAndBlock, Sizes::PlainAndBlock)), End::Plain, kOpens},
      // Later releases of Python's zipfile with force_zip64 (3.11.7).
      {"the sizes only in the block of every local header", entries(every(Sizes::OnlyInBlock)), End::Plain,
       kAtOpening},
      {"the sizes only in the block from the second local header on", entries(fromSecond(Sizes::OnlyInBlock)),
       End::Plain, 2},
      {"the sizes only in the block of a central record",
       entries(fromSecond(Sizes::PlainAndBlock, Sizes::OnlyInBlock)), End::Plain, kAtOpening},
      // Info-ZIP's "zip -fz".
      {"a ZIP64 end record, the end record's offset escaped",
       entries(every(Sizes::OnlyInBlock, Sizes::OnlyInBlock)), End::Zip64Escaped, kAtOpening},
      // Info-ZIP reading a pipe into a file.
      {"a ZIP64 end record before an end record with real values", entries(every(Sizes::OnlyInBlock)),
       End::Zip64BeforeRealValues, kAtOpening},
      {"a ZIP64 end record before real values, every entry plain", entries(every(Sizes::Plain)),
       End::Zip64BeforeRealValues, kAtOpening},
  };
  const auto files = sampleFiles();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = zip64test::archive(c.entries, c.end);
    int code = 0;
    QString text;
    int read = 0;  // entries read
    try {
      ZipReader r(bytes, false);
      EXPECT_NE(c.refusedAt, kAtOpening) << "opened";
      for (;;) {
        ASSERT_LT(read, files.size());
        ziptest::Sink s;
        EXPECT_EQ(r.CurrentName(), QString::fromUtf8(files[read].first));
        // The entry's data, then the next entry's header.
        const bool more = r.MoveNext(&s);
        EXPECT_EQ(s.bytes, files[read].second) << files[read].first.toStdString();
        ++read;
        if (!more) break;
      }
      code = r.LastError();
      text = FormatError(code);
    } catch (const ZipException& e) {
      code = e.ErrorNumber();
      text = e.Message();
      EXPECT_EQ(c.refusedAt, kAtOpening) << "refused by the opening";
    }
    if (c.refusedAt == kOpens) {
      EXPECT_EQ(code, kNoMoreEntries);
      EXPECT_EQ(read, files.size());
      continue;
    }
    EXPECT_EQ(code, kBeyondLimits);
    EXPECT_EQ(text, kZip64Text);
    if (c.refusedAt != kAtOpening) {
      EXPECT_EQ(read, c.refusedAt - 1);
    }
  }
}
