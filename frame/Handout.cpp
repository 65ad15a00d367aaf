/*
 * Builds the printable handout as a PDF document, reading its text and drawings off captured
 * lesson screens as the page plans direct. Composer keeps a flow position, y_, on the last page: a
 * block is usually measured first, ensure() turns the page when it does not fit, then it is drawn
 * and y_ moves down. Screen text becomes styled runs, which wrap() breaks into lines and
 * drawLines() places; figure() turns a screen or picture into a bitmap with strokes and printed
 * labels. compose() reserves the first page, lays out the rest in order, and fills the cover last,
 * once contents_ holds the page numbers.
 */
#include "frame/Handout.h"

#include <algorithm>
#include <cmath>

#include "frame/PrintedPicture.h"
#include "lessons/TeacherNotes.h"
#include "pc/Cp437.h"
#include "pc/GraphicsScreen.h"
#include "reading/BookletWords.h"
#include "reading/HandoutPlan.h"
#include "reading/LessonScreens.h"

namespace petalys {
namespace {

using pc::pdf::Box;
using pc::pdf::Family;
using pc::pdf::Item;
using pc::pdf::Line;
using pc::pdf::Text;
using pc::pdf::TextStyle;

// The page: A4 with margins of about 2 cm.
constexpr double kLeft = 56, kRight = pc::pdf::kA4Width - 56, kWidth = kRight - kLeft;
constexpr double kTop = 70, kBottom = pc::pdf::kA4Height - 60;
// A screen pixel is 2.4 times as high as it is wide at the screen's 4:3.
constexpr double kPixelAspect = 2.4;

constexpr pc::pdf::Colour kGrey{0.4, 0.4, 0.4};
constexpr TextStyle kBody{Family::Sans, 10.5};
constexpr TextStyle kBold{Family::Sans, 10.5, true};
constexpr TextStyle kSmall{Family::Sans, 9};
constexpr TextStyle kSmallBold{Family::Sans, 9, true};
constexpr TextStyle kHeading{Family::Sans, 17, true};
constexpr TextStyle kSubheading{Family::Sans, 12.5, true};
constexpr TextStyle kRunningHead{Family::Sans, 8.5, false, false, kGrey};
// For example, 10.5-point body text advances 10.5 * 1.33, about 14 points a line.
constexpr double kLeading = 1.33;  // a line's height, in font sizes
constexpr double kParagraphGap = 5, kBlockGap = 12;

double leadingOf(const TextStyle& s) { return s.size * kLeading; }

// A stretch of text in one style. After wrapping, a run that follows another on the same line
// begins with the space that parts them, so runs can be drawn end to end.
struct Run {
  std::string text;
  TextStyle style;
};
using RunLine = std::vector<Run>;

// Holds the state of one document while it is laid out. The capture and the measure are kept by
// reference and must outlive it; compose() moves the document out, so a Composer serves for one
// call.
class Composer {
 public:
  Composer(ScreenCapture& capture, const TextMeasure& measure) : capture_(capture), measure_(measure) {}

  pc::pdf::Document compose();

 private:
  // ---- pages
  int pageNumber() const { return static_cast<int>(doc_.pages.size()); }
  // Looked up at each use rather than kept, since newPage() may move the pages in memory.
  pc::pdf::Page& page() { return doc_.pages.back(); }
  void add(Item item) { page().items.push_back(std::move(item)); }
  void newPage(const std::string& section) {
    // The page must exist before the running head is added: add() writes to the last page and
    // pageNumber() counts the pages. The cover reserved by compose() counts as page 1, so the
    // first page opened here is 2.
    doc_.pages.emplace_back();
    section_ = section;
    add(Text{kLeft, 40, kRunningHead, section});
    add(Text{kRight - 12, 40, kRunningHead, std::to_string(pageNumber())});
    y_ = kTop;
  }
  // A page of its own for a title, in the contents and the outline.
  void titledPage(const std::string& section, const std::string& title) {
    newPage(section);
    // Recorded after newPage(), so the number is that of the title's own page. Pages that ensure()
    // opens go straight to newPage() and enter nothing in the contents.
    contents_.push_back({title, pageNumber()});
    add(Text{kLeft, y_ + kHeading.size, kHeading, title});
    y_ += leadingOf(kHeading) + kBlockGap;
  }
  // Room for `height` more points on the page, or a new page of the same section.
  void ensure(double height) {
    // A block ending exactly at kBottom still stays. This may put y_ back to kTop on a fresh page,
    // so callers must read y_ for drawing only afterwards.
    if (y_ + height > kBottom) newPage(section_);
  }

