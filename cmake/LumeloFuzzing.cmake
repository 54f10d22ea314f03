# Helpers of the libFuzzer targets (clang only, -DLUMELO_FUZZ=ON). The code
# under test is compiled a second time with coverage and the sanitizers, so
# the rest of the build stays as it is; a fuzzer links only such copies and
# system libraries, never the plain lumelo_* libraries, so that no symbol is
# defined twice.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "LUMELO_FUZZ needs clang: configure with CXX=clang++")
endif()

# Set in every directory that includes this file: variables are per directory.
set(LUMELO_FUZZ_SANITIZERS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer)

# lumelo_fuzzed_library(<name> SOURCES <files> [FROM <targets>] [LIBS <libs>])
# A static library of `files` plus every source of the `FROM` targets,
# instrumented for fuzzing.
function(lumelo_fuzzed_library name)
  cmake_parse_arguments(F "" "" "SOURCES;FROM;LIBS" ${ARGN})
  set(sources ${F_SOURCES})
  foreach(target IN LISTS F_FROM)
    get_target_property(from_sources ${target} SOURCES)
    get_target_property(from_dir ${target} SOURCE_DIR)
    list(TRANSFORM from_sources PREPEND ${from_dir}/)
    list(APPEND sources ${from_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src PRIVATE ${LUMELO_GENERATED_DIR})
  target_link_libraries(${name} PUBLIC lumelo_options ${F_LIBS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link ${LUMELO_FUZZ_SANITIZERS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()

# The text library every fuzzed library builds on, made once.
if(NOT TARGET lumelo_text_fuzzed)
  lumelo_fuzzed_library(lumelo_text_fuzzed FROM lumelo_text LIBS Iconv::Iconv)
endif()

# lumelo_add_fuzzer(<name> SOURCES <files> LIBS <fuzzed libraries>)
function(lumelo_add_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} lumelo_options)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${LUMELO_FUZZ_SANITIZERS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer ${LUMELO_FUZZ_SANITIZERS})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()
