// A typeface by name: the drawing layer's font family object.
//
// Owns one family name as Qt knows it (empty means "no family"). The
// Windows Chinese family names that skins and row drawing ask for ("宋体",
// "微软雅黑" ...) are taken as the installed CJK families that stand in for
// them on this system. Needs the application object (GdiplusNotInitialized
// without it). UI thread only.
#pragma once

#include "skin/drawing_types.h"

#include <QString>

#include <string_view>

namespace lumelo {

class FontFamilyObject {
 public:
  FontFamilyObject() = default;
  ~FontFamilyObject() = default;
  FontFamilyObject(const FontFamilyObject&) = delete;
  FontFamilyObject& operator=(const FontFamilyObject&) = delete;

  Status deleteFontFamily();
  // The family named by GBK `name`; FontFamilyNotFound when no installed
  // family matches or stands in for it.
  Status createFromName(std::string_view name);
  const QString* handle() const { return family_.isEmpty() ? nullptr : &family_; }
  void attach(QString family);

 private:
  QString family_;
};

// Registers, once per process, the installed families that stand in for the
// Windows Chinese family names.
void InstallChineseFontSubstitutes();

}  // namespace lumelo
