#pragma once
// The compact model text of a construction, "544 x 720  4r  12f  14c": height and length in mm, rows,
// fins per inch, circuits.
#include <string>
#include <string_view>

namespace vapra {

// Status codes of the model-text parse.
inline constexpr int mtAccepted = 0;
inline constexpr int mtUnreadable = 1;
inline constexpr int mtFins = 2;
inline constexpr int mtHeight = 5;
inline constexpr int mtLength = 6;
inline constexpr int mtRows = 7;
inline constexpr int mtCircuits = 8;

// The five values of a model text; height and length in metres.
struct TModelTextValues {
  double Height = 0;
  double Length = 0;
  double Rows = 0;
  double fpi = 0;
  double Circ = 0;
  bool operator==(const TModelTextValues&) const = default;
};

// Reads "height length rows fins circuits" (mm, mm, -, fpi, -) and range-tests them. Returns the status
// code; Values is written only when the status is 0.
int ParseModelText(std::string_view text, TModelTextValues& values);
// "%0.6g x %0.6g  %0.4gr  %0.6gf  %0.4gc" with height and length in mm.
std::string FormatModelText(const TModelTextValues& values);

} // namespace vapra
