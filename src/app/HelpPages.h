#pragma once
// Help pages live in the common data folder. Their names were written in mixed case ("Coils.htm",
// "coils.htm" for the same page) for a file system that ignores case; here the page is found whatever
// the case of its file name.
#include <QString>

namespace vapra::app {

// The path of the page Name in Folder: the exact name when it exists, else the first file whose name
// equals Name without regard to case. Empty when there is none.
QString FindHelpPage(const QString& Folder, const QString& Name);

} // namespace vapra::app
