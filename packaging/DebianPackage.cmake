# The Debian package: "cpack -G DEB" in the build folder writes tessaro_<version>_<arch>.deb with
# what the install rules put under /usr. Its Depends come from the shared libraries the programs
# link (dpkg-shlibdeps from dpkg-dev), plus what Qt loads as plug-ins at run time, which no
# linker record shows.
set(CPACK_PACKAGE_NAME tessaro)
set(CPACK_PACKAGE_VENDOR "The Tessaro developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "HTML editor and page designer with source and browser view")
# The long description in lines of the width Debian's tools show.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
              "Tessaro shows one document twice: as text in a highlighting source editor\n"
              "and as a live page in an embedded browser, where it can be edited directly.\n"
              "Tag completion, tables, forms, frames, an HTML check, text tools and a search\n"
              "and replace over many files; German and English interface.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tessaro)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# TESSARO_MAINTAINER comes from packaging/CMakeLists.txt; the check before packing asks for it.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSARO_MAINTAINER}")
set(CPACK_TESSARO_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageCheck.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The SVG icon engine draws the bundled tool bar icons; Liberation Sans stands in for Arial, the
# font the documents and the editor ask for; Qt's own texts (buttons, file dialogs, key names) come
# in German from the translations package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "breeze-icon-theme, xdg-utils")

include(CPack)
