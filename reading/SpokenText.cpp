#include "reading/SpokenText.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "pc/Cp437.h"

namespace pc {
namespace {

constexpr int kRunGap = 3;          // spaces that part two runs of text on a row
constexpr std::size_t kLongList = 12;  // a menu longer than this is named by its choice alone
constexpr std::size_t kEntryWidth = 16;  // the widest line that can be a menu entry
constexpr int kIndent = 4;             // how far left of a line the next one may start
constexpr int kWordGap = 4;            // spaces that may part two words of a heading ("Erreur    Dos")

bool isLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
         c == U'ß';
}
bool isUpper(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}
bool isLower(char32_t c) { return isLetter(c) && !isUpper(c); }
char32_t toLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// The characters that are read: letters, digits and the punctuation of sentences.
bool isSpoken(char32_t c) {
  if (isLetter(c) || (c >= U'0' && c <= U'9')) return true;
  // The degree sign of "N°" and the signs of the sexes are read too: the program says them as words.
  return std::u32string_view(U".,;:!?'()-<>[]/%+\"°♂♀").find(c) != std::u32string_view::npos;
}

// One row's text with the decoration taken out (as spaces), and whether the row held any.
struct CleanRow {
  std::u32string text;
  std::vector<bool> inverted;
  std::vector<bool> decorated;
};

CleanRow cleanRow(const std::vector<ScreenCell>& cells) {
  CleanRow row;
  for (const ScreenCell& cell : cells) {
    const bool spoken = isSpoken(cell.character);
    row.text += spoken ? cell.character : U' ';
    row.inverted.push_back(cell.inverted);
    row.decorated.push_back(!spoken && cell.character != U' ');
  }
  const std::size_t n = row.text.size();
  const auto blank = [&](std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to && k < n; ++k) {
      row.text[k] = U' ';
      row.decorated[k] = true;
    }
  };
  // From `from` to the next wide gap.
  const auto toGap = [&](std::size_t from) {
    std::size_t j = from, spaces = 0;
    while (j < n && spaces < kRunGap) spaces = row.text[j++] == U' ' ? spaces + 1 : 0;
    return j;
  };
  for (std::size_t i = 0; i < n; ++i) {
    // A word of one or two letters pressed against a drawing on its right is what the drawing
    // left of a longer one ("Le" of the notice under the glossary's panel): left out. A longer
    // word there is a label against its leader line.
    if (cells[i].character == U'\uFFFD' && i > 0 && isLetter(row.text[i - 1])) {
      std::size_t w = i - 1;
      while (w > 0 && isLetter(row.text[w - 1])) --w;
      if (i - w <= 2) blank(w, i);
    }
    // A key hint of the status line, "[ F1 ]  Infos", "[ECH]  Pour quitter": its key and label.
    if (row.text[i] == U'[') {
      const std::size_t close = row.text.find(U']', i);
      if (close == std::u32string::npos || close - i > 8) continue;
      std::size_t label = close + 1;
      while (label < n && label - close <= 4 && row.text[label] == U' ') ++label;
      const std::size_t end = toGap(label);
      blank(i, end);
      i = end;
      continue;
    }
    // Text whose first letter a line runs through reads as a fragment ("eçons"): left out.
    if (cells[i].character == U'\uFFFD' && i + 1 < n && isLower(row.text[i + 1])) {
      const std::size_t end = toGap(i + 1);
      blank(i + 1, end);
      i = end;
    }
  }
  // Rows of dashes or dots (rules, leaders) and a dash standing alone (a bullet) are not read.
  for (std::size_t i = 0; i < n;) {
    const char32_t c = row.text[i];
    std::size_t j = i;
    while (j < n && row.text[j] == c) ++j;
    const bool alone = (i == 0 || row.text[i - 1] == U' ') && (j == n || row.text[j] == U' ');
    if ((c == U'-' && (j - i >= 3 || alone)) || (c == U'.' && j - i >= 2)) blank(i, j);
    i = j;
  }
  return row;
}

struct Run {
  int row = 0;
  int first = 0, last = 0;  // columns, from 0
  std::u32string text;      // inner spaces collapsed
  bool inverted = false;
};

std::vector<Run> runsOf(const CleanRow& row, int rowNumber) {
  std::vector<Run> runs;
  const int n = static_cast<int>(row.text.size());
  int i = 0;
  while (i < n) {
    while (i < n && row.text[static_cast<std::size_t>(i)] == U' ') ++i;
    if (i >= n) break;
    Run run{rowNumber, i, i, {}, false};
    int spaces = 0, invertedCells = 0, cells = 0;
    int j = i;
    for (; j < n; ++j) {
      const char32_t c = row.text[static_cast<std::size_t>(j)];
      if (row.decorated[static_cast<std::size_t>(j)] && !run.text.empty()) break;  // a frame parts
      if (c == U' ') {
        if (++spaces >= kRunGap) break;
        continue;
      }
      if (spaces && !run.text.empty()) run.text += U' ';
      spaces = 0;
      run.text += c;
      run.last = j;
      ++cells;
      if (row.inverted[static_cast<std::size_t>(j)]) ++invertedCells;
    }
    run.inverted = 2 * invertedCells > cells;
    if (!run.text.empty()) runs.push_back(run);
    i = j;
  }
  return runs;
}

