// Listing folders. The working directory is never changed.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace kcv {

// Every file in and below `folder`: its own files first, then those of each sub-folder, all in the byte order of their
// names. Links to folders are not followed, and sub-folders that cannot be entered are left out. Nothing when
// `folder` itself cannot be entered.
std::optional<std::vector<std::filesystem::path>> ListFiles(const std::filesystem::path& folder);

}  // namespace kcv
