# Cross build for 64-bit Windows with Debian's mingw-w64 compilers (the posix-thread variant, whose
# C++ runtime has std::thread), run under Wine.
#
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANE_MINGW_TRIPLE x86_64-w64-mingw32)
# GoogleTest's own project also enables C.
set(CMAKE_C_COMPILER ${ORVANE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVANE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in statically, the threads library too: the programs then run from any folder
# (and under Wine) without the compiler's DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest and test discovery run the programs through Wine. Debian puts the 64-bit loader in
# /usr/lib/wine; /usr/bin/wine is a wrapper that also finds it. The loader runs under setarch -R,
# with its address space laid out without randomisation: without Wine's preloader, which Debian
# does not ship, its heap otherwise lands now and then on the fixed page every Windows process
# needs, and that start fails at once (scripts/lib/wine.sh says more).
find_program(ORVANE_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(ORVANE_SETARCH setarch)
if(ORVANE_WINE AND ORVANE_SETARCH)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_SETARCH} -R ${ORVANE_WINE})
elseif(ORVANE_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_WINE})
endif()
