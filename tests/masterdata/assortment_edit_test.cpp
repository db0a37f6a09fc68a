// The assortment editor: the bracket function, the three-level cascade,
// saving and renaming, the delete refusals and codes that hold quotes.
#include "AssortmentEdit.h"
#include "masterdata_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using mdtest::LearningSituation;
using mdtest::Recorder;
using L = AssortmentEdit::Level;

// The code ends at the first closing bracket, so "(A1) Mode (Damen)" gives "A1". Blanks inside the
// brackets are kept: "( 7 )" gives " 7 ". Missing, reversed and empty brackets all give an empty
// string, so a caller cannot tell "()" from a text without brackets.
TEST(AssortmentBracket, ReadsTheCodeInsideTheFirstBrackets) {
  const std::pair<const char*, const char*> cases[] = {
      {"(12) Obst", "12"},
      {"(A1) Mode (Damen)", "A1"},
      {"ohne Klammern", ""},
      {")x(", ""},
      {"()", ""},
      {"( 7 ) Leer", " 7 "},
      {"(x", ""},
      {"x)", ""},
      {"(O'Neil) Irisch", "O'Neil"},
  };
  for (const auto& [text, code] : cases)
    EXPECT_EQ(AssortmentEdit::GetBracketString(QString::fromUtf8(text)), QString::fromUtf8(code)) << text;
}

namespace {

// The member order matters for the teardown: the editor is declared last and so destroyed first,
// while the database of ls and the recorder still exist.
class Assortment : public ::testing::Test {
 protected:
  Recorder rec;
  LearningSituation ls;
  std::unique_ptr<AssortmentEdit> w;

  // Division 1 "(10) Sport" with types "(1) Ball" (kinds "(a) Fußball",
  // "(b) Handball") and "(2) Lauf"; division 2 "(20) Freizeit" with the type
  // "(1) Camping" (no kinds); division 3 "(30) Leer". Product "P1" carries
  // 10/1/a.
  void SetUp() override {
    // The tables are emptied first so that the fixed row ids are free and the counts in the tests
    // are exact. Types and kinds point to their parent by row id, while products carry the codes
    // themselves. The type code "1" exists under divisions 1 and 2, so a code alone does not
    // identify a type.
    for (const char* sql :
         {"delete from divisions", "delete from producttypes", "delete from productkinds",
          "delete from products",
          "insert into divisions (_rowid, code, name) values "
          "(1,'10','Sport'),(2,'20','Freizeit'),(3,'30','Leer')",
          "insert into producttypes (_rowid, code, name, parentID) values (1,'1','Ball',1),(2,'2','Lauf',1),"
          "(3,'1','Camping',2)",
          "insert into productkinds (_rowid, code, name, parentID) values "
          "(1,'a','Fußball',1),(2,'b','Handball',1)",
          "insert into products (_rowid, division, productclass, productkind) values (1,'10','1','a')"})
      ls.exec(QString::fromUtf8(sql));
    // Built after the rows are in place, because the division list is expected to be filled as
    // soon as the window opens.
    w = std::make_unique<AssortmentEdit>();
    w->show();
  }
  void TearDown() override { w->close(); }

  // Returns the texts in popup order, so comparing the result checks the sorting as well as the
  // content.
  QStringList entries(L level) {
    QStringList out;
    for (int i = 0; i < w->popup(level)->count(); ++i) out << w->popup(level)->itemText(i);
    return out;
  }
  // The fatal check leaves only this helper; the calling test goes on with the old choice and the
  // failure recorded. Setting the index that is already current emits no change signal in Qt, so
  // choosing the same entry twice does not run the cascade again.
  void choose(L level, const QString& text) {
    const int i = w->popup(level)->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    w->popup(level)->setCurrentIndex(i);
  }
  // Enabled flags of popup, name, code, save, delete of a level as "11110".
  QString state(L level) {
    // Three patterns occur in the tests: "00000" is a locked level, "11110" an open level with
    // nothing chosen, where an entry can be added but not deleted, and "11111" a level with a
    // chosen entry.
    QString s;
    // The casts are needed because the braced list must have one element type, and the popup, the
    // fields and the buttons are different classes.
    for (QWidget* c :
         {static_cast<QWidget*>(w->popup(level)), static_cast<QWidget*>(w->nameField(level)),
          static_cast<QWidget*>(w->codeField(level)), static_cast<QWidget*>(w->saveButton(level)),
          static_cast<QWidget*>(w->deleteButton(level))})
      s += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  }
  void type(L level, const QString& name, const QString& code) {
    w->nameField(level)->setText(name);
    w->codeField(level)->setText(code);
  }
};

}  // namespace

