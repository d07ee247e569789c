# Build helpers shared by every directory.
#
#   zyl_library(<name> SOURCES ... [DEPS ...] [SHARED])
#   zyl_test(<name> SOURCES ... [DEPS ...])        GoogleTest executable registered with ctest
#   zyl_fuzzer(<name> SOURCES ... [DEPS ...] [CORPUS dir])
#   zyl_bench(<name> SOURCES ... [DEPS ...])       Google Benchmark executable (ZYL_BENCH=ON)

set(ZYL_WARNINGS -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports -Wrestrict inside inlined std::string code at -O3 (GCC bug 105651);
  # it stays a warning so that optimised builds are not broken by the library headers.
  list(APPEND ZYL_WARNINGS -Wno-error=restrict)
endif()
if(ZYL_SANITIZE)
  set(ZYL_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${ZYL_SAN_FLAGS})
  add_link_options(${ZYL_SAN_FLAGS})
endif()

if(ZYL_FUZZ)
  # Every library is instrumented for coverage and the sanitizers, so that the fuzzers are
  # guided through the readers' own code; only the fuzz executables link libFuzzer itself.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(_zyl_common target)
  target_compile_options(${target} PRIVATE ${ZYL_WARNINGS})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:include/zyl>)
  # The headers need C++20, in a program that uses the installed package too.
  target_compile_features(${target} PUBLIC cxx_std_20)
endfunction()

function(zyl_library name)
  cmake_parse_arguments(A "SHARED" "" "SOURCES;DEPS" ${ARGN})
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  _zyl_common(${name})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY ZYL_LIBRARIES ${name})
endfunction()

function(zyl_test name)
  if(NOT ZYL_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _zyl_common(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# Without libFuzzer a fuzz target is linked with a small driver that replays the files
# of its seed corpus, so every test run checks that the target still builds and that
# the seeds pass.
function(zyl_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(ZYL_FUZZ)
    add_executable(${name} ${A_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  elseif(ZYL_TESTS)
    add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    if(A_CORPUS)
      add_test(NAME ${name} COMMAND ${name} ${A_CORPUS})
    endif()
  else()
    return()
  endif()
  _zyl_common(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY ZYL_FUZZERS ${name})
endfunction()

function(zyl_bench name)
  if(NOT ZYL_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  _zyl_common(${name})
  target_compile_options(${name} PRIVATE -O2)
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()
