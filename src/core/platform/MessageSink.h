#pragma once
// Core never shows a window. Where model code has a message for the user ("File name not known",
// "There are no matching coils for ..."), it calls the installed message sink: the desktop program
// shows a message box, the command-line tool prints to stderr, tests record the text.
#include <string>

namespace vapra {

class TMessageSink {
public:
  virtual ~TMessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

// The process-wide sink. Without an installed sink, messages go to stderr.
TMessageSink& MessageSink();
// Installs a sink (not owned; nullptr restores the stderr sink). Returns the previous one.
TMessageSink* SetMessageSink(TMessageSink* sink);

// Shorthand for MessageSink().ShowMessage(text).
void ShowMessage(const std::string& text);

// Installs a sink for the lifetime of the guard (tests, CLI commands).
class TScopedMessageSink {
public:
  explicit TScopedMessageSink(TMessageSink& sink) : FPrevious(SetMessageSink(&sink)) {}
  ~TScopedMessageSink() { SetMessageSink(FPrevious); }
  TScopedMessageSink(const TScopedMessageSink&) = delete;
  TScopedMessageSink& operator=(const TScopedMessageSink&) = delete;

private:
  TMessageSink* FPrevious;
};

} // namespace vapra
