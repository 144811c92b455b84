// The coils' three descriptions of their last solution: the printable report, the engineering
// diagnostics and the comma-separated copy text. Values with units go through the unit records in the
// display units the caller chose; the one-argument forms choose the records' current units, which is
// what the desktop program shows.
#include "core/coil/Coil.h"
#include "core/coil/SolutionRange.h"
#include "core/coil/SteamCoil.h"
#include "core/math/MathError.h"
#include "core/platform/ReportSink.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"
#include "core/units/UnitRecChoices.h"

#include <cmath>
#include <string>

namespace vapra {

namespace {

// The report shows the coefficients in W/(m²·K), the model holds kW/(m²·K).
constexpr double kWPerKW = 1000.0;

constexpr int ReportFontSize = 8;

void Line(TReportSink& report, const std::string& text) {
  report.AddReportLine(text, 0, ReportFontSize, clWindowText);
}
void Bold(TReportSink& report, const std::string& text) {
  report.AddReportLine(text, fsBold, ReportFontSize, clWindowText);
}

// The model block shared by the report and the diagnostics: maker and tube model, model text and the
// maker's own designation when it has one.
void ModelLines(TReportSink& report, TCoil& coil) {
  const TModelRec& rec = coil.Construction.Rec;
  Line(report, rec.Mnf + " (" + rec.Model + ")");
  Line(report, coil.GetModelText());
  const std::string designation = coil.Construction.MakerModelCode();
  if (!designation.empty()) Line(report, designation);
}

std::string CopyLine(const char* label, const UnitRec& rec, const TUnitRecChoices& units, double x) {
  return label + UnitsText(rec, units, true, ",", false, x);
}

} // namespace

// ---- TCoil -----------------------------------------------------------------------------------------------

void TCoil::Report(TReportSink& report) {
  Report(report, CurrentUnitRecChoices());
}

void TCoil::Report(TReportSink& report, const TUnitRecChoices& units) {
  const TAirStateRec& on = On();
  const TAirStateRec& off = Off();
  Bold(report, "Model");
  ModelLines(report, *this);
  Line(report, "");
  Bold(report, "Air");
  Line(report, FormatUnits("Barometer\t%s\t%s", urPlaceBaromPressure, units, false, on.P));
  Line(report, FormatUnits("Altitude\t%s\t%s", urPlaceAltitude, units, false, Altitude(on.P)));
  Line(report, FormatUnits("Airflow\t%s\t%s", urAirVolFlow, units, false, VolumeFlow));
  Line(report, FormatUnits("Velocity\t%s\t%s", urAirV, units, false, FaceVelocity));
  Line(report, FormatUnitsPair("On Coil\t%s\t%s", urAirT, units, false, on.DB, on.WB));
  Line(report, FormatUnitsPair("Off Coil\t%s\t%s", urAirT, units, false, off.DB, off.WB));
  Line(report, FormatUnits("Cond Rate\t%s\t%s", urGeneralCondRate, units, true, CondensateRate()));
  if (IceRate > 0.0) Line(report, FormatUnits("Ice Rate\t%s\t%s", urGeneralIceRate, units, false, IceRate));
  Line(report, FormatUnits("Pressure drop\t%s\t%s", urAirDp, units, false, AirPressureDrop()));
}

void TCoil::Diagnostics(TReportSink& report) {
  Diagnostics(report, CurrentUnitRecChoices());
}

void TCoil::Diagnostics(TReportSink& report, const TUnitRecChoices& units) {
  const char* what = "Diagnostics";
  const TAirStateRec& on = On();
  const TAirStateRec& off = Off();
  Bold(report, TypeCaption + " Diagnostics");
  Line(report, "");

  Bold(report, "Model");
  ModelLines(report, *this);
  Line(report, "");

  Bold(report, "Areas and Volumes");
  Line(report, FormatUnits("Ao = %s %s", urHexArea, units, false, Ao));
  const double areaPerFaceRow = SafeDiv(Ao, GetFaceArea() * GetRows(), what);
  Line(report, "Ao' = " + Format("%0.3f", areaPerFaceRow) + " Ao/Af-rows");
  Line(report, FormatUnits("Ai = %s %s", urHexArea, units, false, Ai));
  Line(report, FormatUnits("Vi = %s %s", urHexVol, units, false, Vi));
  Line(report, "");

  Bold(report, "Pipe Connections");
  Line(report, FormatUnits("Size = %s %s", urHexPipeConn, units, false, ConnectionSize()));
  Line(report, "");

  if (SolveStatus != ssNone) {
    Bold(report, "NOT SOLVED");
    if (!SolveMessage.empty()) Line(report, SolveMessage);
    Line(report, "");
  }

  Bold(report, "Heat Transfer");
  Line(report, FormatUnits("ho = %s %s", urHexUValue, units, false, ho * kWPerKW));
  Line(report, FormatUnits("Ui = %s %s", urHexUValue, units, false, Ui * kWPerKW));
  Line(report, FormatUnits("Uo = %s %s", urHexUValue, units, false, Uo * kWPerKW));
  Line(report, Format("Ntu = %0.3f", Ntu));
  Line(report, Format("Cr = %0.3f", Cr));
  Line(report, "Qt = e x Qmax");
  Line(report, FormatUnits("   = %s %s", urHexDuty, units, false, e * Qmax));
  Line(report, "");

  Bold(report, "Air Side Duty");
  Line(report, "Qt = ma (hao - hai)");
  Line(report, FormatUnits("   = %s %s", urHexDuty, units, false, (off.H - on.H) * MassFlow));
  Line(report, "Qs = ma x Cpa (dbo - dbi)");
  Line(report, FormatUnits("   = %s %s", urHexDuty, units, false, MassFlow * on.cp * (off.DB - on.DB)));
  Line(report, FormatUnits("Rate = %s %s", urHexDutyPerVolflow, units, false,
                           std::fabs(SafeDiv(Qt, VolumeFlow, what))));
  Line(report, "");

  Bold(report, "Psychrometrics");
  Line(report, Format("Bypass factor = %0.3f", ExpNtuAir));
  Line(report, FormatUnits("Apparatus Dew Point = %s %s", urAirT, units, false, EnteringDP));
  Line(report, "");
}

std::string TCoil::CopyText() {
  return CopyText(CurrentUnitRecChoices());
}

std::string TCoil::CopyText(const TUnitRecChoices& units) {
  const TAirStateRec& on = On();
  const TAirStateRec& off = Off();
  const TModelRec& rec = Construction.Rec;
  const std::string lines[] = {
      "Make," + rec.Mnf,
      "Tube," + rec.Model,
      "Model," + GetModelText(),
      CopyLine("Barometer,", urPlaceBaromPressure, units, on.P),
      CopyLine("Altitude,", urPlaceAltitude, units, Altitude(on.P)),
      CopyLine("Airflow,", urAirVolFlow, units, VolumeFlow),
      CopyLine("Velocity,", urAirV, units, FaceVelocity),
      "On Coil," + UnitsPairText(urAirT, units, true, ",", false, on.DB, on.WB),
      "Off Coil," + UnitsPairText(urAirT, units, true, ",", false, off.DB, off.WB),
      CopyLine("Pressure drop,", urAirDp, units, AirPressureDrop()),
  };
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// ---- TSteamCoil ------------------------------------------------------------------------------------------

void TSteamCoil::Report(TReportSink& report) {
  Report(report, CurrentUnitRecChoices());
}

void TSteamCoil::Report(TReportSink& report, const TUnitRecChoices& units) {
  TCondensingSteam& steam = AttachedSteam();
  Line(report, "");
  Bold(report, "Steam Coil");
  Line(report, "");
  TCoil::Report(report, units);

  Line(report, "");
  Bold(report, steam.GetTypeName());
  Line(report, "Temperature\t" + UnitsText(urSteamT, units, true, "\t", false, steam.GetT()));
  Line(report, "Abs. Press\t" + UnitsText(urSteamP, units, true, "\t", false, steam.GetPf()));
  Line(report, "Mass Flow\t" + UnitsText(urSteamMassFlow, units, true, "\t", false, steam.m));
  Line(report, "Press Drop\t" + UnitsText(urSteamDp, units, true, "\t", false, FluidPressureDrop()));
  Line(report, "Pipe Conn\t" + UnitsText(urHexPipeConn, units, true, "\t", false, ConnectionSize()));

  Line(report, "");
  Bold(report, "Performance");
  Line(report, "Duty\t" + UnitsText(urHexDuty, units, true, "\t", false, Qt));
  if (SolveStatus != ssNone) Line(report, "\rSolve Status\t" + SolveStatusText(SolveStatus));
  for (const std::string& warning : RangeWarnings(*this)) Line(report, warning);
}

void TSteamCoil::Diagnostics(TReportSink& report) {
  Diagnostics(report, CurrentUnitRecChoices());
}

void TSteamCoil::Diagnostics(TReportSink& report, const TUnitRecChoices& units) {
  TCondensingSteam& steam = AttachedSteam();
  TCoil::Diagnostics(report, units);
  Bold(report, "Steam Duty");
  Line(report, "Qt = ms x hfg");
  Line(report, FormatUnits("   = %s %s", urHexDuty, units, false, steam.m * steam.hfg));
  Line(report, "");
}

std::string TSteamCoil::CopyText() {
  return CopyText(CurrentUnitRecChoices());
}

std::string TSteamCoil::CopyText(const TUnitRecChoices& units) {
  TCondensingSteam& steam = AttachedSteam();
  return TCoil::CopyText(units) + "\r\n" + CopyLine("Temperature,", urSteamT, units, steam.GetT()) + "\r\n" +
         CopyLine("Abs. Press,", urSteamP, units, steam.GetPf()) + "\r\n" +
         CopyLine("Duty,", urHexDuty, units, Qt);
}

} // namespace vapra
