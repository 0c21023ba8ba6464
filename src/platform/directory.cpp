/*
 * Lists a tree by recursion, going over each folder's entries twice: once for files, once for
 * sub-folders. The set sorts them, as directory_iterator promises no order.
 */
#include "platform/directory.h"

#include <set>

namespace kcv {

namespace fs = std::filesystem;

std::optional<std::vector<fs::path>> ListFiles(const fs::path& folder) {
  std::error_code error;
  const fs::directory_iterator listing(folder, error);
  if (error) return std::nullopt;
  const std::set<fs::directory_entry> entries(begin(listing), end(listing));

  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : entries) {
    if (!entry.is_directory(error)) files.push_back(entry);
  }
  for (const fs::directory_entry& entry : entries) {
    // is_directory follows links, so the first loop has left out links to folders too. Following
    // one to a parent folder would recurse without end.
    if (!entry.is_directory(error) || entry.is_symlink(error)) continue;
    if (const auto below = ListFiles(entry)) files.insert(files.end(), below->begin(), below->end());
  }
  return files;
}

}  // namespace kcv
