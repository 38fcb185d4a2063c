# Project-wide compile settings and the helpers that turn a folder into a target.

set(FERN_WARNINGS -Wall -Wextra)
if(FERN_WERROR)
  list(APPEND FERN_WARNINGS -Werror)
endif()
if(FERN_UNITY_BUILD)
  # A test fixture in an anonymous namespace of one source is, in a batch, "used" by the test
  # classes GoogleTest declares outside it; harmless, and GCC would warn on every test file.
  list(APPEND FERN_WARNINGS -Wno-subobject-linkage)
endif()
if(FERN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

set(FERN_ASSET_SOURCE_DIR "${PROJECT_SOURCE_DIR}/assets")
set(FERN_INSTALL_ASSET_DIR "${CMAKE_INSTALL_DATADIR}/fernlark-coloring/assets")

# fern_library(<target> DEPS <targets...>)
# One static library per source folder: every .cpp and .h directly in the calling folder.
function(fern_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXTRA_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(GLOB cpp_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT cpp_sources AND NOT ARG_EXTRA_SOURCES)
    # A folder with headers only so far.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${sources} ${ARG_EXTRA_SOURCES})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_compile_options(${target} PRIVATE ${FERN_WARNINGS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# fern_test(<target> DEPS <targets...>)
# One GoogleTest program per test folder: every .cpp directly in the calling folder.
function(fern_test target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${target} PRIVATE ${FERN_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} fern_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    FERN_ASSET_DIR="${FERN_ASSET_SOURCE_DIR}"
    FERN_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    FERN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # The test main gives SDL its dummy video and audio drivers.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST)
endfunction()
