/*
 * Finds the browser module and builds a browser from it: WebPageModulePath picks the file, then
 * LoadWebPage maps it, looks up its entry point and calls it. Each failure becomes a null result
 * with one line on stderr.
 */
#include "online/web_page_loader.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#ifndef LUMELO_WEB_PAGE_MODULE_DIR
// This is the folder of the last resort, and a build can define its own in place of this one.
#define LUMELO_WEB_PAGE_MODULE_DIR "/usr/lib/lumelo"
#endif

namespace lumelo {

std::string WebPageModulePath() {
  const QString beside =
      QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kWebPageModuleFileName);
  // Checked first, so a module beside the executable wins over any installed one.
  if (QFile::exists(beside)) return beside.toStdString();
#ifdef LUMELO_WEB_PAGE_MODULE_RELATIVE_DIR
  // An installed tree that was moved keeps the module where it sits
  // relative to the program.
  const QString moved = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QLatin1String(LUMELO_WEB_PAGE_MODULE_RELATIVE_DIR) + QLatin1Char('/') +
                        QLatin1String(kWebPageModuleFileName);
  if (QFile::exists(moved)) return QFileInfo(moved).canonicalFilePath().toStdString();
#endif
  // The path is not checked for existence here; a missing file shows up as the dlopen error in
  // LoadWebPage.
  return std::string(LUMELO_WEB_PAGE_MODULE_DIR) + "/" + kWebPageModuleFileName;
}

std::unique_ptr<WebPagePort> LoadWebPage(const std::string& path, QWidget* parent) {
  // dlopen hands back the same mapping on every call.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    std::fprintf(stderr, "lumelo: cannot load the web view: %s\n", ::dlerror());
    return nullptr;
  }
  // The entry is found by its unmangled name, which the extern "C" declaration in the port header
  // keeps.
  const auto create = reinterpret_cast<LumeloCreateWebPageFunction>(::dlsym(module, kWebPageModuleEntry));
  if (!create) {
    std::fprintf(stderr, "lumelo: %s has no %s\n", path.c_str(), kWebPageModuleEntry);
    return nullptr;
  }
  std::unique_ptr<WebPagePort> page(create(parent));
  if (!page) std::fprintf(stderr, "lumelo: the web view could not be made\n");
  return page;
}

}  // namespace lumelo
