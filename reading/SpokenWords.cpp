#include "reading/SpokenWords.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>

#include "glossary/TermTable.h"
#include "pc/Cp437.h"

namespace petalys {
namespace {

// The words the lesson writes without their accents and never with them (so the glossary's list
// cannot give them), shown form -> said form, in lower case.
constexpr std::pair<std::string_view, std::string_view> kHandWrittenWords[] = {
    // Terms the glossary's own list writes without accents.
    {"akene", "akène"},
    {"akenes", "akènes"},
    {"epi", "épi"},
    {"etamine", "étamine"},
    {"etamines", "étamines"},
    {"pedoncule", "pédoncule"},
    {"pedoncules", "pédoncules"},
    {"petale", "pétale"},
    {"petales", "pétales"},
    // Headings and menus in capitals.
    {"general", "général"},
    {"generalites", "généralités"},
    {"differents", "différents"},
    {"differentes", "différentes"},
    {"particulieres", "particulières"},
    // Capitals starting a sentence or a name.
    {"eglantier", "églantier"},
    {"elément", "élément"},
    {"eléments", "éléments"},
    {"erable", "érable"},
    // Plant names in the lists of the forms of corollas.
    {"genet", "genêt"},
    {"paquerette", "pâquerette"},
    // Accents the wrong way round.
    {"bisexueés", "bisexuées"},
    {"flèchées", "fléchées"},
    {"trés", "très"},
    // Abbreviations.
    {"etc", "et cetera"},
    {"ex", "par exemple"},
};

// Signs and short sequences said otherwise than written.
constexpr std::pair<std::u32string_view, std::u32string_view> kSigns[] = {
    {U"N°", U"numéro"},
    {U"n°", U"numéro"},
    {U"♂", U"mâle"},
    {U"♀", U"femelle"},
    {U"(c)", U"copyright"},
    {U" / ", U" ou "},  // "Oui / Non"
    {U"Types/Fleurs", U"Types de fleurs"},
};

// Ordinal numbers as the lesson abbreviates them ("3éme"), 1 to 10.
constexpr std::array<std::u32string_view, 10> kOrdinals = {
    U"premier", U"deuxième", U"troisième", U"quatrième", U"cinquième",
    U"sixième", U"septième", U"huitième",  U"neuvième",  U"dixième"};
constexpr std::u32string_view kOrdinalEndings[] = {U"e",  U"eme", U"ème", U"éme",
                                                   U"er", U"ère", U"ere", U"re"};

bool isLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || c == U'œ' || c == U'Œ';
}
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isUpper(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == U'Œ';
}
bool isLower(char32_t c) { return isLetter(c) && !isUpper(c); }

char32_t lower(char32_t c) {
  if (c == U'Œ') return U'œ';
  return isUpper(c) ? c + 32 : c;
}
char32_t upper(char32_t c) {
  if (c == U'œ') return U'Œ';
  if (c == U'ÿ') return U'Ÿ';
  return (isLower(c) && c != U'ß') ? c - 32 : c;
}

// The letter without its accent: how the PC's capitals write it.
char32_t unaccented(char32_t c) {
  static constexpr std::pair<std::u32string_view, char32_t> kBases[] = {
      {U"àâä", U'a'}, {U"éèêë", U'e'}, {U"îï", U'i'}, {U"ôö", U'o'}, {U"ùûü", U'u'}, {U"ç", U'c'}};
  for (const auto& [accented, base] : kBases) {
    if (accented.find(c) != std::u32string_view::npos) return base;
  }
  return c;
}

std::u32string decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) out += pc::decodeUtf8(utf8, i);
  return out;
}
std::string encode(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) pc::appendUtf8(out, c);
  return out;
}
std::u32string lowered(std::u32string text) {
  std::transform(text.begin(), text.end(), text.begin(), lower);
  return text;
}

std::unordered_map<std::string, std::string> buildTable() {
  std::unordered_map<std::string, std::string> table;
  const auto add = [&](const std::u32string& shown, const std::u32string& said) {
    if (shown != said) table.emplace(encode(shown), encode(said));
  };
  // Each term the list writes with its accents, and its plural.
  for (int k = 1; k <= kTermCount; ++k) {
    std::u32string term = lowered(decode(pc::toUtf8(Term(k))));
    while (!term.empty() && term.back() == U' ') term.pop_back();
    std::u32string shown = term;
    std::transform(shown.begin(), shown.end(), shown.begin(), unaccented);
    add(shown, term);
    add(shown + U's', term + U's');
  }
  for (const auto& [shown, said] : kHandWrittenWords) add(decode(shown), decode(said));
  return table;
}