struct Line {
  int row = 0;
  std::u32string text;
  bool inverted = false;
  int first = 0, last = 0;  // columns
};

struct Block {
  std::vector<Line> lines;
  int top = 0, left = 0;
};

bool rowEmptyBetween(const std::vector<CleanRow>& rows, int row, int first, int last) {
  const CleanRow& r = rows[static_cast<std::size_t>(row)];
  for (int c = first; c <= last; ++c) {
    if (r.text[static_cast<std::size_t>(c)] != U' ' || r.decorated[static_cast<std::size_t>(c)]) {
      return false;
    }
  }
  return true;
}

std::vector<Block> blocksOf(const std::vector<CleanRow>& rows) {
  std::vector<Block> blocks;
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    std::size_t previousBlock = 0;  // the block of the row's previous run
    int previousEnd = -1;           // that run's last column; -1 for none
    for (const Run& run : runsOf(rows[static_cast<std::size_t>(r)], r)) {
      Block* home = nullptr;
      for (Block& b : blocks) {
        // The line above the run: the block's last, or the one before it when the run is on
        // the last line's row.
        const bool sameRow = b.lines.back().row == r;
        if (sameRow && b.lines.size() < 2) continue;
        const Line& above = b.lines[b.lines.size() - (sameRow ? 2 : 1)];
        if (run.first > above.last || run.last < above.first) continue;
        const int lo = std::min(run.first, above.first), hi = std::max(run.last, above.last);
        // Across an empty row, a run starting well left of the line is a paragraph of its own
        // (a text under a column of labels), not that line's next.
        const bool alignedBelow = run.first >= above.first - kIndent;
        if (above.row == r - 1 ||
            (above.row == r - 2 && alignedBelow && rowEmptyBetween(rows, r - 1, lo, hi))) {
          home = &b;
          break;
        }
      }
      // A run close after one that began a block on this row is the rest of its line: the
      // words of a heading set apart by a few spaces.
      if (!home && previousEnd >= 0 && run.first - previousEnd - 1 <= kWordGap &&
          blocks[previousBlock].lines.size() == 1 && blocks[previousBlock].lines.back().row == r) {
        home = &blocks[previousBlock];
      }
      previousEnd = run.last;
      if (!home) {
        previousBlock = blocks.size();
        blocks.push_back(Block{{Line{r, run.text, run.inverted, run.first, run.last}}, r, run.first});
        continue;
      }
      previousBlock = static_cast<std::size_t>(home - blocks.data());
      Line& last = home->lines.back();
      if (last.row == r) {
        // A second run on the same row (a wide gap inside a line).
        last.text += U' ';
        last.text += run.text;
        last.last = run.last;
      } else {
        home->lines.push_back(Line{r, run.text, run.inverted, run.first, run.last});
      }
    }
  }
  std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) {
    return a.top != b.top ? a.top < b.top : a.left < b.left;
  });
  return blocks;
}

bool endsSentence(const std::u32string& s) {
  return !s.empty() && std::u32string_view(U".!?:;").find(s.back()) != std::u32string_view::npos;
}