  // ---- text
  double width(const TextStyle& s, std::string_view text) const { return measure_(s, text); }
  std::vector<RunLine> wrap(const std::vector<Run>& runs, double lineWidth) const;
  double linesHeight(const std::vector<RunLine>& lines) const;
  void drawLines(const std::vector<RunLine>& lines, double x, double top);
  // A paragraph at the flow's place, a new page when it does not fit.
  void flow(const std::vector<Run>& runs, double indent = 0);

  std::vector<Run> termRuns(const TermPlan& t, const TextStyle& body, const TextStyle& bold);
  // A paragraph with its mark: 0 none, 1 a point, 2 a point under it.
  struct Point {
    int level;
    std::vector<Run> runs;
  };
  std::vector<Point> proseParagraphs(const ProsePlan& p, const TextStyle& body);
  std::vector<std::string> lines(const std::string& screen, std::span<const CellArea> areas) {
    return textLines(capture_(screen).cells, areas);
  }
  // The text of the areas as one string, its paragraphs parted by single spaces; their bullet
  // levels are dropped. Areas without text give an empty string.
  std::string joined(const std::string& screen, std::span<const CellArea> areas) {
    std::string out;
    for (const Paragraph& p : paragraphs(lines(screen, areas))) out += (out.empty() ? "" : " ") + p.text;
    return out;
  }

  // ---- drawings
  struct Placed {
    std::vector<Item> items;
    // In points, the height of the bitmap after any trimming, which is why it is known only once
    // the figure is built.
    double height;
  };
  // The figure `width` points wide from (x, top); with numbered, its labels from labelsFrom
  // become numbers followed by a blank to write on.
  Placed figure(const FigurePlan& plan, double x, double top, double width, bool numbered = false);

  // ---- blocks and pages
  void block(const BlockPlan& b);
  void panels(const PanelsPlan& p);
  void table(const TablePlan& t);
  void gridTable(const std::vector<std::vector<std::vector<std::string>>>& rows, const std::vector<double>& shares,
                 double rowHeight);
  void topic(const TopicPagePlan& plan);
  void lexicon();
  void worksheet();
  void teacherPage();
  void cover();

