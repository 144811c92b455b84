#include "core/catalogue/CoilMakers.h"

#include "core/coil/FinAndTube.h"
#include "core/files/FileText.h"
#include "core/files/LineParser.h"
#include "core/files/XMLFile.h"
#include "core/math/MathError.h"
#include "core/platform/MessageSink.h"
#include "core/text/Format.h"
#include "core/text/TextUtils.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>

namespace vapra {

namespace {

constexpr double MmPerM = 1000.0;
constexpr double MmPerInch = 25.4; // exact by definition
constexpr double MPerInch = 0.0254;
// Tube codes of 100 and above are 100 + the outside diameter in mm; below 100 the diameter in eighths
// of an inch.
constexpr int MmTubeCodeBase = 100;
constexpr double TenthsMmPerEighthInch = 254.0 / 8.0;
// Relative difference below which two catalogue dimensions are the same (rounding in the XML text).
constexpr double SameValueTolerance = 1e-12;
constexpr size_t ShortStringMax = 255;

// The one-maker cache is module-wide by design: every coil and dialog of the run shares it. Coils rated
// on several threads look models up at once, so every look-up and change holds the cache's lock
// (recursive: a look-up loads the maker, and a failed one saves the catalogue, under the same lock).
struct TMakerCache {
  std::string Maker;
  TMnfRecVec Models;
};

TMakerCache& Cache() {
  static TMakerCache cache;
  return cache;
}

std::unique_lock<std::recursive_mutex> LockCache() {
  static std::recursive_mutex mutex;
  return std::unique_lock(mutex);
}

std::string& CatalogueFolder() {
  static std::string dir;
  return dir;
}

std::string ShortString(const std::string& s) {
  return s.size() > ShortStringMax ? s.substr(0, ShortStringMax) : s;
}

} // namespace

// The built-in 1/2-inch model: OD 0.525 in, ID 0.493 in, 1.5 in face pitch, 33 mm row pitch, 0.15 mm
// aluminium fins on copper.
TMnfRec DefaultMnfRec() {
  TMnfRec rec;
  rec.maker = "Default";
  rec.name = "1/2 inch";
  rec.d = 4;
  rec.id = 0.0125222;
  rec.od = 0.013335;
  rec.sx = 0.033;
  rec.sy = 0.0381;
  rec.t = 0.00015;
  rec.kind = 0;
  rec.tubeMaterial = "Cu";
  rec.finMaterial = "Al";
  rec.finFactor = 1.0;
  rec.tubeFactor = 1.0;
  rec.basis = 0;
  return rec;
}

// ---- Catalogue file ----------------------------------------------------------------------------------

void SetCatalogueDir(const std::string& dir) {
  const auto lock = LockCache();
  CatalogueFolder() = dir;
}

const std::string& CatalogueDir() {
  return CatalogueFolder();
}

namespace {
std::string& CatalogueFileOverride() {
  static std::string file;
  return file;
}
bool& CatalogueFileReadOnly() {
  static bool readOnly = false;
  return readOnly;
}
} // namespace

void SetCatalogueFile(const std::string& path, bool readOnly) {
  const auto lock = LockCache();
  CatalogueFileOverride() = path;
  CatalogueFileReadOnly() = readOnly && !path.empty();
  ClearMakerCache();
}

bool CatalogueReadOnly() {
  const auto lock = LockCache();
  return CatalogueFileReadOnly();
}

std::string CataloguePath() {
  const auto lock = LockCache();
  if (!CatalogueFileOverride().empty()) return CatalogueFileOverride();
  const std::string& dir = CatalogueFolder();
  if (dir.empty()) return CatalogueFileName;
  return (std::filesystem::path(dir) / CatalogueFileName).string();
}

const std::string& CachedMaker() {
  return Cache().Maker;
}

const TMnfRecVec& CachedModels() {
  return Cache().Models;
}

void ClearMakerCache() {
  const auto lock = LockCache();
  Cache().Maker.clear();
  Cache().Models.clear();
}

// ---- Reading -----------------------------------------------------------------------------------------

namespace {

const char* PatternWord(int kind) {
  return kind == 1 ? "in-line" : "staggered";
}
const char* BasisWord(int basis) {
  return basis == 1 ? "depth" : "height";
}

// Each reader keeps the inherited value when the attribute is absent or does not convert.
void ReadText(TXMLFile& file, TXMLNode node, const char* name, std::string& value) {
  if (!node) return;
  const std::string text = file.ReadAttr(node, name, "");
  if (!text.empty()) value = ShortString(text);
}

void ReadNumber(TXMLFile& file, TXMLNode node, const char* name, double& value, double scale) {
  if (!node) return;
  double v;
  if (TryStrToFloat(file.ReadAttr(node, name, ""), v)) value = v / scale;
}

void ReadWord(TXMLFile& file, TXMLNode node, const char* name, const char* zero, const char* one,
              const std::function<void(int)>& assign) {
  if (!node) return;
  // Only the two words as written; any other text keeps the inherited value.
  const std::string text = file.ReadAttr(node, name, "");
  if (text == one)
    assign(1);
  else if (text == zero)
    assign(0);
}

// Applies the "fin", "tube", "pat" and "circ" elements below Node.
void ApplyElements(TXMLFile& file, TXMLNode node, TMnfRec& rec) {
  const TXMLNode fin = file.GetNode(node, {"fin"}, false);
  ReadNumber(file, fin, "t", rec.t, MmPerM);
  ReadText(file, fin, "mt", rec.finMaterial);
  ReadNumber(file, fin, "f", rec.finFactor, 1.0);
  const TXMLNode tube = file.GetNode(node, {"tube"}, false);
  ReadNumber(file, tube, "id", rec.id, MmPerM);
  ReadNumber(file, tube, "od", rec.od, MmPerM);
  ReadText(file, tube, "mt", rec.tubeMaterial);
  ReadNumber(file, tube, "f", rec.tubeFactor, 1.0);
  const TXMLNode pat = file.GetNode(node, {"pat"}, false);
  ReadNumber(file, pat, "sx", rec.sx, MmPerM);
  ReadNumber(file, pat, "sy", rec.sy, MmPerM);
  ReadWord(file, pat, "kind", "staggered", "in-line",
           [&](int v) { rec.kind = static_cast<std::uint8_t>(v); });
  ReadWord(file, file.GetNode(node, {"circ"}, false), "basis", "height", "depth",
           [&](int v) { rec.basis = v; });
}

// The maker-level defaults of an item: the built-in record with the item's own elements applied.
TMnfRec MakerDefaults(TXMLFile& file, TXMLNode item) {
  TMnfRec rec = DefaultMnfRec();
  ApplyElements(file, item, rec);
  rec.maker = ShortString(file.ReadString(item, "maker", rec.maker));
  return rec;
}

} // namespace

std::vector<std::string> MakerList() {
  std::vector<std::string> list;
  TXMLNode root;
  TXMLFile file(CataloguePath(), root, false, kCatalogueFileKind);
  if (file.ReadStatus() != xrsNone || !root) return list;
  file.ReadList(root, "item", "maker", list);
  return list;
}

void LoadMaker(const std::string& maker) {
  const auto lock = LockCache();
  TMakerCache& cache = Cache();
  if (SameText(cache.Maker, maker) && !cache.Models.empty()) return;
  cache.Models.clear();
  cache.Maker = maker;
  TXMLNode root;
  TXMLFile file(CataloguePath(), root, false, kCatalogueFileKind);
  if (file.ReadStatus() != xrsNone || !root) return;
  const TXMLNode item = file.FindItem(root, "item", "maker", maker, false);
  if (!item) return;
  const TMnfRec defaults = MakerDefaults(file, item);
  for (const TXMLNode& model : file.GetNodes(item, "model")) {
    TMnfRec rec = defaults;
    ReadText(file, model, "name", rec.name);
    int d;
    if (TryStrToInt(file.ReadAttr(model, "d", ""), d)) rec.d = d;
    ApplyElements(file, model, rec);
    cache.Models.push_back(std::move(rec));
  }
}

// ---- Look-ups ----------------------------------------------------------------------------------------

TMnfRecVec MakerModels(const std::string& maker) {
  const auto lock = LockCache();
  LoadMaker(maker);
  return Cache().Models;
}

TMnfRec FindModelByCode(const std::string& maker, int code) {
  const auto lock = LockCache();
  LoadMaker(maker);
  TMakerCache& cache = Cache();
  if (!cache.Models.empty()) {
    const TMnfRecVec& models = cache.Models;
    auto it = std::find_if(models.begin(), models.end(), [&](const TMnfRec& m) { return m.d == code; });
    if (it == models.end() && code > MmTubeCodeBase)
      it = std::find_if(models.begin(), models.end(),
                        [&](const TMnfRec& m) { return m.d + MmTubeCodeBase == code; });
    return it != models.end() ? *it : models.front();
  }
  TMnfRec def = DefaultMnfRec();
  cache.Maker = def.maker;
  cache.Models.assign(1, def);
  std::string message = "There are no matching coils for " + maker + " in the database!\n" +
                        "You may need to re-install the program to correct the database.";
  // The look-up has its answer; a catalogue that cannot be written (read-only data folder) only means
  // the message comes again next time.
  if (CatalogueReadOnly()) {
    ShowMessage(message);
    return def;
  }
  try {
    const std::string backup = SaveCatalogue();
    if (!backup.empty()) message += "\nThe unreadable catalogue was kept as " + backup + ".";
  } catch (const std::exception& e) {
    message += std::string("\n") + e.what();
  }
  ShowMessage(message);
  return def;
}

namespace {

bool SameValue(double a, double b) {
  return a == b || std::fabs(a - b) <= SameValueTolerance * std::max(std::fabs(a), std::fabs(b));
}

bool SameGeometry(const TMnfRec& a, const TMnfRec& b) {
  return SameValue(a.id, b.id) && SameValue(a.od, b.od) && SameValue(a.sx, b.sx) && SameValue(a.sy, b.sy) &&
         SameValue(a.t, b.t) && a.kind == b.kind && a.basis == b.basis;
}

int MatchScore(const TMnfRec& model, const TMnfRec& rec) {
  int score = 0;
  if (SameText(model.name, rec.name)) score += 3;
  if (SameValue(model.finFactor, rec.finFactor)) score += 2;
  if (SameValue(model.tubeFactor, rec.tubeFactor)) score += 2;
  if (SameText(model.tubeMaterial, rec.tubeMaterial)) score += 1;
  if (SameText(model.finMaterial, rec.finMaterial)) score += 1;
  return score;
}

constexpr int FullScore = 9;

const TMnfRec* BestCandidate(const TMnfRecVec& models, const TMnfRec& rec) {
  const TMnfRec* best = nullptr;
  int bestScore = -1;
  for (const TMnfRec& model : models) {
    if (!SameGeometry(model, rec)) continue;
    const int score = MatchScore(model, rec);
    if (score == FullScore) return &model;
    // The later candidate wins a tie.
    if (score >= bestScore) {
      best = &model;
      bestScore = score;
    }
  }
  return best;
}

} // namespace

void BestMatch(const std::string& maker, TMnfRec& rec) {
  const auto lock = LockCache();
  LoadMaker(maker);
  const TMnfRecVec& models = Cache().Models;
  const TMnfRec* chosen = BestCandidate(models, rec);
  if (!chosen) {
    auto it = std::find_if(models.begin(), models.end(), [&](const TMnfRec& m) { return m.d == rec.d; });
    if (it != models.end())
      chosen = &*it;
    else if (!models.empty())
      chosen = &models.front();
  }
  const TMnfRec replacement = chosen ? *chosen : DefaultMnfRec();
  std::string tubeMaterial = std::move(rec.tubeMaterial);
  std::string finMaterial = std::move(rec.finMaterial);
  rec = replacement;
  rec.tubeMaterial = std::move(tubeMaterial);
  rec.finMaterial = std::move(finMaterial);
}

// ---- One-line text form ------------------------------------------------------------------------------

namespace {

std::vector<std::string> SplitAtCommas(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return fields;
    start = comma + 1;
  }
}

bool ReadMm(const std::string& text, double& value) {
  double v;
  if (!TryStrToFloat(text, v)) return false;
  value = v / MmPerM;
  return true;
}

// Leading decimal digits of Text (after blanks) as an integer; false when there are none.
bool LeadingDigits(const std::string& text, int& value, size_t& end) {
  const std::string t = Trim(text);
  end = 0;
  while (end < t.size() && std::isdigit(static_cast<unsigned char>(t[end]))) ++end;
  return end > 0 && TryStrToInt(t.substr(0, end), value);
}

// Twelve fields or more: name, five dimensions in mm, pattern, materials, factors, basis.
bool ParseLongLine(const std::vector<std::string>& f, TMnfRec& work) {
  if (f.size() < 12) return false;
  work.name = ShortString(Trim(f[0]));
  if (!ReadMm(f[1], work.id) || !ReadMm(f[2], work.od) || !ReadMm(f[3], work.sx) || !ReadMm(f[4], work.sy) ||
      !ReadMm(f[5], work.t))
    return false;
  work.kind = SameText(Trim(f[6]), "In-line") ? 1 : 0;
  work.tubeMaterial = ShortString(Trim(f[7]));
  work.finMaterial = ShortString(Trim(f[8]));
  if (!TryStrToFloat(f[9], work.finFactor) || !TryStrToFloat(f[10], work.tubeFactor)) return false;
  if (!TryStrToInt(f[11], work.basis)) return false;
  work.d = 0;
  return true;
}

// "d[i], id, od, sx, sy, t, mt, mf, f, basis"; D receives the tube code as soon as it is read.
bool ParseShortLine(const std::string& line, TMnfRec& work, int& d) {
  TLineParser parser;
  std::vector<std::string> f;
  parser.ParseFields(line, 10, f);
  size_t end;
  const std::string first = Trim(f[0]);
  if (!LeadingDigits(first, d, end)) return false;
  work.d = d;
  work.kind = end < first.size() && first[end] == 'i' ? 1 : 0;
  if (!ReadMm(f[1], work.id) || !ReadMm(f[2], work.od) || !ReadMm(f[3], work.sx) || !ReadMm(f[4], work.sy) ||
      !ReadMm(f[5], work.t))
    return false;
  work.tubeMaterial = ShortString(f[6]);
  work.finMaterial = ShortString(f[7]);
  if (!TryStrToFloat(f[8], work.finFactor)) return false;
  if (!LeadingDigits(f[9], work.basis, end)) return false;
  work.name.clear();
  work.tubeFactor = 1.0;
  return true;
}

} // namespace

