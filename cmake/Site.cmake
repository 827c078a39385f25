# The web build's site, build-web/site/: index.html and its script, the program as WebAssembly
# with its loader, and the data packed as files preloaded into the page's file system at /data.
# The data folder is the native build's (its table compiler, art generator and bundle packer are
# native tools), plus the Chinese font the desktop finds through fontconfig.
set(MEOWSUM_HOST_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The native build that assembles the data folder")
set(MEOWSUM_FONT_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The font the site ships")
if(NOT EXISTS ${MEOWSUM_FONT_FILE})
  message(FATAL_ERROR "no font at ${MEOWSUM_FONT_FILE} (install fonts-wqy-microhei)")
endif()

# The native build is brought up to date first; it is a no-op when nothing changed.
set(host_data ${MEOWSUM_HOST_BUILD}/data)
add_custom_target(host_data
  COMMAND sh -c "test -f '${MEOWSUM_HOST_BUILD}/build.ninja' || cmake --preset default >/dev/null"
  COMMAND ${CMAKE_COMMAND} --build ${MEOWSUM_HOST_BUILD} --target game_data -j 8
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Assembling the data folder in the native build"
  VERBATIM)
add_dependencies(meowsum host_data)

set(web ${CMAKE_SOURCE_DIR}/web)
target_link_options(meowsum PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_meowsum_drive
  -sEXPORTED_RUNTIME_METHODS=cwrap
  "SHELL:--pre-js ${web}/persist.js"
  "SHELL:--preload-file ${host_data}@/data"
  "SHELL:--preload-file ${MEOWSUM_FONT_FILE}@/data/fonts/wqy-microhei.ttc")
set_target_properties(meowsum PROPERTIES LINK_DEPENDS "${web}/persist.js;${MEOWSUM_HOST_BUILD}/data.stamp")

set(site ${CMAKE_BINARY_DIR}/site)
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${site}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/index.html ${web}/page.js ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/meowsum.js ${CMAKE_BINARY_DIR}/meowsum.wasm
          ${CMAKE_BINARY_DIR}/meowsum.data ${site}
  DEPENDS meowsum ${web}/index.html ${web}/page.js
  COMMENT "Assembling the site in ${site}"
  VERBATIM)
