#include "core/platform/MessageSink.h"

#include <iostream>

namespace vapra {

namespace {
class TStderrSink : public TMessageSink {
public:
  void ShowMessage(const std::string& text) override { std::cerr << text << "\n"; }
};

TStderrSink gStderrSink;
// Module-wide by design: there is one user to tell things to.
TMessageSink* gSink = nullptr;
} // namespace

TMessageSink& MessageSink() {
  return gSink ? *gSink : gStderrSink;
}

TMessageSink* SetMessageSink(TMessageSink* sink) {
  TMessageSink* previous = gSink;
  gSink = sink;
  return previous;
}

void ShowMessage(const std::string& text) {
  MessageSink().ShowMessage(text);
}

} // namespace vapra
