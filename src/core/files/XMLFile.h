#pragma once
// TXMLFile: the one class through which documents (saved calculations, the coil-maker catalogue) are
// read and written. It owns a DOM document, loads it from a file, saves it back and offers typed
// element and attribute operations. Reads never fail: every read returns a default for a missing or
// malformed value and leaves a ReadStatus; element writes leave a WriteStatus.
//
// A TXMLFile lives for one open or save. Nodes it hands out are handles into its document: they stay
// valid while the object lives and until Clear/NewDocument/a new load discards the tree. A "none" node
// is a default-constructed TXMLNode (it tests false); every operation accepts it.
//
// Text is UTF-8 throughout. Numbers are written and read with "." as the decimal separator, whatever
// the process locale.
#include "core/files/AtomicFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vapra {

using TXMLNode = pugi::xml_node;
using TXmlNodeVec = std::vector<TXMLNode>;
// A path of element names, e.g. {"datafile", "vapra", "coil"}.
using TXMLPath = std::vector<std::string>;

// Result of the last read operation.
enum TXMLReadStatus : std::uint8_t {
  xrsNone = 0,          // "none"
  xrsInvalidFormat = 1, // "invalid file format": the file cannot be parsed, or no root element
  xrsNotFound = 2,      // "not found": no such child element; ReadList: the node has no children
  xrsWrongType = 3,     // "wrong type": a number/boolean conversion failed, or ReadList failed
  xrsNoParent = 4,      // "parent node not found": ReadString was given no node
  xrsValueMissing = 5,  // "value missing": the element holds no text, or holds sub-elements
  xrsAttrMissing = 6,   // "attribute missing": ReadAttr found the attribute absent or empty
};

// Result of the last element write.
enum TXMLWriteStatus : std::uint8_t {
  xwsNone = 0,       // "none"
  xwsNotElement = 1, // "not an element node": the element's text could not be set
  xwsNoParent = 2,   // "parent node not found": WriteString was given no node
};

// An XML document read from outside: far larger than any calculation or catalogue the program writes.
inline constexpr TFileKind kXmlDocumentKind{std::uintmax_t(16) << 20, "an XML document"};
// The longest element text or attribute value a read returns; longer values read as malformed (the
// default and ReadStatus 3). No value the program writes comes near it.
inline constexpr std::size_t kMaxXmlValueLength = std::size_t{64} * 1024;

class TXMLFile {
public:
  static constexpr std::array<std::string_view, 7> ReadStatusTexts{
      "none",          "invalid file format", "not found", "wrong type", "parent node not found",
      "value missing", "attribute missing"};
  static constexpr std::array<std::string_view, 3> WriteStatusTexts{"none", "not an element node",
                                                                    "parent node not found"};
  static constexpr std::string_view Generator = "Vantrel Software";

  // Empty document, no file name.
  TXMLFile();
  // Stores FileName and loads the file when it exists. A file that cannot be loaded leaves the
  // document empty and ReadStatus 1; a missing file is no error (ReadStatus 0, empty document). Only a
  // regular file within the size limit (kXmlDocumentKind unless a kind is given) is read, without
  // blocking; LoadError says why a file was refused.
  explicit TXMLFile(const std::filesystem::path& FileName);
  // The same with the size limit and the name of the kind of file (for the load error).
  TXMLFile(const std::filesystem::path& FileName, const TFileKind& Kind);
  // As above; when ReadStatus is 0 afterwards Root receives the root element (none for a missing
  // file). With ClearAfterLoad the document is then cleared and Root is set to none, because the
  // element it named no longer exists.
  TXMLFile(const std::filesystem::path& FileName, TXMLNode& Root, bool ClearAfterLoad);
  TXMLFile(const std::filesystem::path& FileName, TXMLNode& Root, bool ClearAfterLoad, const TFileKind& Kind);

  TXMLFile(const TXMLFile&) = delete;
  TXMLFile& operator=(const TXMLFile&) = delete;
  TXMLFile(TXMLFile&&) = delete;
  TXMLFile& operator=(TXMLFile&&) = delete;
  ~TXMLFile() = default;

  // ---- document level
  const std::filesystem::path& FileName() const { return FFileName; }
  void SetFileName(const std::filesystem::path& FileName) { FFileName = FileName; }
  pugi::xml_document& Document() { return FDocument; }
  const pugi::xml_document& Document() const { return FDocument; }
  // The root element, or none.
  TXMLNode DocumentElement() const { return FDocument.document_element(); }

  TXMLReadStatus ReadStatus() const { return FReadStatus; }
  TXMLWriteStatus WriteStatus() const { return FWriteStatus; }
  std::string_view ReadStatusText() const { return ReadStatusTexts[FReadStatus]; }
  std::string_view WriteStatusText() const { return WriteStatusTexts[FWriteStatus]; }
  // Why the last load left ReadStatus 1, one line: "empty file", "not a well-formed XML file: <reason> at
  // line L", or the read error naming the file ("Cannot read file ...: not a regular file (a FIFO)").
  // Empty after a successful load.
  const std::string& LoadError() const { return FLoadError; }

  // Replaces the document with the parsed text (same rules as loading a file: ReadStatus 0, or 1 and
  // an empty document when the text is not a well-formed document with one root element).
  void LoadFromText(std::string_view Text);
  // The document as Save writes it: XML declaration, UTF-8, two-space indentation, one element a line.
  std::string SaveToText() const;

