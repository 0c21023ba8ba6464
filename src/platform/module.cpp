#include "platform/module.h"

#include <dlfcn.h>

namespace kcv {
namespace {

std::filesystem::path FindOwnDirectory() {
  static const char kAnyOwnAddress = 0;
  Dl_info self{};
  if (dladdr(&kAnyOwnAddress, &self) == 0) return {};
  std::error_code error;
  const std::filesystem::path directory = std::filesystem::absolute(self.dli_fname, error).parent_path();
  const std::filesystem::path tidy = std::filesystem::canonical(directory, error);
  return error ? directory : tidy;
}

// Found at load: the loader may know us by a relative path, and the host may change its working directory later.
const std::filesystem::path kOwnDirectory = FindOwnDirectory();

}  // namespace

const std::filesystem::path& GetModuleDirectory() { return kOwnDirectory; }

void KeepLoaded(const void* address) {
  Dl_info object{};
  if (dladdr(address, &object) != 0) dlopen(object.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

std::optional<Module> Module::Load(const std::filesystem::path& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  return Module(handle);
}

void* Module::Find(const std::string& name) const { return dlsym(handle_.get(), name.c_str()); }

void Module::Unloader::operator()(void* handle) const { dlclose(handle); }

}  // namespace kcv