void ParseModelLine(const std::string& maker, const std::string& line, TMnfRec& rec) {
  const std::vector<std::string> fields = SplitAtCommas(line);
  TMnfRec work = rec;
  work.maker = ShortString(maker);
  if (fields.size() > 10) {
    if (ParseLongLine(fields, work))
      rec = std::move(work);
    else
      rec = FindModelByCode(maker, rec.d);
    return;
  }
  int d = 4;
  if (ParseShortLine(line, work, d))
    rec = std::move(work);
  else
    rec = FindModelByCode(maker, d);
}

std::string FormatModelLine(const TMnfRec& rec) {
  return Format("%S, %0.4f, %0.4f, %0.4f, %0.4f, %0.4f, %S, %S, %S, %0.4f, %0.4f, %d", rec.name,
                rec.id * MmPerM, rec.od * MmPerM, rec.sx * MmPerM, rec.sy * MmPerM, rec.t * MmPerM,
                rec.kind == 1 ? "In-line" : "Staggered", rec.tubeMaterial, rec.finMaterial, rec.finFactor,
                rec.tubeFactor, rec.basis);
}

// ---- Writing -----------------------------------------------------------------------------------------

namespace {

std::string Mm4(double metres) {
  return Format("%0.4f", metres * MmPerM);
}
std::string Mm3(double metres) {
  return Format("%0.3f", metres * MmPerM);
}
std::string Fix4(double v) {
  return Format("%0.4f", v);
}

// Adds Name below Node with the given attributes. The element is written even without attributes: a
// model always carries its "fin", "tube", "pat" and "circ", whether or not it differs from its maker.
void AddElement(TXMLFile& file, TXMLNode node, const char* name,
                const std::vector<std::pair<const char*, std::string>>& attrs) {
  const TXMLNode element = file.AddNode(node, name);
  for (const auto& [key, value] : attrs) file.WriteAttr(element, key, value);
}

void WriteModel(TXMLFile& file, TXMLNode item, const TMnfRec& rec, const TMnfRec& level) {
  const TXMLNode model = file.AddNode(item, "model");
  file.WriteAttr(model, "name", rec.name);
  file.WriteAttr(model, "d", Format("%d", rec.d));
  std::vector<std::pair<const char*, std::string>> fin;
  if (Mm4(rec.t) != Mm4(level.t)) fin.emplace_back("t", Mm4(rec.t));
  if (rec.finMaterial != level.finMaterial) fin.emplace_back("mt", rec.finMaterial);
  if (Fix4(rec.finFactor) != Fix4(level.finFactor)) fin.emplace_back("f", Fix4(rec.finFactor));
  AddElement(file, model, "fin", fin);
  std::vector<std::pair<const char*, std::string>> tube{{"id", Mm4(rec.id)}, {"od", Mm4(rec.od)}};
  if (rec.tubeMaterial != level.tubeMaterial) tube.emplace_back("mt", rec.tubeMaterial);
  if (Fix4(rec.tubeFactor) != Fix4(level.tubeFactor)) tube.emplace_back("f", Fix4(rec.tubeFactor));
  AddElement(file, model, "tube", tube);
  std::vector<std::pair<const char*, std::string>> pat{{"sx", Mm3(rec.sx)}, {"sy", Mm3(rec.sy)}};
  if (rec.kind != level.kind) pat.emplace_back("kind", PatternWord(rec.kind));
  AddElement(file, model, "pat", pat);
  std::vector<std::pair<const char*, std::string>> circ;
  if (rec.basis != level.basis) circ.emplace_back("basis", BasisWord(rec.basis));
  AddElement(file, model, "circ", circ);
}

} // namespace

