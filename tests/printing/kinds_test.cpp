// The table of printed outputs: names, page sizes, routines.
#include "PrintKinds.h"
#include "UniversalGraphics.h"
#include "print_support.h"

#include <gtest/gtest.h>

namespace {

// The date is passed in, so the names do not depend on the day of the test run. Kinds 7, 10 and 11
// share one name. Kinds 8, 9 and 16 share a name without a date, so their prints suggest the same
// file every day.
TEST(PrintKinds, SuggestedNamesFollowTheProgramDate) {
  const QDate day(2024, 3, 5);
  const struct {
    int kind;
    const char* name;
  } cases[] = {
      {1, "finanzbericht_2024-03-05.pdf"},
      {2, "verkaeuferbericht_2024-03-05.pdf"},
      {3, "warengruppenbericht_2024-03-05.pdf"},
      {4, "stundenfrequenz_2024-03-05.pdf"},
      {5, "bestellvorschlag_2024-03-05.pdf"},
      {6, "leistungskennzahlen_2024-03-05.pdf"},
      {7, "umsatzranking_2024-03-05.pdf"},
      {10, "umsatzranking_2024-03-05.pdf"},
      {11, "umsatzranking_2024-03-05.pdf"},
      {8, "reportcopy.pdf"},
      {9, "reportcopy.pdf"},
      {16, "reportcopy.pdf"},
      {14, "bestellung_2024-03-05.pdf"},
      {20, "adresssticker_2024-03-05.pdf"},
      {21, "Newsletter_vom_2024-03-05.pdf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Printing::suggestedPdfName(c.kind, day), QString::fromUtf8(c.name)) << "kind " << c.kind;
  }
}

// These words become the start of a document's file name, which is why the last reminder is
// written with an underscore. Types 9 and 0 have no word and give an empty text.
TEST(PrintKinds, DocumentTypeWords) {
  const struct {
    int type;
    const char* word;
  } cases[] = {{1, "Angebot"},
               {2, "Auftragsbestätigung"},
               {3, "Kommissionierliste"},
               {4, "Lieferschein"},
               {5, "Rechnung"},
               {6, "Zahlungserinnerung"},
               {7, "Mahnung"},
               {8, "Letzte_Mahnung"},
               {9, ""},
               {10, "Storno"},
               {11, "Retourenschein"},
               {12, "Retoure"},
               {15, "Gutschrift"},
               {20, "Bestellung"},
               {30, "Onlinebestellung"},
               {35, "Versandmitteilung"},
               {0, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(Printing::documentTypeWord(c.type), QString::fromUtf8(c.word)) << "type " << c.type;
  }
}

// Leading blanks are skipped and whatever follows the digits is ignored. Text that does not start
// with a number gives 0, and a number that is too long is held at 999999999, which still fits a
// 32-bit integer.
TEST(PrintKinds, LeadingNumber) {
  EXPECT_EQ(Printing::leadingNumber(QStringLiteral("5")), 5);
  EXPECT_EQ(Printing::leadingNumber(QStringLiteral(" 35 Versand")), 35);
  EXPECT_EQ(Printing::leadingNumber(QStringLiteral("Rechnung")), 0);
  EXPECT_EQ(Printing::leadingNumber(QString()), 0);
  EXPECT_EQ(Printing::leadingNumber(QStringLiteral("99999999999999")), 999999999);
}

// Sizes are in points, width first. Kind 20, the address sticker, has a small page in landscape;
// the other two kinds checked use A4.
TEST(PrintKinds, PageSizes) {
  EXPECT_EQ(Printing::pageSize(20), QSize(421, 298));
  EXPECT_EQ(Printing::pageSize(15), QSize(595, 842));
  EXPECT_EQ(Printing::pageSize(1), QSize(595, 842));
}

TEST(PrintKinds, DispatchRoutinesMapToTheirKinds) {
  using R = ReportDispatch::Routine;
  EXPECT_EQ(Printing::kindOf(R::FinancialReport), 1);
  EXPECT_EQ(Printing::kindOf(R::OrderSuggestionReport), 5);
  EXPECT_EQ(Printing::kindOf(R::GrossProfitPerPieceTurnover), 9);
  EXPECT_EQ(Printing::kindOf(R::AktionswareReport), 16);
  EXPECT_EQ(Printing::kindOf(R::None), 0);
  // Going from kind to routine and back must return the same kind, so the two mappings have to be
  // changed together.
  for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 16}) {
    EXPECT_EQ(Printing::kindOf(ReportDispatch::routine(kind)), kind);
  }
}

TEST(PrintKinds, RegisteredRoutineRunsWithTheJob) {
  PrintJob seen;
  double sx = 0, sy = 0;
  // The routine notes its arguments in local variables. The two scales differ, 2 and 3, so that
  // swapping them would be noticed.
  Printing::registerRoutine(99, [&](UniversalGraphics&, const PrintJob& job, double x, double y) {
    seen = job;
    sx = x;
    sy = y;
  });
  UniversalGraphics g;
  PrintJob job;
  job.openType = 99;
  job.filter = QStringLiteral("Alle");
  EXPECT_TRUE(Printing::runRoutine(99, g, job, 2, 3));
  EXPECT_EQ(seen.filter, QStringLiteral("Alle"));
  EXPECT_EQ(sx, 2);
  EXPECT_EQ(sy, 3);
  // Registering an empty function removes the entry. The result of a run then tells that there was
  // no routine for the kind. It also drops the lambda before the variables it refers to go out of
  // scope.
  Printing::registerRoutine(99, {});
  EXPECT_FALSE(Printing::hasRoutine(99));
  EXPECT_FALSE(Printing::runRoutine(99, g, job, 1, 1));
}

// GoogleTest does not allow plain tests and fixture tests in one suite, so the tests that need the
// print fixture get a suite name of their own.
class NoteNameFixture : public printtest::PrintFixture {};

// For kind 15 the name depends on the shared note buffer and not only on the arguments: type 5
// gives the word for an invoice. Type 9 has no word, so the name begins with the underscore. A
// type stored as a word instead of a number reads as 0 and ends the same way.
TEST_F(NoteNameFixture, DocumentNameTakesTheTypeFromTheBuffer) {
  Vazizodu::notetablefields.setPreSaveValueOf(QStringLiteral("EditNoteTypeID"), QStringLiteral("5"));
  EXPECT_EQ(Printing::suggestedPdfName(15, QDate(2024, 3, 5)), QStringLiteral("Rechnung_2024-03-05.pdf"));
  Vazizodu::notetablefields.setPreSaveValueOf(QStringLiteral("EditNoteTypeID"), QStringLiteral("9"));
  EXPECT_EQ(Printing::suggestedPdfName(15, QDate(2024, 3, 5)), QStringLiteral("_2024-03-05.pdf"));
  Vazizodu::notetablefields.setPreSaveValueOf(QStringLiteral("EditNoteTypeID"),
                                              QStringLiteral("Lieferschein"));
  EXPECT_EQ(Printing::suggestedPdfName(15, QDate(2024, 3, 5)), QStringLiteral("_2024-03-05.pdf"));
}

}  // namespace
