# The release package: a zip of the install tree, in which the converter, its
# decoder library and the README sit side by side, as the converter needs.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME sigconv)
set(CPACK_PACKAGE_VENDOR sigconv)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts capture files of learned IR signals into listings")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
# CPack tells 64-bit Windows apart only for MSVC builds.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
endif()
include(CPack)
