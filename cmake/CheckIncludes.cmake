# Fails when a source names an include by a path that climbs out of its folder
# ("../board/BoardController.h", "core/../menus/x.h"). Such a path reaches past
# the layer's include root, so an include of a higher layer would compile and
# the layers would quietly knot together again.
#
# Script mode: cmake -DSOURCES=<list> [-DSTAMP=<file>] -P CheckIncludes.cmake
# Every offending include is printed with its file before the run fails; the
# stamp is written only when all sources pass, so a build re-checks until they do.
set(found 0)
foreach(source IN LISTS SOURCES)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"]")
      set(path ${CMAKE_MATCH_1})
      if("/${path}/" MATCHES "/\\.\\./")
        message("${source}: #include \"${path}\" climbs out of its folder; "
                "name it from its layer's root instead")
        math(EXPR found "${found} + 1")
      endif()
    endif()
  endforeach()
endforeach()
if(found GREATER 0)
  message(FATAL_ERROR "${found} include(s) climb out of their folder")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
