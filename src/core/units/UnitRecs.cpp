#include "core/units/UnitRecs.h"

#include "core/files/AtomicFile.h"
#include "core/files/IniFiles.h"
#include "core/platform/SettingsStore.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vapra {

UnitRec urFatHeight, urFatLength, urFatDepth, urFatFinSpacing, urFatTubeDiameter, urFatTubePitch,
    urFatFinThickness;
UnitRec urPlaceBaromPressure, urPlaceAltitude, urPlaceAmbient;
UnitRec urAirMassFlow, urAirVolFlow, urAirT, urAirH, urAirW, urAirCp, urAirK, urAirRh, urAirRho, urAirV,
    urAirDp, urAirDt, urAirMc;
UnitRec urRefT, urRefP, urRefMassFlow, urRefMassFlux, urRefRho, urRefH, urRefDpRate, urRefDp, urRefV, urRefDt;
UnitRec urLiquidDp, urLiquidT, urLiquidDt, urLiquidVolFlow, urLiquidMassFlow, urLiquidV, urLiquidRho,
    urLiquidMc;
UnitRec urSteamT, urSteamP, urSteamMassFlow, urSteamDp;
UnitRec urSatLength, urSatDiam;
UnitRec urWccMassFlow, urWccT, urWccDt;
UnitRec urChillerMassFlow, urChillerT, urChillerDt;
UnitRec urPlateHeight, urPlateWidth, urPlateSpacing;
UnitRec urBarepipeLength, urBarepipeDiam;
UnitRec urHexDuty, urHexDutyPerVolflow, urHexEnergy, urHexPower, urHexMass, urHexVol, urHexArea, urHexDt,
    urHexUValue, urHexPipeConn;
UnitRec urGeneralDutyRate, urGeneralTime, urGeneralFraction, urGeneralProportion, urGeneralRespiration,
    urGeneralCondRate, urGeneralIceRate;

