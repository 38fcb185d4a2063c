# Builds the app's asset root in <build>/assets from assets/:
#   - every file is copied as it is (scenes, templates, settings.json, texts, sounds, fonts);
#   - every SVG under pictures/ is rasterised to a PNG of the SVG's own size with rsvg-convert,
#     and the colour of its visible edge is bled into the transparent pixels around it
#     (fern_alpha_bleed) so scaled drawing leaves no dark fringe; the SVG itself is not copied
#     (the app only reads PNG and JPEG);
#   - files that no longer come from assets/ are removed, so a deleted picture cannot linger;
#   - index.json lists every file (fern_resource_index, cmake/ResourceIndex.cmake).
# Target: fern_assets. Tests that need the built assets call fern_use_built_assets(<target>),
# which adds the dependency and the compile definition FERN_BUILT_ASSET_DIR="<build>/assets".

set(FERN_BUILT_ASSET_DIR "${PROJECT_BINARY_DIR}/assets" CACHE INTERNAL "The built asset root (holds index.json)")
# FERN_EXTRA_ASSET_OUTPUTS / FERN_EXTRA_ASSET_TARGETS: files and targets of generators that write
# into the asset root themselves (the demo book pack); the index waits for them.

find_program(FERN_RSVG_CONVERT rsvg-convert)
if(NOT FERN_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: run scripts/setup.sh (Debian package librsvg2-bin)")
endif()

file(GLOB_RECURSE _fern_asset_sources CONFIGURE_DEPENDS
     RELATIVE "${FERN_ASSET_SOURCE_DIR}" "${FERN_ASSET_SOURCE_DIR}/*")
list(SORT _fern_asset_sources)

set(_fern_asset_outputs "")
set(_fern_asset_manifest "")
foreach(rel IN LISTS _fern_asset_sources)
  get_filename_component(_name "${rel}" NAME)
  # Editor leftovers and notes are not assets.
  if(_name MATCHES "^\\." OR _name MATCHES "~$" OR _name MATCHES "\\.(md|txt\\.orig)$")
    continue()
  endif()
  # The demo books' drawings are the book-making tool's input (tools/bookmaker), not assets.
  if(rel MATCHES "^demo-books/")
    continue()
  endif()
  set(_src "${FERN_ASSET_SOURCE_DIR}/${rel}")
  if(rel MATCHES "^pictures/.*\\.svg$")
    string(REGEX REPLACE "\\.svg$" ".png" _out_rel "${rel}")
    set(_out "${FERN_BUILT_ASSET_DIR}/${_out_rel}")
    set(_raw "${PROJECT_BINARY_DIR}/asset_raster/${_out_rel}")
    get_filename_component(_out_dir "${_out}" DIRECTORY)
    get_filename_component(_raw_dir "${_raw}" DIRECTORY)
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_out_dir}" "${_raw_dir}"
      COMMAND "${FERN_RSVG_CONVERT}" --format=png --output "${_raw}" "${_src}"
      COMMAND fern_alpha_bleed "${_raw}" "${_out}"
      DEPENDS "${_src}" fern_alpha_bleed
      COMMENT "Rasterising ${rel}"
      VERBATIM)
  else()
    set(_out_rel "${rel}")
    set(_out "${FERN_BUILT_ASSET_DIR}/${rel}")
    add_custom_command(OUTPUT "${_out}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_src}" "${_out}"
      DEPENDS "${_src}"
      VERBATIM)
  endif()
  list(APPEND _fern_asset_outputs "${_out}")
  string(APPEND _fern_asset_manifest "${_out_rel}\n")
endforeach()

# The list of files the asset root must hold; the prune step removes everything else.
set(_fern_manifest_file "${PROJECT_BINARY_DIR}/fern_assets_manifest.txt")
file(GENERATE OUTPUT "${_fern_manifest_file}" CONTENT "${_fern_asset_manifest}")
set(_fern_prune_stamp "${PROJECT_BINARY_DIR}/CMakeFiles/fern_assets_pruned.stamp")
add_custom_command(OUTPUT "${_fern_prune_stamp}"
  COMMAND ${CMAKE_COMMAND} -DASSET_ROOT=${FERN_BUILT_ASSET_DIR} -DMANIFEST=${_fern_manifest_file}
          -P "${CMAKE_CURRENT_LIST_DIR}/PruneAssets.cmake"
  COMMAND ${CMAKE_COMMAND} -E touch "${_fern_prune_stamp}"
  DEPENDS ${_fern_asset_outputs} "${_fern_manifest_file}" "${CMAKE_CURRENT_LIST_DIR}/PruneAssets.cmake"
  COMMENT "Removing stale files from the asset root"
  VERBATIM)

include("${PROJECT_SOURCE_DIR}/cmake/ResourceIndex.cmake" OPTIONAL RESULT_VARIABLE _fern_have_index)
set(_fern_index "${FERN_BUILT_ASSET_DIR}/index.json")
if(_fern_have_index AND COMMAND fern_resource_index)
  fern_resource_index(ASSET_ROOT "${FERN_BUILT_ASSET_DIR}" OUTPUT "${_fern_index}" TARGET fern_assets_index
                      DEPENDS ${_fern_asset_outputs} "${_fern_prune_stamp}" ${FERN_EXTRA_ASSET_OUTPUTS})
  if(FERN_EXTRA_ASSET_TARGETS)
    add_dependencies(fern_assets_index ${FERN_EXTRA_ASSET_TARGETS})
  endif()
else()
  message(WARNING "cmake/ResourceIndex.cmake is missing: the asset root gets no index.json")
  set(_fern_index "")
endif()

add_custom_target(fern_assets ALL DEPENDS ${_fern_asset_outputs} "${_fern_prune_stamp}" ${_fern_index})
# Generated parts of the asset root declared before this file (see tools/CMakeLists.txt).
if(FERN_EXTRA_ASSET_TARGETS)
  add_dependencies(fern_assets ${FERN_EXTRA_ASSET_TARGETS})
endif()

function(fern_use_built_assets target)
  add_dependencies(${target} fern_assets)
  target_compile_definitions(${target} PRIVATE FERN_BUILT_ASSET_DIR="${FERN_BUILT_ASSET_DIR}")
endfunction()

install(DIRECTORY "${FERN_BUILT_ASSET_DIR}/" DESTINATION "${FERN_INSTALL_ASSET_DIR}")
