// Replays every file of the seed corpus (tests/core/data/zip-corpus) and of
// the corpus the fuzzer grew from it (fuzz/corpus) through the reader in
// normal and forced mode, and the seeds through the repair; under the
// sanitizers of the test build any out-of-bounds access fails the run, and
// the bytes the reader reads must stay linear in the file's size.
#include "zip_test_util.h"
#include "TestPaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PKZip;

namespace {

// Reads all entries and walks to the end again; returns the bytes the
// reader read from the archive.
qint64 readEverything(const QByteArray& bytes, bool force) {
  auto stream = std::make_shared<BinaryStream>(bytes);
  try {
    ZipReader r(stream, force);
    for (int i = 0; i < 10000; ++i) {
      ziptest::Sink s;
      (void)r.CurrentName();
      (void)r.CurrentModificationDate();
      if (!r.MoveNext(&s)) break;
    }
    r.Reset(-1);
  } catch (const RuntimeException&) {
    // Errors are fine; crashes and sanitizer reports are not.
  }
  return stream->BytesRead();
}

// The work of opening and walking an archive twice grows linearly with its
// size (no stretch of the file is searched again for every entry); the
// constant covers the search window for the end record.
void expectLinearWork(const QByteArray& bytes) {
  for (const bool force : {false, true}) {
    EXPECT_LE(readEverything(bytes, force), 6 * bytes.size() + 4 * 65557 + 65536) << "forced " << force;
  }
}

}  // namespace

TEST(ZipCorpus, EveryCorpusFileIsHandledSafely) {
  const QDir corpus(testpaths::testData(QStringLiteral("zip-corpus")));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_GE(files.size(), 5) << "the seed corpus is missing";
  QTemporaryDir dir;
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QByteArray bytes = ziptest::readFile(corpus.filePath(f));
    expectLinearWork(bytes);
    const QString out = dir.path() + QStringLiteral("/") + f + QStringLiteral(".out");
    QDir().mkpath(out);
    EXPECT_NO_THROW(ZipReader::RepairZip(FolderItem(corpus.filePath(f)), FolderItem(out), FolderItem()));
  }
}

TEST(ZipCorpus, EveryFuzzCorpusFileIsHandledSafely) {
  const QDir corpus(testpaths::source(QStringLiteral("fuzz/corpus")));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_GE(files.size(), 10) << "the fuzz corpus is missing";
  int bigDescriptorInputs = 0;
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QByteArray bytes = ziptest::readFile(corpus.filePath(f));
    expectLinearWork(bytes);
    bigDescriptorInputs += bytes.size() > 8192 && bytes.contains(QByteArray::fromHex("504B0708"));
  }
  EXPECT_GE(bigDescriptorInputs, 3) << "descriptor-heavy inputs beyond 8 KiB belong to the corpus";
}
