# Builds the example program against the installed tree, by MODE find_package
# or pkg_config, and runs it on an NEC1 signal that carries device 4 and
# command 8: the decoder must find them.

function(run_checked)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# Built as the rest of the build (a sanitizer's runtime must come first), and
# warning-free.
set(warnings -Wall -Wextra -Werror)

if(MODE STREQUAL "find_package")
  string(JOIN " " flags ${C_FLAGS} ${warnings})
  run_checked(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -DCMAKE_PREFIX_PATH=${PREFIX}
              -DCMAKE_C_COMPILER=${C_COMPILER} "-DCMAKE_C_FLAGS=${flags}"
              "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}")
  # The package found must be the one just installed, not another on the system.
  file(STRINGS ${WORK_DIR}/CMakeCache.txt found REGEX "^DecodeIR_DIR:")
  if(NOT found STREQUAL "DecodeIR_DIR:PATH=${PREFIX}/${LIBDIR}/cmake/DecodeIR")
    message(FATAL_ERROR "found another DecodeIR package: ${found}")
  endif()
  run_checked(${CMAKE_COMMAND} --build ${WORK_DIR})
elseif(MODE STREQUAL "pkg_config")
  find_program(PKG_CONFIG pkg-config)
  if(NOT PKG_CONFIG)
    # Shown by CTest as skipped, not passed.
    message(STATUS "pkg-config not found: skipped")
    return()
  endif()
  # Only the installed tree's files, none of the system's.
  set(ENV{PKG_CONFIG_LIBDIR} ${PREFIX}/${LIBDIR}/pkgconfig)
  execute_process(COMMAND ${PKG_CONFIG} --cflags --libs decodeir RESULT_VARIABLE status
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pkg-config does not find decodeir")
  endif()
  separate_arguments(flags UNIX_COMMAND "${C_FLAGS} ${flags} ${LINK_FLAGS}")
  run_checked(${C_COMPILER} -std=c99 ${warnings} ${SOURCE_DIR}/decode_signal.c
              -o ${WORK_DIR}/decode_signal ${flags})
else()
  message(FATAL_ERROR "unknown MODE ${MODE}")
endif()

# NEC1 in units of 564 us: a frame of lead-in 16,-8; D, ~D, F, ~F least
# significant bit first, each bit 1,-1 for 0 and 1,-3 for 1; a closing mark;
# padded to 108 ms. The repeat part is the short frame 16,-4,1 padded alike.
set(unit 564)
math(EXPR lead_on "16 * ${unit}")
math(EXPR lead_off "8 * ${unit}")
set(durations ${lead_on} ${lead_off})
set(total 0)
foreach(byte 4 251 8 247)
  foreach(bit RANGE 7)
    math(EXPR value "(${byte} >> ${bit}) & 1")
    math(EXPR off "${unit} * (1 + 2 * ${value})")
    list(APPEND durations ${unit} ${off})
  endforeach()
endforeach()
foreach(d IN LISTS durations)
  math(EXPR total "${total} + ${d}")
endforeach()
math(EXPR gap "108000 - ${total} - ${unit}")
list(APPEND durations ${unit} ${gap})
math(EXPR ditto_off "4 * ${unit}")
math(EXPR ditto_gap "108000 - ${lead_on} - ${ditto_off} - ${unit}")
list(APPEND durations ";" ${lead_on} ${ditto_off} ${unit} ${ditto_gap})

execute_process(COMMAND ${WORK_DIR}/decode_signal 38400 ${durations}
                RESULT_VARIABLE status OUTPUT_VARIABLE decodes ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "decode_signal failed (${status}): ${errors}")
endif()
if(NOT decodes MATCHES "^NEC1 D=4 F=8[ \n]")
  message(FATAL_ERROR "expected NEC1 D=4 F=8 first, got:\n${decodes}")
endif()
message(STATUS "decodes:\n${decodes}")
