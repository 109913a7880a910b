# Shared build conventions: one library per platform folder and game subsystem,
# one test executable per library, all with the same warnings.

# g++ 12 at -O2 and above reports -Wrestrict on plain std::string concatenation and
# -Wnull-dereference inside inlined library code: both false alarms, so they stay off.
set(BACKHAUL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wno-restrict)
if(BACKHAUL_WERROR)
  list(APPEND BACKHAUL_WARNINGS -Werror)
endif()

# bh_library(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
function(bh_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${BACKHAUL_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# bh_test(<target> SOURCES ... DEPS ...): a GoogleTest executable registered with ctest.
function(bh_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${BACKHAUL_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    BACKHAUL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BACKHAUL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# bh_bench(<target> SOURCES ... DEPS ...): a Google Benchmark program (never run by ctest).
function(bh_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${BACKHAUL_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${target} PRIVATE BACKHAUL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
