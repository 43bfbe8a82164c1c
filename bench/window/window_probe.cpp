// Watches the game's window from the outside, as a player's eye would: starts the program,
// notes when its window is first mapped and when its first picture appears, then for a while
// reads the window's pixels as fast as it can to see each new frame, and the program's CPU
// time and resident memory from /proc.
//
//   velkoran_window_probe SECONDS PROGRAM [ARGS...]
//
// Prints one line of key=value figures. Needs an X display (run it under xvfb-run).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// utime + stime of the process, seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    const auto close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long status_kib(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// A cheap fingerprint of the picture: every 3rd pixel of every 2nd row.
std::uint64_t fingerprint(const XImage* img, bool* any_ink) {
    std::uint64_t h = 1469598103934665603ull;
    bool ink = false;
    for (int y = 0; y < img->height; y += 2) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(img->data + y * img->bytes_per_line);
        for (int x = 0; x < img->width; x += 3) {
            const std::uint32_t p = row[x] & 0xFFFFFF;
            ink = ink || p != 0;
            h = (h ^ p) * 1099511628211ull;
        }
    }
    *any_ink = ink;
    return h;
}

int ignore_x_error(Display*, XErrorEvent*) {
    return 0;  // a window remade under us: the next map gives the new one
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(ignore_x_error);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }

    // The first top-level window the program maps.
    Window win = 0;
    double map_ms = -1;
    while (!win) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && !win) {
                win = e.xmap.window;
                map_ms = ms_since(t0);
            }
        }
        if (!win) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "the program ended before mapping a window\n");
                return 1;
            }
            usleep(200);
        }
        if (ms_since(t0) > 10000) {
            std::fprintf(stderr, "no window within 10 s\n");
            kill(pid, SIGKILL);
            return 1;
        }
    }
    // Count the maps after the first: a window remade for its renderer maps twice.
    int maps = 1;

    XWindowAttributes wa;
    XGetWindowAttributes(dpy, win, &wa);
    XShmSegmentInfo shm{};
    XImage* img =
        XShmCreateImage(dpy, wa.visual, static_cast<unsigned>(wa.depth), ZPixmap, nullptr, &shm,
                        static_cast<unsigned>(wa.width), static_cast<unsigned>(wa.height));
    shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(img->bytes_per_line) * img->height,
                       IPC_CREAT | 0600);
    shm.shmaddr = img->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
    shm.readOnly = False;
    XShmAttach(dpy, &shm);
    XSync(dpy, False);
    shmctl(shm.shmid, IPC_RMID, nullptr);

    double first_ms = -1;
    std::uint64_t last_print = 0;
    double last_change = 0;
    std::vector<double> gaps;
    std::vector<double> gap_ends;  // when each gap ended, ms after the first picture
    double cpu0 = 0, watch_start = 0;
    long rss_kib = -1;
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && e.xmap.window != win) {
                ++maps;
                win = e.xmap.window;  // remade for its renderer: follow the new one
            }
        }
        const double now = ms_since(t0);
        if (!XShmGetImage(dpy, win, img, 0, 0, AllPlanes)) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) break;
            usleep(200);
            continue;
        }
        bool ink = false;
        const std::uint64_t fp = fingerprint(img, &ink);
        if (first_ms < 0 && ink) {
            first_ms = now;
            last_change = now;
            last_print = fp;
            watch_start = now;
            cpu0 = cpu_seconds(pid);
        } else if (first_ms >= 0 && fp != last_print) {
            gaps.push_back(now - last_change);
            gap_ends.push_back(now - first_ms);
            last_change = now;
            last_print = fp;
        }
        if (first_ms >= 0 && now - watch_start >= seconds * 1000) {
            rss_kib = status_kib(pid, "VmRSS");
            break;
        }
        if (now > 10000 && first_ms < 0) break;
    }
    const double watched = (ms_since(t0) - watch_start) / 1000;
    const double cpu = cpu_seconds(pid) - cpu0;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);

    const long over25 = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 25; });
    const auto longest = std::max_element(gaps.begin(), gaps.end());
    const double max_gap = gaps.empty() ? 0 : *longest;
    const double max_gap_at =
        gaps.empty() ? 0 : gap_ends[static_cast<std::size_t>(longest - gaps.begin())];
    std::printf(
        "map_ms=%.1f first_frame_ms=%.1f maps=%d rss_mib=%.1f cpu_pct=%.1f frames_seen=%zu "
        "fps_seen=%.1f gaps_over_25ms=%ld max_gap_ms=%.1f max_gap_at_ms=%.0f\n",
        map_ms, first_ms, maps, static_cast<double>(rss_kib) / 1024,
        watched > 0 ? 100 * cpu / watched : 0, gaps.size(),
        watched > 0 ? static_cast<double>(gaps.size()) / watched : 0, over25, max_gap, max_gap_at);
    // Every gap over 25 ms and when it ended, for telling a start-up hitch from a later one.
    if (std::getenv("VELKORAN_PROBE_GAPS"))
        for (std::size_t i = 0; i < gaps.size(); ++i)
            if (gaps[i] > 25) std::fprintf(stderr, "gap=%.1f@%.0f\n", gaps[i], gap_ends[i]);
    XShmDetach(dpy, &shm);
    shmdt(shm.shmaddr);
    XCloseDisplay(dpy);
    return 0;
}
