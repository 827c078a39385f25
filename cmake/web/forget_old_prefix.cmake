# The web libraries' prefix is named by a key of their versions and recipes (scripts/web/build-libs):
# after a change the toolchain names a new prefix, while this build's cache still holds what
# find_package found in the old one. Those entries are forgotten, so the game links the new
# libraries and never a stale set.
get_filename_component(web_key_dir "${MEOWSUM_WEB_PREFIX}" DIRECTORY)
get_filename_component(web_cache "${web_key_dir}" DIRECTORY)
get_cmake_property(cached CACHE_VARIABLES)
foreach(variable IN LISTS cached)
  get_property(value CACHE ${variable} PROPERTY VALUE)
  string(FIND "${value}" "${web_cache}/" in_cache)
  string(FIND "${value}" "${web_key_dir}/" in_current)
  string(FIND "${value}" "${MEOWSUM_WEB_EMSCRIPTEN}" in_toolchain)
  if(in_cache EQUAL 0 AND NOT in_current EQUAL 0 AND NOT in_toolchain EQUAL 0)
    unset(${variable} CACHE)
  endif()
endforeach()
