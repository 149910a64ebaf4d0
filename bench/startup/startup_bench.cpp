// Start-up, idle and command-line figures of the program against bare Qt
// programs, measured as separate processes in one run. The machine is shared
// and noisy: every figure is the median of paired runs whose order alternates,
// and each ratio is the median of the per-pair ratios.
//
//   qv_startup_bench startup [--runs N]   offscreen, and under X when DISPLAY is set
//   qv_startup_bench ctl [--runs N]       quorvexctl --simulate keyboard show vs a bare Qt Core program
//   qv_startup_bench idle --state S [--settle SEC] [--seconds SEC] [--platform P]
//       S: shown, backlight, hidden, minimized, inactive
//
// The programs are looked for beside this one. Each program run gets a fresh
// settings folder and runtime folder, as a new user's first start would.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ok is set only when the child was reaped and exited with status 0; out holds everything the
// child wrote to standard output.
struct RunResult {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
    double peakRssMiB = 0;
    std::string out;
};

std::string BinFolder()
{
    // Resolving /proc/self/exe gives the real folder of this binary, and the measured programs are
    // looked for there.
    return fs::canonical("/proc/self/exe").parent_path().string();
}

// A fresh folder under /tmp, mode 0700 (the runtime folder must be private).
std::string FreshFolder(const char* tag)
{
    // mkdtemp fills in the six X characters in place, so it needs a writable, terminated copy. Any
    // failure ends the whole bench.
    std::string templ = std::string("/tmp/qv-bench-") + tag + "-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return buf.data();
}

struct Child {
    pid_t pid = -1;
    int outFd = -1;
};

// Forks a child whose standard output goes into a pipe; its standard error stays on this terminal.
// The caller gets the read end.
Child Start(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env)
{
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // This runs in the child only, so the environment changes never reach this process. execv
        // needs a full path because it does no PATH search.
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        for (const auto& [k, v] : env)
            setenv(k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        // _exit skips the exit handlers and the stdio buffers that the child copied from its
        // parent; 127 marks a failed exec.
        _exit(127);
    }
    // The parent closes its write end, so reading reaches end of file once the child closes its
    // own.
    close(fds[1]);
    return {pid, fds[0]};
}

std::string ReadAll(int fd)
{
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        s.append(buf, static_cast<size_t>(n));
    close(fd);
    return s;
}

RunResult RunOnce(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env)
{
    RunResult r;
    const auto t0 = std::chrono::steady_clock::now();
    const Child c = Start(args, env);
    // The output is read to its end before the wait, so a child that fills the pipe can never
    // block against a parent that is waiting.
    r.out = ReadAll(c.outFd);
    int status = 0;
    rusage usage{};
    // wait4 reaps only this child and returns its resource use; if the wait fails, the result
    // keeps ok false and zero figures.
    if (wait4(c.pid, &status, 0, &usage) != c.pid)
        return r;
    const auto t1 = std::chrono::steady_clock::now();
    r.wallMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    // CPU time is user time plus system time: 1 s 200000 us of user time and 0 s 50000 us of
    // system time give 1000 + 250 = 1250 ms.
    r.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // ru_maxrss is in KiB on Linux, so 2048 becomes 2.0 MiB.
    r.peakRssMiB = usage.ru_maxrss / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!r.ok)
        std::fprintf(stderr, "%s ended with status %d\n", args[0].c_str(), status);
    return r;
}

