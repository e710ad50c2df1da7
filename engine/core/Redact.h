#pragma once
// Hiding secrets in text that is logged or shown.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kSecretMark = "[secret]";

// `text` with every occurrence of each non-empty secret replaced by the mark.
std::string Redact(std::string text, const std::vector<std::string>& secrets);

}  // namespace engine
