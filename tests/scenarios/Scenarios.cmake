# The scenarios: the real program under its own X server and window manager,
# driven only by input that enters through the window system (xdotool), one
# ctest entry per task a teacher hands a class (label "scenario").
# bin/VentorixProbe is the program with a read-only probe that tells the
# runner what is on the screen (and the tests' command line); it sits beside
# bin/Ventorix so that it finds the same resources. The scenario of the
# program's start runs bin/Ventorix itself.
find_package(Qt6 COMPONENTS Network)
if(NOT TARGET Qt6::Network)
  return()
endif()
add_executable(VentorixProbe ${CMAKE_CURRENT_LIST_DIR}/probe/VentorixProbe.cpp)
target_link_libraries(VentorixProbe PRIVATE ventorix_test_command_line Qt6::Network)
set_target_properties(VentorixProbe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VENTORIX_BIN_DIR})
add_dependencies(VentorixProbe ventorix_learning_situations)
# Everything the scenarios run: ./test.sh builds only this in its optimised
# configuration.
add_custom_target(ventorix_scenarios)
add_dependencies(ventorix_scenarios Ventorix VentorixProbe ShopServer ventorix_learning_situations)

find_package(Python3 COMPONENTS Interpreter)
find_program(VENTORIX_XVFB Xvfb)
find_program(VENTORIX_XDOTOOL xdotool)
find_program(VENTORIX_OPENBOX openbox)
find_program(VENTORIX_XCLIP xclip)
find_program(VENTORIX_XRANDR xrandr)
if(NOT Python3_Interpreter_FOUND OR NOT VENTORIX_XVFB OR NOT VENTORIX_XDOTOOL OR NOT VENTORIX_OPENBOX
   OR NOT VENTORIX_XCLIP OR NOT VENTORIX_XRANDR)
  message(STATUS "Scenarios left out: they need python3, Xvfb, xdotool, xclip, xrandr and openbox (scripts/deps.sh)")
  return()
endif()

file(GLOB _scenarios CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scenario_*.py)
foreach(_script IN LISTS _scenarios)
  get_filename_component(_name ${_script} NAME_WE)
  string(REGEX REPLACE "^scenario_" "" _name "${_name}")
  add_test(NAME scenario_${_name} COMMAND ${Python3_EXECUTABLE} ${_script} --build ${CMAKE_BINARY_DIR})
  # The runner sets the program's own environment (xcb on its own display).
  set_tests_properties(scenario_${_name} PROPERTIES LABELS scenario TIMEOUT 600
    ENVIRONMENT "LANG=C;LC_ALL=C;ASAN_OPTIONS=detect_leaks=0:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1")
endforeach()
# The runner's own rules (its waits), checked without a display.
add_test(NAME scenario_runner_rules COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/runner_test.py)
set_tests_properties(scenario_runner_rules PROPERTIES LABELS scenario TIMEOUT 60)
