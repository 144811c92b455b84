#include "core/psychro/PsyPoint.h"

#include "core/psychro/AirText.h"

#include <algorithm>
#include <cmath>

namespace vapra {

namespace {

// The pairs of properties that fix a moist-air state, with the library's code for each.
struct TLetterPair {
  char A, B;
  TPsyPair Code;
};
constexpr TLetterPair kAirPairs[] = {
    {'t', 'b', pcDbWb}, {'t', 'h', pcDbH},   {'t', 'w', pcDbW},  {'t', 'f', pcDbRh},  {'t', 'd', pcDbDp},
    {'t', 'v', pcDbPv}, {'t', 'r', pcDbRho}, {'b', 'h', pcWbH},  {'b', 'w', pcWbW},   {'b', 'f', pcWbRh},
    {'b', 'd', pcWbDp}, {'b', 'v', pcWbPv},  {'b', 's', pcWbPs}, {'b', 'r', pcWbRho}, {'h', 'w', pcHW},
    {'h', 'f', pcHRh},  {'h', 'd', pcHDp},   {'h', 'v', pcHPv},  {'h', 's', pcHPs},   {'w', 'f', pcWRh},
    {'w', 's', pcWPs},  {'f', 'd', pcRhDp},  {'f', 'v', pcRhPv}, {'f', 's', pcRhPs},  {'d', 's', pcDpPs},
    {'v', 's', pcPvPs}};

// Library results that leave no usable state.
bool LibraryFailed(std::int32_t status, const TAirStateRec& s) {
  if (status != psOk && status != psOutOfRange) return true;
  const double fields[] = {s.P, s.DB, s.WB, s.H, s.W, s.RH, s.DP, s.Pv, s.Ps, s.rho, s.cp, s.v, s.k, s.mu};
  return !std::all_of(std::begin(fields), std::end(fields), [](double x) { return std::isfinite(x); });
}

} // namespace

TAirconItem::TAirconItem(std::string_view prefix, int number, std::string_view caption)
    : Number(number), FName(std::string(prefix) + std::to_string(number)) {
  ItemName = caption.empty() ? FName : std::string(caption);
}

void TAirconItem::PlaceAt(int left, int top, TScreenPoint mouse) {
  if (left >= -98) FormLeft = left;
  if (top >= -98) FormTop = top;
  if (FormLeft < -98) FormLeft = mouse.X;
  if (FormTop < -98) FormTop = mouse.Y;
}

TPsyPoint::TPsyPoint(const TAirStateRec& state, std::string_view prefix, int number, std::string_view caption)
    : TAirconItem(prefix, number, caption), State(state) {}

void TPsyPoint::SolveState(TPsyPair pairCode) {
  TAirStateRec out = State;
  AirState(out, State, pairCode);
  if (LibraryFailed(PsyStatus(), out)) throw EAirStateError(kInvalidAirStateText);
  State = out;
  const std::string problem = AirStateProblem(State);
  if (!problem.empty()) throw EAirStateError(problem);
}

void TCombin::Select(std::uint8_t) {
  const std::size_t n = FRecent.size();
  if (n < 2) return;
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      FPair.reset();
      FPair.set(static_cast<unsigned char>(FRecent[i]));
      FPair.set(static_cast<unsigned char>(FRecent[j]));
      if (IsValid()) return;
    }
}

TAirCombin::TAirCombin() {
  FRecent = "tb";
}

void TAirCombin::Select(std::uint8_t index) {
  const std::size_t at = index & 127u;
  // An index past the letters names no property, so it can never be part of a pair.
  const char letter = at < Letters.size() ? Letters[at] : 'z';
  if (const auto pos = FRecent.find(letter); pos != std::string::npos) FRecent.erase(pos, 1);
  FRecent.insert(FRecent.begin(), letter);
  TCombin::Select(index);
}

int TAirCombin::PairCodeOf(char a, char b) {
  for (const TLetterPair& p : kAirPairs)
    if ((p.A == a && p.B == b) || (p.A == b && p.B == a)) return PsyPairCode(p.Code);
  return -1;
}

bool TAirCombin::IsValid() {
  FPairCode = PsyPairOfCode(0);
  if (FPair.count() != 2) return false;
  for (const TLetterPair& p : kAirPairs)
    if (InPair(p.A) && InPair(p.B)) {
      FPairCode = p.Code;
      return true;
    }
  return false;
}

} // namespace vapra
