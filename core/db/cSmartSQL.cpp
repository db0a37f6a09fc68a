// cSmartSQL: building the pieces of a statement and assembling its text and
// bound values (see cSmartSQL.h).
#include "db/cSmartSQL.h"

#include "global/ValueKinds.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

using mSmartSQL::eClauseOp;
using mSmartSQL::eJoinType;
using mSmartSQL::eStatementType;
using mSmartSQL::eWhereClauseLogic;

namespace {

// Whole entries are compared, not substrings, so "Order" is not found in a list that holds
// "Orders". AddTable, Join and setComplexFromClause rely on this to keep the table list free of
// duplicates that differ only in case.
bool containsNoCase(const QStringList& list, const QString& entry) {
  return list.contains(entry, Qt::CaseInsensitive);
}

using ValueKinds::isFloat;
using ValueKinds::isInteger;

bool isCurrency(const QVariant& value) { return value.metaType() == QMetaType::fromType<Currency>(); }

// A single QChar counts as text too, so it is quoted like a string and keeps the Like operator.
bool isText(const QVariant& value) {
  return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QChar;
}

// Decimal text of a floating-point number: a whole number that fits 64 bits
// as an integer, else the shortest text that reads back the same, with ".".
// NaN and infinities have no SQL text.
QString floatText(double number) {
  if (!std::isfinite(number)) throw mSmartSQL::cInvalidValueException();
  // The range test guards the cast, since converting a double outside the qint64 range is
  // undefined. The lower bound -2^63 is itself a valid qint64, but 2^63 is one too large, hence
  // ">=" on one side and "<" on the other. 17.0 gives "17", 2.5 falls through to the next return,
  // and 1e300 is whole but too large, so it falls through as well.
  if (number == std::trunc(number) && number >= -9223372036854775808.0 && number < 9223372036854775808.0) {
    return QString::number(static_cast<qint64>(number));
  }
  return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// The SQL date-time text yyyy-MM-dd HH:mm:ss of a date-time; a date alone as
// yyyy-MM-dd, a time alone as HH:mm:ss.
QString dateTimeText(const QVariant& value) {
  // Callers test isDateTimeKind first, so the default branch sees only QTime. Each branch checks
  // validity before formatting, because an invalid date or time has no SQL text.
  switch (value.typeId()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      if (!dt.isValid()) throw mSmartSQL::cInvalidValueException();
      return ValueKinds::sqlDateTime(dt.date(), dt.time());
    }
    case QMetaType::QDate: {
      const QDate d = value.toDate();
      if (!d.isValid()) throw mSmartSQL::cInvalidValueException();
      return ValueKinds::sqlDate(d);
    }
    default: {
      const QTime t = value.toTime();
      if (!t.isValid()) throw mSmartSQL::cInvalidValueException();
      return ValueKinds::sqlTime(t);
    }
  }
}

bool isDateTimeKind(const QVariant& value) {
  return value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate ||
         value.typeId() == QMetaType::QTime;
}

// The text form of any value: used for LIKE wildcards and for kinds without a
// rule of their own. Throws cInvalidValueException when the kind has none.
QString textForm(const QVariant& value) {
  // Nil becomes empty text here instead of an error. ConditionValue depends on that for BeginsWith
  // and EndsWith; ValueString handles Nil itself before it gets this far.
  if (mSmartSQL::IsNil(value)) return QString();
  if (value.typeId() == QMetaType::Bool)
    return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  if (isFloat(value)) return floatText(value.toDouble());
  if (isInteger(value)) {
    // Unsigned 64-bit kinds are read as unsigned, because a value above 9223372036854775807 would
    // not survive the signed conversion.
    return value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong
               ? QString::number(value.toULongLong())
               : QString::number(value.toLongLong());
  }
  if (isDateTimeKind(value)) return dateTimeText(value);
  if (isCurrency(value)) return value.value<Currency>().toSqlText();
  if (value.typeId() == QMetaType::QByteArray) return QString::fromUtf8(value.toByteArray());
  QVariant converted = value;
  // Last resort for the remaining kinds: Qt's own conversion to QString. It works on a copy
  // because convert changes the variant in place, and a failed conversion is reported by
  // exception, not as empty text.
  if (!converted.convert(QMetaType::fromType<QString>())) throw mSmartSQL::cInvalidValueException();
  return converted.toString();
}

// Plain decimal number: optional "-", digits, optional "." and digits.
bool readsAsNumber(const QString& text) {
  // "-12.50" matches; "+5", ".5" and "1e+20" do not. The expression is static, so it is built once
  // and reused by later calls.
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
  return number.match(text).hasMatch();
}

}  // namespace

