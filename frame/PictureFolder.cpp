#include "frame/PictureFolder.h"

#include "program/PictureStore.h"

namespace petalys {
namespace {

namespace fs = std::filesystem;

std::string lowerCase(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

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
    } else {
      search.refused.push_back(dir.string() + " (" + from + "): " +
                               (fs::exists(dir, ec) ? "not a folder" : "no such folder"));
    }
    return search;
  };
  if (dataOption) return named(*dataOption, "--data");
  if (environment && *environment) return named(environment, "PETALYS_DATA");

  std::vector<std::pair<fs::path, std::string>> candidates;
  if (!program.empty()) {
    const fs::path folder = program.parent_path();
    candidates.emplace_back(folder.parent_path() / "share" / "petalys", "installed with the program");
    candidates.emplace_back(folder / "data", "beside the program, as a build leaves it");
  }
  candidates.emplace_back(current, "the current folder");
  for (const auto& [dir, from] : candidates) {
    if (!fs::is_directory(dir, ec)) {
      search.refused.push_back(dir.string() + " (" + from + "): no such folder");
    } else if (!holdsAPicture(dir)) {
      search.refused.push_back(dir.string() + " (" + from + "): no picture files");
    } else {
      search.found = dir;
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

}  // namespace petalys
