/*
 * Types a text into the focused X11 window by faking key presses through the XTest extension. A
 * single X11Typer opens its display connection on first use, reloads the core keyboard map on
 * every Type, and turns each character into a key code found at level 0 or 1 of that map, with
 * Shift when needed. A character missing from the map gets a spare key code bound to it on the
 * server. Those temporary bindings are kept in bound_ and wiped by Restore after a delay or at
 * application quit, and a generation counter lets only the newest delay run Restore.
 */
#include "platform/desktop/text_typer.h"

#include <QCoreApplication>
#include <QTimer>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// How long a temporary binding stays: the receiving program reads the new
// layout only when it gets to the mapping notice ahead of our key strokes.
constexpr int RESTORE_DELAY_MS = 1000;

// One key press: the key code and whether Shift is held around it.
struct Stroke {
    KeyCode code = 0;
    bool shift = false;
};

// The key symbol of one character; none for control characters that have
// no key.
std::optional<KeySym> KeySymOf(char32_t c)
{
    switch (c) {
    case '\n':
    case '\r':
        return XK_Return;
    case '\t':
        return XK_Tab;
    case '\b':
        return XK_BackSpace;
    case 0x1B:
        return XK_Escape;
    default:
        break;
    }
    // C0 and C1 control characters other than those handled above have no key symbol, so they are
    // not typed.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return std::nullopt;
    if (c <= 0xFF)
        return static_cast<KeySym>(c); // Latin-1 key symbols are the code points
    // Other code points use X11's Unicode key symbol form, the code point plus 0x01000000; U+20AC
    // gives 0x010020AC.
    return static_cast<KeySym>(0x01000000u | c);
}

class X11Typer {
public:
    static X11Typer& Instance()
    {
        // A function-local static, so the process has one typer and one display connection for its
        // lifetime.
        static X11Typer typer;
        return typer;
    }

    bool Type(const QString& text);

private:
    bool Open();
    bool LoadMap();
    std::optional<Stroke> StrokeFor(KeySym sym, bool casedLetter);
    std::optional<KeyCode> Bind(KeySym sym);
    void ScheduleRestore();
    void Restore();

    Display* dpy_ = nullptr;
    // Set on the first Open, so a missing display or XTest is not tried again on later calls.
    bool triedOpen_ = false;
    int minCode_ = 0;
    int maxCode_ = 0;
    int perCode_ = 0;
    std::vector<KeySym> map_; // (maxCode_ - minCode_ + 1) * perCode_
    // StrokeFor searches the loaded map only while the active XKB group is the first one.
    bool layoutGroup0_ = true;
    bool capsLock_ = false;
    // The first key code whose plain symbol is Shift_L; 0 when none, and then no stroke uses
    // Shift.
    KeyCode shiftCode_ = 0;
    std::map<KeySym, KeyCode> bound_; // our temporary bindings
    // Raised by each ScheduleRestore; a timer restores only if no later schedule has replaced it.
    unsigned generation_ = 0;
};

bool X11Typer::Open()
{
    if (dpy_)
        return true;
    // Once opening has failed, Open keeps returning false without touching the display again.
    if (triedOpen_)
        return false;
    triedOpen_ = true;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor)) {
        XCloseDisplay(dpy);
        return false;
    }
    dpy_ = dpy;
    // Connected only once, since Open gets this far only once; bindings then do not outlive the
    // program when it quits normally.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { Instance().Restore(); });
    return true;
}

bool X11Typer::LoadMap()
{
    XDisplayKeycodes(dpy_, &minCode_, &maxCode_);
    int per = 0;
    // map_ is a local copy, so Bind can mark rows it takes without reading the map again.
    KeySym* syms = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(minCode_), maxCode_ - minCode_ + 1, &per);
    if (!syms || per <= 0)
        return false;
    perCode_ = per;
    map_.assign(syms, syms + static_cast<size_t>(maxCode_ - minCode_ + 1) * static_cast<size_t>(per));
    XFree(syms);

    shiftCode_ = 0;
    // Only column 0 is checked, and the search stops at the first Shift_L key.
    for (int i = 0; i < maxCode_ - minCode_ + 1 && shiftCode_ == 0; ++i)
        if (map_[static_cast<size_t>(i * per)] == XK_Shift_L)
            shiftCode_ = static_cast<KeyCode>(minCode_ + i);

    XkbStateRec state{};
    layoutGroup0_ = true;
    capsLock_ = false;
    // When the XKB state cannot be read, the first group and no Caps Lock are assumed.
    if (XkbGetState(dpy_, XkbUseCoreKbd, &state) == Success) {
        layoutGroup0_ = state.group == 0;
        capsLock_ = (state.locked_mods & LockMask) != 0;
    }
    return true;
}

