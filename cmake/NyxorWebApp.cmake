# The programs of the browser build (included from src/app/CMakeLists.txt):
#   nyxor       the page's program: nyxor.js, nyxor.wasm and nyxor.data (the resources, packed);
#               scripts/web.sh puts them beside web/index.html and the rest of the page;
#   nyxor_node  the same program under node with the machine's files, for the headless runs of
#               the scenarios (tests/scenarios), run through build/web-build/nyxor-node.
set(NYXOR_WEB_APP_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)

add_executable(nyxor main.cpp RunWeb.cpp)
nyxor_link_whole(nyxor nyxor_app_support ${NYXOR_ALL_LIBRARIES})
target_link_libraries(nyxor PRIVATE nyxor_frontend_web)
target_compile_definitions(nyxor PRIVATE NYXOR_HAS_WEB=1 NYXOR_DEFAULT_RESOURCES="/resources")
file(GLOB_RECURSE NYXOR_WEB_RESOURCE_FILES CONFIGURE_DEPENDS "${NYXOR_RESOURCE_DIR}/*")
set_property(TARGET nyxor APPEND PROPERTY LINK_DEPENDS ${NYXOR_WEB_RESOURCE_FILES})
target_link_options(nyxor PRIVATE ${NYXOR_WEB_APP_OPTIONS}
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=1
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  --preload-file "${NYXOR_RESOURCE_DIR}@/resources"
  --exclude-file "*.md")

add_executable(nyxor_node main.cpp)
nyxor_link_whole(nyxor_node nyxor_app_support ${NYXOR_ALL_LIBRARIES})
target_compile_definitions(nyxor_node PRIVATE NYXOR_DEFAULT_RESOURCES="${NYXOR_RESOURCE_DIR}")
target_link_options(nyxor_node PRIVATE ${NYXOR_WEB_APP_OPTIONS} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/nyxor-node" CONTENT
"#!/bin/sh
# The web build's program under node, as the headless program is run: nyxor-node --headless ...
exec \"${CMAKE_SOURCE_DIR}/scripts/web-node.sh\" \"$<TARGET_FILE:nyxor_node>\" \"$@\"
" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
