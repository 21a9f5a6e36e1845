# Read by cpack: a release archive holds a Release build only.
if(NOT CPACK_ORVANE_BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "The release archive is made from a Release build; this build is "
        "\"${CPACK_ORVANE_BUILD_TYPE}\". Use scripts/release.sh, or configure with "
        "-DCMAKE_BUILD_TYPE=Release.")
endif()
