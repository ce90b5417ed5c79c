# Runs check_includes.cmake on small made-up source trees: a tree that keeps the layering
# must pass, and each broken file must make the check fail, naming the file and line.
#
#   cmake -DWORK_DIR=<scratch dir> -P tests/layering/check_includes_selftest.cmake
cmake_minimum_required(VERSION 3.25)

if("${WORK_DIR}" STREQUAL "")
  message(FATAL_ERROR "check_includes_selftest: pass -DWORK_DIR=<scratch dir>")
endif()
set(checker "${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake")
set(root "${WORK_DIR}/check_includes_selftest")

# path under src/ | contents: a tree where every include is allowed
set(good_files
  "core/base/text.h|#include <QString>\n#include <vector>\n  // #include \"shell/mainwindow.h\""
  "core/base/text.cpp|#include \"text.h\""
  "core/settings/options.h|#include \"base/text.h\"\n#include <QtCore/QString>\n#include \"tovo/version.h\""
  "core/session/session.h|#include <settings/options.h>\n#include \"session/session.h\""
  "core/history/historystore.h|  #  include \"session/session.h\""
  "app/platform/beeper.h|#include \"base/text.h\""
  "app/widgets/clock.h|#include \"history/historystore.h\"\n#include \"platform/beeper.h\""
  "app/timerpage/timerpage.h|#include \"widgets/clock.h\""
  "app/historypage/historypage.h|#include \"platform/beeper.h\""
  "app/shell/mainwindow.h|#include \"timerpage/timerpage.h\"\n#include \"historypage/historypage.h\""
  "app/main.cpp|#include \"shell/mainwindow.h\"\n#include \"tovo/version.h\""
  "app/icons/clock.svg|<svg/>"
)

# path under src/ | contents | the line the check must print; each is added to the good tree
# (<semicolon> stands for ";", which cannot be written inside a CMake list)
set(bad_files
  "app/historypage/historychart.cpp|#include \"historypage.h\"\n#include \"timerpage/timerpage.h\"|src/app/historypage/historychart.cpp:2: historypage may not include timerpage (timerpage/timerpage.h)"
  "app/timerpage/timerpage.cpp|#include \"shell/mainwindow.h\"|src/app/timerpage/timerpage.cpp:1: timerpage may not include shell (shell/mainwindow.h)"
  "core/session/report.h|#include <widgets/clock.h>|src/core/session/report.h:1: session may not include widgets (widgets/clock.h)"
  "core/session/session.cpp|#define TWICE(a) \\\n  a a\nint t[2\n]{}<semicolon> int u<semicolon>\n\n#include \"history/historystore.h\"|src/core/session/session.cpp:6: session may not include history (history/historystore.h)"
  "app/shell/mainwindow.cpp|#include \"mainwindow.h\"\n#include \"clock.h\"|src/app/shell/mainwindow.cpp:2: clock.h is not in shell: include a file of another folder by its folder"
  "core/timer/timer.cpp|#include \"cube/cubies.h\"|src/core/timer/timer.cpp:1: cube is not a folder of the table (cube/cubies.h)"
  "core/cube/cubies.h|#include <array>|src/core/cube/cubies.h: folder src/core/cube is not in the table of allowed includes"
  "app/history/recent.h|#include \"base/text.h\"|src/app/history/recent.h: folder src/app/history is not in the table of allowed includes"
)

function(write_tree entries)
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)" _ "${entry}")
    string(REPLACE "<semicolon>" ";" contents "${CMAKE_MATCH_2}")
    file(WRITE "${root}/src/${CMAKE_MATCH_1}" "${contents}\n")
  endforeach()
endfunction()

function(run_checker result_var output_var)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${root}/src" -P "${checker}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} "${result}" PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

# The good tree passes.
file(REMOVE_RECURSE "${root}")
write_tree("${good_files}")
run_checker(result output)
if(NOT result EQUAL 0 OR NOT output MATCHES "all allowed")
  string(APPEND failures "good tree did not pass:\n${output}\n")
endif()

# Each broken file, on its own in the good tree, fails the check and is named.
foreach(bad IN LISTS bad_files)
  string(REGEX MATCH "[^|]*$" expected "${bad}")
  file(REMOVE_RECURSE "${root}")
  write_tree("${good_files};${bad}")
  run_checker(result output)
  string(FIND "${output}" "${expected}\n" at)
  if(result EQUAL 0 OR at EQUAL -1)
    string(APPEND failures "expected a failure naming\n  ${expected}\ngot (exit ${result}):\n${output}\n")
  endif()
endforeach()

# All broken files together: every one of them is named, not only the first.
file(REMOVE_RECURSE "${root}")
write_tree("${good_files};${bad_files}")
run_checker(result output)
foreach(bad IN LISTS bad_files)
  string(REGEX MATCH "[^|]*$" expected "${bad}")
  string(FIND "${output}" "${expected}\n" at)
  if(result EQUAL 0 OR at EQUAL -1)
    string(APPEND failures "with all broken files, expected\n  ${expected}\ngot (exit ${result}):\n${output}\n")
  endif()
endforeach()

# A tree without sources fails, so that a wrong SOURCE_DIR cannot pass unnoticed.
file(REMOVE_RECURSE "${root}")
file(MAKE_DIRECTORY "${root}/src")
run_checker(result output)
if(result EQUAL 0)
  string(APPEND failures "a tree without sources passed:\n${output}\n")
endif()

file(REMOVE_RECURSE "${root}")
if(NOT failures STREQUAL "")
  message(NOTICE "${failures}")
  message(FATAL_ERROR "check_includes_selftest failed")
endif()
list(LENGTH bad_files bad_count)
message(STATUS "check_includes_selftest: good tree passes, ${bad_count} broken files each caught")
