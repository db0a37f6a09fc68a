// The shop's named styles.
#include "ShopStyles.h"

#include <map>
#include <mutex>

namespace shop {
namespace {

using web::StyleValues;

// All three lists begin with Arial and differ in the names and order behind it, so they are not
// interchangeable.
const QString kFontText = QStringLiteral("Arial,sans-serif,Lucida Grande,Verdana");
const QString kFontHead = QStringLiteral("Arial,Verdana,Lucida Grande,sans-serif");
const QString kFontArticle = QStringLiteral("Arial,sans-serif,Verdana,System,Lucida Grande");

// Gives the same value to four properties: the prefix "border-" with kBorders yields "border-top",
// "border-left", "border-bottom" and "border-right". The parameter is a reference to an array of
// exactly four, so a list of another length does not compile.
StyleValues four(const char* prefix, const QString& value, const char* const (&sides)[4]) {
  StyleValues v;
  for (const char* s : sides) v.emplace_back(QLatin1String(prefix) + QLatin1String(s), value);
  return v;
}

const char* const kBorders[4] = {"top", "left", "bottom", "right"};
const char* const kCorners[4] = {"topleft", "bottomleft", "bottomright", "topright"};

// Appends b's entries behind a's, keeping the order. The left side is taken by value, so the
// constants used in the table, such as bgMainBorders, stay unchanged. Nothing is merged: a
// property named on both sides would stand in the list twice.
StyleValues operator+(StyleValues a, const StyleValues& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Wraps one property as a list, so that single values and groups can be joined with the same
// operator.
StyleValues kv(const char* k, const QString& v) { return {{QLatin1String(k), v}}; }

// Sets font, size and colour only. A style that needs alignment or decoration as well is put
// together from kv in the table.
StyleValues text(const QString& font, const char* size, const char* color) {
  return kv("text-font", font) + kv("text-size", QLatin1String(size)) +
         kv("text-color", QLatin1String(color));
}

// Sets no colour. The decoration is a text of five flags; styPrice and styPriceunbold differ in
// nothing but the first of them.
StyleValues article(const char* decoration, const char* size) {
  return kv("text-font", kFontArticle) + kv("text-decoration", QLatin1String(decoration)) +
         kv("text-size", QLatin1String(size));
}

// The five styles made here share text, border and corners and differ only in the background, so a
// change here reaches all of them. styButtonOld does not use it.
StyleValues button(const char* background) {
  return text(kFontText, "9pt", "2D2D2DFF") +
         four("border-", QStringLiteral("1px solid B6B6B6FF"), kBorders) +
         four("corner-", QStringLiteral("4%"), kCorners) + kv("misc-background", QLatin1String(background));
}

// Used for the left and the right aligned header, which are otherwise equal.
StyleValues tableHeader(const char* align) {
  return kv("text-font", kFontHead) + kv("text-size", QStringLiteral("9pt")) +
         kv("text-align", QLatin1String(align)) + kv("text-color", QStringLiteral("000000FF")) +
         four("border-", QStringLiteral("1px solid B6B6B6FF"), kBorders) +
         kv("shadow-text", QStringLiteral("0px 0px 0px 0000007F")) +
         kv("misc-background", QStringLiteral("solid 7F9ECCFF"));
}

// The 32 styles in the order of the application's list.
const std::vector<std::pair<QString, StyleValues>>& table() {
  // The lambda runs on the first call only and the list is constant afterwards, so references to
  // its entries stay valid and threads can read it without a lock.
  static const std::vector<std::pair<QString, StyleValues>> t = [] {
    // Shared by styBGMain, styBGMainSmallText and styFooterTableRow. The border style is "none",
    // unlike the "solid" borders of the other boxes.
    const StyleValues bgMainBorders = four("border-", QStringLiteral("1px none B6B6B6FF"), kBorders);
    std::vector<std::pair<QString, StyleValues>> v;
    // Takes the values as its own object and moves them into the list, so each expression below is
    // built only once.
    auto add = [&](const char* name, StyleValues values) {
      v.emplace_back(QLatin1String(name), std::move(values));
    };
    add("styBGMain", bgMainBorders + kv("misc-background", QStringLiteral("solid E6F0FFFF")));
    add("styBGMainSmallText",
        kv("text-font", QStringLiteral("Arial,sans-serif,Lucida Grande,Verdana,System")) +
            kv("text-size", QStringLiteral("9pt")) + bgMainBorders +
            kv("misc-background", QStringLiteral("solid E6F0FFFF")));
    add("styBGEMAil", four("border-", QStringLiteral("1px solid B6B6B6FF"), kBorders) +
                          kv("misc-background", QStringLiteral("gradient vertical 0 FCFCFCFF 1 D2D2D2FF")));
    add("styBGMainAndLine", four("border-", QStringLiteral("2px solid B6B6B6FF"), kBorders) +
                                four("corner-", QStringLiteral("3pt"), kCorners) +
                                kv("misc-background", QStringLiteral("solid E6F0FFFF")));
    add("styImportantBox", four("border-", QStringLiteral("2px solid FFFFFFFF"), kBorders) +
                               four("corner-", QStringLiteral("3pt"), kCorners) +
                               kv("misc-background", QStringLiteral("solid D17021FF")));
    add("styBGFooter", kv("misc-background", QStringLiteral("solid C5C5C5FF")));
    add("styPrice", article("True false false false false", "14pt"));
    add("styPriceunbold", article("false false false false false", "14pt"));
    add("styArticleImportantData", article("false false false false false", "12pt"));
    add("styArticleData", article("false false false false false", "10pt"));
    // Has the same background as styBGFooter above; change the two together if the table is to
    // keep blending into the footer.
    add("styFooterTableRow", kv("text-font", kFontHead) + kv("text-size", QStringLiteral("10pt")) +
                                 kv("text-align", QStringLiteral("center")) +
                                 kv("text-color", QStringLiteral("0052CCFF")) + bgMainBorders +
                                 four("corner-", QStringLiteral("0px"), kCorners) +
                                 kv("misc-background", QStringLiteral("solid C5C5C5FF")));
    add("styTableHeader", tableHeader("left"));
    add("styTableHeaderRight", tableHeader("right"));
    add("StyCompanyHeader", text(kFontHead, "36pt", "CC0000FF"));
    add("StyOnlineshopHeader", text(kFontHead, "28pt", "0052CCFF"));
    add("StyDialogHeadline", text(kFontHead, "16pt", "0052CCFF"));
    add("styProductType", text(kFontText, "10pt", "0052CCFF"));
    add("styProductKind", text(kFontText, "8pt", "0052CCFF"));
    // Differs from styProductKind in its colour alone, so switching between the two does not shift
    // the layout. styProductType and styProductTypeHighlit form the same kind of pair.
    add("styProductKindHighlight", text(kFontText, "8pt", "CC0000FF"));
    add("styTextgray", text(kFontText, "10pt", "7C7C7CFF"));
    // Written out because text() has no alignment; font, size and colour repeat those of
    // styTextgray.
    add("styTextgrayRight", kv("text-font", kFontText) + kv("text-size", QStringLiteral("10pt")) +
                                kv("text-align", QStringLiteral("right")) +
                                kv("text-color", QStringLiteral("7C7C7CFF")) +
                                kv("padding-right", QStringLiteral("-6px")));
    add("styTextwhite", text(kFontText, "10pt", "FFFFFFFF"));
    add("styButton", button("solid 7F9ECCFF"));
    add("styButtonLight", button("solid D8E7FEFF"));
    add("styButtonOK", button("solid 91CB54FF"));
    add("styButtonOKLight", button("solid E0F2CDFF"));
    add("styButtonCancel", button("solid E36370FF"));
    add("styButtonOld",
        text(kFontText, "10pt", "2D2D2DFF") + four("corner-", QStringLiteral("2pt"), kCorners));
    add("styTextdarkgray", text(kFontText, "8pt", "2D2D2DFF"));
    // The same font, size and colour as styTextdarkgray, with the decoration added.
    add("styTextdarkgrayBold",
        kv("text-font", kFontText) + kv("text-decoration", QStringLiteral("True false false false false")) +
            kv("text-size", QStringLiteral("8pt")) + kv("text-color", QStringLiteral("2D2D2DFF")));
    add("styTextgraysmall", text(kFontText, "8pt", "7C7C7CFF"));
    add("styProductTypeHighlit", text(kFontText, "10pt", "CC0000FF"));
    return v;
  }();
  return t;
}

// The names sharedStyle accepts. Each must be spelled exactly as in the table, or makeStyle finds
// nothing and sharedStyle returns null for it.
const char* const kShared[] = {
    "styProductType", "styProductTypeHighlit", "styProductKind", "styProductKindHighlight",
    "styTextgray",    "styTextgrayRight",      "styButton",      "styButtonCancel"};

}  // namespace

// Makes a new object on each call, owned by the caller, so changing it affects no other user of
// the style. The comparison is case-sensitive, which matters because some names begin with "sty"
// and others with "Sty". An unknown name gives null.
std::unique_ptr<web::NamedStyle> makeStyle(const QString& name) {
  for (const auto& [n, values] : table())
    if (n == name) return std::make_unique<web::NamedStyle>(n, values);
  return nullptr;
}

// Returns one object per name for the whole process, made on first request. The caller must not
// delete it. Entries are never removed, so the pointer stays valid, and a change made through it
// is seen by everyone who holds it.
web::NamedStyle* sharedStyle(const QString& name) {
  static std::mutex m;
  static std::map<QString, std::unique_ptr<web::NamedStyle>> shared;
  bool known = false;
  for (const char* s : kShared) known = known || name == QLatin1String(s);
  // Leaving before the map is touched keeps unknown names from adding empty entries.
  if (!known) return nullptr;
  // Covers the lookup and the making, so two threads asking for a new name at once get the same
  // object. It does not cover later use of the style.
  std::lock_guard<std::mutex> lock(m);
  auto& slot = shared[name];
  if (!slot) slot = makeStyle(name);
  return slot.get();
}

const std::vector<std::unique_ptr<web::NamedStyle>>& styleList() {
  static const std::vector<std::unique_ptr<web::NamedStyle>> list = [] {
    std::vector<std::unique_ptr<web::NamedStyle>> v;
    // The default style takes index 0 and has no values; the table's styles follow from index 1 in
    // their order.
    v.push_back(std::make_unique<web::NamedStyle>(QStringLiteral("_DefaultStyle"), StyleValues{}));
    for (const auto& [n, values] : table()) v.push_back(std::make_unique<web::NamedStyle>(n, values));
    return v;
  }();
  return list;
}

// Puts the text together anew on each call, as the rules depend on the browser platform.
QString styleSheet(web::BrowserPlatform platform) {
  QString out;
  const auto& list = styleList();
  // Starts at 1 to leave out "_DefaultStyle", which has no values to write.
  for (std::size_t i = 1; i < list.size(); ++i) out += web::cssRules(*list[i], platform);
  return out;
}

}  // namespace shop
