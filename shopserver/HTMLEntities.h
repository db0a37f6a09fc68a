// The shop's table of named HTML character references and the escaping
// built on it: every character that has a name in the table is written as
// "&name;", every other character is copied unchanged. The registration
// summary passes each value a customer typed through EscapeHTML before it
// goes into the summary's HTML, so the values show exactly as typed.
//
// The table holds the HTML 4.01 names of the Latin-1, symbol and Greek
// sets and of the markup characters ", &, < and > (219 entries; "nbsp"
// stands for the plain space, which escaping itself leaves alone). It is
// filled once per process, on first use, and only read afterwards, so any
// number of sessions may use it at the same time.
#pragma once

#include <QString>

#include <array>

namespace shop {

// One entry: a character (one code point, as text) and its name without
// "&" and ";".
class HTMLEntity {
 public:
  HTMLEntity(QString character, QString symbol)
      : Character(std::move(character)), Symbol(std::move(symbol)) {}
  QString Character;
  QString Symbol;
};

namespace HTMLEntities {

inline constexpr int kEntityCount = 219;

// Fills the table unless it is filled already (safe from any thread).
void TestHTMLDictionary();
// True once the table is filled.
bool ArrayPopulated();
// The table (empty slots until TestHTMLDictionary has run).
const std::array<const HTMLEntity*, kEntityCount>& Entities();

// The name of a single character, or the argument unchanged when it has
// none, is a plain space, empty or longer than one character. Call after
// TestHTMLDictionary.
QString GetSymbolForCharacter(const QString& character);
// The character of a name (exact, letter case counts), or the argument
// unchanged. Call after TestHTMLDictionary.
QString GetCharacterForSymbol(const QString& symbol);
// One code point: its name (GetSymbolForCharacter); anything else: the
// character of that name (GetCharacterForSymbol). Fills the table first.
QString ReverseHTMLCharacter(const QString& text);
// The text with each character that has a name written as "&name;";
// references already in the text are escaped again ("&lt;" -> "&amp;lt;").
QString EscapeHTML(const QString& text);

}  // namespace HTMLEntities
}  // namespace shop
