// Loads the players' module on a worker thread (the shell starts it once
// the windows are painted), so the interface stays responsive while libmpv
// and its libraries are mapped; the module's factory is then called on the
// interface thread.
#pragma once

#include <QObject>

#include <memory>
#include <string>

#include "streams/media_player_port.h"
#include "text/deployment.h"

template <typename T>
class QFutureWatcher;

namespace lumelo {

class PlayerModuleLoader : public QObject {
  Q_OBJECT

 public:
  explicit PlayerModuleLoader(QObject* parent = nullptr);
  ~PlayerModuleLoader() override;

  // The module beside the program, else in the installed library folder.
  static std::string modulePath();

  // Starts mapping the module; `ready` follows on this object's thread.
  void start(const std::string& path);
  // Calls the module's factory; null when the module did not load.
  std::unique_ptr<MediaPlayerPort> makePlayers(const Deployment& deployment) const;

 signals:
  void ready(bool loaded);

 private:
  QFutureWatcher<void*>* watcher_ = nullptr;
  void* factory_ = nullptr;
};

}  // namespace lumelo
