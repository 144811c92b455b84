#pragma once
// The psychrometric point the air-state dialog edits, and the chooser that decides which two of the
// properties the user typed fix the state (the input pair): the most recent property paired with the
// most recent other property it can be combined with.
#include "core/psychro/Psychro.h"

#include <bitset>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vapra {

// A state the library cannot compute ("Invalid air state") or one the program does not accept (the
// AirStateProblem text, e.g. "Dry bulb too high...").
class EAirStateError : public std::runtime_error {
public:
  explicit EAirStateError(const std::string& what) : std::runtime_error(what) {}
};

inline constexpr const char* kInvalidAirStateText = "Invalid air state";
// FormLeft/FormTop of an item whose box has no position yet.
inline constexpr int kNoFormPos = -99;

// A window that shows an item; the item only remembers which one (the desktop box implements it).
class TAirconItemView {
public:
  virtual ~TAirconItemView() = default;
};

struct TScreenPoint {
  int X = 0;
  int Y = 0;
};

// A named item of an air-conditioning diagram that can be shown in a box window.
class TAirconItem {
public:
  TAirconItem(std::string_view prefix, int number, std::string_view caption);
  virtual ~TAirconItem() = default;

  const std::string& Name() const { return FName; } // prefix followed by the number
  std::string ItemName;
  int Number = 0;
  TAirconItemView* Box = nullptr;
  int FormLeft = kNoFormPos;
  int FormTop = kNoFormPos;

  // A coordinate >= -98 is stored; one that is then still unset takes the mouse's coordinate, so a box
  // opens where it was last closed, where the caller says, or else under the mouse.
  void PlaceAt(int left, int top, TScreenPoint mouse);

private:
  std::string FName;
};

class TPsyPoint : public TAirconItem {
public:
  TPsyPoint(const TAirStateRec& state, std::string_view prefix, int number, std::string_view caption);

  TAirStateRec State;

  // State recomputed from its own P and the two fields pairCode names. A library failure throws
  // EAirStateError("Invalid air state") and leaves State as it was; a computed state that
  // AirStateProblem refuses is kept in State and its message thrown.
  void SolveState(TPsyPair pairCode);
};

// The combination chooser: Recent holds the letters of the properties given, most recent first, each
// at most once; Pair the pair under test and, after a search, the pair chosen.
class TCombin {
public:
  virtual ~TCombin() = default;

  // Tries the pairs of Recent in order of recency and stops at the first valid one (the base ignores
  // the index).
  virtual void Select(std::uint8_t index);
  // Tests Pair, records the result; true when the pair is acceptable.
  virtual bool IsValid() = 0;

  const std::string& Recent() const { return FRecent; }
  const std::bitset<256>& Pair() const { return FPair; }
  bool InPair(char letter) const { return FPair.test(static_cast<unsigned char>(letter)); }

protected:
  std::string FRecent;
  std::bitset<256> FPair;
};

// The chooser for moist air. A property's index is its row in the air-state grid minus 2.
class TAirCombin : public TCombin {
public:
  // p pressure, t dry bulb, b wet bulb, h enthalpy, w moisture content, f relative humidity, d dew
  // point, v vapour pressure, s saturation pressure, r density, c specific heat, z no property.
  static constexpr std::string_view Letters = "ptbhwfdvsrcz";

  TAirCombin();

  void Select(std::uint8_t index) override;
  bool IsValid() override;

  // The library's pair of the chosen pair, pair code 0 after a failed test.
  TPsyPair PairCode() const { return FPairCode; }

  // The pair code of two property letters in either order, or -1 when they fix no state.
  static int PairCodeOf(char a, char b);

private:
  TPsyPair FPairCode = PsyPairOfCode(0);
};

} // namespace vapra
