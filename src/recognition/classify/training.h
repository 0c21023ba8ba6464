// Turns a folder of sample pictures into a template file.
#pragma once

#include <filesystem>

namespace kcv {

// Each picture directly in `folder` becomes a template, and then the file is started afresh. All pictures in its
// sub-folders together give one more: the first is the ticket, the others are samples of its title's colours.
// Tells the operator when the folder cannot be entered.
void TrainTicketClassifier(const std::filesystem::path& folder, const std::filesystem::path& templateFile);

}  // namespace kcv
