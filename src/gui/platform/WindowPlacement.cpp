#include "gui/platform/WindowPlacement.h"

#include "core/files/FileText.h"
#include "core/files/IniFiles.h"
#include "core/platform/SettingsStore.h"

namespace vapra::gui {

void ClampPlacement(TWindowPlacement& Placement, int ScreenWidth, int ScreenHeight) {
  auto clamp = [](int& v, int screen) {
    if (v < 0) v = 0;
    if (v > screen - 100) v = screen - 200;
  };
  clamp(Placement.Left, ScreenWidth);
  clamp(Placement.Top, ScreenHeight);
}

void RestorePlacement(const TSettingsStore& Store, const std::string& Section, TWindowPlacement& Placement,
                      bool RestoreSize, int ScreenWidth, int ScreenHeight) {
  Placement.Left = Store.ReadInteger(Section, "Left", Placement.Left);
  Placement.Top = Store.ReadInteger(Section, "Top", Placement.Top);
  if (RestoreSize) {
    Placement.Width = Store.ReadInteger(Section, "Width", Placement.Width);
    Placement.Height = Store.ReadInteger(Section, "Height", Placement.Height);
  }
  ClampPlacement(Placement, ScreenWidth, ScreenHeight);
  Placement.WinState = Store.ReadInteger(Section, "WinState", Placement.WinState);
}

void SavePlacement(TSettingsStore& Store, const std::string& Section, const TWindowPlacement& Placement,
                   bool WriteVisible) {
  Store.WriteInteger(Section, "Left", Placement.Left);
  Store.WriteInteger(Section, "Top", Placement.Top);
  Store.WriteInteger(Section, "Width", Placement.Width);
  Store.WriteInteger(Section, "Height", Placement.Height);
  if (WriteVisible) Store.WriteBool(Section, "Visible", Placement.Visible);
  Store.WriteInteger(Section, "WinState", Placement.WinState);
}

void RestoreIniPlacement(const TCustomIniFile& Ini, std::string_view Section, TWindowPlacement& Placement,
                         int ScreenWidth, int ScreenHeight) {
  Placement.Left = Ini.ReadInteger(Section, "Left", Placement.Left);
  Placement.Top = Ini.ReadInteger(Section, "Top", Placement.Top);
  Placement.Width = Ini.ReadInteger(Section, "Width", Placement.Width);
  Placement.Height = Ini.ReadInteger(Section, "Height", Placement.Height);
  ClampPlacement(Placement, ScreenWidth, ScreenHeight);
}

void SaveIniPlacement(TCustomIniFile& Ini, std::string_view Section, const TWindowPlacement& Placement) {
  Ini.WriteInteger(Section, "Left", Placement.Left);
  Ini.WriteInteger(Section, "Top", Placement.Top);
  Ini.WriteInteger(Section, "Width", Placement.Width);
  Ini.WriteInteger(Section, "Height", Placement.Height);
}

void RestoreIniPlacement(std::string_view FormName, TWindowPlacement& Placement, int ScreenWidth,
                         int ScreenHeight) {
  TIniFile ini(AppIniPath());
  RestoreIniPlacement(ini, FormName, Placement, ScreenWidth, ScreenHeight);
}

void SaveIniPlacement(std::string_view FormName, const TWindowPlacement& Placement) {
  // Written through TIniFile so that the rest of the program's INI file, comments included, stays.
  TIniFile ini(AppIniPath());
  SaveIniPlacement(ini, FormName, Placement);
}

} // namespace vapra::gui
