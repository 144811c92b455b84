#include "core/files/HashedStringList.h"

#include <algorithm>

#include "core/text/TextUtils.h"

namespace vapra {

// --- TStringHash ---------------------------------------------------------------------------------

TStringHash::TStringHash(std::size_t Buckets) : FSize(Buckets == 0 ? 1 : Buckets) {}

std::uint32_t TStringHash::HashOf(std::string_view Key) {
  std::uint32_t h = 0;
  for (char c : Key) h = ((h << 2) | (h >> 30)) ^ static_cast<unsigned char>(c);
  return h;
}

void TStringHash::Add(std::string_view Key, int Value) {
  if (FBuckets.empty()) FBuckets.resize(FSize);
  FBuckets[BucketOf(Key)].push_back({std::string(Key), Value});
}

void TStringHash::Clear() {
  for (auto& chain : FBuckets) chain.clear();
}

void TStringHash::Remove(std::string_view Key) {
  if (FBuckets.empty()) return;
  auto& chain = FBuckets[BucketOf(Key)];
  auto it = std::find_if(chain.rbegin(), chain.rend(), [&](const TItem& i) { return i.Key == Key; });
  if (it != chain.rend()) chain.erase(std::next(it).base());
}

bool TStringHash::Modify(std::string_view Key, int Value) {
  if (FBuckets.empty()) return false;
  auto& chain = FBuckets[BucketOf(Key)];
  auto it = std::find_if(chain.rbegin(), chain.rend(), [&](const TItem& i) { return i.Key == Key; });
  if (it == chain.rend()) return false;
  it->Value = Value;
  return true;
}

int TStringHash::ValueOf(std::string_view Key) const {
  if (FBuckets.empty()) return -1;
  const auto& chain = FBuckets[BucketOf(Key)];
  auto it = std::find_if(chain.rbegin(), chain.rend(), [&](const TItem& i) { return i.Key == Key; });
  return it == chain.rend() ? -1 : it->Value;
}

// --- THashedStringList ---------------------------------------------------------------------------

THashedStringList::THashedStringList(std::vector<std::string> Lines) : FLines(std::move(Lines)) {}

int THashedStringList::Add(std::string Line) {
  FLines.push_back(std::move(Line));
  Changed();
  return static_cast<int>(FLines.size() - 1);
}

void THashedStringList::Insert(std::size_t Index, std::string Line) {
  Index = std::min(Index, FLines.size());
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(Index), std::move(Line));
  Changed();
}

void THashedStringList::Put(std::size_t Index, std::string Line) {
  FLines.at(Index) = std::move(Line);
  Changed();
}

void THashedStringList::Delete(std::size_t Index) {
  if (Index >= FLines.size()) return;
  FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(Index));
  Changed();
}

void THashedStringList::Clear() {
  FLines.clear();
  Changed();
}

void THashedStringList::Assign(std::vector<std::string> Lines) {
  FLines = std::move(Lines);
  Changed();
}

void THashedStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  Changed();
}

std::string THashedStringList::KeyOf(std::string_view S) const {
  return FCaseSensitive ? std::string(S) : UpperCase(S);
}

void THashedStringList::Changed() {
  FValueHashValid = false;
  FNameHashValid = false;
}

// Entries are added from the last line to the first: the hash finds later entries first, so equal
// keys resolve to the lowest index.
void THashedStringList::UpdateValueHash() const {
  if (FValueHashValid) return;
  FValueHash.Clear();
  for (std::size_t i = FLines.size(); i-- > 0;) FValueHash.Add(KeyOf(FLines[i]), static_cast<int>(i));
  FValueHashValid = true;
}

void THashedStringList::UpdateNameHash() const {
  if (FNameHashValid) return;
  FNameHash.Clear();
  for (std::size_t i = FLines.size(); i-- > 0;) {
    const std::string& line = FLines[i];
    std::size_t p = line.find(NameValueSeparator);
    if (p != std::string::npos)
      FNameHash.Add(KeyOf(std::string_view(line).substr(0, p)), static_cast<int>(i));
  }
  FNameHashValid = true;
}

int THashedStringList::IndexOf(std::string_view S) const {
  UpdateValueHash();
  return FValueHash.ValueOf(KeyOf(S));
}

int THashedStringList::IndexOfName(std::string_view Name) const {
  UpdateNameHash();
  return FNameHash.ValueOf(KeyOf(Name));
}

std::string THashedStringList::Names(std::size_t Index) const {
  const std::string& line = FLines.at(Index);
  std::size_t p = line.find(NameValueSeparator);
  return p == std::string::npos ? std::string() : line.substr(0, p);
}

std::string THashedStringList::ValueFromIndex(std::size_t Index) const {
  const std::string& line = FLines.at(Index);
  std::size_t p = line.find(NameValueSeparator);
  return p == std::string::npos ? std::string() : line.substr(p + 1);
}

std::string THashedStringList::Values(std::string_view Name) const {
  int i = IndexOfName(Name);
  return i < 0 ? std::string() : ValueFromIndex(static_cast<std::size_t>(i));
}

void THashedStringList::SetValue(std::string_view Name, std::string_view Value) {
  int i = IndexOfName(Name);
  if (Value.empty()) {
    if (i >= 0) Delete(static_cast<std::size_t>(i));
    return;
  }
  std::string line = std::string(Name) + NameValueSeparator + std::string(Value);
  if (i >= 0)
    Put(static_cast<std::size_t>(i), std::move(line));
  else
    Add(std::move(line));
}

std::string THashedStringList::Text() const {
  std::string text;
  for (const auto& line : FLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void THashedStringList::SetText(std::string_view Text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < Text.size()) {
    std::size_t end = Text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(Text.substr(start));
      break;
    }
    lines.emplace_back(Text.substr(start, end - start));
    start = end + ((Text[end] == '\r' && end + 1 < Text.size() && Text[end + 1] == '\n') ? 2 : 1);
  }
  Assign(std::move(lines));
}

} // namespace vapra
