# Install rules of the Linux build (make install, and the package): the tool
# in bin/, the module and its COM runtime in lib/, the README and the manual
# page under share/. The installed programs find their libraries relative to
# themselves (RUNPATH), never through the build folder: the tool in
# $ORIGIN/../lib, the module its runtime beside itself.
if(NOT TARGET quorvex)
  return()
endif()

set(QX_INSTALL_LIBDIR lib)
set_target_properties(quorvex PROPERTIES INSTALL_RPATH "$ORIGIN/../${QX_INSTALL_LIBDIR}")
# The module's run path is the same built and installed.
set_target_properties(Quorvex PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
# Installing relinks the tool with its installed run path rather than editing
# the built file in place, which would need the build's run path padded with
# empty entries (an empty entry searches the working folder).
set(CMAKE_NO_BUILTIN_CHRPATH ON)
# RUNPATH rather than RPATH: LD_LIBRARY_PATH can still point elsewhere.
target_link_options(quorvex PRIVATE -Wl,--enable-new-dtags)
target_link_options(Quorvex PRIVATE -Wl,--enable-new-dtags)

install(TARGETS quorvex RUNTIME DESTINATION bin)
install(TARGETS Quorvex qxcom LIBRARY DESTINATION ${QX_INSTALL_LIBDIR} NAMELINK_SKIP)

# The manual page, compressed as Debian wants it (gzip -n: no name or time
# inside, so the same page gives the same bytes).
set(QX_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/quorvex.1.gz)
add_custom_command(
  OUTPUT ${QX_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/quorvex.1 > ${QX_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/quorvex.1
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(qx_man_page ALL DEPENDS ${QX_MAN_PAGE})
install(FILES ${QX_MAN_PAGE} DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION share/doc/quorvex)
