#include "core/files/IniFiles.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/files/AtomicFile.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

namespace vapra {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((n == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += n + 1;
  }
  return true;
}

// File bytes as UTF-8 text: a byte order mark is dropped, and text that is not UTF-8 is taken as code
// page 1252 (files written by the Windows programs).
std::string DecodeFileText(std::string_view bytes, bool* hadBom = nullptr) {
  const bool bom = bytes.substr(0, Utf8Bom.size()) == Utf8Bom;
  if (hadBom) *hadBom = bom;
  if (bom) bytes.remove_prefix(Utf8Bom.size());
  return IsValidUtf8(bytes) ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

// The lines of text (CR LF, LF or CR ends), as views into it.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1));
  }
  return lines;
}

// A trimmed "[name]" line gives the trimmed name.
bool SectionLine(std::string_view trimmed, std::string& name) {
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return false;
  name = Trim(trimmed.substr(1, trimmed.size() - 2));
  return true;
}

bool IsBlankText(std::string_view s) {
  return Trim(s).empty();
}

// At most max bytes, not ending inside a UTF-8 sequence.
std::string CutUtf8(std::string s, std::size_t max) {
  if (s.size() <= max) return s;
  std::size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  s.resize(n);
  return s;
}

// Names as the profile functions return them: each ended by a zero byte in a buffer of bufferSize
// bytes that ends with a second zero; a list too long for it is cut, the last name possibly in part.
std::vector<std::string> ThroughListBuffer(const std::vector<std::string>& names, std::size_t bufferSize) {
  std::vector<std::string> out;
  const std::size_t room = bufferSize - 2; // bytes of names and their terminators when cut
  std::size_t used = 0;
  std::size_t total = 1;
  for (const auto& n : names) total += n.size() + 1;
  const bool cut = total > bufferSize;
  for (const auto& n : names) {
    if (n.empty()) continue;
    if (cut && used + n.size() > room) {
      if (used < room) out.push_back(CutUtf8(n, room - used));
      break;
    }
    out.push_back(n);
    used += n.size() + 1;
    if (cut && used >= room) break;
  }
  return out;
}

// --- The file as TIniFile sees it: its raw lines, kept as they are except those it writes --------

struct TProfileLine {
  bool IsSection = false;
  bool IsKey = false;
  std::string Name; // section or key name, trimmed
  std::string Value;
};

TProfileLine ClassifyLine(std::string_view raw) {
  TProfileLine l;
  const std::string t = Trim(raw);
  if (t.empty() || t.front() == ';') return l;
  if (SectionLine(t, l.Name)) {
    l.IsSection = true;
    return l;
  }
  l.IsKey = SplitNameValue(t, l.Name, l.Value);
  return l;
}

class TProfileDoc {
public:
  explicit TProfileDoc(const std::string& path) {
    std::optional<std::string> bytes;
    try {
      bytes = ReadRegularFileIfExists(path, kIniFileKind);
    } catch (const EFileReadError&) {
      FReadable = false;
      return;
    }
    if (!bytes) return;
    if (bytes->find("\r\n") == std::string::npos && bytes->find('\n') != std::string::npos) FEol = "\n";
    const std::string text = DecodeFileText(*bytes, &FBom);
    for (std::string_view raw : SplitLines(text)) {
      FLines.emplace_back(raw);
      FInfo.push_back(ClassifyLine(raw));
    }
  }

  // False when the file exists but could not be read: it must not be rewritten from what was read.
  bool Readable() const { return FReadable; }
  std::size_t Count() const { return FLines.size(); }
  const TProfileLine& Info(std::size_t i) const { return FInfo[i]; }

  // Every section of that name as [header, end) line ranges, in file order.
  std::vector<std::pair<std::size_t, std::size_t>> Sections(std::string_view name) const {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (std::size_t i = 0; i < FInfo.size(); ++i)
      if (FInfo[i].IsSection && SameText(FInfo[i].Name, name)) ranges.push_back({i, SectionEnd(i)});
    return ranges;
  }

