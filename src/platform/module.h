// Shared objects loaded at run time, and the folder that they are loaded from.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kcv {

// The absolute path of the folder that holds this library.
const std::filesystem::path& GetModuleDirectory();

// Keeps the shared object that holds `address`, and those it needs, in the process even when the host unloads us.
void KeepLoaded(const void* address);

// A shared object that stays loaded for as long as this object lives.
class Module {
 public:
  static std::optional<Module> Load(const std::filesystem::path& path);

  // The address of an exported symbol, or null.
  void* Find(const std::string& name) const;

 private:
  struct Unloader {
    void operator()(void* handle) const;
  };

  explicit Module(void* handle) : handle_(handle) {}

  std::unique_ptr<void, Unloader> handle_;
};

}  // namespace kcv
