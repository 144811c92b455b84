#include "core/catalogue/MakerMatch.h"

#include "core/coil/FinAndTube.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <cmath>

namespace vapra {

namespace {

constexpr double MmPerM = 1000.0;
// Catalogue lengths agree when they print alike at the catalogue's precision.
constexpr double TubeTolerance = 0.001;  // mm
constexpr double FinTolerance = 0.0001;  // mm
constexpr double FactorTolerance = 1e-6; // area factors
constexpr int NameScore = 3;
constexpr int FactorScore = 2;
constexpr int MaterialScore = 1;
constexpr int FullScore = NameScore + 2 * FactorScore + 2 * MaterialScore;

bool Near(double a, double b, double tol) {
  return std::fabs(a - b) <= tol;
}
bool NearMm(double aM, double bM, double tolMm) {
  return Near(aM * MmPerM, bM * MmPerM, tolMm);
}

} // namespace

int MatchScore(const TMnfRec& m, const TModelRec& rec) {
  const bool candidate = NearMm(m.id, rec.ID, TubeTolerance) && NearMm(m.od, rec.OD, TubeTolerance) &&
                         NearMm(m.sx, rec.Sx, TubeTolerance) && NearMm(m.sy, rec.Sy, TubeTolerance) &&
                         NearMm(m.t, rec.tf, FinTolerance) &&
                         SameText(TubePatternText(m.kind), TubePatternText(rec.tp)) && m.basis == rec.cb;
  if (!candidate) return -1;
  int score = 0;
  if (SameText(m.name, rec.Model)) score += NameScore;
  if (Near(m.finFactor, rec.fc, FactorTolerance)) score += FactorScore;
  if (Near(m.tubeFactor, rec.ft, FactorTolerance)) score += FactorScore;
  if (m.tubeMaterial == MaterialCode(rec.Mt)) score += MaterialScore;
  if (m.finMaterial == MaterialCode(rec.Mf)) score += MaterialScore;
  return score;
}

int BestMatchIndex(const TMnfRecVec& models, const TModelRec& rec) {
  int best = -1;
  int bestScore = -1;
  for (int i = 0; i < static_cast<int>(models.size()); ++i) {
    const int score = MatchScore(models[static_cast<std::size_t>(i)], rec);
    if (score < 0) continue;
    if (score == FullScore) return i;
    if (score >= bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

std::string ModelRecDescription(const TModelRec& rec) {
  return Format("%s, %s, %0.4f, %0.4f, %0.2f, %0.2f, %0.4f, %s, %s, %s, %0.3f, %0.3f, %d", rec.Mnf, rec.Model,
                rec.ID * MmPerM, rec.OD * MmPerM, rec.Sx * MmPerM, rec.Sy * MmPerM, rec.tf * MmPerM,
                TubePatternText(rec.tp), MaterialCode(rec.Mt), MaterialCode(rec.Mf), rec.fc, rec.ft, rec.cb);
}

} // namespace vapra