  ScreenCapture& capture_;
  const TextMeasure& measure_;
  pc::pdf::Document doc_;
  // The running head of the current page, repeated by ensure() on the pages that continue it.
  std::string section_;
  // Top of the next block, in points growing down the page; text is set one font size below it.
  double y_ = kTop;
  struct Entry {
    std::string title;
    int page;
  };
  std::vector<Entry> contents_;
};

// Fills lines greedily, word by word, across runs of different styles. Repeated spaces shrink to
// one, and runs without a word give no lines at all. A word wider than lineWidth is not split but
// takes a line of its own.
std::vector<RunLine> Composer::wrap(const std::vector<Run>& runs, double lineWidth) const {
  std::vector<RunLine> out(1);
  double used = 0;
  for (const Run& run : runs) {
    std::size_t at = 0;
    while (at < run.text.size()) {
      std::size_t end = run.text.find(' ', at);
      if (end == std::string::npos) end = run.text.size();
      const std::string word = run.text.substr(at, end - at);
      at = end + 1;
      if (word.empty()) continue;
      const double w = width(run.style, word);
      // The joining space counts too: with 80 of 100 points used, a space of 3 and a word of 20
      // make 103, so the word opens a new line and used restarts from 0.
      if (!out.back().empty() && used + width(run.style, " ") + w > lineWidth) {
        out.emplace_back();
        used = 0;
      }
      RunLine& line = out.back();
      if (!line.empty()) used += width(run.style, " ");
      used += w;
      // Words of like weight, slant and size join the run before them, so text given as a single
      // run comes back with exactly one run per line; cover() relies on this.
      const bool glue = !line.empty() && line.back().style.bold == run.style.bold &&
                        line.back().style.italic == run.style.italic && line.back().style.size == run.style.size;
      if (glue) {
        line.back().text += " " + word;
      } else {
        // The joining space goes at the head of the new run, in that run's style, matching the
        // width counted above.
        line.push_back({(line.empty() ? "" : " ") + word, run.style});
      }
    }
  }
  // Only the first line can still be empty here, when no word was found.
  if (out.back().empty()) out.pop_back();
  return out;
}

// A line is as high as its largest run needs. drawLines() advances by the same rule, so the two
// must change together or text will overrun the room reserved for it.
double Composer::linesHeight(const std::vector<RunLine>& lines) const {
  double h = 0;
  for (const RunLine& l : lines) {
    double size = 0;
    for (const Run& r : l) size = std::max(size, r.style.size);
    h += size * kLeading;
  }
  return h;
}

// Draws at the given place without moving y_ or turning the page; callers reserve the room first.
// Runs of different sizes on a line share the same y, set by the largest.
void Composer::drawLines(const std::vector<RunLine>& lines, double x, double top) {
  double y = top;
  for (const RunLine& l : lines) {
    double size = 0;
    for (const Run& r : l) size = std::max(size, r.style.size);
    double at = x;
    for (const Run& r : l) {
      add(Text{at, y + size, r.style, r.text});
      at += width(r.style, r.text);
    }
    y += size * kLeading;
  }
}

void Composer::flow(const std::vector<Run>& runs, double indent) {
  const std::vector<RunLine> l = wrap(runs, kWidth - indent);
  const double h = linesHeight(l);
  // The paragraph is kept whole: it moves to the next page rather than being split between two.
  ensure(h);
  drawLines(l, kLeft + indent, y_);
  y_ += h + kParagraphGap;
}

// The term and its text read from the screen, with an empty one left out, so the result may hold
// two runs, one or none.
std::vector<Run> Composer::termRuns(const TermPlan& t, const TextStyle& body, const TextStyle& bold) {
  std::vector<Run> runs;
  const std::string term = joined(t.screen, t.term), text = joined(t.screen, t.body);
  if (!term.empty()) runs.push_back({term, bold});
  if (!text.empty()) runs.push_back({text, body});
  return runs;
}

std::vector<Composer::Point> Composer::proseParagraphs(const ProsePlan& p, const TextStyle& body) {
  std::vector<Point> out;
  for (const Paragraph& para : paragraphs(lines(p.screen, p.areas))) {
    // The mark is part of the text, so wrap() treats it as a first word and later lines start
    // under the mark itself. The level is passed on for block() to indent by.
    const char* mark = para.bullet == 1 ? "• " : para.bullet == 2 ? "– " : "";
    out.push_back({para.bullet, {{mark + para.text, body}}});
  }
  return out;
}

Composer::Placed Composer::figure(const FigurePlan& plan, double x, double top, double width, bool numbered) {
  pc::VideoFrame frame;
  const pc::ScreenCells* cells = nullptr;
  if (!plan.screen.empty()) {
    const CapturedScreen& s = capture_(plan.screen);
    frame = s.frame;
    // This pointer outlives the reference s, so the captured screen has to stay in place until the
    // labels are read and the cells blanked below. The next capture_ call in this method comes
    // after that.
    cells = &s.cells;
  } else {
    frame = capture_.picture(plan.picture, plan.pictureX, plan.pictureY);
  }
  PixelArea a = plan.area;
  std::vector<CellLabel> labels;
  if (cells) {
    // The cells wholly inside the area hold its labels; every cell of text or frame that
    // touches it is taken out of the drawing.
    const CellArea inside{a.y1 / 8 + (a.y1 % 8 ? 2 : 1), a.x1 / 8 + (a.x1 % 8 ? 2 : 1), (a.y2 + 1) / 8,
                          (a.x2 + 1) / 8};
    // Pixels count from 0 and cells from 1, eight pixels to a cell. An area from y 0 to 147 takes
    // labels from rows 1 to 18, as row 19 covers 144 to 151 and is only partly inside; the
    // blanking below does include row 19.
    labels = labelsIn(*cells, inside, plan.notLabels);
    for (int row = a.y1 / 8 + 1; row <= a.y2 / 8 + 1; ++row) {
      for (int column = a.x1 / 8 + 1; column <= a.x2 / 8 + 1; ++column) {
        const char32_t c = (*cells)[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)].character;
        if (!(isTextCharacter(c) || isFrameCharacter(c) || c == U'|')) continue;
        // Blanks the cell's 64 pixels, so the screen's own lettering does not show in the bitmap
        // beneath the labels set in print.
        for (int py = 8 * (row - 1); py < 8 * row; ++py) {
          for (int px = 8 * (column - 1); px < 8 * column; ++px) {
            frame.pixels[static_cast<std::size_t>(py) * pc::kScreenWidth + static_cast<std::size_t>(px)] = 0;
          }
        }
      }
    }
  }
  std::vector<CellLabel> extra;
  for (const CellArea& from : plan.labelsFrom) {
    const std::vector<CellLabel> found = labelsIn(capture_(plan.labelScreen).cells, from);
    // One label per area, the first found. An area without one is skipped and the later labels
    // move up a number, so the worksheet's numbers agree with the answer table only while each
    // area yields its label, in the order of flowerParts().
    if (!found.empty()) extra.push_back(found.front());
  }
  for (std::size_t i = 0; i < extra.size(); ++i) {
    if (numbered) extra[i].text = std::to_string(i + 1) + "  ........................";
  }
  if (plan.trim) {
    // From the first row with something drawn, a line or a label to the last.
    int first = a.y2 + 1, last = a.y1 - 1;
    const auto mark = [&](int y) {
      first = std::min(first, y);
      last = std::max(last, y);
    };
    for (int py = a.y1; py <= a.y2; ++py) {
      for (int px = a.x1; px <= a.x2; ++px) {
        if (frame.pixels[static_cast<std::size_t>(py) * pc::kScreenWidth + static_cast<std::size_t>(px)]) mark(py);
      }
    }
    for (const Segment& s : plan.lines) mark(std::min(s.y1, s.y2)), mark(std::max(s.y1, s.y2));
    for (const CellLabel& l : labels) mark(8 * (l.row - 1)), mark(8 * l.row - 1);
    for (const CellLabel& l : extra) mark(8 * (l.row - 1)), mark(8 * l.row - 1);
    // Leaves two pixels of margin without growing past the planned area: marks at 20 to 99 in an
    // area of 0 to 147 give 18 to 101. With nothing marked, first stays above last and the area is
    // kept. This must precede the placing below, which measures from a.y1.
    if (first <= last) a.y1 = std::max(a.y1, first - 2), a.y2 = std::min(a.y2, last + 2);
  }