  std::optional<std::pair<std::size_t, std::size_t>> FirstSection(std::string_view name) const {
    auto ranges = Sections(name);
    if (ranges.empty()) return std::nullopt;
    return ranges.front();
  }

  std::optional<std::size_t> FindKey(std::pair<std::size_t, std::size_t> range, std::string_view name) const {
    for (std::size_t i = range.first + 1; i < range.second; ++i)
      if (FInfo[i].IsKey && SameText(FInfo[i].Name, name)) return i;
    return std::nullopt;
  }

  std::vector<std::string> SectionNames() const {
    std::vector<std::string> names;
    for (const auto& l : FInfo)
      if (l.IsSection) names.push_back(l.Name);
    return names;
  }

  std::vector<std::string> KeyNames(std::pair<std::size_t, std::size_t> range) const {
    std::vector<std::string> names;
    for (std::size_t i = range.first + 1; i < range.second; ++i)
      if (FInfo[i].IsKey && !FInfo[i].Name.empty()) names.push_back(FInfo[i].Name);
    return names;
  }

  void Replace(std::size_t i, std::string raw) {
    FInfo[i] = ClassifyLine(raw);
    FLines[i] = std::move(raw);
  }

  void Insert(std::size_t i, std::string raw) {
    FInfo.insert(FInfo.begin() + static_cast<std::ptrdiff_t>(i), ClassifyLine(raw));
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(i), std::move(raw));
  }

  void Erase(std::size_t first, std::size_t last) {
    FInfo.erase(FInfo.begin() + static_cast<std::ptrdiff_t>(first),
                FInfo.begin() + static_cast<std::ptrdiff_t>(last));
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(first),
                 FLines.begin() + static_cast<std::ptrdiff_t>(last));
  }

  bool LastLineBlank() const { return !FLines.empty() && IsBlankText(FLines.back()); }

  // Index after the last non-blank line of the section starting at header.
  std::size_t AppendPoint(std::pair<std::size_t, std::size_t> range) const {
    std::size_t at = range.first + 1;
    for (std::size_t i = range.first + 1; i < range.second; ++i)
      if (!IsBlankText(FLines[i])) at = i + 1;
    return at;
  }

  std::string Bytes() const {
    std::string s = FBom ? std::string(Utf8Bom) : std::string();
    for (const auto& l : FLines) {
      s += l;
      s += FEol;
    }
    return s;
  }

private:
  std::size_t SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < FInfo.size() && !FInfo[i].IsSection) ++i;
    return i;
  }

  std::vector<std::string> FLines;
  std::vector<TProfileLine> FInfo;
  std::string FEol = "\r\n";
  bool FBom = false;
  bool FReadable = true;
};

std::string WriteErrorText(const std::string& fileName) {
  return Format("Unable to write to %s", fileName);
}

// Significant digits with the decimal exponent exp of the first, in fixed notation.
std::string FixedDigits(const std::string& digits, int exp) {
  if (exp < 0) return "0." + std::string(static_cast<std::size_t>(-exp - 1), '0') + digits;
  const std::size_t intDigits = static_cast<std::size_t>(exp) + 1;
  if (digits.size() <= intDigits) return digits + std::string(intDigits - digits.size(), '0');
  return digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

// General format with 15 significant digits: fixed notation for 1E-5 <= |v| < 1E15, else "d.dddE[-]x".
std::string FloatToStrGeneral(double v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  if (v == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exp = 0;
  std::string_view expText = sci.substr(e + 1);
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exp);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exp >= -5 && exp < 15) {
    out += FixedDigits(digits, exp);
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exp);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

} // namespace

// --- TCustomIniFile ------------------------------------------------------------------------------

bool TCustomIniFile::SectionExists(std::string_view Section) const {
  return !ReadSection(Section).empty();
}

bool TCustomIniFile::ValueExists(std::string_view Section, std::string_view Name) const {
  for (const auto& n : ReadSection(Section))
    if (SameText(n, Name)) return true;
  return false;
}

int TCustomIniFile::ReadInteger(std::string_view Section, std::string_view Name, int Default) const {
  int value = 0;
  return TryStrToInt(ReadString(Section, Name, ""), value, true) ? value : Default;
}

