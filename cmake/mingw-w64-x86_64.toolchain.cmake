# Cross-compiles Corvel for 64-bit Windows with Debian's MinGW-w64 (the posix-threads
# compilers, which give std::thread and std::mutex), e.g.
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.toolchain.cmake
# scripts/build-windows.sh passes this file and everything else the build needs.

set (CMAKE_SYSTEM_NAME Windows)
set (CMAKE_SYSTEM_PROCESSOR x86_64)

set (mingw_triplet x86_64-w64-mingw32)

set (CMAKE_C_COMPILER   ${mingw_triplet}-gcc-posix)
set (CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set (CMAKE_RC_COMPILER  ${mingw_triplet}-windres)

set (CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything the module needs goes inside it: the C++ runtime, winpthread and zlib are
# linked statically, so the bundle carries no DLL of its own and imports only Windows's.
set (CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set (CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set (CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# The released module ships without its symbol table, which would more than double its size.
set (CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set (CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")

# Test programs built here run under Wine; CTest starts them through this wrapper.
set (CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