  Placed out;
  // Points per screen pixel. An area 640 pixels wide printed at 480 points gives sx 0.75 and sy
  // 1.8, so an 8 by 8 cell covers 6 by 14.4 points.
  const double sx = width / a.width(), sy = sx * kPixelAspect;
  pc::pdf::Bitmap ink = inkedDrawing(frame, a);
  ink.x = x;
  ink.y = top;
  ink.width = width;
  ink.height = a.height() * sy;
  out.height = ink.height;
  out.items.push_back(std::move(ink));
  // The lines from the pixels' centres, as sharp strokes.
  for (const Segment& s : plan.lines) {
    out.items.push_back(Line{x + (s.x1 + 0.5 - a.x1) * sx, top + (s.y1 + 0.5 - a.y1) * sy,
                             x + (s.x2 + 0.5 - a.x1) * sx, top + (s.y2 + 0.5 - a.y1) * sy, 0.7});
  }
  // The size follows the scale but stays readable: sx of 0.75 gives 8.4 points, while a small
  // panel stops at 7 and a large figure at 9.5.
  const TextStyle label{Family::Sans, std::clamp(8 * sx * 1.4, 7.0, 9.5)};
  // A label read from another screen is joined to the nearest end of a line on its row, when
  // the text set in print leaves a gap between them.
  for (const CellLabel& l : extra) {
    // Worked in screen pixels, like the line ends: the printed width in points is divided by sx.
    // It seldom equals the eight pixels per character of the screen, hence the gaps to close.
    const double left = 8 * (l.column - 1), right = left + this->width(label, l.text) / sx;
    const int rowTop = 8 * (l.row - 1), rowBottom = rowTop + 7;
    double best = 1e9, fromX = 0, toX = 0, atY = 0;
    for (const Segment& s : plan.lines) {
      for (const auto& [ex, ey] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
        // Only ends level with the label's row count, give or take one pixel.
        if (ey < rowTop - 1 || ey > rowBottom + 1) continue;
        // An end lying within the text's width has gap 0, which rules out a joining stroke. An end
        // at x 100 with a label starting at column 21, pixel 160, has a gap of 60, and the stroke
        // runs from 100.5 to 158.5.
        const double gap = ex < left ? left - ex : ex > right ? ex - right : 0;
        if (gap < best) best = gap, fromX = ex + 0.5, toX = ex < left ? left - 1.5 : right + 1.5, atY = ey + 0.5;
      }
    }
    // Gaps of up to three pixels are left as they are; best is still 1e9 when no line ends on this
    // row.
    if (best > 3 && best < 1e9) {
      out.items.push_back(Line{x + (fromX - a.x1) * sx, top + (atY - a.y1) * sy, x + (toX - a.x1) * sx,
                               top + (atY - a.y1) * sy, 0.7});
    }
  }
  for (const CellLabel& l : extra) labels.push_back(l);
  for (const CellLabel& l : labels) {
    const double cellTop = top + (8 * (l.row - 1) - a.y1) * sy;
    // Half a cell down, then 0.36 of the font size, which brings the letters to about the middle
    // of the cell's height.
    out.items.push_back(Text{x + (8 * (l.column - 1) - a.x1) * sx, cellTop + 4 * sy + label.size * 0.36, label, l.text});
  }
  return out;
}

// The items moved by (dx, dy).
void shift(std::vector<Item>& items, double dx, double dy) {
  // Items with a y1, such as Line, have two ends to move; the others have one position and keep
  // their size.
  for (Item& item : items) {
    std::visit([&](auto& i) {
      if constexpr (requires { i.y1; }) {
        i.x1 += dx, i.x2 += dx, i.y1 += dy, i.y2 += dy;
      } else {
        i.x += dx, i.y += dy;
      }
    }, item);
  }
}

void Composer::block(const BlockPlan& b) {
  if (const auto* s = std::get_if<SubheadingPlan>(&b)) {
    // Asks for more than the heading needs, so that it does not end a page alone: of 49.9 points
    // it uses 27.6, leaving 22.2 for at least one line of body text.
    ensure(leadingOf(kSubheading) * 3);
    y_ += kBlockGap / 2;
    add(Text{kLeft, y_ + kSubheading.size, kSubheading, s->text});
    y_ += leadingOf(kSubheading) + kParagraphGap;
  } else if (const auto* p = std::get_if<ProsePlan>(&b)) {
    for (const Point& para : proseParagraphs(*p, kBody)) flow(para.runs, para.level == 2 ? 18 : 0);
    // The last paragraph already left kParagraphGap, so this tops the space up to kBlockGap.
    y_ += kBlockGap - kParagraphGap;
  } else if (const auto* t = std::get_if<TermPlan>(&b)) {
    flow(termRuns(*t, kBody, kBold));
  } else if (const auto* f = std::get_if<FigurePlan>(&b)) {
    const double w = kWidth * f->width;
    // Built at top 0 because its height is needed before ensure() can choose the page; only then
    // is it shifted to y_.
    Placed placed = figure(*f, kLeft + (kWidth - w) / 2, 0, w);
    ensure(placed.height);
    shift(placed.items, 0, y_);
    for (Item& item : placed.items) add(std::move(item));
    y_ += placed.height + kBlockGap;
  } else if (const auto* ps = std::get_if<PanelsPlan>(&b)) {
    panels(*ps);
  } else if (const auto* tb = std::get_if<TablePlan>(&b)) {
    table(*tb);
  }
}

void Composer::panels(const PanelsPlan& p) {
  constexpr double kGap = 16;
  const double n = static_cast<double>(p.panels.size());
  // Equal columns with a gap between neighbours: in a text width of about 483 points, three panels
  // get (483 - 32) / 3, about 150 each.
  const double w = (kWidth - kGap * (n - 1)) / n;
  std::vector<Placed> figures;
  std::vector<std::vector<std::vector<RunLine>>> texts;
  double figureHeight = 0, textHeight = 0;
  for (const PanelPlan& panel : p.panels) {
    figures.push_back(figure(panel.figure, 0, 0, w));
    // The tallest figure and the longest text set the sizes for the whole row, so the frames match
    // and the texts start level. Nothing is added to the page until both are known, which keeps
    // the row on one page.
    figureHeight = std::max(figureHeight, figures.back().height);
    std::vector<std::vector<RunLine>> paras;
    double h = 0;
    for (const TextPlan& text : panel.text) {
      if (const auto* t = std::get_if<TermPlan>(&text)) {
        // In a panel the term stands on its own line above its text.
        const std::string term = joined(t->screen, t->term), body = joined(t->screen, t->body);
        if (!term.empty()) paras.push_back(wrap({{term, kSmallBold}}, w));
        if (!body.empty()) paras.push_back(wrap({{body, kSmall}}, w));
      } else {
        for (const Point& para : proseParagraphs(std::get<ProsePlan>(text), kSmall)) paras.push_back(wrap(para.runs, w));
      }
    }
    // The 2 points after a paragraph are added again when drawing; the two sums must agree.
    for (const auto& para : paras) h += linesHeight(para) + 2;
    textHeight = std::max(textHeight, h);
    texts.push_back(std::move(paras));
  }
  ensure(figureHeight + 6 + textHeight);
  for (std::size_t i = 0; i < figures.size(); ++i) {
    const double x = kLeft + static_cast<double>(i) * (w + kGap);
    shift(figures[i].items, x, y_);
    for (Item& item : figures[i].items) add(std::move(item));
    add(Box{x, y_, w, figureHeight, 0.4, kGrey, std::nullopt});
    double ty = y_ + figureHeight + 6;
    for (const auto& para : texts[i]) {
      drawLines(para, x, ty);
      ty += linesHeight(para) + 2;
    }
  }
  y_ += figureHeight + 6 + textHeight + kBlockGap;
}

// Rows of cells, each cell its lines; the columns share the width as given.
void Composer::gridTable(const std::vector<std::vector<std::vector<std::string>>>& rows,
                         const std::vector<double>& shares, double rowHeight) {
  constexpr double kPad = 4;
  double total = 0;
  for (double s : shares) total += s;
  std::vector<double> widths;
  // The shares are relative: 1, 4 and 8 divide about 483 points into 37, 149 and 297. There must
  // be a share for each cell of the longest row, as widths is indexed by cell below.
  for (double s : shares) widths.push_back(kWidth * s / total);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The first row is the heading, set in bold.
    const TextStyle& style = r == 0 ? kSmallBold : kSmall;
    std::vector<std::vector<RunLine>> cellLines;
    double h = rowHeight;
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      std::vector<RunLine> ls;
      for (const std::string& line : rows[r][c]) {
        for (RunLine& l : wrap({{line, style}}, widths[c] - 2 * kPad)) ls.push_back(std::move(l));
      }
      // rowHeight is a minimum: a row grows to fit its fullest cell, with padding above and below.
      h = std::max(h, linesHeight(ls) + 2 * kPad);
      cellLines.push_back(std::move(ls));
    }
    // Checked row by row, so a long table may continue on a new page but a row is never split.
    ensure(h);
    double x = kLeft;
    for (std::size_t c = 0; c < cellLines.size(); ++c) {
      add(Box{x, y_, widths[c], h, 0.5, pc::pdf::kBlack, std::nullopt});
      drawLines(cellLines[c], x + kPad, y_ + kPad);
      x += widths[c];
    }
    y_ += h;
  }
  y_ += kBlockGap;
}

