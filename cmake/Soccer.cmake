set(SOCCER_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Small helpers shared by every folder.
#
#   soccer_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [GUI])
#       A GoogleTest program registered with CTest (tests listed before each
#       run, so listing never creates a QApplication). GUI tests get the
#       offscreen platform through their own main() or the environment below.
#   soccer_add_benchmark(NAME SOURCES ... LIBS ...)
#       A Google Benchmark program (not a test; run it by hand or from
#       scripts/bench.sh).
#   soccer_add_fuzzer(NAME SOURCES ... LIBS ... [CORPUS seed-dir] [RUNS n])
#       A libFuzzer target, built only with SOCCER_FUZZ, with a short smoke
#       run registered as a CTest test. The smoke run starts from the seeds
#       and writes what it finds into a work folder of the build tree that is
#       emptied before every run, so the sources never change and the runs do
#       not slow down as a corpus grows.

function(soccer_add_gtest name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_SOURCES MATCHES "main")
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

function(soccer_add_benchmark name)
  if(NOT SOCCER_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

function(soccer_add_fuzzer name)
  if(NOT SOCCER_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS;RUNS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_RUNS)
    set(F_RUNS 20000)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(args -runs=${F_RUNS} -seed=1)
  if(F_CORPUS)
    # libFuzzer adds new inputs to the first folder only.
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    list(APPEND args ${work} ${F_CORPUS})
    add_test(NAME ${name}_corpus_reset
      COMMAND ${CMAKE_COMMAND} -DDIR=${work} -P ${SOCCER_CMAKE_DIR}/ResetDirectory.cmake)
    set_tests_properties(${name}_corpus_reset PROPERTIES FIXTURES_SETUP ${name}_corpus LABELS fuzz)
  endif()
  add_test(NAME ${name}_smoke COMMAND ${name} ${args})
  set_tests_properties(${name}_smoke PROPERTIES LABELS fuzz)
  if(F_CORPUS)
    set_tests_properties(${name}_smoke PROPERTIES FIXTURES_REQUIRED ${name}_corpus)
  endif()
endfunction()