namespace {

struct TRecDef {
  UnitRec* Rec;
  const char* Section;
  const char* Ident;
  TUnitsType Type;
  int Unit;
  int Base;
};

// The built-in records in registration order: the order of the preferences file.
const TRecDef kRecDefs[] = {
    {&urFatHeight, "fat", "height", utLengthMeasure, 3, 0},
    {&urFatLength, "fat", "length", utLengthMeasure, 2, 0},
    {&urFatDepth, "fat", "depth", utLengthMeasure, 2, 0},
    {&urFatFinSpacing, "fat", "fin_spacing", utFinDensity, 0, 0},
    {&urFatTubeDiameter, "fat", "tube_diameter", utLengthMeasure, 2, 0},
    {&urFatTubePitch, "fat", "tube_pitch", utLengthMeasure, 2, 0},
    {&urFatFinThickness, "fat", "fin_thickness", utLengthMeasure, 2, 0},
    {&urPlaceBaromPressure, "place", "barom_pressure", utPressureBar, 0, 0},
    {&urPlaceAltitude, "place", "altitude", utAltitude, 0, 0},
    {&urPlaceAmbient, "place", "ambient", utTemperature, 0, 0},
    {&urAirMassFlow, "air", "mass_flow", utMassFlow, 0, 0},
    {&urAirVolFlow, "air", "vol_flow", utAirFlowPrim, 0, 0},
    {&urAirT, "air", "t", utTemperature, 0, 0},
    {&urAirH, "air", "h", utEnthalpy, 0, 0},
    {&urAirW, "air", "w", utHumidity, 1, 0},
    {&urAirCp, "air", "cp", utSpecificHeat, 0, 0},
    {&urAirK, "air", "k", utConductivity, 0, 0},
    {&urAirRh, "air", "rh", utProportion, 1, 0},
    {&urAirRho, "air", "rho", utDensity, 0, 0},
    {&urAirV, "air", "v", utVelocity, 0, 0},
    {&urAirDp, "air", "dp", utAirPressDrop, 1, 1},
    {&urAirDt, "air", "dt", utTemperatureChange, 0, 0},
    {&urAirMc, "air", "mc", utConductance, 0, 0},
    {&urRefT, "ref", "t", utTemperature, 0, 0},
    {&urRefP, "ref", "p", utPressure, 0, 1},
    {&urRefMassFlow, "ref", "mass_flow", utMassFlowGas, 2, 0},
    {&urRefMassFlux, "ref", "mass_flux", utMassFlux, 0, 0},
    {&urRefRho, "ref", "rho", utDensity, 0, 0},
    {&urRefH, "ref", "h", utEnthalpy, 0, 0},
    {&urRefDpRate, "ref", "dp_rate", utPressureRateLiquid, 1, 1},
    {&urRefDp, "ref", "dp", utPressure, 0, 0},
    {&urRefV, "ref", "v", utVelocity, 0, 0},
    {&urRefDt, "ref", "dt", utTemperatureChange, 0, 0},
    {&urLiquidDp, "liquid", "dp", utWaterPressDrop, 0, 0},
    {&urLiquidT, "liquid", "t", utTemperature, 0, 0},
    {&urLiquidDt, "liquid", "dt", utTemperatureChange, 0, 0},
    {&urLiquidVolFlow, "liquid", "vol_flow", utWaterFlow, 0, 0},
    {&urLiquidMassFlow, "liquid", "mass_flow", utMassFlow, 0, 0},
    {&urLiquidV, "liquid", "v", utVelocity, 0, 0},
    {&urLiquidRho, "liquid", "rho", utDensity, 0, 0},
    {&urLiquidMc, "liquid", "mc", utConductance, 0, 0},
    {&urSteamT, "steam", "t", utTemperature, 0, 0},
    {&urSteamP, "steam", "p", utPressureSteam, 3, 3},
    {&urSteamMassFlow, "steam", "mass_flow", utMassFlowGas, 2, 0},
    {&urSteamDp, "steam", "dp", utPressure, 0, 0},
    {&urSatLength, "sat", "length", utLengthPrim, 0, 0},
    {&urSatDiam, "sat", "diam", utLengthSec, 2, 0},
    {&urWccMassFlow, "wcc", "mass_flow", utMassFlowGas, 2, 0},
    {&urWccT, "wcc", "t", utTemperature, 0, 0},
    {&urWccDt, "wcc", "dt", utTemperatureChange, 0, 0},
    {&urChillerMassFlow, "chiller", "mass_flow", utMassFlowGas, 2, 0},
    {&urChillerT, "chiller", "t", utTemperature, 0, 0},
    {&urChillerDt, "chiller", "dt", utTemperatureChange, 0, 0},
    {&urPlateHeight, "plate", "height", utLengthPrim, 0, 0},
    {&urPlateWidth, "plate", "width", utLengthPrim, 0, 0},
    {&urPlateSpacing, "plate", "spacing", utLengthPrim, 0, 0},
    {&urBarepipeLength, "barepipe", "length", utLengthPrim, 0, 0},
    {&urBarepipeDiam, "barepipe", "diam", utLengthPrim, 0, 0},
    {&urHexDuty, "hex", "duty", utDutyPrim, 0, 0},
    {&urHexDutyPerVolflow, "hex", "duty_per_volflow", utEnergyPerVol, 0, 0},
    {&urHexEnergy, "hex", "energy", utEnergy, 0, 0},
    {&urHexPower, "hex", "power", utPower, 0, 0},
    {&urHexMass, "hex", "mass", utMass, 0, 0},
    {&urHexVol, "hex", "vol", utVolume, 1, 0},
    {&urHexArea, "hex", "area", utArea, 0, 0},
    {&urHexDt, "hex", "dt", utTemperatureChange, 0, 0},
    {&urHexUValue, "hex", "u_value", utHeatTransCoeff, 0, 0},
    {&urHexPipeConn, "hex", "pipe_conn", utLengthMeasure, 2, 2},
    {&urGeneralDutyRate, "general", "duty_rate", utDutyRate, 0, 0},
    {&urGeneralTime, "general", "time", utTime, 0, 0},
    {&urGeneralFraction, "general", "fraction", utProportion, 0, 1},
    {&urGeneralProportion, "general", "proportion", utProportion, 0, 1},
    {&urGeneralRespiration, "general", "respiration", utHeatOfRespir, 0, 0},
    {&urGeneralCondRate, "general", "cond_rate", utCondensateRate, 0, 1},
    {&urGeneralIceRate, "general", "ice_rate", utVelocity, 0, 0},
};

// A record's display unit kept under a value name of section "Coils" of the shared settings store.
struct TStoredUnit {
  const char* Name;
  UnitRec* Rec;
  int Default; // used by the coil form's fixed-default reads
};

constexpr const char* kCoilsSection = "Coils";

const TStoredUnit kSteamUnits[] = {
    {"UnitsSteamTemp", &urSteamT, 0},
    {"UnitsSteamPress", &urSteamP, 0},
    {"UnitsSteamMassFlow", &urSteamMassFlow, 0},
    {"UnitsSteamPipeConn", &urHexPipeConn, 0},
    {"UnitsSteamPressDrop", &urSteamDp, 0},
};

const TStoredUnit kCoilFormUnits[] = {
    {"UnitsPressure", &urPlaceBaromPressure, 0},
    {"UnitsAltitude", &urPlaceAltitude, 0},
    {"UnitsAirOn", &urAirT, 0},
    {"UnitsAirVol", &urAirVolFlow, 0},
    {"UnitsAirVel", &urAirV, 0},
    {"UnitsDesDuty", &urHexDuty, 0},
    {"UnitsPressDrop", &urAirDp, 1},
    {"UnitsMass", &urHexMass, 0},
    {"UnitsFATLength", &urFatLength, 0},
    {"UnitsFATFaceArea", &urHexArea, 0},
};

void Refresh(UnitRec& rec) {
  GetUnits(rec.UnitsType, rec.UnitsValue, rec.UnitsBase, rec.UnitsLabel, rec.Factor, rec.Offset,
           rec.FormatStr);
}

// Registers the built-in records once, when the library is loaded (before any form exists).
const bool kRegistered = [] {
  for (const TRecDef& d : kRecDefs) RegisterUnitRec(*d.Rec, d.Section, d.Ident, d.Type, d.Unit, d.Base);
  return true;
}();

// One value through a single-conversion format. The formats of the unit tables and AutoFormat are all
// "%0.<n>f" or "%0.<n>g"; they take the short way through to_chars (which rounds exactly as printf does),
// anything else goes through Format.
void AppendValue(std::string& out, std::string_view fmt, double x) {
  if (fmt.size() >= 5 && fmt.size() <= 6 && fmt.substr(0, 3) == "%0.") {
    const char kind = fmt.back();
    int precision = 0;
    auto [p, ec] = std::from_chars(fmt.data() + 3, fmt.data() + fmt.size() - 1, precision);
    if (ec == std::errc() && p == fmt.data() + fmt.size() - 1 && (kind == 'f' || kind == 'g') &&
        std::isfinite(x)) {
      char buf[400];
      auto r = std::to_chars(buf, buf + sizeof buf, x,
                             kind == 'f' ? std::chars_format::fixed : std::chars_format::general, precision);
      if (r.ec == std::errc()) {
        // Format's general conversion writes its exponent with "E", as the program's texts do.
        if (kind == 'g') std::replace(buf, r.ptr, 'e', 'E');
        out.append(buf, r.ptr);
        return;
      }
    }
  }
  out += Format(fmt, x);
}

// A record shown in one display unit: its conversion, the format used and the value text. Computed from
// the record's fixed definition (type, base unit) alone, so the record is never written.
struct TShown {
  std::string Label;
  std::string FormatStr;
  double Factor = 1.0;
  double Offset = 0.0;
  std::string Text;
};

// The conversion to unit; for an automatic format, the format sized by the first displayed value.
TShown Conversion(const UnitRec& rec, int unit, bool Fixed, double& first) {
  TShown s;
  // GetUnits keeps the caller's conversion for utNone: there it is the record's own. No other type
  // reads it, so a record another thread refreshes is never read.
  if (rec.UnitsType == utNone) {
    s.Factor = rec.Factor;
    s.Offset = rec.Offset;
  }
  GetUnits(rec.UnitsType, unit, rec.UnitsBase, s.Label, s.Factor, s.Offset, s.FormatStr);
  first = UnitsToDisplay(first, s.Factor, s.Offset);
  if (!Fixed) s.FormatStr = AutoFormat(rec.UnitsType, s.FormatStr, 0, first);
  return s;
}

TShown Shown(const UnitRec& rec, int unit, bool Fixed, double x) {
  TShown s = Conversion(rec, unit, Fixed, x);
  AppendValue(s.Text, s.FormatStr, x);
  return s;
}

TShown ShownPair(const UnitRec& rec, int unit, bool Fixed, double a, double b) {
  TShown s = Conversion(rec, unit, Fixed, a);
  b = UnitsToDisplay(b, s.Factor, s.Offset);
  AppendValue(s.Text, s.FormatStr, a);
  s.Text += '/';
  AppendValue(s.Text, s.FormatStr, b);
  return s;
}

// What the record-refreshing texts leave in the record: the conversion and the format they used.
const TShown& Keep(UnitRec& rec, const TShown& s) {
  rec.UnitsLabel = s.Label;
  rec.FormatStr = s.FormatStr;
  rec.Factor = s.Factor;
  rec.Offset = s.Offset;
  return s;
}

std::string Framed(std::string_view fmt, const TShown& s) {
  return Format(fmt, s.Text, s.Label);
}

std::string Labelled(const TShown& s, bool WithUnits, std::string_view separator) {
  std::string text = s.Text;
  if (WithUnits) {
    text += separator;
    text += s.Label;
  }
  return text;
}

void ReadStored(std::span<const TStoredUnit> list, const TSettingsStore& settings, bool currentAsDefault) {
  for (const TStoredUnit& s : list) {
    const int def = currentAsDefault ? s.Rec->UnitsValue : s.Default;
    s.Rec->UnitsValue = CheckUnitsValue(s.Rec->UnitsType, settings.ReadInteger(kCoilsSection, s.Name, def));
  }
}

// Every record's display unit from the preferences, kept when absent or not a number; an index outside
// the type's table would read past it, so it is clamped.
void ReadUnitRecs(const TCustomIniFile& ini) {
  for (UnitRec* rec : UnitRecs())
    rec->UnitsValue =
        CheckUnitsValue(rec->UnitsType, ini.ReadInteger(rec->Section, rec->Ident, rec->UnitsValue));
}

void WriteStored(std::span<const TStoredUnit> list, TSettingsStore& settings) {
  for (const TStoredUnit& s : list) settings.WriteInteger(kCoilsSection, s.Name, s.Rec->UnitsValue);
}

} // namespace

