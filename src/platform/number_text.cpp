/*
 * Parses and prints numbers with std::from_chars and std::to_chars, which ignore the locale; one
 * template serves both parsers.
 */
#include "platform/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kcv {
namespace {

template <class Number>
std::optional<Number> ParseLeading(std::string_view text) {
  // For white space alone the search gives npos, which min cuts to the length.
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  // std::from_chars takes a minus sign but rejects a plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  const std::errc error = std::from_chars(text.data(), text.data() + text.size(), number).ec;
  if (error != std::errc{} || !std::isfinite(number)) return std::nullopt;
  return number;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return ParseLeading<int>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseLeading<double>(text); }

std::string FixedPointText(float number) {
  constexpr int kDecimals = 6;
  char text[64];  // The largest float has 39 digits.
  // A sign, 39 digits, the point and 6 decimals make 47 characters at most.
  return {text, std::to_chars(text, std::end(text), number, std::chars_format::fixed, kDecimals).ptr};
}

}  // namespace kcv