// Words in capitals are read as words, not spelled, and written as a sentence is:
// "GENERALITES" -> "Generalites", "CONSTITUTION D'UNE FLEUR" -> "Constitution d'une fleur" (the
// words after the first of a run of capitals, parted by spaces alone, lose their capital too).
std::u32string wordsToCase(const std::u32string& s) {
  struct Word {
    std::size_t from, to;
    bool capitals;      // no lower-case letter
    bool afterSpaces;   // only spaces part it from the word before
  };
  std::vector<Word> words;
  for (std::size_t i = 0, previousEnd = 0; i < s.size();) {
    if (!isLetter(s[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    bool capitals = true;
    while (j < s.size() && (isLetter(s[j]) || s[j] == U'\'')) {
      if (isLetter(s[j]) && !isUpper(s[j])) capitals = false;
      ++j;
    }
    const bool afterSpaces = !words.empty() && i > previousEnd &&
                             std::all_of(s.begin() + static_cast<std::ptrdiff_t>(previousEnd),
                                         s.begin() + static_cast<std::ptrdiff_t>(i),
                                         [](char32_t c) { return c == U' '; });
    words.push_back({i, j, capitals, afterSpaces});
    previousEnd = j;
    i = j;
  }
  const auto letters = [&](const Word& w) {
    return std::count_if(s.begin() + static_cast<std::ptrdiff_t>(w.from),
                         s.begin() + static_cast<std::ptrdiff_t>(w.to), isLetter);
  };
  // A word of capitals long enough to be read as a word, or a single capital inside such a run
  // ("PLANTE A FLEUR").
  std::vector<bool> inCapitals(words.size());
  for (std::size_t k = 0; k < words.size(); ++k) inCapitals[k] = words[k].capitals && letters(words[k]) >= 2;
  for (std::size_t k = 1; k + 1 < words.size(); ++k) {
    if (words[k].capitals && letters(words[k]) == 1 && inCapitals[k - 1] && inCapitals[k + 1] &&
        words[k].afterSpaces && words[k + 1].afterSpaces) {
      inCapitals[k] = true;
    }
  }
  std::u32string out = s;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (!inCapitals[k]) continue;
    const bool runGoesOn = k > 0 && inCapitals[k - 1] && words[k].afterSpaces;
    for (std::size_t c = words[k].from + (runGoesOn ? 0 : 1); c < words[k].to; ++c) out[c] = toLower(out[c]);
  }
  return out;
}

// The key names the lesson writes in angle brackets, as they are said.
std::u32string keyNames(std::u32string s) {
  static const std::pair<std::u32string_view, std::u32string_view> kNames[] = {
      {U"<ENTREE>", U"Entrée"}, {U"<ENTRÉE>", U"Entrée"}, {U"<Entrée>", U"Entrée"},
      {U"<ECH>", U"Échap"}, {U"<ESC>", U"Échap"}};
  for (const auto& [from, to] : kNames) {
    for (std::size_t at; (at = s.find(from)) != std::u32string::npos;) s.replace(at, from.size(), to);
  }
  return s;
}

bool allCapitals(const std::u32string& s) {
  return std::none_of(s.begin(), s.end(), isLower);
}

std::u32string joinLines(const std::vector<Line>& lines) {
  std::u32string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u32string& next = lines[i].text;
    if (text.empty()) {
      text = next;
      continue;
    }
    const bool gap = lines[i].row > lines[i - 1].row + 1;
    const char32_t before = text.size() >= 2 ? text[text.size() - 2] : U' ';
    if (!gap && text.back() == U'-' && isLetter(before) && isLower(next.front())) {
      text.pop_back();  // a word cut at the line's end
      text += next;
    } else if (gap || endsSentence(text)) {
      if (!endsSentence(text) && text.back() != U',') text += U'.';
      text += U' ';
      text += next;
    } else if (isUpper(next.front()) && text.back() != U',' && lines[i - 1].text.size() <= 20 &&
               next.size() <= 20 && !(allCapitals(lines[i - 1].text) && allCapitals(next))) {
      text += U", ";  // short lines each starting afresh: a list
      text += next;
    } else {
      text += U' ';
      text += next;
    }
  }
  return text;
}

// The entry that stands apart from the others by its video, if exactly one does.
int highlightedLine(const std::vector<Line>& lines) {
  if (lines.size() < 2) return -1;
  const auto inverted = static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.inverted; }));
  bool odd;  // the video of the one that stands apart
  if (inverted == 1) {
    odd = true;
  } else if (inverted == lines.size() - 1) {
    odd = false;
  } else {
    return -1;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].inverted == odd) return lines[i].text.size() <= kEntryWidth ? static_cast<int>(i) : -1;
  }
  return -1;
}

bool allShort(const std::vector<Line>& lines) {
  return std::all_of(lines.begin(), lines.end(),
                     [](const Line& l) { return l.text.size() <= kEntryWidth; });
}

std::u32string blockText(const Block& block) {
  std::u32string text;
  const int choice = highlightedLine(block.lines);
  const bool longList = block.lines.size() > kLongList && allShort(block.lines);
  if (choice >= 0) {
    if (!longList) {
      // Every entry, as a list, then the highlighted one.
      for (const Line& l : block.lines) {
        if (!text.empty()) text += U", ";
        text += l.text;
      }
      if (!endsSentence(text)) text += U'.';
      text += U' ';
    }
    text += U"choix : ";
    text += block.lines[static_cast<std::size_t>(choice)].text;
  } else if (!longList) {
    text = joinLines(block.lines);
  }
  return text;
}

}  // namespace

std::string spokenText(const ScreenCells& cells) {
  std::vector<CleanRow> rows;
  rows.reserve(cells.size());
  for (const auto& row : cells) rows.push_back(cleanRow(row));

  std::u32string spoken;
  for (const Block& block : blocksOf(rows)) {
    std::u32string text = blockText(block);
    // What is left of a picture or a broken word: nothing to read.
    if (std::count_if(text.begin(), text.end(), isLetter) < 2) continue;
    if (!spoken.empty()) {
      if (!endsSentence(spoken)) spoken += U'.';
      spoken += U' ';
    }
    spoken += text;
  }
  if (!spoken.empty() && !endsSentence(spoken)) spoken += U'.';
  spoken = wordsToCase(keyNames(spoken));

  std::string out;
  for (const char32_t c : spoken) appendUtf8(out, c);
  return out;
}

}  // namespace pc
