#include "core/helper_dll.h"

#include <cstdio>

namespace kcv {

bool HelperDll::Load(const std::filesystem::path& path) {
  entries_.clear();
  module_.reset();  // First, or loading the same path would only find the old module again.
  module_ = Module::Load(path);
  if (!module_) std::puts("LoadLibrary failed");
  return IsLoaded();
}

void* HelperDll::FindEntry(const std::string& name) {
  if (!module_) return nullptr;
  if (const auto known = entries_.find(name); known != entries_.end()) return known->second;
  void* entry = module_->Find(name);
  if (entry != nullptr) entries_.emplace(name, entry);
  return entry;
}

}  // namespace kcv