// Replaces every `from` in `text` by `to`, spacing the replacement from letters it touches.
void replaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::u32string::npos;) {
    std::u32string with(to);
    if (at > 0 && isLetter(text[at - 1]) && isLetter(with.front())) with.insert(with.begin(), U' ');
    const std::size_t end = at + from.size();
    if (end < text.size() && isLetter(text[end]) && isLetter(with.back())) with += U' ';
    text.replace(at, from.size(), with);
    at += with.size();
  }
}

// A number before a slash that ends an item ("1/ Les fleurs") is said as the number.
void numberedItems(std::u32string& text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] != U'/' || !isDigit(text[i - 1])) continue;
    if (i + 1 < text.size() && isDigit(text[i + 1])) continue;  // a fraction, a date
    text.replace(i, 1, i + 1 < text.size() && text[i + 1] == U' ' ? U" :" : U" : ");
  }
}

// "Vers 1.00": the version, not the preposition.
void versions(std::u32string& text) {
  static constexpr std::u32string_view kVers = U"Vers ";
  for (std::size_t at = 0; (at = text.find(kVers, at)) != std::u32string::npos; at += kVers.size()) {
    const std::size_t next = at + kVers.size();
    if ((at > 0 && isLetter(text[at - 1])) || next >= text.size() || !isDigit(text[next])) continue;
    const bool opens = at == 0 || (at >= 2 && text.compare(at - 2, 2, U". ") == 0);
    text.replace(at, 4, opens ? U"Version" : U"version");
  }
}

// One word (letters and digits) as it is said.
std::u32string saidWord(const std::u32string& word) {
  std::size_t digits = 0;
  while (digits < word.size() && isDigit(word[digits])) ++digits;
  if (digits > 0 && digits < word.size()) {
    const std::u32string ending = word.substr(digits);
    const bool ordinal = digits <= 2 && std::find(std::begin(kOrdinalEndings), std::end(kOrdinalEndings),
                                                  ending) != std::end(kOrdinalEndings);
    const int n = ordinal ? std::stoi(encode(word.substr(0, digits))) : 0;
    if (n >= 1 && n <= 10) {
      if (n == 1 && (ending == U"ère" || ending == U"ere" || ending == U"re")) return U"première";
      return std::u32string(kOrdinals[static_cast<std::size_t>(n - 1)]);
    }
    return word;
  }
  if (digits == word.size()) return word;
  const auto& table = SpokenWordTable();
  const auto found = table.find(encode(lowered(word)));
  if (found == table.end()) return word;
  std::u32string said = decode(found->second);
  if (isUpper(word.front())) said.front() = upper(said.front());
  return said;
}

// The spaces a line's layout left around punctuation, as a sentence is written:
// "( ou diclines )" -> "(ou diclines)", "l' organe" -> "l'organe", "simple,les" -> "simple, les".
std::u32string tidied(const std::u32string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const char32_t next = i + 1 < text.size() ? text[i + 1] : U'\0';
    if (c == U' ' && (next == U')' || next == U',')) continue;
    if (c == U' ' && !out.empty() && (out.back() == U'(' || (out.back() == U'\'' && out.size() >= 2 &&
                                                             isLetter(out[out.size() - 2])))) {
      continue;
    }
    out += c;
    const bool wordAfterComma = c == U',' && isLetter(next);
    const bool sentenceAfterStop = c == U'.' && isUpper(next) && i > 0 && isLower(text[i - 1]);
    if (wordAfterComma || sentenceAfterStop) out += U' ';
  }
  return out;
}

}  // namespace

const std::unordered_map<std::string, std::string>& SpokenWordTable() {
  static const std::unordered_map<std::string, std::string> table = buildTable();
  return table;
}

std::string AsSpoken(std::string_view spoken) {
  std::u32string text = decode(spoken);
  for (const auto& [from, to] : kSigns) replaceAll(text, from, to);
  numberedItems(text);
  versions(text);
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    if (!isLetter(text[i]) && !isDigit(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t j = i;
    while (j < text.size() && (isLetter(text[j]) || isDigit(text[j]))) ++j;
    out += saidWord(text.substr(i, j - i));
    i = j;
  }
  return encode(tidied(out));
}

}  // namespace petalys
