// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up probe for the whole-process figures: starts a program and reports
// when its window with the given title first gets pixels on the screen (the
// first rendering the X server records on it, through XDamage), not merely
// when the window is mapped. It then keeps the program running for a while
// and reports its memory.
//
// Usage: bench_first_frame TITLE HOLD_SECONDS PROGRAM [ARGS...]
// Prints one line: "frame_ms map_ms cpu_ms rss_kib hwm_kib", where
//   frame_ms  start to the first drawing on the titled window,
//   map_ms    start to that window being mapped,
//   cpu_ms    CPU time of all the program's threads when the frame arrived,
//   rss_kib   resident memory HOLD_SECONDS after start,
//   hwm_kib   the peak resident memory up to then.
// The program is killed before the probe exits. Exit status 1 when no frame
// came within 20 seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// CPU time of every live thread of pid in ms, from the scheduler's own
// nanosecond counters (the tick counters of /proc/PID/stat are 10 ms coarse).
double cpu_ms(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR *dir = opendir(path);
    if (!dir)
        return -1;
    double total = 0;
    for (struct dirent *e; (e = readdir(dir));) {
        if (e->d_name[0] == '.')
            continue;
        char file[128];
        snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", (int)pid, e->d_name);
        FILE *f = fopen(file, "r");
        if (!f)
            continue;
        unsigned long long ns = 0;
        if (fscanf(f, "%llu", &ns) == 1)
            total += ns / 1e6;
        fclose(f);
    }
    closedir(dir);
    return total;
}

long status_kib(pid_t pid, const char *key)
{
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    long value = -1;
    const size_t n = strlen(key);
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, key, n) == 0 && line[n] == ':') {
            value = strtol(line + n + 1, NULL, 10);
            break;
        }
    }
    fclose(f);
    return value;
}

// The window's title as UTF-8 (_NET_WM_NAME, else WM_NAME); caller frees.
char *title_of(Display *dpy, Window w)
{
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom net_name = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    if (XGetWindowProperty(dpy, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8) {
        char *copy = strndup((const char *)data, count);
        XFree(data);
        return copy;
    }
    if (data)
        XFree(data);
    char *name = NULL;
    if (XFetchName(dpy, w, &name) && name) {
        char *copy = strdup(name);
        XFree(name);
        return copy;
    }
    return NULL;
}

int ignore_errors(Display *, XErrorEvent *)
{
    return 0; // windows come and go (Qt's helper windows): their errors do not matter
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        fprintf(stderr, "usage: %s TITLE HOLD_SECONDS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const char *title = argv[1];
    const double hold_ms = atof(argv[2]) * 1e3;
    Display *dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(dpy);
    // Every top-level window a client creates is announced on the root before
    // the window manager reparents it.
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double t0 = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    double frame = -1, mapped = -1, cpu = -1;
    while (frame < 0 && now_ms() - t0 < 20000) {
        if (!XPending(dpy)) {
            struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, 50);
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == CreateNotify) {
            // Watch each new window's drawing and mapping from its creation on:
            // its first frame may come before we could look at its title.
            XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
            XSelectInput(dpy, ev.xcreatewindow.window, StructureNotifyMask);
        } else if (ev.type == MapNotify && ev.xmap.event == ev.xmap.window && mapped < 0) {
            char *name = title_of(dpy, ev.xmap.window);
            if (name && strcmp(name, title) == 0)
                mapped = now_ms() - t0;
            free(name);
        } else if (ev.type == damage_event + XDamageNotify) {
            const XDamageNotifyEvent *d = (const XDamageNotifyEvent *)&ev;
            const double t = now_ms() - t0;
            const double c = cpu_ms(pid);
            char *name = title_of(dpy, d->drawable);
            if (name && strcmp(name, title) == 0) {
                frame = t;
                cpu = c;
            }
            free(name);
            XDamageSubtract(dpy, d->damage, None, None);
        }
    }
    XCloseDisplay(dpy);
    int status = 0;
    if (frame < 0) {
        fprintf(stderr, "first_frame: no frame on a window titled '%s' within 20 s\n", title);
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        return 1;
    }
    const double left = hold_ms - (now_ms() - t0);
    if (left > 0)
        usleep((useconds_t)(left * 1e3));
    const long rss = status_kib(pid, "VmRSS");
    const long hwm = status_kib(pid, "VmHWM");
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    printf("%.1f %.1f %.1f %ld %ld\n", frame, mapped, cpu, rss, hwm);
    return 0;
}
