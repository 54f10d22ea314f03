// Ownership of libmpv's handles.
//
// Each handle lives in a std::unique_ptr whose deleter releases it the way
// libmpv wants: a player core is terminated and destroyed, a render context
// is freed (it must go before the core it was made for). libmpv's own
// headers stay inside the players' source files.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct mpv_handle;
struct mpv_render_context;

namespace lumelo {

struct MpvHandleDeleter {
  void operator()(mpv_handle* h) const;
};
using MpvHandle = std::unique_ptr<mpv_handle, MpvHandleDeleter>;

struct MpvRenderContextDeleter {
  void operator()(mpv_render_context* c) const;
};
using MpvRenderContext = std::unique_ptr<mpv_render_context, MpvRenderContextDeleter>;

// Options given to a core before it starts, as option name and value (UTF-8).
using MpvOptions = std::vector<std::pair<std::string, std::string>>;

// A started core with the player's fixed options (no configuration files,
// scripts, terminal, input bindings or helper downloaders; no video output
// until a render surface attaches) followed by `extra`, which may override
// them (tests choose "ao=null" or the PCM writer). Empty when libmpv refuses
// to start or rejects an option.
//
// Sets the C library's LC_NUMERIC to "C" first, as libmpv requires; call it
// on the Qt thread after the application object exists (Qt resets the
// locale when it starts).
MpvHandle CreateMpvHandle(const MpvOptions& extra = {});

}  // namespace lumelo
