#include "skin/font_family_object.h"

#include "skin/qt_text.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace lumelo {

void InstallChineseFontSubstitutes() {
  static bool done = false;
  if (done) return;
  done = true;
  // Serif (Song) and sans (Hei) faces, each with the installed stand-ins in
  // order of preference; Qt takes the first one present.
  const QStringList serif = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                             QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")};
  const QStringList sans = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei"),
                            QStringLiteral("Droid Sans Fallback"), QStringLiteral("Noto Serif CJK SC")};
  const char16_t* serifNames[] = {u"宋体", u"新宋体", u"仿宋", u"楷体", u"SimSun", u"NSimSun", u"FangSong", u"KaiTi"};
  const char16_t* sansNames[] = {u"微软雅黑", u"黑体", u"Microsoft YaHei", u"SimHei"};
  for (const char16_t* name : serifNames) QFont::insertSubstitutions(QString::fromUtf16(name), serif);
  for (const char16_t* name : sansNames) QFont::insertSubstitutions(QString::fromUtf16(name), sans);
}

Status FontFamilyObject::deleteFontFamily() {
  if (!handle()) return InvalidParameter;
  family_.clear();
  return Ok;
}

void FontFamilyObject::attach(QString family) { family_ = std::move(family); }

Status FontFamilyObject::createFromName(std::string_view name) {
  if (!qGuiApp) {
    attach({});
    return GdiplusNotInitialized;
  }
  InstallChineseFontSubstitutes();
  // Qt matches localized family names ("文泉驿微米黑") only once its font
  // list has been read.
  QFontDatabase::families();
  const QString family = QStringFromGbk(name).trimmed();
  bool found = !family.isEmpty() && QFontDatabase::hasFamily(family);
  if (!found && !family.isEmpty())
    for (const QString& substitute : QFont::substitutes(family))
      if (QFontDatabase::hasFamily(substitute)) found = true;
  attach(found ? family : QString());
  return found ? Ok : FontFamilyNotFound;
}

}  // namespace lumelo
