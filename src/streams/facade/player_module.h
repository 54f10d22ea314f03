// The entry point of the players' module: makes the media player facade
// for a deployment. The caller owns the result; null when the players
// cannot be made. Interface thread only (the players make widgets later).
#pragma once

#include "streams/media_player_port.h"
#include "text/deployment.h"

extern "C" {
using LumeloCreatePlayersFunction = lumelo::MediaPlayerPort* (*)(const lumelo::Deployment* deployment);
lumelo::MediaPlayerPort* LumeloCreatePlayers(const lumelo::Deployment* deployment);
}

// The module's file name, beside the program or in its library folder.
inline constexpr char kPlayerModuleFileName[] = "lumelo_players.so";
inline constexpr char kPlayerModuleEntry[] = "LumeloCreatePlayers";