std::vector<UnitRec*>& UnitRecs() {
  static std::vector<UnitRec*> list;
  return list;
}

void RegisterUnitRec(UnitRec& rec, std::string_view section, std::string_view ident, TUnitsType type,
                     int unit, int base) {
  UnitRecs().push_back(&rec);
  rec.Section = section;
  rec.Ident = ident;
  rec.UnitsType = type;
  rec.UnitsValue = unit;
  rec.UnitsBase = base;
  Refresh(rec);
}

UnitRec* FindUnitRec(std::string_view section, std::string_view ident) {
  for (UnitRec* rec : UnitRecs())
    if (SameText(rec->Section, section) && SameText(rec->Ident, ident)) return rec;
  return nullptr;
}

void ResetUnitRecs() {
  for (const TRecDef& d : kRecDefs) {
    d.Rec->UnitsValue = d.Unit;
    Refresh(*d.Rec);
  }
}

std::filesystem::path UnitsIniPath(const std::filesystem::path& makerDir) {
  return makerDir / "Coils" / "units.ini";
}

void LoadUnitRecs(const std::filesystem::path& makerDir) {
  const std::filesystem::path path = UnitsIniPath(makerDir);
  try {
    // Only a regular file is read, without blocking and up to the INI limit.
    const TMemIniFile ini(path.string());
    ReadUnitRecs(ini);
  } catch (const EIniFileException&) {
    // An unreadable preferences file leaves the defaults, as a missing one does.
  }
}

