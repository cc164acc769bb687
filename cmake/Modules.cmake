# Every folder below a layer (src/core/model, tests/core/rules, bench/config, ...)
# with a CMakeLists.txt is a module and is added automatically.
function(fw_add_module_dirs root)
  if(NOT EXISTS ${root})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true ${root}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Wrapper scripts that run a test binary with the project's test environment.
set(FW_TEST_ENV_DIR ${CMAKE_BINARY_DIR}/test-env)
foreach(variant plain qt)
  set(extra "")
  if(variant STREQUAL "qt")
    set(extra "export QT_QPA_PLATFORM=offscreen\n")
  endif()
  file(WRITE ${FW_TEST_ENV_DIR}/test-env-${variant}.sh
       "#!/bin/sh\nexport FW_SOURCE_DIR='${PROJECT_SOURCE_DIR}' FW_BINARY_DIR='${PROJECT_BINARY_DIR}'\n${extra}exec \"$@\"\n")
  file(CHMOD ${FW_TEST_ENV_DIR}/test-env-${variant}.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()

function(fw_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Wcast-align -Woverloaded-virtual
                                           -Wnull-dereference -Wformat=2)
  if(FW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# fw_library(<layer> <name> [DEPS ...]): a static library of the *.cpp files in the
# current folder, linked into forkwright_<layer>. Headers are included as "<layer>/<name>/X.h".
function(fw_library layer name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target fw_${layer}_${name})
  add_library(${target} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  fw_warnings(${target})
  target_link_libraries(forkwright_${layer} INTERFACE ${target})
endfunction()

# fw_test(<layer> <name> [DEPS ...] [QT] [QT_MAIN] [OWN_MAIN] [LABELS ...]): one GoogleTest
# executable of the *.cpp files in the current folder. QT runs it on the offscreen platform plugin;
# QT_MAIN gives it a main() that creates a QApplication (tests/support/QtTestMain.cpp); OWN_MAIN
# means one of its files defines main().
function(fw_test layer name)
  cmake_parse_arguments(ARG "QT;QT_MAIN;OWN_MAIN" "TIMEOUT" "DEPS;LABELS;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(target test_${layer}_${name})
  set(all_sources ${sources} ${ARG_SOURCES})
  list(REMOVE_DUPLICATES all_sources)
  add_executable(${target} ${all_sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  if(ARG_QT_MAIN)
    set(ARG_QT ON)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
    target_link_libraries(${target} PRIVATE Qt6::Widgets)
  elseif(NOT ARG_OWN_MAIN AND NOT ARG_SOURCES MATCHES "main")
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  fw_warnings(${target})
  # The environment comes from a wrapper script rather than CTest's ENVIRONMENT, so test
  # discovery (which runs the binary at build time) sees it too.
  set(variant plain)
  if(ARG_QT)
    set(variant qt)
  endif()
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${FW_TEST_ENV_DIR}/test-env-${variant}.sh)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # A test has one label: its own (e.g. realbrowser) or its layer's.
  set(label ${layer})
  if(ARG_LABELS)
    list(GET ARG_LABELS 0 label)
  endif()
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# fw_benchmark(<name> [OWN_MAIN] [DEPS ...]): a Google Benchmark executable bench_<name>.
function(fw_benchmark name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(bench_${name} ${sources})
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  # A program with its own main() (one that needs an application object first) says so.
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(bench_${name} PRIVATE benchmark::benchmark_main)
  endif()
  fw_warnings(bench_${name})
endfunction()

# fw_fuzzer(<name> [DEPS ...]): a libFuzzer target fuzz_<name> (clang only).
function(fw_fuzzer name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(fuzz_${name} ${sources})
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()
