# velkarn_fuzz_target(<name> DEPS <modules...> SEEDS <folders...>)
#
# In the fuzz configuration (VELKARN_FUZZ) it builds fuzz_<name> from fuzz/<name>.cpp and writes
# the seed folders to fuzz_<name>.seeds for scripts/fuzz. In the main build it adds the test
# Fuzz.<name>, a short run of the target, when clang can build fuzzers here.

set(VELKARN_FUZZ_SECONDS 3 CACHE STRING "How long each fuzz target runs as a test")

# The sanitizer build runs the same suite again; one short fuzzing run per suite is enough.
if(NOT VELKARN_FUZZ AND NOT VELKARN_SANITIZE)
  find_program(VELKARN_CLANGXX clang++)
  set(VELKARN_CAN_FUZZ OFF)
  if(VELKARN_CLANGXX)
    execute_process(COMMAND ${VELKARN_CLANGXX} -print-file-name=libclang_rt.fuzzer-x86_64.a
                    OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${runtime}" AND EXISTS "${runtime}")
      set(VELKARN_CAN_FUZZ ON)
    else()
      message(STATUS "No fuzz tests: clang has no fuzzer runtime (libclang-rt-14-dev)")
    endif()
  endif()
  if(VELKARN_CAN_FUZZ)
    # Builds the fuzz configuration once for every Fuzz.* test.
    add_test(NAME Fuzz.Build COMMAND "${PROJECT_SOURCE_DIR}/scripts/fuzz" --build-only)
    set_tests_properties(Fuzz.Build PROPERTIES FIXTURES_SETUP fuzz_build TIMEOUT 1800)
  endif()
endif()

function(velkarn_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS;SEEDS" ${ARGN})
  if(VELKARN_FUZZ)
    add_executable(fuzz_${name} "${PROJECT_SOURCE_DIR}/fuzz/${name}.cpp")
    target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz fuzz_${name})
    list(TRANSFORM ARG_SEEDS PREPEND "${PROJECT_SOURCE_DIR}/")
    list(JOIN ARG_SEEDS "\n" seeds)
    file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/fuzz_${name}.seeds" "${seeds}\n")
  elseif(VELKARN_CAN_FUZZ)
    add_test(NAME Fuzz.${name}
             COMMAND "${PROJECT_SOURCE_DIR}/scripts/fuzz" --seconds ${VELKARN_FUZZ_SECONDS} ${name})
    set_tests_properties(Fuzz.${name} PROPERTIES FIXTURES_REQUIRED fuzz_build TIMEOUT 600)
  endif()
endfunction()
