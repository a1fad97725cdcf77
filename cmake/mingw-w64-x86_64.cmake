# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (POSIX threads
# variant, which libstdc++'s std::thread and std::mutex need) and runs the
# resulting programs under Wine, so that ctest and GoogleTest's discovery
# work from Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VARNOK_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VARNOK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNOK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VARNOK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VARNOK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime: the .exe files need no MinGW DLLs (libstdc++, libgcc,
# libwinpthread) beside them, neither under Wine nor on a real Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Every Windows program run by the build or by ctest goes through this
# wrapper, which starts Wine headless in its own prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run")

# The Qt for Windows that scripts/build-qt-windows builds lives in a cache
# folder named after the Qt version and a hash of the options it was built
# with (comments and blank lines left out), so that a Qt built with other
# options is never picked up by mistake. Without it, only the core and its
# tests are built. VARNOK_WINDOWS_QT_PREFIX in the environment names another
# Qt for Windows (static, MinGW-w64) instead.
set(VARNOK_WINDOWS_QT_VERSION 6.4.2)
if(DEFINED ENV{VARNOK_WINDOWS_QT_PREFIX})
  set(_varnok_qt_prefix "$ENV{VARNOK_WINDOWS_QT_PREFIX}")
else()
  file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/qt-windows.options" _varnok_qt_lines)
  set(_varnok_qt_options "")
  foreach(_varnok_qt_line IN LISTS _varnok_qt_lines)
    string(REGEX REPLACE "#.*" "" _varnok_qt_line "${_varnok_qt_line}")
    string(STRIP "${_varnok_qt_line}" _varnok_qt_line)
    if(NOT _varnok_qt_line STREQUAL "")
      string(APPEND _varnok_qt_options "${_varnok_qt_line}\n")
    endif()
  endforeach()
  string(SHA256 _varnok_qt_hash "${_varnok_qt_options}")
  string(SUBSTRING "${_varnok_qt_hash}" 0 12 _varnok_qt_hash)
  if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(_varnok_cache "$ENV{XDG_CACHE_HOME}")
  else()
    set(_varnok_cache "$ENV{HOME}/.cache")
  endif()
  set(_varnok_qt_prefix "${_varnok_cache}/varnok/qt-${VARNOK_WINDOWS_QT_VERSION}-mingw-${_varnok_qt_hash}")
endif()
# The stamp is written last: a Qt whose build was cut short is not used.
if(EXISTS "${_varnok_qt_prefix}/varnok-qt-complete" OR
   (DEFINED ENV{VARNOK_WINDOWS_QT_PREFIX} AND EXISTS "${_varnok_qt_prefix}/lib/cmake/Qt6/Qt6Config.cmake"))
  set(VARNOK_WINDOWS_QT_PREFIX "${_varnok_qt_prefix}")
  list(APPEND CMAKE_FIND_ROOT_PATH "${_varnok_qt_prefix}")
  # A build folder first configured against a Qt built with other options
  # keeps that Qt's package folders in its cache, and would go on using it:
  # they are forgotten, so that the Qt matching the options is found.
  if(DEFINED CACHE{Qt6_DIR})
    string(FIND "$CACHE{Qt6_DIR}" "${_varnok_qt_prefix}/" _varnok_qt_at)
    if(NOT _varnok_qt_at EQUAL 0)
      get_cmake_property(_varnok_cached CACHE_VARIABLES)
      foreach(_varnok_var IN LISTS _varnok_cached)
        if(_varnok_var MATCHES "^Qt6[A-Za-z]*_DIR$")
          unset(${_varnok_var} CACHE)
        endif()
      endforeach()
    endif()
  endif()
  # moc, rcc, uic and lrelease run here: Debian's own, the same Qt version.
  # Qt looks for every Qt6*Tools package (LinguistTools among them) under
  # QT_HOST_PATH, and its tools with it.
  set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine, whose tools the cross build runs")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "CMake packages of QT_HOST_PATH")
else()
  set(VARNOK_WINDOWS_QT_PREFIX "")
endif()
set(VARNOK_WINDOWS_QT_EXPECTED "${_varnok_qt_prefix}")
