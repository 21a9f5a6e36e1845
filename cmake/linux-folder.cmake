# The self-contained Linux launcher folder: besides what every install holds, Qt's libraries and
# the plug-ins the program uses, every library those load that is not on the desktop baseline
# (cmake/linux-baseline.txt), the faces the windows are laid out in and the licence texts. The
# program finds the libraries through its RUNPATH $ORIGIN/lib (a RUNPATH, not an RPATH, so that a
# player's LD_LIBRARY_PATH still comes first when debugging) and by naming every one it loads,
# directly or not; each plug-in likewise, through its RUNPATH $ORIGIN/../../lib; and the plug-ins
# through qt.conf. The libraries themselves stay as their packages have them. Which go in is what
# CMake's runtime-dependency resolution finds when the folder is installed: no list of them is kept.

find_program(ORVANE_PATCHELF patchelf REQUIRED)

# The plug-ins, below Qt's plug-in folder: the X11 and Wayland platforms; the Wayland shell of
# desktops (xdg-shell; the others are kiosks' and embedded compositors'), with Qt's own window
# frame for compositors that draw none; Wayland's EGL client-buffer integration, which Qt 6.4's
# Wayland plug-in loads as the first window shows whether the window draws with OpenGL or not:
# without it Qt warns on every start and, taking the missing integration for one that cannot
# decorate, leaves the windows without its frame where the compositor draws none (mutter); the
# X11 OpenGL integrations; the input contexts that make dead keys (compose) and input methods
# (IBus) work in the text boxes.
set(orvane_qt_plugins
    platforms/libqxcb.so
    platforms/libqwayland-generic.so
    wayland-shell-integration/libxdg-shell.so
    wayland-decoration-client/libbradient.so
    wayland-graphics-integration-client/libqt-plugin-wayland-egl.so
    xcbglintegrations/libqxcb-glx-integration.so
    xcbglintegrations/libqxcb-egl-integration.so
    platforminputcontexts/libcomposeplatforminputcontextplugin.so
    platforminputcontexts/libibusplatforminputcontextplugin.so)
set(orvane_qt_plugin_dir "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(orvane_qt_plugin_files "")
foreach(plugin IN LISTS orvane_qt_plugins)
    set(file "${orvane_qt_plugin_dir}/${plugin}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "Qt's plug-in ${file} is missing (scripts/deps.sh run qt6-wayland)")
    endif()
    get_filename_component(folder "${plugin}" DIRECTORY)
    install(FILES "${file}" DESTINATION "plugins/${folder}")
    list(APPEND orvane_qt_plugin_files "${file}")
endforeach()

# The baseline's sonames, as the patterns the resolution leaves out (not resolved, not followed).
file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/linux-baseline.txt" baseline_lines REGEX "^[^# ]")
set(orvane_baseline_patterns "")
foreach(line IN LISTS baseline_lines)
    string(REGEX MATCH "^[^ ]+" soname "${line}")
    string(REPLACE "." "[.]" soname "${soname}")
    string(REPLACE "+" "[+]" soname "${soname}")
    list(APPEND orvane_baseline_patterns "^${soname}$")
endforeach()

set_target_properties(orvanemenu PROPERTIES INSTALL_RPATH "$ORIGIN/lib")
target_link_options(orvanemenu PRIVATE "LINKER:--enable-new-dtags")

install(FILES resources/qt.conf DESTINATION .)
# The faces the layouts were measured with (windows/layoutfont.h), regular and bold, in both cuts.
set(orvane_faces_dir /usr/share/fonts/truetype/dejavu)
install(FILES
    ${orvane_faces_dir}/DejaVuSans.ttf ${orvane_faces_dir}/DejaVuSans-Bold.ttf
    ${orvane_faces_dir}/DejaVuSansCondensed.ttf ${orvane_faces_dir}/DejaVuSansCondensed-Bold.ttf
    DESTINATION fonts)
# The licences: the faces', Qt's and ICU's as their Debian packages state them, the LGPL Qt is
# used under with the GPL it builds on, and every bundled library's copyright file.
install(FILES /usr/share/common-licenses/LGPL-3 RENAME LGPL-3.txt DESTINATION licenses)
install(FILES /usr/share/common-licenses/GPL-3 RENAME GPL-3.txt DESTINATION licenses)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright RENAME dejavu-fonts.txt DESTINATION licenses)

# At install time, cmake/gather-linux-folder.cmake: the libraries, each as its soname, unchanged,
# named by the program and the plug-ins that load them; the plug-ins' RUNPATH pointing at lib/; and
# the copyright file of the Debian package each library came from, in licenses/.
install(CODE "
set(ORVANE_PLUGINS \"${orvane_qt_plugins}\")
set(ORVANE_BASELINE \"${orvane_baseline_patterns}\")
set(ORVANE_PATCHELF \"${ORVANE_PATCHELF}\")
include(\"${CMAKE_CURRENT_LIST_DIR}/gather-linux-folder.cmake\")
")
