/* Clicks the left button at a screen position through the XTest extension and prints the
 * CLOCK_MONOTONIC time, in nanoseconds, taken just before the press is sent. The pointer is moved
 * there first and given a moment, so that the time covers the click alone, not the program's
 * handling of the pointer's arrival.
 *
 * Usage: xclick x y */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: xclick x y\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "xclick: cannot open the display\n");
        return 2;
    }
    XTestFakeMotionEvent(display, -1, atoi(argv[1]), atoi(argv[2]), CurrentTime);
    XSync(display, False);
    usleep(200 * 1000);

    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    printf("%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    XCloseDisplay(display);
    return 0;
}
