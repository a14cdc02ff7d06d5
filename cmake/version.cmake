# The one version of the module, from project(VERSION): written into
# generated/quorvex_version.h for the identity, the Windows version resource
# and `quorvex --version`, and into generated/quorvex_version.nsh for the
# Windows installer. The package takes it from PROJECT_VERSION directly.
#
# Texts derived from it: the product version puts the third part last
# (1.4.0.188 for 1.4.188.39) and the file version text pads the minor part to
# two digits and the third to four (1.04.0188).
set(QX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

foreach(part MAJOR MINOR PATCH TWEAK)
  if(NOT PROJECT_VERSION_${part} MATCHES "^[0-9]+$")
    message(FATAL_ERROR "project(VERSION) needs four numeric parts, got ${PROJECT_VERSION}")
  endif()
endforeach()

function(qx_zero_padded out number width)
  string(LENGTH "${number}" length)
  while(length LESS width)
    string(PREPEND number "0")
    math(EXPR length "${length} + 1")
  endwhile()
  set(${out} "${number}" PARENT_SCOPE)
endfunction()
qx_zero_padded(QX_MINOR_PADDED ${PROJECT_VERSION_MINOR} 2)
qx_zero_padded(QX_PATCH_PADDED ${PROJECT_VERSION_PATCH} 4)
set(QX_FILE_VERSION_TEXT "${PROJECT_VERSION_MAJOR}.${QX_MINOR_PADDED}.${QX_PATCH_PADDED}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvex_version.h.in ${QX_GENERATED_DIR}/quorvex_version.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/quorvex_version.nsh.in ${QX_GENERATED_DIR}/quorvex_version.nsh @ONLY)
include_directories(${QX_GENERATED_DIR})
