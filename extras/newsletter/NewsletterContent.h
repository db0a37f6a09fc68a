// The stored form of a newsletter's content: one JSON object in the column
// `Content` of table `Newsletter` with the keys "Text" (the body as typed),
// "From" (the sender's address), "Recipients" (the addresses, an array of
// texts) and, only when the newsletter has or had attachments, "Attachments"
// (the pictures' native paths). Keys keep the order in which they were first
// set; the text is compact JSON in UTF-8.
#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

class NewsletterContent {
 public:
  // An empty object (no keys).
  NewsletterContent() = default;

  // Reads a stored `Content`: nullopt when the text is no JSON object.
  // Readers look keys up by name; a value of the wrong kind reads as empty.
  static std::optional<NewsletterContent> parse(const QString& stored);

  // The object as compact JSON text (no blanks between tokens); characters
  // outside ASCII are written as they are.
  QString serialize() const;

  // The values; "" or an empty list when the key is missing or holds
  // something else (array elements that are no texts are skipped).
  QString text() const;
  QString from() const;
  QStringList recipients() const;
  QStringList attachments() const;
  bool hasText() const { return has("Text"); }
  bool hasFrom() const { return has("From"); }
  bool hasRecipients() const { return has("Recipients"); }
  // True when the key "Attachments" exists, also with an empty array.
  bool hasAttachments() const { return has("Attachments"); }

  // Set (or replace, keeping its place) one key.
  void setText(const QString& text);
  void setFrom(const QString& from);
  void setRecipients(const QStringList& recipients);
  void setAttachments(const QStringList& paths);

  // The keys in their order.
  QStringList keys() const;

 private:
  bool has(const char* key) const;
  QString string(const char* key) const;
  QStringList strings(const char* key) const;
  nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
};
