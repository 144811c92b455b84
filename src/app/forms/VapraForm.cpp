#include "app/forms/VapraForm.h"

#include "core/catalogue/CoilMakers.h"
#include "core/coil/CoilLimits.h"
#include "core/coil/SolutionRange.h"
#include "core/document/CalcDocument.h"
#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/platform/SettingsStore.h"
#include "core/psychro/AirText.h"
#include "core/psychro/Psychro.h"
#include "core/steam/Fluid.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"
#include "core/units/UnitChoices.h"
#include "core/units/UnitRecs.h"
#include "gui/grid/EntryGrid.h"
#include "gui/shell/AboutBox.h"
#include "gui/units/UnitsForm.h"

#include <QFileInfo>

#include <array>
#include <exception>

namespace vapra::app {

namespace {

// The entering and leaving air are re-stated at a new barometer with this relative humidity when
// their text gives a dry bulb alone.
constexpr double kDefaultRH = 0.5;

// Grid column widths of a first run.
constexpr std::array<int, 3> kDefaultColWidths = {90, 126, 65};

// Rows with units: their record and how their value is written.
struct TUnitRow {
  int Row;
  UnitRec* Rec;
  TFormatType Format;
};

// A tool window's "db/wb" (or a dry bulb alone) against the On Coil row, as typed values are held to it:
// empty, or the row's message for the first bulb outside it.
std::string OnCoilProblem(const std::string& dbwb) {
  const std::size_t slash = dbwb.find('/');
  for (const std::string& part :
       {dbwb.substr(0, slash), slash == std::string::npos ? std::string() : dbwb.substr(slash + 1)}) {
    double t = 0;
    if (!part.empty() && TryStrToFloat(part, t))
      if (std::string problem = LimitProblem(kOnCoilRow, t); !problem.empty()) return problem;
  }
  return {};
}

// The settings' keys of the five correction factors, in the order of their limits (kCorrectionFactors).
constexpr std::array<const char*, 5> kFactorKeys = {"DutyFactor", "hoFactor", "hiFactor", "AirDPFactor",
                                                    "FluidDPFactor"};

// Reads the factors as the calibration file's reader checks them: a number that is not positive (0, -0)
// or too small to compute with (1e-320) keeps its default, so that it neither makes every solution a data
// error nor is saved again at exit; one message names all such. A text that is no number already reads as the
// default.
void ReadCorrectionFactors(const TSettingsStore& reg, const std::string& section,
                           const std::array<double*, 5>& factors) {
  std::string refused;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const double value = reg.ReadFloat(section, kFactorKeys[i], *factors[i]);
    if (Holds(kCorrectionFactors[i], value)) {
      *factors[i] = value;
      continue;
    }
    refused += std::string(refused.empty() ? "" : ", ") + kCorrectionFactors[i].Name + " " +
               FloatToStrRoundTrip(value);
  }
  if (!refused.empty())
    ShowMessage("Correction factors in the settings that are no usable positive numbers were replaced by "
                "their defaults: " +
                refused);
}

const std::array<TUnitRow, 7>& UnitRows() {
  static const std::array<TUnitRow, 7> rows = {{{vrBarometer, &urPlaceBaromPressure, ft_Fixed},
                                                {vrOnCoil, &urAirT, ft_Fixed},
                                                {vrAirVolume, &urAirVolFlow, ft_Fixed},
                                                {vrAirVelocity, &urAirV, ft_Fixed},
                                                {vrSteamTemp, &urSteamT, ft_Fixed},
                                                {vrSteamPressure, &urSteamP, ft_Auto},
                                                {vrDesignDuty, &urHexDuty, ft_Fixed}}};
  return rows;
}

// Records shown outside the grid (report, editors) that follow the user's metric/imperial choice.
const std::array<UnitRec*, 10>& FollowingRecs() {
  static const std::array<UnitRec*, 10> recs = {&urAirDp,     &urPlaceAltitude, &urHexDuty, &urHexMass,
                                                &urFatLength, &urHexArea,       &urRefDt,   &urSteamMassFlow,
                                                &urSteamDp,   &urHexPipeConn};
  return recs;
}

// The low and high limit fields of a row spec: "70; 120".
std::string Limits(const TLimit& limit) {
  return Format("%g; %g", limit.Low, limit.High);
}

const std::vector<std::string>& RowSpecs() {
  static const std::vector<std::string> specs = {
      "Property; Value; Units",
      "Coil Model; %s; ; PE",
      "Barometer; %0.3f; kPa; PE; " + Limits(kBarometerRow),
      "On Coil; %0.1f/%0.1f; °C; PE; " + Limits(kOnCoilRow),
      "Air Volume; %0.3f; m³/s; NPE; " + Limits(kAirVolumeRow),
      "Air Velocity; %0.3f; m/s; NPE; " + Limits(kAirVelocityRow),
      "Heating Fluid; %s; ; NPE",
      "Steam Temperature; %0.1f; °C; NPE; " + Limits(kSteamTempRow),
      "Steam Pressure; %0.2f; Bar; NPE; " + Limits(kSteamPressureRow),
      "Design Duty; %0.1f; kW; PE; " + Limits(kDesignDutyRow),
      "Calculate; enum; ; Heating Duty; Coil Size"};
  return specs;
}

} // namespace

