# Cross-compiles for the browser with Debian's emscripten, finding libraries only in the prefix
# that scripts/web/build-libs fills. build-web/toolchain.cmake, written by that script, sets
# MEOWSUM_WEB_EMSCRIPTEN (the private emscripten set-up) and MEOWSUM_WEB_PREFIX, then includes this.

# The wrappers carry the private EM_CONFIG into every compile and link; the variable itself only
# reaches what CMake runs while configuring.
set(ENV{EM_CONFIG} "${MEOWSUM_WEB_EMSCRIPTEN}/emscripten.config")
set(CMAKE_C_COMPILER "${MEOWSUM_WEB_EMSCRIPTEN}/bin/emcc")
set(CMAKE_CXX_COMPILER "${MEOWSUM_WEB_EMSCRIPTEN}/bin/em++")
set(CMAKE_AR "${MEOWSUM_WEB_EMSCRIPTEN}/bin/emar" CACHE FILEPATH "Emscripten ar")
set(CMAKE_RANLIB "${MEOWSUM_WEB_EMSCRIPTEN}/bin/emranlib" CACHE FILEPATH "Emscripten ranlib")

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# First, so that it wins over the shims emscripten keeps for its own ports in the sysroot.
list(PREPEND CMAKE_FIND_ROOT_PATH "${MEOWSUM_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${MEOWSUM_WEB_PREFIX}")

# Programs built here run under node (try_run, build steps that run a built tool). This
# emscripten loads the .wasm with fetch() wherever fetch exists, which in node cannot read files.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch)

# pkg-config (which some find modules consult) must never hand out the host's libraries.
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_LIBDIR} "${MEOWSUM_WEB_PREFIX}/lib/pkgconfig:${MEOWSUM_WEB_PREFIX}/share/pkgconfig")
