#include <QApplication>

#include "shell/app_setup.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  lumelo::ChoosePlatform();
  // The web browser, loaded later as a module, shares the windows' GL contexts.
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  lumelo::SetUpApplication();
  // Closing a satellite window never ends the player; ShutDown does.
  QApplication::setQuitOnLastWindowClosed(false);

  lumelo::ShellOptions options;
  options.dataFolder = lumelo::UserDataFolder();
  lumelo::Shell shell(std::move(options));
  shell.StartUp();
  return QApplication::exec();
}
