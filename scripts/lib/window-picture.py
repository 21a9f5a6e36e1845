#!/usr/bin/env python3
"""What an X11 window shows, read back through Xlib, for the scripts that drive the launcher and
have to know when an input has taken effect on screen.

  window-picture.py steady <window> <seconds>              waits until the picture holds still
  window-picture.py change <window> <seconds> <command...> runs the command (an input), then waits
                                                           until the picture differs from the one
                                                           before it and holds still

A picture "differs" when more than CARET_PIXELS pixels changed: a text box's blinking caret
changes fewer, a step swapped in, a moved focus frame or typed text change more. "Holds still"
means no such change over STEADY_SECONDS. Exit status 1 on a timeout, 2 when the window cannot be
read (it is gone or unmapped), 3 when the command fails."""

import array
import ctypes
import ctypes.util
import subprocess
import sys
import time

CARET_PIXELS = 40
STEADY_SECONDS = 0.3
POLL_SECONDS = 0.05

ZPIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XImage(ctypes.Structure):
    # The leading members of Xlib's XImage, up to the ones read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

# An X error (the window went away or is not viewable) is an answer here, not a reason to exit.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
x_errors = []


def on_x_error(_display, _event):
    x_errors.append(1)
    return 0


handler = ERROR_HANDLER(on_x_error)
xlib.XSetErrorHandler.argtypes = [ERROR_HANDLER]
xlib.XSetErrorHandler.restype = ctypes.c_void_p
xlib.XSetErrorHandler(handler)


class WindowGone(Exception):
    pass


def picture(display, window):
    """The window's pixels, one 32-bit word each for a 24- or 32-bit screen."""
    root = ctypes.c_ulong()
    x, y = ctypes.c_int(), ctypes.c_int()
    width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    del x_errors[:]
    if not xlib.XGetGeometry(display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                             ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                             ctypes.byref(depth)) or x_errors:
        raise WindowGone()
    image = xlib.XGetImage(display, window, 0, 0, width.value, height.value, ALL_PLANES, ZPIXMAP)
    xlib.XSync(display, 0)
    if not image or x_errors:
        raise WindowGone()
    try:
        size = image.contents.bytes_per_line * image.contents.height
        return array.array("I", ctypes.string_at(image.contents.data, size))
    finally:
        xlib.XDestroyImage(image)


def differs(a, b):
    if len(a) != len(b):
        return True
    if a == b:
        return False
    changed = 0
    for p, q in zip(a, b):
        if p != q:
            changed += 1
            if changed > CARET_PIXELS:
                return True
    return False


def wait_steady(display, window, deadline, last=None):
    last = last if last is not None else picture(display, window)
    still_since = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(POLL_SECONDS)
        now = picture(display, window)
        if differs(now, last):
            last, still_since = now, time.monotonic()
        elif time.monotonic() - still_since >= STEADY_SECONDS:
            return True
    return False


def main():
    command, window, seconds = sys.argv[1], int(sys.argv[2], 0), float(sys.argv[3])
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("window-picture: cannot open the display")
    deadline = time.monotonic() + seconds
    try:
        if command == "steady":
            return 0 if wait_steady(display, window, deadline) else 1
        if command == "change":
            before = picture(display, window)
            if subprocess.call(sys.argv[4:]) != 0:
                return 3
            while time.monotonic() < deadline:
                now = picture(display, window)
                if differs(now, before):
                    return 0 if wait_steady(display, window, deadline, now) else 1
                time.sleep(POLL_SECONDS)
            return 1
        sys.exit("window-picture: unknown command " + command)
    except WindowGone:
        return 2


if __name__ == "__main__":
    sys.exit(main())