TVapraForm::TVapraForm(QString CommandLineFile, QWidget* parent)
    : TCustomCoilForm(parent), FCommandLineFile(std::move(CommandLineFile)) {
  setObjectName("VapraForm");
  // The program's main window: a normal top-level window (minimise button, task bar entry), not the
  // dialog kind its base class would give it.
  setWindowFlags(Qt::Window);
}

TVapraForm::~TVapraForm() {
  DetachGrid();
}

double TVapraForm::SolveCoil() noexcept {
  try {
    Solve();
  } catch (...) {
    // Solve catches the model's errors; anything from the widgets must not reach a caller either.
  }
  return Setup.Coil ? Setup.Coil->Qt : 0.0;
}

// --- Creation and closing -------------------------------------------------------------------------

void TVapraForm::FormCreate() {
  DefaultModel = "544 720 1r 6f 14c";
  Stored.ModelText = DefaultModel;
  TCustomCoilForm::FormCreate();
  AppTitle = "Vapra";
  DataExt = ".sqx";
  FileSignature = "Vapra 1.1.0.0 DataFile";
  AboutBoxDlg1->Props.Description = "Steam Heating Coil";
  ReadSteamDefaults();
  CreateModel();
  // Whatever exists is opened on the first activation, so that a folder or a FIFO is refused as File,
  // Open refuses it instead of being passed over in silence.
  SetFileName(QFileInfo::exists(FCommandLineFile) ? FCommandLineFile : QString());
  SetupFileDialogs();
  SetGridRows();
  UpdateRowEnabling();
  AlignActionExecute();
}

bool TVapraForm::FormCloseQuery() {
  // The clients share this window's coil: closing it ends their objects, so the user decides.
  if (ScriptsUsingCoil && ScriptsUsingCoil() &&
      Dialogs.Confirm(this, "Scripts are using the coil.\rClose Vapra anyway?") != gui::TAnswer::Yes)
    return false;
  return TCustomCoilForm::FormCloseQuery();
}

void TVapraForm::FormClose() {
  if (EndScripts) EndScripts();
  WriteSteamDefaults();
  TCustomCoilForm::FormClose();
}

void TVapraForm::ReadSteamDefaults() {
  Stored.SteamTemp = AppRegKey().ReadFloat("Default", "SteamTemp", 150.0);
}

void TVapraForm::WriteSteamDefaults() {
  if (!Setup.Coil) return;
  AppRegKey().WriteFloat("Default", "SteamFlow", Setup.Coil->SteamMassFlow);
  AppRegKey().WriteFloat("Default", "SteamTemp", Setup.Coil->GetSteamTemp());
}

