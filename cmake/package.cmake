# The Debian package of the Linux build, made by CPack from the install rules
# (cmake/install.cmake): `make package`, or `cpack -G DEB` in the build folder.
# Its version is project(VERSION); its dependencies are found by
# dpkg-shlibdeps from the binaries.
if(NOT TARGET quorvex)
  return()
endif()

set(QX_PACKAGE_NAME quorvex)
set(QX_MAINTAINER "Varnholt Quorvex developers <quorvex@varnholt.invalid>")

# Debian's own files: the copyright, the changelog (with this version) and the
# lintian overrides, all under the package's documentation and lintian folders.
string(TIMESTAMP QX_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
# A native package (no Debian revision): changelog.gz.
set(QX_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${QX_CHANGELOG}
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${QX_CHANGELOG}
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(qx_changelog ALL DEPENDS ${QX_CHANGELOG})
install(FILES ${QX_CHANGELOG} ${CMAKE_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION share/doc/${QX_PACKAGE_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/lintian-overrides
        DESTINATION share/lintian/overrides RENAME ${QX_PACKAGE_NAME} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${QX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Varnholt")
set(CPACK_PACKAGE_CONTACT "${QX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
# The install rules without a component, and Debian's own files.
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME ${QX_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The module and its runtime are private libraries of the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries are in /usr/lib: the loader's cache is refreshed by trigger.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/packaging/debian/triggers)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "device-description module of the Moranta / 40 Coriolis flow meter")
# The summary is the synopsis line; this the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvex is the device-description module of the Moranta / 40 Coriolis mass
 flow meter, an in-process COM server that a HART configuration host loads as
 the device's data model. The package holds the module (libQuorvex.so), the
 COM runtime it runs on, and the quorvex command-line tool, which drives the
 module through a reference host against a simulated meter.")
include(CPack)
