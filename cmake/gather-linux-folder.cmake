# Gathers the self-contained Linux launcher folder's libraries, run when the folder is installed
# (cmake/linux-folder.cmake includes it from install(CODE)), or on its own:
#
#   cmake -DORVANE_FOLDER=<folder> -DORVANE_PLUGINS=<plug-ins> -DORVANE_BASELINE=<patterns>
#         -DORVANE_PATCHELF=<patchelf> -P cmake/gather-linux-folder.cmake
#
#   ORVANE_FOLDER    the installed folder (default: $DESTDIR$CMAKE_INSTALL_PREFIX); its program
#                    orvanemenu and its plug-ins are already in place
#   ORVANE_PLUGINS   the plug-ins, as paths below the folder's plugins/
#   ORVANE_BASELINE  the baseline's sonames as regular expressions: not gathered, not followed
#   ORVANE_PATCHELF  the patchelf program
#
# Every library the program and the plug-ins load that is not on the baseline goes into lib/ as
# its soname, with the RUNPATH $ORIGIN that finds its neighbours; the plug-ins get the RUNPATH
# that points at lib/; and the copyright file of the Debian package each library came from goes
# into licenses/. A library whose licence text cannot be found stops the install, naming it: the
# folder is handed out under those licences, and one missing is not seen otherwise.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ORVANE_FOLDER)
    set(ORVANE_FOLDER "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
endif()
set(folder "${ORVANE_FOLDER}")
set(plugins "")
foreach(plugin IN LISTS ORVANE_PLUGINS)
    list(APPEND plugins "${folder}/plugins/${plugin}")
endforeach()
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES "${folder}/orvanemenu"
    MODULES ${plugins}
    RESOLVED_DEPENDENCIES_VAR libraries
    UNRESOLVED_DEPENDENCIES_VAR unresolved
    PRE_EXCLUDE_REGEXES ${ORVANE_BASELINE})
if(unresolved)
    message(FATAL_ERROR "not found on this machine: ${unresolved}")
endif()

# The Debian package that installed <file>, or "" when none did.
function(orvane_owning_package file result)
    execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner
        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0)
        string(REGEX REPLACE "[:,].*" "" owner "${owner}")
    else()
        set(owner "")
    endif()
    set(${result} "${owner}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${folder}/lib" "${folder}/licenses")
set(packages "")
set(unlicensed "")
foreach(library IN LISTS libraries)
    get_filename_component(name "${library}" NAME)
    file(REAL_PATH "${library}" real)
    message(STATUS "Bundling: lib/${name} (${real})")
    file(COPY_FILE "${real}" "${folder}/lib/${name}")
    execute_process(COMMAND ${ORVANE_PATCHELF} --set-rpath "\$ORIGIN" "${folder}/lib/${name}"
        COMMAND_ERROR_IS_FATAL ANY)
    orvane_owning_package("${real}" owner)
    if(NOT owner)
        list(APPEND unlicensed "lib/${name} (${real}): no Debian package owns it")
    elseif(NOT EXISTS "/usr/share/doc/${owner}/copyright")
        list(APPEND unlicensed "lib/${name}: its package ${owner} has no /usr/share/doc/${owner}/copyright")
    else()
        list(APPEND packages "${owner}")
    endif()
endforeach()
if(unlicensed)
    list(JOIN unlicensed "\n  " unlicensed)
    message(FATAL_ERROR "no licence text for these bundled libraries:\n  ${unlicensed}")
endif()
foreach(plugin IN LISTS plugins)
    execute_process(COMMAND ${ORVANE_PATCHELF} --set-rpath "\$ORIGIN/../../lib" "${plugin}"
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
list(REMOVE_DUPLICATES packages)
foreach(package IN LISTS packages)
    file(COPY_FILE "/usr/share/doc/${package}/copyright" "${folder}/licenses/${package}.txt")
endforeach()
