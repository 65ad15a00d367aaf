/*
 * Chooses the folder the pictures are read from and words the messages about what is wrong with
 * it. findPictureFolder fills a PictureFolderSearch, which describeFailedSearch turns into text
 * when nothing was found. With a folder found, unreadablePictures checks it file by file, and
 * describeUnreadablePictures needs both that list and the search to write its warning. File system
 * errors become reasons in these texts or count as "not there"; the error_code overloads keep them
 * from being thrown.
 */
#include "frame/PictureFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "program/PictureStore.h"

namespace petalys {
namespace {

namespace fs = std::filesystem;

// Changes only A to Z, whatever the locale; the bytes of accented letters pass unchanged.
std::string lowerCase(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// One matching name is enough, in any case and whatever kind of entry bears it. A folder that
// cannot be listed counts as holding none, because an error in ec ends the loop.
bool holdsAPicture(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = lowerCase(it->path().filename().string());
    for (const PictureFile& f : kPictureFiles) {
      if (name == lowerCase(std::string(f.name))) return true;
    }
  }
  return false;
}

}  // namespace

PictureFolderSearch findPictureFolder(const std::optional<fs::path>& dataOption,
                                      const char* environment, const fs::path& program,
                                      const fs::path& current) {
  PictureFolderSearch search;
  std::error_code ec;
  // A folder the user names is the one meant: no other is tried in its place.
  const auto named = [&](const fs::path& dir, const std::string& from) {
    if (fs::is_directory(dir, ec)) {
      search.found = dir;
      search.foundBy = from;
    } else {
      search.refused.push_back(dir.string() + " (" + from + "): " +
                               (fs::exists(dir, ec) ? "not a folder" : "no such folder"));
    }
    return search;
  };
  // The option is tested before the environment, so a wrong --data fails even when PETALYS_DATA
  // names a good folder.
  if (dataOption) return named(*dataOption, "--data");
  if (environment && *environment) return named(environment, "PETALYS_DATA");

  std::vector<std::pair<fs::path, std::string>> candidates;
  if (!program.empty()) {
    // For /opt/bin/petalys, folder is /opt/bin, and the two candidates are /opt/share/petalys and
    // /opt/bin/data.
    const fs::path folder = program.parent_path();
    candidates.emplace_back(folder.parent_path() / "share" / "petalys", "installed with the program");
    candidates.emplace_back(folder / "data", "beside the program, as a build leaves it");
  }
  candidates.emplace_back(current, "the current folder");
  // The order of the list is the order of preference: the first folder with a picture wins, and
  // those passed over before it stay in refused.
  for (const auto& [dir, from] : candidates) {
    if (!fs::is_directory(dir, ec)) {
      search.refused.push_back(dir.string() + " (" + from + "): no such folder");
    } else if (!holdsAPicture(dir)) {
      search.refused.push_back(dir.string() + " (" + from + "): no picture files");
    } else {
      search.found = dir;
      search.foundBy = from;
      break;
    }
  }
  return search;
}

std::string describeFailedSearch(const PictureFolderSearch& search) {
  std::string text = "no folder of picture files; looked in:\n";
  for (const std::string& line : search.refused) text += "  " + line + "\n";
  text += "Name the folder with --data DIR or PETALYS_DATA.";
  return text;
}

namespace {

// Why the picture file `name` cannot be read from `folder`, or "" when it can. The name is matched
// as the loader does: exactly, else without regard to case.
std::string whyUnreadable(const fs::path& folder, std::string_view name) {
  fs::path path = folder / name;
  struct stat info {};
  // Only a name that does not exist is looked for in another case; any other failure, such as a
  // denied permission, is kept for the report below.
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
    std::error_code ec;
    const std::string wanted = lowerCase(std::string(name));
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (lowerCase(it->path().filename().string()) == wanted) {
        path = it->path();
        break;
      }
    }
  }
  // Asked again because path may now be the entry found by the loop. A link whose target is gone
  // also comes out as "missing".
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? "missing" : std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "a folder, not a file";
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  // stat succeeds on a file the user may not read, so only opening it shows whether reading is
  // allowed.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return "";
}

}  // namespace

std::vector<std::string> unreadablePictures(const fs::path& folder) {
  std::vector<std::string> problems;
  for (const PictureFile& f : kPictureFiles) {
    const std::string why = whyUnreadable(folder, f.name);
    if (!why.empty()) problems.push_back(std::string(f.name) + ": " + why);
  }
  return problems;
}

std::string describeUnreadablePictures(const PictureFolderSearch& search,
                                       const std::vector<std::string>& problems) {
  // The test of found also guards the dereference below.
  if (problems.empty() || !search.found) return "";
  std::string text = std::to_string(problems.size()) + " of the " + std::to_string(kPictureFiles.size()) +
                     " picture files cannot be read from " + search.found->string() + " (" +
                     search.foundBy + "):\n";
  for (const std::string& line : problems) text += "  " + line + "\n";
  text += "The lesson shows its error screen where they are needed.";
  return text;
}

}  // namespace petalys
