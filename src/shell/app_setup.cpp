/*
 * Sets up process-wide state for the windows: the Qt platform before the application object
 * exists, then the names, the numeric locale and the font substitutions after it. It also gives
 * the per-user data folder as GBK text.
 */
#include "shell/app_setup.h"

#include <QFont>
#include <QGuiApplication>
#include <QStandardPaths>

#include <clocale>
#include <cstdlib>

#include "skin/qt_text.h"

namespace lumelo {

void ChoosePlatform() {
  const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
  // Any other choice, Wayland included, is replaced by xcb; only the two platforms that need no
  // display pass through.
  if (chosen != "offscreen" && chosen != "minimal") qputenv("QT_QPA_PLATFORM", "xcb");
}

void SetUpApplication() {
  QCoreApplication::setApplicationName(QStringLiteral("lumelo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(LUMELO_VERSION));
  // The desktop entry the windows belong to (lumelo.desktop).
  QGuiApplication::setDesktopFileName(QStringLiteral("lumelo"));
  // libmpv parses numbers with the C locale.
  std::setlocale(LC_NUMERIC, "C");
  // Qt tries the listed faces in order when the design's face is not installed.
  QFont::insertSubstitutions(QStringLiteral(u"宋体"), {QStringLiteral("Noto Serif CJK SC"),
                                                        QStringLiteral("Noto Sans CJK SC"),
                                                        QStringLiteral("WenQuanYi Micro Hei")});
  QFont::insertSubstitutions(QStringLiteral(u"微软雅黑"), {QStringLiteral("Noto Sans CJK SC"),
                                                          QStringLiteral("WenQuanYi Micro Hei")});
}

std::string UserDataFolder() {
  return GbkFromQString(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

}  // namespace lumelo
