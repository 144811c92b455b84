#include "core/files/IniFileMerger.h"

#include <algorithm>
#include <filesystem>

#include "core/text/TextUtils.h"

namespace vapra {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& Path) {
  std::error_code ec;
  return fs::is_regular_file(Path, ec);
}

bool SameFile(const fs::path& A, const fs::path& B) {
  std::error_code ec;
  const bool same = fs::equivalent(A, B, ec);
  return !ec && same;
}

bool SameTime(const fs::path& A, const fs::path& B) {
  std::error_code ea, eb;
  const auto ta = fs::last_write_time(A, ea);
  const auto tb = fs::last_write_time(B, eb);
  return !ea && !eb && ta == tb;
}

void Remove(const fs::path& Path) {
  std::error_code ec;
  fs::remove(Path, ec);
}

// Copies Source over Target (creating Target's folder); false when the copy did not complete.
bool CopyOver(const fs::path& Source, const fs::path& Target) {
  std::error_code ec;
  if (Target.has_parent_path()) fs::create_directories(Target.parent_path(), ec);
  ec.clear();
  fs::copy_file(Source, Target, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

bool ContainsText(const std::vector<std::string>& List, const std::string& Text) {
  return std::any_of(List.begin(), List.end(), [&](const std::string& s) { return SameText(s, Text); });
}

// A name of the installed section missing from the user's, or a value that differs other than in
// letter case. Names only the user has do not count.
bool SectionsConflict(const TCustomIniFile& User, const TCustomIniFile& Install, const std::string& Section) {
  const std::vector<std::string> userNames = User.ReadSection(Section);
  for (const auto& name : Install.ReadSection(Section)) {
    if (!ContainsText(userNames, name)) return true;
    if (!SameText(User.ReadString(Section, name, ""), Install.ReadString(Section, name, ""))) return true;
  }
  return false;
}

std::vector<std::string> MemoLines(const TCustomIniFile& Ini, const std::string& Section) {
  std::vector<std::string> lines{"[" + Section + "]"};
  const auto values = Ini.ReadSectionValues(Section);
  lines.insert(lines.end(), values.begin(), values.end());
  return lines;
}

// The lines "name=value" of List into Section: one write of the file for a TwIniFile, one value at a
// time otherwise; names and values trimmed, lines without "=" skipped.
void WriteLines(TCustomIniFile& Ini, const std::string& Section, const std::vector<std::string>& List) {
  if (auto* w = dynamic_cast<TwIniFile*>(&Ini)) {
    w->WriteSectionValues(Section, List);
    return;
  }
  std::string name, value;
  for (const auto& line : List)
    if (SplitNameValue(line, name, value)) Ini.WriteString(Section, name, value);
}

void ReplaceSection(TCustomIniFile& User, const TCustomIniFile& Install, const std::string& Section) {
  User.EraseSection(Section);
  WriteLines(User, Section, Install.ReadSectionValues(Section));
}

} // namespace

TIniFileMerger::TIniFileMerger(std::string ListPath, TConfirmChange Confirm)
    : FListPath(std::move(ListPath)), FConfirm(std::move(Confirm)) {
  if (!FConfirm) FConfirm = [](const TMergeConflict&) { return caDecideLater; };
}

void TIniFileMerger::LoadList(const TCustomIniFile& List) {
  FUserFiles.clear();
  FInstallFiles.clear();
  FThirdFields.clear();
  for (const auto& name : List.ReadSection(DataFilesSection)) {
    const auto fields = SplitToArray(List.ReadString(DataFilesSection, name, ""), ',');
    auto field = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    FUserFiles.push_back(field(0) + name);
    FInstallFiles.push_back(field(1) + name);
    FThirdFields.push_back(field(2));
  }
}

void TIniFileMerger::LoadList() {
  try {
    const TPowerIniFile list(FListPath);
    LoadList(list);
  } catch (const EIniFileException&) {
    return; // an unreadable list names no data files: nothing is merged
  }
  for (const auto& user : FUserFiles) {
    if (!Exists(user)) continue;
    fs::path backup(user);
    backup.replace_extension(".bak");
    CopyOver(user, backup);
  }
}

void TIniFileMerger::MergeFiles() {
  for (std::size_t i = FUserFiles.size(); i-- > 0;) {
    const fs::path user(FUserFiles[i]);
    const fs::path install(FInstallFiles[i]);
    const bool hasUser = Exists(user);
    const bool hasInstall = Exists(install);
    if (!hasInstall) continue;
    // One file named twice (an entry with equal folders) must never be deleted as "installed".
    if (hasUser && SameFile(user, install)) continue;
    if (hasUser && SameTime(user, install))
      Remove(install);
    else if (hasUser)
      MergeUnlessUnreadable(user.string(), install.string());
    else if (CopyOver(install, user))
      Remove(install);
  }
}

void TIniFileMerger::MergeUnlessUnreadable(const std::string& UserPath, const std::string& InstallPath) {
  try {
    MergeFile(UserPath, InstallPath);
  } catch (const EIniFileException&) {
    // A user file that cannot be read or written keeps its content, and the installed copy stays for
    // the next start.
  }
}

void TIniFileMerger::MergeFile(const std::string& UserPath, const std::string& InstallPath) {
  TwIniFile user(UserPath);
  const TwIniFile install(InstallPath);
  const bool later = MergeSections(user, install, fs::path(UserPath).filename().string(), FConfirm);
  user.UpdateFile();
  if (!later) Remove(InstallPath);
}

bool MergeSections(TCustomIniFile& User, const TCustomIniFile& Install, const std::string& DataFileName,
                   const TConfirmChange& Confirm) {
  const std::vector<std::string> userSections = User.ReadSections();
  bool acceptAll = false;
  for (const auto& section : Install.ReadSections()) {
    if (!ContainsText(userSections, section)) {
      WriteLines(User, section, Install.ReadSectionValues(section));
      continue;
    }
    if (!SectionsConflict(User, Install, section)) continue;
    if (acceptAll) {
      ReplaceSection(User, Install, section);
      continue;
    }
    const TMergeConflict conflict{DataFileName, section, MemoLines(User, section),
                                  MemoLines(Install, section)};
    switch (Confirm ? Confirm(conflict) : caDecideLater) {
    case caKeepUser:
      break;
    case caUseInstall:
      ReplaceSection(User, Install, section);
      break;
    case caAcceptAll:
      acceptAll = true;
      ReplaceSection(User, Install, section);
      break;
    case caDecideLater:
      return true;
    }
  }
  return false;
}

void MergeInstalledData(const std::string& ListPath, const TConfirmChange& Confirm) {
  TIniFileMerger merger(ListPath, Confirm);
  merger.LoadList();
  merger.MergeFiles();
}

} // namespace vapra