TEST_F(Assortment, OpeningListsTheDivisionsAndLocksTheLowerLevels) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Stammdaten - Sortimentsstruktur bearbeiten"));
  EXPECT_EQ(entries(L::Division), (QStringList{"(10) Sport", "(20) Freizeit", "(30) Leer"}));
  // Nothing is preselected. The locked lower levels follow from that, since a type needs a
  // division and a kind needs a type.
  EXPECT_EQ(w->popup(L::Division)->currentIndex(), -1);
  EXPECT_EQ(state(L::Division), QStringLiteral("11110"));
  EXPECT_EQ(state(L::ProductType), QStringLiteral("00000"));
  EXPECT_EQ(state(L::ProductKind), QStringLiteral("00000"));
  EXPECT_EQ(w->PushButton1()->text(), QStringLiteral("Schließen"));
}

TEST_F(Assortment, ChoosingEntriesUnlocksTheLevelsBelowStepByStep) {
  // Typed before the choice to show, further down, that choosing an entry neither overwrites nor
  // clears the name field.
  w->nameField(L::Division)->setText(QStringLiteral("getippt"));
  choose(L::Division, QStringLiteral("(10) Sport"));
  EXPECT_EQ(entries(L::ProductType), (QStringList{"(1) Ball", "(2) Lauf"}));
  EXPECT_EQ(state(L::Division), QStringLiteral("11111"));
  EXPECT_EQ(state(L::ProductType), QStringLiteral("11110"));
  // One choice opens one level: the kinds stay locked until a type has been chosen too.
  EXPECT_EQ(state(L::ProductKind), QStringLiteral("00000"));
  EXPECT_EQ(w->nameField(L::Division)->text(), QStringLiteral("getippt"));

  choose(L::ProductType, QStringLiteral("(1) Ball"));
  EXPECT_EQ(entries(L::ProductKind), (QStringList{"(a) Fußball", "(b) Handball"}));
  EXPECT_EQ(state(L::ProductType), QStringLiteral("11111"));
  EXPECT_EQ(state(L::ProductKind), QStringLiteral("11110"));
  choose(L::ProductKind, QStringLiteral("(b) Handball"));
  EXPECT_EQ(state(L::ProductKind), QStringLiteral("11111"));

  // Another division: its own types, none chosen; the kinds locked but kept.
  choose(L::Division, QStringLiteral("(20) Freizeit"));
  EXPECT_EQ(entries(L::ProductType), (QStringList{"(1) Camping"}));
  EXPECT_EQ(w->popup(L::ProductType)->currentIndex(), -1);
  EXPECT_EQ(state(L::ProductType), QStringLiteral("11110"));
  EXPECT_EQ(state(L::ProductKind), QStringLiteral("00000"));
  // These are still the kinds of "(1) Ball", although the types now shown belong to another
  // division. The lock is what marks them as not usable; the list is replaced when a type is
  // chosen, not when the division changes.
  EXPECT_EQ(entries(L::ProductKind), (QStringList{"(a) Fußball", "(b) Handball"}));

  // A division without types still opens the type level, so that its first type can be entered.
  choose(L::Division, QStringLiteral("(30) Leer"));
  EXPECT_TRUE(entries(L::ProductType).isEmpty());
  EXPECT_EQ(state(L::ProductType), QStringLiteral("11110"));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST_F(Assortment, SavingANewEntryTrimsListsItInCodeOrderAndClearsTheFields) {
  // The blanks around both values must be gone before the entry is stored, as the list shows "(15)
  // Wasser". The code also decides the place: 15 goes between 10 and 20, not to the end.
  type(L::Division, QStringLiteral("  Wasser "), QStringLiteral(" 15 "));
  w->PushSaveDivision_Action();
  EXPECT_EQ(entries(L::Division), (QStringList{"(10) Sport", "(15) Wasser", "(20) Freizeit", "(30) Leer"}));
  // Saving leaves nothing chosen, not even the new entry, and so the levels below are locked
  // again.
  EXPECT_EQ(w->popup(L::Division)->currentIndex(), -1);
  EXPECT_TRUE(w->nameField(L::Division)->text().isEmpty());
  EXPECT_TRUE(w->codeField(L::Division)->text().isEmpty());
  EXPECT_EQ(state(L::ProductType), QStringLiteral("00000"));

  // A type code that exists only under another division is new here.
  choose(L::Division, QStringLiteral("(20) Freizeit"));
  // Code "2" belongs to "(2) Lauf" under division 1. Saving it under division 2 must look for
  // duplicates within the chosen division, so no question appears.
  type(L::ProductType, QStringLiteral("Zelte"), QStringLiteral("2"));
  w->PushSaveProductType_Action();
  EXPECT_EQ(entries(L::ProductType), (QStringList{"(1) Camping", "(2) Zelte"}));
  EXPECT_EQ(state(L::ProductKind), QStringLiteral("00000"));
  // Two rows now share the code, one under each division, so the save added a row and did not
  // rename "Lauf".
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from producttypes where code = '2'")),
            QStringList{"2"});
  EXPECT_TRUE(rec.questions.isEmpty());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

// The name is checked before the code: the row with both empty gets the message about the name. A
// value made of blanks counts as empty, as "   " in the first row shows.
TEST_F(Assortment, EmptyNameOrCodeIsRefusedInThatOrder) {
  struct Case {
    L level;
    const char* name;
    const char* code;
    const char* message;
  };
  const Case cases[] = {
      {L::Division, "   ", "99", "*** Sie müssen einen Bereichs-Namen angeben"},
      {L::Division, "Neu", " ", "*** Sie müssen einen Bereichs-Code angeben"},
      {L::ProductType, "", "", "*** Sie müssen eine Warengruppen-Namen angeben"},
      {L::ProductType, "Neu", "", "*** Sie müssen einen Warengruppen-Code angeben"},
      {L::ProductKind, "", "x", "*** Sie müssen eine Warenart-Namen angeben"},
      {L::ProductKind, "Neu", "", "*** Sie müssen einen Warenart-Code angeben"},
  };
  // Both choices are needed to open the lower levels. Their save buttons would otherwise be
  // disabled, and click() on a disabled button does nothing, so no message would come.
  choose(L::Division, QStringLiteral("(10) Sport"));
  choose(L::ProductType, QStringLiteral("(1) Ball"));
  const QStringList before = ls.column(QStringLiteral("select count(*) from productkinds"));
  for (const Case& c : cases) {
    // Cleared for each row because the check expects exactly one message.
    rec.clear();
    type(c.level, QString::fromUtf8(c.name), QString::fromUtf8(c.code));
    w->saveButton(c.level)->click();
    EXPECT_EQ(rec.messages, QStringList{QString::fromUtf8(c.message)});
    // A refusal leaves the field as typed. The three blanks of the first row are still there, so
    // trimming must not be written back to the field.
    EXPECT_EQ(w->nameField(c.level)->text(), QString::fromUtf8(c.name));
  }
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from divisions")), QStringList{"3"});
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from productkinds")), before);
}

TEST_F(Assortment, AnExistingCodeAsksAndRenamesOnlyOnYes) {
  // The same input is saved twice, first with no and then with yes. The second call works without
  // typing again because the no kept the fields.
  rec.answer = 7;  // Nein
  type(L::Division, QStringLiteral("Ballsport"), QStringLiteral("10"));
  w->PushSaveDivision_Action();
  EXPECT_EQ(rec.questions,
            QStringList{QStringLiteral("*** Dieser Bereichs-Code existiert bereits im System\n\n"
                                       "Bereich neu benennen?")});
  EXPECT_EQ(entries(L::Division).first(), QStringLiteral("(10) Sport"));
  EXPECT_EQ(w->nameField(L::Division)->text(), QStringLiteral("Ballsport"));

  rec.answer = 6;  // Ja
  w->PushSaveDivision_Action();
  EXPECT_EQ(entries(L::Division).first(), QStringLiteral("(10) Ballsport"));
  // Still three rows, so the yes changed the existing division and did not insert a second one
  // with code 10.
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from divisions")), QStringList{"3"});

  // A kind is renamed under its own type only.
  choose(L::Division, QStringLiteral("(10) Ballsport"));
  // The rename relisted the divisions, so division and type are chosen afresh before the kind
  // level can be used. The division is found under its new name.
  choose(L::ProductType, QStringLiteral("(1) Ball"));
  rec.clear();
  type(L::ProductKind, QStringLiteral("Fussball"), QStringLiteral("a"));
  w->PushSaveProductKind_Action();
  EXPECT_EQ(rec.questions,
            QStringList{QStringLiteral("*** Dieser Warenart-Code existiert bereits im System\n\n"
                                       "Warenart neu benennen?")});
  EXPECT_EQ(entries(L::ProductKind), (QStringList{"(a) Fussball", "(b) Handball"}));
  // Renaming touches the name alone. The code has to stay, because products refer to their
  // division by code.
  EXPECT_EQ(ls.column(QStringLiteral("select code from divisions where _rowid = 1")), QStringList{"10"});
}

TEST_F(Assortment, DeletesAreRefusedWhileSomethingDependsOnTheEntry) {
  // Nothing chosen.
  w->PushDeleteDivision_Action();
  // With no division chosen the delete asks for a choice. Calling the action directly is what
  // reaches this message, since the delete button is disabled in that state.
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Sie müssen erst etwas auswählen.")});

  struct Case {
    L level;
    const char* division;
    const char* type;
    const char* kind;
    const char* refusal;
  };
  // Each entry has something below it: Sport has the types Ball and Lauf, Ball has the kinds a and
  // b, and the kind a is carried by the seeded product 10/1/a. A null pointer means that the level
  // is not chosen for that row.
  const Case cases[] = {
      {L::Division, "(10) Sport", nullptr, nullptr,
       "Sie können den Bereich nicht löschen, da noch mind. eine Warengruppe in diesem Bereich enthalten "
       "ist."},
      {L::ProductType, "(10) Sport", "(1) Ball", nullptr,
       "Sie können diese Warengruppe nicht löschen, da noch mind. eine Warenart in dieser Warengruppe "
       "enthalten "
       "ist."},
      {L::ProductKind, "(10) Sport", "(1) Ball", "(a) Fußball",
       "Sie können diese Warenart nicht löschen, da noch mind. ein Artikel  in dieser Warenart enthalten "
       "ist."},
  };
  for (const Case& c : cases) {
    rec.clear();
    // Rows two and three choose "(10) Sport" again. It is already current, so the lists loaded for
    // the earlier rows stay and the lower choices still find their entries.
    choose(L::Division, QString::fromUtf8(c.division));
    if (c.type) choose(L::ProductType, QString::fromUtf8(c.type));
    if (c.kind) choose(L::ProductKind, QString::fromUtf8(c.kind));
    const QStringList before = entries(c.level);
    w->deleteButton(c.level)->click();
    EXPECT_EQ(rec.messages, QStringList{QString::fromUtf8(c.refusal)});
    EXPECT_EQ(entries(c.level), before);
    // The entry stays chosen after the refusal. A reload of the list would have put the index back
    // to -1, as it does after a save.
    EXPECT_GE(w->popup(c.level)->currentIndex(), 0);
  }
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from divisions")), QStringList{"3"});
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from producttypes")), QStringList{"3"});
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from productkinds")), QStringList{"2"});
}

TEST_F(Assortment, EntriesAreDeletedOnceNothingUsesThem) {
  // A kind whose code a product carries under another type is free.
  ls.exec(
      QStringLiteral("insert into products (_rowid, division, productclass, productkind) values "
                     "(2,'10','2','b'),(3,'20','1','b')"));
  // The kind to delete is 10/1/b. The two new products are 10/2/b and 20/1/b, each different in
  // one code, so the check for use must compare division, type and kind together.
  choose(L::Division, QStringLiteral("(10) Sport"));
  choose(L::ProductType, QStringLiteral("(1) Ball"));
  choose(L::ProductKind, QStringLiteral("(b) Handball"));
  w->PushDeleteProductKind_Action();
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Warenart gelöscht")});
  EXPECT_EQ(entries(L::ProductKind), QStringList{"(a) Fußball"});
  // The level stays open, but its delete button is disabled again because the deleted entry was
  // the chosen one.
  EXPECT_EQ(state(L::ProductKind), QStringLiteral("11110"));

  // A division without types is deleted even when products and sales carry
  // its code.
  rec.clear();
  // The product and the sale both carry code 30. Neither blocks the delete, since a division is
  // held by its types alone.
  ls.exec(QStringLiteral("insert into products (_rowid, division) values (4,'30')"));
  ls.exec(QStringLiteral("insert into cashsaleitems (_rowid, division) values (900,'30')"));
  choose(L::Division, QStringLiteral("(30) Leer"));
  w->PushDeleteDivision_Action();
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Bereich gelöscht")});
  EXPECT_EQ(entries(L::Division), (QStringList{"(10) Sport", "(20) Freizeit"}));
  EXPECT_EQ(state(L::ProductType), QStringLiteral("00000"));
  // The product row survives the delete of its division; nothing cascades to the products.
  EXPECT_EQ(ls.count("products where _rowid = 4"), 1);

  // A type without kinds is deleted even when a product carries its codes;
  // while sales carry them it stays (the sales report by product type
  // would lose them).
  rec.clear();
  // Product 3 carries 20/1/b and so the codes of this type, but it does not block the delete. The
  // sale inserted next does, and the refusal names the number of such sales, here 1.
  choose(L::Division, QStringLiteral("(20) Freizeit"));
  choose(L::ProductType, QStringLiteral("(1) Camping"));
  ls.exec(QStringLiteral("insert into cashsaleitems (_rowid, division, productclass) values (901,'20','1')"));
  w->PushDeleteProductType_Action();
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Die Warengruppe wird noch von 1 Kassenbon-Position "
                                                     "verwendet und kann daher nicht gelöscht werden.")});
  EXPECT_EQ(entries(L::ProductType), QStringList{"(1) Camping"});
  rec.clear();
  ls.exec(QStringLiteral("delete from cashsaleitems where _rowid = 901"));
  // No new choice is needed, because the refusal kept "(1) Camping" chosen.
  w->PushDeleteProductType_Action();
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Warengruppe gelöscht")});
  EXPECT_TRUE(entries(L::ProductType).isEmpty());
  EXPECT_EQ(ls.count("products where _rowid = 3"), 1);
  // Neither the refused delete nor the completed ones may leave a transaction open.
  EXPECT_FALSE(ls.db().InTransaction());
}

