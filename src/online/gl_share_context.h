// The OpenGL context every window's context shares with (the web browser's
// GPU process hands its pictures over through it). Qt makes it as the
// application starts when asked to, which maps the OpenGL driver before the
// first window; the player makes it only when a window that may use OpenGL
// first shows. Interface thread only.
#pragma once

namespace lumelo {

// Makes the shared context, once, unless the application made one at its
// start; later OpenGL contexts and the browser share with it.
void MakeGlobalShareContext();

}  // namespace lumelo
