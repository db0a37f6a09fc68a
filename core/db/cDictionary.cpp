// cDictionary: ordered dictionary with case-insensitive text keys (see
// cDictionary.h).
#include "db/cDictionary.h"

#include "db/mSmartSQL.h"

#include <QDateTime>

#include <cmath>

// Stores entries in insertion order in m_entries, while m_index maps each key's text form to its
// position there. Lookups and changes go through KeyForm, so two keys are the same when their
// forms match: prefixes keep text "1" (s:1) apart from the number 1 (i:1), and case folding makes
// "Abc" and "ABC" one key. Both containers must change together.
QString cDictionary::KeyForm(const QVariant& key) {
  if (mSmartSQL::IsNil(key)) return QStringLiteral("n:");
  switch (key.typeId()) {
    case QMetaType::QString:
    case QMetaType::QChar:
      return QStringLiteral("s:") + key.toString().toCaseFolded();
    case QMetaType::Bool:
      return key.toBool() ? QStringLiteral("b:1") : QStringLiteral("b:0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
      return QStringLiteral("i:") + QString::number(key.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
      // Without this split 18446744073709551615 would turn into -1 and share the form of the
      // integer -1.
      if (key.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
        return QStringLiteral("i:") + QString::number(key.toLongLong());
      return QStringLiteral("i:") + QString::number(key.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = key.toDouble();
      // 2.0 gives i:2 and so finds the entry of the integer 2; the bound keeps the cast within
      // qint64.
      if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e18)
        return QStringLiteral("i:") + QString::number(static_cast<qint64>(d));
      // 17 significant digits keep different doubles apart.
      return QStringLiteral("d:") + QString::number(d, 'g', 17);
    }
    case QMetaType::QByteArray:
      return QStringLiteral("y:") + QString::fromLatin1(key.toByteArray().toHex());
    case QMetaType::QDateTime:
      return QStringLiteral("t:") + key.toDateTime().toString(Qt::ISODateWithMs);
    default:
      break;
  }
  if (key.metaType() == QMetaType::fromType<DictionaryRef>()) {
    // Compared by address: two dictionaries with equal content are different keys.
    return QStringLiteral("p:") +
           QString::number(reinterpret_cast<quintptr>(key.value<DictionaryRef>().get()));
  }
  return QStringLiteral("o:") + QString::fromLatin1(key.typeName()) + QLatin1Char(':') + key.toString();
}

bool cDictionary::HasKey(const QVariant& key) const { return m_index.contains(KeyForm(key)); }

// An absent key and a stored null value look alike here; HasKey tells them apart.
QVariant cDictionary::Value(const QVariant& key) const { return Lookup(key, QVariant()); }

QVariant cDictionary::Lookup(const QVariant& key, const QVariant& fallback) const {
  const auto it = m_index.constFind(KeyForm(key));
  return it == m_index.cend() ? fallback : m_entries[static_cast<size_t>(*it)].second;
}

void cDictionary::SetValue(const QVariant& key, const QVariant& value) {
  const QString form = KeyForm(key);
  const auto it = m_index.constFind(form);
  if (it != m_index.cend()) {
    // The entry keeps its position and its first key spelling; only the value changes.
    m_entries[static_cast<size_t>(*it)].second = value;
    return;
  }
  // Inserted before the entry is appended, while Count() is still the position it will take.
  m_index.insert(form, Count());
  m_entries.emplace_back(key, value);
}

bool cDictionary::Remove(const QVariant& key) {
  const auto it = m_index.constFind(KeyForm(key));
  if (it == m_index.cend()) return false;
  m_entries.erase(m_entries.begin() + *it);
  // Erasing shifts the later entries down: without position 1 of four, 2 and 3 become 1 and 2, so
  // their indexes must be rebuilt.
  Reindex();
  return true;
}

void cDictionary::Clear() {
  m_entries.clear();
  m_index.clear();
}

QVariantList cDictionary::Keys() const {
  QVariantList keys;
  keys.reserve(Count());
  for (const Entry& e : m_entries) keys.append(e.first);
  return keys;
}

QVariantList cDictionary::Values() const {
  QVariantList values;
  values.reserve(Count());
  for (const Entry& e : m_entries) values.append(e.second);
  return values;
}

// A shallow copy: entries can then change separately, but a nested dictionary is shared by both.
DictionaryRef cDictionary::Clone() const {
  auto copy = std::make_shared<cDictionary>();
  copy->m_entries = m_entries;
  copy->m_index = m_index;
  return copy;
}

DictionaryRef cDictionary::DictionaryValue(const QVariant& key) const { return FromVariant(Value(key)); }

QVariant cDictionary::ToVariant(const DictionaryRef& dictionary) { return QVariant::fromValue(dictionary); }

DictionaryRef cDictionary::FromVariant(const QVariant& value) {
  // Only the exact type counts, so DictionaryValue gives null for an absent key and for a value
  // that is no dictionary.
  if (value.metaType() != QMetaType::fromType<DictionaryRef>()) return nullptr;
  return value.value<DictionaryRef>();
}

void cDictionary::Reindex() {
  m_index.clear();
  for (qsizetype i = 0; i < Count(); ++i) m_index.insert(KeyForm(m_entries[static_cast<size_t>(i)].first), i);
}
