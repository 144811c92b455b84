// Arbitrary bytes as what a second program sends the running chart program over its hand-over socket:
// frames come off the front one at a time, each a file name that encodes back to the bytes it took; a
// bad frame (a length out of range, a name that is not UTF-8) is refused and leaves the buffer as it
// was; nothing reads past the buffer or waits for more than a frame's length.
#include "gui/platform/RunWithFile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {
void Require(bool ok) {
  if (!ok) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 256 * 1024) return 0;
  QByteArray buffer(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (;;) {
    const QByteArray before = buffer;
    bool bad = false;
    const auto name = vapra::gui::DecodeHandOver(buffer, bad);
    if (bad) {
      Require(!name && buffer == before);
      return 0;
    }
    if (!name) {
      Require(buffer == before);
      return 0;
    }
    const QByteArray frame = vapra::gui::EncodeHandOver(*name);
    Require(frame.size() - 4 <= vapra::gui::MaxHandOverBytes);
    Require(before.startsWith(frame) && buffer == before.mid(frame.size()));
  }
}
