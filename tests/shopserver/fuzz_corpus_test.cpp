// Replays the corpus that the request-parsing fuzzer grew (fuzz/shop-corpus)
// through the same checks, so every case it found stays covered.
#include "../../fuzz/ShopRequestFuzz.h"
#include "TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(ShopFuzzCorpus, EveryCasePassesTheChecks) {
  const QDir corpus(testpaths::source(QStringLiteral("fuzz/shop-corpus")));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_GE(files.size(), 6);
  for (const QString& name : files) {
    QFile f(corpus.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray bytes = f.readAll();
    shopfuzz::step(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                   static_cast<std::size_t>(bytes.size()));
  }
}
