// Replays every file of the seed corpus (tests/core/data/zip-corpus) and of
// the corpus the fuzzer grew from it (fuzz/corpus) through the reader in
// normal and forced mode, and the seeds through the repair; under the
// sanitizers of the test build any out-of-bounds access fails the run.
#include "zip_test_util.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace PKZip;

namespace {

// Reads all entries; extraction output is capped like in the fuzz target.
void readEverything(const QByteArray& bytes, bool force) {
  try {
    ZipReader r(bytes, force);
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
}

}  // namespace

TEST(ZipCorpus, EveryCorpusFileIsHandledSafely) {
  const QDir corpus(QStringLiteral(VENTORIX_TEST_DATA_DIR "/zip-corpus"));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_GE(files.size(), 5) << "the seed corpus is missing";
  QTemporaryDir dir;
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QByteArray bytes = ziptest::readFile(corpus.filePath(f));
    readEverything(bytes, false);
    readEverything(bytes, true);
    const QString out = dir.path() + QStringLiteral("/") + f + QStringLiteral(".out");
    QDir().mkpath(out);
    EXPECT_NO_THROW(ZipReader::RepairZip(FolderItem(corpus.filePath(f)), FolderItem(out), FolderItem()));
  }
}

TEST(ZipCorpus, EveryFuzzCorpusFileIsHandledSafely) {
  const QDir corpus(QStringLiteral(VENTORIX_SOURCE_DIR "/fuzz/corpus"));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_GE(files.size(), 10) << "the fuzz corpus is missing";
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QByteArray bytes = ziptest::readFile(corpus.filePath(f));
    readEverything(bytes, false);
    readEverything(bytes, true);
  }
}
