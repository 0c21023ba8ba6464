// Numbers in files, which read the same whatever the host's locale: a decimal point, never a comma.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kcv {

// The number at the start of `text`, after any white space; what follows it is ignored. Nothing when there is none,
// or when it is out of range or not finite.
std::optional<int> ParseInt(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// With six decimals, as "%f" prints it in the C locale.
std::string FixedPointText(float number);

}  // namespace kcv
