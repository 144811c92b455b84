#include "HelpPages.h"

#include <QDir>
#include <QFileInfo>

namespace vapra::app {

QString FindHelpPage(const QString& Folder, const QString& Name) {
  const QDir dir(Folder);
  if (Name.isEmpty() || !dir.exists()) return {};
  if (QFileInfo(dir.filePath(Name)).isFile()) return dir.filePath(Name);
  const QStringList files = dir.entryList(QDir::Files, QDir::Name);
  for (const QString& f : files)
    if (f.compare(Name, Qt::CaseInsensitive) == 0) return dir.filePath(f);
  return {};
}

} // namespace vapra::app
