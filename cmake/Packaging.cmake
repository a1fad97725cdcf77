# SPDX-License-Identifier: GPL-3.0-or-later
# What CPack makes of the installed program: a Debian package depending on
# Debian's own packages, and on Windows a ZIP. Included from the top-level
# CMakeLists.txt.

# The package's extended description is the metainfo's description, so the
# two never drift apart: its paragraphs, rewrapped to Debian's line width.
# Semicolons in the text stand in as @SEMICOLON@ while CMake's lists, which
# split at them, carry the words.
file(READ ${PROJECT_SOURCE_DIR}/data/org.varnok.Varnok.metainfo.xml VARNOK_METAINFO)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/org.varnok.Varnok.metainfo.xml)
string(REPLACE ";" "@SEMICOLON@" VARNOK_METAINFO "${VARNOK_METAINFO}")
string(REGEX MATCHALL "<p>[^<]*</p>" VARNOK_METAINFO_PARAGRAPHS "${VARNOK_METAINFO}")
set(VARNOK_PACKAGE_DESCRIPTION)
foreach(paragraph IN LISTS VARNOK_METAINFO_PARAGRAPHS)
  string(REGEX REPLACE "</?p>" "" paragraph "${paragraph}")
  string(STRIP "${paragraph}" paragraph)
  string(REGEX REPLACE "[ \t\r\n]+" ";" words "${paragraph}")
  if(VARNOK_PACKAGE_DESCRIPTION)
    string(APPEND VARNOK_PACKAGE_DESCRIPTION "\n\n")
  endif()
  set(line)
  foreach(word IN LISTS words)
    string(REPLACE "@SEMICOLON@" ";" probe "${line} ${word}")
    string(LENGTH "${probe}" length)
    if(line AND length GREATER 72)
      string(APPEND VARNOK_PACKAGE_DESCRIPTION "${line}\n")
      set(line "${word}")
    elseif(line)
      string(APPEND line " ${word}")
    else()
      set(line "${word}")
    endif()
  endforeach()
  string(APPEND VARNOK_PACKAGE_DESCRIPTION "${line}")
endforeach()
string(REPLACE "@SEMICOLON@" ";" VARNOK_PACKAGE_DESCRIPTION "${VARNOK_PACKAGE_DESCRIPTION}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnok)
set(CPACK_PACKAGE_VENDOR "Orlund")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Item inventory editor for BIOHAZARD 2 PC save files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${VARNOK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Directories 0755 whatever the umask of the machine that builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The name alone: the project has no mail address yet (see the lintian
# overrides in packaging/).
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Orlund")
# A save editor, not a game: Debian keeps "games" for the games themselves.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.2), libqt6gui6 (>= 6.2), libqt6widgets6 (>= 6.2), libqt6svg6, qt6-qpa-plugins, fonts-ipafont-gothic")

# On Windows, a ZIP of one folder holding everything installed: varnok.exe,
# any other program with an install rule, LICENSE and README.txt.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "varnok-${PROJECT_VERSION}-windows-x64")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  # The files at the top of that folder, not under /usr as in the Debian
  # package.
  set(CPACK_PACKAGING_INSTALL_PREFIX "")
endif()
include(CPack)
