// The drawing compiler: pixel rules, path commands, paint inheritance, file format, and the
// errors that keep the drawing subset honest. Runs the built picc on small sources.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/Png.h"
#include "tests/support/TestSession.h"

namespace {

namespace fs = std::filesystem;

// The outcome of one run of the tool. Everything is read back from disk after the process ends, so
// a test can check a failed run the same way as a good one.
struct PiccRun {
  // The exit code. It stays -1 when the process did not exit normally, so a crash matches neither
  // the 0 nor the 1 that the tests expect.
  int status = -1;
  std::string errors;
  std::vector<std::uint8_t> file;  // the picture file, empty when none was written
  // Set whether or not the tool wrote a preview; the file itself may be missing after a failed
  // run.
  fs::path preview;
};

// Binary mode keeps each byte as it is, which matters because picture files are read through here
// too. A file that cannot be opened gives an empty string.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the source to the scratch folder, runs picc on it through the shell and collects the exit
// code, the error text and the picture. The name becomes part of the file names and goes into the
// command unquoted, so it must be a plain word without spaces or shell characters.
PiccRun compile(const std::string& name, const std::string& source) {
  // A folder of this run's own, so that parallel runs and other users do not collide.
  static const testing_support::TempDir scratch;
  const fs::path& dir = scratch.path;
  const fs::path svg = dir / (name + ".svg"), out = dir / (name + ".des");
  PiccRun run;
  run.preview = dir / (name + ".png");
  // Old results go first: if a name is used again and the tool then fails, a leftover picture
  // would look like a fresh one.
  fs::remove(out);
  fs::remove(run.preview);
  // The temporary stream is closed at the end of this statement, so the source is complete on disk
  // before the tool starts.
  std::ofstream(svg, std::ios::binary) << source;
  const std::string command = std::string(PETALYS_BUILD_DIR) + "/picc " + svg.string() + " " +
                              out.string() + " " + run.preview.string() + " 2> " +
                              (dir / (name + ".err")).string();
  // std::system returns a wait status here, not the exit code, hence the macros on the next line.
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = readText(dir / (name + ".err"));
  if (fs::exists(out)) {
    const std::string bytes = readText(out);
    run.file.assign(bytes.begin(), bytes.end());
  }
  return run;
}

std::string svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
         std::to_string(h) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(static_cast<int>(2.4 * h + 0.5)) +
         "\" preserveAspectRatio=\"none\">\n" + body + "</svg>\n";
}

// The picture as rows of '#' (white) and '.' (black).
std::vector<std::string> rows(const PiccRun& run) {
  std::vector<std::string> out;
  // The pixels start at byte 11, after 7 bytes of file header and two 16-bit sizes. Anything
  // shorter yields no rows, so comparisons fail instead of reading past the end.
  if (run.file.size() < 11) return out;
  // Both sizes are stored low byte first.
  const int w = run.file[7] | (run.file[8] << 8), h = run.file[9] | (run.file[10] << 8);
  // Rows are padded to whole bytes: a width of 10 takes 2 bytes.
  const int rowBytes = (w + 7) / 8;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x)
      row += (run.file[11 + y * rowBytes + x / 8] >> (7 - x % 8)) & 1 ? '#' : '.';
    out.push_back(row);
  }
  return out;
}

TEST(Picc, FillsPixelsWhoseCentresAreInsideAndStrokesWholePixelLines) {
  const PiccRun run = compile(
      "rules", svg(24, 8,
                   "<rect x=\"1\" y=\"1\" width=\"3\" height=\"2\" fill=\"white\"/>\n"
                   "<rect x=\"5.6\" y=\"0.4\" width=\"1\" height=\"1.2\" fill=\"#fff\"/>\n"
                   "<line x1=\"10\" y1=\"5\" x2=\"20\" y2=\"5\" stroke=\"white\"/>\n"
                   "<line x1=\"8.4\" y1=\"0.6\" x2=\"11.5\" y2=\"2.4\" stroke=\"white\"/>\n"
                   "<ellipse cx=\"4\" cy=\"6\" rx=\"3\" ry=\"1\" fill=\"white\"/>\n"));
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> expected = {
      "......#.................",  // rect 5.6-6.6 x 0.4-1.6: only the centres (6.5, 0.5/1.5)
      ".###..#.###.............",  // (8.4,0.6)-(11.5,2.4) is stroked from (8,1) to (12,2)
      ".###.......##...........",
      "........................",
      "........................",
      ".######...###########...",  // ellipse rows 5-6: |x + 0.5 - 4| <= 3 * sqrt(0.75)
      ".######.................",  // (10,5)-(20,5) sets x 10 to 20
      "........................",
  };
  EXPECT_EQ(rows(run), expected);
}

