// The desktop entry installed with the player: valid for the desktop's own
// checker, and in step with what the program offers the media controls.
#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <map>

#include "shell/mpris_service.h"

namespace lumelo {
namespace {

// Reads the installed desktop entry into a key-to-value map. Each line with an '=' after at least
// one character is split at its first '=', so a value may hold further '=' signs. Group headers,
// comments and blank lines are dropped, and a later duplicate key overwrites an earlier one. A
// file that fails to open records a failure and returns an empty map.
std::map<QString, QString> Entry() {
  QFile file(QStringLiteral(LUMELO_DESKTOP_FILE));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  std::map<QString, QString> keys;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const qsizetype equals = line.indexOf('=');
    if (equals > 0) keys[QString::fromUtf8(line.left(equals))] = QString::fromUtf8(line.mid(equals + 1));
  }
  return keys;
}

TEST(DesktopFile, PassesTheDesktopsChecker) {
  QProcess validate;
  validate.start(QStringLiteral("desktop-file-validate"), {QStringLiteral(LUMELO_DESKTOP_FILE)});
  ASSERT_TRUE(validate.waitForStarted(5000)) << "desktop-file-validate (desktop-file-utils) is not installed";
  ASSERT_TRUE(validate.waitForFinished(10000));
  // Both streams are joined because a zero exit alone is not enough: any text on either stream
  // fails the test.
  const QByteArray said = validate.readAllStandardOutput() + validate.readAllStandardError();
  EXPECT_EQ(validate.exitCode(), 0) << said.toStdString();
  EXPECT_TRUE(said.isEmpty()) << said.toStdString();
}

TEST(DesktopFile, StartsTheProgramWithFilesAndNamesItsWindows) {
  // A missing key reads back as an empty string through operator[], so an absent key fails its
  // equality check rather than throwing.
  auto entry = Entry();
  EXPECT_EQ(entry["Name"], "Lumelo");
  EXPECT_EQ(entry["Name[zh_CN]"], QStringLiteral("Lumelo 播放器"));
  EXPECT_FALSE(entry["Comment"].isEmpty());
  EXPECT_FALSE(entry["Comment[zh_CN]"].isEmpty());
  EXPECT_EQ(entry["Exec"], "lumelo %F");
  EXPECT_EQ(entry["Icon"], "lumelo");
  EXPECT_EQ(entry["Terminal"], "false");
  // Qt names the windows' class after the application name the program sets.
  EXPECT_EQ(entry["StartupWMClass"], "lumelo");
  EXPECT_EQ(entry["Categories"], "AudioVideo;Audio;Video;Player;");
}

TEST(DesktopFile, OpensTheFileTypesTheMediaControlsAnnounce) {
  auto entry = Entry();
  QStringList types = entry["MimeType"].split(';', Qt::SkipEmptyParts);
  const QStringList announced = MprisMimeTypes();
  // Compared as sets, so order and repeats do not matter, only that both sides name the same
  // types. The loop below then requires a few playlist and media types by name.
  EXPECT_EQ(QSet<QString>(types.begin(), types.end()), QSet<QString>(announced.begin(), announced.end()));
  for (const char* type : {"audio/x-mpegurl", "application/vnd.apple.mpegurl", "audio/x-scpls", "video/x-ms-asf",
                           "audio/mpeg", "video/mp4"})
    EXPECT_TRUE(types.contains(QString::fromLatin1(type))) << type;
}

}  // namespace
}  // namespace lumelo