TEST_F(Assortment, TypedCodesWithQuotesAndBracketsAreData) {
  // Put into the text of a statement, this code would close the quoted value and add a condition
  // that is true for every row. As a bound value it is just an odd code, and the checks below show
  // that it matches a single division.
  const QString tricky = QStringLiteral("x' or '1'='1");
  type(L::Division, QStringLiteral("O'Neil \"Sport\""), tricky);
  w->PushSaveDivision_Action();
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_EQ(ls.column(QStringLiteral("select name from divisions where code = ?"), {tricky}),
            QStringList{"O'Neil \"Sport\""});
  // The three seeded divisions and the new one. The save took the code as new, so it found no
  // duplicate.
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from divisions")), QStringList{"4"});

  choose(L::Division, QStringLiteral("(") + tricky + QStringLiteral(") O'Neil \"Sport\""));
  // The code contains a closing bracket, so the listed text is "(t)1) Typ". Reading up to the
  // first closing bracket gives "t", not "t)1", which means the listed text is no reliable source
  // for the code of a chosen entry.
  type(L::ProductType, QStringLiteral("Typ"), QStringLiteral("t)1"));
  w->PushSaveProductType_Action();
  choose(L::ProductType, QStringLiteral("(t)1) Typ"));
  type(L::ProductKind, QStringLiteral("Art"), QStringLiteral("k\"1"));
  w->PushSaveProductKind_Action();
  choose(L::ProductKind, QStringLiteral("(k\"1) Art"));

  // A product with exactly these codes blocks the kind, whatever they hold.
  ls.exec(QStringLiteral(
              "insert into products (_rowid, division, productclass, productkind) values (9, ?, ?, ?)"),
          {tricky, QStringLiteral("t)1"), QStringLiteral("k\"1")});
  rec.clear();
  // The refusal shows that all three codes were compared in full. Had the type been cut to "t",
  // product 9 would not have matched and the kind would have been deleted.
  w->PushDeleteProductKind_Action();
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral(
                              "Sie können diese Warenart nicht löschen, da noch mind. ein Artikel  in dieser "
                              "Warenart enthalten ist.")});
  ls.exec(QStringLiteral("delete from products where _rowid = 9"));
  rec.clear();
  // The kind is still chosen after the refusal, so the same call succeeds once the product is
  // gone.
  w->PushDeleteProductKind_Action();
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Warenart gelöscht")});

  // Renaming finds the entry by the typed code.
  rec.clear();
  type(L::Division, QStringLiteral("Umbenannt"), tricky);
  w->PushSaveDivision_Action();
  EXPECT_EQ(rec.questions.size(), 1);
  EXPECT_EQ(ls.column(QStringLiteral("select name from divisions where code = ?"), {tricky}),
            QStringList{"Umbenannt"});
  // Still four rows, and the question came once, so the rename found the one division with this
  // code and added none.
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from divisions")), QStringList{"4"});
}

TEST_F(Assortment, AFailedSaveShowsTheDatabaseErrorAndKeepsTheFields) {
  // The trigger makes the database itself reject code X, which gives a failure after the editor's
  // own checks have passed. Its text "kein X" has to reach the user behind the fixed start of the
  // message.
  ls.exec(
      QStringLiteral("CREATE TRIGGER no_x BEFORE INSERT ON divisions WHEN NEW.code = 'X' "
                     "BEGIN SELECT RAISE(ABORT, 'kein X'); END"));
  type(L::Division, QStringLiteral("Iks"), QStringLiteral("X"));
  w->PushSaveDivision_Action();
  EXPECT_EQ(rec.beeps, 1);
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Im System trat ein Datenbankfehler auf : kein X")});
  // The fields are cleared after a successful save only, so the user can correct the input and try
  // again.
  EXPECT_EQ(w->codeField(L::Division)->text(), QStringLiteral("X"));
  // The failed insert must not leave its transaction open, or later work on the shared connection
  // would run inside it.
  EXPECT_FALSE(Datenbank::db()->InTransaction());
  EXPECT_EQ(ls.column(QStringLiteral("select count(*) from divisions")), QStringList{"3"});
}