void TCustomIniFile::WriteInteger(std::string_view Section, std::string_view Name, int Value) {
  WriteString(Section, Name, std::to_string(Value));
}

bool TCustomIniFile::ReadBool(std::string_view Section, std::string_view Name, bool Default) const {
  return ReadInteger(Section, Name, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view Section, std::string_view Name, bool Value) {
  WriteString(Section, Name, Value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view Section, std::string_view Name, double Default) const {
  const std::string text = ReadString(Section, Name, "");
  double value = 0;
  return !text.empty() && TryStrToFloat(text, value) ? value : Default;
}

void TCustomIniFile::WriteFloat(std::string_view Section, std::string_view Name, double Value) {
  WriteString(Section, Name, FloatToStrGeneral(Value));
}

TDateTime TCustomIniFile::ReadDate(std::string_view Section, std::string_view Name, TDateTime Default) const {
  TDateTime value = 0;
  return TryStrToDate(ReadString(Section, Name, ""), value) ? value : Default;
}

TDateTime TCustomIniFile::ReadTime(std::string_view Section, std::string_view Name, TDateTime Default) const {
  TDateTime value = 0;
  return TryStrToTime(ReadString(Section, Name, ""), value) ? value : Default;
}

TDateTime TCustomIniFile::ReadDateTime(std::string_view Section, std::string_view Name,
                                       TDateTime Default) const {
  TDateTime value = 0;
  return TryStrToDateTime(ReadString(Section, Name, ""), value) ? value : Default;
}

void TCustomIniFile::WriteDate(std::string_view Section, std::string_view Name, TDateTime Value) {
  WriteString(Section, Name, DateToStr(Value));
}

void TCustomIniFile::WriteTime(std::string_view Section, std::string_view Name, TDateTime Value) {
  WriteString(Section, Name, TimeToStr(Value));
}

void TCustomIniFile::WriteDateTime(std::string_view Section, std::string_view Name, TDateTime Value) {
  WriteString(Section, Name, DateTimeToStr(Value));
}

std::vector<std::uint8_t> TCustomIniFile::ReadBinaryStream(std::string_view Section,
                                                           std::string_view Name) const {
  const std::string text = ReadString(Section, Name, "");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) break;
    bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
  }
  return bytes;
}

void TCustomIniFile::WriteBinaryStream(std::string_view Section, std::string_view Name,
                                       std::span<const std::uint8_t> Data) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(Data.size() * 2);
  for (std::uint8_t b : Data) {
    text += Hex[b >> 4];
    text += Hex[b & 15];
  }
  WriteString(Section, Name, text);
}

// --- TIniFile ------------------------------------------------------------------------------------

std::string TIniFile::ReadString(std::string_view Section, std::string_view Name,
                                 std::string_view Default) const {
  if (IsBlankText(Section) || IsBlankText(Name)) return std::string(Default);
  TProfileDoc doc(FileName());
  auto section = doc.FirstSection(Section);
  if (!section) return std::string(Default);
  auto key = doc.FindKey(*section, Name);
  if (!key) return std::string(Default);
  return CutUtf8(doc.Info(*key).Value, MaxValueLength);
}

void TIniFile::WriteValues(std::string_view RawSection,
                           const std::vector<std::pair<std::string, std::string>>& AllValues) {
  // A blank section or name can never be read back (reads give the default): nothing is written.
  std::vector<std::pair<std::string, std::string>> Values;
  for (const auto& value : AllValues)
    if (!IsBlankText(value.first)) Values.push_back(value);
  if (IsBlankText(RawSection) || Values.empty()) return;
  const std::string Section = EncodeLineBreaks(RawSection);
  TProfileDoc doc(FileName());
  if (!doc.Readable()) throw EIniFileException(WriteErrorText(FileName()));
  auto section = doc.FirstSection(Section);
  if (!section) {
    // A new section goes to the end, after an empty line.
    if (doc.Count() > 0 && !doc.LastLineBlank()) doc.Insert(doc.Count(), "");
    const std::size_t at = doc.Count();
    doc.Insert(at, "[" + std::string(Section) + "]");
    section = std::make_pair(at, at + 1);
  }
  for (const auto& [rawName, value] : Values) {
    const std::string name = EncodeLineBreaks(rawName);
    std::string line = name + "=" + EncodeLineBreaks(value);
    if (auto key = doc.FindKey(*section, name)) {
      doc.Replace(*key, std::move(line));
    } else {
      const std::size_t at = doc.AppendPoint(*section);
      doc.Insert(at, std::move(line));
      ++section->second;
    }
  }
  try {
    AtomicWriteFile(FileName(), doc.Bytes());
  } catch (const std::exception&) {
    throw EIniFileException(WriteErrorText(FileName()));
  }
}

