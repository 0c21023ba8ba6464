// A module that is loaded at run time, and the functions found in it so far.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/module.h"

namespace kcv {

class HelperDll {
 public:
  // Frees the module held, if any, and loads this one. Says so on standard output when it cannot.
  bool Load(const std::filesystem::path& path);

  bool IsLoaded() const { return module_.has_value(); }

  // Null when no module is loaded or it has no such entry. Valid until the next Load.
  template <class Function>
  Function* GetEntry(const std::string& name) {
    return reinterpret_cast<Function*>(FindEntry(name));
  }

 private:
  void* FindEntry(const std::string& name);

  std::optional<Module> module_;
  std::map<std::string, void*> entries_;
};

}  // namespace kcv
