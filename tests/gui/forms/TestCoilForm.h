#pragma once
// A calculation form over the real steam coil for the framework tests: four grid rows (header, coil
// model, air velocity, steam temperature), every virtual operation recorded in Calls.
#include "core/catalogue/CoilMakers.h"
#include "core/coil/SteamCoil.h"
#include "core/document/CalcDocument.h"
#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/platform/SettingsStore.h"
#include "core/steam/Fluid.h"
#include "core/units/UnitChoices.h"
#include "gui/forms/CustomHeatExchangerForm.h"
#include "gui/grid/EntryGrid.h"
#include "support/TempDir.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace vapra::test {

class TRecordingMessages : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override {
    Messages.push_back(text);
    if (WhileShowing) WhileShowing();
  }
  std::vector<std::string> Messages;
  // Runs while a message "shows" (a test can move the focus the way a message box does).
  std::function<void()> WhileShowing;
};

// The catalogue in a temporary folder and private settings stores for one test.
class TFormEnvironment {
public:
  TFormEnvironment() {
    std::filesystem::copy_file(SourceDir() / "data" / "CoilMakers.xml", Dir.Path() / "CoilMakers.xml");
    SetCatalogueDir(Dir.Path().string());
    SetRegKeys(&App, &Common);
    UnitChoices().SetMetricUnits();
  }
  ~TFormEnvironment() {
    UnitChoices().SetMetricUnits();
    SetRegKeys(nullptr, nullptr);
  }
  TTempDir Dir;
  TMemSettingsStore App;
  TMemSettingsStore Common;
  TRecordingMessages Messages;
  TScopedMessageSink Sink{Messages};
};

class TTestCoilForm : public gui::TCustomHeatExchangerForm {
public:
  TTestCoilForm() : Setup(MakeDefaultSteamCoil()) {
    setObjectName("TestCoilForm");
    Model = Setup.Coil.get();
    FileSignature = "Vapra 1.1.0.0 DataFile";
    Grid->ShowMessageBox = [this](const std::string& text) { GridMessages.push_back(text); };
  }
  ~TTestCoilForm() override { DetachGrid(); }

  void FormCreate() override {
    gui::TCustomHeatExchangerForm::FormCreate();
    SetGridLines({"Property; Value; Units", "Coil Model; %s; ; PE", "Air Velocity; %0.3f; m/s; NPE; 0.5; 10",
                  "Steam Temperature; %0.1f; °C; NPE; 99.6; 212.4"});
    Grid->SetUnits(2, utVelocity, 0, UnitsFor(utVelocity), ft_Fixed);
    Grid->SetUnits(3, utTemperature, 0, UnitsFor(utTemperature), ft_Fixed);
    SetGridValues({TextValue(Coil().GetModelText()), FloatValue(Coil().FaceVelocity),
                   FloatValue(Coil().GetSteamTemp())});
    Grid->OnDoSetData = [this](gui::TxCustomGrid*, int, int row) { GridDoSetData(row); };
  }

  TSteamCoil& Coil() { return *Setup.Coil; }

  void GridDoSetData(int row) {
    double x = 0;
    if (row == 2 && TryValueToFloat(GetGridValue(2), x)) Coil().SetFaceVelocity(x);
    if (row == 3 && TryValueToFloat(GetGridValue(3), x)) Coil().SetSteamTemp(x);
    SetModified(true);
    UpdateGrid();
  }

  void LoadPlacement() override {
    Calls.push_back("LoadPlacement");
    gui::TCustomHeatExchangerForm::LoadPlacement();
  }
  void SavePlacement() override {
    Calls.push_back("SavePlacement");
    gui::TCustomHeatExchangerForm::SavePlacement();
  }
  void LoadSettings(TSettingsStore& settings) override {
    Calls.push_back("LoadSettings");
    SettingsSeen = &settings;
  }
  void SaveSettings(TSettingsStore& settings) override {
    Calls.push_back("SaveSettings");
    settings.WriteString("TestCoilForm", "Saved", "yes");
  }
  void LoadFile(const QString& name) override {
    Calls.push_back("LoadFile " + name.toStdString());
    gui::TCustomHeatExchangerForm::LoadFile(name);
  }
  void StoreGridUnits() override { Calls.push_back("StoreGridUnits"); }
  void UpdateUnitRecords() override { Calls.push_back("UpdateUnitRecords"); }
  void UpdateGrid() override {
    Calls.push_back("UpdateGrid");
    if (Grid->FieldCount() < 4) return;
    SetGridValue(1, TextValue(Coil().GetModelText()));
    SetGridValue(2, FloatValue(Coil().FaceVelocity));
    SetGridValue(3, FloatValue(Coil().GetSteamTemp()));
  }

  // The calls recorded so far, then forgotten.
  std::vector<std::string> TakeCalls() { return std::exchange(Calls, {}); }

  TSteamCoilSetup Setup;
  TSteamCoilSetup Scratch;
  std::vector<std::string> Calls;
  std::vector<std::string> GridMessages; // the grid's own message boxes
  TSettingsStore* SettingsSeen = nullptr;

protected:
  TCustomHeatExchanger& ScratchModel() override {
    Scratch = MakeSteamCoil(Setup.Coil->Input());
    return *Scratch.Coil;
  }
};

} // namespace vapra::test
