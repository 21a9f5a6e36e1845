/* Starts a program and reports, with CLOCK_MONOTONIC times in nanoseconds, when it was started
 * and when each top-level window got mapped, until the program ends. The X connection is watched
 * before the program starts, so no map can be missed, and the times are taken when the events
 * arrive rather than by polling the window tree.
 *
 * Beside each map it reports the CPU time the program's threads had used by then, which other
 * load on the machine disturbs far less than the wall-clock time.
 *
 * Usage: mapwatch program [arguments...]
 * Output, one line each:
 *   exec <time> <pid>
 *   map <time> <window> <width>x<height>+<x>+<y> <cpu time> <name>
 *   exit <time> <status>
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* A window may be gone before it is looked at; that is no reason to stop watching. */
static int ignoreErrors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

/* The time on CPU of every thread of the process, from the scheduler's accounts. */
static long long cpuTime(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    long long total = 0;
    struct dirent* task;
    while ((task = readdir(tasks))) {
        if (task->d_name[0] == '.')
            continue;
        char statPath[400];
        snprintf(statPath, sizeof statPath, "%s/%s/schedstat", path, task->d_name);
        FILE* file = fopen(statPath, "r");
        long long ns = 0;
        if (file && fscanf(file, "%lld", &ns) == 1)
            total += ns;
        if (file)
            fclose(file);
    }
    closedir(tasks);
    return total;
}

static void reportMap(Display* display, Window window, long long time, pid_t pid) {
    XWindowAttributes attributes = {0};
    char* name = NULL;
    if (!XGetWindowAttributes(display, window, &attributes))
        return;
    XFetchName(display, window, &name);
    printf("map %lld 0x%lx %dx%d+%d+%d %lld %s\n", time, window, attributes.width,
           attributes.height, attributes.x, attributes.y, cpuTime(pid), name ? name : "-");
    if (name)
        XFree(name);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: mapwatch program [arguments...]\n");
        return 2;
    }
    setvbuf(stdout, NULL, _IOLBF, 0);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "mapwatch: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const int connection = ConnectionNumber(display);
    fcntl(connection, F_SETFD, FD_CLOEXEC);

    const long long started = now();
    const pid_t child = fork();
    if (child < 0) {
        perror("mapwatch: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[1], argv + 1);
        perror("mapwatch: exec");
        _exit(127);
    }
    printf("exec %lld %d\n", started, (int)child);

    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify)
                reportMap(display, event.xmap.window, now(), child);
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            printf("exit %lld %d\n", now(),
                   WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
            break;
        }
        struct pollfd wait = {connection, POLLIN, 0};
        poll(&wait, 1, 20);
    }
    XCloseDisplay(display);
    return 0;
}
