# The game as a page, built with Debian's emscripten (emcmake cmake).
#
# The C libraries come from tools/web/build-deps.sh, linked by their paths:
# emcc takes -lSDL2 and its kind for its own ports, which it would download.
set(RIMSHOT_WEB_DEPS ${CMAKE_BINARY_DIR}/deps CACHE PATH "the libraries tools/web/build-deps.sh built")
set(RIMSHOT_WEB_FONTS "Noto Sans;Noto Sans Arabic;Noto Sans Devanagari;Noto Sans Thai;Noto Sans CJK JP;Noto Sans CJK KR;Noto Sans CJK SC"
    CACHE STRING "the font families the page brings, cut to the game's characters")

function(rimshot_web_library name file)
  add_library(${name} STATIC IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${RIMSHOT_WEB_DEPS}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${RIMSHOT_WEB_DEPS}/include;${RIMSHOT_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()

macro(rimshot_web_libraries)
  include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
  add_compile_options(-Wno-deprecated-experimental-coroutine)
  if(NOT EXISTS ${RIMSHOT_WEB_DEPS}/.key)
    message(FATAL_ERROR "no web libraries in ${RIMSHOT_WEB_DEPS}: run tools/web/build-deps.sh (./dev web does)")
  endif()
  rimshot_web_library(SDL2::SDL2 libSDL2.a)
  rimshot_web_library(web_freetype libfreetype.a)
  rimshot_web_library(web_harfbuzz libharfbuzz.a web_freetype)
  rimshot_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a "SDL2::SDL2;web_harfbuzz;web_freetype")
  rimshot_web_library(SDL2_image::SDL2_image libSDL2_image.a SDL2::SDL2)
  rimshot_web_library(SDL2_mixer::SDL2_mixer libSDL2_mixer.a SDL2::SDL2)
  rimshot_web_library(box2d::box2d libbox2d.a)
  rimshot_web_library(PkgConfig::SQLITE3 libsqlite3.a)
  # nlohmann-json is headers only: Debian's, without the rest of /usr/include.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
  file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/json-include)
endmacro()

# The page in build-web/page: the game's .js, .wasm and .data (resources and
# fonts, which the game reads as files), then the page's own files with the
# service worker's list of everything to keep offline (tools/web/make-page.py).
function(rimshot_web_page target)
  set(page ${CMAKE_BINARY_DIR}/page)
  set(fonts ${CMAKE_BINARY_DIR}/fonts)
  add_custom_command(OUTPUT ${fonts}/.done
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${fonts}
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/subset-fonts.py ${CMAKE_SOURCE_DIR}/resources/Localization.csv
            ${fonts} ${RIMSHOT_WEB_FONTS}
    COMMAND ${CMAKE_COMMAND} -E touch ${fonts}/.done
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/Localization.csv ${CMAKE_SOURCE_DIR}/tools/web/subset-fonts.py
    COMMENT "Cutting the fonts down to the game's characters" VERBATIM)
  add_custom_target(web_fonts DEPENDS ${fonts}/.done)
  add_dependencies(${target} web_fonts)
  file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${resources} ${fonts}/.done)
  # Debian's emscripten finds its optimizer's acorn only there when another node comes first.
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${page}
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
    "SHELL:--preload-file ${fonts}@/fonts" "SHELL:--exclude-file ${fonts}/.done"
    -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,addRunDependency,removeRunDependency]
    # SDL's audio calls these, and 3.1.6 includes them only when asked (from
    # a file: make would take their "$" for its own).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/make-page.py ${CMAKE_SOURCE_DIR}/web ${page}
    COMMENT "Laying out the page" VERBATIM)
endfunction()

# The benchmark's floor (tools/web/floor.cpp) in build-web/floor.
function(rimshot_web_floor)
  add_executable(sdl-floor ${CMAKE_SOURCE_DIR}/tools/web/floor.cpp)
  target_link_libraries(sdl-floor PRIVATE SDL2::SDL2)
  set_target_properties(sdl-floor PROPERTIES OUTPUT_NAME floor SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/floor
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  target_link_options(sdl-floor PRIVATE
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web-library-functions.json)
  add_custom_command(TARGET sdl-floor POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/tools/web/floor.html ${CMAKE_BINARY_DIR}/floor/index.html)
endfunction()
