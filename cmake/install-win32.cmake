# The Windows zip: the converter, its decoder library and the README side by
# side at the top of the package, as the converter needs them.
install(TARGETS sigconv RUNTIME DESTINATION .)
install(TARGETS DecodeIR RUNTIME DESTINATION . LIBRARY DESTINATION .)
install(FILES README.md DESTINATION .)

set(CPACK_GENERATOR ZIP)
# CPack tells 64-bit Windows apart only for MSVC builds.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
endif()
