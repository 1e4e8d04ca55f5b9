# Shared build settings and helpers for the subsystem libraries, tests, benchmarks and fuzz targets.

option(VARKEL_WERROR "Make the warnings of the project's own targets errors" OFF)
# The g++ build precompiles it; the clang build does not: clang spends a test file's time on
# code, not on the header, and its precompiled header carries a time stamp, so that the compiler
# cache missed every test file of a second build.
option(VARKEL_PCH "Precompile the test framework's header once per test program" OFF)
option(VARKEL_UNITY_TESTS "Compile a test program's files in batches of 16, each batch one compiler run" OFF)
option(VARKEL_WHOLE_TEST_PROGRAMS "Register each test program as one CTest test, not one per case" OFF)
# The optimisation of the test programs' own files (the libraries they test keep the build's):
# most of what a test file costs the compiler is optimising its long test bodies, which run once.
# Empty: the build's own level.
set(VARKEL_TEST_OPTIMISE "" CACHE STRING "Optimisation flag of the test programs' own files, such as -O0 or -Og")
# The programs no test runs, built only to see that they compile (warnings as errors where that
# is on): the demonstration tools of tools/. The fuzz targets' corpus players run as tests.
option(VARKEL_DEMO_TOOLS "Build the demonstration tools (tools/: frames, text samples, demos)" ON)
option(VARKEL_FUZZ_CORPORA "Build the fuzz targets' corpus players and run the corpora as tests" ON)
option(VARKEL_CCACHE "Compile through ccache when it is installed" ON)
option(VARKEL_LLD "Link with lld when it is installed" ON)
# The compiler cache: a second build of the same tree, in this folder or in a clone elsewhere
# (test.sh sets its base directory), compiles nothing again.
find_program(VARKEL_CCACHE_PROGRAM ccache)
if(VARKEL_CCACHE AND VARKEL_CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${VARKEL_CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VARKEL_CCACHE_PROGRAM})
endif()
# lld links the sanitized test programs several times faster than the default linker.
find_program(VARKEL_LLD_PROGRAM ld.lld)
if(VARKEL_LLD AND VARKEL_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()
set(VARKEL_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(VARKEL_WERROR)
  list(APPEND VARKEL_WARNINGS -Werror)
endif()
# The test assertions end in an if/else of their own, guarded so that an unbraced if around one
# is safe; g++ warns of a dangling else all the same. clang, which sees through the guard,
# still checks the tests for real ones.
set(VARKEL_TEST_WARNINGS ${VARKEL_WARNINGS})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VARKEL_TEST_WARNINGS -Wno-dangling-else)
  # g++ 12 at -O2 takes a string built from a literal and appended to for a write past its
  # inline buffer (a known false report, as array bounds or as a memcpy overflow) in test
  # files; clang still checks the tests.
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND VARKEL_TEST_WARNINGS -Wno-array-bounds -Wno-stringop-overflow)
  endif()
endif()

if(VARKEL_FUZZ)
  # Coverage for the libraries under test too, not only for the fuzz targets' own files.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VARKEL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  # Every target made after this links the sanitizer's defaults (a library only keeps them in
  # its archive, where nothing pulls them in: the program's own copy is the one that counts).
  add_library(varkel_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp)
  link_libraries(varkel_sanitizer_options)
endif()

# The processor features the build relies on, stated in this one place. Everything is built
# for the x86-64 baseline (SSE2; no -march, no -mpopcnt), so the game runs on any x86-64
# processor, and nothing is left in a hot loop that the baseline makes a library call (bit
# counts of colour masks are taken once a picture, not once a pixel). A file may use one
# feature beyond the baseline through varkel_processor_feature(FEATURE file...); its code runs
# only where Platform::QueryCpuFeatures reports that feature. The features: AVX2.
function(varkel_processor_feature feature)
  set(flags_AVX2 -mavx2)
  if(NOT DEFINED flags_${feature})
    message(FATAL_ERROR "varkel_processor_feature: ${feature} is not a feature the build may rely on")
  endif()
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${flags_${feature}}")
  endif()