std::string CatalogueBackupPath(const std::string& cataloguePath, double dateTime) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
  DecodeDate(dateTime, y, mo, d);
  DecodeTime(dateTime, h, mi, sec, ms);
  std::filesystem::path p(cataloguePath);
  const std::string stamp = Format("%04d-%02d-%02d-%02d%02d%02d", y, mo, d, h, mi, sec);
  p.replace_filename(p.stem().string() + ".unreadable-" + stamp + p.extension().string());
  return p.string();
}

namespace {

// No real catalogue is without a single model.
bool HoldsModels(TXMLFile& file, TXMLNode root) {
  for (TXMLNode item : file.GetNodes(root, "item"))
    if (!file.GetNodes(item, "model").empty()) return true;
  return false;
}

// Moves the file at path to its dated backup name (a free one: "-2", "-3" ... when the second is
// taken); returns the backup's path. Only a regular file (or a link to one, which is moved itself) is
// moved.
std::string MoveAside(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(fs::status(path, ec)))
    throw EFileWriteError(path, "the unreadable catalogue is not a regular file and was left alone");
  const std::string base = CatalogueBackupPath(path, Now());
  std::string backup = base;
  for (int n = 2; fs::exists(fs::symlink_status(backup, ec)); ++n) {
    const fs::path b(base);
    backup =
        (b.parent_path() / (b.stem().string() + "-" + std::to_string(n) + b.extension().string())).string();
  }
  fs::rename(path, backup, ec);
  if (ec) throw EFileWriteError(path, "the unreadable catalogue could not be moved aside: " + ec.message());
  return backup;
}

} // namespace

