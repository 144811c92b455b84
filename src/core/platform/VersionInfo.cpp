#include "core/platform/VersionInfo.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "VapraVersion.h"
#include "core/platform/ExecutablePath.h"

namespace vapra {

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t FixedFileInfoSignature = 0xFEEF04BD;

void PutWord(std::vector<std::uint8_t>& Bytes, std::size_t Index, std::uint32_t Value) {
  for (std::size_t b = 0; b < 4; ++b) Bytes[Index * 4 + b] = static_cast<std::uint8_t>(Value >> (8 * b));
}

std::uint32_t GetWord(const std::vector<std::uint8_t>& Bytes, std::size_t Index) {
  std::uint32_t v = 0;
  for (std::size_t b = 4; b-- > 0;) v = (v << 8) | Bytes[Index * 4 + b];
  return v;
}

std::string Hex4(std::uint16_t Value) {
  std::array<char, 8> buf{};
  std::snprintf(buf.data(), buf.size(), "%04X", static_cast<unsigned>(Value));
  return buf.data();
}

std::string StringKey(const TVerTranslation& T, std::string_view Key) {
  return "\\StringFileInfo\\" + Hex4(T.Language) + Hex4(T.CodePage) + "\\" + std::string(Key);
}

} // namespace

std::vector<std::uint8_t> MakeFixedFileInfo(std::uint16_t Major, std::uint16_t Minor, std::uint16_t Release,
                                            std::uint16_t Build) {
  std::vector<std::uint8_t> info(FixedFileInfoSize, 0);
  PutWord(info, 0, FixedFileInfoSignature);
  PutWord(info, 1, 0x00010000);                           // structure version 1.0
  PutWord(info, 2, (std::uint32_t(Major) << 16) | Minor); // file version
  PutWord(info, 3, (std::uint32_t(Release) << 16) | Build);
  PutWord(info, 4, (std::uint32_t(Major) << 16) | Minor); // product version
  PutWord(info, 5, (std::uint32_t(Release) << 16) | Build);
  return info;
}

TVersionResource CompiledVersionResource() {
  TVersionResource res;
  const TVerTranslation t{0x0409, 0x04E4};
  res.Translations.push_back(t);
  res.Strings[StringKey(t, "ProductName")] = VAPRA_PRODUCT_NAME;
  res.Strings[StringKey(t, "FileDescription")] = VAPRA_DESCRIPTION;
  res.Strings[StringKey(t, "FileVersion")] = VAPRA_VERSION;
  res.Strings[StringKey(t, "ProductVersion")] = VAPRA_VERSION;
  res.Strings[StringKey(t, "CompanyName")] = "Vantrel";
  res.FixedFileInfo =
      MakeFixedFileInfo(VAPRA_VERSION_MAJOR, VAPRA_VERSION_MINOR, VAPRA_VERSION_PATCH, VAPRA_VERSION_TWEAK);
  return res;
}

std::optional<TVersionResource> FindVersionResource(const std::string& FileName) {
  std::error_code ec;
  const fs::path self = ExecutablePath();
  if (self.empty() || FileName.empty()) return std::nullopt;
  const fs::path wanted = fs::weakly_canonical(fs::path(FileName), ec);
  if (ec) return std::nullopt;
  const fs::path own = fs::weakly_canonical(self, ec);
  if (ec || wanted != own) return std::nullopt;
  return CompiledVersionResource();
}

TVerInfoRes::TVerInfoRes(const std::string& FileName) : TVerInfoRes(FindVersionResource(FileName)) {}

TVerInfoRes::TVerInfoRes(const std::optional<TVersionResource>& Resource) {
  if (!Resource) throw ENoVerInfoError("No Version Info Available.");
  if (!Resource->Readable) throw EVerInfoError("Cannot obtain version info.");
  if (Resource->Translations.empty()) throw EVerInfoError("No language info.");
  if (Resource->FixedFileInfo.size() < FixedFileInfoSize) throw eNoFixeVerInfo("No fixed file info");
  FRes = *Resource;
}

std::string TVerInfoRes::GetVersionString(std::string_view Key) const {
  const auto it = FRes.Strings.find(StringKey(FRes.Translations.front(), Key));
  return it == FRes.Strings.end() ? std::string() : it->second;
}

std::string TVerInfoRes::FileVersionText() const {
  const std::uint32_t ms = GetWord(FRes.FixedFileInfo, 2);
  const std::uint32_t ls = GetWord(FRes.FixedFileInfo, 3);
  return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." + std::to_string(ls >> 16) + "." +
         std::to_string(ls & 0xFFFF);
}

std::string VersionCaption() {
  const TVerInfoRes info(CompiledVersionResource());
  return info.ProductName() + " " + info.FileVersionText();
}

} // namespace vapra
