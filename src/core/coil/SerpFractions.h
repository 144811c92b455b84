#pragma once
// The serpentine fractions: circuits per tube of the face (or per row), as the makers list them.
#include <array>
#include <string>

namespace vapra {

struct TSerpFraction {
  const char* Text; // "1/2", "1-1/3", "4"
  double Value;
};

inline constexpr int SerpCount = 142;
extern const std::array<TSerpFraction, SerpCount> SerpFractions;
// Index of "1/2", the default serpentine.
inline constexpr int SerpHalfIndex = 103;
// Index of "1".
inline constexpr int SerpOneIndex = 119;

// The index of the largest fraction not above X: 0 below the first, SerpCount - 1 at or above the last.
int FindFraction(double x);
// The fraction text of an index; empty outside the table.
std::string SerpText(int index);

} // namespace vapra