void TVapraForm::CreateModel() {
  Stored.DutyFactor = DutyFactor;
  Stored.AirDPFactor = AirDPFactor;
  Stored.FluidDPFactor = FluidDPFactor;
  Stored.hoFactor = hoFactor;
  Stored.hiFactor = hiFactor;
  try {
    Setup = MakeSteamCoil(Stored);
  } catch (const std::exception&) {
    // Settings that no longer describe a coil (an air text that is no number) give a first run's coil,
    // with the user's factors.
    TSteamCoilSettings fallback;
    fallback.DutyFactor = DutyFactor;
    fallback.AirDPFactor = AirDPFactor;
    fallback.FluidDPFactor = FluidDPFactor;
    fallback.hoFactor = hoFactor;
    fallback.hiFactor = hiFactor;
    Stored = fallback;
    Setup = MakeSteamCoil(fallback);
  }
  Pressure = Stored.Pressure;
  DesignDuty = Stored.DesignDuty;
  Model = Setup.Coil.get();
}

void TVapraForm::SetupFileDialogs() {
  for (gui::TFileDialogSetup* d : {&OpenDialog1, &SaveDialog1}) {
    d->DefaultExt = DataExt;
    d->Filter = AppTitle + " Data File (*" + DataExt + ")|*" + DataExt;
    d->InitialDir = QString::fromStdString(UserDataDir());
    d->FileName = FileName;
  }
}

void TVapraForm::SetGridRows() {
  SetGridLines(RowSpecs());
  Grid->SetUnitsCol(2);
  Grid->SetUnitsClick(gui::UnitsPicker);
  for (const TUnitRow& u : UnitRows())
    Grid->SetUnits(u.Row, u.Rec->UnitsType, u.Rec->UnitsBase, u.Rec->UnitsValue, u.Format);
  TSteamCoil& coil = SteamCoil();
  SetGridValues({TextValue(coil.GetModelText()), FloatValue(Pressure),
                 TextValue(FormatDbWb(AirOnState(), "%0.1f")), FloatValue(coil.VolumeFlow),
                 FloatValue(coil.FaceVelocity), TextValue(Steam().GetTypeName()),
                 FloatValue(coil.GetSteamTemp()), FloatValue(coil.GetSteamPressure()), FloatValue(DesignDuty),
                 IntValue(CalcMode)});
  Grid->SetCellText(2, vrModel, coil.Construction.GetModelRec().Mnf);
  ApplyHooks();
  Grid->OnDoSetData = [this](gui::TxCustomGrid*, int, int row) { GridDoSetData(row); };
  SetAfterRightClick([this](gui::TEntryGrid* sender, int row) {
    RowAfterRightClick(row);
    GridAfterRightClick(sender, row);
  });
  UpdateGrid();
}

void TVapraForm::ApplyHooks() {
  TCustomCoilForm::ApplyHooks();
  if (Grid->FieldCount() <= vrCalculate) return;
  // A row whose editor window is not connected has no editor button.
  const auto setEditor = [this](int row, bool connected, TPropEditHandler handler) {
    if (connected) {
      Grid->SetPropEditor(row, std::move(handler));
    } else if (TField* f = Grid->Field(row)) {
      f->Kind = ekPlain;
      f->OnPropEdit = nullptr;
    }
  };
  setEditor(vrModel, static_cast<bool>(Hooks().EditCoilModel),
            [this](TFieldValue& v) { return EditCoilModel(v); });
  setEditor(vrBarometer, static_cast<bool>(Hooks().EditBarometer), [this](TFieldValue& v) {
    double kPa = Pressure;
    TryValueToFloat(v, kPa);
    const int result = Hooks().EditBarometer(*this, kPa);
    if (result != kPropEditChanged) return result;
    // A place picked in the tool may lie higher or lower than the row reaches (La Paz, 61 kPa).
    if (std::string problem = LimitProblem(kBarometerRow, kPa); !problem.empty()) {
      ShowMessage(problem);
      return kPropEditCancelled;
    }
    v = FloatValue(kPa);
    return result;
  });
  setEditor(vrOnCoil, static_cast<bool>(Hooks().EditOnCoilAir), [this](TFieldValue& v) {
    std::string text = ValueText(v);
    const int result = Hooks().EditOnCoilAir(*this, text);
    if (result != kPropEditChanged) return result;
    // The air-state dialog reaches states the row does not (99 °C saturated).
    if (std::string problem = OnCoilProblem(text); !problem.empty()) {
      ShowMessage(problem);
      return kPropEditCancelled;
    }
    v = TextValue(text);
    return result;
  });
  // The design duty is typed; no editor window belongs to its row.
  setEditor(vrDesignDuty, false, {});
}