// --- Construction ---------------------------------------------------------------------

cSmartSQL::cSmartSQL() {
  // During construction this virtual call runs the version of this class, not an override in a
  // derived class. Reset does not touch the switches, so three are set below and Distinct keeps
  // its initializer from the header.
  Reset();
  AutoBracket = true;
  AutoLike = true;
  AutoQuote = true;
  StatementType = eStatementType::SelectStatement;
}

// The Clear methods are virtual, so a derived class that overrides one of them has its version run
// from here as well.
void cSmartSQL::Reset() {
  ClearFromClause();
  ClearWhereClause();
  ClearOrderClause();
  ClearFields();
  ClearValues();
  StatementType = eStatementType::SelectStatement;
}

// These three lists must be emptied together: ValueIndexOf finds a field's value by counting the
// flags, so a list left over would pair later fields with old values. Literal values from AddValue
// are a separate list and stay.
void cSmartSQL::ClearFields() {
  m_arsFieldName.clear();
  m_FieldHasValue.clear();
  m_FieldValues.clear();
}

void cSmartSQL::ClearFromClause() {
  m_arsJoin.clear();
  m_arsTable.clear();
  m_sComplexFrom.clear();
}

void cSmartSQL::ClearOrderClause() { m_arsOrderBy.clear(); }

void cSmartSQL::ClearValues() { m_arsValue.clear(); }

// The conditions hold the "?" marks and m_Wherevalues their values, so both go together; otherwise
// Values() would return values that no mark in the statement takes.
void cSmartSQL::ClearWhereClause() {
  m_arsWhereClause.clear();
  m_Wherevalues.clear();
}

// --- Names and values as SQL text ------------------------------------------------------------

QString cSmartSQL::Bracket(const QString& name, bool flag) {
  if (!flag) return name;
  // Each part between dots is treated on its own: "Order Details.Unit Price" becomes "[Order
  // Details].[Unit Price]". A part with a round bracket is left alone as an expression, and one
  // that already starts with "[" is not wrapped again. Only a part that gets brackets is trimmed;
  // the others keep their text exactly.
  QStringList parts = name.split(QLatin1Char('.'));
  for (QString& part : parts) {
    const QString t = part.trimmed();
    if (t.contains(QLatin1Char(' ')) && !t.contains(QLatin1Char('(')) && !t.contains(QLatin1Char(')')) &&
        !t.startsWith(QLatin1Char('['))) {
      part = QLatin1Char('[') + t + QLatin1Char(']');
    }
  }
  return parts.join(QLatin1Char('.'));
}

QString cSmartSQL::FieldName(const QString& field, const QString& table, bool bracketFlag) {
  if (table.isEmpty()) return Bracket(field, bracketFlag);
  const QString t = Bracket(table, bracketFlag);
  const QString f = Bracket(field, bracketFlag);
  // Both names are compared after bracketing, so the forms with and without "[" match. Field
  // "Orders.Id" with table "orders" is returned as "Orders.Id", while plain "Id" becomes
  // "orders.Id".
  const qsizetype dot = f.indexOf(QLatin1Char('.'));
  if (dot >= 0 && f.left(dot).compare(t, Qt::CaseInsensitive) == 0) return f;
  return t + QLatin1Char('.') + f;
}