// Under the nonzero rule the opposite inner square brings the winding to 1 - 1 = 0, a hole, while
// the two overlapping squares reach 2 and stay filled. The black rectangle overrides its group's
// white and, coming later, paints over the rectangle before it.
TEST(Picc, PaintsInOrderWithNonzeroFillInheritedPaintAndTranslate) {
  const PiccRun run = compile(
      "paint", svg(12, 8,
                   "<g fill=\"white\" transform=\"translate(2 1)\">\n"
                   "  <!-- the inner square runs the other way: a hole -->\n"
                   "  <path d=\"M0 0 H8 V4 H0 Z M2 1 V3 H6 V1 Z\"/>\n"
                   "</g>\n"
                   "<g fill=\"white\">\n"
                   "  <!-- two squares the same way round overlap without a hole -->\n"
                   "  <path d=\"M0 6 h3 v2 h-3 z M2 6 h3 v2 h-3 z\"/>\n"
                   "  <rect x=\"8\" y=\"6\" width=\"4\" height=\"2\"/>\n"
                   "  <rect x=\"9\" y=\"6\" width=\"2\" height=\"2\" fill=\"black\"/>\n"
                   "</g>\n"));
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> expected = {
      "............", "..########..", "..##....##..", "..##....##..",
      "..########..", "............", "#####...#..#", "#####...#..#",
  };
  EXPECT_EQ(rows(run), expected);
}

// The four strings describe one outline, so the first picture is checked directly and the others
// against it. In the relative form, control points count from the start of their curve: after
// (10,6), "c0 1 -6 1 -8 0" means (10,7), (4,7) and (2,6).
TEST(Picc, RelativeAbsoluteAndShorthandPathCommandsAgree) {
  const std::string forms[] = {
      "M1 1 L10 1 L10 6 C10 7 4 7 2 6 Q0 4 1 1 Z",
      "M1 1 H10 V6 C10 7 4 7 2 6 Q0 4 1 1 z",
      "m1 1 l9 0 v5 c0 1 -6 1 -8 0 q-2 -2 -1 -5 z",
      "M1,1 10,1 10,6 C 10,7 4,7 2,6 Q 0,4 1,1 Z",  // implicit lines after M, commas
  };
  std::vector<std::vector<std::string>> pictures;
  int k = 0;
  for (const std::string& d : forms) {
    const PiccRun run = compile("path" + std::to_string(k++),
                            svg(12, 9, "<path d=\"" + d + "\" fill=\"none\" stroke=\"white\"/>\n"));
    ASSERT_EQ(run.status, 0) << d << ": " << run.errors;
    pictures.push_back(rows(run));
  }
  // Must be an ASSERT, because the next lines index rows 1 and 8.
  ASSERT_EQ(pictures[0].size(), 9u);
  EXPECT_EQ(pictures[0][1].substr(1, 10), "##########");  // the top edge, (1,1) to (10,1)
  EXPECT_EQ(pictures[0][8], "............");            // the curve bottoms out at y = 6.75
  for (std::size_t i = 1; i < pictures.size(); ++i) EXPECT_EQ(pictures[i], pictures[0]) << forms[i];

  // A quadratic's apex: from (0,8) bending up through (8,0) to (16,8).
  const PiccRun apex = compile("apex", svg(17, 9, "<path d=\"M0 8 Q8 -8 16 8\" fill=\"none\" stroke=\"white\"/>\n"));
  ASSERT_EQ(apex.status, 0) << apex.errors;
  const std::vector<std::string> r = rows(apex);
  // Halfway along, y = 8/4 - 8/2 + 8/4 = 0 at x = 8, so the curve touches the top row although its
  // control point lies above the picture.
  EXPECT_EQ(r[0][8], '#');
  EXPECT_EQ(r[8][0], '#');
  EXPECT_EQ(r[8][16], '#');
  EXPECT_EQ(r[4][8], '.');  // stroked only, the inside stays black
}

