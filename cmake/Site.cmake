# The web build's site, build-web/site/: index.html and its scripts, the program as WebAssembly
# with its loader, the data packed in two (the files the first frames draw, preloaded into the
# page's file system at /data, and the rest, added to it after the first frame), the app's
# manifest and icons, and the service worker that keeps it all for offline starts. The data
# folder is the native build's (its table compiler, art generator and bundle packer are native
# tools) with its backgrounds as JPEG, plus the glyphs of the Chinese font the desktop finds
# through fontconfig that the game can draw.
set(MEOWSUM_HOST_BUILD ${CMAKE_SOURCE_DIR}/build CACHE PATH "The native build that assembles the data folder")
set(MEOWSUM_FONT_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The font the site ships")
if(NOT EXISTS ${MEOWSUM_FONT_FILE})
  message(FATAL_ERROR "no font at ${MEOWSUM_FONT_FILE} (install fonts-wqy-microhei)")
endif()

# The native build is brought up to date first; it is a no-op when nothing changed. Its stamp is
# named a byproduct so that a fresh clone, with no native build yet, has a rule for it.
set(host_data ${MEOWSUM_HOST_BUILD}/data)
add_custom_target(host_data
  COMMAND sh -c "test -f '${MEOWSUM_HOST_BUILD}/build.ninja' || cmake --preset default >/dev/null"
  COMMAND ${CMAKE_COMMAND} --build ${MEOWSUM_HOST_BUILD} --target game_data -j 8
  BYPRODUCTS ${MEOWSUM_HOST_BUILD}/data.stamp
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Assembling the data folder in the native build"
  VERBATIM)
add_dependencies(meowsum host_data)

# The site's copy of the data folder, with the backgrounds as JPEG (scripts/web/site-data), split
# into what the first frames draw, preloaded, and the rest, fetched after the first frame
# (scripts/web/split-data).
set(site_data ${CMAKE_BINARY_DIR}/data)
set(first_data ${CMAKE_BINARY_DIR}/data-first)
set(late_data ${CMAKE_BINARY_DIR}/data-late)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/data.stamp
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/site-data ${host_data} ${site_data}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/split-data ${site_data} ${first_data} ${late_data}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/data.stamp
  DEPENDS ${MEOWSUM_HOST_BUILD}/data.stamp ${CMAKE_SOURCE_DIR}/scripts/web/site-data
          ${CMAKE_SOURCE_DIR}/scripts/web/split-data
  COMMENT "Writing the site's data folder"
  VERBATIM)
add_custom_target(site_data DEPENDS ${CMAKE_BINARY_DIR}/data.stamp)
add_dependencies(site_data host_data)
add_dependencies(meowsum site_data)

# The late files' package and its loader, which adds them to the running program's file system
# at /data when the page runs it (web/page.js).
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/meowsum-late.data ${CMAKE_BINARY_DIR}/meowsum-late.js
  COMMAND ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager meowsum-late.data --preload ${late_data}@/data
          --js-output=meowsum-late.js --no-node
  DEPENDS ${CMAKE_BINARY_DIR}/data.stamp
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Packing the files that come after the first frame"
  VERBATIM)
add_custom_target(late_package DEPENDS ${CMAKE_BINARY_DIR}/meowsum-late.data)
add_dependencies(late_package site_data)

# Every character of the data, the tables and the code: what the game can ever draw.
set(font_subset ${CMAKE_BINARY_DIR}/font/wqy-microhei-subset.ttf)
file(GLOB_RECURSE font_text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h
     ${CMAKE_SOURCE_DIR}/tables/*.csv)
add_custom_command(OUTPUT ${font_subset}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/font
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/font-subset ${MEOWSUM_FONT_FILE} ${font_subset}
          ${host_data} ${MEOWSUM_HOST_BUILD}/texts ${CMAKE_SOURCE_DIR}/tables ${CMAKE_SOURCE_DIR}/src
  DEPENDS ${MEOWSUM_HOST_BUILD}/data.stamp ${font_text_sources} ${CMAKE_SOURCE_DIR}/scripts/web/font-subset
  COMMENT "Keeping the font's glyphs the game can draw"
  VERBATIM)
add_custom_target(font_subset DEPENDS ${font_subset})
add_dependencies(font_subset host_data)
add_dependencies(meowsum font_subset)

set(web ${CMAKE_SOURCE_DIR}/web)
target_link_options(meowsum PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_meowsum_drive,_meowsum_late_files_arrived
  -sEXPORTED_RUNTIME_METHODS=cwrap
  "SHELL:--pre-js ${web}/persist.js"
  "SHELL:--preload-file ${first_data}@/data"
  "SHELL:--preload-file ${font_subset}@/data/fonts/wqy-microhei-subset.ttf")
set_target_properties(meowsum PROPERTIES LINK_DEPENDS "${web}/persist.js;${CMAKE_BINARY_DIR}/data.stamp;${font_subset}")

set(site ${CMAKE_BINARY_DIR}/site)
set(site_pages ${web}/index.html ${web}/page.js ${web}/one_tab.js)
# tablec's, beside the native build's data folder.
set(page_texts ${MEOWSUM_HOST_BUILD}/texts/page.json)
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${site}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${site_pages} ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/meowsum.js ${CMAKE_BINARY_DIR}/meowsum.wasm
          ${CMAKE_BINARY_DIR}/meowsum.data ${CMAKE_BINARY_DIR}/meowsum-late.js ${CMAKE_BINARY_DIR}/meowsum-late.data
          ${site}
  COMMAND ${MEOWSUM_HOST_BUILD}/tools/artgen --app-icons ${site}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/finish-site ${site} ${web}/service_worker.js ${web}/manifest.webmanifest
          ${page_texts}
  DEPENDS meowsum late_package ${site_pages} ${web}/service_worker.js ${web}/manifest.webmanifest
          ${CMAKE_SOURCE_DIR}/scripts/web/finish-site
  COMMENT "Assembling the site in ${site}"
  VERBATIM)
