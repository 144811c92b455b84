#pragma once
// The rules of the fin-and-tube editor that need no window: the spin steps of its edits, the circuit
// counts that divide the tubes, the warning colours and the HTML diagnostics of a coil.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/ReportSink.h"

namespace vapra {

class TCoil;

// Fin height: whole multiples of two tube pitches. Down round(h/s − 1)·s, up round(h/s + 1)·s, s = 2·Sy.
double FinHeightStep(double height, double tubePitch, bool up);
// A typed or picked height snapped to whole multiples of s = 2·Sy, at least s.
double SnapFinHeight(double height, double tubePitch);
// Finned length: steps of 0.05 m on the 0.05 m grid.
double FinnedLengthStep(double length, bool up);
// Rows: one at a time up to 6 (down: below 8), two at a time above (odd counts step by one).
double RowsStep(double rows, bool up);
// Fin density through even numbers.
double FinDensityStep(double fpi, bool up);
// Fin pitch in mm: down cuts a fraction or takes one off a whole pitch (nothing at lo + 1 or below),
// up goes to the next whole number (nothing at hi or above).
std::optional<double> FinPitchStep(double pitch, double lo, double hi, bool up);
// Circuits that divide the T = rows × tubes-high tubes into whole tubes per circuit: down (fewer
// circuits) and up (more); nothing when no such count exists within the search limits.
std::optional<double> CircuitsStep(double tubes, double circuits, double tubeCount, bool up);

// The warning colour of a value between low (Ink, black unless the viewer's text is another colour)
// and high (#ff4500), interpolated in hue, saturation and lightness: "#rrggbb" in lower case. Low above
// high grades the other way. Ink is an RGB colour (0x00BBGGRR).
std::string GradeColour(double value, double low, double high, TColor Ink = clBlack);
inline constexpr const char* WarningColour = "#ff4500";
inline constexpr const char* OppositeSidesColour = "#cd5c5c";

// Brings the coil's construction to one that can be built, each value to the nearest buildable one:
// circuits a whole number from 1 to the face's tubes (rows × tubes high); a fin density with a fin
// pitch within the pitch edit's range, at most the model's highest density and wider than the fin.
// Returns one note for each value it changed, none when the coil could be built as it stood.
std::vector<std::string> MakeBuildable(TCoil& coil);

// The outcome of the editor's last auto size, for the diagnostics: the target duty (kW) and, when the
// search found no coil for it, the sizing's reason.
struct TFatSizing {
  bool Ran = false;
  double Target = 0;
  bool Failed = false;
  std::string Reason;
};
// The outcome of a sizing operation that returned status (its coil's SolveMessage the reason).
TFatSizing FatSizingOutcome(double target, std::uint8_t status, const std::string& message);
// "Not sized for 100000.0 kW: <reason>" when the sizing found no coil, else empty.
std::string FatSizingProblem(const TFatSizing& sizing);

// The diagnostics page of a coil: solves it and lists face area, L/H, outside area, weight, tubes,
// circuits, connections and the graded face velocity, pressure drops and duty; after an auto size the
// target and the margin the coil gives over it (a whole-number step may overshoot or fall short), or
// in the warning colour why the target was not reached. A failure appends "coil not solved..." to the
// lines built so far. Ink is the viewer's text colour (RGB, 0x00BBGGRR): the colour of the items that
// need no warning, "black" for clBlack, and the start of the grades, so that a dark page keeps them
// readable.
// Notes (MakeBuildable's) are listed last, in the warning colour.
std::vector<std::string> FatDiagnostics(TCoil& coil, TColor Ink = clBlack, const TFatSizing& sizing = {},
                                        const std::vector<std::string>& notes = {});
// The window caption for the coil: maker and designation, or the model text.
std::string FatCaption(TCoil& coil);

} // namespace vapra