void TIniFile::WriteString(std::string_view Section, std::string_view Name, std::string_view Value) {
  WriteValues(Section, {{std::string(Name), std::string(Value)}});
}

std::vector<std::string> TIniFile::ReadSection(std::string_view Section) const {
  if (IsBlankText(Section)) return {};
  TProfileDoc doc(FileName());
  auto section = doc.FirstSection(Section);
  if (!section) return {};
  return ThroughListBuffer(doc.KeyNames(*section), ListBufferSize);
}

std::vector<std::string> TIniFile::ReadSections() const {
  TProfileDoc doc(FileName());
  return ThroughListBuffer(doc.SectionNames(), ListBufferSize);
}

std::vector<std::string> TIniFile::ReadSectionValues(std::string_view Section) const {
  std::vector<std::string> lines;
  if (IsBlankText(Section)) return lines;
  TProfileDoc doc(FileName());
  auto section = doc.FirstSection(Section);
  if (!section) return lines;
  for (const auto& name : ThroughListBuffer(doc.KeyNames(*section), ListBufferSize)) {
    auto key = doc.FindKey(*section, name);
    lines.push_back(name + "=" + (key ? CutUtf8(doc.Info(*key).Value, MaxValueLength) : std::string()));
  }
  return lines;
}

void TIniFile::EraseSection(std::string_view Section) {
  TProfileDoc doc(FileName());
  if (!doc.Readable()) throw EIniFileException(WriteErrorText(FileName()));
  auto ranges = doc.Sections(Section);
  if (ranges.empty()) return;
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) doc.Erase(it->first, it->second);
  try {
    AtomicWriteFile(FileName(), doc.Bytes());
  } catch (const std::exception&) {
    throw EIniFileException(WriteErrorText(FileName()));
  }
}

void TIniFile::DeleteKey(std::string_view Section, std::string_view Name) {
  TProfileDoc doc(FileName());
  auto section = doc.FirstSection(Section);
  if (!section) return; // an unreadable file shows no sections, so nothing is rewritten
  bool changed = false;
  while (auto key = doc.FindKey(*section, Name)) {
    doc.Erase(*key, *key + 1);
    --section->second;
    changed = true;
  }
  if (!changed) return;
  try {
    AtomicWriteFile(FileName(), doc.Bytes());
  } catch (const std::exception&) {
    // A key that cannot be deleted simply stays.
  }
}

// --- TwIniFile -----------------------------------------------------------------------------------

void TwIniFile::WriteSectionValues(std::string_view Section, const std::vector<std::string>& List) {
  std::vector<std::pair<std::string, std::string>> values;
  std::string name, value;
  for (const auto& line : List)
    if (SplitNameValue(line, name, value)) values.emplace_back(name, value);
  if (!values.empty()) WriteValues(Section, values);
}

// --- TMemIniFile ---------------------------------------------------------------------------------

TMemIniFile::TMemIniFile(std::string FileName) : TCustomIniFile(std::move(FileName)) {
  const std::string& path = this->FileName();
  if (path.empty()) return;
  std::optional<std::string> bytes;
  try {
    bytes = ReadRegularFileIfExists(path, kIniFileKind);
  } catch (const EFileReadError& e) {
    throw EIniFileException(e.what());
  }
  if (!bytes) return;
  SetText(*bytes);
  FModified = false;
}

void TMemIniFile::Clear() {
  FModified = FModified || !FSections.Empty();
  FSections.Clear();
  FSectionLines.clear();
}