std::string SaveCatalogue() {
  const auto lock = LockCache();
  const TMakerCache& cache = Cache();
  const std::string path = CataloguePath();
  if (CatalogueReadOnly()) throw EFileWriteError(path, "the catalogue was named as input and is not written");
  TXMLNode root;
  TXMLFile file(path, root, false, kCatalogueFileKind);
  std::string backup;
  std::error_code ec;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
  if (exists && (file.ReadStatus() != xrsNone || !root || !HoldsModels(file, root))) {
    // Never write over what could not be read: the user's makers would be gone.
    backup = MoveAside(path);
    root = TXMLNode();
  }
  if (file.ReadStatus() != xrsNone || !root) {
    file.Clear();
    root = file.GetNode({"catalog"}, true);
    file.WriteAttr(root, "kind", "coil");
    file.WriteAttr(root, "version", "1.0.0.0");
    file.WriteAttr(root, "developer", "vantrel");
  }
  TXMLNode item = file.FindItem(root, "item", "maker", cache.Maker, true);
  file.WriteString(item, "maker", cache.Maker, true);
  file.WriteString(item, "range", "fin and tube coil", true);
  const TMnfRec level = MakerDefaults(file, item);
  for (TXMLNode model : file.GetNodes(item, "model")) item.remove_child(model);
  for (const TMnfRec& rec : cache.Models) WriteModel(file, item, rec, level);
  (void)file.Save(); // the path is never empty: Save writes or throws
  return backup;
}

