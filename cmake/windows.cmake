# The Windows COM server's resources and its Windows-only test programs.
# Included by CMakeLists.txt when building for Windows (cmake/mingw-w64.cmake).
#
# Resources: the type libraries are compiled from module/windows/*.idl with
# widl; the icons and the interface-identifier files are written by
# module/windows/resource_files.cpp, built with the build machine's compiler;
# module/windows/Quorvex.rc embeds them all.

# The architecture's type libraries: widl --win64 or --win32, importing the
# OLE standard type library of the same architecture.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(QX_WIDL_MODE --win64)
  set(QX_WINE_FOLDERS /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows)
else()
  set(QX_WIDL_MODE --win32)
  set(QX_WINE_FOLDERS /usr/lib/i386-linux-gnu/wine/i386-windows /usr/lib/wine/i386-windows)
endif()
find_program(QX_WIDL NAMES ${QX_MINGW_PREFIX}-widl widl REQUIRED)
# x86: the entry points are __stdcall, decorated DllGetClassObject@12 and so
# on; the exports file names them undecorated, which is what hosts look up.
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 8)
  target_link_options(Quorvex PRIVATE -Wl,--enable-stdcall-fixup)
endif()
# The build machine's C++ compiler, for the generator that runs during the build.
find_program(QX_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
# The OLE standard type library that the IDL files import: Wine's build of it.
find_path(QX_STDOLE2_DIR stdole2.tlb PATHS ${QX_WINE_FOLDERS} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT QX_STDOLE2_DIR)
  message(FATAL_ERROR "stdole2.tlb (OLE standard type library, Debian package libwine of this architecture) not found")
endif()

set(QX_RESOURCES ${CMAKE_BINARY_DIR}/resources)
set(QX_IDL_DIR ${CMAKE_SOURCE_DIR}/module/windows)
file(MAKE_DIRECTORY ${QX_RESOURCES})

# widl -t: a type library, imports searched in the stdole2 folder and among
# the libraries built here.
function(qx_type_library name)
  add_custom_command(
    OUTPUT ${QX_RESOURCES}/${name}.tlb
    COMMAND ${QX_WIDL} ${QX_WIDL_MODE} -t -I ${QX_IDL_DIR} -L ${QX_STDOLE2_DIR} -L ${QX_RESOURCES}
            -o ${QX_RESOURCES}/${name}.tlb ${QX_IDL_DIR}/${name}.idl
    DEPENDS ${QX_IDL_DIR}/${name}.idl ${ARGN}
    COMMENT "Compiling type library ${name}.tlb"
    VERBATIM)
endfunction()
qx_type_library(QKRHartComps ${QX_IDL_DIR}/automation.idl)
qx_type_library(Quorvex ${QX_RESOURCES}/QKRHartComps.tlb ${QX_IDL_DIR}/QKRHartComps.idl ${QX_IDL_DIR}/automation.idl)

set(QX_GENERATED_FILES manufacturer.ico device.ico KernelInformation.iid DDDataModel.iid)
list(TRANSFORM QX_GENERATED_FILES PREPEND ${QX_RESOURCES}/)
add_custom_command(
  OUTPUT ${QX_GENERATED_FILES}
  COMMAND ${QX_HOST_CXX} -std=c++20 -Wall -Wextra -Werror -I ${CMAKE_SOURCE_DIR} -I ${QX_GENERATED_DIR}
          -o ${QX_RESOURCES}/resource_files ${QX_IDL_DIR}/resource_files.cpp
  COMMAND ${QX_RESOURCES}/resource_files ${QX_RESOURCES}
  DEPENDS ${QX_IDL_DIR}/resource_files.cpp ${CMAKE_SOURCE_DIR}/module/icons.h ${CMAKE_SOURCE_DIR}/module/identity.h
          ${QX_GENERATED_DIR}/quorvex_version.h
          ${CMAKE_SOURCE_DIR}/platform/guid.h ${CMAKE_SOURCE_DIR}/platform/com.h
  COMMENT "Writing the icons and interface identifiers"
  VERBATIM)

set_source_files_properties(module/windows/Quorvex.rc PROPERTIES
  INCLUDE_DIRECTORIES "${QX_RESOURCES};${QX_GENERATED_DIR}"
  OBJECT_DEPENDS "${QX_RESOURCES}/Quorvex.tlb;${QX_GENERATED_FILES};${QX_GENERATED_DIR}/quorvex_version.h")

# Test programs, run under Wine by tests/windows/run.sh; not part of the
# default build.
foreach(program com_client resource_check)
  add_executable(${program} EXCLUDE_FROM_ALL tests/windows/${program}.cpp)
  target_compile_definitions(${program} PRIVATE UNICODE _UNICODE)
  target_link_options(${program} PRIVATE -static -static-libgcc -static-libstdc++)
endforeach()
target_link_libraries(com_client PRIVATE qxkernel)
target_link_libraries(resource_check PRIVATE version)
