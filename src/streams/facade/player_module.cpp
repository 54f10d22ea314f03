// The players as a module the program loads at run time: libmpv and the
// libraries it brings are mapped only when this module is, so the first
// window never waits for them.
#include "streams/facade/facade_port.h"
#include "streams/facade/player_module.h"

extern "C" __attribute__((visibility("default"))) lumelo::MediaPlayerPort* LumeloCreatePlayers(
    const lumelo::Deployment* deployment) {
  try {
    lumelo::ResolverContext context;
    if (deployment) context.deployment = *deployment;
    return new lumelo::FacadePort(std::move(context), {});
  } catch (...) {
    return nullptr;
  }
}
