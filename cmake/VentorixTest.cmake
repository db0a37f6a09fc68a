# ventorix_add_layer_test(<layer> <libraries...>)
# Builds tests/<layer>/*.cpp into one executable test_<layer> linked with
# GoogleTest and the given libraries, and registers it with ctest.
function(ventorix_add_layer_test layer)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.h)
  if(NOT _srcs)
    return()
  endif()
  add_executable(test_${layer} ${_srcs})
  set_target_properties(test_${layer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(test_${layer} PRIVATE ${ARGN} GTest::gtest GTest::gmock Qt6::Core)
  target_compile_definitions(test_${layer} PRIVATE
    VENTORIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VENTORIX_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VENTORIX_SHARE_DIR="${VENTORIX_SHARE_DIR}"
    VENTORIX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${layer}/data")
  target_precompile_headers(test_${layer} PRIVATE <gtest/gtest.h> <QString> ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
  add_test(NAME ${layer} COMMAND test_${layer})
  set_tests_properties(${layer} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
