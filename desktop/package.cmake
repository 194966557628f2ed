# The Debian package of the install layout: `cpack` in the build folder, or the `package` target.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trizelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese checkers for 2, 3, 4 or 6 players sharing one computer")
set(CPACK_PACKAGE_DESCRIPTION
    "A hot-seat Chinese checkers game: the players take turns with one mouse, racing their pieces\n"
    "across a six-pointed star of 121 holes. Every text is in French. Its computer player comes as a\n"
    "program of its own too, trizelle-engine, speaking the engine protocol of Chinese checkers rating lists.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(TRIZELLE_PACKAGE_MAINTAINER "Trizelle developers" CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRIZELLE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the game links say which packages it depends on.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
