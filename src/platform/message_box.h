// Telling the operator something.
#pragma once

#include <string>

namespace kcv {

// Shows the text in a window and waits until a key closes it. Where no window can be opened, it writes one line to
// standard error and returns at once. Both texts are UTF-8.
void ShowMessageBox(const std::string& text, const std::string& caption = "");

}  // namespace kcv
