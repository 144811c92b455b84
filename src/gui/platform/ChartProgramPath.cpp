#include "gui/platform/ChartProgramPath.h"

#include <QDir>
#include <QFileInfo>

namespace vapra::gui {

QString ChartProgramPath(const QString& MakerDir, const QString& AppDir) {
  const QString maker = QDir(MakerDir).filePath("Moistra/Moistra");
  if (QFileInfo::exists(maker)) return maker;
  const QString beside = QDir(AppDir).filePath("moistra");
  if (QFileInfo::exists(beside)) return beside;
  return maker;
}

} // namespace vapra::gui
