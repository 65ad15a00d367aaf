// Where the picture files are looked for: the folder given by --data, else the one in
// $PETALYS_DATA, else the folder an install puts beside the program (<program's folder>/../share/
// petalys), else the build's own (<program's folder>/data), else the current folder. No path is
// fixed when the program is built, so an install or a build folder can be moved.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace petalys {

struct PictureFolderSearch {
  std::optional<std::filesystem::path> found;
  std::string foundBy;  // where the folder found came from: "--data", "PETALYS_DATA", ...
  // Each folder looked at and not taken, with where it came from and why not.
  std::vector<std::string> refused;
};

// A folder named by the user (--data, PETALYS_DATA) is taken when it is a folder at all; the
// others only when they hold at least one of the lesson's picture files. `environment` is the
// value of PETALYS_DATA (null or empty: not set); `program` the program's own path (empty when
// unknown).
PictureFolderSearch findPictureFolder(const std::optional<std::filesystem::path>& dataOption,
                                      const char* environment, const std::filesystem::path& program,
                                      const std::filesystem::path& current);

// The message for a search that found nothing: one line a folder.
std::string describeFailedSearch(const PictureFolderSearch& search);

// The lesson's picture files that are missing from `folder` or cannot be read there, each as
// "name: why", in the lesson's order. Nothing is read: a file is only opened (without waiting,
// so a pipe in its place cannot hang the start) and closed.
std::vector<std::string> unreadablePictures(const std::filesystem::path& folder);

// The start-up warning for those files ("" when there are none): which, and where they were
// looked for.
std::string describeUnreadablePictures(const PictureFolderSearch& search,
                                       const std::vector<std::string>& problems);

}  // namespace petalys
