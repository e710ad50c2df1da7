include(GoogleTest)

# quorvella_add_test(<name> LABEL <unit|e2e|gl> SOURCES ... LIBS ...)
# One GoogleTest executable; every test case becomes a CTest test with the label.
function(quorvella_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    QUORVELLA_ASSETS_DIR="${QUORVELLA_ASSETS_DIR}"
    QUORVELLA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUORVELLA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} PROPERTIES LABELS ${ARG_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()
