/*
 * Replaces secrets in a text by a fixed mark, one secret after another.
 */
#include "engine/core/Redact.h"

namespace engine {

std::string Redact(std::string text, const std::vector<std::string>& secrets) {
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    // Going on behind the mark keeps a secret that occurs in it from matching forever.
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kSecretMark.size()))
      text.replace(at, secret.size(), kSecretMark);
  }
  return text;
}

}  // namespace engine
