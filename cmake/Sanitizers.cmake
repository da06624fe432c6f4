# SPDX-License-Identifier: MIT
# Checked builds, each into a build folder of its own:
#   TORNEL_SANITIZE  every target with AddressSanitizer and UndefinedBehaviorSanitizer
#                    (undefined behaviour stops the program); `scripts/test --sanitize`.
#   TORNEL_FUZZ      clang only: every target instrumented for libFuzzer as well, and the
#                    fuzz targets of tests/fuzz linked with libFuzzer's driver; `scripts/fuzz`.
option(TORNEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TORNEL_FUZZ "Build the libFuzzer fuzz targets (clang)" OFF)

if(TORNEL_SANITIZE OR TORNEL_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(TORNEL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TORNEL_FUZZ needs clang++ (CMAKE_CXX_COMPILER=clang++)")
  endif()
  # clang 14 cannot emit the function-type check into split coroutines ("Cannot represent a
  # difference across sections"); the check only concerns calls through function pointers.
  add_compile_options(-fsanitize=fuzzer-no-link -fno-sanitize=function)
endif()
