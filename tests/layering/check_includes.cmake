# Checks that the source folders include each other only as the table below allows.
#
#   cmake -DSOURCE_DIR=<repo>/src -P tests/layering/check_includes.cmake
#
# Every .h/.cpp file lives in src/core/<folder>/ or src/app/<folder>/; the files directly
# in src/app/ (main.cpp) form the folder app-root. An include of the project names its
# folder first ("session/session.h" or <session/session.h>), or is a quoted name without
# a slash of a file in the including file's own folder. A folder may include itself, the
# generated tovo/ headers and the folders listed for it below. Angle includes that name no
# folder of the project (<QString>, <QtCore/QString>) are libraries and are not checked.
# Includes inside /* */ comments are not recognised as comments.
cmake_minimum_required(VERSION 3.25)

set(core_folders base puzzles scrambles settings session history resultsfile timer view)
set(page_folders timerpage historypage optionspage aboutpage)
set(app_folders shell ${page_folders} widgets commandline platform)

# folder              may include, besides itself
set(allow_base)
set(allow_puzzles     base)
set(allow_settings    base)
set(allow_scrambles   base puzzles settings)
set(allow_session     base settings)
set(allow_history     base settings session)
set(allow_resultsfile base settings session history)
set(allow_timer       base settings session scrambles puzzles)
set(allow_view        base settings session)
set(allow_platform    ${core_folders})
set(allow_widgets     ${core_folders} platform)
set(allow_commandline ${core_folders} widgets)
set(allow_timerpage   ${core_folders} widgets platform)
set(allow_historypage ${core_folders} widgets platform)
set(allow_optionspage ${core_folders} widgets platform)
set(allow_aboutpage   ${core_folders} widgets platform)
set(allow_shell       ${core_folders} widgets platform commandline ${page_folders})
set(allow_app-root    ${core_folders} ${app_folders})

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "check_includes: pass -DSOURCE_DIR=<repo>/src (got \"${SOURCE_DIR}\")")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
get_filename_component(src_name "${SOURCE_DIR}" NAME) # "src", to name files as src/...

set(error_count 0)
set(include_count 0)
macro(offence text)
  message(NOTICE "${text}") # one plain line each, so IDEs can jump to file:line
  math(EXPR error_count "${error_count} + 1")
endmacro()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.hpp" "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.cc")
list(SORT files)
list(LENGTH files file_count)
if(file_count EQUAL 0)
  message(FATAL_ERROR "check_includes: no .h or .cpp files under ${SOURCE_DIR}")
endif()

foreach(file IN LISTS files)
  get_filename_component(dir "${file}" DIRECTORY)
  set(folder "")
  if(file MATCHES "^(core|app)/([^/]+)/")
    if(CMAKE_MATCH_2 IN_LIST ${CMAKE_MATCH_1}_folders)
      set(folder "${CMAKE_MATCH_2}")
    endif()
  elseif(dir STREQUAL "app")
    set(folder app-root)
  endif()
  if(folder STREQUAL "")
    offence("${src_name}/${file}: folder ${src_name}/${dir} is not in the table of allowed includes")
    continue()
  endif()

  file(READ "${SOURCE_DIR}/${file}" text)
  if(NOT text MATCHES "#[ \t]*include")
    continue()
  endif()
  # One list element per line. Neutralise ; \ [ ] so that they cannot join or split lines.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" text "${text}")

  set(line_number 0)
  foreach(line IN LISTS text)
    math(EXPR line_number "${line_number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
      continue()
    endif()
    set(quote "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    set(where "${src_name}/${file}:${line_number}:")
    if(path MATCHES "^([^/]+)/")
      set(target "${CMAKE_MATCH_1}")
      if(target IN_LIST core_folders OR target IN_LIST app_folders)
        math(EXPR include_count "${include_count} + 1")
        if(NOT target STREQUAL folder AND NOT target IN_LIST allow_${folder})
          offence("${where} ${folder} may not include ${target} (${path})")
        endif()
      elseif(quote STREQUAL "\"" AND NOT target STREQUAL "tovo")
        offence("${where} ${target} is not a folder of the table (${path})")
      endif()
    elseif(quote STREQUAL "\"")
      math(EXPR include_count "${include_count} + 1")
      get_filename_component(file_dir "${SOURCE_DIR}/${file}" DIRECTORY)
      if(NOT EXISTS "${file_dir}/${path}")
        offence("${where} ${path} is not in ${folder}: include a file of another folder by its folder")
      endif()
    endif()
  endforeach()
endforeach()

if(error_count GREATER 0)
  message(FATAL_ERROR "check_includes: ${error_count} include(s) or file(s) break the layering of ${SOURCE_DIR}")
endif()
message(STATUS "check_includes: ${file_count} files, ${include_count} project includes, all allowed")
