#include "CliJson.h"

#include "core/text/TextUtils.h"

#include <cmath>
#include <cstdio>

namespace vapra::cli {

std::string JsonNumber(double x) {
  return std::isfinite(x) ? FloatToStrRoundTrip(x) : "null";
}

std::string JsonString(std::string_view s) {
  std::string r = "\"";
  for (unsigned char c : s) {
    switch (c) {
    case '"':
      r += "\\\"";
      break;
    case '\\':
      r += "\\\\";
      break;
    case '\n':
      r += "\\n";
      break;
    case '\r':
      r += "\\r";
      break;
    case '\t':
      r += "\\t";
      break;
    default:
      if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        r += buf;
      } else {
        r += static_cast<char>(c);
      }
    }
  }
  return r + "\"";
}

void TJsonWriter::Key(std::string_view name) {
  if (!FFirst) FOut << ",";
  FOut << "\n" << std::string(2 * FDepth, ' ');
  if (!name.empty()) FOut << JsonString(name) << ": ";
  FFirst = false;
}

void TJsonWriter::BeginObject(std::string_view name) {
  if (FDepth > 0) Key(name);
  FOut << "{";
  ++FDepth;
  FFirst = true;
}

void TJsonWriter::EndObject() {
  --FDepth;
  FOut << "\n" << std::string(2 * FDepth, ' ') << "}";
  if (FDepth == 0) FOut << "\n";
  FFirst = false;
}

void TJsonWriter::Number(std::string_view name, double x) {
  Key(name);
  FOut << JsonNumber(x);
}

void TJsonWriter::Integer(std::string_view name, long long x) {
  Key(name);
  FOut << x;
}

void TJsonWriter::String(std::string_view name, std::string_view s) {
  Key(name);
  FOut << JsonString(s);
}

void TJsonWriter::Bool(std::string_view name, bool b) {
  Key(name);
  FOut << (b ? "true" : "false");
}

} // namespace vapra::cli
