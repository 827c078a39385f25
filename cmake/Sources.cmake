# Every .cpp below a folder belongs to its target; new files need no CMake edit. A file named
# *_desktop.cpp is built only natively, *_browser.cpp only for the web: the two sides of a seam.
function(meowsum_glob out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER found EXCLUDE REGEX "_desktop\\.cpp$")
  else()
    list(FILTER found EXCLUDE REGEX "_browser\\.cpp$")
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A library of the area folder src/<area> (the game area also takes screens: they define main's
# own methods, see game/main.h).
function(meowsum_area area)
  meowsum_glob(sources src/${area})
  if(area STREQUAL "game")
    meowsum_glob(screens src/screens)
    list(APPEND sources ${screens})
  endif()
  if(sources)
    add_library(meowsum_${area} STATIC ${sources})
    target_link_libraries(meowsum_${area} PUBLIC ${ARGN})
  else()
    add_library(meowsum_${area} INTERFACE)
    target_link_libraries(meowsum_${area} INTERFACE ${ARGN})
  endif()
endfunction()
