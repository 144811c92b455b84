#pragma once
// Where the coil form finds the chart program: the maker's folder first, as installations that keep
// the maker's programs together have it, else the moistra installed beside this program.
#include <QString>

namespace vapra::gui {

// MakerDir + "Moistra/Moistra" when that exists; else AppDir + "moistra" when that exists; else the
// maker's path, so that the missing program is reported under the name the design gives it.
QString ChartProgramPath(const QString& MakerDir, const QString& AppDir);

} // namespace vapra::gui