endfunction()

# varkel_library(NAME DEPS dep...) builds every .cpp of the calling folder and its subfolders
# into one static library. Subfolders that are separate targets are passed in EXCLUDE.
function(varkel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${VARKEL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Every test runs with the player's folders (home, settings, data, cache, state, runtime) in a
# scratch home of the build tree, so that a test that forgets its own scratch folder still
# cannot touch the player's settings, saves or lock files. The fixture test_home makes it empty
# before the tests and fails after them when anything was left there: a test reached outside
# its own scratch folders.
set(VARKEL_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
set(VARKEL_TEST_HOME_ENVIRONMENT
    HOME=${VARKEL_TEST_HOME}/home XDG_CONFIG_HOME=${VARKEL_TEST_HOME}/home/.config
    XDG_DATA_HOME=${VARKEL_TEST_HOME}/home/.local/share XDG_CACHE_HOME=${VARKEL_TEST_HOME}/home/.cache
    XDG_STATE_HOME=${VARKEL_TEST_HOME}/home/.local/state XDG_RUNTIME_DIR=${VARKEL_TEST_HOME}/run
    # The GL driver of the windows under Xvfb keeps a shader cache of its own in the home.
    MESA_SHADER_CACHE_DISABLE=true)

# varkel_home_tests() gives every test of the calling folder the scratch home, at the end of the
# folder, so that tests added after the call have it too. The functions here that register tests
# call it; a folder that adds its tests with add_test alone calls it itself.
function(varkel_home_tests)
  get_property(deferred DIRECTORY PROPERTY VARKEL_HOME_TESTS)
  if(NOT deferred)
    set_property(DIRECTORY PROPERTY VARKEL_HOME_TESTS TRUE)
    cmake_language(DEFER CALL varkel_apply_test_home)
  endif()
endfunction()

function(varkel_apply_test_home)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    # A test's own values come later and win.
    set(environment ${VARKEL_TEST_HOME_ENVIRONMENT})
    get_test_property(${test} ENVIRONMENT own)
    if(own)
      list(APPEND environment ${own})
    endif()
    set(fixtures test_home)
    get_test_property(${test} FIXTURES_REQUIRED own)
    if(own)
      list(APPEND fixtures ${own})
    endif()
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" FIXTURES_REQUIRED "${fixtures}")
  endforeach()
endfunction()

# The fixture's two tests, at the end of the top folder.
function(varkel_test_home_checks)
  if(NOT VARKEL_TESTS)
    return()
  endif()
  set(script ${PROJECT_SOURCE_DIR}/cmake/test_home.cmake)
  add_test(NAME test_home_setup COMMAND ${CMAKE_COMMAND} -DHOME=${VARKEL_TEST_HOME} -DMODE=setup -P ${script})
  add_test(NAME test_home_check COMMAND ${CMAKE_COMMAND} -DHOME=${VARKEL_TEST_HOME} -DMODE=check -P ${script})
  set_tests_properties(test_home_setup PROPERTIES FIXTURES_SETUP test_home)
  set_tests_properties(test_home_check PROPERTIES FIXTURES_CLEANUP test_home)
endfunction()
cmake_language(DEFER CALL varkel_test_home_checks)

# varkel_tests(NAME LIBS lib... SUPPORT support_lib... [SHARDS n] [COST seconds] [ENVIRONMENT var=value...]
#              [PROPERTIES property value...]) builds every .cpp of tests/<folder> into
# one GoogleTest executable and registers its cases with CTest (with VARKEL_WHOLE_TEST_PROGRAMS
# the program as one test: a process per case costs more than many a case). SUPPORT names the fixture
# libraries of tests/support the folder uses (support_core, support_fs, ...), so that a test
# links no layer above its own. Subfolders with test executables of their own go in EXCLUDE.
# ALONE names the files (relative to the folder) a unity build compiles on their own: their
# file-local helpers share names with another file's.
function(varkel_tests name)
  cmake_parse_arguments(ARG "" "SHARDS;COST" "LIBS;SUPPORT;EXCLUDE;ALONE;ENVIRONMENT;PROPERTIES" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${VARKEL_TEST_WARNINGS} ${VARKEL_TEST_OPTIMISE})
  if(VARKEL_UNITY_TESTS)
    # The framework's and the project's headers are most of what a test file costs; a batch reads
    # them once. g++ takes every file of a batch for a header and warns of each fixture in an
    # anonymous namespace.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    set_source_files_properties(${ARG_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(VARKEL_PCH)
    # Reading the framework's header is a fifth of what g++ spends on a test file.
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h>)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${ARG_SUPPORT} GTest::gtest GTest::gtest_main)
  varkel_home_tests()
  if(VARKEL_WHOLE_TEST_PROGRAMS)
    varkel_test_shards(${name} "${ARG_SHARDS}" "${ARG_COST}" "${ARG_ENVIRONMENT}" "${ARG_PROPERTIES}")
  else()
    # Cases discovered when the program is built are not among the folder's tests at its end:
    # they take the scratch home with their environment (and are not ordered before the check).
    list(PREPEND ARG_ENVIRONMENT VARKEL_TEST=1 ${VARKEL_TEST_HOME_ENVIRONMENT})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}" ${ARG_PROPERTIES})
  endif()
