// The lesson's words as a French teacher says them. The PC writes most headings in capitals
// without their accents (code page 437 has no capital for most accented letters) and a few words
// in lower case without them too ("Pedoncule", "Akene"); read as written, a voice says
// "GENERALITES" as "jeun'ralit". The spoken text of a screen is given its accents back here, and
// the abbreviations and signs are said as words: "N°" numéro, "etc" et cetera, "1/" as the
// number, the signs of the sexes mâle and femelle.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace petalys {

// Each word the lesson shows without its accents (in lower case, UTF-8) with the form said, also
// in lower case. Built once: the glossary's terms as its list writes them (with their accents)
// give the unaccented headings of their cards, and a hand-written table the words the lesson
// never writes with their accents.
const std::unordered_map<std::string, std::string>& SpokenWordTable();

// A screen's spoken text (UTF-8, as the PC reads it: sentences, words in capitals already
// written as words) as the teacher says it.
std::string AsSpoken(std::string_view spoken);

}  // namespace petalys