// --- Settings -------------------------------------------------------------------------------------

void TVapraForm::LoadPlacement() {
  TCustomCoilForm::LoadPlacement();
  const std::string s = objectName().toStdString();
  const TSettingsStore& reg = AppRegKey();
  TSteamCoilSettings& st = Stored;
  st.Pressure = reg.ReadFloat(s, "Pressure", 101.2);
  st.AirOnText = reg.ReadString(s, "AirOn", "25/17");
  st.AirOffText = reg.ReadString(s, "AirOff", "11/10");
  st.ModelText = reg.ReadString(s, "CoilModel", DefaultModel);
  st.Height = reg.ReadFloat(s, "CoilHeight", 0);
  st.Length = reg.ReadFloat(s, "CoilLength", 0);
  st.Maker = reg.ReadString(s, "CoilMaker", "Typical");
  st.CatalogueLine = reg.ReadString(s, "CoilMR", "");
  st.FaceVelocity = reg.ReadFloat(s, "AirVelocity", 2.5);
  st.DesignDuty = reg.ReadFloat(s, "DesignDuty", 20.0);
  // The last calculation mode is applied: a user who sizes coils starts where they left.
  CalcMode = reg.ReadInteger(s, "CalcMode", 0) == 1 ? 1 : 0;
  ReadCorrectionFactors(reg, s, {&DutyFactor, &hoFactor, &hiFactor, &AirDPFactor, &FluidDPFactor});
  for (int i = 0; i < 3; ++i)
    Grid->SetColWidths(i, reg.ReadInteger(s, "Col" + std::to_string(i), kDefaultColWidths[i]));
}

void TVapraForm::SavePlacement() {
  TCustomCoilForm::SavePlacement();
  if (!Setup.Coil) return;
  const std::string s = objectName().toStdString();
  TSettingsStore& reg = AppRegKey();
  TSteamCoil& coil = SteamCoil();
  const TModelRec& rec = coil.Construction.GetModelRec();
  reg.WriteString(s, "FileName", FileName.toStdString());
  reg.WriteFloat(s, "Pressure", Pressure);
  reg.WriteString(s, "AirOn", FormatDbWb(AirOnState(), "%0.4f"));
  reg.WriteString(s, "AirOff", FormatDbWb(AirOffState(), "%0.4f"));
  reg.WriteString(s, "Ambient", FormatDbWb(AirOnState(), "%0.4f"));
  reg.WriteString(s, "CoilModel", coil.GetModelText());
  reg.WriteFloat(s, "CoilHeight", rec.fHeight);
  reg.WriteFloat(s, "CoilLength", rec.fLength);
  reg.WriteString(s, "CoilMaker", coil.Construction.GetModelRec().Mnf);
  reg.WriteString(s, "CoilMR", FormatModelLine(ModelToMnf(rec)));
  reg.WriteFloat(s, "AirVelocity", coil.FaceVelocity);
  reg.WriteFloat(s, "DesignDuty", DesignDuty);
  reg.WriteInteger(s, "CalcMode", CalcMode);
  reg.WriteFloat(s, "DutyFactor", DutyFactor);
  reg.WriteFloat(s, "AirDPFactor", AirDPFactor);
  reg.WriteFloat(s, "FluidDPFactor", FluidDPFactor);
  reg.WriteFloat(s, "hoFactor", hoFactor);
  reg.WriteFloat(s, "hiFactor", hiFactor);
  for (int i = 0; i < 3; ++i) reg.WriteInteger(s, "Col" + std::to_string(i), Grid->ColWidths(i));
}