  // ReadStatus := 0. No root element: ReadStatus 1, false. False when the root's name differs from
  // RootName, or (when given) its "program" attribute differs from ProgramName or its "version"
  // attribute from Version; all compared without regard to case.
  bool CheckDocument(const std::string& RootName, const std::string& ProgramName, const std::string& Version);
  // Clears, creates the root RootName with the attributes program, generator ("Vantrel Software") and
  // version, in that order; returns the root.
  TXMLNode NewDocument(const std::string& RootName, const std::string& ProgramName,
                       const std::string& Version);
  // Discards the whole tree.
  void Clear();
  // Writes the document to FileName through a temporary file renamed over the target, so a failed save
  // leaves the previous file as it was; true when written. An empty FileName shows "File name not known",
  // writes nothing and returns false. Throws EFileWriteError (files/AtomicFile.h) when the file cannot be
  // written; only a regular file is ever replaced.
  bool Save();

  // ---- navigation
  // Walks Path below Node: every name selects the first child element of exactly that name; with
  // Create a missing one is appended. Without Create a missing name yields none (and nothing is
  // created). A none Node means the document: Path[0] names the root element (matched without regard
  // to case); with Create an empty document receives the root Path[0]. A document whose root has
  // another name yields none: a document holds one root element only.
  TXMLNode GetNode(TXMLNode Node, const TXMLPath& Path, bool Create);
  // The same, starting at the document.
  TXMLNode GetNode(const TXMLPath& Path, bool Create);
  // Always appends a new child element Name (for repeated elements); none when Node is none.
  TXMLNode AddNode(TXMLNode Node, const std::string& Name);
  // The first child ItemTag whose sub-element KeyName has the text KeyValue (tag and text compared
  // without regard to case). When there is none and Create is set, appends a new ItemTag holding
  // KeyName = KeyValue.
  TXMLNode FindItem(TXMLNode Node, const std::string& ItemTag, const std::string& KeyName,
                    const std::string& KeyValue, bool Create);
  // All child elements named Name (without regard to case), in document order.
  TXmlNodeVec GetNodes(TXMLNode Node, const std::string& Name) const;
  // Clears List, then adds the text of the sub-element KeyName of every child ItemTag (tag compared
  // without regard to case; children without that sub-element are skipped). ReadStatus 2 when Node has
  // no children at all; ReadStatus 3 and an empty List when Node is none or a key holds sub-elements.
  void ReadList(TXMLNode Node, const std::string& ItemTag, const std::string& KeyName,
                std::vector<std::string>& List);

  // ---- element values (Node is the parent, Name the child element)
  // The text of the first child Name; Default (and the status) when Node is none (4), the child is
  // absent (2), or it holds no text or sub-elements (5).
  std::string ReadString(TXMLNode Node, const std::string& Name, const std::string& Default);
  // The default passes through text (15 significant digits) like a stored value, so a missing key
  // returns the default rounded to 15 digits. Text that is not a finite number: Default unchanged,
  // ReadStatus 3.
  double ReadFloat(TXMLNode Node, const std::string& Name, double Default);
  // Text that is not a decimal integer (or out of range): Default, ReadStatus 3.
  int ReadInteger(TXMLNode Node, const std::string& Name, int Default);
  // "true", "T", "Yes" -> true; "false", "F", "No" -> false (without regard to case); anything else
  // keeps Default (present text that is none of the six words: ReadStatus 3).
  bool ReadBool(TXMLNode Node, const std::string& Name, bool Default);

  // With Reuse the first existing child Name is overwritten, else (or when there is none) a new child
  // is appended; its content becomes the text Value. Returns the element (for adding attributes), or
  // none with WriteStatus 2 when Node is none.
  TXMLNode WriteString(TXMLNode Node, const std::string& Name, const std::string& Value, bool Reuse);
  // WriteString of Value formatted printf-style with Format ("%0.3f", "%0.6g", ...).
  TXMLNode WriteFloat(TXMLNode Node, const std::string& Name, double Value, std::string_view Format,
                      bool Reuse);
  // WriteString of "%d".
  TXMLNode WriteInteger(TXMLNode Node, const std::string& Name, int Value, bool Reuse);
  // WriteString of "true" or "false".
  TXMLNode WriteBool(TXMLNode Node, const std::string& Name, bool Value, bool Reuse);

  // ---- attributes
  // ReadStatus := 0; none Node: Default. An absent or empty attribute: Default and ReadStatus 6.
  std::string ReadAttr(TXMLNode Node, const std::string& Name, const std::string& Default);
  // The attribute converted; absent, empty or not a number: Default and ReadStatus 3.
  double ReadAttrFloat(TXMLNode Node, const std::string& Name, double Default);
  int ReadAttrInt(TXMLNode Node, const std::string& Name, int Default);
  // ReadAttr on GetNode(Node, Path, false); Default when nothing is found.
  std::string ReadAttrAt(TXMLNode Node, const TXMLPath& Path, const std::string& AttrName,
                         const std::string& Default);
  // Sets the attribute, creating it when absent. None Node: nothing.
  void WriteAttr(TXMLNode Node, const std::string& Name, const std::string& Value);

private:
  void LoadFile();
  void SetLoaded(bool ok);

  std::filesystem::path FFileName;
  TFileKind FKind = kXmlDocumentKind;
  std::string FLoadError;
  pugi::xml_document FDocument;
  TXMLReadStatus FReadStatus = xrsNone;
  TXMLWriteStatus FWriteStatus = xwsNone;
};

} // namespace vapra