void TMemIniFile::SetText(std::string_view Bytes) {
  Clear();
  THashedStringList* current = nullptr;
  std::string name;
  const std::string text = DecodeFileText(Bytes);
  for (std::string_view raw : SplitLines(text)) {
    std::string line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (SectionLine(line, name)) {
      current = &AddSection(name);
      continue;
    }
    if (!current) continue;
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos)
      line = Trim(std::string_view(line).substr(0, eq)) + "=" + Trim(std::string_view(line).substr(eq + 1));
    current->Add(std::move(line));
  }
  FModified = true;
}

std::string TMemIniFile::GetText() const {
  std::string text;
  for (std::size_t i = 0; i < FSections.Count(); ++i) {
    text += "[" + FSections[i] + "]\r\n";
    text += FSectionLines[i].Text();
    text += "\r\n";
  }
  return text;
}

int TMemIniFile::SectionIndex(std::string_view Section) const {
  return FSections.IndexOf(Section);
}

THashedStringList& TMemIniFile::AddSection(std::string_view Section) {
  FSections.Add(std::string(Section));
  FSectionLines.emplace_back();
  return FSectionLines.back();
}

std::string TMemIniFile::ReadString(std::string_view Section, std::string_view Name,
                                    std::string_view Default) const {
  const int s = SectionIndex(Section);
  if (s < 0) return std::string(Default);
  const THashedStringList& lines = FSectionLines[static_cast<std::size_t>(s)];
  const int k = lines.IndexOfName(Name);
  return k < 0 ? std::string(Default) : lines.ValueFromIndex(static_cast<std::size_t>(k));
}

void TMemIniFile::WriteString(std::string_view RawSection, std::string_view RawName, std::string_view Value) {
  // Kept exactly as the file will hold it, so that reads before and after UpdateFile agree.
  const std::string Section = EncodeLineBreaks(RawSection), Name = EncodeLineBreaks(RawName);
  const int s = SectionIndex(Section);
  THashedStringList& lines = s < 0 ? AddSection(Section) : FSectionLines[static_cast<std::size_t>(s)];
  std::string line = Name + "=" + EncodeLineBreaks(Value);
  const int k = lines.IndexOfName(Name);
  if (k < 0)
    lines.Add(std::move(line));
  else
    lines.Put(static_cast<std::size_t>(k), std::move(line));
  FModified = true;
}

std::vector<std::string> TMemIniFile::ReadSection(std::string_view Section) const {
  std::vector<std::string> names;
  const int s = SectionIndex(Section);
  if (s < 0) return names;
  const THashedStringList& lines = FSectionLines[static_cast<std::size_t>(s)];
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    std::string name = lines.Names(i);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  return FSections.Lines();
}

std::vector<std::string> TMemIniFile::ReadSectionValues(std::string_view Section) const {
  const int s = SectionIndex(Section);
  return s < 0 ? std::vector<std::string>() : FSectionLines[static_cast<std::size_t>(s)].Lines();
}

void TMemIniFile::EraseSection(std::string_view Section) {
  for (int s = SectionIndex(Section); s >= 0; s = SectionIndex(Section)) {
    FSections.Delete(static_cast<std::size_t>(s));
    FSectionLines.erase(FSectionLines.begin() + s);
    FModified = true;
  }
}

void TMemIniFile::DeleteKey(std::string_view Section, std::string_view Name) {
  const int s = SectionIndex(Section);
  if (s < 0) return;
  THashedStringList& lines = FSectionLines[static_cast<std::size_t>(s)];
  for (int k = lines.IndexOfName(Name); k >= 0; k = lines.IndexOfName(Name)) {
    lines.Delete(static_cast<std::size_t>(k));
    FModified = true;
  }
}

bool TMemIniFile::ValueExists(std::string_view Section, std::string_view Name) const {
  const int s = SectionIndex(Section);
  return s >= 0 && FSectionLines[static_cast<std::size_t>(s)].IndexOfName(Name) >= 0;
}

void TMemIniFile::UpdateFile() {
  AtomicWriteFile(FileName(), GetText());
  FModified = false;
}

} // namespace vapra