void TVapraForm::LoadSettings(TSettingsStore& settings) {
  ReadCoilFormUnits(settings);
  ReadSteamUnits(settings);
}

void TVapraForm::SaveSettings(TSettingsStore& settings) {
  WriteCoilFormUnits(settings);
  WriteSteamUnits(settings);
}

// --- Units ----------------------------------------------------------------------------------------

void TVapraForm::StoreGridUnits() {
  if (Grid->FieldCount() <= vrCalculate) return;
  for (const TUnitRow& u : UnitRows()) u.Rec->UnitsValue = Grid->GetUnitsValue(u.Row);
}

void TVapraForm::RowAfterRightClick(int row) {
  if (Grid->FieldCount() <= vrCalculate) return;
  for (const TUnitRow& u : UnitRows())
    if (u.Row == row) u.Rec->UnitsValue = Grid->GetUnitsValue(row);
}

void TVapraForm::UpdateUnitRecords() {
  for (UnitRec* rec : FollowingRecs()) rec->UnitsValue = UnitsFor(rec->UnitsType);
}

// --- Files ----------------------------------------------------------------------------------------

void TVapraForm::LoadFile(const QString& name) {
  const QString file = name; // name may be FileName itself
  if (file.isEmpty() || !QFileInfo::exists(file)) return;
  // The command-line document is the form's file only once it has loaded: a refused file must not
  // become the target of the next save or chart file.
  if (FileName == file) SetFileName({});
  TCustomCoilForm::LoadFile(file);
  Pressure = SteamCoil().MeanBarometer();
  SetGridValue(vrBarometer, FloatValue(Pressure));
}

TCustomHeatExchanger& TVapraForm::ScratchModel() {
  Scratch = MakeSteamCoil(Setup.Coil->Input());
  return *Scratch.Coil;
}

std::vector<std::string> TVapraForm::ModelWarnings() {
  return RangeWarnings(SteamCoil());
}

std::vector<std::string> TVapraForm::FormWarnings() {
  // Whichever airflow row was typed, the other follows from the face and may leave its own range.
  const TSteamCoil& coil = SteamCoil();
  const std::pair<const TLimit&, double> rows[] = {{kAirVolumeRow, coil.VolumeFlow},
                                                   {kAirVelocityRow, coil.FaceVelocity}};
  std::vector<std::string> warnings;
  for (const auto& [limit, value] : rows)
    if (std::string problem = LimitProblem(limit, value); !problem.empty())
      warnings.push_back("Warning: " + problem);
  return warnings;
}

// --- Grid -----------------------------------------------------------------------------------------

double TVapraForm::RowFloat(int row) {
  double x = 0;
  if (!TryValueToFloat(GetGridValue(row), x))
    throw EConvertError("not a number in row " + std::to_string(row));
  return x;
}

std::string TVapraForm::RowText(int row) {
  return ValueText(GetGridValue(row));
}

