/*
 * Finds the players' module file and maps it with dlopen on a QtConcurrent worker, where its entry
 * symbol is also looked up. Back on the loader's thread, the symbol is stored as the factory and
 * ready is emitted. Before ready(true), or after a failed load or lookup, the factory is null and
 * makePlayers returns null.
 */
#include "shell/player_module_loader.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>

#include "streams/facade/player_module.h"

#ifndef LUMELO_PLAYER_MODULE_DIR
#define LUMELO_PLAYER_MODULE_DIR "/usr/lib/lumelo"
#endif

namespace lumelo {

PlayerModuleLoader::PlayerModuleLoader(QObject* parent) : QObject(parent) {}

PlayerModuleLoader::~PlayerModuleLoader() = default;

std::string PlayerModuleLoader::modulePath() {
  // The order is: beside the program, then the relative folder if one was compiled in, then the
  // fixed install folder. The last is returned without checking that it exists.
  const QString beside = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kPlayerModuleFileName);
  if (QFile::exists(beside)) return beside.toStdString();
#ifdef LUMELO_PLAYER_MODULE_RELATIVE_DIR
  // An installed tree that was moved (unpacked under another root) keeps
  // the module where it sits relative to the program.
  const QString moved = QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QLatin1String(LUMELO_PLAYER_MODULE_RELATIVE_DIR) + QLatin1Char('/') +
                        QLatin1String(kPlayerModuleFileName);
  if (QFile::exists(moved)) return QFileInfo(moved).canonicalFilePath().toStdString();
#endif
  return std::string(LUMELO_PLAYER_MODULE_DIR) + "/" + kPlayerModuleFileName;
}

void PlayerModuleLoader::start(const std::string& path) {
  // Only the first start runs; later calls are ignored even with another path.
  if (watcher_) return;
  watcher_ = new QFutureWatcher<void*>(this);
  // With this as the context object, finished is delivered on the loader's own thread. The result
  // is null on either failure.
  connect(watcher_, &QFutureWatcher<void*>::finished, this, [this] {
    factory_ = watcher_->result();
    emit ready(factory_ != nullptr);
  });
  // The path is captured by value because the lambda runs on another thread after start returns.
  watcher_->setFuture(QtConcurrent::run([path]() -> void* {
    // The module stays mapped for the life of the process.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      std::fprintf(stderr, "lumelo: cannot load the players: %s\n", ::dlerror());
      return nullptr;
    }
    // A missing entry symbol also yields null, and so ready(false), but prints no message.
    return ::dlsym(module, kPlayerModuleEntry);
  }));
}

std::unique_ptr<MediaPlayerPort> PlayerModuleLoader::makePlayers(const Deployment& deployment) const {
  if (!factory_) return nullptr;
  // The caller owns the players the factory returns.
  const auto create = reinterpret_cast<LumeloCreatePlayersFunction>(factory_);
  return std::unique_ptr<MediaPlayerPort>(create(&deployment));
}

}  // namespace lumelo
