// Names kept byte for byte: every name the system lists comes back as the
// same bytes, and one that is not UTF-8 is shown with its bytes.
#include "system/FileNames.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(FileNames, EveryByteSequenceComesBackAsItWasAndIsShownReadably) {
  const struct {
    QByteArray bytes;
    bool text;
    QString shown;
  } cases[] = {
      {"Bericht.txt", true, QStringLiteral("Bericht.txt")},
      {"Bericht_\xC3\xA4.txt", true, QString::fromUtf8("Bericht_ä.txt")},
      {"\xE7\x8E\x8B \xC5\x9E \xE2\x9C\x93 \xF0\x9F\x98\x80", true, QString::fromUtf8("王 Ş ✓ 😀")},
      // Latin-1 and CP437 names as unzip leaves them.
      {"Bericht_\xE4.txt", false, QStringLiteral("Bericht_\\xE4.txt")},
      {"Bericht_\x84.txt", false, QStringLiteral("Bericht_\\x84.txt")},
      // A cut sequence, an overlong form, a surrogate and a code above U+10FFFF.
      {"a\xC3", false, QStringLiteral("a\\xC3")},
      {"\xC0\xAF", false, QStringLiteral("\\xC0\\xAF")},
      {"\xED\xB2\x80", false, QStringLiteral("\\xED\\xB2\\x80")},
      {"\xF4\x90\x80\x80", false, QStringLiteral("\\xF4\\x90\\x80\\x80")},
      // U+10080: its second half lies in the range of the kept bytes.
      {"\xF0\x90\x82\x80", true, QString::fromUcs4(U"\U00010080")},
      {"\xF0\x90\x82\x80\xE4", false, QString::fromUcs4(U"\U00010080") + QStringLiteral("\\xE4")},
      // The replacement character itself is a name of its own.
      {"u8bad_\xEF\xBF\xBD.png", true, QString::fromUtf8("u8bad_\xEF\xBF\xBD.png")},
  };
  for (const auto& c : cases) {
    const QString name = FileNames::decode(c.bytes);
    EXPECT_EQ(FileNames::encode(name), c.bytes) << c.bytes.toHex().constData();
    EXPECT_EQ(FileNames::isText(name), c.text) << c.bytes.toHex().constData();
    EXPECT_EQ(FileNames::shown(name), c.shown) << c.bytes.toHex().constData();
    if (c.text) {
      EXPECT_EQ(FileNames::encode(name), QFile::encodeName(name));
    }
  }
  // Two names apart in their bytes stay apart.
  EXPECT_NE(FileNames::decode("u8bad_\xE4.png"), FileNames::decode("u8bad_\xF6.png"));
  EXPECT_NE(FileNames::decode("u8bad_\xE4.png"), FileNames::decode("u8bad_\xEF\xBF\xBD.png"));
}

TEST(FileNames, AListingHoldsEveryNameTheSystemReturns) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray base = QFile::encodeName(dir.path()) + '/';
  for (const QByteArray& name : {QByteArray("b.txt"), QByteArray("Bericht_\xE4.txt"), QByteArray(".hidden"),
                                QByteArray("\xC3\xA4")}) {
    const int fd = ::open((base + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  int error = -1;
  const QStringList names = FileNames::list(dir.path(), &error);
  EXPECT_EQ(error, 0);
  QList<QByteArray> bytes;
  for (const QString& name : names) bytes << FileNames::encode(name);
  EXPECT_EQ(bytes, (QList<QByteArray>{".hidden", "Bericht_\xE4.txt", "b.txt", "\xC3\xA4"}));
  // Each listed name reaches its item.
  for (const QString& name : names)
    EXPECT_EQ(::access(FileNames::encode(dir.path() + QLatin1Char('/') + name).constData(), F_OK), 0);

  EXPECT_TRUE(FileNames::list(dir.path() + QStringLiteral("/fehlt"), &error).isEmpty());
  EXPECT_EQ(error, ENOENT);
  // QTemporaryDir's own removal does not see the Latin-1 name.
  for (const QString& name : names) ::unlink(FileNames::encode(dir.path() + QLatin1Char('/') + name).constData());
}

}  // namespace
