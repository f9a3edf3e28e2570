/*
 * Parses mnemonic markup by copying the text into display, turning "&&" into one '&' and marking
 * the character after the first single '&' as both the underline and the key. Find parses each
 * usable candidate again and asks Matches whether the typed text picks it.
 */
#include "platform/winapi/Mnemonic.h"

#include <cctype>

namespace winapi {

Mnemonic Mnemonic::Parse(const std::string& text) {
  Mnemonic result;
  for (size_t i = 0; i < text.size(); ++i) {
    // A '&' as the very last character has nothing to mark, so it is kept as shown: "Save&"
    // displays as "Save&".
    if (text[i] != '&' || i + 1 == text.size()) {
      result.display += text[i];
      continue;
    }
    ++i;
    // Only the first marker counts. For "&A&B", display is "AB", underlineAt 0 and key 'a', and
    // the second '&' is dropped. "&&" skips this step and adds one '&'.
    if (text[i] != '&' && result.underlineAt < 0) {
      result.underlineAt = static_cast<int>(result.display.size());
      const unsigned char letter = static_cast<unsigned char>(text[i]);
      if (std::isalnum(letter)) result.key = static_cast<char>(std::tolower(letter));
    }
    result.display += text[i];
  }
  return result;
}

bool Mnemonic::Matches(const std::string& typed) const {
  return key != 0 && typed.size() == 1 &&
         std::tolower(static_cast<unsigned char>(typed[0])) == static_cast<unsigned char>(key);
}

int Mnemonic::Find(const std::vector<std::string>& texts, const std::vector<bool>& usable,
                   const std::string& typed) {
  // Stops at the shorter vector, so a text without a matching usable flag is never picked.
  for (size_t i = 0; i < texts.size() && i < usable.size(); ++i) {
    if (usable[i] && Parse(texts[i]).Matches(typed)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace winapi
