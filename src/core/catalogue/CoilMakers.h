#pragma once
// The coil-maker catalogue: each maker lists tube/fin "models" (tube diameters, pitches, fin thickness,
// pattern, materials, area factors, circuit basis) in the XML file "CoilMakers.xml" of the shared data
// folder. One maker at a time is cached for the whole run; coils and dialogs look models up through it.
// Also the one-line text form of a catalogue model and the makers' own model designations.
#include "core/files/AtomicFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vapra {

struct TModelRec;

// One catalogue model. Lengths in metres in memory, millimetres in the file.
struct TMnfRec {
  std::string maker;
  std::string name;
  std::int32_t d = 0; // tube size code, coded as TModelRec::Tube
  double id = 0;
  double od = 0;
  double sx = 0;            // row pitch
  double sy = 0;            // tube pitch
  double t = 0;             // fin thickness
  std::uint8_t kind = 0;    // 0 staggered, 1 in-line
  std::string tubeMaterial; // short material code ("Cu", ...)
  std::string finMaterial;
  double finFactor = 1.0;  // becomes TModelRec::fc
  double tubeFactor = 1.0; // becomes TModelRec::ft
  std::int32_t basis = 0;  // 0 tubes high, 1 rows deep

  bool operator==(const TMnfRec&) const = default;
};

using TMnfRecVec = std::vector<TMnfRec>;

// The built-in record "Default" (maker "Default", name "1/2 inch", d 4).
TMnfRec DefaultMnfRec();

// ---- Catalogue file ------------------------------------------------------------------------------------

// File name of the catalogue.
inline constexpr const char* CatalogueFileName = "CoilMakers.xml";
// The folder that holds the catalogue (the front end sets the shared data folder at start-up; tests set
// a temporary folder). An empty folder means the current directory.
void SetCatalogueDir(const std::string& dir);
const std::string& CatalogueDir();
// CatalogueDir() joined with "CoilMakers.xml", or the file SetCatalogueFile named.
std::string CataloguePath();
// Uses another catalogue file, of any name (empty: back to the folder's "CoilMakers.xml"); empties the
// cache. A readOnly file is the user's input and is never written: a look-up it cannot answer gives
// "Default" without adding it, and SaveCatalogue refuses it.
void SetCatalogueFile(const std::string& path, bool readOnly = false);
bool CatalogueReadOnly();

// ---- The one-maker cache -------------------------------------------------------------------------------

// The cached maker name and its models. The references stay valid until the cache loads another maker
// or is cleared; the look-ups below are safe from several threads at once.
const std::string& CachedMaker();
const TMnfRecVec& CachedModels();
// Empties the cache, so that the next look-up reads the file again (after the file was edited).
void ClearMakerCache();

// ---- Look-ups ------------------------------------------------------------------------------------------

// The "maker" texts of every "item" of the catalogue; empty when the file is missing or unreadable.
std::vector<std::string> MakerList();
// Fills the cache with the maker's models (nothing to do when it already holds them).
void LoadMaker(const std::string& maker);
// A copy of the maker's models, loaded and copied under the cache's lock (for threads that share it).
TMnfRecVec MakerModels(const std::string& maker);
// The maker's model with tube code Code (a code above 100 also finds d + 100 = Code), else the maker's
// first model. A maker without models shows the "no matching coils" message, gives "Default", caches
// the "Default" maker and writes it to the catalogue.
TMnfRec FindModelByCode(const std::string& maker, int code);
// Replaces Rec by the maker's model of equal tube geometry that agrees best in name, factors and
// materials (else the model of equal code, else the first); Rec keeps its own material texts.
void BestMatch(const std::string& maker, TMnfRec& rec);

// ---- One-line text form --------------------------------------------------------------------------------

// Long form (twelve comma-separated fields, as FormatModelLine writes) or the short form
// "d[i], id, od, sx, sy, t, mt, mf, f, basis" (up to ten fields). Rec comes in as the current record:
// unreadable numbers replace it by FindModelByCode of the tube code it had (long form) or of the code read so
// far (short form).
void ParseModelLine(const std::string& maker, const std::string& line, TMnfRec& rec);
// "name, id, od, sx, sy, t, pattern, tube material, fin material, fin factor, tube factor, basis".
std::string FormatModelLine(const TMnfRec& rec);

// Writes the cached maker into the catalogue file (creating the file when needed). A catalogue that
// exists but cannot be read (not XML, truncated, above the size limit, no model in it) is user data: it
// is first moved aside to a dated name beside it (MoveAsideUnreadableCatalogue), and only then is the
// new file written. Returns the backup's path, or empty when nothing was moved. Throws EFileWriteError
// when the backup or the file cannot be written; the old file then stays where it was.
std::string SaveCatalogue();

// A catalogue is far smaller than this (the delivered one is a few kilobytes).
inline constexpr TFileKind kCatalogueFileKind{std::uintmax_t(16) << 20, "the coil-maker catalogue"};

// The name an unreadable catalogue is moved to: "CoilMakers.unreadable-2026-12-25-064958.xml" beside
// it, for the local date and time given (a TDateTime).
std::string CatalogueBackupPath(const std::string& cataloguePath, double dateTime);

// ---- Conversions with the construction record ----------------------------------------------------------

TMnfRec ModelToMnf(const TModelRec& rec);
// Takes the catalogue data into Rec; Mc, sizes and circuits stay.
void MnfToModel(const TMnfRec& mnf, TModelRec& rec);

// The maker-style designation of a construction ("Corvane", "TZ", "DRM", "Ostrelle", "PVL"); empty
// for any other maker.
std::string MakerModelCode(const TModelRec& rec);
// The second coil-type list used by the "TZ" designation.
std::string TZCoilTypeText(int code);

} // namespace vapra
