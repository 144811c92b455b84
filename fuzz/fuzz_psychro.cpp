// Moist-air states from arbitrary numbers: SetState, AirState, WetBulb and the standard atmosphere must
// never crash or hang, and a record whose status is 0 must hold no NaN or infinity.
//
// Input: one mode byte, one pair byte, then three 8-byte values. Mode bit 0 clear: the values are raw
// doubles (any bit pattern). Set: each is a fraction mapped onto a plausible span of its property, so
// the fuzzer also explores the edges of the supported range. The pair byte indexes the 26 pair codes;
// above 25 it is passed on as a raw (mostly unknown) code.
#include "core/psychro/Psychro.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

using vapra::TAirStateRec;
using R = TAirStateRec;

const double R::*const kFields[] = {&R::P,  &R::DB, &R::WB,  &R::H,  &R::W, &R::RH, &R::DP,
                                    &R::Pv, &R::Ps, &R::rho, &R::cp, &R::v, &R::k,  &R::mu};

// Spans of the properties a pair code names: {low, high}.
struct TSpan {
  double Lo, Hi;
};
constexpr TSpan kTemp{-80, 170}, kEnth{-100, 2000}, kW{-0.01, 2}, kRh{-0.1, 1.3}, kPres{-1, 150},
    kRho{0.2, 2.5};

struct TPairSpans {
  std::int32_t Code;
  TSpan A, B;
};
constexpr TPairSpans kPairs[] = {
    {0, kTemp, kTemp},  {1, kTemp, kEnth},  {2, kTemp, kW},     {3, kTemp, kRh},    {4, kTemp, kTemp},
    {5, kTemp, kPres},  {7, kTemp, kRho},   {8, kTemp, kEnth},  {9, kTemp, kW},     {10, kTemp, kRh},
    {11, kTemp, kTemp}, {12, kTemp, kPres}, {13, kTemp, kPres}, {14, kTemp, kRho},  {15, kEnth, kW},
    {16, kEnth, kRh},   {17, kEnth, kTemp}, {18, kEnth, kPres}, {19, kEnth, kPres}, {25, kW, kRh},
    {26, kW, kPres},    {28, kRh, kTemp},   {29, kRh, kPres},   {30, kRh, kPres},   {31, kTemp, kPres},
    {32, kPres, kPres}};

double Scaled(std::uint64_t bits, TSpan span) {
  const double u = static_cast<double>(bits >> 11) / 9007199254740992.0; // [0, 1)
  return span.Lo + u * (span.Hi - span.Lo);
}

void CheckRecord(const TAirStateRec& s) {
  if (vapra::PsyStatus() != vapra::psOk) return;
  for (const auto f : kFields)
    if (!std::isfinite(s.*f)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 + 3 * 8) return 0;
  const bool scaled = (data[0] & 1) != 0;
  const std::uint8_t pairByte = data[1];
  std::uint64_t bits[3];
  std::memcpy(bits, data + 2, sizeof bits);
  double values[3];
  std::memcpy(values, bits, sizeof values);

  std::int32_t pair = pairByte;
  if (pairByte < std::size(kPairs)) {
    const TPairSpans& spans = kPairs[pairByte];
    pair = spans.Code;
    if (scaled) {
      values[0] = Scaled(bits[0], {40, 140});
      values[1] = Scaled(bits[1], spans.A);
      values[2] = Scaled(bits[2], spans.B);
    }
  }

  TAirStateRec s;
  vapra::SetState(s, values[0], values[1], values[2], vapra::PsyPairOfCode(pair));
  CheckRecord(s);
  // Recompute from the record through every pair: the same guarantee holds for whatever it holds.
  for (const TPairSpans& p : kPairs) {
    TAirStateRec out;
    vapra::AirState(out, s, vapra::PsyPairOfCode(p.Code));
    CheckRecord(out);
  }
  const double wb = vapra::WetBulb(values[0], values[1], values[2], vapra::PsyPairOfCode(pair));
  if (vapra::PsyStatus() == vapra::psOk && !std::isfinite(wb)) std::abort();
  const double z = vapra::Altitude(values[0]);
  if (vapra::PsyStatus() == vapra::psOk && !std::isfinite(z)) std::abort();
  const double p = vapra::AtmPressure(values[1]);
  if (vapra::PsyStatus() == vapra::psOk && !std::isfinite(p)) std::abort();
  return 0;
}
