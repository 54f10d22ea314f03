/*
 * Turns argv into a CommandLine without needing a display. ParseCommandLine settles on run, help,
 * version or error and prepares the text to print, and PrintCommandLineOutput then writes it and
 * gives the exit code. A parse error is checked first, then help, then version, then --services;
 * so "--help --version" shows the help, and a bad --services value is an error only when neither
 * help nor version was asked for.
 */
#include "shell/command_line.h"

#include <QCommandLineParser>

#include <cstdio>

#ifndef LUMELO_VERSION
// The version reported when the build defines none.
#define LUMELO_VERSION "0"
#endif

namespace lumelo {

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Lumelo plays music, video and live TV."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help and exits."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the version and exits."));
  const QCommandLineOption services(QStringLiteral("services"),
                                    QStringLiteral("Asks every web service at HOST:PORT instead of the built-in hosts."),
                                    QStringLiteral("HOST:PORT"));
  parser.addOption(help);
  parser.addOption(version);
  parser.addOption(services);
  parser.addPositionalArgument(QStringLiteral("files"),
                               QStringLiteral("Files, folders or list files to add to the playlist; the first "
                                              "is played. A running player is handed them."),
                               QStringLiteral("[FILE...]"));

  CommandLine result;
  // Without an application object the parser would name the program
  // "<executable_name>" in its help.
  QStringList args = arguments;
  // The parser takes the first element as the program name, so an empty list gets one and no real
  // argument is lost.
  if (args.isEmpty()) args << QStringLiteral("lumelo");
  if (!parser.parse(args)) {
    result.action = CommandLine::Action::kError;
    // One line, whatever the offending argument holds.
    QString error = parser.errorText();
    error.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.output = "lumelo: " + error.toStdString() + " (see lumelo --help)\n";
    return result;
  }
  if (parser.isSet(help)) {
    result.action = CommandLine::Action::kHelp;
    // The parser names the program after the application object's first
    // argument, or "<executable_name>" when there is none yet.
    QString text = parser.helpText();
    // Example: "Usage: <executable_name> [options] [FILE...]" becomes "Usage: lumelo [options]
    // [FILE...]"; only the text before " [options]" is replaced, and only when the help starts
    // with "Usage: ".
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(QLatin1String("Usage: ")) && options > 0)
      text.replace(0, options, QStringLiteral("Usage: lumelo"));
    result.output = text.toStdString();
    return result;
  }
  if (parser.isSet(version)) {
    result.action = CommandLine::Action::kVersion;
    result.output = std::string("lumelo ") + LUMELO_VERSION + "\n";
    return result;
  }
  if (parser.isSet(services)) {
    // ParseServicesAddress gives an address or nothing; nothing ends the run as an error with exit
    // code 2.
    result.services = ParseServicesAddress(parser.value(services).toStdString());
    if (!result.services) {
      result.action = CommandLine::Action::kError;
      result.output = "lumelo: --services wants HOST:PORT, such as 127.0.0.1:8080\n";
      return result;
    }
  }
  // Every argument that is not an option becomes a file, in the order given.
  result.files = parser.positionalArguments();
  return result;
}

QStringList ArgumentsOf(int argc, char** argv) {
  QStringList arguments;
  // The program name is kept as the first element, as ParseCommandLine expects.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

int PrintCommandLineOutput(const CommandLine& commandLine) {
  // Errors go to stderr, help and version to stdout; for kRun the output is empty, so nothing is
  // written and 0 is returned.
  std::FILE* stream = commandLine.action == CommandLine::Action::kError ? stderr : stdout;
  if (!commandLine.output.empty()) std::fputs(commandLine.output.c_str(), stream);
  return commandLine.exitCode();
}

}  // namespace lumelo
