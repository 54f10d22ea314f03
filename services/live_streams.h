// The live TV streams of the built-in channel list, for the demo run: the
// HTTP stream server's "/live/<n>.<ext>" channels, the live-address
// service's "/LIveUrl/TYUrl.Asp" channels and the cable channels
// "/<id>" of the player movie. Every channel plays the same looping
// programme, a minute of moving test picture with sound.
#pragma once

#include <filesystem>

namespace lumelo::services {

class ServiceHost;

inline constexpr const char* kLiveProgramme = "live.flv";

// Makes the programme in `mediaDir` (a few seconds of ffmpeg); false when
// it could not be made.
bool MakeLiveProgramme(const std::filesystem::path& mediaDir);

// Adds the channels' routes to `host`; the programme and the other media
// come from `mediaDir`.
void AddLiveStreamRoutes(ServiceHost& host, const std::filesystem::path& mediaDir);

}  // namespace lumelo::services
