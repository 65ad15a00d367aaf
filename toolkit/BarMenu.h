// The bar menus shared by every menu of the lesson: the position triple, the key filter, the
// wrap-around move, reading a menu key (each key clicks, toolkit/KeyClick.h), and the highlight
// by an inverted block.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "program/Edition.h"
#include "program/Program.h"

namespace petalys {

// Key characters a menu acts on (the last character of the key's code).
inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyEsc = 27;
inline constexpr std::uint8_t kKeyUp = 'H';
inline constexpr std::uint8_t kKeyDown = 'P';
inline constexpr std::uint8_t kKeyLeft = 'K';
inline constexpr std::uint8_t kKeyRight = 'M';

// The position triple: entry k has position first + k - 1.
struct Selection {
  int position;
  int first;
  int count;
  constexpr int entry() const { return position - first + 1; }
};

// A menu's layout: its block rectangle, the buffer that keeps the block, its first position,
// where entries print, the entries (fixed-width texts) and the corrections the corrected
// edition makes to them.
struct BarMenuLayout {
  int x1, y1, x2, y2;
  Buffer blockBuffer;
  int first;
  int rowOffset;  // the entry at position p prints on row p + rowOffset
  int column;
  std::span<const std::string_view> entries;
  std::span<const Correction> corrections = {};

  constexpr int count() const { return static_cast<int>(entries.size()); }
  constexpr Selection opening() const { return {first, first, count()}; }
};

// Entry `entry` (from 1) as the original edition prints it, without its padding, in UTF-8: the
// name the progress report knows a section or page by, whatever edition shows.
std::string EntryName(const BarMenuLayout& menu, int entry);

// True for Enter, "1"-"4", P, M, K, H and Esc.
constexpr bool isMenuKey(std::uint8_t c) {
  return c == kKeyEnter || c == kKeyEsc || (c >= '1' && c <= '4') || c == kKeyDown ||
         c == kKeyRight || c == kKeyLeft || c == kKeyUp;
}

// Applies an arrow key to the position, wrapping at both ends.
constexpr void MoveSelection(int& position, int first, int count, std::uint8_t key) {
  if (key == kKeyDown || key == kKeyRight) ++position;
  if (key == kKeyUp || key == kKeyLeft) --position;
  if (position >= first + count) position = first;
  if (position <= first - 1) position = first + count - 1;
}

// Polls until a key comes, clicks on every key, returns the first menu key's last character.
std::uint8_t ReadMenuKey(Program& p);

// Saves the menu block as printed into its buffer and puts it back inverted.
void SaveMenuBlock(Program& p, const BarMenuLayout& menu);
// Puts the saved block back inverted: the highlight goes.
void RemoveHighlight(Program& p, const BarMenuLayout& menu);
// Prints the entry at `position` in normal video: over the inverted block, the highlight.
void PrintMenuEntry(Program& p, const BarMenuLayout& menu, int position);
// Prints every entry in normal video.
void PrintMenuEntries(Program& p, const BarMenuLayout& menu);

}  // namespace petalys
