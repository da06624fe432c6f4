# SPDX-License-Identifier: MIT
# project_register_gui_test(<name>)
# Registers the test executable <name> as a test of a window on a real display server: CTest
# starts it under Xvfb (so it also runs where there is no display), once per Qt Quick render
# loop, labelled `gui`. It runs alone: such tests measure their window's timings on the wall
# clock, which a busy machine would stretch.
find_program(XVFB_RUN xvfb-run)
function(project_register_gui_test name)
  foreach(loop threaded basic)
    add_test(NAME ${name}_${loop}
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_${loop} PROPERTIES
      LABELS gui
      TIMEOUT 120
      RUN_SERIAL TRUE
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;QSG_RENDER_LOOP=${loop};QT_LOGGING_RULES=*.debug=false;TORNEL_STRICT_VIEWMODELS=1")
    if(TORNEL_SANITIZE)
      # On a display server the system's D-Bus and the OpenGL driver Mesa loads and unloads
      # leave allocations no stack of ours can be named in; the leak check belongs to the
      # offscreen tests, the address and undefined-behaviour checks stay on here.
      set_property(TEST ${name}_${loop} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
    endif()
  endforeach()
endfunction()

# project_add_test(<name> LABEL <label> [GUI] SOURCES <files...> LIBS <targets...>)
# One test executable per test file, registered with CTest under the library's label.
# Tests run on Qt's offscreen platform with local debug output off, and a view model that
# announces a name that is none of its properties stops its test (TORNEL_STRICT_VIEWMODELS).
# GUI registers the same executable as a `gui` test as well: what it measures on pages drawn
# offscreen must hold for what a real window draws.
function(project_add_test name)
  cmake_parse_arguments(ARG "GUI" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABEL}"
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false;TORNEL_STRICT_VIEWMODELS=1")
  if(ARG_GUI)
    project_register_gui_test(${name})
  endif()
endfunction()

# project_add_gui_test(<name> SOURCES <files...> LIBS <targets...>)
# A test executable that runs only as a `gui` test.
function(project_add_gui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  project_register_gui_test(${name})
endfunction()
