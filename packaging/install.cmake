# Installing the game where a Linux desktop finds it, and its Debian package.
# Only the game, its menu entry and its icons are installed: never the tests or the tools.
include(GNUInstallDirs)

install(TARGETS tavorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES packaging/tavorin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
    install(FILES packaging/icons/tavorin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tavorin.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavorin)
set(CPACK_PACKAGE_VENDOR "The Tavorin project")
set(CPACK_PACKAGE_CONTACT "The Tavorin project <tavorin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small two-player paddle and ball game")
set(CPACK_PACKAGE_DESCRIPTION
    "Two paddles guard the edges of the playing area and a ball moves across it. Either paddle \
can be moved by a player or by the computer, the game speeds up as time goes on, and a game \
can be saved and loaded again.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tavorin.example.org")
# dpkg-shlibdeps (dpkg-dev) names the Qt, C++ and C libraries the game is linked against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
