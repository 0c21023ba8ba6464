#include <cstdlib>

#include <gmock/gmock.h>

// Caches that these libraries keep until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libQt5\nleak:libdbus\nleak:libtbb\n";
}

int main(int argc, char** argv) {
  // No window may reach the developer's own screen; see Operator.
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) unsetenv(variable);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
