/*
 * Reports programs that open top-level windows on an X11 display, over a display connection of its
 * own whose socket a QSocketNotifier watches. Events flow from ProcessEvents to Handle, which
 * tracks known_ windows either from the window manager's _NET_CLIENT_LIST, compared on each
 * change, or without it from map and destroy notices on the root. New windows go through Consider,
 * which filters them and reports Started with the process's executable; Gone reports Ended only
 * for windows reported before. Baseline resets known_ whenever a mode starts, so windows already
 * present are never reported.
 */
#include "platform/desktop/program_watch_x11.h"

#include <QHash>
#include <QSet>
#include <QSocketNotifier>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <climits>
#include <unistd.h>

namespace {

// Windows vanish between the event that names them and our questions about
// them; Xlib's default handler would end the program over such an error.
// Errors on our own connections are dropped, all others go where they went.
XErrorHandler g_previousHandler = nullptr;
// The displays of live watches: the constructor adds its display, the destructor removes it, and
// OnXError looks it up.
QSet<Display*>& WatchDisplays()
{
    static QSet<Display*> displays;
    return displays;
}

int OnXError(Display* dpy, XErrorEvent* error)
{
    if (WatchDisplays().contains(dpy))
        return 0;
    // Errors on other connections go to the handler that was installed before, or are ignored when
    // there was none.
    return g_previousHandler ? g_previousHandler(dpy, error) : 0;
}

void InstallErrorHandler()
{
    // Installed once per process, so the saved previous handler is never OnXError itself.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_previousHandler = XSetErrorHandler(OnXError);
}

QByteArray HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    // One byte less than the buffer is passed so the name stays terminated even if it is cut
    // short; on failure the host is empty, and OnThisHost then rejects every window that names a
    // machine.
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QByteArray(name);
}

class X11ProgramWatch : public ProgramWatch {
public:
    explicit X11ProgramWatch(Display* dpy)
        : dpy_(dpy),
          root_(DefaultRootWindow(dpy)),
          clientList_(XInternAtom(dpy, "_NET_CLIENT_LIST", False)),
          wmPid_(XInternAtom(dpy, "_NET_WM_PID", False)),
          host_(HostName()),
          notifier_(ConnectionNumber(dpy), QSocketNotifier::Read)
    {
        WatchDisplays().insert(dpy_);
        // PropertyChangeMask brings changes of _NET_CLIENT_LIST; SubstructureNotifyMask brings
        // maps and destroys of the root's children.
        XSelectInput(dpy_, root_, PropertyChangeMask | SubstructureNotifyMask);
        // Whether the list can be read now picks the mode, and the windows already there become
        // the baseline.
        std::optional<QList<Window>> list = ReadClientList();
        clientListMode_ = list.has_value();
        Baseline(list);
        // Events are handled only on the Qt event loop, when the X socket becomes readable.
        QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { ProcessEvents(); });
    }

    ~X11ProgramWatch() override
    {
        // Disabled before the display closes, because the socket it watches belongs to that
        // connection.
        notifier_.setEnabled(false);
        WatchDisplays().remove(dpy_);
        XCloseDisplay(dpy_);
    }

    void SetActive(bool active) override
    {
        if (active == active_)
            return;
        // Everything the server did up to now is handled in the old state:
        // windows of a pause stay unreported, those from before it do not.
        XSync(dpy_, False);
        ProcessEvents();
        active_ = active;
    }
    bool IsActive() const override { return active_; }
    QString SourceName() const override { return QStringLiteral("x11"); }

