// The program's command line: "lumelo [--services HOST:PORT] [FILE...]",
// "--help" and "--version". Read before the application object exists, so
// that help, version and errors need no display.
#pragma once

#include <QStringList>

#include <optional>
#include <string>

#include "shell/services_address.h"

namespace lumelo {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kError };

  Action action = Action::kRun;
  // Files, folders, list files or addresses, as given.
  QStringList files;
  // The address every web service is asked at; without it the build's hosts hold.
  std::optional<ServicesAddress> services;
  // The help or version text (standard output), or the one-line error
  // (standard error), newline included.
  std::string output;

  // 2 for a command line that could not be read, 0 otherwise.
  int exitCode() const { return action == Action::kError ? 2 : 0; }
};

// `arguments` holds the program name first, as argv does.
CommandLine ParseCommandLine(const QStringList& arguments);

// argv as text (file names in the locale's encoding).
QStringList ArgumentsOf(int argc, char** argv);

// Writes the help, version or error text where it belongs and returns the
// exit code; for kRun it writes nothing.
int PrintCommandLineOutput(const CommandLine& commandLine);

}  // namespace lumelo
