// petalys --booklet FILE.pdf: every screen and card of the lesson, in the lesson's order, on
// the pages of a printable booklet. Each screen comes from a headless session with the
// lesson's own pictures, reached by the keys a pupil would press.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace petalys {

struct BookletScreen {
  std::string section;
  std::string caption;
  std::string keys;  // the headless session's keys
};

// The booklet's screens, in the lesson's order.
std::vector<BookletScreen> bookletScreens();

// Writes the booklet, complete or not at all (the file at `pdf` stays as it was on a failure);
// throws std::runtime_error: a session that does not end where it should, a page that shows the
// error screen (naming the picture file and its error), a file that cannot be written.
void writeBooklet(const std::filesystem::path& pdf, const std::filesystem::path& pictureFolder);

}  // namespace petalys