// ---- Conversions -------------------------------------------------------------------------------------

TMnfRec ModelToMnf(const TModelRec& rec) {
  TMnfRec m;
  m.maker = rec.Mnf;
  m.name = rec.Model;
  m.d = rec.Tube;
  m.id = rec.ID;
  m.od = rec.OD;
  m.sx = rec.Sx;
  m.sy = rec.Sy;
  m.t = rec.tf;
  m.kind = rec.tp;
  m.tubeMaterial = MaterialCode(rec.Mt);
  m.finMaterial = MaterialCode(rec.Mf);
  m.finFactor = rec.fc;
  m.tubeFactor = rec.ft;
  m.basis = rec.cb;
  return m;
}

void MnfToModel(const TMnfRec& mnf, TModelRec& rec) {
  rec.Mnf = ShortString(mnf.maker);
  rec.Model = mnf.name;
  // A tube code that a byte cannot hold keeps the record's own.
  if (mnf.d >= 0 && mnf.d <= 255) rec.Tube = static_cast<std::uint8_t>(mnf.d);
  rec.ID = mnf.id;
  rec.OD = mnf.od;
  rec.Sx = mnf.sx;
  rec.Sy = mnf.sy;
  rec.tf = mnf.t;
  rec.tp = mnf.kind;
  rec.Mt = static_cast<std::uint8_t>(MaterialIndex(mnf.tubeMaterial, 0));
  rec.Mf = static_cast<std::uint8_t>(MaterialIndex(mnf.finMaterial, 1));
  rec.fc = mnf.finFactor;
  rec.ft = mnf.tubeFactor;
  rec.cb = mnf.basis;
}

