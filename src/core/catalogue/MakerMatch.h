#pragma once
// Which catalogue model of a maker best matches a construction: the coil-maker dialog preselects it.
#include "core/catalogue/CoilMakers.h"

#include <string>

namespace vapra {

struct TModelRec;

// The index of the best matching model, or -1 when none has the record's tube geometry. A candidate has
// the record's ID, OD, Sx and Sy within 0.001 mm, its fin thickness within 0.0001 mm, its tube pattern and
// its circuit basis. Candidates score 3 for the model name (any letter case), 2 each for the fin and tube
// area factors (within 1e-6) and 1 each for the tube and fin material codes. A full score of 9 wins at
// once; otherwise the highest score wins, the later model among equals.
int BestMatchIndex(const TMnfRecVec& models, const TModelRec& rec);

// The score of one model against the record; -1 when it is no candidate.
int MatchScore(const TMnfRec& model, const TModelRec& rec);

// "%s, %s, %0.4f, %0.4f, %0.2f, %0.2f, %0.4f, %s, %s, %s, %0.3f, %0.3f, %d": maker, model, ID, OD, Sx, Sy,
// fin thickness (all in mm), tube pattern, tube and fin material codes, area factors and circuit basis.
std::string ModelRecDescription(const TModelRec& rec);

} // namespace vapra
