#pragma once

#include <string>
#include <vector>

namespace winapi {

// A menu or control text with its mnemonic: "&File" shows as "File" with the
// F underlined, and Alt+F (or F within an open menu) picks it. "&&" shows one
// '&'.
struct Mnemonic {
  std::string display;
  // Byte offset in display of the underlined letter; -1 when none.
  int underlineAt = -1;
  // The mnemonic letter in lower case (ASCII letters and digits only); 0
  // when none.
  char key = 0;

  static Mnemonic Parse(const std::string& text);
  // Whether the typed text picks this mnemonic.
  bool Matches(const std::string& typed) const;
  // The first of texts, among those usable, that the typed text picks; -1
  // when none.
  static int Find(const std::vector<std::string>& texts, const std::vector<bool>& usable,
                  const std::string& typed);
};

}  // namespace winapi
