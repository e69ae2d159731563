# Installing the game where a Linux desktop finds it, and its Debian package.
# Only the game, its menu entry, icons, manual page and metadata are installed: never the tests
# or the tools.
# SPDX-License-Identifier: MIT
include(GNUInstallDirs)

# Debian keeps games in games/ under /usr and /usr/local, both on a player's PATH; under a
# prefix of one's own, such as ~/.local, only bin/ is. The prefix may be given as late as
# `cmake --install --prefix`, so the folder is chosen when installing.
install(CODE [[
    if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
        set(TAVORIN_PROGRAM_DIR games)
    else()
        set(TAVORIN_PROGRAM_DIR bin)
    endif()
]])
install(TARGETS tavorin RUNTIME DESTINATION "\${TAVORIN_PROGRAM_DIR}")

# The menu entry and the store metadata share the id a software centre knows the game by.
install(FILES packaging/org.example.tavorin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/org.example.tavorin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES packaging/icons/tavorin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tavorin.png)
endforeach()

# The manual page and the changelog go compressed as Debian has them: the most compression, and
# no time stamp, so that the same sources make the same package.
set(tavorin_gzipped)
foreach(file tavorin.6 changelog)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${PROJECT_SOURCE_DIR}/packaging/${file}
                ${PROJECT_BINARY_DIR}/${file}.gz
        DEPENDS packaging/${file} VERBATIM)
    list(APPEND tavorin_gzipped ${PROJECT_BINARY_DIR}/${file}.gz)
endforeach()
add_custom_target(tavorin_docs ALL DEPENDS ${tavorin_gzipped})
install(FILES ${PROJECT_BINARY_DIR}/tavorin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavorin)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavorin)
set(CPACK_PACKAGE_VENDOR "The Tavorin project")
set(CPACK_PACKAGE_CONTACT "The Tavorin project <tavorin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small two-player paddle and ball game")
# Debian shows the description as it stands, each line indented by one blank: lines of at most
# 79 characters here.
set(CPACK_PACKAGE_DESCRIPTION
    "Two paddles guard the edges of the playing area and a ball moves across it.
Either paddle can be moved by a player or by the computer, the game speeds
up as time goes on, and a game can be saved and loaded again.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tavorin.example.org")
# dpkg-shlibdeps (dpkg-dev) names the Qt, C++ and C libraries the game is linked against. SDL,
# for gamepads, is loaded only when a pad may be there, so no link names it: it is named here,
# and CPack adds what dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libsdl2-2.0-0)
# Qt's Wayland plug-in, for a native window in a Wayland session; without it Qt uses X11.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
include(CPack)
