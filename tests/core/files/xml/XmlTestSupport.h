#pragma once
// Small fixtures shared by the XML document tests.
#include "core/files/XMLFile.h"
#include "core/platform/MessageSink.h"

#include <csignal>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

namespace vapra::test {

class TRecordingSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
  std::vector<std::string> Messages;
};

// Limits the size of files this process may write, so a write fails the way it does on a full disk
// (EFBIG instead of a signal). Works as root too, where folder permissions stop nothing.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FOld;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = nullptr;
};

// A saved calculation as the program writes one.
inline constexpr std::string_view kCalcDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<datafile program="Vapra" generator="Vantrel Software" version="1.0.0.0">
  <fileprops>
    <project>North wing AHU-3</project>
    <number>2291</number>
  </fileprops>
  <vapra>
    <coil>
      <dutyfactor>1.000</dutyfactor>
      <fat>
        <model>544 720 1r 6f 14c</model>
        <rows>1</rows>
      </fat>
      <air>
        <db units="C">-10.000</db>
        <wb units="C">-11.500</wb>
      </air>
      <condsteam>
        <pressure units="bar">2.0000</pressure>
        <superheat>false</superheat>
      </condsteam>
    </coil>
  </vapra>
</datafile>
)";

} // namespace vapra::test
