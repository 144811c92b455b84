#pragma once
// Position, size and state of a window, kept in a settings store or in an INI file.
#include <string>
#include <string_view>

namespace vapra {
class TCustomIniFile;
class TSettingsStore;
} // namespace vapra

namespace vapra::gui {

// Position and size of a window, and its state (0 normal, 1 minimised, 2 maximised) for the stores that
// keep it. A stored position of -99 means that no position is set.
struct TWindowPlacement {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int WinState = 0;
  bool Visible = false;
};

// A negative left becomes 0; a left greater than ScreenWidth - 100 becomes ScreenWidth - 200; the same
// for the top with ScreenHeight.
void ClampPlacement(TWindowPlacement& Placement, int ScreenWidth, int ScreenHeight);

// Reads "Left" and "Top" (defaults: the current values), with RestoreSize also "Width" and "Height",
// clamps the position to the screen (ClampPlacement) and last reads "WinState".
void RestorePlacement(const TSettingsStore& Store, const std::string& Section, TWindowPlacement& Placement,
                      bool RestoreSize, int ScreenWidth, int ScreenHeight);
// Writes "Left", "Top", "Width", "Height", with WriteVisible "Visible", and "WinState".
void SavePlacement(TSettingsStore& Store, const std::string& Section, const TWindowPlacement& Placement,
                   bool WriteVisible);

// --- In an INI file --------------------------------------------------------------------------------
// Reads "Left", "Top", "Width", "Height" of section Section (defaults: the current values), then clamps.
void RestoreIniPlacement(const TCustomIniFile& Ini, std::string_view Section, TWindowPlacement& Placement,
                         int ScreenWidth, int ScreenHeight);
// Writes "Left", "Top", "Width", "Height" into section Section.
void SaveIniPlacement(TCustomIniFile& Ini, std::string_view Section, const TWindowPlacement& Placement);
// The same in the file at AppIniPath(), section = the form's name.
void RestoreIniPlacement(std::string_view FormName, TWindowPlacement& Placement, int ScreenWidth,
                         int ScreenHeight);
void SaveIniPlacement(std::string_view FormName, const TWindowPlacement& Placement);

} // namespace vapra::gui
