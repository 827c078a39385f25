# Assembles the runnable data folder build/data: the sources of data/, plus the tables
# compiled by tablec and the bundles packed by bundlepack. build/meowsum finds it beside itself.
set(DATA_OUT ${CMAKE_BINARY_DIR}/data)
set(TEXTS_OUT ${CMAKE_BINARY_DIR}/texts)
file(GLOB_RECURSE data_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
file(GLOB table_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tables/*.csv ${CMAKE_SOURCE_DIR}/locale/*.po)

set(data_stamp ${CMAKE_BINARY_DIR}/data.stamp)
set(data_commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${DATA_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${DATA_OUT})
if(TARGET tablec)
  list(APPEND data_commands
    COMMAND tablec build --levels ${CMAKE_SOURCE_DIR}/tables/levels.csv --shop ${CMAKE_SOURCE_DIR}/tables/shop.csv
            --resources ${DATA_OUT}/resources --streaming ${DATA_OUT}/streaming
    # The texts' catalogues, the game's first language first: each is checked against it. The
    # page's own texts and the characters the fonts must draw go beside the data (the site's).
    COMMAND tablec texts --out ${DATA_OUT}/resources --page ${TEXTS_OUT}/page.json
            --characters ${TEXTS_OUT}/characters.txt ${CMAKE_SOURCE_DIR}/locale/zh.po ${CMAKE_SOURCE_DIR}/locale/en.po)
  set(data_tools tablec)
endif()
# Pictures of the shop's toys and backgrounds, the special balls and the icons, drawn by artgen.
if(TARGET artgen)
  list(APPEND data_commands
    COMMAND ${CMAKE_COMMAND} -E env TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/tsan.supp
            $<TARGET_FILE:artgen> --shop ${CMAKE_SOURCE_DIR}/tables/shop.csv --out ${DATA_OUT}/resources)
  list(APPEND data_tools artgen)
endif()
# Every effect and the music, synthesised by sfxgen.
if(TARGET sfxgen)
  list(APPEND data_commands COMMAND $<TARGET_FILE:sfxgen> --out ${DATA_OUT}/resources)
  list(APPEND data_tools sfxgen)
endif()
# Bundle sources stay out of build/data; only the packed bundles ship, in streaming/.
list(APPEND data_commands COMMAND ${CMAKE_COMMAND} -E rm -rf ${DATA_OUT}/bundles)
if(TARGET bundlepack)
  list(APPEND data_commands
    COMMAND bundlepack build --source ${CMAKE_SOURCE_DIR}/data/bundles --out ${DATA_OUT}/streaming)
  list(APPEND data_tools bundlepack)
endif()
add_custom_command(OUTPUT ${data_stamp}
  ${data_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${data_stamp}
  DEPENDS ${data_sources} ${table_sources} ${data_tools}
  COMMENT "Assembling build/data"
  VERBATIM)
add_custom_target(game_data ALL DEPENDS ${data_stamp})
add_dependencies(meowsum game_data)
