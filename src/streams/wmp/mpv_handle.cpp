#include "streams/wmp/mpv_handle.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <clocale>

namespace lumelo {
namespace {

// Everything the player needs from libmpv and nothing that reads the user's
// files, runs scripts or fetches helper programs: an address is played as
// given or not at all.
const MpvOptions kFixedOptions = {
    {"config", "no"},
    {"load-scripts", "no"},
    {"ytdl", "no"},
    {"osc", "no"},
    // Each built-in script is a Lua state and a thread in every core.
    {"load-stats-overlay", "no"},
    {"load-osd-console", "no"},
    {"load-auto-profiles", "no"},
    {"terminal", "no"},
    {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"},
    {"sub-auto", "no"},
    {"audio-file-auto", "no"},
    {"cover-art-auto", "no"},
    {"load-unsafe-playlists", "no"},
    {"access-references", "no"},
    {"idle", "yes"},
    {"keep-open", "no"},
    {"vo", "null"},
    {"hwdec", "no"},
    // Without hardware decoding no interop is used: none is probed (CUDA's
    // library among them) when an OpenGL surface attaches.
    {"gpu-hwdec-interop", "no"},
};

}  // namespace

void MpvHandleDeleter::operator()(mpv_handle* h) const { mpv_terminate_destroy(h); }

void MpvRenderContextDeleter::operator()(mpv_render_context* c) const { mpv_render_context_free(c); }

MpvHandle CreateMpvHandle(const MpvOptions& extra) {
  // Qt's start-up sets LC_NUMERIC from the environment; libmpv parses and
  // prints numbers with the C library and refuses to start otherwise.
  std::setlocale(LC_NUMERIC, "C");
  MpvHandle handle(mpv_create());
  if (!handle) return {};
  for (const auto& [name, value] : kFixedOptions)
    if (mpv_set_option_string(handle.get(), name.c_str(), value.c_str()) < 0) return {};
  for (const auto& [name, value] : extra)
    if (mpv_set_option_string(handle.get(), name.c_str(), value.c_str()) < 0) return {};
  if (mpv_initialize(handle.get()) < 0) return {};
  return handle;
}

}  // namespace lumelo
