#include "gui/platform/FormPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/platform/AppFolders.h"

namespace vapra::gui {

namespace {

std::string SectionOf(const QWidget& Form) {
  return Form.objectName().toStdString();
}

int StateCode(Qt::WindowStates States) {
  if (States & Qt::WindowMinimized) return 1;
  if (States & Qt::WindowMaximized) return 2;
  return 0;
}

Qt::WindowStates StatesOf(int Code) {
  switch (Code) {
  case 1:
    return Qt::WindowMinimized;
  case 2:
    return Qt::WindowMaximized;
  default:
    return Qt::WindowNoState;
  }
}

void Restore(QWidget& Form, bool RestoreSize, const TSettingsStore& Store) {
  TWindowPlacement p = PlacementOf(Form);
  const QSize screen = ScreenSizeOf(Form);
  RestorePlacement(Store, SectionOf(Form), p, RestoreSize, screen.width(), screen.height());
  ApplyPlacement(Form, p, RestoreSize, true);
}

} // namespace

TWindowPlacement PlacementOf(const QWidget& Form) {
  TWindowPlacement p;
  // A maximised or minimised window reopens at its normal place and size.
  const bool special =
      Form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
  const QRect r =
      special && Form.normalGeometry().isValid() ? Form.normalGeometry() : QRect(Form.pos(), Form.size());
  p.Left = r.x();
  p.Top = r.y();
  p.Width = r.width();
  p.Height = r.height();
  p.Visible = Form.isVisible();
  p.WinState = StateCode(Form.windowState());
  return p;
}

void ApplyPlacement(QWidget& Form, const TWindowPlacement& Placement, bool ApplySize, bool ApplyState) {
  Form.move(Placement.Left, Placement.Top);
  if (ApplySize && Placement.Width > 0 && Placement.Height > 0)
    Form.resize(Placement.Width, Placement.Height);
  if (ApplyState) Form.setWindowState(StatesOf(Placement.WinState));
}

QSize ScreenSizeOf(const QWidget& Form) {
  const QScreen* screen = Form.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

void RestoreFormPlacement(QWidget& Form, bool RestoreSize, const TSettingsStore& Store) {
  Restore(Form, RestoreSize, Store);
}

void SaveFormPlacement(const QWidget& Form, TSettingsStore& Store) {
  SavePlacement(Store, SectionOf(Form), PlacementOf(Form), true);
}

void RestoreFormPlacement(QWidget& Form, bool RestoreSize) {
  Restore(Form, RestoreSize, AppRegKey());
}

void SaveFormPlacement(const QWidget& Form) {
  SaveFormPlacement(Form, AppRegKey());
}

void RestoreCommonPlacement(QWidget& Form, const TSettingsStore& Store) {
  Restore(Form, true, Store);
}

void SaveCommonPlacement(const QWidget& Form, TSettingsStore& Store) {
  SavePlacement(Store, SectionOf(Form), PlacementOf(Form), false);
}

void RestoreCommonPlacement(QWidget& Form) {
  RestoreCommonPlacement(Form, CommonRegKey());
}

void SaveCommonPlacement(const QWidget& Form) {
  SaveCommonPlacement(Form, CommonRegKey());
}

void RestoreIniFormPlacement(QWidget& Form, const TCustomIniFile& Ini) {
  TWindowPlacement p = PlacementOf(Form);
  const QSize screen = ScreenSizeOf(Form);
  RestoreIniPlacement(Ini, SectionOf(Form), p, screen.width(), screen.height());
  ApplyPlacement(Form, p, true, false);
}

void SaveIniFormPlacement(const QWidget& Form, TCustomIniFile& Ini) {
  SaveIniPlacement(Ini, SectionOf(Form), PlacementOf(Form));
}

void RestoreIniFormPlacement(QWidget& Form) {
  const TIniFile ini(AppIniPath());
  RestoreIniFormPlacement(Form, ini);
}

void SaveIniFormPlacement(const QWidget& Form) {
  TIniFile ini(AppIniPath());
  SaveIniFormPlacement(Form, ini);
}

} // namespace vapra::gui
