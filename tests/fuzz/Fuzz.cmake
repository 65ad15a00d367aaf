# Fuzz targets (clang's libFuzzer): the picture loader and put, music strings with the synthesis,
# drawing strings, the key script and the command line. Each has a seed corpus in
# tests/fuzz/corpus/<target>/; inputs that once crashed are kept in tests/fuzz/crashes/<target>/.
#
# Every build replays the seeds and the crashes through each target as a test (fuzz_replay_*).
# With PETALYS_FUZZ=ON and clang, fuzz_<target> are the fuzzers themselves; tools/fuzz.sh builds
# and runs them.

set(PETALYS_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PETALYS_FUZZ_TARGETS Picture Music Drawing KeyScript CommandLine)

foreach(name IN LISTS PETALYS_FUZZ_TARGETS)
  string(TOLOWER ${name} lower)
  if(BUILD_TESTING)
    add_executable(fuzz_replay_${lower} ${PETALYS_FUZZ_DIR}/${name}Fuzz.cpp ${PETALYS_FUZZ_DIR}/Replay.cpp)
    target_link_libraries(fuzz_replay_${lower} PRIVATE petalys_program)
    add_test(NAME fuzz_replay_${lower}
             COMMAND fuzz_replay_${lower} ${PETALYS_FUZZ_DIR}/corpus/${lower} ${PETALYS_FUZZ_DIR}/crashes/${lower})
    set_tests_properties(fuzz_replay_${lower} PROPERTIES LABELS unit)
  endif()
  if(PETALYS_FUZZ)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
      add_executable(fuzz_${lower} ${PETALYS_FUZZ_DIR}/${name}Fuzz.cpp)
      target_link_libraries(fuzz_${lower} PRIVATE petalys_program)
      target_compile_options(fuzz_${lower} PRIVATE -fsanitize=fuzzer)
      target_link_options(fuzz_${lower} PRIVATE -fsanitize=fuzzer)
    elseif(name STREQUAL "Picture")
      message(WARNING "PETALYS_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++): no fuzz targets built")
    endif()
  endif()
endforeach()
