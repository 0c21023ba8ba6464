// Whole files in and out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace kcv {

using Bytes = std::vector<std::uint8_t>;

// Nothing unless `path` is a regular file that can be read to its end.
std::optional<Bytes> ReadFile(const std::filesystem::path& path);

// Creates or replaces the file; true when every byte was written. Creates no folder.
bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Does nothing when there is no such file or it cannot be removed. Never removes a folder.
void RemoveFile(const std::filesystem::path& path);

// What stands in for drive D: the folder "D" in the library's folder. A machine need not have it.
std::filesystem::path DriveD();

}  // namespace kcv