std::optional<Stroke> X11Typer::StrokeFor(KeySym sym, bool casedLetter)
{
    // An earlier binding of this symbol is reused without Shift, since every column of its row
    // holds the symbol.
    if (auto it = bound_.find(sym); it != bound_.end())
        return Stroke{it->second, false};
    // The core map's first two columns are the first layout's plain and
    // shifted symbols; in another layout a binding of our own is the sure way.
    if (layoutGroup0_) {
        // Without a Shift key only level 0 is searched; with a single column per code, only that
        // column.
        const int levels = shiftCode_ != 0 ? std::min(perCode_, 2) : 1;
        const int count = maxCode_ - minCode_ + 1;
        for (int level = 0; level < levels; ++level) {
            for (int i = 0; i < count; ++i) {
                if (map_[static_cast<size_t>(i * perCode_ + level)] != sym)
                    continue;
                // Caps Lock turns letters round; Shift turns them back.
                const bool shift = (level == 1) != (casedLetter && capsLock_);
                // Only reachable with levels at 1, so this ends the search and the symbol goes to
                // Bind.
                if (shift && shiftCode_ == 0)
                    break;
                return Stroke{static_cast<KeyCode>(minCode_ + i), shift};
            }
        }
    }
    // Binding changes the server's keyboard map, which Restore later undoes.
    if (const std::optional<KeyCode> code = Bind(sym))
        return Stroke{*code, false};
    return std::nullopt;
}

std::optional<KeyCode> X11Typer::Bind(KeySym sym)
{
    const int count = maxCode_ - minCode_ + 1;
    // Searches from the highest key code down for a row whose every column is NoSymbol; filling
    // the row in map_ keeps it from being chosen again.
    for (int i = count - 1; i >= 0; --i) {
        KeySym* row = &map_[static_cast<size_t>(i * perCode_)];
        bool spare = true;
        for (int j = 0; j < perCode_ && spare; ++j)
            spare = row[j] == NoSymbol;
        if (!spare)
            continue;
        // Every column, so that no modifier or layout changes what it types.
        for (int j = 0; j < perCode_; ++j)
            row[j] = sym;
        const auto code = static_cast<KeyCode>(minCode_ + i);
        // Only this one key code is changed on the server.
        XChangeKeyboardMapping(dpy_, code, perCode_, row, 1);
        bound_[sym] = code;
        return code;
    }
    // No spare key code is left, so the character is skipped.
    return std::nullopt;
}

bool X11Typer::Type(const QString& text)
{
    if (text.isEmpty())
        return true;
    if (!Open())
        return false;
    Window focus = None;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    // No focused window, or focus that follows the pointer, gives false with nothing typed.
    if (focus == None || focus == PointerRoot)
        return false;
    // The map is read fresh each call, since Restore and other programs may have changed it.
    if (!LoadMap())
        return false;

    bool complete = true;
    std::vector<Stroke> strokes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // A surrogate pair becomes one code point; a lone surrogate is skipped and makes the
        // result false.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c)) {
            complete = false; // half a character has no key
            continue;
        }
        const std::optional<KeySym> sym = KeySymOf(c);
        // Only characters with distinct upper and lower forms get the Caps Lock correction.
        const bool cased = QChar::toUpper(c) != QChar::toLower(c);
        const std::optional<Stroke> stroke = sym ? StrokeFor(*sym, cased) : std::nullopt;
        // A character with no stroke is skipped while the rest are still typed.
        if (!stroke) {
            complete = false;
            continue;
        }
        strokes.push_back(*stroke);
    }
    // Makes the server apply the binding changes before any key event arrives.
    if (!bound_.empty())
        XSync(dpy_, False);

    // Strokes are sent only after every character has been resolved, so all bindings exist before
    // the first key event.
    for (const Stroke& s : strokes) {
        if (s.shift)
            XTestFakeKeyEvent(dpy_, shiftCode_, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, s.code, True, CurrentTime);
        XTestFakeKeyEvent(dpy_, s.code, False, CurrentTime);
        if (s.shift)
            XTestFakeKeyEvent(dpy_, shiftCode_, False, CurrentTime);
    }
    // Flushes the key events to the server before returning or scheduling the restore.
    XSync(dpy_, False);
    if (!bound_.empty())
        ScheduleRestore();
    // Also false when no stroke was made at all, such as a text made only of control characters.
    return complete && !strokes.empty();
}

void X11Typer::ScheduleRestore()
{
    const unsigned generation = ++generation_;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // A later text restarts the wait: its strokes may use our bindings.
        QTimer::singleShot(RESTORE_DELAY_MS, app, [generation] {
            if (Instance().generation_ == generation)
                Instance().Restore();
        });
        return;
    }
    // Without an application object, this blocks the caller for the whole delay and then restores.
    usleep(RESTORE_DELAY_MS * 1000);
    Restore();
}

void X11Typer::Restore()
{
    if (!dpy_ || bound_.empty())
        return;
    // Each bound key code gets NoSymbol in every column, which makes it spare again.
    std::vector<KeySym> none(static_cast<size_t>(perCode_), NoSymbol);
    for (const auto& [sym, code] : bound_)
        XChangeKeyboardMapping(dpy_, code, perCode_, none.data(), 1);
    // Cleared so that later texts bind afresh instead of reusing restored key codes.
    bound_.clear();
    XSync(dpy_, False);
}

} // namespace

bool TypeTextIntoFocusedWindow(const QString& text)
{
    return X11Typer::Instance().Type(text);
}
