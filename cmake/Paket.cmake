# The Debian package: `make package` runs CPack on the release tree and writes
# aviscor_<version>_amd64.deb. Its runtime dependencies come from dpkg-shlibdeps;
# the German Qt translations are loaded at start from their own package.
include(GNUInstallDirs)

set(AVISCOR_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/aviscor")
# The guide and the examples are read by the program, so they live outside
# /usr/share/doc (which a minimal system may leave out).
set(AVISCOR_DATA_DIR "${CMAKE_INSTALL_DATADIR}/aviscor")

install(FILES "${PROJECT_SOURCE_DIR}/data/copyright" DESTINATION "${AVISCOR_DOC_DIR}")
# Debian wants the changelog compressed, with a fixed time stamp so builds match.
set(AVISCOR_CHANGELOG_GZ "${PROJECT_BINARY_DIR}/changelog.gz")
add_custom_command(
  OUTPUT "${AVISCOR_CHANGELOG_GZ}"
  COMMAND gzip -9 -n -c "${PROJECT_SOURCE_DIR}/data/changelog" > "${AVISCOR_CHANGELOG_GZ}"
  DEPENDS "${PROJECT_SOURCE_DIR}/data/changelog"
  VERBATIM)
add_custom_target(aviscor_changelog ALL DEPENDS "${AVISCOR_CHANGELOG_GZ}")
install(FILES "${AVISCOR_CHANGELOG_GZ}" DESTINATION "${AVISCOR_DOC_DIR}")

# The manual pages, compressed the same way.
set(AVISCOR_MAN_GZ)
foreach(seite aviscor aviscor-cli)
  # With the version of the build in their heading.
  configure_file("${PROJECT_SOURCE_DIR}/data/${seite}.1.in" "${PROJECT_BINARY_DIR}/${seite}.1" @ONLY)
  set(gz "${PROJECT_BINARY_DIR}/${seite}.1.gz")
  add_custom_command(
    OUTPUT "${gz}"
    COMMAND gzip -9 -n -c "${PROJECT_BINARY_DIR}/${seite}.1" > "${gz}"
    DEPENDS "${PROJECT_BINARY_DIR}/${seite}.1"
    VERBATIM)
  list(APPEND AVISCOR_MAN_GZ "${gz}")
endforeach()
add_custom_target(aviscor_man ALL DEPENDS ${AVISCOR_MAN_GZ})
install(FILES ${AVISCOR_MAN_GZ} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

install(FILES "${PROJECT_SOURCE_DIR}/examples/beispiel.wtb" "${PROJECT_SOURCE_DIR}/examples/f3j.wtb"
              "${PROJECT_SOURCE_DIR}/examples/f3b_a.wtb"
              "${PROJECT_SOURCE_DIR}/examples/gesamtwertung.wtb"
              "${PROJECT_SOURCE_DIR}/examples/anmeldungen.csv"
              "${PROJECT_SOURCE_DIR}/examples/README.md"
        DESTINATION "${AVISCOR_DATA_DIR}/beispiele")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "aviscor")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Aviscor-Entwickler <paket@aviscor.invalid>")
set(CPACK_PACKAGE_VENDOR "Aviscor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Auswertung von Modellflugwettbewerben")
set(CPACK_PACKAGE_DESCRIPTION
    "Aviscor runs model-glider competitions (F3B, F3J, F5J, F3L, F5L, F5B-J\n\
and more) from registration to the final result list: pilots, flight\n\
order, scores, printed lists, PDF, HTML and CSV. The user interface is\n\
German. The package also holds the command-line tool aviscor-cli, the\n\
guide and example competitions.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "amd64")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://aviscor.invalid/")
# Only files of the package itself; the folders /usr, /usr/bin … belong to the system.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
include(CPack)
