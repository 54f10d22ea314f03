// The player movie: the program's small Flash video player, as a native
// component over one libmpv engine.
//
// It keeps the movie's variables and state and speaks its external
// interface exactly: the host sets the variables "flvurl" (load an address
// or a connection pair), "playkz" ("play" toggles pause, anything else
// stops), "playvolume" (0-100) and "playkj" (seek, whole seconds), and asks
// the nine questions ("qurl", "qbfzt", "qbfzsj", "qbfsj", "qbfsjwb",
// "flvbfzt", "zsj", "bfsj", "bfhc") through "CallFunction", each answered
// "<string>" + value + "</string>". The net stream's status codes
// ("NetStream.Play.Start", ...) are derived from the engine's events. The
// time texts and the loaded percentage are computed when asked, so every
// answer is fresh. Texts are GBK. Qt thread only.
#pragma once

#include <QObject>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "streams/wmp/mpv_player.h"

namespace lumelo {

class PlayerMovie : public QObject {
  Q_OBJECT

 public:
  // `engineOptions` go to the engine after the movie's own.
  explicit PlayerMovie(const MpvOptions& engineOptions = {}, QObject* parent = nullptr);

  bool isValid() const { return engine_.isValid(); }
  MpvPlayer& engine() { return engine_; }

  // The host's "setVariable": the four action variables run their action;
  // other names are kept as plain variables (the movie's own state cannot
  // be overwritten).
  void setVariable(const std::string& name, const std::string& value);
  // A movie variable as text: the state variables, the four action
  // variables (their last value) and plain ones; empty when unset.
  std::string variable(const std::string& name);
  // "CallFunction": the answer to an invoke request of one of the nine
  // callbacks; the empty text for any other request.
  std::string callFunction(const std::string& request);
  // The value a callback answers, before the XML wrapping.
  std::string answer(const std::string& callback);

 signals:
  // Every status code the net stream reports, as it happens.
  void status(const QString& code);

 private:
  void load(const std::string& value);
  void start(const std::string& address, const std::optional<std::string>& stream);
  void control(const std::string& value);
  void seekTo(const std::string& value);
  void setVolume(const std::string& value);
  void closeStream();

  void onStatus(const char* code);
  void onMetadata(double duration, std::vector<double> keyframes);
  void onFileLoaded();
  void onFileEnded(MpvEndReason reason);
  void updateTime();
  void updateLoaded();

  MpvPlayer engine_;

  // Movie state, named as in the movie.
  int playzt_ = 0;
  std::string filename_;
  std::optional<double> t4_;  // whole seconds; NaN when the metadata has no duration
  long long t3_ = 0;
  std::optional<std::string> znow_;
  std::string playnow_;
  std::string nowtext_;
  std::string zttext_;
  std::vector<double> flvkeysz_;
  int playhcjd_ = 0;
  long long kuaijinsz_ = 0;

  std::optional<std::string> stream_;  // the stream name of the last connection pair
  bool timeUpdate_ = false;            // a stream was loaded: the time texts follow it
  bool streamOpen_ = false;            // between a load and a stop
  std::uint64_t loadGeneration_ = 0;   // tells stale metadata reads apart
  std::map<std::string, std::string, std::less<>> plainVariables_;
  std::map<std::string, std::string, std::less<>> actionValues_;
};

}  // namespace lumelo