void LoadUnitRecsFromText(std::string_view iniText) {
  TMemIniFile ini("");
  ini.SetText(iniText);
  ReadUnitRecs(ini);
}

bool SaveUnitRecs(const std::filesystem::path& makerDir) {
  const std::filesystem::path path = UnitsIniPath(makerDir);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec || !std::filesystem::is_directory(path.parent_path(), ec)) return false;
  try {
    // The file is shared with the maker's other coil programs: keep what they wrote, their comments
    // and blank lines too, so the file is edited line by line, one replacement per section.
    TwIniFile ini(path.string());
    const std::vector<UnitRec*>& recs = UnitRecs();
    for (std::size_t i = 0; i < recs.size();) {
      const std::string& section = recs[i]->Section;
      std::vector<std::string> lines;
      for (; i < recs.size() && recs[i]->Section == section; ++i)
        lines.push_back(recs[i]->Ident + "=" + std::to_string(recs[i]->UnitsValue));
      ini.WriteSectionValues(section, lines);
    }
  } catch (const EIniFileException&) {
    return false;
  } catch (const EFileWriteError&) {
    return false;
  }
  return true;
}

void ReadSteamUnits(const TSettingsStore& settings) {
  ReadStored(kSteamUnits, settings, true);
}
void WriteSteamUnits(TSettingsStore& settings) {
  WriteStored(kSteamUnits, settings);
}
void ReadCoilFormUnits(const TSettingsStore& settings) {
  ReadStored(kCoilFormUnits, settings, false);
}
void WriteCoilFormUnits(TSettingsStore& settings) {
  WriteStored(kCoilFormUnits, settings);
}

