/* A stand-in browser that only records when it was started: its first act is to take the
 * CLOCK_MONOTONIC time, which it writes, with the address it was given, to "<its own
 * path>.started". Built static, so that no dynamic loading runs before main. */
#include <stdio.h>
#include <time.h>

int main(int argc, char** argv) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char path[4096];
    snprintf(path, sizeof path, "%s.started", argv[0]);
    FILE* file = fopen(path, "w");
    if (!file)
        return 1;
    fprintf(file, "%lld %s\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec,
            argc > 1 ? argv[1] : "");
    return fclose(file) == 0 ? 0 : 1;
}
