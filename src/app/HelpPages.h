#pragma once
// The help pages' lookup, whatever the case of their file names, is the desktop library's.
#include "gui/forms/FormDialogs.h"

namespace vapra::app {

using gui::FindHelpPage;

} // namespace vapra::app
