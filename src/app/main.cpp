// The Vapra desktop program: start-up in its order, the main window, the unit preferences at exit.
#include "VapraProgram.h"
#include "app/automation/ProgramAutomation.h"

#include "core/platform/AppFolders.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

#include <iostream>

int main(int argc, char** argv) {
  vapra::app::TProgramAutomation automation(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto ended = automation.RunRegistration()) return *ended;
  QApplication app(argc, argv);
  // Desktops match the windows to the installed entry (and its icon) by this name.
  QGuiApplication::setDesktopFileName("org.vantrel.Vapra");
  QApplication::setWindowIcon(QIcon(":/vapra/org.vantrel.Vapra.svg"));
  vapra::app::TVapraProgram program;
  automation.Install(program);
  try {
    program.StartUp();
  } catch (const vapra::EAppFoldersError& e) {
    QMessageBox::critical(nullptr, "Vapra", e.what());
    return 1;
  } catch (const vapra::app::EAutomationStartError& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  program.ShowMainForm();
  const int result = QApplication::exec();
  program.Finish();
  return result;
}
