# Helpers shared by every folder's CMakeLists.txt.
#
# nyxor_library(NAME SOURCES ... [DEPS ...])
#   A library of the app or the platform, built as an object library. Components register
#   themselves with the engine from static initialisers, which a static archive would let the
#   linker drop; object files are always kept. Our own libraries (nyxor_*) may depend on each
#   other in cycles (the rules call the screens and the screens the rules), so those dependencies
#   are recorded here and resolved when a program links; other DEPS are linked as usual.
# nyxor_link_whole(TARGET LIB ...)
#   Links each LIB and every nyxor_* library it needs, each once, into TARGET.
# nyxor_test(NAME SOURCES ... [DEPS ...] [WHOLE ...] [ENV VAR=VALUE ...])
#   A GoogleTest program, linked like nyxor_link_whole; its cases are listed in ctest one by one,
#   each run with the ENV settings added to its environment. In the web build the sources join
#   the one test program for node instead (tests/CMakeLists.txt).

# Every source reads the JSON library's header through the engine's reflection, and the tests
# GoogleTest's: much of a file's compile time went into parsing them again. Each library and test
# program gets them precompiled once (with its own flags, as the compiler demands). NYXOR_PCH=OFF
# compiles without; the fuzz build always does.
option(NYXOR_PCH "Precompile the headers every source reads" ON)
set(NYXOR_PCH_HEADERS <nlohmann/json.hpp> <algorithm> <functional> <map> <memory> <optional> <sstream>
    <string> <string_view> <unordered_map> <vector>)
function(nyxor_precompile target)
  if(NYXOR_PCH AND NOT NYXOR_FUZZ)
    target_precompile_headers(${target} PRIVATE ${NYXOR_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

function(nyxor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  nyxor_precompile(${name})
  set(internal)
  set(external)
  foreach(dep ${ARG_DEPS})
    if(dep MATCHES "^nyxor_")
      list(APPEND internal ${dep})
    else()
      list(APPEND external ${dep})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${external})
  set_property(GLOBAL PROPERTY NYXOR_DEPS_${name} ${internal})
  set_property(GLOBAL APPEND PROPERTY NYXOR_LIBRARIES ${name})
endfunction()

# The listed libraries and all that they need, transitively, each once.
function(nyxor_closure out)
  set(done)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo lib)
    if(NOT lib MATCHES "^nyxor_")
      list(APPEND done ${lib})
      continue()
    endif()
    if(lib IN_LIST done)
      continue()
    endif()
    list(APPEND done ${lib})
    get_property(deps GLOBAL PROPERTY NYXOR_DEPS_${lib})
    list(APPEND todo ${deps})
  endwhile()
  list(REMOVE_DUPLICATES done)
  set(${out} ${done} PARENT_SCOPE)
endfunction()

function(nyxor_link_whole target)
  nyxor_closure(libs ${ARGN})
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()

function(nyxor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;WHOLE;ENV" ${ARGN})
  if(NYXOR_WEB)
    # The web build links every folder's tests into one program for node (tests/CMakeLists.txt):
    # one link and one start instead of one per folder. NAME is the folder's object library.
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE GTest::gtest)
    nyxor_precompile(${name} <gtest/gtest.h>)
    nyxor_closure(libs ${ARG_DEPS} ${ARG_WHOLE})
    target_link_libraries(${name} PRIVATE ${libs})
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
    target_compile_definitions(${name} PRIVATE
      NYXOR_RESOURCE_DIR="${NYXOR_RESOURCE_DIR}"
      NYXOR_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      NYXOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY NYXOR_WEB_TESTS ${name})
    set_property(GLOBAL APPEND PROPERTY NYXOR_WEB_TEST_LIBS ${libs})
    if(ARG_ENV)
      message(FATAL_ERROR "nyxor_test(${name}): ENV is not supported by the web build's one test program")
    endif()
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  nyxor_precompile(${name} <gtest/gtest.h>)
  nyxor_link_whole(${name} ${ARG_DEPS} ${ARG_WHOLE})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  if(NYXOR_WEB)
    target_link_options(${name} PRIVATE ${NYXOR_WEB_TEST_LINK_OPTIONS})
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    NYXOR_RESOURCE_DIR="${NYXOR_RESOURCE_DIR}"
    NYXOR_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    NYXOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "NYXOR_RESOURCES=${NYXOR_RESOURCE_DIR};${ARG_ENV}")
endfunction()