QString cSmartSQL::Quote(const QString& text, bool flag) {
  // With the flag off the text goes out exactly as given, with neither enclosing quotes nor
  // doubled apostrophes.
  if (!flag) return text;
  QString doubled = text;
  doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString cSmartSQL::ValueString(const QVariant& value, bool quoteFlag) {
  // Only AddValue and AddValues get NULL from here, because ConditionValue refuses Nil before a
  // condition's value is written.
  if (mSmartSQL::IsNil(value)) return QStringLiteral("NULL");
  // Floats return directly, without the readsAsNumber test below. A large one such as 1e+300 would
  // fail that test and end up quoted as text.
  if (isFloat(value)) return floatText(value.toDouble());
  // Yes/no is stored as the text "true"/"false", so a literal must be that text too.
  if (value.typeId() == QMetaType::Bool)
    return Quote(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"), quoteFlag);
  if (isDateTimeKind(value)) return Quote(dateTimeText(value), quoteFlag);
  // Text has to be caught before the number test: the string "007" must stay '007' and not turn
  // into the number 007.
  if (isText(value) || value.typeId() == QMetaType::QByteArray) return Quote(textForm(value), quoteFlag);
  const QString text = textForm(value);  // integers, currency and every other kind
  // Integers pass this test and stay bare. For other kinds the text itself decides: digits with an
  // optional sign and fraction are written bare, everything else is quoted.
  if (readsAsNumber(text)) return text;
  return Quote(text, quoteFlag);
}

QString cSmartSQL::GetClauseOp(eClauseOp op) {
  switch (op) {
    case eClauseOp::Equal:
      return QStringLiteral("=");
    case eClauseOp::Like:
      return QStringLiteral("LIKE");
    case eClauseOp::Greater:
      return QStringLiteral(">");
    case eClauseOp::GreaterOrEqual:
      return QStringLiteral(">=");
    case eClauseOp::Less:
      return QStringLiteral("<");
    case eClauseOp::LessOrEqual:
      return QStringLiteral("<=");
    case eClauseOp::NotEqual:
      return QStringLiteral("<>");
    // BeginsWith and EndsWith share the keyword with Like; what sets them apart is where
    // ConditionValue puts the "%".
    case eClauseOp::BeginsWith:
      return QStringLiteral("LIKE");
    case eClauseOp::EndsWith:
      return QStringLiteral("LIKE");
  }
  // Reached only by a value outside the enum; the same holds for the last return of GetJoinType
  // and GetLogicOp.
  return QString();
}

QString cSmartSQL::GetJoinType(eJoinType joinType) {
  switch (joinType) {
    case eJoinType::InnerJoin:
      return QStringLiteral("INNER JOIN");
    case eJoinType::LeftJoin:
      return QStringLiteral("LEFT JOIN");
    case eJoinType::RightJoin:
      return QStringLiteral("RIGHT JOIN");
    case eJoinType::FullJoin:
      return QStringLiteral("FULL JOIN");
  }
  return QString();
}

QString cSmartSQL::GetLogicOp(eWhereClauseLogic logic) {
  switch (logic) {
    case eWhereClauseLogic::LogicAnd:
      return QStringLiteral("AND");
    case eWhereClauseLogic::LogicOr:
      return QStringLiteral("OR");
  }
  return QString();
}

// --- Conditions ----------------------------------------------------------------------------

void cSmartSQL::AddComplexWhereClause(const QString& clause, eWhereClauseLogic logic) {
  // The logic word is written between conditions only, so the one passed with the first condition
  // has no effect. The brackets added below keep a clause such as "a = 1 OR b = 2" together when
  // an AND joins it to its neighbours.
  if (!m_arsWhereClause.isEmpty()) m_arsWhereClause.append(GetLogicOp(logic));
  m_arsWhereClause.append(QStringLiteral("("));
  m_arsWhereClause.append(clause);
  m_arsWhereClause.append(QStringLiteral(")"));
}

void cSmartSQL::AddComplexWhereClause(const QString& clause, const QVariantList& values) {
  AddComplexWhereClause(clause, eWhereClauseLogic::LogicAnd);
  // The number of values is not compared with the number of "?" in the clause; the caller must
  // supply one for each mark, in the order of the marks.
  m_Wherevalues.append(values);
}

// The operator is passed by pointer because it may change here, and the caller must write the
// changed one. Like with the number 17 comes back as Equal with the value still 17, so no wildcard
// is added to it below.
QVariant cSmartSQL::ConditionValue(const QVariant& value, eClauseOp* op) const {
  QVariant v = value;
  // LIKE needs text; the other LIKE forms take any value by its text.
  if (*op == eClauseOp::Like && !isText(v)) *op = eClauseOp::Equal;
  // This conversion must come before the Nil test: for these two operators a Nil value has already
  // become empty text by then. Under the other operators Nil arrives unchanged and is refused.
  if (*op == eClauseOp::BeginsWith || *op == eClauseOp::EndsWith) v = textForm(v);
  if (mSmartSQL::IsNil(v)) throw mSmartSQL::cInvalidValueException();
  // For "ab" the value becomes "%ab%" with Like, "ab%" with BeginsWith and "%ab" with EndsWith.
  // With AutoLike off the value passes unchanged, and any wildcards have to be in it already.
  if (AutoLike) {
    if (*op == eClauseOp::Like) v = QLatin1Char('%') + textForm(v) + QLatin1Char('%');
    if (*op == eClauseOp::BeginsWith) v = textForm(v) + QLatin1Char('%');
    if (*op == eClauseOp::EndsWith) v = QLatin1Char('%') + textForm(v);
  }
  return v;
}

void cSmartSQL::AppendCondition(const QString& field, const QString& table, eClauseOp op,
                                eWhereClauseLogic logic, const QString& valueText) {
  // Every piece is an entry of its own, and MakeStatement joins them with blanks. Two conditions
  // on Id and Code give the entries for "( Id = 17 ) AND ( Code = 'x' )".
  if (!m_arsWhereClause.isEmpty()) m_arsWhereClause.append(GetLogicOp(logic));
  m_arsWhereClause.append(QStringLiteral("("));
  m_arsWhereClause.append(FieldName(field, table, AutoBracket));
  m_arsWhereClause.append(GetClauseOp(op));
  m_arsWhereClause.append(valueText);
  m_arsWhereClause.append(QStringLiteral(")"));
}

void cSmartSQL::AddSimpleWhereClause(const QString& field, const QVariant& value, const QString& table,
                                     eClauseOp op, eWhereClauseLogic logic) {
  // This runs first because it can both change op, which AppendCondition then writes, and throw
  // while the lists are still untouched.
  const QVariant v = ConditionValue(value, &op);
  const QString text = ValueString(v, AutoQuote);  // may throw: nothing is added yet
  AppendCondition(field, table, op, logic, text);
}

// The short forms all lead to the virtual version with five parameters, so overriding that one is
// enough to change them all.
void cSmartSQL::AddSimpleWhereClause(const QString& field, const QVariant& value) {
  AddSimpleWhereClause(field, value, QString(), eClauseOp::Equal, eWhereClauseLogic::LogicAnd);
}

void cSmartSQL::AddSimpleWhereClause(const QString& field, const QVariant& value, const QString& table) {
  AddSimpleWhereClause(field, value, table, eClauseOp::Equal, eWhereClauseLogic::LogicAnd);
}

void cSmartSQL::AddSimpleWhereClause(const QString& field, const QVariant& value, const QString& table,
                                     eClauseOp op) {
  AddSimpleWhereClause(field, value, table, op, eWhereClauseLogic::LogicAnd);
}

void cSmartSQL::AddBoundWhereClause(const QString& field, const QVariant& value, const QString& table,
                                    eClauseOp op, eWhereClauseLogic logic) {
  const QVariant v = ConditionValue(value, &op);
  ValueString(v, false);  // refuses a value without a text form before anything is added
  AppendCondition(field, table, op, logic, QStringLiteral("?"));
  // Appended together with its "?", so marks and values keep the same order. The value is the one
  // ConditionValue returned: a date under Equal stays a date, while one under BeginsWith is bound
  // as text with its wildcard.
  m_Wherevalues.append(v);
}

// --- Fields --------------------------------------------------------------------------------------

void cSmartSQL::AddField(const QString& name, const QString& table) {
  m_arsFieldName.append(FieldName(name, table, AutoBracket));
  // Each method that adds a field also adds one flag, which keeps both lists the same length;
  // ValueIndexOf and the removal by position depend on it.
  m_FieldHasValue.append(false);
}

void cSmartSQL::AddFieldAs(const QString& name, const QString& table, const QString& alias, bool bracket) {
  // The alias is added after FieldName has run, because the blanks around AS would otherwise make
  // Bracket enclose the whole text. The alias itself is never bracketed.
  m_arsFieldName.append(FieldName(name, table, bracket) + QStringLiteral(" AS ") + alias);
  m_FieldHasValue.append(false);
}

void cSmartSQL::AddFields(std::initializer_list<QString> names) { AddFields(QStringList(names), QString()); }

void cSmartSQL::AddFields(const QStringList& names, const QString& table) {
  for (const QString& name : names) AddField(name, table);
}

void cSmartSQL::AddFieldValue(const QString& name, const QVariant& value) {
  // The name skips FieldName because it becomes a column of INSERT or the left side of an UPDATE
  // assignment. FieldPosition therefore finds it under exactly the text given here, apart from
  // case.
  m_arsFieldName.append(name);
  m_FieldHasValue.append(true);
  m_FieldValues.append(value);
}

void cSmartSQL::AddVirtualField(const QString& expression, const QString& alias) {
  m_arsFieldName.append(expression + QStringLiteral(" AS ") + alias);
  m_FieldHasValue.append(false);
}

qint64 cSmartSQL::FieldPosition(const QString& name) const {
  for (qsizetype i = 0; i < m_arsFieldName.size(); ++i) {
    // A field added as "Id" with table "Orders" is found as "Orders.Id", not as "Id", and one with
    // an alias only by its full text including " AS ".
    if (m_arsFieldName.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

qsizetype cSmartSQL::ValueIndexOf(qsizetype position) const {
  // Accepting -1 lets callers pass the result of FieldPosition on without testing it first.
  if (position < 0 || position >= m_FieldHasValue.size() || !m_FieldHasValue.at(position)) return -1;
  qsizetype index = 0;
  // m_FieldValues has entries only for fields with a value, so the index is the number of set
  // flags before the position. With flags true, false, true, position 2 has its value at index 1.
  for (qsizetype i = 0; i < position; ++i) {
    if (m_FieldHasValue.at(i)) ++index;
  }
  return index;
}

void cSmartSQL::DeleteValuePair(const QString& name) {
  const qsizetype p = FieldPosition(name);
  // Both positions are worked out before anything is removed, since the value index depends on
  // flags that the removals below would shift.
  const qsizetype valueIndex = ValueIndexOf(p);
  if (valueIndex < 0) return;
  m_FieldValues.removeAt(valueIndex);
  m_arsFieldName.removeAt(p);
  m_FieldHasValue.removeAt(p);
}

void cSmartSQL::ReplaceValue(const QString& name, const QString& newName, const QVariant& value) {
  const qsizetype p = FieldPosition(name);
  const qsizetype valueIndex = ValueIndexOf(p);
  if (valueIndex < 0) return;
  m_FieldValues[valueIndex] = value;
  // The new name is stored as given, without bracketing or a check whether another field already
  // has it. The flag stays set, so the field keeps its place and its value slot.
  m_arsFieldName[p] = newName;
}

// --- Sort keys ---------------------------------------------------------------------------------

void cSmartSQL::AddOrderClause(const QString& name, bool descending, const QString& table) {
  QString entry = FieldName(name, table, AutoBracket);
  // Added after FieldName for the same reason as an alias: "Name DESC" contains a blank and would
  // be bracketed as one name.
  if (descending) entry += QStringLiteral(" DESC");
  m_arsOrderBy.append(entry);
}

// --- Tables, joins, complex FROM ----------------------------------------------------------------

void cSmartSQL::AddTable(const QString& table) {
  // EvalFrom prefers joins and complex text over the table list, so a table added beside them
  // would never show up in a SELECT. Tables that came from those sources are dropped as well.
  if (!m_arsJoin.isEmpty() || !m_sComplexFrom.isEmpty()) ClearFromClause();
  const QString b = Bracket(table, AutoBracket);
  if (!containsNoCase(m_arsTable, b)) m_arsTable.append(b);
}

void cSmartSQL::Join(const QString& firstTable, const QString& firstField, const QString& secondTable,
                     const QString& secondField, eClauseOp op, eJoinType joinType) {
  const bool firstJoin = m_arsJoin.isEmpty();
  // An empty join list marks the start of a new FROM clause, so tables from AddTable or a complex
  // text must not mix with the joined ones.
  if (firstJoin) {
    m_arsTable.clear();
    m_sComplexFrom.clear();
  }
  if (!containsNoCase(m_arsTable, firstTable)) m_arsTable.append(firstTable);
  if (!containsNoCase(m_arsTable, secondTable)) m_arsTable.append(secondTable);
  const QString on = QStringLiteral("ON ") + FieldName(firstField, firstTable, AutoBracket) +
                     QLatin1Char(' ') + GetClauseOp(op) + QLatin1Char(' ') +
                     FieldName(secondField, secondTable, AutoBracket);
  // Only the first join stores its left table, as the starting point for MakeJoin. In later joins
  // firstTable appears just in the ON text, since their left side is the result of the joins
  // before. A to B, then B to C, gives: A, B, join text, ON text, ".", C, join text, ON text, ".".
  if (firstJoin) m_arsJoin.append(Bracket(firstTable, AutoBracket));
  m_arsJoin.append(Bracket(secondTable, AutoBracket));
  m_arsJoin.append(GetJoinType(joinType));
  m_arsJoin.append(on);
  m_arsJoin.append(QStringLiteral("."));
}

void cSmartSQL::SetupJoin(const QString& firstTable, const QString& firstField, const QString& secondTable,
                          const QString& secondField, eClauseOp op, eJoinType joinType) {
  // Emptying the join list makes Join treat the next call as a first join.
  ClearFromClause();
  Join(firstTable, firstField, secondTable, secondField, op, joinType);
}

void cSmartSQL::SetupJoin(const QString& firstTable, const QString& firstField, const QString& secondTable,
                          const QString& secondField, eClauseOp op) {
  SetupJoin(firstTable, firstField, secondTable, secondField, op, eJoinType::InnerJoin);
}

void cSmartSQL::SetupJoin(const QString& firstTable, const QString& firstField, const QString& secondTable,
                          const QString& secondField) {
  SetupJoin(firstTable, firstField, secondTable, secondField, eClauseOp::Equal, eJoinType::InnerJoin);
}

void cSmartSQL::setComplexFromClause(const QString& text) {
  ClearFromClause();
  QString s = text.trimmed();
  // A leading keyword FROM (followed by white space or nothing) is dropped.
  if (s.left(4).compare(QLatin1String("FROM"), Qt::CaseInsensitive) == 0 &&
      (s.size() == 4 || s.at(4).isSpace())) {
    s = s.mid(4).trimmed();
  }
  static const QRegularExpression joinWord(QStringLiteral("JOIN"), QRegularExpression::CaseInsensitiveOption);
  // This loop only collects table names; the FROM text itself is not rebuilt from the pieces.
  // "Orders o LEFT JOIN Lines l ON o.Id = l.OrderId" splits into two pieces whose first words are
  // Orders and Lines. Cutting at the first blank drops aliases, the word LEFT and the ON
  // condition, and removing "(" exposes the first table of a nested join.
  for (const QString& part : s.split(QLatin1Char(','))) {
    for (QString piece : part.split(joinWord)) {
      piece.remove(QLatin1Char('('));
      piece = piece.trimmed();
      const qsizetype blank = piece.indexOf(QLatin1Char(' '));
      if (blank >= 0) piece = piece.left(blank);
      if (!piece.isEmpty() && !containsNoCase(m_arsTable, piece)) m_arsTable.append(piece);
    }
  }
  m_sComplexFrom = s;
}

// --- Literal values ----------------------------------------------------------------------------

void cSmartSQL::AddValue(const QVariant& value) { m_arsValue.append(ValueString(value, AutoQuote)); }

void cSmartSQL::AddValues(const QVariantList& values) {
  // The texts are gathered here first because ValueString may throw at a later value; m_arsValue
  // is touched only once all have been converted.
  QStringList texts;
  for (const QVariant& value : values) texts.append(ValueString(value, AutoQuote));
  m_arsValue.append(texts);
}

// --- Statement text and values --------------------------------------------------------------------

QVariantList cSmartSQL::Values() const { return m_FieldValues + m_Wherevalues; }

QString cSmartSQL::SQL() const { return MakeStatement(); }

// The sources are tried in a fixed order: joins, complex text, then the plain table list, which is
// written with commas. With none of them the result is false and fromText is left as it was.
bool cSmartSQL::EvalFrom(QString* fromText) const {
  if (!m_arsJoin.isEmpty()) {
    *fromText = MakeJoin();
    return true;
  }
  if (!m_sComplexFrom.isEmpty()) {
    *fromText = m_sComplexFrom;
    return true;
  }
  if (!m_arsTable.isEmpty()) {
    *fromText = m_arsTable.join(QStringLiteral(", "));
    return true;
  }
  return false;
}

QString cSmartSQL::MakeJoin() const {
  QStringList stack;
  for (const QString& entry : m_arsJoin) {
    // A "." ends a join; the size guard keeps a table literally named "." from
    // reading below the stack.
    if (entry == QLatin1String(".") && stack.size() >= 4) {
      // Entries come off in the reverse of the order in which Join stored them. The combined text
      // goes back on the stack and becomes the left side of the next join, which gives "((A LEFT
      // JOIN B ON ...) INNER JOIN C ON ...)".
      const QString on = stack.takeLast();
      const QString joinText = stack.takeLast();
      const QString second = stack.takeLast();
      const QString left = stack.takeLast();
      stack.append(QLatin1Char('(') + left + QLatin1Char(' ') + joinText + QLatin1Char(' ') + second +
                   QLatin1Char(' ') + on + QLatin1Char(')'));
    } else {
      stack.append(entry);
    }
  }
  // Each "." turns four entries into one, so a list written by Join ends with a single entry: the
  // whole nested text.
  return stack.isEmpty() ? QString() : stack.first();
}

QString cSmartSQL::MakeStatement() const {
  QStringList parts;
  // INSERT, UPDATE and DELETE act on the first table of the list only, even when joins or a
  // complex FROM text entered several.
  const QString target = m_arsTable.isEmpty() ? QString() : m_arsTable.first();

  switch (StatementType) {
    case eStatementType::SelectStatement: {
      QString from;
      if (!EvalFrom(&from)) return QString();
      parts << QStringLiteral("SELECT");
      if (Distinct) parts << QStringLiteral("DISTINCT");
      parts << (m_arsFieldName.isEmpty() ? QStringLiteral("*") : m_arsFieldName.join(QStringLiteral(", ")));
      parts << QStringLiteral("FROM") << from;
      break;
    }
    case eStatementType::InsertStatement: {
      // Leaving the switch with parts still empty is how the non-SELECT kinds report that there is
      // no statement; the test after the switch turns it into empty text.
      if (target.isEmpty()) break;
      parts << QStringLiteral("INSERT INTO") << target;
      if (!m_arsFieldName.isEmpty())
        parts << QLatin1Char('(') + m_arsFieldName.join(QStringLiteral(", ")) + QLatin1Char(')');
      parts << QStringLiteral("VALUES");
      // Literal values take precedence: once there is one, no "?" is written for any field.
      if (!m_arsValue.isEmpty()) {
        parts << QLatin1Char('(') + m_arsValue.join(QStringLiteral(", ")) + QLatin1Char(')');
      } else {
        QStringList marks;
        for (qsizetype i = 0; i < m_arsFieldName.size(); ++i) marks << QStringLiteral("?");
        parts << QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
      }
      break;
    }
    case eStatementType::UpdateStatement: {
      if (target.isEmpty()) break;
      QStringList assignments;
      if (m_arsValue.isEmpty()) {
        for (const QString& field : m_arsFieldName) assignments << field + QStringLiteral(" = ?");
      } else {
        // Fields and literals pair up by position and the loop stops at the shorter list: three
        // fields with two literals give two assignments.
        for (qsizetype i = 0; i < m_arsFieldName.size() && i < m_arsValue.size(); ++i)
          assignments << m_arsFieldName.at(i) + QLatin1Char('=') + m_arsValue.at(i);
      }
      // Tested before anything goes into parts, so an UPDATE without assignments yields empty text
      // instead of a statement with a bare SET.
      if (assignments.isEmpty()) break;
      parts << QStringLiteral("UPDATE") << target << QStringLiteral("SET")
            << assignments.join(QStringLiteral(", "));
      break;
    }
    case eStatementType::DeleteStatement:
      if (target.isEmpty()) break;
      parts << QStringLiteral("DELETE FROM") << target;
      break;
  }
  if (parts.isEmpty()) return QString();

  // An UPDATE or DELETE with no conditions is written without WHERE and so applies to every row of
  // the table. In an UPDATE with placeholders the SET marks come before those of the conditions,
  // which is why Values() returns field values first.
  if (StatementType != eStatementType::InsertStatement && !m_arsWhereClause.isEmpty()) {
    parts << QStringLiteral("WHERE") << m_arsWhereClause.join(QLatin1Char(' '));
  }
  if (StatementType == eStatementType::SelectStatement && !m_arsOrderBy.isEmpty()) {
    parts << QStringLiteral("ORDER BY") << m_arsOrderBy.join(QStringLiteral(", "));
  }
  return parts.join(QLatin1Char(' ')) + QLatin1Char(';');
}
