#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace kcv::test {

// A new folder that is removed, with all that is in it, when this object goes.
class TempFolder {
 public:
  TempFolder() : path_(std::filesystem::temp_directory_path() / "kcv-XXXXXX") {
    if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot create " + path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + '/' + name; }

 private:
  std::string path_;
};

// A new folder that is the working directory for as long as this object lives, so that what a call writes to a relative
// path, or into an empty folder, does not land among the developer's files.
class TempWorkingFolder : public TempFolder {
 public:
  TempWorkingFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(path()); }
  TempWorkingFolder(const TempWorkingFolder&) = delete;
  TempWorkingFolder& operator=(const TempWorkingFolder&) = delete;
  ~TempWorkingFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }

 private:
  std::filesystem::path previous_;
};

}  // namespace kcv::test
