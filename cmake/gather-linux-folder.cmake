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
# its soname, unchanged; the plug-ins get the RUNPATH that points at lib/; and the copyright file of
# the Debian package each library came from goes into licenses/. A library whose licence text
# cannot be found stops the install, naming it: the folder is handed out under those licences, and
# one missing is not seen otherwise.
#
# The libraries carry no RUNPATH of their own: patchelf can only add one by moving each library's
# dynamic section and symbol names into a new writable segment, which cost the program some 0.9 MB
# of resident memory over the system's same libraries. They are found instead because whoever
# loads them names them all: the program and each plug-in get, besides the libraries they need
# themselves, every bundled library those need in turn, found through their own RUNPATH. The
# loader maps all of them first, and then takes each library's own needs for the ones already
# loaded under that name (scripts/check-linux-folder.sh holds the folder to that).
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

# The libraries <file> names (DT_NEEDED), in its order.
function(orvane_needed file result)
    execute_process(COMMAND ${ORVANE_PATCHELF} --print-needed "${file}"
        OUTPUT_VARIABLE needed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" needed "${needed}")
    set(${result} "${needed}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY "${folder}/lib" "${folder}/licenses")
set(packages "")
set(unlicensed "")
set(bundled_names "")
set(bundled_files "")
foreach(library IN LISTS libraries)
    get_filename_component(name "${library}" NAME)
    file(REAL_PATH "${library}" real)
    message(STATUS "Bundling: lib/${name} (${real})")
    file(COPY_FILE "${real}" "${folder}/lib/${name}")
    list(APPEND bundled_names "${name}")
    list(APPEND bundled_files "${real}")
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
# The bundled libraries <file> loads through other bundled ones but does not name itself, in the
# order the loader meets them (breadth first).
function(orvane_unnamed_bundled file result)
    orvane_needed("${file}" own)
    set(queue ${own})
    set(all ${own})
    while(queue)
        list(POP_FRONT queue name)
        list(FIND bundled_names "${name}" index)
        if(index LESS 0)
            continue() # on the baseline: the system's, with its own needs
        endif()
        list(GET bundled_files ${index} source)
        orvane_needed("${source}" needs)
        foreach(need IN LISTS needs)
            list(FIND bundled_names "${need}" bundled)
            if(bundled GREATER_EQUAL 0 AND NOT need IN_LIST all)
                list(APPEND all "${need}")
                list(APPEND queue "${need}")
            endif()
        endforeach()
    endwhile()
    list(REMOVE_ITEM all ${own})
    set(${result} "${all}" PARENT_SCOPE)
endfunction()

# Names them in <file>, in one patchelf run: each run that grows the dynamic section moves it and
# the names into a segment of its own, resident once the file is loaded. patchelf puts the names it
# adds before the file's own, sorted. The loader looks symbols up in that order: of Debian 12's
# libraries, none the program gets defines a symbol that one after it defines too (nm -D), and a
# plug-in's lookups go first to what the program loaded (the global scope), in the program's order.
function(orvane_name_bundled file)
    orvane_unnamed_bundled("${file}" unnamed)
    set(arguments "")
    foreach(name IN LISTS unnamed)
        list(APPEND arguments --add-needed "${name}")
    endforeach()
    if(arguments)
        execute_process(COMMAND ${ORVANE_PATCHELF} ${arguments} "${file}"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endfunction()

orvane_name_bundled("${folder}/orvanemenu")
# The RUNPATH in a run of its own: patchelf 0.14, given both in one run, writes one of the added
# names as the RUNPATH.
foreach(plugin IN LISTS plugins)
    execute_process(COMMAND ${ORVANE_PATCHELF} --set-rpath "\$ORIGIN/../../lib" "${plugin}"
        COMMAND_ERROR_IS_FATAL ANY)
    orvane_name_bundled("${plugin}")
endforeach()
list(REMOVE_DUPLICATES packages)
foreach(package IN LISTS packages)
    file(COPY_FILE "/usr/share/doc/${package}/copyright" "${folder}/licenses/${package}.txt")
endforeach()
