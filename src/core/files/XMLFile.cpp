#include "core/files/XMLFile.h"

#include "core/files/AtomicFile.h"
#include "core/platform/MessageSink.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

namespace vapra {

namespace {

// As a fragment, the parser keeps text outside the root element, which then refuses the file: a file
// of the older binary format must never pass for XML because some "<x>" occurs in its data.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_fragment;

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// A default passes through text like a stored value: general format, 15 significant digits.
std::string FloatText15(double value) {
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string IntText(int value) {
  char buf[16];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, ec == std::errc() ? end : buf);
}

// Element and attribute names this class creates must keep the saved file well-formed.
bool IsNameStart(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}
bool IsNameChar(unsigned char c) {
  return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool IsValidName(std::string_view name) {
  if (name.empty() || !IsNameStart(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name.substr(1))
    if (!IsNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

// The first child element of exactly that name.
TXMLNode FirstChild(TXMLNode node, const std::string& name) {
  for (TXMLNode c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && std::strcmp(c.name(), name.c_str()) == 0) return c;
  return {};
}

TXMLNode AppendElement(TXMLNode parent, const std::string& name) {
  if (!parent || !IsValidName(name)) return {};
  return parent.append_child(name.c_str());
}

enum class TElementText { etText, etEmpty, etComplex, etTooLong };

// An element's value is the text of its single text child; no text, or anything else, is no value.
TElementText ElementText(TXMLNode element, std::string& text) {
  const TXMLNode child = element.first_child();
  if (!child) return TElementText::etEmpty;
  if (child.next_sibling()) return TElementText::etComplex;
  if (child.type() != pugi::node_pcdata && child.type() != pugi::node_cdata) return TElementText::etComplex;
  const std::string_view value = child.value();
  if (value.size() > kMaxXmlValueLength) return TElementText::etTooLong;
  text = value;
  return text.empty() ? TElementText::etEmpty : TElementText::etText;
}

// One root element and nothing but markup around it: what a saved document looks like. The parser
// alone would also accept several top-level elements or stray text.
bool IsWellFormedDocument(const pugi::xml_document& doc) {
  int elements = 0;
  for (TXMLNode c = doc.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element)
      ++elements;
    else if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
      return false;
  }
  return elements == 1;
}

bool IsUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t len = c < 0x80           ? 1
                            : (c >> 5) == 0x6  ? 2
                            : (c >> 4) == 0xE  ? 3
                            : (c >> 3) == 0x1E ? 4
                                               : 0;
    if (len == 0 || (len == 2 && c < 0xC2) || i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

// The encoding named in a leading XML declaration, or empty.
std::string_view DeclaredEncoding(std::string_view text) {
  if (!text.starts_with("<?xml")) return {};
  const std::string_view decl = text.substr(0, text.find("?>"));
  const auto name = decl.find("encoding");
  if (name == std::string_view::npos) return {};
  const auto open = decl.find_first_of("\"'", name);
  if (open == std::string_view::npos) return {};
  const auto close = decl.find(decl[open], open + 1);
  if (close == std::string_view::npos) return {};
  return decl.substr(open + 1, close - open - 1);
}

// Documents of 8-bit programs hold code page 1252 text: read them so when they say so (a Windows or
// Latin-1 encoding, which such programs wrote for 1252 alike), or when they name no encoding and are
// not UTF-8. Byte-order marks and UTF-16/32 are left to the parser.
bool IsCp1252Document(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF") || text.find('\0') != std::string_view::npos) return false;
  static constexpr std::string_view names[] = {"windows-1252", "cp1252", "iso-8859-1", "latin1", "latin-1"};
  const std::string_view encoding = DeclaredEncoding(text);
  if (encoding.empty()) return !IsUtf8(text);
  for (std::string_view n : names)
    if (SameText(encoding, n)) return true;
  return false;
}

// The line (1-based) of a byte offset into text.
std::size_t LineAt(std::string_view text, std::ptrdiff_t offset) {
  const std::size_t end = offset < 0 ? 0 : std::min(text.size(), static_cast<std::size_t>(offset));
  return 1 + static_cast<std::size_t>(
                 std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::string NotWellFormed(std::string_view reason, std::size_t line) {
  return "not a well-formed XML file: " + std::string(reason) + " at line " + std::to_string(line);
}

// Text that a save and a load would not give back as it is. A save writes line breaks, tabs and blanks
// as they stand, and the parser reads them back its own way: a line break as "\n" in text and as a
// blank in an attribute, text of blanks alone as nothing. A character reference ("&#13;", "&#9;",
// "&#32;") can put any of them into a value, and a null one ("&#0;") ends the value where it stands,
// leaving an empty text node when it opens the text. Such text also turns off the indentation of the
// elements after it on the next save, so that saved text would not save again as itself. A loaded
// document therefore holds its text as the next load would read it.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// "\r\n" and a lone "\r" become "\n", as the parser reads a line break.
std::string TextAsReloaded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

// Tabs and line breaks in an attribute read back as blanks.
std::string AttributeAsReloaded(std::string_view text) {
  std::string out(text);
  std::replace_if(
      out.begin(), out.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return out;
}

void NormaliseLoadedText(TXMLNode node) {
  for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
    if (std::strpbrk(a.value(), "\t\r\n") != nullptr) a.set_value(AttributeAsReloaded(a.value()).c_str());
  for (TXMLNode c = node.first_child(); c;) {
    const TXMLNode next = c.next_sibling();
    if (c.type() == pugi::node_pcdata && IsBlank(c.value()))
      node.remove_child(c);
    else if (c.type() == pugi::node_cdata && *c.value() == '\0')
      node.remove_child(c);
    else if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) &&
             std::strchr(c.value(), '\r') != nullptr)
      c.set_value(TextAsReloaded(c.value()).c_str());
    else if (c.type() == pugi::node_element)
      NormaliseLoadedText(c);
    c = next;
  }
}

// Why a parsed document is no saved document (see IsWellFormedDocument), or empty.
std::string DocumentShapeError(const pugi::xml_document& doc, std::string_view text) {
  int elements = 0;
  for (TXMLNode c = doc.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_element && ++elements > 1)
      return NotWellFormed("a second root element", LineAt(text, c.offset_debug()));
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      // The line of the text itself, not of the line break before it.
      const std::string_view value = c.value();
      const std::size_t lead = std::min(value.find_first_not_of(" \t\r\n"), value.size());
      return NotWellFormed("text outside the root element",
                           LineAt(text, c.offset_debug() + static_cast<std::ptrdiff_t>(lead)));
    }
  }
  return elements == 1 ? std::string()
                       : NotWellFormed("no root element", LineAt(text, std::ptrdiff_t(text.size())));
}

class TStringWriter : public pugi::xml_writer {
public:
  explicit TStringWriter(std::string& out) : FOut(out) {}
  void write(const void* data, std::size_t size) override {
    FOut.append(static_cast<const char*>(data), size);
  }

private:
  std::string& FOut;
};

} // namespace

// ---- document level

TXMLFile::TXMLFile() = default;

TXMLFile::TXMLFile(const std::filesystem::path& FileName) : TXMLFile(FileName, kXmlDocumentKind) {}

TXMLFile::TXMLFile(const std::filesystem::path& FileName, const TFileKind& Kind)
    : FFileName(FileName), FKind(Kind) {
  LoadFile();
}

TXMLFile::TXMLFile(const std::filesystem::path& FileName, TXMLNode& Root, bool ClearAfterLoad)
    : TXMLFile(FileName, Root, ClearAfterLoad, kXmlDocumentKind) {}

TXMLFile::TXMLFile(const std::filesystem::path& FileName, TXMLNode& Root, bool ClearAfterLoad,
                   const TFileKind& Kind)
    : FFileName(FileName), FKind(Kind) {
  Root = TXMLNode();
  LoadFile();
  if (FReadStatus != xrsNone) return;
  Root = DocumentElement();
  if (ClearAfterLoad) {
    Clear();
    Root = TXMLNode();
  }
}

void TXMLFile::LoadFile() {
  FReadStatus = xrsNone;
  FLoadError.clear();
  FDocument.reset();
  if (FFileName.empty()) return;
  std::optional<std::string> bytes;
  try {
    bytes = ReadRegularFileIfExists(FFileName, FKind);
  } catch (const EFileReadError& e) {
    FLoadError = e.what();
    FReadStatus = xrsInvalidFormat;
    return;
  }
  if (bytes) LoadFromText(*bytes);
}

void TXMLFile::LoadFromText(std::string_view Text) {
  FReadStatus = xrsNone;
  FLoadError.clear();
  if (Text.empty()) {
    FDocument.reset();
    FReadStatus = xrsInvalidFormat;
    FLoadError = "empty file";
    return;
  }
  pugi::xml_parse_result result;
  std::string utf8;
  if (IsCp1252Document(Text)) {
    utf8 = Cp1252ToUtf8(Text);
    result = FDocument.load_buffer(utf8.data(), utf8.size(), kParseOptions, pugi::encoding_utf8);
  } else {
    result = FDocument.load_buffer(Text.data(), Text.size(), kParseOptions, pugi::encoding_auto);
  }
  const std::string_view parsed = utf8.empty() ? Text : std::string_view(utf8);
  if (!result)
    FLoadError = NotWellFormed(result.description(), LineAt(parsed, result.offset));
  else if (!IsWellFormedDocument(FDocument))
    FLoadError = DocumentShapeError(FDocument, parsed);
  if (FLoadError.empty()) NormaliseLoadedText(FDocument.document_element());
  SetLoaded(FLoadError.empty());
}

void TXMLFile::SetLoaded(bool ok) {
  if (ok) return;
  FDocument.reset();
  FReadStatus = xrsInvalidFormat;
}

std::string TXMLFile::SaveToText() const {
  std::string out(kDeclaration);
  TStringWriter writer(out);
  FDocument.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out;
}

bool TXMLFile::CheckDocument(const std::string& RootName, const std::string& ProgramName,
                             const std::string& Version) {
  FReadStatus = xrsNone;
  const TXMLNode root = DocumentElement();
  if (!root) {
    FReadStatus = xrsInvalidFormat;
    return false;
  }
  if (!SameText(root.name(), RootName)) return false;
  if (!ProgramName.empty() && !SameText(root.attribute("program").value(), ProgramName)) return false;
  if (!Version.empty() && !SameText(root.attribute("version").value(), Version)) return false;
  return true;
}

TXMLNode TXMLFile::NewDocument(const std::string& RootName, const std::string& ProgramName,
                               const std::string& Version) {
  Clear();
  TXMLNode root = AppendElement(FDocument, RootName);
  WriteAttr(root, "program", ProgramName);
  WriteAttr(root, "generator", std::string(Generator));
  WriteAttr(root, "version", Version);
  return root;
}

void TXMLFile::Clear() {
  FDocument.reset();
}

bool TXMLFile::Save() {
  if (FFileName.empty()) {
    ShowMessage("File name not known");
    return false;
  }
  AtomicWriteFile(FFileName, SaveToText());
  return true;
}

// ---- navigation

TXMLNode TXMLFile::GetNode(TXMLNode Node, const TXMLPath& Path, bool Create) {
  if (Path.empty()) return {};
  TXMLNode current = Node;
  std::size_t next = 0;
  if (!Node) {
    const TXMLNode root = DocumentElement();
    if (root && SameText(root.name(), Path[0])) {
      current = root;
    } else if (!Create) {
      return {};
    } else {
      current = FirstChild(FDocument, Path[0]);
      // A second top-level element would make the saved file unreadable.
      if (!current && !root) current = AppendElement(FDocument, Path[0]);
      if (!current) return {};
    }
    next = 1;
  }
  for (; next < Path.size(); ++next) {
    TXMLNode child = FirstChild(current, Path[next]);
    if (!child && Create) child = AppendElement(current, Path[next]);
    if (!child) return {};
    current = child;
  }
  return current;
}

TXMLNode TXMLFile::GetNode(const TXMLPath& Path, bool Create) {
  return GetNode(TXMLNode(), Path, Create);
}

TXMLNode TXMLFile::AddNode(TXMLNode Node, const std::string& Name) {
  return AppendElement(Node, Name);
}

TXMLNode TXMLFile::FindItem(TXMLNode Node, const std::string& ItemTag, const std::string& KeyName,
                            const std::string& KeyValue, bool Create) {
  if (!Node) return {};
  for (TXMLNode item : GetNodes(Node, ItemTag)) {
    std::string key;
    if (const TXMLNode keyNode = FirstChild(item, KeyName); keyNode) {
      if (ElementText(keyNode, key) != TElementText::etText) key.clear();
    }
    if (SameText(key, KeyValue)) return item;
  }
  if (!Create) return {};
  TXMLNode item = AddNode(Node, ItemTag);
  if (item) WriteString(item, KeyName, KeyValue, true);
  return item;
}

TXmlNodeVec TXMLFile::GetNodes(TXMLNode Node, const std::string& Name) const {
  TXmlNodeVec nodes;
  for (TXMLNode c = Node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && SameText(c.name(), Name)) nodes.push_back(c);
  return nodes;
}

void TXMLFile::ReadList(TXMLNode Node, const std::string& ItemTag, const std::string& KeyName,
                        std::vector<std::string>& List) {
  FReadStatus = xrsNone;
  List.clear();
  if (!Node) {
    FReadStatus = xrsWrongType;
    return;
  }
  if (!Node.first_child()) {
    FReadStatus = xrsNotFound;
    return;
  }
  for (TXMLNode item : GetNodes(Node, ItemTag)) {
    const TXMLNode keyNode = FirstChild(item, KeyName);
    if (!keyNode) continue;
    std::string text;
    if (const TElementText kind = ElementText(keyNode, text);
        kind == TElementText::etComplex || kind == TElementText::etTooLong) {
      List.clear();
      FReadStatus = xrsWrongType;
      return;
    }
    List.push_back(std::move(text));
  }
}

// ---- element values

std::string TXMLFile::ReadString(TXMLNode Node, const std::string& Name, const std::string& Default) {
  FReadStatus = xrsNone;
  if (!Node) {
    FReadStatus = xrsNoParent;
    return Default;
  }
  const TXMLNode child = FirstChild(Node, Name);
  if (!child) {
    FReadStatus = xrsNotFound;
    return Default;
  }
  std::string text;
  switch (ElementText(child, text)) {
  case TElementText::etText:
    return text;
  case TElementText::etTooLong:
    FReadStatus = xrsWrongType;
    return Default;
  default:
    FReadStatus = xrsValueMissing;
    return Default;
  }
}

double TXMLFile::ReadFloat(TXMLNode Node, const std::string& Name, double Default) {
  double value = 0;
  if (TryStrToFloat(ReadString(Node, Name, FloatText15(Default)), value)) return value;
  FReadStatus = xrsWrongType;
  return Default;
}

int TXMLFile::ReadInteger(TXMLNode Node, const std::string& Name, int Default) {
  int value = 0;
  if (TryStrToInt(ReadString(Node, Name, IntText(Default)), value)) return value;
  FReadStatus = xrsWrongType;
  return Default;
}

bool TXMLFile::ReadBool(TXMLNode Node, const std::string& Name, bool Default) {
  struct TWord {
    std::string_view Text;
    bool Value;
  };
  static constexpr TWord words[] = {{"true", true},   {"T", true},  {"Yes", true},
                                    {"false", false}, {"F", false}, {"No", false}};
  const std::string text = ReadString(Node, Name, "");
  for (const TWord& w : words)
    if (SameText(text, w.Text)) return w.Value;
  if (FReadStatus == xrsNone) FReadStatus = xrsWrongType;
  return Default;
}

TXMLNode TXMLFile::WriteString(TXMLNode Node, const std::string& Name, const std::string& Value, bool Reuse) {
  FWriteStatus = xwsNone;
  if (!Node) {
    FWriteStatus = xwsNoParent;
    return {};
  }
  TXMLNode element = Reuse ? FirstChild(Node, Name) : TXMLNode();
  if (!element) element = AppendElement(Node, Name);
  if (!element || element.type() != pugi::node_element) {
    FWriteStatus = xwsNotElement;
    return element;
  }
  while (TXMLNode c = element.first_child()) element.remove_child(c);
  if (!Value.empty()) element.append_child(pugi::node_pcdata).set_value(Value.c_str());
  return element;
}

TXMLNode TXMLFile::WriteFloat(TXMLNode Node, const std::string& Name, double Value, std::string_view Format,
                              bool Reuse) {
  return WriteString(Node, Name, vapra::Format(Format, Value), Reuse);
}

TXMLNode TXMLFile::WriteInteger(TXMLNode Node, const std::string& Name, int Value, bool Reuse) {
  return WriteString(Node, Name, IntText(Value), Reuse);
}

TXMLNode TXMLFile::WriteBool(TXMLNode Node, const std::string& Name, bool Value, bool Reuse) {
  return WriteString(Node, Name, Value ? "true" : "false", Reuse);
}

// ---- attributes

std::string TXMLFile::ReadAttr(TXMLNode Node, const std::string& Name, const std::string& Default) {
  FReadStatus = xrsNone;
  if (!Node) return Default;
  const std::string_view text = Node.attribute(Name.c_str()).value();
  if (text.empty()) {
    FReadStatus = xrsAttrMissing;
    return Default;
  }
  if (text.size() > kMaxXmlValueLength) {
    FReadStatus = xrsWrongType;
    return Default;
  }
  return std::string(text);
}

double TXMLFile::ReadAttrFloat(TXMLNode Node, const std::string& Name, double Default) {
  FReadStatus = xrsNone;
  double value = 0;
  if (TryStrToFloat(Node.attribute(Name.c_str()).value(), value)) return value;
  FReadStatus = xrsWrongType;
  return Default;
}

int TXMLFile::ReadAttrInt(TXMLNode Node, const std::string& Name, int Default) {
  FReadStatus = xrsNone;
  int value = 0;
  if (TryStrToInt(Node.attribute(Name.c_str()).value(), value)) return value;
  FReadStatus = xrsWrongType;
  return Default;
}

std::string TXMLFile::ReadAttrAt(TXMLNode Node, const TXMLPath& Path, const std::string& AttrName,
                                 const std::string& Default) {
  return ReadAttr(GetNode(Node, Path, false), AttrName, Default);
}

void TXMLFile::WriteAttr(TXMLNode Node, const std::string& Name, const std::string& Value) {
  if (!Node || !IsValidName(Name)) return;
  pugi::xml_attribute attr = Node.attribute(Name.c_str());
  if (!attr) attr = Node.append_attribute(Name.c_str());
  attr.set_value(Value.c_str());
}

} // namespace vapra
