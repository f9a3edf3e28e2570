#pragma once

#include <cstdio>
#include <sstream>
#include <string>

// The channel pairs of a configuration text such as "1-1 2-2", as both
// shells read them: each space-separated pair with "%d-%d", in order. A pair
// that does not give two numbers is skipped and does not count. visit(k,
// inputs, outputs) gets the k-th pair that reads, for the first maxPairs of
// them only: the shells index tables by k.
template <typename Visit>
void ForEachChannelPair(const char* text, int maxPairs, Visit visit) {
  std::istringstream words(text ? text : "");
  std::string word;
  int k = 0;
  while (k < maxPairs && words >> word) {
    int inputs = 0, outputs = 0;
    if (std::sscanf(word.c_str(), "%d-%d", &inputs, &outputs) != 2) continue;
    visit(k++, inputs, outputs);
  }
}
