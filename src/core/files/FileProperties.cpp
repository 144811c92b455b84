#include "core/files/FileProperties.h"

#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/platform/SettingsStore.h"
#include "core/text/Format.h"

#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace vapra {

namespace {
const char* const kSection = "File Properties";

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}
} // namespace

std::string RegisteredOwner() {
  // The reentrant look-up: coils are built on several threads at once.
  passwd entry{};
  passwd* pw = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &pw) == 0 && pw) {
    std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
    std::string fullName = gecos.substr(0, gecos.find(','));
    if (!fullName.empty()) return fullName;
    if (pw->pw_name) return pw->pw_name;
  }
  return {};
}

std::string RegisteredOrganization() {
  return {};
}

TFileProperties TFileProperties::FromSettings(const TSettingsStore& appSettings) {
  TFileProperties p;
  p.ProjectName = appSettings.ReadString(kSection, "Name", "");
  p.ProjectNumber = appSettings.ReadString(kSection, "Number", "");
  p.Author = appSettings.ReadString(kSection, "Author", "");
  if (p.Author.empty()) p.Author = RegisteredOwner();
  p.Company = appSettings.ReadString(kSection, "Company", "");
  if (p.Company.empty()) p.Company = RegisteredOrganization();
  p.ProjectDate = Now();
  return p;
}

std::string FormatProjectDate(TDateTime date) {
  int y = 0, m = 0, d = 0;
  DecodeDate(date, y, m, d);
  return Format("%2.2d %2.2d %4.4d", d, m, y);
}

void TFileProperties::ReadXML(TXMLFile& file, TXMLNode root) {
  TXMLNode node = file.GetNode(root, {"fileprops"}, false);
  if (!node) return;
  ProjectName = file.ReadString(node, "projectname", "");
  ProjectNumber = file.ReadString(node, "projectnumber", "");
  Description = DecodeLineBreaks(file.ReadString(node, "description", ""));
  Author = file.ReadString(node, "author", "");
  Company = file.ReadString(node, "company", "");
  ProjectDate = ParseDayMonthYear(file.ReadString(node, "date", ""), ' ');
}

void TFileProperties::WriteXML(TXMLFile& file, TXMLNode root) const {
  TXMLNode node = file.GetNode(root, {"fileprops"}, true);
  file.WriteString(node, "projectname", ProjectName, true);
  file.WriteString(node, "projectnumber", ProjectNumber, true);
  file.WriteString(node, "description", EncodeLineBreaks(Description), true);
  file.WriteString(node, "author", Author, true);
  file.WriteString(node, "company", Company, true);
  file.WriteString(node, "date", FormatProjectDate(ProjectDate), true);
}

void TFileProperties::ReadData(TReader& reader) {
  TFileProperties p;
  p.ProjectName = reader.ReadString();
  p.ProjectNumber = reader.ReadString();
  p.Description = reader.ReadString();
  p.Author = reader.ReadString();
  p.Company = reader.ReadString();
  p.ProjectDate = reader.ReadDate();
  *this = std::move(p);
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void TFileProperties::WriteHeaderBlock(std::ostream& out) const {
  const char* eol = "\r\n";
  std::vector<std::string> lines = TextLines(Description);
  out << Quoted(ProjectName) << eol << Quoted(ProjectNumber) << eol << lines.size() << eol;
  for (const auto& l : lines) out << Quoted(l) << eol;
  out << Quoted(Author) << eol << Quoted(Company) << eol << Quoted(FormatProjectDate(ProjectDate)) << eol;
}

} // namespace vapra