void TVapraForm::UpdateGrid() {
  if (!Setup.Coil || Grid->FieldCount() <= vrCalculate) return;
  TSteamCoil& coil = SteamCoil();
  SetGridValue(vrModel, TextValue(coil.GetModelText()));
  Grid->SetCellText(2, vrModel, coil.Construction.GetModelRec().Mnf);
  SetGridValue(vrBarometer, FloatValue(Pressure));
  SetGridValue(vrOnCoil, TextValue(FormatDbWb(AirOnState(), "%0.1f")));
  SetGridValue(vrAirVolume, FloatValue(coil.VolumeFlow));
  SetGridValue(vrAirVelocity, FloatValue(coil.FaceVelocity));
  SetGridValue(vrSteamTemp, FloatValue(coil.GetSteamTemp()));
  SetGridValue(vrSteamPressure, FloatValue(coil.GetSteamPressure()));
  SetGridValue(vrDesignDuty, FloatValue(DesignDuty));
  SetGridValue(vrHeatingFluid, TextValue(Steam().GetTypeName()));
  SetGridValue(vrCalculate, IntValue(CalcMode));
  // "§" marks a calibrated coil.
  Grid->SetCellText(0, vrDesignDuty, coil.DutyFactor != 1.0 ? "Design Duty §" : "Design Duty  ");
}

void TVapraForm::GridDoSetData(int row) {
  TSteamCoil& coil = SteamCoil();
  try {
    switch (row) {
    case vrModel:
      if (ModelFromDialog) {
        ModelFromDialog = false;
        Stored.ModelText = coil.GetModelText();
      } else {
        const std::string text = RowText(vrModel);
        TModelTextValues values;
        if (ParseModelText(text, values) != 0) {
          // The last good text is the one the coil was built from; its geometry stays.
          SetGridValue(vrModel, TextValue(coil.GetModelText()));
        } else {
          Stored.ModelText = text;
          coil.SetModelText(text);
        }
      }
      coil.SetFaceVelocity(RowFloat(vrAirVelocity));
      SetGridValue(vrAirVolume, FloatValue(coil.VolumeFlow));
      break;
    case vrBarometer:
      Pressure = RowFloat(vrBarometer);
      AirOnState() = ParseDbWb(RowText(vrOnCoil), Pressure, kDefaultRH);
      AirOffState() = ParseDbWb(coil.GetAirOffText(), Pressure, kDefaultRH);
      coil.SetFaceVelocity(RowFloat(vrAirVelocity));
      SetGridValue(vrAirVolume, FloatValue(coil.VolumeFlow));
      break;
    case vrOnCoil:
      AirOnState() = ParseDbWb(RowText(vrOnCoil), Pressure, kDefaultRH);
      SetGridValue(vrOnCoil, TextValue(FormatDbWb(AirOnState(), "%0.1f")));
      coil.SetFaceVelocity(RowFloat(vrAirVelocity));
      SetGridValue(vrAirVolume, FloatValue(coil.VolumeFlow));
      break;
    case vrAirVolume:
      coil.SetVolumeFlow(RowFloat(vrAirVolume));
      SetGridValue(vrAirVelocity, FloatValue(coil.FaceVelocity));
      break;
    case vrAirVelocity:
      coil.SetFaceVelocity(RowFloat(vrAirVelocity));
      SetGridValue(vrAirVolume, FloatValue(coil.VolumeFlow));
      break;
    case vrSteamTemp:
      coil.SetSteamTemp(RowFloat(vrSteamTemp));
      SetGridValue(vrSteamPressure, FloatValue(coil.GetSteamPressure()));
      break;
    case vrSteamPressure:
      coil.SetSteamPressure(RowFloat(vrSteamPressure));
      SetGridValue(vrSteamTemp, FloatValue(coil.GetSteamTemp()));
      break;
    case vrDesignDuty:
      DesignDuty = RowFloat(vrDesignDuty);
      break;
    case vrCalculate: {
      std::int64_t mode = 0;
      if (TryValueToInt(GetGridValue(vrCalculate), mode)) CalcMode = mode == 1 ? 1 : 0;
      UpdateRowEnabling();
      break;
    }
    default:
      break;
    }
  } catch (const std::exception&) {
    // An entry the model cannot take is shown back as the model holds it (UpdateGrid below).
  }
  SetModified(true);
  UpdateGrid();
}

} // namespace vapra::app
