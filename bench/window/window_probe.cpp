// Watches the game's window from the outside, as a player's eye would: starts the program,
// notes when its window is first mapped and when its first picture appears, then for a while
// timestamps every picture the program puts in its window, and reads the program's CPU time
// (the whole process and its main thread alone) and resident memory from /proc.
//
//   velkoran_window_probe SECONDS PROGRAM [ARGS...]
//
// Prints one line of key=value figures. Needs an X display (run it under xvfb-run).
//
// Each present reaches the X server as a drawing into the window, which the DAMAGE extension
// reports as an event stamped with the server's time: the probe sleeps on the X connection
// between them, so it costs next to nothing itself (probe_cpu_pct says how little) and never
// slows the server down by reading pixels back.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <sys/resource.h>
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

// utime + stime, seconds, of a /proc stat file (a process or one of its threads).
double cpu_seconds(const std::string& stat_path) {
    std::ifstream in(stat_path);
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

double process_cpu(pid_t pid) {
    return cpu_seconds("/proc/" + std::to_string(pid) + "/stat");
}

// The main thread is the one whose id is the process's.
double main_thread_cpu(pid_t pid) {
    const std::string p = std::to_string(pid);
    return cpu_seconds("/proc/" + p + "/task/" + p + "/stat");
}

double own_cpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long status_kib(pid_t pid, const std::string& key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// Whether the window shows anything but black yet (read only until the first picture).
bool has_ink(Display* dpy, Window win) {
    XWindowAttributes wa;
    if (!XGetWindowAttributes(dpy, win, &wa) || wa.width <= 0 || wa.height <= 0) return false;
    XImage* img = XGetImage(dpy, win, 0, 0, static_cast<unsigned>(wa.width),
                            static_cast<unsigned>(wa.height), AllPlanes, ZPixmap);
    if (!img) return false;
    bool ink = false;
    for (int y = 0; y < img->height && !ink; y += 2)
        for (int x = 0; x < img->width && !ink; x += 3)
            ink = (XGetPixel(img, x, y) & 0xFFFFFF) != 0;
    XDestroyImage(img);
    return ink;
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
    int damage_event = 0, damage_error = 0;
    if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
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

    Window win = 0;
    Damage damage = 0;
    int maps = 0;  // a window remade for its renderer maps twice
    double map_ms = -1, first_ms = -1, last_present = 0, watch_start = 0;
    double cpu0 = 0, main0 = 0, own0 = 0;
    std::vector<double> gaps;
    long rss_kib = -1;
    bool ended = false;
    const int fd = ConnectionNumber(dpy);
    for (;;) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            const double now = ms_since(t0);
            if (e.type == MapNotify && e.xmap.window != win) {
                ++maps;
                if (map_ms < 0) map_ms = now;
                win = e.xmap.window;  // the first window, or one remade: follow it
                if (damage) XDamageDestroy(dpy, damage);
                damage = XDamageCreate(dpy, win, XDamageReportRawRectangles);
            } else if (e.type == damage_event + XDamageNotify) {
                // The server's own time of each drawing, so the probe's own wake-ups on a busy
                // machine never stretch or squeeze a gap. The drawings of one present (a
                // picture put in strips) come within a millisecond or two of each other.
                const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
                const double at = static_cast<double>(d.timestamp);
                if (first_ms < 0) {
                    if (!has_ink(dpy, win)) continue;
                    first_ms = watch_start = now;
                    last_present = at;
                    cpu0 = process_cpu(pid);
                    main0 = main_thread_cpu(pid);
                    own0 = own_cpu();
                } else if (at - last_present > 3) {
                    gaps.push_back(at - last_present);
                    last_present = at;
                }
            }
        }
        const double now = ms_since(t0);
        if (first_ms >= 0 && now - watch_start >= seconds * 1000) {
            rss_kib = status_kib(pid, "VmRSS");
            break;
        }
        // PROBE_FIRST_WAIT_S: how long to wait for the first picture (10 s; a peer game that
        // loads its data first on a busy machine takes longer).
        static const double first_wait_ms =
            std::getenv("PROBE_FIRST_WAIT_S") ? 1000 * std::atof(std::getenv("PROBE_FIRST_WAIT_S"))
                                              : 10000;
        if (first_ms < 0 && now > first_wait_ms) {
            std::fprintf(stderr, "no picture within %.0f s\n", first_wait_ms / 1000);
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            ended = true;
            break;
        }
        // Sleep until the server says something (at most 50 ms, to notice the end).
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, 50);
    }
    const double watched = (ms_since(t0) - watch_start) / 1000;
    const double cpu = ended ? 0 : process_cpu(pid) - cpu0;
    const double main_cpu = ended ? 0 : main_thread_cpu(pid) - main0;
    const double own = own_cpu() - own0;
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }

    const auto over = [&](double ms) {
        return std::count_if(gaps.begin(), gaps.end(), [&](double g) { return g > ms; });
    };
    // PROBE_GAPS=1: every late or early interval on standard error, to see when they came.
    if (std::getenv("PROBE_GAPS"))
        for (std::size_t i = 0; i < gaps.size(); ++i)
            if (gaps[i] > 18 || gaps[i] < 15) std::fprintf(stderr, "gap %zu %.1f\n", i, gaps[i]);
    const double max_gap = gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    const auto pct = [&](double s) { return watched > 0 ? 100 * s / watched : 0; };
    std::printf(
        "map_ms=%.1f first_frame_ms=%.1f second_frame_ms=%.1f maps=%d rss_mib=%.1f cpu_pct=%.2f "
        "cpu_main_pct=%.2f "
        "probe_cpu_pct=%.2f frames_seen=%zu fps_seen=%.1f gaps_over_20ms=%ld gaps_over_25ms=%ld "
        "max_gap_ms=%.1f\n",
        map_ms, first_ms, gaps.empty() ? -1.0 : gaps.front(), maps,
        static_cast<double>(rss_kib) / 1024, pct(cpu), pct(main_cpu), pct(own), gaps.size(),
        watched > 0 ? static_cast<double>(gaps.size()) / watched : 0, over(20), over(25), max_gap);
    XCloseDisplay(dpy);
    return first_ms < 0 ? 1 : 0;
}
