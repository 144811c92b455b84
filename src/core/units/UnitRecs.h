#pragma once
// Unit records: one per kind of value the program shows outside the entry grid (steam temperature, air
// pressure drop, fin spacing, ...). Each names its quantity type, the unit the model keeps the value in
// (UnitsBase) and the unit the user wants to see (UnitsValue). The records are program-lifetime globals,
// registered in a fixed order when the library is loaded; the preferences file "Coils/units.ini" under
// the maker's folder and the shared settings store override their display units.
//
// The record-refreshing text functions refresh the record through GetUnits first, so a changed
// UnitsValue shows on the next use. The text functions given a display unit read only the record's fixed
// definition (type, base unit) and write nothing: they serve any thread.
#include "core/units/Units.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

class TSettingsStore;

struct UnitRec {
  std::string Section;
  std::string Ident;
  TUnitsType UnitsType = utNone;
  int UnitsValue = 0; // display unit (index in the type's table)
  int UnitsBase = 0;  // unit the model keeps the value in
  double Factor = 1.0;
  double Offset = 0.0;
  std::string UnitsLabel;
  std::string FormatStr;
};

// All registered records, in registration order.
std::vector<UnitRec*>& UnitRecs();

// Appends rec to UnitRecs, stores the given fields and fills the conversion with GetUnits.
void RegisterUnitRec(UnitRec& rec, std::string_view section, std::string_view ident, TUnitsType type,
                     int unit, int base);

// The registered record named section/ident (ASCII case ignored); nullptr when none.
UnitRec* FindUnitRec(std::string_view section, std::string_view ident);

// Puts the 75 built-in records back to their registered display units (start-up state).
void ResetUnitRecs();

// makerDir / "Coils" / "units.ini".
std::filesystem::path UnitsIniPath(const std::filesystem::path& makerDir);

// Reads the preferences file under makerDir; a missing file changes nothing. Each record's UnitsValue
// becomes the integer Ident of section Section (kept when absent or not a number; an index outside the
// type's table is clamped with CheckUnitsValue).
void LoadUnitRecs(const std::filesystem::path& makerDir);
// The same from the text of an INI file (what LoadUnitRecs does once the file is read).
void LoadUnitRecsFromText(std::string_view iniText);
// Writes every record's UnitsValue into the preferences file under makerDir, creating the folder when
// needed; other sections and keys of an existing file are kept. Returns false, writing nothing, when
// the folder cannot be made or the file cannot be written (the program carries on silently).
bool SaveUnitRecs(const std::filesystem::path& makerDir);

// The five steam records' UnitsValue in section "Coils" of the shared settings store ("UnitsSteamTemp",
// "UnitsSteamPress", "UnitsSteamMassFlow", "UnitsSteamPipeConn", "UnitsSteamPressDrop"); reading keeps
// each record's current unit as the default.
void ReadSteamUnits(const TSettingsStore& settings);
void WriteSteamUnits(TSettingsStore& settings);

// The coil form's ten further records in section "Coils" ("UnitsPressure", "UnitsAltitude", "UnitsAirOn",
// "UnitsAirVol", "UnitsAirVel", "UnitsDesDuty", "UnitsPressDrop", "UnitsMass", "UnitsFATLength",
// "UnitsFATFaceArea"), read with fixed defaults (0; 1 for "UnitsPressDrop"), not the current unit.
void ReadCoilFormUnits(const TSettingsStore& settings);
void WriteCoilFormUnits(TSettingsStore& settings);

// A format for x chosen from its size (fmt is not used): "%0.<d+extra>f", or "g" for very large or very
// small values; utPressureBar with extra 0 gets extra 3. extra is limited to -100..100 so the digits stay
// a sane count; non-finite x gives a format too ("%0.0g" for infinity, "%0.3f" for NaN).
std::string AutoFormat(TUnitsType type, std::string_view fmt, int extra, double x);

// Value texts with a record. Each refreshes rec with GetUnits, converts with UnitsToDisplay and, unless
// Fixed, replaces rec.FormatStr by AutoFormat of the (first) displayed value.
// fmt holds two "%s": the value text and the unit label.
std::string FormatUnits(std::string_view fmt, UnitRec& rec, bool Fixed, double x);
// The pair "a/b" (each with FormatStr) and the label, through fmt's two "%s".
std::string FormatUnitsPair(std::string_view fmt, UnitRec& rec, bool Fixed, double a, double b);
// The displayed value; when WithUnits followed by separator and the label.
std::string UnitsText(UnitRec& rec, bool WithUnits, std::string_view separator, bool Fixed, double x);
std::string UnitsPairText(UnitRec& rec, bool WithUnits, std::string_view separator, bool Fixed, double a,
                          double b);

// The same texts with rec shown in display unit `unit` (an index of its type's table), whatever its
// UnitsValue; rec is not written (the automatic format is sized locally), and the text equals the
// refreshing function's with rec.UnitsValue == unit.
std::string FormatUnits(std::string_view fmt, const UnitRec& rec, int unit, bool Fixed, double x);
std::string FormatUnitsPair(std::string_view fmt, const UnitRec& rec, int unit, bool Fixed, double a,
                            double b);
std::string UnitsText(const UnitRec& rec, int unit, bool WithUnits, std::string_view separator, bool Fixed,
                      double x);
std::string UnitsPairText(const UnitRec& rec, int unit, bool WithUnits, std::string_view separator,
                          bool Fixed, double a, double b);

// The built-in records, named after their section and key.
extern UnitRec urFatHeight, urFatLength, urFatDepth, urFatFinSpacing, urFatTubeDiameter, urFatTubePitch,
    urFatFinThickness;
extern UnitRec urPlaceBaromPressure, urPlaceAltitude, urPlaceAmbient;
extern UnitRec urAirMassFlow, urAirVolFlow, urAirT, urAirH, urAirW, urAirCp, urAirK, urAirRh, urAirRho,
    urAirV, urAirDp, urAirDt, urAirMc;
extern UnitRec urRefT, urRefP, urRefMassFlow, urRefMassFlux, urRefRho, urRefH, urRefDpRate, urRefDp, urRefV,
    urRefDt;
extern UnitRec urLiquidDp, urLiquidT, urLiquidDt, urLiquidVolFlow, urLiquidMassFlow, urLiquidV, urLiquidRho,
    urLiquidMc;
extern UnitRec urSteamT, urSteamP, urSteamMassFlow, urSteamDp;
extern UnitRec urSatLength, urSatDiam;
extern UnitRec urWccMassFlow, urWccT, urWccDt;
extern UnitRec urChillerMassFlow, urChillerT, urChillerDt;
extern UnitRec urPlateHeight, urPlateWidth, urPlateSpacing;
extern UnitRec urBarepipeLength, urBarepipeDiam;
extern UnitRec urHexDuty, urHexDutyPerVolflow, urHexEnergy, urHexPower, urHexMass, urHexVol, urHexArea,
    urHexDt, urHexUValue, urHexPipeConn;
extern UnitRec urGeneralDutyRate, urGeneralTime, urGeneralFraction, urGeneralProportion, urGeneralRespiration,
    urGeneralCondRate, urGeneralIceRate;

} // namespace vapra
