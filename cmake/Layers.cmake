# The game is built in layers, one static library per folder, each linked only
# to the layer below it. A layer compiles against an include root of its own
# (build/layers/<layer>) that holds links to its folder and to the folders
# below, and nothing above: an include of a higher layer fails to compile
# instead of quietly tying the folders into one knot. docs/architecture.md
# draws the layers and says what each one holds.
set(RIMSHOT_LAYERS engine platform core services progression store board menus scene bots app)

function(rimshot_add_layers)
  set(visible)
  set(below)
  foreach(layer IN LISTS RIMSHOT_LAYERS)
    list(APPEND visible ${layer})
    set(root ${CMAKE_BINARY_DIR}/layers/${layer})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS visible)
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
    # The executables' entry points are not part of any library.
    list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")
    # What only a page in a browser needs.
    if(NOT EMSCRIPTEN)
      list(FILTER sources EXCLUDE REGEX "/platform/web/")
    endif()
    add_library(rimshot_${layer} STATIC ${sources})
    target_include_directories(rimshot_${layer} PUBLIC ${root})
    if(below)
      target_link_libraries(rimshot_${layer} PUBLIC rimshot_${below})
    endif()
    set(below ${layer})
  endforeach()
endfunction()
