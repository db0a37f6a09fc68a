// The newsletter content object and its JSON text.
#include "NewsletterContent.h"

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

QString fromUtf8(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

nlohmann::ordered_json array(const QStringList& list) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const QString& s : list) a.push_back(utf8(s));
  return a;
}

}  // namespace

std::optional<NewsletterContent> NewsletterContent::parse(const QString& stored) {
  const QByteArray bytes = stored.toUtf8();
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr,
                                                           /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  NewsletterContent c;
  c.json_ = std::move(j);
  return c;
}

QString NewsletterContent::serialize() const {
  // A text that is not valid UTF-8 cannot come from a QString; the replacing
  // handler keeps dump() from throwing all the same.
  return fromUtf8(json_.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool NewsletterContent::has(const char* key) const { return json_.contains(key); }

QString NewsletterContent::string(const char* key) const {
  const auto it = json_.find(key);
  if (it == json_.end() || !it->is_string()) return QString();
  return fromUtf8(it->get_ref<const std::string&>());
}

QStringList NewsletterContent::strings(const char* key) const {
  QStringList out;
  const auto it = json_.find(key);
  if (it == json_.end() || !it->is_array()) return out;
  for (const auto& e : *it) {
    if (e.is_string()) out << fromUtf8(e.get_ref<const std::string&>());
  }
  return out;
}

QString NewsletterContent::text() const { return string("Text"); }
QString NewsletterContent::from() const { return string("From"); }
QStringList NewsletterContent::recipients() const { return strings("Recipients"); }
QStringList NewsletterContent::attachments() const { return strings("Attachments"); }

void NewsletterContent::setText(const QString& text) { json_["Text"] = utf8(text); }
void NewsletterContent::setFrom(const QString& from) { json_["From"] = utf8(from); }
void NewsletterContent::setRecipients(const QStringList& recipients) {
  json_["Recipients"] = array(recipients);
}
void NewsletterContent::setAttachments(const QStringList& paths) { json_["Attachments"] = array(paths); }

QStringList NewsletterContent::keys() const {
  QStringList out;
  for (auto it = json_.begin(); it != json_.end(); ++it) out << fromUtf8(it.key());
  return out;
}
