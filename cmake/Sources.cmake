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

# The library of a layer, named meowsum_<layer> with / as _ (meowsum_engine_core).
function(meowsum_layer_target out layer)
  string(REPLACE "/" "_" name "meowsum_${layer}")
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# A layer's headers are seen through its own include root, build/layers/<layer>/, which holds a
# link to each of its folders in src/ and nothing else. A library sees its own root and the roots
# of the layers it links, so an #include of a layer the table does not allow is "file not found"
# at compile time.
function(meowsum_layer_root target layer folders)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  foreach(folder IN LISTS folders)
    set(link ${root}/${folder})
    set(points_to "")
    if(IS_SYMLINK ${link})
      file(READ_SYMLINK ${link} points_to)
    endif()
    if(NOT points_to STREQUAL "${CMAKE_SOURCE_DIR}/src/${folder}")  # new, or a moved clone's
      file(REMOVE ${link})
      get_filename_component(parent ${link} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# One static library per layer of src/ (each folder, each folder of src/engine), linking the
# layers it may include. The table is scripts/check-layering's, so the build and the check agree;
# that check still holds each layer to its direct arrows, where a library also sees what the
# layers it links see. src/app/main.cpp is the program's, not its layer's.
function(meowsum_layers)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layering --table
    OUTPUT_VARIABLE table OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/check-layering)
  string(REPLACE "\n" ";" lines "${table}")
  set(known)
  foreach(line IN LISTS lines)
    string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" matched "${line}")
    set(layer ${CMAKE_MATCH_1})
    separate_arguments(folders UNIX_COMMAND "${CMAKE_MATCH_2}")
    separate_arguments(below UNIX_COMMAND "${CMAKE_MATCH_3}")
    if(layer MATCHES "^tools/")  # the tools are built by tools/CMakeLists.txt
      continue()
    endif()
    list(APPEND known ${folders})
    set(sources)
    foreach(folder IN LISTS folders)
      meowsum_glob(found src/${folder})
      list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
    set(deps)
    foreach(dep IN LISTS below)
      meowsum_layer_target(dep_target ${dep})
      list(APPEND deps ${dep_target})
    endforeach()
    meowsum_layer_target(target ${layer})
    if(sources)
      add_library(${target} STATIC ${sources})
      target_link_libraries(${target} PUBLIC ${deps})
    else()
      add_library(${target} INTERFACE)
      target_link_libraries(${target} INTERFACE ${deps})
    endif()
    meowsum_layer_root(${target} ${layer} "${folders}")
  endforeach()
  # A folder missing from the table would build into no library at all.
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src
    ${CMAKE_SOURCE_DIR}/src/* ${CMAKE_SOURCE_DIR}/src/engine/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder} AND NOT folder STREQUAL "engine"
       AND NOT folder IN_LIST known)
      message(FATAL_ERROR "src/${folder} is no layer of scripts/check-layering's table")
    endif()
  endforeach()
endfunction()
