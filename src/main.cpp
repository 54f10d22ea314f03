#include <QApplication>
#include <QDir>

#include <cstdio>

#include "shell/app_setup.h"
#include "shell/command_line.h"
#include "shell/open_targets.h"
#include "shell/services_address.h"
#include "shell/shell.h"
#include "shell/single_instance.h"

int main(int argc, char** argv) {
  // Help, version and mistakes need no display.
  const lumelo::CommandLine commandLine = lumelo::ParseCommandLine(lumelo::ArgumentsOf(argc, argv));
  if (commandLine.action != lumelo::CommandLine::Action::kRun) return lumelo::PrintCommandLineOutput(commandLine);
  const QStringList targets = lumelo::AbsoluteTargets(commandLine.files, QDir::currentPath());

  lumelo::ChoosePlatform();
  // No Qt::AA_ShareOpenGLContexts here: the shared OpenGL context the web
  // browser needs is made when the video window first shows, so the OpenGL
  // driver is not mapped before the first paint (gl_share_context.h).
  QApplication app(argc, argv);
  lumelo::SetUpApplication();
  // Closing a satellite window never ends the player; ShutDown does.
  QApplication::setQuitOnLastWindowClosed(false);

  lumelo::SingleInstance instance(lumelo::SingleInstance::defaultSocketPath());
  switch (instance.start(targets)) {
    case lumelo::SingleInstance::Outcome::kHandedOver:
      return 0;
    case lumelo::SingleInstance::Outcome::kNoAnswer:
      std::fputs("lumelo: a running player did not answer\n", stderr);
      return 1;
    case lumelo::SingleInstance::Outcome::kAlone:
    case lumelo::SingleInstance::Outcome::kListening:
      break;
  }

  lumelo::ShellOptions options;
  options.dataFolder = lumelo::UserDataFolder();
  if (commandLine.services)
    options.deployment = lumelo::WithServices(options.deployment, commandLine.services->host, commandLine.services->port);
  lumelo::Shell shell(std::move(options));
  shell.StartUp();
  QObject::connect(&instance, &lumelo::SingleInstance::openRequested, &shell, [&shell](const QStringList& later) {
    shell.OpenTargets(later);
    shell.RaiseWindows();
  });
  shell.OpenTargets(targets);
  return QApplication::exec();
}
