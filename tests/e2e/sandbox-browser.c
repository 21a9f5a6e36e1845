/* A stand-in browser for the Flatpak sandbox test, run inside the sandbox as its app's command.
 * Like a real browser it keeps one instance: a start while another instance serves hands its URL
 * to that one over a socket in the app's runtime folder (which every instance of the app shares)
 * and ends once it has been taken. Whichever instance takes the URL reads the page it names and
 * the files the test listed beside it, tries to write beside the page and into it, and appends
 * what happened to `record` in the app's own data folder, which the test reads from outside:
 *
 *   start own|handed <URL>         an instance took this URL (its own start, or handed over)
 *   read <path> <size> <hash>      the file could be read: its size and FNV-1a 64 hash
 *   unread <path> <error>          it could not
 *   wrote <path> | unwritten <path> <error>
 *   passed <URL>                   this start handed its URL to the instance already running
 *   end
 *
 * one a line, the fields apart by tabs (paths have spaces).
 *
 * The files to read are the lines of `wanted` in the data folder, paths relative to the page's
 * folder. Usage: browser <URL> | browser --serve (waits up to a minute for one URL, then ends). */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

static char record_path[4096], wanted_path[4096];

static void die(const char* what) {
    fprintf(stderr, "sandbox browser: %s: %s\n", what, strerror(errno));
    exit(1);
}

/* A file URL's path with its percent escapes decoded; NULL for anything but a local file URL. */
static char* url_path(const char* url) {
    const char* prefix = "file://";
    if (strncmp(url, prefix, strlen(prefix)) != 0 || url[strlen(prefix)] != '/')
        return NULL;
    const char* in = url + strlen(prefix);
    char *path = malloc(strlen(in) + 1), *out = path;
    for (; *in && *in != '?' && *in != '#'; ++in) {
        unsigned value;
        if (*in == '%' && sscanf(in + 1, "%2x", &value) == 1) {
            *out++ = (char)value;
            in += 2;
        } else {
            *out++ = *in;
        }
    }
    *out = '\0';
    return path;
}

static void read_file(FILE* record, const char* path) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fprintf(record, "unread\t%s\t%s\n", path, strerror(errno));
        return;
    }
    uint64_t hash = 14695981039346656037ULL;
    long long size = 0;
    unsigned char buffer[65536];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < got; ++i)
            hash = (hash ^ buffer[i]) * 1099511628211ULL;
        size += got;
    }
    if (got < 0)
        fprintf(record, "unread\t%s\t%s\n", path, strerror(errno));
    else
        fprintf(record, "read\t%s\t%lld\t%016llx\n", path, size, (unsigned long long)hash);
    close(fd);
}

static void try_write(FILE* record, const char* path, int flags) {
    int fd = open(path, flags | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        fprintf(record, "unwritten\t%s\t%s\n", path, strerror(errno));
        return;
    }
    fprintf(record, "wrote\t%s\n", path);
    close(fd);
    if (flags & O_EXCL)
        unlink(path);
}

/* What a browser would do with the URL: read the page and its neighbours, and (which a page
 * should never manage) write beside it. */
static void take(const char* how, const char* url) {
    FILE* record = fopen(record_path, "a");
    if (!record)
        die(record_path);
    fprintf(record, "start\t%s\t%s\n", how, url);
    char* page = url_path(url);
    if (page) {
        read_file(record, page);
        char* folder = strdup(page);
        *strrchr(folder, '/') = '\0';
        FILE* wanted = fopen(wanted_path, "r");
        char line[4096];
        while (wanted && fgets(line, sizeof line, wanted)) {
            line[strcspn(line, "\n")] = '\0';
            if (!*line)
                continue;
            char path[8192];
            snprintf(path, sizeof path, "%s/%s", folder, line);
            read_file(record, path);
        }
        if (wanted)
            fclose(wanted);
        char probe[8192];
        snprintf(probe, sizeof probe, "%s/written-by-the-browser", folder);
        try_write(record, probe, O_CREAT | O_EXCL);
        try_write(record, page, O_APPEND);
        free(folder);
        free(page);
    }
    fputs("end\n", record);
    fclose(record);
}

static void socket_address(struct sockaddr_un* address) {
    const char *runtime = getenv("XDG_RUNTIME_DIR"), *app = getenv("FLATPAK_ID");
    if (!runtime || !app) {
        fputs("sandbox browser: not in a Flatpak sandbox (no XDG_RUNTIME_DIR or FLATPAK_ID)\n",
              stderr);
        exit(1);
    }
    memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (snprintf(address->sun_path, sizeof address->sun_path, "%s/app/%s/browser.socket", runtime,
                 app) >= (int)sizeof address->sun_path) {
        fputs("sandbox browser: socket path too long\n", stderr);
        exit(1);
    }
}

static int serve(void) {
    struct sockaddr_un address;
    socket_address(&address);
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    unlink(address.sun_path);
    if (listener < 0 || bind(listener, (struct sockaddr*)&address, sizeof address) < 0 ||
        listen(listener, 1) < 0)
        die(address.sun_path);
    struct pollfd waiting = {listener, POLLIN, 0};
    if (poll(&waiting, 1, 60000) != 1) {
        fputs("sandbox browser: no URL came within a minute\n", stderr);
        unlink(address.sun_path);
        return 1;
    }
    int peer = accept(listener, NULL, NULL);
    if (peer < 0)
        die("accept");
    char url[8192];
    size_t length = 0;
    ssize_t got;
    while (length < sizeof url - 1 && (got = read(peer, url + length, sizeof url - 1 - length)) > 0)
        length += (size_t)got;
    url[length] = '\0';
    url[strcspn(url, "\n")] = '\0';
    take("handed", url);
    /* The start that handed the URL over ends only now, so the record is complete by then. */
    if (write(peer, "ok\n", 3) != 3)
        die("answering the handing start");
    close(peer);
    unlink(address.sun_path);
    return 0;
}

/* Hands the URL to an instance already running; false when none is. */
static int hand_over(const char* url) {
    struct sockaddr_un address;
    socket_address(&address);
    int peer = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (peer < 0 || connect(peer, (struct sockaddr*)&address, sizeof address) < 0) {
        if (peer >= 0)
            close(peer);
        return 0;
    }
    if (write(peer, url, strlen(url)) != (ssize_t)strlen(url))
        die("handing the URL over");
    shutdown(peer, SHUT_WR);
    char answer[8] = "";
    if (read(peer, answer, sizeof answer - 1) < 2)
        die("waiting for the running instance");
    close(peer);
    FILE* record = fopen(record_path, "a");
    if (!record)
        die(record_path);
    fprintf(record, "passed\t%s\nend\n", url);
    fclose(record);
    return 1;
}

int main(int argc, char** argv) {
    const char* data = getenv("XDG_DATA_HOME");
    if (!data) {
        fputs("sandbox browser: no XDG_DATA_HOME\n", stderr);
        return 1;
    }
    snprintf(record_path, sizeof record_path, "%s/record", data);
    snprintf(wanted_path, sizeof wanted_path, "%s/wanted", data);
    if (argc == 2 && strcmp(argv[1], "--serve") == 0)
        return serve();
    if (argc != 2) {
        fputs("usage: browser <URL> | browser --serve\n", stderr);
        return 2;
    }
    if (!hand_over(argv[1]))
        take("own", argv[1]);
    return 0;
}
