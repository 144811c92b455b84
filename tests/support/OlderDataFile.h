#pragma once
// An older binary data file of a steam coil calculation, as the program of that time wrote it.
#include <cstddef>
#include <string>

namespace vapra {
struct TAirStateRec;
}

namespace vapra::test {

// Signature, file properties ("Old job", "17", "line", "Ann", "Co"), the coil (Qt = Qs = 12.5, the
// construction "Typical" 544 x 720 2 rows 8 fins 14 circuits in the "FAT 1.0.0.3" layout, the two raw
// air states, mass flow 1.2 kg/s), the steam at 133.5 °C and the steam mass flow 0.005 kg/s; cut after
// that many bytes.
std::string OlderSteamCoilFile(const TAirStateRec& on, const TAirStateRec& off,
                               size_t cut = std::string::npos);

} // namespace vapra::test
