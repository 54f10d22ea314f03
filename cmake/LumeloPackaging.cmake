# The Debian package: `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh). It holds what
# `cmake --install` installs: the program, the players' module, the
# desktop entry and the icons.
#
# Depends comes from dpkg-shlibdeps, which reads every ELF file in the
# package; the players' module is among them, so libmpv is in Depends
# although the program only loads the module at run time.
set(CPACK_PACKAGE_NAME lumelo)
set(CPACK_PACKAGE_VENDOR "Lumelo")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "media player for music, video and live TV")
set(CPACK_PACKAGE_DESCRIPTION "Lumelo plays local music and video files, folders and list files,
network streams and live TV channels, in a set of skinned windows
with a playlist and online search.")
set(CPACK_PACKAGE_CONTACT "Lumelo developers <dev@lumelo.invalid>")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The designs' typefaces are mapped to these CJK faces; the camera window
# records through GStreamer.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "fonts-noto-cjk | fonts-wqy-microhei, gstreamer1.0-plugins-good, qt6-qpa-plugins")

include(CPack)
