# SPDX-License-Identifier: MIT
# project_add_test(<name> LABEL <label> SOURCES <files...> LIBS <targets...>)
# One test executable per test file, registered with CTest under the library's label.
# Tests run on Qt's offscreen platform with local debug output off.
function(project_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABEL}"
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=*.debug=false")
endfunction()
