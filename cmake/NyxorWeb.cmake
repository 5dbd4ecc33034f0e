# The browser build, configured through emscripten's toolchain (emcmake; scripts/web.sh does it).
#
# Emscripten's own ports cannot be downloaded here, so the libraries the desktop takes from the
# system come from Debian's packages as sources or headers: nlohmann's JSON and stb as headers
# (stb's implementation compiled in, see src/frontend/web/StbImplementation.cpp), GoogleTest from
# its sources for the unit tests under node. The settings store is the browser's (the web store),
# not SQLite; the code's hash is our own Argon2id, not libsodium's; there are no threads.
set(NYXOR_WINDOW OFF CACHE BOOL "" FORCE)
set(NYXOR_BENCH OFF CACHE BOOL "" FORCE)
set(NYXOR_FUZZ OFF CACHE BOOL "" FORCE)
set(NYXOR_WEB ON)

# Only the header folders themselves are made visible: the host's /usr/include must never be on
# the include path of the browser build.
set(NYXOR_WEB_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${NYXOR_WEB_INCLUDE}")
foreach(dir nlohmann stb GL/glcorearb.h)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  get_filename_component(parent "${NYXOR_WEB_INCLUDE}/${dir}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "/usr/include/${dir}" "${NYXOR_WEB_INCLUDE}/${dir}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${NYXOR_WEB_INCLUDE}")

# Exceptions are used for parse failures; the wasm exception handling is the fast kind.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The precompiled headers (nyxor_precompile in cmake/Nyxor.cmake): their timestamp is left out
# so that a compiler cache can reuse them (scripts/web.sh sets the cache's matching sloppiness).
add_compile_options("SHELL:-Xclang -fno-pch-timestamp")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${NYXOR_WEB_INCLUDE}")
add_library(stb STATIC "${CMAKE_SOURCE_DIR}/src/frontend/web/StbImplementation.cpp")
target_include_directories(stb PUBLIC "${NYXOR_WEB_INCLUDE}")
add_library(SQLite::SQLite3 INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::SODIUM INTERFACE IMPORTED GLOBAL)  # not used: see WebSecretHash.cpp

if(NYXOR_TESTS)
  set(gtest_src /usr/src/googletest/googletest)
  if(NOT EXISTS "${gtest_src}/src/gtest-all.cc")
    message(FATAL_ERROR "${gtest_src} is missing: run scripts/install-deps.sh (googletest)")
  endif()
  add_library(nyxor_web_gtest STATIC "${gtest_src}/src/gtest-all.cc")
  target_include_directories(nyxor_web_gtest SYSTEM PUBLIC "${gtest_src}/include" PRIVATE "${gtest_src}")
  target_compile_definitions(nyxor_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
  add_library(nyxor_web_gtest_main STATIC "${gtest_src}/src/gtest_main.cc")
  target_link_libraries(nyxor_web_gtest_main PUBLIC nyxor_web_gtest)
  add_library(GTest::gtest ALIAS nyxor_web_gtest)
  add_library(GTest::gtest_main ALIAS nyxor_web_gtest_main)
  # Test programs run under node with the machine's files (the resources, temporary folders).
  # Linked without wasm-opt (-O0 last): the tests need no small binaries, and it saves minutes.
  set(NYXOR_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -O0)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/web-node.sh" CACHE FILEPATH "" FORCE)
endif()
