# The test framework and the Wine prefix of a cross-build for Windows. Debian
# packages GoogleTest only as sources for this target, so it is built here.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its sources are not ours to keep warning-free.
target_compile_options(gtest PRIVATE -w)
# GTest::gtest_main runs a main of our own, whose console output CTest on the
# build host can parse.
set_property(TARGET gtest_main PROPERTY SOURCES
             ${CMAKE_CURRENT_LIST_DIR}/../tests/support/gtest_main-win32.cpp)
# Every find_package(GTest) in the tree finds the targets built here.
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-config.cmake
     "# GoogleTest is built from its sources in this tree.\n")

# nlohmann_json is header-only, so the build host's copy serves this build too.
# Only its own folder is exposed: the host's /usr/include would shadow the
# Windows headers.
set(_json_headers /usr/include/nlohmann)
if(EXISTS ${_json_headers}/json.hpp)
  set(_json_root ${CMAKE_BINARY_DIR}/host-headers)
  file(MAKE_DIRECTORY ${_json_root})
  file(CREATE_LINK ${_json_headers} ${_json_root}/nlohmann SYMBOLIC)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config.cmake
       "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
       "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
       "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
       "    INTERFACE_INCLUDE_DIRECTORIES ${_json_root})\n"
       "endif()\n")
  file(COPY_FILE /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake
       ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/nlohmann_json-config-version.cmake)
endif()

# Wine sets up a new prefix on first use, which takes seconds; done once at
# build time, so that no test, and no test discovery, pays for it.
if(SIGCONV_WINEPREFIX)
  set(_stamp ${SIGCONV_WINEPREFIX}.ready)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    COMMENT "Setting up the Wine prefix for the tests"
    VERBATIM)
  add_custom_target(wine_prefix ALL DEPENDS ${_stamp})
endif()