endfunction()

# varkel_test_shards(PROGRAM SHARDS COST ENVIRONMENT PROPERTIES) registers a test program as SHARDS CTest tests (one when
# empty), each running its share of the cases in one process through GoogleTest's own sharding:
# a process per case costs more than many a case, most of all under the sanitizers. COST is the
# whole program's seconds in the sanitizer build, so CTest starts the longest shards first and
# no core idles at the end. A failing case is named in its shard's output. ENVIRONMENT and
# PROPERTIES are the program's own, given to every shard.
function(varkel_test_shards program shards cost environment properties)
  if(NOT shards)
    set(shards 1)
  endif()
  if(NOT cost)
    set(cost 1)
  endif()
  math(EXPR last "${shards} - 1")
  math(EXPR shard_cost "${cost} / ${shards} + 1")
  foreach(index RANGE ${last})
    set(test ${program})
    if(shards GREATER 1)
      set(test ${program}.${index})
    endif()
    add_test(NAME ${test} COMMAND ${program})
    set_tests_properties(${test} PROPERTIES COST ${shard_cost} ${properties})
    set(shard_environment VARKEL_TEST=1 GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${index} ${environment})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${shard_environment}")
  endforeach()
endfunction()

# varkel_bench(NAME LIBS lib...) builds every .cpp of bench/<folder> into one Google Benchmark
# executable. Benchmarks are built everywhere and run by hand (see README).
function(varkel_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  # bench/: what every benchmark program shares (the closing summary).
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# varkel_fuzz(LIBS lib...) makes one fuzz target of each .cpp of fuzz/<folder>. Each defines
# LLVMFuzzerTestOneInput. With VARKEL_FUZZ the target links libFuzzer; otherwise it links a
# small driver that feeds it every file of fuzz/corpus/<target>/, registered as a test, so
# the committed corpora run as regression tests in every sanitizer build.
function(varkel_fuzz)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(src IN LISTS sources)
    get_filename_component(target ${src} NAME_WE)
    set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target})
    if(VARKEL_FUZZ)
      add_executable(fuzz_${target} ${src})
      target_compile_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
      target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    else()
      # The corpus player is compiled once for every target.
      if(NOT TARGET varkel_fuzz_replay)
        add_library(varkel_fuzz_replay OBJECT ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
      endif()
      add_executable(fuzz_${target} ${src} $<TARGET_OBJECTS:varkel_fuzz_replay>)
      add_test(NAME fuzz_corpus.${target} COMMAND fuzz_${target} ${corpus})
      varkel_home_tests()
    endif()
    target_link_libraries(fuzz_${target} PRIVATE ${ARG_LIBS})
  endforeach()
endfunction()
