#include "core/document/CalcDocument.h"

#include "core/coil/Coil.h"
#include "core/document/OpenedValues.h"
#include "core/files/AtomicFile.h"
#include "core/files/ValueStream.h"
#include "core/files/XMLFile.h"
#include "core/text/TextUtils.h"

#include <exception>

namespace vapra {

namespace {

TOpenOutcome Failure(TOpenResult result, std::string detail, bool older) {
  return {result, result == orInvalidFormat ? kInvalidFileFormat : kErrorReadingFile, std::move(detail),
          older, ""};
}

// A failure whose detail is worth a second line of the message box.
TOpenOutcome Explained(TOpenResult result, std::string detail, bool older) {
  TOpenOutcome r = Failure(result, detail, older);
  r.Explanation = std::move(detail);
  return r;
}

// Markup after an optional byte-order mark and blanks. An older data file begins with the type byte of
// its signature string, never with "<".
bool LooksLikeXml(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && bytes[first] == '<';
}

// Reads one document into props and model; throws whatever the readers throw.
void ReadXmlInto(TXMLFile& file, TXMLNode root, TFileProperties& props, TCustomHeatExchanger& model) {
  props.ReadXML(file, root);
  model.ReadXML(file, root);
}

// Reads an older stream into props and model; false when the signature differs.
bool ReadStreamInto(const std::string& bytes, const std::string& signature, TFileProperties& props,
                    TCustomHeatExchanger& model) {
  TReader reader(bytes);
  if (reader.ReadString() != signature) return false;
  props.ReadData(reader);
  model.ReadData(reader);
  return true;
}

// Runs read on the scratch copies and checks what it brought, then, when both passed, reads into the live
// objects (clamping there as on the copy). A read that raised is explained by the value that caused it
// when the check finds one.
template <class Read>
TOpenOutcome TrialThenApply(Read read, TFileProperties& props, TCustomHeatExchanger& model,
                            const TScratchModelFactory& scratch, bool older) {
  try {
    TFileProperties trialProps = props;
    TCustomHeatExchanger& trial = scratch();
    try {
      if (!read(trialProps, trial)) return Failure(orInvalidFormat, "wrong file signature", older);
    } catch (const std::exception& e) {
      const std::string problem = CheckOpenedValues(trial);
      if (!problem.empty()) return Explained(orReadError, problem, older);
      return Failure(orReadError, e.what(), older);
    }
    if (std::string problem = CheckOpenedValues(trial); !problem.empty())
      return Explained(orReadError, problem, older);
    read(props, model);
    (void)CheckOpenedValues(model); // the same values: only the clamping applies
  } catch (const std::exception& e) {
    return Failure(orReadError, e.what(), older);
  }
  return {orLoaded, "", "", older, ""};
}

} // namespace

TOpenOutcome OpenCalculation(const std::filesystem::path& name, const std::string& programName,
                             const std::string& fileSignature, TFileProperties& props,
                             TCustomHeatExchanger& model, const TScratchModelFactory& scratch) {
  if (name.empty()) return {};
  std::optional<std::string> bytes;
  try {
    bytes = ReadRegularFileIfExists(name, kCalcFileKind);
  } catch (const EFileReadError& e) {
    return Explained(orReadError, e.Reason(), false);
  }
  if (!bytes) return {};
  return OpenCalculationBytes(*bytes, programName, fileSignature, props, model, scratch);
}

TOpenOutcome OpenCalculationBytes(const std::string& bytes, const std::string& programName,
                                  const std::string& fileSignature, TFileProperties& props,
                                  TCustomHeatExchanger& model, const TScratchModelFactory& scratch) {
  TXMLFile file;
  file.LoadFromText(bytes);
  if (bytes.empty()) return Explained(orInvalidFormat, file.LoadError(), false);
  // Text that begins like XML is XML: its parse error says more than the older reader's "type 60".
  if (file.ReadStatus() == xrsInvalidFormat && LooksLikeXml(bytes))
    return Explained(orInvalidFormat, file.LoadError(), false);
  if (file.ReadStatus() == xrsInvalidFormat) {
    auto read = [&](TFileProperties& p, TCustomHeatExchanger& m) {
      return ReadStreamInto(bytes, fileSignature, p, m);
    };
    return TrialThenApply(read, props, model, scratch, true);
  }
  if (!file.CheckDocument(kCalcRootName, programName, ""))
    return Failure(orInvalidFormat, "not a " + programName + " data file", false);
  const TXMLNode root = file.DocumentElement();
  auto read = [&](TFileProperties& p, TCustomHeatExchanger& m) {
    ReadXmlInto(file, root, p, m);
    return true;
  };
  return TrialThenApply(read, props, model, scratch, false);
}

std::string CalculationText(const std::string& programName, const TFileProperties& props,
                            TCustomHeatExchanger& model) {
  TXMLFile file;
  TXMLNode root = file.NewDocument(kCalcRootName, programName, kCalcVersion);
  props.WriteXML(file, root);
  model.WriteXML(file, root);
  return file.SaveToText();
}

void SaveCalculation(const std::filesystem::path& name, const std::string& programName,
                     const TFileProperties& props, TCustomHeatExchanger& model) {
  // The caller must learn that nothing was saved, and no message box should say so a second time.
  if (name.empty()) throw EFileWriteError(name, kFileNameNotKnown);
  // The old target is never read: it is replaced whatever it holds (and only when it is a regular file).
  TXMLFile file;
  file.SetFileName(name);
  TXMLNode root = file.NewDocument(kCalcRootName, programName, kCalcVersion);
  // A write that raises leaves the document unsaved: a half-written calculation must not replace the
  // user's previous file. The error still reaches the caller.
  props.WriteXML(file, root);
  model.WriteXML(file, root);
  (void)file.Save(); // the name is not empty: Save writes or throws
}

} // namespace vapra
