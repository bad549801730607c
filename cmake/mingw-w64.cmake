# Cross build for 64-bit Windows with MinGW-w64 (Debian: mingw-w64):
#   cmake -S . -B build-win --toolchain cmake/mingw-w64.cmake -DOSTRAKON_GUI=OFF
# The programs are linked statically, so they run without further DLLs,
# under Wine too (WINEDEBUG=-all wine build-win/core_tests.exe).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(OSTRAKON_MINGW x86_64-w64-mingw32)

# The POSIX thread model gives std::thread and std::mutex.
find_program(CMAKE_C_COMPILER NAMES ${OSTRAKON_MINGW}-gcc-posix ${OSTRAKON_MINGW}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${OSTRAKON_MINGW}-g++-posix ${OSTRAKON_MINGW}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${OSTRAKON_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${OSTRAKON_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(OSTRAKON_WINE wine)
if(OSTRAKON_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all ${OSTRAKON_WINE})
endif()
