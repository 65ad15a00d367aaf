// The edition of the lesson's texts: the original texts as they always were (the default), or
// the corrected ones (science, spelling, accents, spacing). A corrected text is looked up by the
// original it replaces, in a table kept beside the original texts; it always fits the same
// cells, so keys, timings, drawings and positions are the same in both editions.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace petalys {

enum class Edition { Origine, Corrigee };

// The names of the command line and the page: "origine", "corrigee".
inline constexpr std::string_view kEditionNames[] = {"origine", "corrigee"};

constexpr std::string_view editionName(Edition edition) {
  return kEditionNames[edition == Edition::Origine ? 0 : 1];
}

constexpr std::optional<Edition> editionNamed(std::string_view name) {
  if (name == kEditionNames[0]) return Edition::Origine;
  if (name == kEditionNames[1]) return Edition::Corrigee;
  return std::nullopt;
}

// One corrected text and the original it replaces, both in code page 437.
struct Correction {
  std::string_view original;
  std::string_view corrected;
};

// The corrected text of `original` in `table`, or `original` itself when the table has none.
constexpr std::string_view Corrected(std::span<const Correction> table, std::string_view original) {
  for (const Correction& c : table) {
    if (c.original == original) return c.corrected;
  }
  return original;
}

// The text the edition shows in place of `original`.
constexpr std::string_view InEdition(Edition edition, std::span<const Correction> table,
                                     std::string_view original) {
  return edition == Edition::Origine ? original : Corrected(table, original);
}

}  // namespace petalys
