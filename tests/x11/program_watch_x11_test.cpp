// Runs under a private X server (xvfb-run): real windows of other processes,
// first without a window manager, then with the test playing one by keeping
// the root window's client list.
#include "platform/desktop/program_watch_x11.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <deque>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// One helper process, its process id, and the window id it printed on its first line.
struct HelperWindow {
    std::unique_ptr<QProcess> process;
    pid_t pid = 0;
    Window window = 0;
};

class X11Watch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without DISPLAY there is no server to open, so each test is skipped.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X11 display";
        dpy = XOpenDisplay(nullptr);
        ASSERT_NE(dpy, nullptr);
        clientList = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
        // Canonical, because the test compares a reported executable with this path.
        helper = QFileInfo(QStringLiteral(QV_X11_WINDOW_HELPER)).canonicalFilePath();
    }
    void TearDown() override
    {
        // The watch goes first, so the helpers are closed below with no watch left to report them.
        watch.reset();
        for (HelperWindow& h : helpers) {
            // Closing stdin ends the helper's read loop, so it destroys its window and exits.
            h.process->closeWriteChannel();
            h.process->waitForFinished(3000);
        }
        if (dpy) {
            // Takes away any client list SetClientList left on the root window, so a later test
            // starts without one.
            XDeleteProperty(dpy, DefaultRootWindow(dpy), clientList);
            XCloseDisplay(dpy);
        }
    }

    void OpenWatch()
    {
        // OpenX11ProgramWatch may give null, which the assertion catches before the watch is used.
        watch = OpenX11ProgramWatch();
        ASSERT_NE(watch, nullptr);
        EXPECT_EQ(watch->SourceName(), "x11");
        // Every event is kept, unfiltered, in arrival order.
        watch->SetListener([this](const ProgramEvent& e) { events.push_back(e); });
    }

    // A window of another process, mapped by the server when this returns.
    const HelperWindow& Open(const char* kind)
    {
        // Its printed line comes only after the helper's XSync of the map, so once it is read the
        // window is already mapped on the server.
        HelperWindow h;
        h.process = std::make_unique<QProcess>();
        h.process->start(helper, {QString::fromLatin1(kind)});
        EXPECT_TRUE(h.process->waitForStarted());
        EXPECT_TRUE(h.process->waitForReadyRead(5000)) << kind;
        h.window = h.process->readLine().trimmed().toULong();
        h.pid = static_cast<pid_t>(h.process->processId());
        // The deque keeps earlier helpers in place, so references returned by earlier calls stay
        // usable after later Opens.
        helpers.push_back(std::move(h));
        return helpers.back();
    }
    void Close(const HelperWindow& h)
    {
        // Same steps as TearDown, which repeats them for every helper, closed or not.
        h.process->closeWriteChannel();
        h.process->waitForFinished(3000);
    }

    // Plays the window manager: the list replaces the root's _NET_CLIENT_LIST, and an empty vector
    // sets an empty list, not an absent one.
    void SetClientList(const std::vector<Window>& windows)
    {
        // Window ids are widened to long, the type Xlib takes for format-32 property data.
        std::vector<long> items(windows.begin(), windows.end());
        XChangeProperty(dpy, DefaultRootWindow(dpy), clientList, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
        // The property is on the server before this returns, so the watch can see it.
        XSync(dpy, False);
    }

    int Count(pid_t pid, ProgramEventKind kind) const
    {
        int n = 0;
        for (const ProgramEvent& e : events)
            n += e.pid == pid && e.kind == kind ? 1 : 0;
        return n;
    }
    bool WaitFor(pid_t pid, ProgramEventKind kind = ProgramEventKind::Started) const
    {
        // Processes events while polling for up to 5 seconds, so the watch's reports can arrive
        // meanwhile.
        return QTest::qWaitFor([&] { return Count(pid, kind) > 0; }, 5000);
    }

    Display* dpy = nullptr;
    Atom clientList = None;
    QString helper;
    std::unique_ptr<ProgramWatch> watch;
    std::vector<ProgramEvent> events;
    std::deque<HelperWindow> helpers; // references to its items stay valid
};

} // namespace

TEST_F(X11Watch, WithoutWindowManagerMappedTopLevelWindowsOfOtherProgramsCount)
{
    OpenWatch();
    watch->SetActive(true);

    // Windows that must not count, each opened and mapped before the one that does.
    const pid_t skipped[] = {Open("transient").pid, Open("override").pid, Open("nopid").pid, Open("otherhost").pid};
    // A window carrying this test's own process id, which the watch is expected to pass over.
    const Window own = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 50, 50, 0, 0, 0);
    const long self = static_cast<long>(getpid());
    XChangeProperty(dpy, own, XInternAtom(dpy, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&self), 1);
    XMapWindow(dpy, own);
    XSync(dpy, False);

    const HelperWindow& game = Open("plain");
    ASSERT_TRUE(WaitFor(game.pid));
    // Five windows were mapped in all; only the plain helper's may be reported.
    ASSERT_EQ(events.size(), 1u) << "only the plain window of another program";
    // The reported executable is the helper's canonical path, read from the process behind
    // _NET_WM_PID.
    EXPECT_EQ(events[0].executable, helper);
    for (pid_t pid : skipped)
        EXPECT_EQ(Count(pid, ProgramEventKind::Started), 0);

    // Closing the helper destroys its window, which is expected to end the program.
    Close(game);
    EXPECT_TRUE(WaitFor(game.pid, ProgramEventKind::Ended));
    XDestroyWindow(dpy, own);
}

TEST_F(X11Watch, WindowsOpenedDuringAPauseAreNeverReported)
{
    // Mapped before the watch even exists.
    const pid_t before = Open("plain").pid;
    OpenWatch();
    watch->SetActive(true);
    watch->SetActive(false);
    // Mapped while the watch is inactive; reactivating must not report it later.
    const pid_t during = Open("plain").pid;
    watch->SetActive(true);
    const pid_t after = Open("plain").pid;
    ASSERT_TRUE(WaitFor(after));
    EXPECT_EQ(Count(before, ProgramEventKind::Started), 0);
    EXPECT_EQ(Count(during, ProgramEventKind::Started), 0);
}

TEST_F(X11Watch, WithWindowManagerNewClientListEntriesCount)
{
    // An empty list set before the watch opens marks a window manager as present.
    SetClientList({});
    OpenWatch();
    watch->SetActive(true);

    const HelperWindow& game = Open("plain");
    // Transient and mapped, yet expected never to count, even once it is in the list.
    const HelperWindow& dialog = Open("transient");
    // Mapping alone means nothing once a window manager keeps the list.
    SetClientList({game.window});
    ASSERT_TRUE(WaitFor(game.pid));
    SetClientList({game.window, dialog.window});
    // The game's window still exists, but leaving the list is enough for Ended.
    SetClientList({dialog.window});
    ASSERT_TRUE(WaitFor(game.pid, ProgramEventKind::Ended));
    EXPECT_EQ(Count(game.pid, ProgramEventKind::Started), 1);
    EXPECT_EQ(Count(dialog.pid, ProgramEventKind::Started), 0);
}
