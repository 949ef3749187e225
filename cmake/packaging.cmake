# The release packages; which ones, and their layout, the platform's install
# rules say (cmake/install-posix.cmake, cmake/install-win32.cmake).
set(CPACK_PACKAGE_NAME sigconv)
set(CPACK_PACKAGE_VENDOR sigconv)
# Also the .deb's maintainer.
set(CPACK_PACKAGE_CONTACT "sigconv developers <dev@sigconv.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts capture files of learned IR signals into listings")
set(CPACK_PACKAGE_DESCRIPTION
    "sigconv turns a capture file of learned infrared remote-control signals into a\n"
    "readable listing: for every signal its name, every IR protocol that the\n"
    "decoder recognises in it, the carrier frequency and the exact timings. It\n"
    "ships with its own IR protocol decoder library, DecodeIR.so, with a C header,\n"
    "pkg-config file and CMake package for other programs.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
include(CPack)
