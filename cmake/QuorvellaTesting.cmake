include(GoogleTest)

# Only tests with these labels are built (a sanitizer build that runs the unit tests need not
# compile the others).
set(QUORVELLA_TEST_LABELS "unit;e2e;gl;fairness;autoplay" CACHE STRING "labels of the tests to build")

# quorvella_add_test(<name> LABEL <unit|e2e|gl> [SANITIZED_LABEL <label>] SOURCES ... LIBS ...
#                    [DEPENDS <targets the test runs>])
# One GoogleTest executable; every test case becomes a CTest test with the label. A long run
# names SANITIZED_LABEL: under the sanitizers it gets that label instead, so the usual labels
# leave it out there (add the label to QUORVELLA_TEST_LABELS and `ctest -L <label>` to run it).
function(quorvella_add_test name)
  cmake_parse_arguments(ARG "" "LABEL;SANITIZED_LABEL" "SOURCES;LIBS;DEPENDS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(ARG_SANITIZED_LABEL AND CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(ARG_LABEL ${ARG_SANITIZED_LABEL})
  endif()
  if(NOT ARG_LABEL IN_LIST QUORVELLA_TEST_LABELS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(ARG_DEPENDS)
    add_dependencies(${name} ${ARG_DEPENDS})
  endif()
  target_compile_definitions(${name} PRIVATE
    QUORVELLA_ASSETS_DIR="${QUORVELLA_ASSETS_DIR}"
    QUORVELLA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORVELLA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Windows on one display take each other's focus and paint over each other: one at a time.
  set(lock "")
  if(ARG_LABEL STREQUAL "gl")
    set(lock RESOURCE_LOCK display)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} ${lock} DISCOVERY_TIMEOUT 60)
endfunction()

# quorvella_add_fuzz(<name> SOURCES ... LIBS ...)
# A libFuzzer target: only with clang and -DQUORVELLA_FUZZ=ON (scripts/fuzz builds and runs them).
option(QUORVELLA_FUZZ "Build the libFuzzer targets (clang only)" OFF)
function(quorvella_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT QUORVELLA_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
