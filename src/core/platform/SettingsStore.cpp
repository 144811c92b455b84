#include "core/platform/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vapra {

namespace {
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}
} // namespace

std::string TSettingsStore::ReadString(const std::string& section, const std::string& name,
                                       const std::string& def) const {
  auto v = Read(section, name);
  return v ? *v : def;
}

int TSettingsStore::ReadInteger(const std::string& section, const std::string& name, int def) const {
  auto v = Read(section, name);
  if (!v) return def;
  std::string t = Trim(*v);
  int result = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), result);
  return (ec == std::errc() && p == t.data() + t.size() && !t.empty()) ? result : def;
}

double TSettingsStore::ReadFloat(const std::string& section, const std::string& name, double def) const {
  auto v = Read(section, name);
  if (!v) return def;
  std::string t = Trim(*v);
  double result = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), result);
  return (ec == std::errc() && p == t.data() + t.size() && !t.empty() && std::isfinite(result)) ? result
                                                                                                : def;
}

bool TSettingsStore::ReadBool(const std::string& section, const std::string& name, bool def) const {
  auto v = Read(section, name);
  if (!v) return def;
  std::string t = Trim(*v);
  if (SameText(t, "true") || t == "1") return true;
  if (SameText(t, "false") || t == "0") return false;
  return def;
}

void TSettingsStore::WriteInteger(const std::string& section, const std::string& name, int value) {
  Write(section, name, std::to_string(value));
}

void TSettingsStore::WriteFloat(const std::string& section, const std::string& name, double value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  Write(section, name, ec == std::errc() ? std::string(buf, p) : std::string("0"));
}

void TSettingsStore::WriteBool(const std::string& section, const std::string& name, bool value) {
  Write(section, name, value ? "true" : "false");
}

TMemSettingsStore::TSection* TMemSettingsStore::Find(const std::string& section) {
  for (auto& s : FSections)
    if (SameText(s.Name, section)) return &s;
  return nullptr;
}

const TMemSettingsStore::TSection* TMemSettingsStore::Find(const std::string& section) const {
  for (const auto& s : FSections)
    if (SameText(s.Name, section)) return &s;
  return nullptr;
}

std::optional<std::string> TMemSettingsStore::Read(const std::string& section,
                                                   const std::string& name) const {
  if (const TSection* s = Find(section))
    for (const auto& [n, v] : s->Values)
      if (SameText(n, name)) return v;
  return std::nullopt;
}

void TMemSettingsStore::Write(const std::string& section, const std::string& name, const std::string& value) {
  TSection* s = Find(section);
  if (!s) {
    FSections.push_back({section, {}});
    s = &FSections.back();
  }
  for (auto& [n, v] : s->Values)
    if (SameText(n, name)) {
      v = value;
      return;
    }
  s->Values.emplace_back(name, value);
}

bool TMemSettingsStore::SectionExists(const std::string& section) const {
  return Find(section) != nullptr;
}

std::vector<std::string> TMemSettingsStore::ReadSection(const std::string& section) const {
  std::vector<std::string> names;
  if (const TSection* s = Find(section))
    for (const auto& nv : s->Values) names.push_back(nv.first);
  return names;
}

std::vector<std::string> TMemSettingsStore::ReadSections() const {
  std::vector<std::string> names;
  for (const auto& s : FSections) names.push_back(s.Name);
  return names;
}

void TMemSettingsStore::EraseSection(const std::string& section) {
  FSections.erase(std::remove_if(FSections.begin(), FSections.end(),
                                 [&](const TSection& s) { return SameText(s.Name, section); }),
                  FSections.end());
}

void TMemSettingsStore::DeleteKey(const std::string& section, const std::string& name) {
  if (TSection* s = Find(section))
    s->Values.erase(std::remove_if(s->Values.begin(), s->Values.end(),
                                   [&](const auto& nv) { return SameText(nv.first, name); }),
                    s->Values.end());
}

} // namespace vapra