TEST(Picc, WritesThePictureFileAndAFourByThreePreview) {
  const PiccRun run = compile("format", svg(10, 2,
                                        "<rect width=\"1\" height=\"1\" fill=\"white\"/>\n"
                                        "<rect x=\"9\" y=\"1\" width=\"1\" height=\"1\" fill=\"white\"/>\n"));
  ASSERT_EQ(run.status, 0) << run.errors;
  // Marker, segment 0, offset 0, body of 4 + 2 x 2 bytes; width 10, height 2; rows padded to
  // two bytes, leftmost pixel in the top bit.
  const std::vector<std::uint8_t> expected = {0xFD, 0, 0, 0, 0, 8,    0,    10,
                                              0,    2, 0, 0x80, 0, 0x00, 0x40};
  // The second white pixel is at x = 9, bit 7 - 9 % 8 = 6 of its row's second byte, hence 0x40.
  EXPECT_EQ(run.file, expected);
  const pc::RgbImage preview = pc::readPng(run.preview.string());
  EXPECT_EQ(preview.width, 20);
  EXPECT_EQ(preview.height, 10);  // 2 rows x 4.8
  // Only the low 24 bits are compared. The preview is twice as wide as the picture, so index 2 is
  // the first column of the second, black, pixel.
  EXPECT_EQ(preview.pixels[0] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(preview.pixels[2] & 0xFFFFFF, 0u);
}

TEST(Picc, RejectsWhatIsOutsideTheSubsetWithTheLine) {
  struct Case {
    // Also the name of the source file, so it must turn up in the error message.
    const char* name;
    std::string source;
    int line;
    const char* says;
  };
  // The nesting case needs a header of its own, since svg() would add a second closing tag. The
  // height of 10 fits 4 rows, so only the nesting is wrong.
  const std::string head =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 4\" width=\"8\" height=\"10\" "
      "preserveAspectRatio=\"none\">\n";
  const Case cases[] = {
      {"element", svg(8, 4, "<rect width=\"2\" height=\"2\"/>\n<text>hi</text>\n"), 3,
       "not part of the drawing subset"},
      {"attribute",
       svg(8, 4, "<line x1=\"0\" y1=\"0\" x2=\"3\" y2=\"0\" stroke=\"white\" stroke-width=\"2\"/>\n"),
       2, "stroke-width"},
      {"paint", svg(8, 4, "<rect width=\"2\" height=\"2\" fill=\"red\"/>\n"), 2, "red"},
      {"transform", svg(8, 4, "<g transform=\"rotate(45)\">\n</g>\n"), 2, "translate"},
      {"arc", svg(8, 4, "\n<path d=\"M0 0 A 2 2 0 0 1 4 4\"/>\n"), 3, "'A'"},
      {"viewbox",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"1 0 8 4\" width=\"8\" height=\"10\" "
       "preserveAspectRatio=\"none\">\n</svg>\n",
       1, "viewBox"},
      {"aspect",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 4\" width=\"8\" height=\"8\" "
       "preserveAspectRatio=\"none\">\n</svg>\n",
       1, "4:3"},
      {"nesting", head + "<g fill=\"white\">\n<rect width=\"1\" height=\"1\"/>\n</svg>\n", 4,
       "closes <g>"},
  };
  for (const Case& c : cases) {
    const PiccRun run = compile(c.name, c.source);
    // Exactly 1, so that a crash (-1) or a command the shell cannot find does not pass as a
    // rejection.
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.errors.find(std::string(c.name) + ".svg:" + std::to_string(c.line) + ":"),
              std::string::npos)
        << c.name << ": " << run.errors;
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << c.name << ": " << run.errors;
    EXPECT_TRUE(run.file.empty()) << c.name << ": a picture was written";
  }
}

}  // namespace
