// Another program's window for the program watch's X11 test. Opens one
// top-level window of the kind asked for, prints its id once the server has
// mapped it, and keeps it until stdin closes.
//   x11_window_helper plain|transient|override|nopid|otherhost
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv)
{
    const char* kind = argc > 1 ? argv[1] : "plain";
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return 2;
    const Window root = DefaultRootWindow(dpy);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = std::strcmp(kind, "override") == 0;
    const Window w = XCreateWindow(dpy, root, 10, 10, 120, 80, 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect, &attributes);

    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, sizeof host - 1);
    char* machine = std::strcmp(kind, "otherhost") == 0 ? const_cast<char*>("elsewhere.invalid") : host;
    XTextProperty machineText{};
    if (XStringListToTextProperty(&machine, 1, &machineText)) {
        XSetWMClientMachine(dpy, w, &machineText);
        XFree(machineText.value);
    }
    if (std::strcmp(kind, "nopid") != 0) {
        const long pid = static_cast<long>(getpid());
        XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    }
    if (std::strcmp(kind, "transient") == 0)
        XSetTransientForHint(dpy, w, root);

    XMapWindow(dpy, w);
    XSync(dpy, False);
    std::printf("%lu\n", static_cast<unsigned long>(w));
    std::fflush(stdout);

    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    XDestroyWindow(dpy, w);
    XCloseDisplay(dpy);
    return 0;
}
