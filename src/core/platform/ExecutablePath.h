#pragma once
// The running executable, asked of the system in this one place: the program's folders, its own INI
// file, its version resource and the installed data folder all start from it.
#include <string>

namespace vapra {

// Absolute path of the running executable; empty when the system does not tell (no /proc).
std::string ExecutablePath();

} // namespace vapra
