# SPDX-License-Identifier: MIT
# The browser build: Emscripten's toolchain, the libraries tools/web/build-libs.sh built, and
# the flags every target of the game needs there.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(LIFTOFF_WEB_PREFIX "" CACHE PATH "where tools/web/build-libs.sh installed the libraries")
list(APPEND CMAKE_FIND_ROOT_PATH "${LIFTOFF_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${LIFTOFF_WEB_PREFIX}")
set(nlohmann_json_DIR "${LIFTOFF_WEB_PREFIX}/lib/cmake/nlohmann_json" CACHE PATH "")

# The game reports failures without exceptions, but nlohmann::json and the tests throw.
# clang 14 warns that its experimental coroutines go in LLVM 15; this library has no other.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -Wno-deprecated-experimental-coroutine")
# Programs run under node (the sim, the bake tool, the unit tests) read and write the machine's
# files directly and end with their exit status; the page (apps/web) turns both off.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1")
# Tests are listed when they run, under node, not when they are linked.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
