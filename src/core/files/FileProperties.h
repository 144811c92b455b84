#pragma once
// The project data every calculation carries: name, number, a multi-line description, author, company
// and date. One object holds them for the whole run; it starts from the user's defaults, is written
// into every saved document ("fileprops"), and takes the values of each document that is opened.
#include "core/files/FileText.h"
#include "core/files/XMLFile.h"

#include <ostream>
#include <string>

namespace vapra {

class TSettingsStore;
class TXMLFile;
class TReader;

struct TFileProperties {
  std::string ProjectName;
  std::string ProjectNumber;
  std::string Description; // lines separated by CR LF
  std::string Author;
  std::string Company;
  TDateTime ProjectDate = 0;

  // The start values: "Name", "Number", "Author", "Company" of the "File Properties" section of the
  // application's settings; author and company fall back to the registered owner and organisation
  // (see RegisteredOwner). The date is now.
  static TFileProperties FromSettings(const TSettingsStore& appSettings);

  // Reads the "fileprops" element below Root; without one, nothing changes. A missing child empties
  // its value; a malformed date gives the current date and time.
  void ReadXML(TXMLFile& file, TXMLNode root);
  // Writes the "fileprops" element below Root.
  void WriteXML(TXMLFile& file, TXMLNode root) const;
  // Reads the six values of an older binary data file, in table order; throws EReadError.
  void ReadData(TReader& reader);
  // The header block of the chart data files: every text in single quotes (inner quotes as they
  // are), the description as a line count and its lines, the date as "dd mm yyyy".
  void WriteHeaderBlock(std::ostream& out) const;

  bool operator==(const TFileProperties&) const = default;
};

// The system's registered owner: the current user's full name from the account database (else the
// login name); the organisation has no equivalent here and is empty.
std::string RegisteredOwner();
std::string RegisteredOrganization();

// "dd mm yyyy".
std::string FormatProjectDate(TDateTime date);

// The lines of a multi-line text as a string list holds them: split at CR LF (or a lone CR or LF),
// a final line break adds no empty line, an empty text has no lines.
std::vector<std::string> TextLines(const std::string& text);

} // namespace vapra
