# The resource index: a JSON file at the root of the built assets that maps every resource path
# (relative path without its extension, '/'-separated) to its file, so the app can find and list
# its own assets where folders cannot be listed (inside an APK):
#
#   {"format":1,"files":{
#   "pictures/menu_bg":"pictures/menu_bg.png",
#   "texts/BillingMode":"texts/BillingMode.txt"
#   }}
#
# Entries are sorted by resource path. Hidden files (any path segment starting with '.') and the
# index itself are left out. Two files with the same path but different extensions
# ("pictures/sun.png" and "pictures/sun.jpg") would make a name ambiguous: that stops the build
# with a message naming both.
#
# fern_resource_index(ASSET_ROOT <dir> OUTPUT <dir>/index.json
#                     [DEPENDS <files or targets that build the asset root>...]
#                     [TARGET <name>])
#   With DEPENDS the index is rewritten whenever one of them changes; without DEPENDS it is
#   checked on every build. The file is only rewritten when its content changes. TARGET (default
#   fern_resource_index) names a target, built by default, that produces the index.
#
# The same file runs as a script at build time:
#   cmake -DFERN_INDEX_ROOT=<dir> -DFERN_INDEX_OUTPUT=<file> -P ResourceIndex.cmake

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED FERN_INDEX_ROOT OR NOT DEFINED FERN_INDEX_OUTPUT)
    message(FATAL_ERROR "resource index: FERN_INDEX_ROOT and FERN_INDEX_OUTPUT must be given")
  endif()
  if(NOT IS_DIRECTORY "${FERN_INDEX_ROOT}")
    message(FATAL_ERROR "resource index: asset root \"${FERN_INDEX_ROOT}\" is not a folder")
  endif()
  get_filename_component(_root "${FERN_INDEX_ROOT}" ABSOLUTE)
  get_filename_component(_output "${FERN_INDEX_OUTPUT}" ABSOLUTE)

  file(GLOB_RECURSE _files RELATIVE "${_root}" LIST_DIRECTORIES false "${_root}/*")
  set(_keys "")
  set(_values "")
  set(_errors "")
  string(ASCII 1 _control_first)
  string(ASCII 31 _control_last)
  foreach(_file IN LISTS _files)
    if("${_root}/${_file}" STREQUAL "${_output}")
      continue()
    endif()
    if(_file MATCHES "(^|/)\\.")
      continue()
    endif()
    if(_file MATCHES "[\\\\\"${_control_first}-${_control_last}]")
      string(APPEND _errors "\n  \"${_file}\": file names must not contain backslashes, quotes or control characters")
      continue()
    endif()
    cmake_path(GET _file PARENT_PATH _dir)
    cmake_path(GET _file STEM LAST_ONLY _stem)
    if(_dir STREQUAL "")
      set(_key "${_stem}")
    else()
      set(_key "${_dir}/${_stem}")
    endif()
    list(FIND _keys "${_key}" _at)
    if(_at GREATER -1)
      list(GET _values ${_at} _other)
      string(APPEND _errors "\n  resource \"${_key}\" is both \"${_other}\" and \"${_file}\" (names must differ in more than the extension)")
      continue()
    endif()
    list(APPEND _keys "${_key}")
    list(APPEND _values "${_file}")
  endforeach()
  # A ';' inside a name would have split it into two list items; GLOB results cannot be told
  # apart from that afterwards, so check the raw names once more.
  foreach(_file IN LISTS _files)
    if(NOT EXISTS "${_root}/${_file}")
      string(APPEND _errors "\n  \"${_file}\": file names must not contain ';'")
    endif()
  endforeach()
  if(NOT _errors STREQUAL "")
    message(FATAL_ERROR "resource index for \"${_root}\" not written:${_errors}")
  endif()

  set(_sorted ${_keys})
  list(SORT _sorted)
  set(_json "{\"format\":1,\"files\":{")
  set(_first TRUE)
  foreach(_key IN LISTS _sorted)
    list(FIND _keys "${_key}" _at)
    list(GET _values ${_at} _file)
    if(_first)
      set(_first FALSE)
      string(APPEND _json "\n")
    else()
      string(APPEND _json ",\n")
    endif()
    string(APPEND _json "\"${_key}\":\"${_file}\"")
  endforeach()
  string(APPEND _json "\n}}\n")

  set(_old "")
  if(EXISTS "${_output}")
    file(READ "${_output}" _old)
  endif()
  if(_old STREQUAL _json)
    file(TOUCH_NOCREATE "${_output}")
  else()
    file(WRITE "${_output}" "${_json}")
  endif()
  list(LENGTH _keys _count)
  message(STATUS "resource index: ${_count} files in ${_output}")
  return()
endif()

set(FERN_RESOURCE_INDEX_SCRIPT "${CMAKE_CURRENT_LIST_FILE}" CACHE INTERNAL "The resource index script")

function(fern_resource_index)
  cmake_parse_arguments(ARG "" "ASSET_ROOT;OUTPUT;TARGET" "DEPENDS" ${ARGN})
  if(NOT ARG_ASSET_ROOT OR NOT ARG_OUTPUT)
    message(FATAL_ERROR "fern_resource_index: ASSET_ROOT and OUTPUT are required")
  endif()
  if(NOT ARG_TARGET)
    set(ARG_TARGET fern_resource_index)
  endif()
  set(command "${CMAKE_COMMAND}" "-DFERN_INDEX_ROOT=${ARG_ASSET_ROOT}" "-DFERN_INDEX_OUTPUT=${ARG_OUTPUT}"
      -P "${FERN_RESOURCE_INDEX_SCRIPT}")
  if(ARG_DEPENDS)
    add_custom_command(OUTPUT "${ARG_OUTPUT}"
      COMMAND ${command}
      DEPENDS ${ARG_DEPENDS} "${FERN_RESOURCE_INDEX_SCRIPT}"
      COMMENT "Writing the resource index ${ARG_OUTPUT}"
      VERBATIM)
    add_custom_target(${ARG_TARGET} ALL DEPENDS "${ARG_OUTPUT}")
  else()
    add_custom_target(${ARG_TARGET} ALL
      COMMAND ${command}
      BYPRODUCTS "${ARG_OUTPUT}"
      COMMENT "Checking the resource index ${ARG_OUTPUT}"
      VERBATIM)
  endif()
endfunction()
