# Helpers shared by every folder's CMakeLists.txt.
#
# nyxor_library(NAME SOURCES ... [DEPS ...])
#   A static library of the app or the platform. Libraries that define components register them
#   with the engine from static initialisers, so programs link them whole (see nyxor_link_whole).
# nyxor_link_whole(TARGET LIB ...)
#   Links each LIB into TARGET as a whole archive, keeping its self-registering components.
# nyxor_test(NAME SOURCES ... [DEPS ...])
#   A GoogleTest program whose cases are listed in ctest one by one.

function(nyxor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY NYXOR_LIBRARIES ${name})
endfunction()

function(nyxor_link_whole target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

function(nyxor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;WHOLE" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  if(ARG_WHOLE)
    nyxor_link_whole(${name} ${ARG_WHOLE})
  endif()
  target_compile_definitions(${name} PRIVATE
    NYXOR_RESOURCE_DIR="${NYXOR_RESOURCE_DIR}"
    NYXOR_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "NYXOR_RESOURCES=${NYXOR_RESOURCE_DIR}")
endfunction()
