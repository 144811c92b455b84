#pragma once
// Brings newly installed versions of the user's INI data files into the user's copies without silently
// destroying the user's changes. The list of managed files is the section "Data files" of the program's
// own INI file: name = user folder, install folder, third field (kept, not used). When a section of
// the user's file differs from the installed one, the confirm callback decides.
#include <functional>
#include <string>
#include <vector>

#include "core/files/IniFiles.h"

namespace vapra {

// The answers of the confirm dialog, in its numbering.
enum TConfirmAnswer {
  caKeepUser = 0,    // keep the user's section
  caUseInstall = 1,  // replace it by the installed section
  caDecideLater = 2, // stop with this file; ask again at the next start
  caAcceptAll = 3,   // replace this and every later conflicting section of this file
};

// What the dialog shows for one conflicting section.
struct TMergeConflict {
  std::string DataFileName;              // the data file's name without folder
  std::string Section;                   // the installed file's spelling
  std::vector<std::string> UserLines;    // "[Section]" and the user's "name=value" lines
  std::vector<std::string> InstallLines; // "[Section]" and the installed lines
};

// Asked once per conflict. Called for the conflicts of one file after another; a callback that keeps a
// dialog creates it at the first call.
using TConfirmChange = std::function<TConfirmAnswer(const TMergeConflict&)>;

inline constexpr const char* DataFilesSection = "Data files";

class TIniFileMerger {
public:
  // ListPath: the INI file holding "Data files" (the program's own, AppIniPath()). Without a callback
  // every conflict is decided later, so nothing of the user's is lost.
  explicit TIniFileMerger(std::string ListPath = AppIniPath(), TConfirmChange Confirm = {});

  // Reads the entries from ListPath, then copies every existing user file to the same path with the
  // extension ".bak" (replacing an older backup).
  void LoadList();
  // Reads the entries of an open list file (no backups).
  void LoadList(const TCustomIniFile& List);
  // Processes the entries from the last to the first: both files with the same modification time ->
  // the installed file is deleted; different times -> MergeFile; only the installed file -> copied to
  // the user's path, then deleted; otherwise nothing. An entry whose two paths name the same file is
  // skipped, and so is one whose user file cannot be read or written (both files stay as they are).
  void MergeFiles();
  // Merges one installed INI file into the user's, section by section. The installed file is deleted
  // afterwards unless the user chose to decide later. Errors writing the user's file propagate.
  void MergeFile(const std::string& UserPath, const std::string& InstallPath);

  // The entries in file order.
  const std::vector<std::string>& UserFiles() const { return FUserFiles; }
  const std::vector<std::string>& InstallFiles() const { return FInstallFiles; }
  const std::vector<std::string>& ThirdFields() const { return FThirdFields; }

private:
  void MergeUnlessUnreadable(const std::string& UserPath, const std::string& InstallPath);

  std::string FListPath;
  TConfirmChange FConfirm;
  std::vector<std::string> FUserFiles;
  std::vector<std::string> FInstallFiles;
  std::vector<std::string> FThirdFields;
};

// The section-by-section merge of MergeFile on open files (the user's is not flushed). True when the
// user chose to decide later. Without Confirm every conflict is decided later.
bool MergeSections(TCustomIniFile& User, const TCustomIniFile& Install, const std::string& DataFileName,
                   const TConfirmChange& Confirm);

// Start-up: LoadList and MergeFiles on a fresh merger.
void MergeInstalledData(const std::string& ListPath, const TConfirmChange& Confirm);

} // namespace vapra
