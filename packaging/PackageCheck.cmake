# Read by cpack before it makes a package: the Debian package is made only from a build that was
# configured for it.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(CPACK_DEBIAN_PACKAGE_MAINTAINER STREQUAL "")
    message(FATAL_ERROR
            "tessaro: the package needs its maintainer, whoever builds it: configure with "
            "-DTESSARO_MAINTAINER=\"Name <address>\" (or with DEBFULLNAME and DEBEMAIL set)")
  endif()
  # Configured for /usr, the private engine library goes to the multiarch library folder, where
  # the dynamic linker does not look, so the package needs no ldconfig call; and the paths the
  # program was built with are the ones the package installs to.
  if(NOT CPACK_TESSARO_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR
            "tessaro: configure the package build with -DCMAKE_INSTALL_PREFIX=/usr "
            "(this build is configured for ${CPACK_TESSARO_INSTALL_PREFIX})")
  endif()
endif()