void Composer::table(const TablePlan& t) {
  std::vector<std::vector<std::vector<std::string>>> rows;
  std::vector<double> shares;
  for (const std::vector<CellArea>& row : t.rows) {
    rows.emplace_back();
    for (const CellArea& cell : row) {
      std::vector<std::string> ls;
      // Cells are read one at a time, so the text of neighbours on the same screen rows is not run
      // together.
      for (std::string& l : lines(t.screen, std::span(&cell, 1))) {
        if (!l.empty()) ls.push_back(std::move(l));
      }
      rows.back().push_back(std::move(ls));
    }
  }
  // The printed columns keep the proportions of the screen's: columns 5 to 24 count as 20. The
  // first row sets them, so the plan needs at least one row, and no later row may have more cells
  // than it.
  for (const CellArea& cell : t.rows.front()) shares.push_back(cell.column2 - cell.column1 + 1);
  gridTable(rows, shares, 0);
}

void Composer::topic(const TopicPagePlan& plan) {
  titledPage(plan.section, plan.title);
  for (const BlockPlan& b : plan.blocks) block(b);
}

void Composer::lexicon() {
  titledPage(words::kLexiconSection, words::kLexicon);
  constexpr double kGap = 20;
  const double w = (kWidth - kGap) / 2;
  int column = 0;
  double top = y_;
  for (const LessonScreen& s : lessonScreens()) {
    if (!isGlossaryCard(s)) continue;
    const TermPlan card{s.name, {kGlossaryTerm}, {kGlossaryDefinition}};
    const std::vector<RunLine> entry = wrap(termRuns(card, kSmall, kSmallBold), w);
    // Measured before placing, as the height decides whether the entry goes in this column, the
    // next one or a new page. ensure() would not do here, since it would leave the right column
    // unused.
    const double h = linesHeight(entry);
    if (y_ + h > kBottom) {
      if (column == 0) {
        column = 1;
        // The right column starts level with the left: under the title on the first page, at kTop
        // on the later ones.
        y_ = top;
      } else {
        newPage(words::kLexiconSection);
        column = 0;
        top = y_;
      }
    }
    drawLines(entry, kLeft + column * (w + kGap), y_);
    y_ += h + 4;
  }
}