std::string AutoFormat(TUnitsType type, std::string_view /*fmt*/, int extra, double x) {
  if (type == utPressureBar && extra == 0) extra = 3;
  extra = std::clamp(extra, -100, 100);
  double a = std::fabs(x);
  if (a < 1e-9) a = 0;
  const double i = std::trunc(std::fabs(x)); // kept as a double: no overflow for huge or non-finite x
  const char letter = (a != 0 && (i >= 1e9 || a <= 0.001)) ? 'g' : 'f';
  int d;
  if (i >= 100 || a == 0)
    d = 0;
  else if (i >= 10)
    d = 1;
  else if (i >= 1)
    d = 2;
  else if (a > 0.1)
    d = 3;
  else if (a > 0.01)
    d = 4;
  else if (a > 0.001)
    d = 5;
  else
    d = 3;
  std::string result = "%0.";
  result += std::to_string(std::max(d + extra, 0));
  result += letter;
  return result;
}

std::string FormatUnits(std::string_view fmt, UnitRec& rec, bool Fixed, double x) {
  return Framed(fmt, Keep(rec, Shown(rec, rec.UnitsValue, Fixed, x)));
}

std::string FormatUnitsPair(std::string_view fmt, UnitRec& rec, bool Fixed, double a, double b) {
  return Framed(fmt, Keep(rec, ShownPair(rec, rec.UnitsValue, Fixed, a, b)));
}

std::string UnitsText(UnitRec& rec, bool WithUnits, std::string_view separator, bool Fixed, double x) {
  return Labelled(Keep(rec, Shown(rec, rec.UnitsValue, Fixed, x)), WithUnits, separator);
}

std::string UnitsPairText(UnitRec& rec, bool WithUnits, std::string_view separator, bool Fixed, double a,
                          double b) {
  return Labelled(Keep(rec, ShownPair(rec, rec.UnitsValue, Fixed, a, b)), WithUnits, separator);
}

std::string FormatUnits(std::string_view fmt, const UnitRec& rec, int unit, bool Fixed, double x) {
  return Framed(fmt, Shown(rec, unit, Fixed, x));
}

std::string FormatUnitsPair(std::string_view fmt, const UnitRec& rec, int unit, bool Fixed, double a,
                            double b) {
  return Framed(fmt, ShownPair(rec, unit, Fixed, a, b));
}

std::string UnitsText(const UnitRec& rec, int unit, bool WithUnits, std::string_view separator, bool Fixed,
                      double x) {
  return Labelled(Shown(rec, unit, Fixed, x), WithUnits, separator);
}

std::string UnitsPairText(const UnitRec& rec, int unit, bool WithUnits, std::string_view separator,
                          bool Fixed, double a, double b) {
  return Labelled(ShownPair(rec, unit, Fixed, a, b), WithUnits, separator);
}

} // namespace vapra
