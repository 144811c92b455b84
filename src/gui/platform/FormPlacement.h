#pragma once
// Window placement of forms: position and size kept under the form's object name in a settings store
// (AppRegKey, CommonRegKey) or in an INI file, clamped to the current screen when restored.
#include <QSize>
#include <QWidget>

#include "core/files/IniFiles.h"
#include "core/platform/SettingsStore.h"
#include "gui/platform/WindowPlacement.h"

namespace vapra::gui {

// The form's normal (not maximised) position and size, visibility and state (0 normal, 1 minimised,
// 2 maximised).
TWindowPlacement PlacementOf(const QWidget& Form);
// Moves the form; with ApplySize also resizes it; with ApplyState also sets its window state.
void ApplyPlacement(QWidget& Form, const TWindowPlacement& Placement, bool ApplySize, bool ApplyState);
// The size of the screen the form is on (the primary screen before it is shown).
QSize ScreenSizeOf(const QWidget& Form);

// Section = Form.objectName(). Restore reads "Left", "Top", with RestoreSize "Width" and "Height",
// clamps to the screen, then reads "WinState". Save writes all of them and "Visible".
void RestoreFormPlacement(QWidget& Form, bool RestoreSize, const TSettingsStore& Store);
void SaveFormPlacement(const QWidget& Form, TSettingsStore& Store);
// The same under AppRegKey.
void RestoreFormPlacement(QWidget& Form, bool RestoreSize = true);
void SaveFormPlacement(const QWidget& Form);
// Under CommonRegKey: the size is always restored, "Visible" is not written.
void RestoreCommonPlacement(QWidget& Form, const TSettingsStore& Store);
void SaveCommonPlacement(const QWidget& Form, TSettingsStore& Store);
void RestoreCommonPlacement(QWidget& Form);
void SaveCommonPlacement(const QWidget& Form);

// In an INI file ("Left", "Top", "Width", "Height"; no state): the given file, or the program's own
// INI file (AppIniPath()).
void RestoreIniFormPlacement(QWidget& Form, const TCustomIniFile& Ini);
void SaveIniFormPlacement(const QWidget& Form, TCustomIniFile& Ini);
void RestoreIniFormPlacement(QWidget& Form);
void SaveIniFormPlacement(const QWidget& Form);

} // namespace vapra::gui
