include(GoogleTest)

# quorvella_add_test(<name> LABEL <unit|e2e|gl> [SANITIZED_LABEL <label>] SOURCES ... LIBS ...)
# One GoogleTest executable; every test case becomes a CTest test with the label. A long run
# names SANITIZED_LABEL: under the sanitizers it gets that label instead, so the usual labels
# leave it out there and `ctest -L <label>` runs it on demand.
function(quorvella_add_test name)
  cmake_parse_arguments(ARG "" "LABEL;SANITIZED_LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(ARG_SANITIZED_LABEL AND CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(ARG_LABEL ${ARG_SANITIZED_LABEL})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUORVELLA_ASSETS_DIR="${QUORVELLA_ASSETS_DIR}"
    QUORVELLA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORVELLA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()
