#!/usr/bin/env bash
# Builds the Debian package in build-package/: the program, the players'
# module, the desktop entry and the icons, installed under /usr, with
# Depends worked out by dpkg-shlibdeps. No tests or benchmarks are built.
#   scripts/package.sh            -> build-package/lumelo_<version>_<arch>.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DLUMELO_BUILD_TESTS=OFF -DLUMELO_BUILD_BENCH=OFF >/dev/null
cmake --build build-package
(cd build-package && cpack -G DEB)
ls -1 build-package/*.deb
