// A host that loads the library as a plug-in. This program links neither it nor Pango, so both really can be unloaded.
#include <dlfcn.h>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include <kcv/kcv.h>

#define ENTRY(name) reinterpret_cast<decltype(&name)>(dlsym(library, #name))

namespace kcv::test {
namespace {

TEST(Library, StartsAfreshWhenLoadedAgainAndFindsItsModulesFromAnywhere) {
  constexpr unsigned kPatienceInSeconds = 120;
  alarm(kPatienceInSeconds);
  const std::filesystem::path file = LIBRARY_FILE;
  for (int round = 0; round < 3; ++round) {
    std::filesystem::current_path(file.parent_path());
    void* library = dlopen(("." / file.filename()).c_str(), RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    std::filesystem::current_path("/");

    KImage* page = ENTRY(kcvCreate)(600, 400, 3, 255, 255, 255);
    EXPECT_EQ(page->id, 1);
    ENTRY(kcvInit)();
    for (KImage* image : {ENTRY(kcvLightContrast)(page, 90, 110),
                          ENTRY(kcvWaterMark2)(page, "Copy", "Arial", 0, 0, 0, 0, 128, 2), page}) {
      EXPECT_NE(image, nullptr);
      ENTRY(kcvReleaseImage)(&image);
    }
    ASSERT_EQ(dlclose(library), 0);
  }
}

}  // namespace
}  // namespace kcv::test
