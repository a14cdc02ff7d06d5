# Cross-building the Windows COM server with Debian's mingw-w64, x64 (this
# file) or x86 (cmake/mingw-w64-i686.cmake, which sets the two names first):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DQX_TOOLS=OFF
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake -DQX_TOOLS=OFF
set(CMAKE_SYSTEM_NAME Windows)
if(NOT QX_MINGW_PREFIX)
  set(QX_MINGW_PREFIX x86_64-w64-mingw32)
  set(CMAKE_SYSTEM_PROCESSOR x86_64)
endif()

set(CMAKE_C_COMPILER ${QX_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${QX_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${QX_MINGW_PREFIX}-windres)

# Libraries and headers come from the cross toolchain only; programs (widl,
# the host compiler) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
