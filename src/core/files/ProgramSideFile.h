#pragma once
// Files that the design keeps beside the program (the program's own INI file, a dialog's placement INI,
// the calibration data): the executable's path with another extension. An installed program usually
// lives in a folder the user cannot write; such files then go to the user's configuration folder
// ($XDG_CONFIG_HOME/Vantrel, else ~/.config/Vantrel), under the same file name.
#include <filesystem>
#include <string>
#include <string_view>

namespace vapra {

// Whether a file can be created in the folder (a probe file is created and removed again).
bool IsFolderWritable(const std::filesystem::path& folder);

// The user's configuration folder for the maker's programs: ConfigHome/Vantrel, where ConfigHome is
// $XDG_CONFIG_HOME, else $HOME/.config, else the current folder.
std::filesystem::path UserConfigFolder();

// ExePath with the extension replaced by Ext (".ini", ".cal") when ExePath's folder is writable;
// otherwise the same file name in FallbackFolder (created when missing).
std::filesystem::path ProgramSidePath(const std::filesystem::path& exePath, std::string_view ext,
                                      const std::filesystem::path& fallbackFolder);
// The same for the running executable and UserConfigFolder().
std::filesystem::path ProgramSidePath(std::string_view ext);

} // namespace vapra
