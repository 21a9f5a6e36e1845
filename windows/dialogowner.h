// Telling a Wayland compositor whose dialog a window is.
#pragma once

class QWidget;

// On Wayland, where a client cannot place its windows, makes `owner`'s window the transient
// parent of `dialog`'s (xdg_toplevel.set_parent): tiling compositors then float the dialog at its
// own size instead of tiling it, kiosk compositors show it over the owner, and the others put it
// over the owner. Call it before the dialog is first shown, with `owner` on screen. Under X11 it
// does nothing: there the program places its windows itself, and window managers would move a
// transient window to their own place for it.
void showAsDialogOf(QWidget& dialog, const QWidget& owner);
