# The Debian package of the suite: `cpack -G DEB` in the build folder makes
# keldra_<version>_<arch>.deb with the programs, their manual pages and the
# README, installed under /usr.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(KELDRA_PACKAGE_MAINTAINER "keldra maintainers <keldra@example.org>"
    CACHE STRING "Maintainer field of the Debian package: Name <address>")

set(CPACK_PACKAGE_NAME keldra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "computer control of a YAESU FT-980 HF transceiver")
set(CPACK_PACKAGE_CONTACT ${KELDRA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KELDRA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description, below the summary line; CPack indents it as the
# control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "keldra puts a YAESU FT-980 under computer control through its CAT
interface, from a Linux terminal: a full-screen control program (keldra),
a listing manager of named frequencies (freqlist), a menu controller with a
shortwave broadcast schedule (rigmenu), a serial port initialiser (portinit)
and a simulated FT-980 (ft980sim) to try them all without a radio.
.
The radio is reached on a serial port or a USB serial adapter named on the
command line (keldra --com1 /dev/ttyUSB0). To open it, your user needs to be
in the dialout group: sudo adduser $USER dialout, then log in again.")
# The libraries the programs link (libc, libstdc++, ncursesw) as dpkg
# finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian has them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR DEB)
include(CPack)
