# Finds what the online layer needs, the NATS C client and libsodium, through pkg-config.
# Sets TRIZELLE_ONLINE_PACKAGES_FOUND; the game itself never needs them.
set(TRIZELLE_ONLINE_PACKAGES_FOUND OFF)
if(NOT EMSCRIPTEN)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(TRIZELLE_NATS QUIET IMPORTED_TARGET libnats)
    pkg_check_modules(TRIZELLE_SODIUM QUIET IMPORTED_TARGET libsodium)
    if(TRIZELLE_NATS_FOUND AND TRIZELLE_SODIUM_FOUND)
      set(TRIZELLE_ONLINE_PACKAGES_FOUND ON)
    endif()
  endif()
endif()
