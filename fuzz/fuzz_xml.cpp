// Arbitrary bytes as a document: loading never crashes, reads return values or defaults, and whatever
// loads saves into text that loads again to the same document.
#include "core/files/XMLFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using vapra::TXMLFile;
using vapra::TXMLNode;

void Require(bool ok) {
  if (!ok) std::abort();
}

void ReadValues(TXMLFile& file, TXMLNode node) {
  int count = 0;
  for (TXMLNode child = node.first_child(); child && count < 64; child = child.next_sibling(), ++count) {
    const std::string name = child.name();
    const std::string text = file.ReadString(node, name, "default");
    Require(file.ReadStatus() == vapra::xrsNone || text == "default");
    (void)file.ReadFloat(node, name, 1.5);
    (void)file.ReadInteger(node, name, 7);
    (void)file.ReadBool(node, name, true);
    (void)file.ReadAttr(child, "units", "");
    (void)file.ReadAttrFloat(child, "value", 0.0);
    (void)file.ReadAttrInt(child, "n", 0);
    (void)file.GetNodes(node, name);
  }
}

void Walk(TXMLFile& file) {
  static const vapra::TXMLPath paths[] = {{"datafile"},
                                          {"datafile", "fileprops"},
                                          {"datafile", "vapra", "coil"},
                                          {"datafile", "vapra", "coil", "fat"},
                                          {"datafile", "vapra", "coil", "air"},
                                          {"datafile", "vapra", "coil", "condsteam"},
                                          {"makers"},
                                          {"r"}};
  for (const auto& path : paths) {
    TXMLNode node = file.GetNode(path, false);
    if (node) ReadValues(file, node);
  }
  if (TXMLNode root = file.DocumentElement()) {
    ReadValues(file, root);
    for (TXMLNode child : root.children()) ReadValues(file, child);
    std::vector<std::string> list;
    file.ReadList(root, "maker", "name", list);
    (void)file.FindItem(root, "maker", "name", "Acme", false);
    (void)file.CheckDocument("datafile", "Vapra", "");
    (void)file.ReadAttrAt(root, {"vapra", "coil"}, "caption", "");
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  TXMLFile file;
  file.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(file.ReadStatus() == vapra::xrsNone || file.ReadStatus() == vapra::xrsInvalidFormat);
  Require(file.ReadStatus() == vapra::xrsNone || !file.DocumentElement());
  // A refused text always says why, in one line: "empty file" or "not a well-formed XML file: ... at line L".
  const std::string& why = file.LoadError();
  Require((file.ReadStatus() == vapra::xrsNone) == why.empty());
  Require(why.empty() || why == "empty file" ||
          (why.starts_with("not a well-formed XML file: ") && why.find(" at line ") != std::string::npos));
  Require(why.find('\n') == std::string::npos);
  Walk(file);
  if (file.ReadStatus() == vapra::xrsInvalidFormat && !file.DocumentElement()) return 0;

  // Writing into the loaded tree keeps it savable, and a saved document loads back as itself.
  TXMLNode coil = file.GetNode(file.DocumentElement(), {"vapra", "coil"}, true);
  file.WriteFloat(coil, "dutyfactor", file.ReadFloat(coil, "dutyfactor", 1.0), "%0.3f", true);
  file.WriteString(coil, "note", file.ReadString(coil, "note", "<&>"), true);
  const std::string saved = file.SaveToText();
  TXMLFile again;
  again.LoadFromText(saved);
  Require(again.ReadStatus() == vapra::xrsNone);
  Require(again.SaveToText() == saved);
  return 0;
}
