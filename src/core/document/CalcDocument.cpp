#include "document/CalcDocument.h"

#include "coil/Coil.h"
#include "files/AtomicFile.h"
#include "files/ValueStream.h"
#include "files/XMLFile.h"
#include "text/TextUtils.h"

#include <exception>

namespace vapra {

namespace {

TOpenOutcome Failure(TOpenResult result, std::string detail, bool older) {
  return {result, result == orInvalidFormat ? kInvalidFileFormat : kErrorReadingFile, std::move(detail),
          older};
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

// Runs read on the scratch copies, then, when that completed, on the live objects.
template <class Read>
TOpenOutcome TrialThenApply(Read read, TFileProperties& props, TCustomHeatExchanger& model,
                            const TScratchModelFactory& scratch, bool older) {
  try {
    TFileProperties trialProps = props;
    if (!read(trialProps, scratch())) return Failure(orInvalidFormat, "wrong file signature", older);
    read(props, model);
  } catch (const std::exception& e) {
    return Failure(orReadError, e.what(), older);
  }
  return {orLoaded, "", "", older};
}

} // namespace

TOpenOutcome OpenCalculation(const std::filesystem::path& name, const std::string& programName,
                             const std::string& fileSignature, TFileProperties& props,
                             TCustomHeatExchanger& model, const TScratchModelFactory& scratch) {
  std::error_code ec;
  if (name.empty() || !std::filesystem::is_regular_file(name, ec)) return {};
  const std::optional<std::string> bytes = ReadWholeFile(name);
  if (!bytes) return Failure(orReadError, "Cannot open file " + name.string(), false);
  return OpenCalculationBytes(*bytes, programName, fileSignature, props, model, scratch);
}

TOpenOutcome OpenCalculationBytes(const std::string& bytes, const std::string& programName,
                                  const std::string& fileSignature, TFileProperties& props,
                                  TCustomHeatExchanger& model, const TScratchModelFactory& scratch) {
  TXMLFile file;
  file.LoadFromText(bytes);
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
  TXMLNode ignored;
  TXMLFile file(name, ignored, true);
  TXMLNode root = file.NewDocument(kCalcRootName, programName, kCalcVersion);
  // A write that raises leaves the document unsaved: a half-written calculation must not replace the
  // user's previous file. The error still reaches the caller.
  props.WriteXML(file, root);
  model.WriteXML(file, root);
  file.Save();
}

void CopyModelState(TCustomHeatExchanger& from, TCustomHeatExchanger& to) {
  TXMLFile file;
  TXMLNode root = file.NewDocument(kCalcRootName, "", kCalcVersion);
  from.WriteXML(file, root);
  to.ReadXML(file, root);
}

} // namespace vapra
