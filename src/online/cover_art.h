// CoverArt: the cover lookups of the songs that start playing, shown in the
// function window's picture box "图片框2".
//
// Each start() runs CoverLookup on a thread of its own and returns at once;
// lookups run side by side and each one's picture is handed to the
// interface thread, which shows it: the lookup that finishes last sets the
// picture. A lookup that finds nothing (or something that is not a
// picture) takes the found picture away again, and the box shows the
// picture it had before any lookup, the "no cover" placeholder.
//
// Destroying the object cancels the lookups still running and waits only
// the few milliseconds their requests take to stop. Interface thread only.
#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include <atomic>
#include <list>
#include <memory>
#include <string>
#include <thread>

class QLabel;

namespace lumelo {

class CoverArt : public QObject {
  Q_OBJECT

 public:
  // Shows pictures in `box`; what it shows now is the placeholder. The
  // lookups ask the catalogue site at `catalogueHost` ("name" or "name:port").
  CoverArt(QLabel* box, std::string catalogueHost, QObject* parent = nullptr);
  ~CoverArt() override;

  // Starts the lookup of a song name (GBK).
  void start(const std::string& title);

  // Lookups whose picture has not been shown yet.
  int running() const { return running_; }

 signals:
  // A lookup's result was put in the box: its picture (found) or the
  // placeholder.
  void shown(bool found);

 private:
  struct Lookup {
    std::thread thread;
    std::atomic<bool> finished{false};
  };

  void show(const QImage& picture);
  void joinFinished();

  QPointer<QLabel> box_;
  const std::string catalogueHost_;
  const QPixmap placeholder_;
  std::atomic<bool> cancel_{false};
  std::list<std::unique_ptr<Lookup>> lookups_;
  int running_ = 0;
};

}  // namespace lumelo
