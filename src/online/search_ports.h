// What the search flows and the result-list resolver need from the rest of
// the program, as small interfaces, so that they run without windows: the
// network, the playlist, the player and the video window's result list.
//
// All texts are GBK. Everything is called on the thread that runs the flow;
// in the program that is a worker, whose calls are recorded (EffectQueue)
// and made again on the interface thread.
#pragma once

#include <string>

namespace lumelo {

// The three ways the flows fetch an address. Each blocks for at most its
// requester's time limits and gives the body, or the empty text when
// nothing usable came back.
class SearchFetcher {
 public:
  virtual ~SearchFetcher() = default;
  // FetchPage: GET, no data, no user.
  virtual std::string fetchPage(const std::string& address) = 0;
  // ReadUrl.
  virtual std::string readUrl(const std::string& address) = 0;
  // DirectRequest: GET, no proxy, no extra headers, no data.
  virtual std::string directGet(const std::string& address) = 0;
};

// The playlist store's appending and clearing.
class SearchPlaylist {
 public:
  virtual ~SearchPlaylist() = default;
  virtual void AddEntry(const std::string& title, const std::string& detail, const std::string& extra,
                        const std::string& address) = 0;
  virtual void ClearPlaylist() = 0;
};

// The media player's play, with an empty title.
class SearchPlayer {
 public:
  virtual ~SearchPlayer() = default;
  virtual void play(const std::string& item) = 0;
};

// The video window's result list ("超级列表框1") and its view.
class ResultListSink {
 public:
  virtual ~ResultListSink() = default;
  // The result list view, with the browser hidden.
  virtual void showResultList() = 0;
  virtual void clearRows() = 0;
  // Columns "序号", "歌曲名称" and "网络地址".
  virtual void addRow(const std::string& number, const std::string& title, const std::string& address) = 0;
};

}  // namespace lumelo
