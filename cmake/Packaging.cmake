# The Debian package (scripts/package.sh): verbosa_<version>_amd64.deb with
# its Depends worked out from the shared libraries the programs link
# (dpkg-shlibdeps), plus what is used at run time without being linked: the
# opener of the manual (xdg-utils) and Qt's Russian standard buttons.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "verbosa")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_CONTACT "Verbosa developers <verbosa@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Генератор уникальных текстов для сайтов по шаблонам")
set(CPACK_PACKAGE_DESCRIPTION
    "Verbosa turns one template into many distinct texts (alternatives,\n"
    "permutations, variables, included files), corrects them, inserts links\n"
    "and drops texts too similar to others. Includes the window, the\n"
    "command-line tool verbosa-cli and a Russian synonym dictionary.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