private:
    void ProcessEvents()
    {
        // XPending also counts events that earlier round trips queued inside
        // Xlib, which the socket no longer shows.
        while (XPending(dpy_) > 0) {
            XEvent event;
            XNextEvent(dpy_, &event);
            Handle(event);
        }
    }

    void Handle(const XEvent& event)
    {
        switch (event.type) {
        case PropertyNotify:
            if (event.xproperty.window == root_ && event.xproperty.atom == clientList_)
                ClientListChanged();
            break;
        case MapNotify:
            // Only direct children of the root count, and known_ keeps a window that is unmapped
            // and mapped again from being considered twice.
            if (event.xmap.event == root_ && !clientListMode_ && !event.xmap.override_redirect &&
                !known_.contains(event.xmap.window)) {
                known_.insert(event.xmap.window);
                Consider(event.xmap.window);
            }
            break;
        case DestroyNotify:
            if (event.xdestroywindow.event == root_) {
                // In client-list mode known_ follows the list alone and is updated on its next
                // change.
                if (!clientListMode_)
                    known_.remove(event.xdestroywindow.window);
                Gone(event.xdestroywindow.window);
            }
            break;
        default:
            break;
        }
    }

    void ClientListChanged()
    {
        std::optional<QList<Window>> list = ReadClientList();
        if (!list) {
            // The window manager left: from now on mapped windows count.
            clientListMode_ = false;
            Baseline(std::nullopt);
            return;
        }
        // A window manager has just appeared: its current list becomes the baseline instead of
        // being reported as new.
        if (!clientListMode_) {
            clientListMode_ = true;
            Baseline(list);
            return;
        }
        // Example: known {A, B} and list {B, C}: C is considered, A is gone, and known_ becomes
        // {B, C}.
        const QSet<Window> now(list->begin(), list->end());
        for (Window w : *list)
            if (!known_.contains(w))
                Consider(w);
        for (Window w : std::as_const(known_))
            if (!now.contains(w))
                Gone(w);
        known_ = now;
    }

    // What is there now counts as known, never as new.
    void Baseline(const std::optional<QList<Window>>& list)
    {
        known_.clear();
        if (list) {
            known_ = QSet<Window>(list->begin(), list->end());
            return;
        }
        // Without a list, every current child of the root counts as known, mapped or not.
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(dpy_, root_, &rootReturn, &parent, &children, &count) && children) {
            for (unsigned int i = 0; i < count; ++i)
                known_.insert(children[i]);
            XFree(children);
        }
    }

    std::optional<QList<Window>> ReadClientList()
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::optional<QList<Window>> result;
        // The length asks for the whole property in one call; a missing property or another type
        // or format leaves result empty, which callers take as no window manager.
        if (XGetWindowProperty(dpy_, root_, clientList_, 0, LONG_MAX / 4, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success &&
            type == XA_WINDOW && format == 32) {
            QList<Window> list;
            // Format 32 items come as longs in memory, whatever their size on the wire.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i)
                list.append(items[i]);
            result = list;
        }
        // Xlib may return data even when the type check fails, so it is freed on every path.
        if (data)
            XFree(data);
        return result;
    }

    pid_t WindowPid(Window w)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        // Only a single 32-bit CARDINAL is accepted.
        if (XGetWindowProperty(dpy_, w, wmPid_, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
                Success &&
            data && type == XA_CARDINAL && format == 32 && count == 1) {
            const unsigned long value = *reinterpret_cast<const unsigned long*>(data);
            // Values outside 1..INT_MAX do not fit a positive pid_t, so pid stays 0 and the window
            // is skipped.
            if (value > 0 && value <= static_cast<unsigned long>(INT_MAX))
                pid = static_cast<pid_t>(value);
        }
        if (data)
            XFree(data);
        return pid;
    }

    // A process id means something only on the host the program runs on.
    bool OnThisHost(Window w)
    {
        XTextProperty machine{};
        if (!XGetWMClientMachine(dpy_, w, &machine))
            return true; // not said: the id is taken as ours
        // nitems is the byte length of the name; the comparison is exact, so a host written in
        // another form counts as a different host.
        const QByteArray name(reinterpret_cast<const char*>(machine.value), static_cast<int>(machine.nitems));
        if (machine.value)
            XFree(machine.value);
        return !host_.isEmpty() && name == host_;
    }

    void Consider(Window w)
    {
        // While inactive, new windows are neither reported nor entered in reported_, so they never
        // report Ended either.
        if (!active_)
            return;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(dpy_, w, &attributes) || attributes.override_redirect)
            return;
        Window owner = 0;
        if (XGetTransientForHint(dpy_, w, &owner))
            return;
        const pid_t pid = WindowPid(w);
        // Windows without a usable pid, this program's own windows and windows of other hosts are
        // skipped.
        if (pid <= 0 || pid == ::getpid() || !OnThisHost(w))
            return;
        // A process whose executable cannot be read is not reported.
        const std::optional<QString> exe = ReadProcessExecutable(pid);
        if (!exe)
            return;
        const ProgramEvent event{ProgramEventKind::Started, pid, *exe};
        // Remembered so that the window's destruction reports Ended with the same pid and path.
        reported_.insert(w, event);
        Report(event);
    }

    void Gone(Window w)
    {
        // A window never reported gives no Ended event.
        const auto it = reported_.constFind(w);
        if (it == reported_.constEnd())
            return;
        ProgramEvent event = *it;
        // Removed even while inactive, so a window closed during a pause is forgotten without an
        // event.
        reported_.erase(it);
        if (!active_)
            return;
        event.kind = ProgramEventKind::Ended;
        Report(event);
    }

    Display* dpy_;
    Window root_;
    Atom clientList_;
    Atom wmPid_;
    QByteArray host_;
    QSocketNotifier notifier_;
    // Nothing is reported until SetActive(true).
    bool active_ = false;
    bool clientListMode_ = false;
    // Windows already seen; in client-list mode, exactly the last list read.
    QSet<Window> known_;
    // Windows reported as Started, with their event, until Gone removes them.
    QHash<Window, ProgramEvent> reported_;
};

} // namespace

std::unique_ptr<ProgramWatch> OpenX11ProgramWatch(const QByteArray& displayName)
{
    // An empty name passes null, so Xlib uses $DISPLAY.
    Display* dpy = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!dpy)
        return nullptr;
    // XOpenDisplay made a new connection apart from Qt's, so this watch's events and errors stay
    // off the GUI's connection.
    InstallErrorHandler();
    return std::make_unique<X11ProgramWatch>(dpy);
}
