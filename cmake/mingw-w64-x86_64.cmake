# Cross-compiles for 64-bit Windows with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix). Programs are linked statically, so that a
# single .exe runs on a bare Windows, and run under Wine where the build or
# the tests need to start them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NORMAPROFIL_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NORMAPROFIL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NORMAPROFIL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NORMAPROFIL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${NORMAPROFIL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run times and winpthreads go into every .exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

find_program(NORMAPROFIL_WINE wine)
if(NORMAPROFIL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${NORMAPROFIL_WINE})
endif()
