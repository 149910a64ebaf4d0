// Small skins written into a temporary folder, and a skin on a window whose
// mouse, keyboard and activity the test decides.
#pragma once

#include "platform/le_bytes.h"
#include "tests/support/qt_print.h"
#include "platform/qel_bitmap.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

inline void PrintTo(const SkinRect& r, std::ostream* os)
{
    *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}

namespace skinfix {

// The looks of the state images: every state image is one solid colour, so
// a pixel of the work bitmap tells which look an area shows.
constexpr QelColor NORMAL = QelRgb(0x10, 0x20, 0x30);
constexpr QelColor OVER = QelRgb(0x40, 0x50, 0x60);
constexpr QelColor DOWN = QelRgb(0x70, 0x80, 0x90);
constexpr QelColor DISABLE = QelRgb(0xA0, 0xB0, 0xC0);
constexpr QelColor HIDE = QelRgb(0xD0, 0xE0, 0xF0);

inline std::vector<uint8_t> Bmp24(const QelBitmap& bmp)
{
    const int w = bmp.Width();
    const int h = bmp.Height();
    const int stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> out;
    qv::LeWriter wr(out);
    wr.u8('B');
    wr.u8('M');
    wr.u32(static_cast<uint32_t>(54 + stride * h));
    wr.u32(0);
    wr.u32(54);
    wr.u32(40);
    wr.i32(w);
    wr.i32(h);
    wr.u16(1);
    wr.u16(24);
    wr.u32(0);
    wr.u32(static_cast<uint32_t>(stride * h));
    wr.zeros(16);
    for (int y = h - 1; y >= 0; --y) {
        wr.bytes(bmp.ScanLine(y), static_cast<size_t>(w) * 3);
        wr.zeros(static_cast<size_t>(stride - w * 3));
    }
    return out;
}

inline std::unique_ptr<QelBitmap> Solid(int w, int h, QelColor c)
{
    auto bmp = QelBitmap::Create(w, h);
    bmp->Fill(c);
    return bmp;
}

// A skin folder in a temporary directory.
class SkinFolder {
public:
    SkinFolder() { dir_.setAutoRemove(true); }

    QString Root() const { return dir_.path() + QStringLiteral("/"); }
    QString Path(const QString& name) const { return Root() + name; }

    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }
    void Bmp(const QString& name, const QelBitmap& bmp) const
    {
        const std::vector<uint8_t> bytes = Bmp24(bmp);
        WriteBytes(name, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    void Bmp(const QString& name, int w, int h, QelColor c) const { Bmp(name, *Solid(w, h, c)); }
    void Text(const QString& name, const QString& text) const { WriteBytes(name, text.toUtf8()); }

    // "skin.ini" with solid state images of w x h and the given [BUTTONPOS] lines.
    void StateSkin(int w, int h, const QStringList& buttons, const QString& extraScreen = QString(),
                   bool withStates = true) const
    {
        Bmp(QStringLiteral("n.bmp"), w, h, NORMAL);
        QString ini = QStringLiteral("[SCREEN]\nNormal=n.bmp\n");
        if (withStates) {
            Bmp(QStringLiteral("o.bmp"), w, h, OVER);
            Bmp(QStringLiteral("d.bmp"), w, h, DOWN);
            Bmp(QStringLiteral("x.bmp"), w, h, DISABLE);
            Bmp(QStringLiteral("h.bmp"), w, h, HIDE);
            ini += QStringLiteral("Over=o.bmp\nDown=d.bmp\nDisable=x.bmp\nHide=h.bmp\n");
        }
        ini += extraScreen;
        ini += QStringLiteral("[BUTTONPOS]\n");
        for (int i = 0; i < buttons.size(); ++i)
            ini += QStringLiteral("B%1=%2\n").arg(i).arg(buttons[i]);
        Text(QStringLiteral("skin.ini"), ini);
    }

private:
    QTemporaryDir dir_;
};

// A skin on an owner window with the mouse and keyboard under the test's
// control. Screen positions are the owner's own coordinates plus `origin`.
class Harness {
public:
    QPoint cursor;        // screen
    bool primary = false; // as the hover timer sees the button
    bool ctrl = false;
    bool active = true;
    bool over = true; // the cursor is over the image
    int clicks = 0;
    std::vector<QString> clicked; // names, "" for a rubber band
    std::function<void(TSkin*, TSkinButton*)> onClick;

    bool Open(const SkinFolder& folder, const QString& file = QStringLiteral("skin.ini"))
    {
        owner = std::make_unique<QWidget>();
        owner->resize(400, 300);
        skin.reset(TSkin::CreateOnForm(folder.Root(), file, owner.get(), [this](TSkin* s, TSkinButton* b) {
            ++clicks;
            clicked.push_back(b ? b->Name : QString());
            if (onClick)
                onClick(s, b);
        }));
        if (!skin)
            return false;
        SkinInputProbe p;
        p.cursorPos = [this] { return cursor; };
        p.primaryButtonDown = [this] { return primary; };
        p.controlDown = [this] { return ctrl; };
        p.ownerActive = [this](const QWidget*) { return active; };
        p.cursorOverImage = [this](const QWidget*, const QWidget*, QPoint) { return over; };
        skin->SetInputProbe(p);
        return true;
    }

    // Mouse events in image coordinates; the cursor follows them.
    void Event(int x, int y, bool button)
    {
        cursor = skin->Image()->mapToGlobal(QPoint(x, y));
        primary = button;
        skin->HandleMouse(x, y, button, active);
    }
    void Move(int x, int y) { Event(x, y, primary); }
    void Press(int x, int y) { Event(x, y, true); }
    void Release(int x, int y) { Event(x, y, false); }
    // A move with the button up first: right after a click the skin takes
    // the next press as the end of a modal loop unless it saw the button up.
    void Click(int x, int y)
    {
        Event(x, y, false);
        Press(x, y);
        Release(x, y);
    }

    QelColor Pixel(int x, int y) const { return skin->WorkBitmap()->Pixel(x, y); }
    TSkinButton* Button(const QString& name) const { return skin->FindButton(name); }

    std::unique_ptr<QWidget> owner;
    std::unique_ptr<TSkin> skin;

    ~Harness()
    {
        skin.reset(); // before its owner window
        owner.reset();
    }
};

} // namespace skinfix
