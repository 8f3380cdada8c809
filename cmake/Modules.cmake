include(GoogleTest)

# velkarn_module(<name> DEPS <targets...>): a static library of every .cpp in the calling folder.
function(velkarn_module name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${name} STATIC ${sources})
    if(VELKARN_FUZZ)
      # Parsing the JSON library's header is a good part of every compile under the sanitizers.
      target_precompile_headers(${name} PRIVATE <nlohmann/json.hpp>)
    endif()
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # Headers only (or not written yet).
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  target_link_libraries(velkarn_app_deps INTERFACE ${name})
endfunction()

# velkarn_test(<name> DEPS <targets...>): one GoogleTest program of every .cpp in the folder.
function(velkarn_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()  # a test folder whose tests are not written yet
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VELKARN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VELKARN_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Adds every folder matching the pattern (relative to the source root) that has a CMakeLists.txt.
function(velkarn_add_folders pattern)
  file(GLOB dirs LIST_DIRECTORIES true "${PROJECT_SOURCE_DIR}/${pattern}")
  foreach(dir IN LISTS dirs)
    if(EXISTS "${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
