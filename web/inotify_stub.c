/* The browser has no file watching: the folder store's watch fails to start, and it then asks
 * the file itself every time, as it does wherever inotify is missing. (Only tests use folders
 * on the web build; the page keeps its save in localStorage.) */
#include <errno.h>
#include <stdint.h>

int inotify_init1(int flags) {
    (void)flags;
    errno = ENOSYS;
    return -1;
}

int inotify_add_watch(int fd, const char* path, uint32_t mask) {
    (void)fd;
    (void)path;
    (void)mask;
    errno = ENOSYS;
    return -1;
}
