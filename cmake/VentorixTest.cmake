# A target that only compiles the tests' precompiled header, for the test
# executables to reuse (created once; the widget flavour adds the Qt Widgets
# and Qt Test headers).
function(_ventorix_test_pch_donor name)
  if(TARGET ${name})
    return()
  endif()
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PchDonor.cpp)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock Qt6::Core ${ARGN})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_options(${name} PRIVATE -O0)
  target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QString> <QDir> <QFile> <QTemporaryDir>
    ${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h)
  if("Qt6::Test" IN_LIST ARGN) # the window tests' flavour
    target_precompile_headers(${name} PRIVATE <QApplication> <QTest> <QTimer> <QWidget> <QPushButton>
      <QLineEdit> <QLabel> <QComboBox> <QCheckBox> <QPlainTextEdit> <QTabWidget> <QTableWidget>)
  endif()
endfunction()

# ventorix_add_layer_test(<layer> <libraries...> [ENV <list of VAR=value>])
# Builds tests/<layer>/*.cpp into one executable test_<layer> linked with
# GoogleTest and the given libraries, and registers it with ctest. Entries
# after ENV are added to (or replace, by name) the test's default environment.
function(ventorix_add_layer_test layer)
  cmake_parse_arguments(PARSE_ARGV 1 _vt "" "" "ENV")
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.h)
  if(NOT _srcs)
    return()
  endif()
  add_executable(test_${layer} ${_srcs})
  set_target_properties(test_${layer} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(test_${layer} PRIVATE ${_vt_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock Qt6::Core)
  target_compile_definitions(test_${layer} PRIVATE
    VENTORIX_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VENTORIX_BINARY_DIR="${CMAKE_BINARY_DIR}"
    VENTORIX_SHARE_DIR="${VENTORIX_SHARE_DIR}"
    VENTORIX_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${layer}/data")
  target_include_directories(test_${layer} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  # Test code is compiled without optimisation whatever the configuration:
  # with the sanitizers most of its build time is code generation for the
  # test macros.
  target_compile_options(test_${layer} PRIVATE -O0)
  # The headers most test files include are compiled once for all layers:
  # the window tests (those linking Qt Test) reuse the donor with the widget
  # headers, the others the one with GoogleTest and Qt Core only.
  if("Qt6::Test" IN_LIST _vt_UNPARSED_ARGUMENTS)
    # The donor links the Qt modules the window layers get through ui, so
    # that Qt Test's headers see the same module macros.
    _ventorix_test_pch_donor(ventorix_test_widget_pch Qt6::Test Qt6::Widgets Qt6::PrintSupport
      $<TARGET_NAME_IF_EXISTS:Qt6::WebEngineWidgets>)
    target_precompile_headers(test_${layer} REUSE_FROM ventorix_test_widget_pch)
  else()
    _ventorix_test_pch_donor(ventorix_test_pch)
    target_precompile_headers(test_${layer} REUSE_FROM ventorix_test_pch)
  endif()
  add_test(NAME ${layer} COMMAND test_${layer})
  # Default environment; an ENV entry with the same variable name wins.
  set(_env QT_QPA_PLATFORM=offscreen LANG=C LC_ALL=C ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
      UBSAN_OPTIONS=print_stacktrace=1)
  foreach(_e IN LISTS _vt_ENV)
    string(REGEX REPLACE "=.*" "" _name "${_e}")
    list(FILTER _env EXCLUDE REGEX "^${_name}=")
    list(APPEND _env "${_e}")
  endforeach()
  set_tests_properties(${layer} PROPERTIES ENVIRONMENT "${_env}")
endfunction()
