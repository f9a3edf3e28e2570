/*
 * Implements the entries behind combo and list box messages, taking and answering values in the
 * messages' wParam and lParam form. Each index is checked with Contains, and a bad index or a null
 * pointer answers -1. Searches compare without regard to case and wrap round the list.
 */
#include "platform/winapi/ItemList.h"

#include <cctype>
#include <cstring>

namespace winapi {

namespace {

// Lengths first, then each byte lowered; casting to unsigned char keeps bytes above 127 valid
// input for tolower.
bool SameIgnoringCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

LRESULT ItemList::Add(LPARAM text) {
  const char* pText = reinterpret_cast<const char*>(text);
  if (!pText) return -1;
  mItems.emplace_back(pText);
  return Count() - 1;
}

void ItemList::Clear() {
  mItems.clear();
  mSelection = -1;
}

LRESULT ItemList::SetSelection(WPARAM index) {
  const auto at = static_cast<int>(index);
  mSelection = Contains(at) ? at : -1;
  return mSelection;
}

LRESULT ItemList::CopyText(WPARAM index, LPARAM buffer) const {
  const auto at = static_cast<int>(index);
  char* pBuffer = reinterpret_cast<char*>(buffer);
  if (!Contains(at) || !pBuffer) return -1;
  const std::string& text = mItems[at];
  // Copies the terminating null too, so the buffer needs TextLength plus one bytes.
  std::memcpy(pBuffer, text.c_str(), text.size() + 1);
  return static_cast<LRESULT>(text.size());
}

LRESULT ItemList::TextLength(WPARAM index) const {
  const auto at = static_cast<int>(index);
  return Contains(at) ? static_cast<LRESULT>(mItems[at].size()) : -1;
}

LRESULT ItemList::FindExact(WPARAM start, LPARAM text) const {
  const char* pText = reinterpret_cast<const char*>(text);
  if (!pText || Count() == 0) return -1;
  const auto after = static_cast<int>(start);
  // With 3 entries and start 1 the search tries 2, 0, 1; a start of -1 tries 0, 1, 2.
  const int first = Contains(after) ? after + 1 : 0;
  for (int step = 0; step < Count(); ++step) {
    const int index = (first + step) % Count();
    if (SameIgnoringCase(mItems[index], pText)) return index;
  }
  return -1;
}

int ItemList::NextStartingWith(int from, WPARAM character) const {
  // Zero and non-ASCII characters find nothing, so a UTF-8 character never matches a first byte.
  if (character == 0 || character >= 0x80) return -1;
  const int wanted = std::tolower(static_cast<int>(character));
  for (int step = 1; step <= Count(); ++step) {
    // The second modulo keeps from = -1 (no selection) in range: with 4 entries it tries 0, 1, 2,
    // 3, while from = 2 tries 3, 0, 1, 2, ending on from itself. An empty list skips the loop, so
    // there is no modulo by zero.
    const int index = ((from + step) % Count() + Count()) % Count();
    const std::string& text = mItems[index];
    if (!text.empty() && std::tolower(static_cast<unsigned char>(text[0])) == wanted) return index;
  }
  return -1;
}

}  // namespace winapi
