set(SOCCER_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# Small helpers shared by every folder.
#
#   soccer_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [OWN_MAIN]
#                    [PROPERTIES name value ...])
#       A GoogleTest program registered with CTest (tests listed before each
#       run, so listing never creates a QApplication). OWN_MAIN: one of the
#       sources defines main() (for a QApplication, say); otherwise GoogleTest's
#       main is linked. Window tests get the offscreen platform through the
#       environment below; PROPERTIES are further CTest properties of every
#       test. Without GoogleTest (a server-only tree) no test is built.
#
#       Tests that bind a fixed port (the coach port 6002) carry the label
#       fixed_port: scripts/test.sh runs them in a private network namespace
#       of their own, where the port is always free. Those that bind 6002 also
#       take the lock udp_port_6002, so that one CTest run never overlaps them.
#   soccer_add_benchmark(NAME SOURCES ... LIBS ...)
#       A Google Benchmark program (not a test; run it by hand), built when
#       the benchmarks are on (SOCCER_BENCH).
#   soccer_add_fuzzer(NAME SOURCES ... LIBS ... [CORPUS seed-dir] [RUNS n])
#       A libFuzzer target, built only with SOCCER_FUZZ, with a short smoke
#       run registered as a CTest test. The smoke run starts from the seeds
#       and writes what it finds into a work folder of the build tree that is
#       emptied before every run, so the sources never change and the runs do
#       not slow down as a corpus grows.

function(soccer_add_gtest name)
  if(NOT TARGET GTest::gtest)
    return()
  endif()
  cmake_parse_arguments(T "OWN_MAIN" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" ${T_PROPERTIES})
endfunction()

function(soccer_add_benchmark name)
  if(NOT SOCCER_BENCH_ENABLED)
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