void Composer::worksheet() {
  titledPage(words::kWorksheetSection, words::kWorksheet);
  add(Text{kLeft, y_ + kBody.size, kBody, words::kPupilLine});
  y_ += leadingOf(kBody) + kBlockGap;
  flow({{words::kWorksheetTask, kBody}});
  // Placed directly at y_, without the shift used in block(): only a few lines stand above it on
  // the page just opened.
  Placed placed = figure(flowerPartsFigure(), kLeft, y_, kWidth * 0.92, true);
  for (Item& item : placed.items) add(std::move(item));
  y_ += placed.height + kBlockGap;
  flow({{words::kWorksheetTableTask, kBody}});
  std::vector<std::vector<std::vector<std::string>>> rows = {{{words::kNumberHead}, {words::kPartHead}, {words::kRoleHead}}};
  // The two empty cells are for the pupil to write in; the minimum height of 30 passed below keeps
  // them open.
  for (std::size_t i = 0; i < flowerParts().size(); ++i) rows.push_back({{std::to_string(i + 1)}, {}, {}});
  gridTable(rows, {1, 4, 8}, 30);
}

void Composer::teacherPage() {
  titledPage(words::kTeacherSection, words::kTeacherPage);
  block(SubheadingPlan{words::kAnswers});
  std::vector<std::vector<std::vector<std::string>>> rows = {{{words::kNumberHead}, {words::kPartHead}, {words::kCardHead}}};
  int n = 0;
  // Numbered in the same order as the worksheet's rows, so an answer here matches the blank of the
  // same number.
  for (const FlowerPartPlan& part : flowerParts()) {
    rows.push_back({{std::to_string(++n)},
                    {joined(kConstitutionScreen, std::span(&part.name, 1))},
                    {joined(part.card, std::span(&kPartCardText, 1))}});
  }
  gridTable(rows, {1, 4, 8}, 0);
  block(SubheadingPlan{words::kTeacherNotes});
  flow({{words::kTeacherNotesAbout, kBody}});
  for (const TeacherNote& note : teacherNotes()) {
    flow({{note.where, kBold}});
    // The quotation and its correction are separate paragraphs indented under the place they refer
    // to, so a page may turn between them.
    flow({{words::kOriginal, kSmallBold}, {std::string("« ") + note.original + " »", kSmall}}, 12);
    flow({{words::kCorrection, kSmallBold}, {note.correction, kSmall}}, 12);
    y_ += 4;
  }
}

