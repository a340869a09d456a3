# Run by cpack once the package's files are staged: adds the libraries the programs link to the
# Debian package's dependencies, as dpkg-shlibdeps finds them in the programs alone. (CPack's own
# search first runs `file` on each of the thousands of staged assets, which takes minutes.)
file(GLOB programs ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*
                   ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/lib/dezevod/*.so)
if(NOT programs)
  message(FATAL_ERROR "deb_depends: no programs staged in ${CPACK_TEMPORARY_DIRECTORY}")
endif()
# dpkg-shlibdeps reads the source package's control file; an empty one will do.
set(work ${CPACK_TOPLEVEL_DIRECTORY}/shlibdeps)
file(WRITE ${work}/debian/control "")
execute_process(COMMAND dpkg-shlibdeps -O ${programs}
                WORKING_DIRECTORY ${work}
                OUTPUT_VARIABLE found
                ERROR_VARIABLE problems
                RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT found MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "deb_depends: dpkg-shlibdeps failed (${status}): ${problems}")
endif()
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