// ---- Maker designations ------------------------------------------------------------------------------

namespace {

constexpr std::array<const char*, CoilTypeCount> TZCoilTypes = {"CHW", "LPHW", "ST", "DX", "CON", "HRC"};

const char* const DesignationWhat = "maker model designation";

// Tube code without the 100 of the millimetre codes.
int ShortTubeCode(int code) {
  return code >= MmTubeCodeBase ? code - MmTubeCodeBase : code;
}

// Tube diameter in tenths of a millimetre.
int TubeTenthsMm(int code) {
  return code < MmTubeCodeBase ? static_cast<int>(std::nearbyint(code * TenthsMmPerEighthInch))
                               : (code - MmTubeCodeBase) * 10;
}

struct TDesignationArgs {
  const TModelRec& Rec;
  double TubesHigh;  // fHeight/Sy, not rounded
  double FinPitchMm; // 25.4/fpi
  double HeightIn;
  double LengthMm;
};

using TDesignation = std::string (*)(const TDesignationArgs&);

std::string Corvane(const TDesignationArgs& a) {
  const TModelRec& r = a.Rec;
  return Format("%s  %3.3d%2.0f / %0.0f / %2.1f / %2.2f / %4.0f %s/%s (%0.4g)", CoilTypeText(r.Code),
                TubeTenthsMm(r.Tube), r.Sx * MmPerM, a.TubesHigh, r.Rows, r.fpi, a.LengthMm,
                MaterialCode(r.Mf), MaterialCode(r.Mc), r.Circ);
}

std::string TZ(const TDesignationArgs& a) {
  const TModelRec& r = a.Rec;
  return Format("%d %s %0.0f x %0.0f x %0.1fr x %0.2ff - %0.4gc (%s/%s/%s)", ShortTubeCode(r.Tube),
                TZCoilTypeText(r.Code), a.HeightIn, a.LengthMm, r.Rows, r.fpi, r.Circ, MaterialCode(r.Mt),
                MaterialCode(r.Mf), MaterialCode(r.Mc));
}

std::string DRM(const TDesignationArgs& a) {
  const TModelRec& r = a.Rec;
  // DRM gives the finned length in cm.
  return Format("%0.0f - %0.0f - %0.1f / %0.4g - %0.0fc", a.TubesHigh, r.fLength * 100.0, r.Rows,
                a.FinPitchMm, r.Circ);
}

std::string Ostrelle(const TDesignationArgs& a) {
  const TModelRec& r = a.Rec;
  return Format("KRX%d  %0.0f\" x %0.0fmm x %0.1fr x %0.2ff - %0.4gc", ShortTubeCode(r.Tube), a.HeightIn,
                a.LengthMm, r.Rows, r.fpi, r.Circ);
}

std::string PVL(const TDesignationArgs& a) {
  const TModelRec& r = a.Rec;
  return Format("%0.0fT %0.1fNR %0.0fA %0.0fP %0.0fNC", a.TubesHigh, r.Rows, a.LengthMm, a.FinPitchMm,
                r.Circ);
}

struct TMakerDesignation {
  const char* Maker;
  TDesignation Designation;
};

constexpr std::array<TMakerDesignation, 5> Designations = {{
    {"Corvane", Corvane},
    {"TZ", TZ},
    {"DRM", DRM},
    {"Ostrelle", Ostrelle},
    {"PVL", PVL},
}};

} // namespace

std::string TZCoilTypeText(int code) {
  if (code < 0 || code >= CoilTypeCount) return {};
  return TZCoilTypes[static_cast<size_t>(code)];
}

std::string MakerModelCode(const TModelRec& rec) {
  for (const TMakerDesignation& d : Designations) {
    if (!SameText(rec.Mnf, d.Maker)) continue;
    const TDesignationArgs args{rec, SafeDiv(rec.fHeight, rec.Sy, DesignationWhat),
                                SafeDiv(MmPerInch, rec.fpi, DesignationWhat), rec.fHeight / MPerInch,
                                rec.fLength * MmPerM};
    CheckFinite(args.HeightIn + args.LengthMm + rec.Rows + rec.Circ + rec.Sx, DesignationWhat);
    return d.Designation(args);
  }
  return {};
}

} // namespace vapra
