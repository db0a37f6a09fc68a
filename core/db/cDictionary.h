// cDictionary: the dictionary that row sets and their rows are made of. Keys
// and values are QVariants; entries keep the order in which their keys were
// first added. Text keys compare without regard to case ("noteDate" and
// "notedate" are one entry); numbers compare by value (17, 17LL and 17.0 are
// one key); Nil is a key of its own. Dictionaries are shared by reference
// (DictionaryRef), and a QVariant can hold one, so a dictionary can be the
// value of another. Qt Core only.
#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class cDictionary;
using DictionaryRef = std::shared_ptr<cDictionary>;

class cDictionary {
 public:
  using Entry = std::pair<QVariant, QVariant>;

  cDictionary() = default;
  virtual ~cDictionary() = default;

  // Number of entries.
  qsizetype Count() const { return static_cast<qsizetype>(m_entries.size()); }
  // True when an entry with an equal key exists.
  bool HasKey(const QVariant& key) const;
  // The value under the key; Nil (an invalid QVariant) when there is none.
  QVariant Value(const QVariant& key) const;
  // The value under the key, or `fallback` when there is none.
  QVariant Lookup(const QVariant& key, const QVariant& fallback) const;
  // Sets the value under the key. An existing entry keeps its place and the
  // spelling of its first key; a new key is added at the end.
  void SetValue(const QVariant& key, const QVariant& value);
  // Removes the entry with an equal key; false when there was none.
  bool Remove(const QVariant& key);
  // Removes every entry.
  void Clear();
  // The keys, in order.
  QVariantList Keys() const;
  // The values, in order.
  QVariantList Values() const;
  // A new dictionary with the same entries; nested dictionaries are shared,
  // not copied.
  DictionaryRef Clone() const;

  // The dictionary under the key, or nullptr when the key is missing or its
  // value is not a dictionary.
  DictionaryRef DictionaryValue(const QVariant& key) const;

  // Iteration over the entries (key, value), in order.
  std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

  // A QVariant holding the dictionary (shared, not copied).
  static QVariant ToVariant(const DictionaryRef& dictionary);
  // The dictionary a QVariant holds, or nullptr.
  static DictionaryRef FromVariant(const QVariant& value);
  // The comparison form of a key (same text for keys that are equal).
  static QString KeyForm(const QVariant& key);

 private:
  void Reindex();

  std::vector<Entry> m_entries;
  QHash<QString, qsizetype> m_index;  // KeyForm -> position in m_entries
};

Q_DECLARE_METATYPE(DictionaryRef)
