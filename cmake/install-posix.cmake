# The usual Linux layout. The converter loads its decoder only from the folder
# of its resolved executable, so both live in a private folder and bin/ holds a
# relative link to the converter: the link works from any prefix, and a
# library in the current folder or beside the link is never loaded.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(SIGCONV_INSTALL_PRIVATEDIR ${CMAKE_INSTALL_LIBDIR}/sigconv CACHE STRING
    "Folder, under the prefix, of the converter and its decoder library")
set(_private_full ${CMAKE_INSTALL_PREFIX}/${SIGCONV_INSTALL_PRIVATEDIR})
cmake_path(RELATIVE_PATH _private_full BASE_DIRECTORY ${CMAKE_INSTALL_FULL_BINDIR}
           OUTPUT_VARIABLE _link_target)

install(TARGETS sigconv RUNTIME DESTINATION ${SIGCONV_INSTALL_PRIVATEDIR})
install(TARGETS DecodeIR EXPORT DecodeIRTargets
        LIBRARY DESTINATION ${SIGCONV_INSTALL_PRIVATEDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES include/decodeir.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

# The link is made in the build tree and installed as a link.
set(_link ${CMAKE_BINARY_DIR}/install-links/sigconv)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
file(CREATE_LINK ${_link_target}/sigconv ${_link} SYMBOLIC)
install(FILES ${_link} DESTINATION ${CMAKE_INSTALL_BINDIR})

# The library target names the headers of the source tree; other programs
# get the installed header instead.
set_property(TARGET DecodeIR PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>)

# find_package(DecodeIR) gives the target DecodeIR::DecodeIR.
set(_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/DecodeIR)
install(EXPORT DecodeIRTargets NAMESPACE DecodeIR:: DESTINATION ${_cmake_dir})
configure_package_config_file(cmake/DecodeIRConfig.cmake.in
  ${CMAKE_BINARY_DIR}/DecodeIRConfig.cmake INSTALL_DESTINATION ${_cmake_dir})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/DecodeIRConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/DecodeIRConfig.cmake
              ${CMAKE_BINARY_DIR}/DecodeIRConfigVersion.cmake DESTINATION ${_cmake_dir})

# pkg-config decodeir. The prefix is found from the file's own place, so an
# unpacked tarball works wherever it lands.
set(_pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
cmake_path(RELATIVE_PATH CMAKE_INSTALL_PREFIX BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX}/${_pc_dir}
           OUTPUT_VARIABLE SIGCONV_PC_PREFIX)
configure_file(cmake/decodeir.pc.in ${CMAKE_BINARY_DIR}/decodeir.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/decodeir.pc DESTINATION ${_pc_dir})

configure_file(doc/sigconv.1.in ${CMAKE_BINARY_DIR}/sigconv.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/sigconv.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_SYSTEM_NAME linux-${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
