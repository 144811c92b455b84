#pragma once
// A small JSON writer for the command outputs: objects of named numbers, strings, booleans and nested
// objects, numbers in the shortest text that reads back to the same double.
#include <ostream>
#include <string>
#include <string_view>

namespace vapra::cli {

// Shortest round-trip text of x; "null" for NaN or infinity, which JSON cannot hold.
std::string JsonNumber(double x);
// x as a quoted JSON string (UTF-8 passed through; quotes, backslashes and control characters escaped).
std::string JsonString(std::string_view s);

class TJsonWriter {
public:
  explicit TJsonWriter(std::ostream& out) : FOut(out) {}
  void BeginObject(std::string_view name = {}); // unnamed at top level or in arrays
  void EndObject();
  void Number(std::string_view name, double x);
  void Integer(std::string_view name, long long x);
  void String(std::string_view name, std::string_view s);
  void Bool(std::string_view name, bool b);

private:
  void Key(std::string_view name);
  std::ostream& FOut;
  int FDepth = 0;
  bool FFirst = true;
};

} // namespace vapra::cli
