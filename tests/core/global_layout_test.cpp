// Line breaking, address blocks and the sample bank data.
#include "global/Vazizodu.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// One row of the split table. The expected list is compared element by element, so the order of
// lines, empty lines and leftover blanks all count.
struct SplitCase {
  const char* text;
  int max;
  QStringList lines;
};

TEST(GlobalSplitLines, Cases) {
  // The hyphen comes on top of the limit: "abc defgh" at 4 gives "defg-", four characters plus the
  // mark. A line breaks at the last blank inside the limit and loses just that blank, so "ab
  // cdefgh" keeps "ab ". "abcd efgh" has no blank among its first four characters and is cut with
  // a hyphen. LF, CR LF and CR each end one line, blank lines survive as "", and a limit of 0 acts
  // like 1.
  const SplitCase cases[] = {
      {"abc defgh", 4, {"abc", "defg-", "h"}},
      {"abcd efgh", 4, {"abcd-", "efgh"}},
      {"ab  cdefgh", 4, {"ab ", "cdef-", "gh"}},
      {"erste Zeile\nzweite", 10, {"erste", "Zeile", "zweite"}},
      {"eins\r\nzwei\rdrei", 10, {"eins", "zwei", "drei"}},
      {"eins\n   \nzwei", 10, {"eins", "", "zwei"}},
      {"Ende\n", 10, {"Ende", ""}},
      {"   kurz   ", 10, {"kurz"}},
      {"", 10, {""}},
      {"abc", 0, {"a-", "b-", "c"}},
      {"Größenänderung", 5, {"Größe-", "nände-", "rung"}},
  };
  // Decoding comes first because the limit counts characters: "Größe" is five characters but seven
  // bytes in UTF-8.
  for (const auto& c : cases)
    EXPECT_EQ(Vazizodu::SplitLinesToMaxChars(QString::fromUtf8(c.text), c.max), c.lines)
        << c.text << " / " << c.max;
}

TEST(GlobalSplitLines, CountsCharactersNotCodeUnits) {
  const QString emoji = QString::fromUtf8("😀😀😀😀😀");  // five characters, ten UTF-16 units
  EXPECT_EQ(Vazizodu::SplitLinesToMaxChars(emoji, 5), QStringList({emoji}));
  // The cut must fall between whole surrogate pairs.
  EXPECT_EQ(Vazizodu::SplitLinesToMaxChars(emoji, 4),
            QStringList({QString::fromUtf8("😀😀😀😀-"), QString::fromUtf8("😀")}));
}

TEST(GlobalAddress, PrivatePerson) {
  EXPECT_EQ(Vazizodu::makeAddress("Mustermann", "Herr", "Max", "", "", false, "Hauptstraße 1", "12345",
                                  "Musterstadt"),
            QStringList({"Herrn Max Mustermann", "Hauptstraße 1", "12345 Musterstadt"}));
  // Contact and addition are ignored for a private person, and empty name parts leave no stray
  // blanks.
  EXPECT_EQ(Vazizodu::makeAddress("Mustermann", "", "", "Kontakt", "Zusatz", false, "S", "1", "C"),
            QStringList({"Mustermann", "S", "1 C"}));
  EXPECT_EQ(Vazizodu::makeAddress("Muster", "Frau", "Erika", "", "", false, "S", "1", "C")[0],
            "Frau Erika Muster");
  // The "n" is added whatever the case of "herr", but the salutation is matched before trimming: "
  // Herr" stays "Herr".
  EXPECT_EQ(Vazizodu::makeAddress("Muster", "herr", "", "", "", false, "S", "1", "C")[0], "herrn Muster");
  EXPECT_EQ(Vazizodu::makeAddress("Muster", " Herr", "", "", "", false, "S", "1", "C")[0], "Herr Muster");
  // Empty input still gives three lines, the last being the blank between postcode and town.
  EXPECT_EQ(Vazizodu::makeAddress("", "", "", "", "", false, "", "", ""), QStringList({"", "", " "}));
}

TEST(GlobalAddress, CorporateClient) {
  EXPECT_EQ(Vazizodu::makeAddress("Muster GmbH", "Frau", "Erika", "Musterfrau", "Einkauf", true, "Weg 2",
                                  "54321", "Stadt"),
            QStringList({"Muster GmbH", "Frau Erika Musterfrau", "Einkauf", "Weg 2", "54321 Stadt"}));
  // Without a contact surname the whole contact line is dropped, even with salutation and first
  // name given.
  EXPECT_EQ(Vazizodu::makeAddress("Muster GmbH", "Frau", "Erika", "", "", true, "Weg 2", "54321", "Stadt"),
            QStringList({"Muster GmbH", "Weg 2", "54321 Stadt"}));
  EXPECT_EQ(Vazizodu::makeAddress("", "", "", "", "", true, "", "", ""), QStringList({"", "", " "}));
}

TEST(GlobalBankData, Shapes) {
  // Only the shape is tested, not the check digits: 2 + 2 + 1 + 8 + 1 + 10 gives the 24 characters
  // expected below.
  const QRegularExpression iban(QStringLiteral("^DE[1-9][0-9] [1-9][0-9]{7} [0-9]{10}$"));
  const QRegularExpression bic(QStringLiteral("^[A-Z]{4}DE[A-Z]{5}$"));
  QStringList ibans;
  for (int i = 0; i < 200; ++i) {
    const QString a = Vazizodu::CreateIBAN();
    const QString b = Vazizodu::CreateBIC();
    EXPECT_EQ(a.size(), 24);
    EXPECT_TRUE(iban.match(a).hasMatch()) << a.toStdString();
    EXPECT_EQ(b.size(), 11);
    EXPECT_TRUE(bic.match(b).hasMatch()) << b.toStdString();
    ibans << a;
  }
  ibans.removeDuplicates();
  // The values are generated, so a few repeats among the 200 are tolerated, up to nine.
  EXPECT_GT(ibans.size(), 190);
}

}  // namespace
