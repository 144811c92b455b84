// The main window's speed: F9 on the default coil with the report window open (the solution, the
// grid's ten rows, the report text and the status bar), and the resident memory of a started main
// window with its report open.
#include "app/forms/VapraForm.h"

#include "core/catalogue/CoilMakers.h"
#include "core/platform/AppFolders.h"
#include "core/platform/MessageSink.h"
#include "core/platform/SettingsStore.h"
#include "gui/reports/ReportForm.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

using namespace vapra;
using namespace vapra::app;

namespace {

class TQuietMessages : public TMessageSink {
public:
  void ShowMessage(const std::string&) override { ++Count; }
  int Count = 0;
};

// Resident set size of this process, MB (VmRSS of /proc/self/status).
double ResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

struct TBenchWindow {
  TMemSettingsStore App, Common;
  TQuietMessages Messages;
  TScopedMessageSink Sink{Messages};
  std::unique_ptr<TVapraForm> Form;
  bool Ready = false; // shown and active

  TBenchWindow() {
    SetCatalogueDir(VAPRA_SOURCE_DIR "/data");
    SetRegKeys(&App, &Common);
    Form = gui::CreateForm<TVapraForm>();
    Form->show();
    Ready = QTest::qWaitForWindowExposed(Form.get());
    Form->activateWindow();
    Ready = Ready && QTest::qWaitForWindowActive(Form.get());
    Form->ViewAction->trigger();
    QCoreApplication::processEvents();
  }
  ~TBenchWindow() {
    Form.reset();
    SetRegKeys(nullptr, nullptr);
  }
};

void BM_F9OnTheDefaultCoil(benchmark::State& state) {
  TBenchWindow w;
  if (!w.Ready || !w.Form->ReportForm || !w.Form->ReportForm->isVisible()) {
    state.SkipWithError("the main window or its report window did not open");
    return;
  }
  for (auto _ : state) {
    QTest::keyClick(w.Form.get(), Qt::Key_F9);
    if (!w.Form->IsSolved()) {
      state.SkipWithError("the default coil did not solve");
      return;
    }
    benchmark::DoNotOptimize(w.Form->SteamCoil().Qt);
  }
  state.counters["RSS_MB"] = ResidentMB();
  state.counters["Messages"] = w.Messages.Count;
}
BENCHMARK(BM_F9OnTheDefaultCoil)->Unit(benchmark::kMillisecond);

} // namespace
