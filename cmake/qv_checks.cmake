# Checking builds, each in a build folder of its own:
#   QV_SANITIZE=ON  the whole program and suite under AddressSanitizer and
#                   UndefinedBehaviorSanitizer (g++ or clang)
#   QV_FUZZ=ON      the libFuzzer targets in fuzz/ (clang only); build them
#                   with `cmake --build B --target fuzz_targets`
# The ordinary build uses neither.
option(QV_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(QV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(QV_SANITIZE OR QV_FUZZ)
  # Undefined behaviour stops the run: a report that only scrolls by in a
  # passing test would be missed.
  set(QV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${QV_SANITIZER_FLAGS})
  add_link_options(${QV_SANITIZER_FLAGS})
endif()

if(QV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QV_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for the fuzzer everywhere; the fuzzer's main only in the targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
