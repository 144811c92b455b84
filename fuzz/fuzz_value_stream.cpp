// Reads a value stream driven by the input itself: the first byte chooses the sequence of reads, the
// rest is the stream. The reader must only ever throw EReadError.
#include "core/files/ValueStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace vapra;

namespace {

// Every read result is checked for what the reader promises.
void Check(bool ok) {
  if (!ok) std::abort();
}

void ReadOne(TReader& r, unsigned op, const std::string& data) {
  switch (op % 10) {
  case 0:
    r.ReadInteger();
    break;
  case 1:
    r.ReadInt64();
    break;
  case 2: {
    const double v = r.ReadFloat();
    Check(v == v && v - v == 0); // finite
    break;
  }
  case 3:
    r.ReadString();
    break;
  case 4:
    r.ReadBoolean();
    break;
  case 5: {
    const size_t n = r.Position() < data.size() ? static_cast<unsigned char>(data[r.Position()]) : 1;
    Check(r.ReadRaw(n).size() == n);
    break;
  }
  case 6: {
    const std::string block = r.PeekRaw(384);
    Check(block.size() <= 384 && block.size() <= r.Size() - r.Position());
    RawShortString(block, 0, 256);
    RawDouble(block, 264);
    RawInt32(block, 288);
    RawByte(block, 360);
    RawExtended(block, 374);
    break;
  }
  case 7:
    Check(r.PeekType() >= -1 && r.PeekType() < 256);
    break;
  default: {
    // A value of whatever type the next byte announces.
    switch (r.PeekType()) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
      r.ReadInteger();
      break;
    case vaInt64:
    case vaExtended:
    case vaDouble:
      r.ReadFloat();
      break;
    case vaFalse:
    case vaTrue:
      r.ReadBoolean();
      break;
    default:
      r.ReadString();
      break;
    }
  }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned selector = data[0];
  const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  TReader r(stream);
  // Keep reading past errors, as a caller trying defaults would, until the stream is used up.
  for (unsigned step = 0; step < 64 && !r.AtEnd(); ++step) {
    const size_t before = r.Position();
    try {
      ReadOne(r, selector + step * (selector | 1), stream);
    } catch (const EReadError&) {
      if (r.Position() == before) break; // nothing consumed: another try reads the same bytes
    }
    Check(r.Position() <= r.Size());
  }
  return 0;
}
