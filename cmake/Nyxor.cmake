# Helpers shared by every folder's CMakeLists.txt.
#
# nyxor_library(NAME SOURCES ... [DEPS ...])
#   A static library of the app or the platform. Components register themselves with the engine
#   from static initialisers, which a plain static link would drop; so our own libraries (named
#   nyxor_*) are always linked as whole archives, here and by every consumer.
# nyxor_link_whole(TARGET LIB ...)
#   Links each LIB into TARGET as a whole archive.
# nyxor_test(NAME SOURCES ... [DEPS ...] [WHOLE ...])
#   A GoogleTest program whose cases are listed in ctest one by one.

function(nyxor_wrap_deps out)
  set(result)
  foreach(dep ${ARGN})
    if(dep MATCHES "^nyxor_")
      list(APPEND result "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND result ${dep})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(nyxor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  nyxor_wrap_deps(deps ${ARG_DEPS})
  target_link_libraries(${name} PUBLIC ${deps})
  set_property(GLOBAL APPEND PROPERTY NYXOR_LIBRARIES ${name})
endfunction()

function(nyxor_link_whole target)
  nyxor_wrap_deps(deps ${ARGN})
  target_link_libraries(${target} PRIVATE ${deps})
endfunction()

function(nyxor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;WHOLE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  nyxor_wrap_deps(deps ${ARG_DEPS} ${ARG_WHOLE})
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    NYXOR_RESOURCE_DIR="${NYXOR_RESOURCE_DIR}"
    NYXOR_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    NYXOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "NYXOR_RESOURCES=${NYXOR_RESOURCE_DIR}")
endfunction()
