#include "support/OlderDataFile.h"

#include "core/psychro/Psychro.h"
#include "support/ValueStreamWriter.h"

#include <cstring>

namespace vapra::test {

std::string OlderSteamCoilFile(const TAirStateRec& on, const TAirStateRec& off, size_t cut) {
  TValueStreamWriter w;
  w.WriteShortString("Vapra 1.1.0.0 DataFile");
  w.WriteShortString("Old job").WriteShortString("17").WriteShortString("line").WriteShortString("Ann");
  w.WriteShortString("Co").WriteFloat(38000.0);
  w.WriteFloat(12.5).WriteFloat(12.5); // Qt, Qs
  w.WriteShortString("FAT 1.0.0.3").WriteShortString("Typical").WriteShortString("");
  w.WriteInt8(4).WriteInt8(0);
  for (double v : {0.544, 0.720, 2.0, 8.0, 14.0}) w.WriteFloat(v);
  w.WriteInt8(0).WriteInt8(0);
  for (double v : {0.0381, 0.033}) w.WriteFloat(v);
  w.WriteInt8(0);
  for (double v : {0.0149, 0.01588, 0.00013, 0.0, 1.0}) w.WriteFloat(v);
  w.WriteBoolean(false).WriteInt8(1).WriteInt8(0).WriteInt8(0).WriteInt8(0).WriteFloat(0.0);
  std::string raw(sizeof(TAirStateRec), '\0');
  std::memcpy(raw.data(), &on, sizeof on);
  w.WriteRaw(raw);
  std::memcpy(raw.data(), &off, sizeof off);
  w.WriteRaw(raw);
  w.WriteFloat(1.2); // mass flow
  // Steam: t, tfi, tfo, Caption, m, Cp, ro, Ko, mu, Pr, UserCp, UserRo, UserKo, UserMu, Flux, hfg, vv,
  // CondRate; then the coil's steam mass flow.
  w.WriteFloat(133.5).WriteFloat(133.5).WriteFloat(133.5).WriteShortString("Steam");
  for (int i = 0; i < 13; ++i) w.WriteFloat(1.0);
  w.WriteFloat(0.0).WriteFloat(0.005);
  return w.Data().substr(0, cut);
}

} // namespace vapra::test
