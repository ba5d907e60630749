# The browser build (emcmake): the same sources as the desktop game, linked against the SDL2
# family that tools/web-deps.sh built for emscripten (GG_WEB_PREFIX), with the content and
# the interface font preloaded into the virtual file system (made light for the download
# by tools/web_content.py). No tests or benchmarks here;
# the browser test in web/test drives the result.
set(GG_WEB_PREFIX "" CACHE PATH "Prefix holding the SDL2 family built for emscripten")
if(NOT EXISTS "${GG_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "GG_WEB_PREFIX must name the prefix tools/web-deps.sh printed")
endif()

# nlohmann/json is header-only: its Debian headers are used through a folder that holds
# nothing else, so the host's other headers never reach the emscripten compiler.
set(GG_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH "nlohmann/json headers")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
file(CREATE_LINK ${GG_JSON_HEADERS} ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)

file(WRITE ${CMAKE_BINARY_DIR}/sdl-js-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

set(GG_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Folder of DejaVuSans.ttf")

# The layers as on the desktop (cmake/Layers.cmake), every source of the engine layer in it:
# the SDL family is linked in, not loaded as modules.
add_library(gridguard_web_deps INTERFACE)
target_include_directories(gridguard_web_deps SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)
# Level and preference readers catch the JSON parser's exceptions.
target_compile_options(gridguard_web_deps INTERFACE -fexceptions)
# Optimised for size: the download is the browser's start (a tenth less WebAssembly than
# -O3, 0.1 MB less after brotli); the frame's time goes mostly to drawing either way.
# After the build type's -O3, so this one counts.
target_compile_options(gridguard_web_deps INTERFACE -Os)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
gg_add_layers(
  EXCLUDE ${CMAKE_SOURCE_DIR}/src/runner/main.cpp
  OPTIONS -Wall -Wextra -Wno-unused-parameter -Wno-deprecated-experimental-coroutine
  DEFINITIONS GG_SOURCE_DIR="/"
  LINK gridguard_web_deps)
set_source_files_properties(${GG_COMPILED_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Only the engine layer sees SDL's headers.
target_include_directories(gridguard_layer_platform_objs SYSTEM PRIVATE
                           ${GG_WEB_PREFIX}/include/SDL2 ${GG_WEB_PREFIX}/include)
target_link_libraries(gridguard_layer_platform PUBLIC
  ${GG_WEB_PREFIX}/lib/libSDL2_ttf.a ${GG_WEB_PREFIX}/lib/libfreetype.a
  ${GG_WEB_PREFIX}/lib/libSDL2_image.a ${GG_WEB_PREFIX}/lib/libSDL2_mixer.a
  ${GG_WEB_PREFIX}/lib/libSDL2.a)

add_executable(gridguard src/runner/main.cpp)
target_include_directories(gridguard PRIVATE ${GG_LAYER_ROOT_runner})
target_compile_options(gridguard PRIVATE -Wall -Wextra -Wno-unused-parameter)
target_link_libraries(gridguard PRIVATE gridguard_layer_runner)
# What gridguard.data carries, laid out light by tools/web_content.py (the content the game
# reads, its sounds as Ogg Vorbis, the fonts cut to the characters the game shows). The
# script runs on every build and touches the stamp only when it changed something, which
# relinks (the link packs the folder).
set(GG_PACK ${CMAKE_BINARY_DIR}/pack)
add_custom_target(gridguard_pack
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web_content.py ${GG_PACK} ${GG_FONT_DIR}
  BYPRODUCTS ${GG_PACK}/stamp
  VERBATIM)
add_dependencies(gridguard gridguard_pack)
set_property(TARGET gridguard APPEND PROPERTY LINK_DEPENDS ${GG_PACK}/stamp)
set(GG_WEB_LINK
  -fexceptions -Os
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=8388608
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js -lGL
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # SDL's emscripten code calls these library functions from its inline JavaScript (the
  # list is in a file: its names start with '$', which build tools would expand).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-js-functions.json"
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  "--preload-file=${GG_PACK}/content@/content"
  "--preload-file=${GG_PACK}/fonts/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "--preload-file=${GG_PACK}/fonts/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
option(GG_WEB_DEBUG "Browser build with run-time checks and symbol names in stack traces" OFF)
if(GG_WEB_DEBUG)
  list(APPEND GG_WEB_LINK -sASSERTIONS=2 -sSAFE_HEAP=1 -g2)
endif()
target_link_options(gridguard PRIVATE ${GG_WEB_LINK})
set_target_properties(gridguard PROPERTIES SUFFIX ".js")

# The page, its script, the service worker's template and the app manifest sit beside
# gridguard.js/.wasm/.data, copied on every build; then tools/web_finish.py draws the icons
# and writes the service worker for this build (sw.js, keyed by a hash of every file).
set(GG_PAGE_FILES ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/shell.js
    ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest)
add_custom_target(gridguard_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${GG_PAGE_FILES} ${CMAKE_BINARY_DIR}/
  DEPENDS ${GG_PAGE_FILES})
add_custom_target(gridguard_finish ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web_finish.py ${CMAKE_BINARY_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web_finish.py ${CMAKE_SOURCE_DIR}/web/sw.js
  VERBATIM)
add_dependencies(gridguard_finish gridguard gridguard_page)