void Composer::cover() {
  // Writes to the first page through put(), because add(), flow() and ensure() work on the last
  // one, by now the teacher's. It keeps its own y and must open no page while it holds this
  // reference.
  pc::pdf::Page& c = doc_.pages.front();
  const auto put = [&](Item item) { c.items.push_back(std::move(item)); };
  put(Text{kLeft, 110, {Family::Sans, 34, true}, words::kTitle});
  put(Text{kLeft, 140, {Family::Sans, 13}, words::kSubtitle});
  put(Text{kLeft, 162, {Family::Sans, 10.5, false, true, kGrey}, words::kHandoutKind});
  double y = 190;
  for (const RunLine& l : wrap({{words::kHandoutAbout, kBody}}, kWidth)) {
    // A single run went into wrap(), so front() is the whole line.
    put(Text{kLeft, y, kBody, l.front().text});
    y += leadingOf(kBody);
  }
  y += 10;
  Placed title = figure({.screen = "title-volume", .area = {0, 0, 639, 147}}, kLeft, y, kWidth);
  for (Item& item : title.items) put(std::move(item));
  y += title.height + 30;
  put(Text{kLeft, y, {Family::Sans, 15, true}, words::kContents});
  y += 24;
  for (const Entry& e : contents_) {
    put(Text{kLeft + 8, y, kBody, e.title, e.page});
    put(Text{kRight - 20, y, kBody, std::to_string(e.page), e.page});
    y += leadingOf(kBody) + 2;
  }
}

pc::pdf::Document Composer::compose() {
  doc_.title = std::string(words::kTitle) + " : " + words::kHandoutKind;
  doc_.creator = "petalys --booklet";
  // Reserving it now also makes the numbers recorded in contents_ the true positions in the
  // document; inserting it later would put them out by one.
  doc_.pages.emplace_back();  // the cover, made last, when the contents are known
  for (const TopicPagePlan& plan : handoutTopics()) topic(plan);
  lexicon();
  worksheet();
  teacherPage();
  // Must come after the last titledPage(), or that title would be absent from the printed
  // contents.
  cover();
  doc_.outline.push_back({words::kContents, 1});
  for (const Entry& e : contents_) doc_.outline.push_back({e.title, e.page});
  return std::move(doc_);
}

}  // namespace

pc::pdf::Document composeHandout(ScreenCapture& capture, const TextMeasure& measure) {
  return Composer(capture, measure).compose();
}

}  // namespace petalys