double Median(std::vector<double> v)
{
    // The vector is taken as a copy, so the caller's order is kept. An empty vector gives 0, and
    // an even count averages the two middle values: {4, 1, 3, 2} gives 2.5.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs are paired by index: entry i of a and entry i of b come from the same pair.
struct Series {
    std::vector<RunResult> a;
    std::vector<RunResult> b;
};

std::vector<double> Field(const std::vector<RunResult>& runs, double RunResult::*field)
{
    std::vector<double> v;
    for (const RunResult& r : runs)
        v.push_back(r.*field);
    return v;
}

std::vector<double> Ratios(const Series& s, double RunResult::*field)
{
    std::vector<double> v;
    // A pair whose b value is zero is left out rather than divided by. 300 ms against 100 ms gives
    // 3.0, and the median of these ratios can differ from the ratio of the two medians.
    for (size_t i = 0; i < s.a.size() && i < s.b.size(); ++i)
        if (s.b[i].*field > 0)
            v.push_back(s.a[i].*field / s.b[i].*field);
    return v;
}

void PrintSeries(const char* title, const char* nameA, const char* nameB, const Series& s)
{
    std::printf("%s: %zu paired runs, order alternating; medians\n", title, s.a.size());
    std::printf("  %-28s %10s %10s %14s\n", "", "wall ms", "CPU ms", "peak RSS MiB");
    std::printf("  %-28s %10.1f %10.1f %14.1f\n", nameA, Median(Field(s.a, &RunResult::wallMs)),
                Median(Field(s.a, &RunResult::cpuMs)), Median(Field(s.a, &RunResult::peakRssMiB)));
    std::printf("  %-28s %10.1f %10.1f %14.1f\n", nameB, Median(Field(s.b, &RunResult::wallMs)),
                Median(Field(s.b, &RunResult::cpuMs)), Median(Field(s.b, &RunResult::peakRssMiB)));
    std::printf("  %-28s %9.2fx %9.2fx %13.2fx\n", "ratio (median of pairs)", Median(Ratios(s, &RunResult::wallMs)),
                Median(Ratios(s, &RunResult::cpuMs)), Median(Ratios(s, &RunResult::peakRssMiB)));
    // The flush makes the table appear at once even when stdout is a file or a pipe.
    std::fflush(stdout);
}

using Env = std::vector<std::pair<std::string, std::string>>;

Env BaseEnv(const std::string& platform, const std::string& runtime)
{
    // These variables replace any inherited values in each child: the platform plugin, a private
    // runtime folder, and debug messages switched off.
    return {{"QT_QPA_PLATFORM", platform}, {"XDG_RUNTIME_DIR", runtime}, {"QT_LOGGING_RULES", "*.debug=false"}};
}

// One program start on the simulator, to its first frame, as a new user.
RunResult RunProgram(const std::string& platform, const std::vector<std::string>& extra = {})
{
    // Each run gets new folders, which are removed afterwards, so no run sees what the previous
    // run left behind.
    const std::string config = FreshFolder("config");
    const std::string runtime = FreshFolder("runtime");
    std::vector<std::string> args = {BinFolder() + "/quorvex", "--simulate", "--config", config,
                                     "--exit-after-first-frame"};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = RunOnce(args, BaseEnv(platform, runtime));
    fs::remove_all(config);
    fs::remove_all(runtime);
    // Exiting with 0 is not enough; without the first-frame line, the run counts as a failure.
    if (r.out.find("first-frame ") == std::string::npos)
        r.ok = false;
    return r;
}

RunResult RunBare(const std::string& platform, const std::string& size)
{
    const std::string runtime = FreshFolder("runtime");
    RunResult r = RunOnce({BinFolder() + "/qv_bare_window", "--size", size}, BaseEnv(platform, runtime));
    fs::remove_all(runtime);
    return r;
}

int RunsArg(int argc, char** argv, int fallback)
{
    // The search starts at argv[2], after the mode, and an option needs a value after it. A count
    // below 1, or one that is not a number, becomes 1.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

const char* Arg(int argc, char** argv, const char* name, const char* fallback)
{
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return fallback;
}

int Startup(int runs)
{
    std::vector<std::string> platforms = {"offscreen"};
    // When a display is set, the comparison is also made on X11 through the xcb plugin.
    if (std::getenv("DISPLAY"))
        platforms.push_back("xcb");
    for (const std::string& platform : platforms) {
        // A first start of each, not counted: it fills the file cache and
        // tells the size of the program's window.
        const RunResult first = RunProgram(platform);
        if (!first.ok) {
            std::fprintf(stderr, "the program did not reach its first frame on %s\n", platform.c_str());
            return 1;
        }
        // 12 is the length of "first-frame ". From "first-frame 800x600\n" the size is "800x600",
        // so the bare window opens at the same size as the program's window.
        const size_t at = first.out.find("first-frame ") + 12;
        const std::string size = first.out.substr(at, first.out.find_first_of("\n", at) - at);
        // One bare start that is not counted either, so both programs run with a warm cache.
        RunBare(platform, size);
        Series s;
        for (int i = 0; i < runs; ++i) {
            RunResult a, b;
            // Even pairs start the program first and odd pairs start the bare window first, so
            // each goes first in half the pairs and any change in the machine's load falls on
            // both.
            if (i % 2 == 0) {
                a = RunProgram(platform);
                b = RunBare(platform, size);
            } else {
                b = RunBare(platform, size);
                a = RunProgram(platform);
            }
            // Any failed run ends the mode with status 1, and no table is printed.
            if (!a.ok || !b.ok)
                return 1;
            s.a.push_back(a);
            s.b.push_back(b);
        }
        const std::string title = "start-up to the first frame, " + platform + ", window " + size;
        PrintSeries(title.c_str(), "quorvex --simulate", "bare frameless window", s);
    }
    return 0;
}

int Ctl(int runs)
{
    Series s;
    const auto runCtl = [] {
        const std::string config = FreshFolder("config");
        const std::string runtime = FreshFolder("runtime");
        RunResult r = RunOnce({BinFolder() + "/quorvexctl", "--simulate", "--config", config, "keyboard", "show"},
                              BaseEnv("offscreen", runtime));
        fs::remove_all(config);
        fs::remove_all(runtime);
        return r;
    };
    // The bare Qt Core program gets no added variables, so it inherits this process's environment
    // unchanged.
    const auto runBare = [] { return RunOnce({BinFolder() + "/qv_bare_core"}, {}); };
    runCtl();
    runBare();
    for (int i = 0; i < runs; ++i) {
        RunResult a, b;
        if (i % 2 == 0) {
            a = runCtl();
            b = runBare();
        } else {
            b = runBare();
            a = runCtl();
        }
        if (!a.ok || !b.ok)
            return 1;
        s.a.push_back(a);
        s.b.push_back(b);
    }
    PrintSeries("command-line tool", "quorvexctl keyboard show", "bare Qt Core program", s);
    return 0;
}

// --- idle -----------------------------------------------------------------

struct ProcSample {
    // cpuSeconds counts the whole process; the switch counts are summed over all of its threads.
    double cpuSeconds = 0;
    long long switches = 0;
    long long voluntary = 0;
    int threads = 0;
};

std::string ReadText(const std::string& path)
{
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

long long StatusValue(const std::string& text, const char* key)
{
    // Finds the first occurrence of the key and parses the number after it, skipping spaces; a
    // missing key gives 0.
    const size_t at = text.find(key);
    if (at == std::string::npos)
        return 0;
    return std::atoll(text.c_str() + at + std::strlen(key));
}

ProcSample Sample(pid_t pid)
{
    ProcSample s;
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::vector<std::string> f;
    std::string word;
    while (rest >> word)
        f.push_back(word);
    // f[0] is the third field of stat (the state), so f[11] and f[12] are utime and stime in clock
    // ticks. At 100 ticks a second, 250 ticks are 2.5 s.
    if (f.size() > 12) {
        const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
        s.cpuSeconds = (std::atof(f[11].c_str()) + std::atof(f[12].c_str())) / hz;
    }
    // Each entry under task is one thread.
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        const std::string status = ReadText(task.path().string() + "/status");
        s.voluntary += StatusValue(status, "voluntary_ctxt_switches:");
        s.switches += StatusValue(status, "voluntary_ctxt_switches:") + StatusValue(status, "nonvoluntary_ctxt_switches:");
        ++s.threads;
    }
    return s;
}

void Xdotool(const std::string& args)
{
    // The command runs through the shell, so a $(...) inside args is expanded. Its output is
    // discarded, and only a non-zero status is reported.
    const std::string cmd = "xdotool " + args + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        std::fprintf(stderr, "xdotool %s failed (is a window manager running?)\n", args.c_str());
}

// The centre of the main skin's "Min" element, in window coordinates.
std::optional<std::pair<int, int>> MinElementCentre()
{
    std::ifstream ini(BinFolder() + "/skins/skin_main.ini");
    std::string line;
    while (std::getline(ini, line)) {
        const size_t at = line.find("=Min,");
        if (at == std::string::npos)
            continue;
        int x = 0, y = 0, w = 0, h = 0;
        // The line holds x, y, width and height after the 5 characters of "=Min,"; 100,10,20,16
        // gives the centre (110, 18).
        if (std::sscanf(line.c_str() + at + 5, "%d,%d,%d,%d", &x, &y, &w, &h) == 4)
            return std::make_pair(x + w / 2, y + h / 2);
    }
    return std::nullopt;
}

int Idle(const std::string& state, double settle, double seconds, const std::string& platform)
{
    const std::string config = FreshFolder("config");
    const std::string runtime = FreshFolder("runtime");
    // Only backlight puts anything in the settings folder; every other state starts with an empty
    // one.
    if (state == "backlight") {
        // The keyboard opens on the page it was left on.
        std::ofstream(config + "/config_V618.ini") << "[Setting]\r\nActivePage=1\r\n";
    }
    std::vector<std::string> args = {BinFolder() + "/quorvex", "--simulate", "--config", config};
    if (state == "hidden")
        args.push_back("Hide");
    const Child c = Start(args, BaseEnv(platform, runtime));
    // The program is left to finish starting before any state is set or anything is measured.
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    pid_t other = -1;
    if (state == "minimized") {
        // The window is frameless and offers the window manager no iconify,
        // so it is minimised the way a user does it: its own Min element.
        const std::string id = "$(xdotool search --sync --onlyvisible --pid " + std::to_string(c.pid) + " | head -n1)";
        const std::optional<std::pair<int, int>> min = MinElementCentre();
        // The click uses window coordinates, and the pointer then moves to 0 0 so that no element
        // stays hovered.
        if (min)
            Xdotool("mousemove --window " + id + " " + std::to_string(min->first) + " " +
                    std::to_string(min->second) + " click 1 mousemove 0 0");
        else
            std::fprintf(stderr, "no Min element in skins/skin_main.ini\n");
    } else if (state == "inactive") {
        // Another window in front takes the focus.
        other = Start({BinFolder() + "/qv_bare_window", "--size", "400x300", "--stay"},
                      BaseEnv(platform, FreshFolder("runtime")))
                    .pid;
    }
    // Two more seconds let the minimising or the change of focus take effect before sampling
    // starts.
    if (state == "minimized" || state == "inactive")
        std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::string proc = "/proc/" + std::to_string(c.pid);
    // Memory is read once, before the measured span; CPU and context switches are the difference
    // between two samples taken around that span.
    const std::string status = ReadText(proc + "/status");
    const std::string rollup = ReadText(proc + "/smaps_rollup");
    const ProcSample a = Sample(c.pid);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const ProcSample b = Sample(c.pid);
    // The rates use the time actually slept, not the requested seconds.
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // Both children are asked to end and then reaped, so none is still running when the figures
    // are printed.
    kill(c.pid, SIGTERM);
    if (other > 0)
        kill(other, SIGTERM);
    int st = 0;
    waitpid(c.pid, &st, 0);
    if (other > 0)
        waitpid(other, &st, 0);
    fs::remove_all(config);
    fs::remove_all(runtime);

    std::printf("idle, %s, %s: %.0f s after %.0f s of settling\n", state.c_str(), platform.c_str(), elapsed, settle);
    // For example, 0.3 s of CPU over 30 s is 1.000 % of a core.
    std::printf("  CPU                 %.3f %% of a core\n", 100.0 * (b.cpuSeconds - a.cpuSeconds) / elapsed);
    std::printf("  context switches    %.1f /s (voluntary %.1f /s, %d threads)\n", (b.switches - a.switches) / elapsed,
                (b.voluntary - a.voluntary) / elapsed, b.threads);
    std::printf("  RSS                 %.1f MiB (peak %.1f MiB)\n", StatusValue(status, "VmRSS:") / 1024.0,
                StatusValue(status, "VmHWM:") / 1024.0);
    std::printf("  PSS                 %.1f MiB\n", StatusValue(rollup, "Pss:") / 1024.0);
    return 0;
}

// The same memory figures of a bare window, for the memory ratio.
int IdleBare(double settle, const std::string& platform, const std::string& size)
{
    const std::string runtime = FreshFolder("runtime");
    // --stay keeps the window open past its first frame, so it is still running after the settle
    // time.
    const Child c = Start({BinFolder() + "/qv_bare_window", "--size", size, "--stay"}, BaseEnv(platform, runtime));
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const std::string proc = "/proc/" + std::to_string(c.pid);
    const std::string status = ReadText(proc + "/status");
    const std::string rollup = ReadText(proc + "/smaps_rollup");
    kill(c.pid, SIGTERM);
    int st = 0;
    waitpid(c.pid, &st, 0);
    fs::remove_all(runtime);
    std::printf("bare window %s, %s, %.0f s after start\n", size.c_str(), platform.c_str(), settle);
    std::printf("  RSS                 %.1f MiB (peak %.1f MiB)\n", StatusValue(status, "VmRSS:") / 1024.0,
                StatusValue(status, "VmHWM:") / 1024.0);
    std::printf("  PSS                 %.1f MiB\n", StatusValue(rollup, "Pss:") / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // With SIGPIPE ignored, a write to a closed pipe returns an error instead of ending the bench.
    // The ignored setting also carries over exec into the children.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string mode = argc > 1 ? argv[1] : "";
    // Only idle and idle-bare use this value; startup picks its own platforms and ctl always runs
    // offscreen.
    const std::string platform = Arg(argc, argv, "--platform", std::getenv("DISPLAY") ? "xcb" : "offscreen");
    if (mode == "startup")
        return Startup(RunsArg(argc, argv, 11));
    if (mode == "ctl")
        return Ctl(RunsArg(argc, argv, 11));
    if (mode == "idle")
        return Idle(Arg(argc, argv, "--state", "shown"), std::atof(Arg(argc, argv, "--settle", "10")),
                    std::atof(Arg(argc, argv, "--seconds", "30")), platform);
    if (mode == "idle-bare")
        return IdleBare(std::atof(Arg(argc, argv, "--settle", "10")), platform, Arg(argc, argv, "--size", "640x480"));
    // Any other mode prints the usage and exits with status 2.
    std::fprintf(stderr, "usage: qv_startup_bench startup|ctl [--runs N]\n"
                         "       qv_startup_bench idle --state shown|backlight|hidden|minimized|inactive "
                         "[--settle SEC] [--seconds SEC] [--platform P]\n"
                         "       qv_startup_bench idle-bare --size WxH [--settle SEC] [--platform P]\n");
    return 2;
}
