// skin_viewer FOLDER FILE [options]: opens a skin in a frameless window as
// the program would, prints the elements clicked, and can save a picture of
// itself for checks without a screen (--shot, with QT_QPA_PLATFORM=offscreen
// or under xvfb-run).
#include "skin/skin_dump.h"
#include "skin/skin_view.h"
#include "skin/t_skin.h"
#include "viewer_options.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Applies the options in a fixed order: font, captions, made controls and colours, then Redraw,
// then button states, and last the hover.
void Apply(TSkin& skin, const ViewerOptions& o)
{
    if (!o.font.isEmpty())
        skin.SetFont(o.font, 1);
    // With --names each button is captioned with its own name; explicit captions come later, so
    // for a button given both they are the last call made.
    if (o.names)
        for (const auto& b : skin.Buttons())
            skin.SetCaption(b->Name, b->Name, 0, 8, 0xFFFFFF, 0, false, false, false);
    for (const auto& [name, text] : o.captions)
        skin.SetCaption(name, text, 0, 9, 0xFFFFFF, SKIN_STYLE_BOLD, false, false, false);
    for (const QString& name : o.checks)
        skin.MakeCheckButton(name, -1, false);
    for (const auto& [name, v] : o.sliders)
        skin.MakeTrackBar(name, v[0], v[1], v[2], false, true, false, SkinRect{}, false);
    for (const auto& [name, v] : o.spins)
        skin.MakeSpinButton(name, v[0], v[1], v[2], true, QString());
    // Progress bars always range over 0 to 100.
    for (const auto& [name, v] : o.progress)
        skin.MakeProgressBar(name, 0, 100, v[0], v[1], true, false);
    for (const auto& [name, rgb] : o.colorBoxes) {
        skin.MakeColorBox(name, false);
        // Read as hex, so "FF8000" gives red 255, green 128, blue 0; text that does not parse
        // gives 0, black.
        const uint v = rgb.toUInt(nullptr, 16);
        skin.SetButtonColor(name, QelRgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF), 0, false);
    }
    skin.Redraw();
    // Down, disabled and hidden states are set only after the redraw above.
    for (const QString& name : o.downs)
        skin.SetButtonDown(name, true);
    for (const QString& name : o.disabled)
        skin.SetButtonEnabled(name, false);
    for (const QString& name : o.hidden)
        skin.SetButtonVisible(name, false);
    if (!o.hover.isEmpty()) {
        // An unknown hover name is passed over without a message.
        if (const TSkinButton* b = skin.FindButton(o.hover)) {
            // As if the mouse rested there in the active window; the hover
            // timer is told the same so that it does not end the look.
            SkinInputProbe probe = SkinInputProbe::Default();
            probe.ownerActive = [](const QWidget*) { return true; };
            probe.cursorOverImage = [](const QWidget*, const QWidget*, QPoint) { return true; };
            probe.primaryButtonDown = [] { return false; };
            skin.SetInputProbe(probe);
            // The centre of the button's main part is fed to HandleMouse as if the cursor were
            // there.
            const QPoint c = b->MainPart.rect.Centre();
            skin.HandleMouse(c.x(), c.y(), false, true);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Without a screen the viewer still dumps and takes pictures.
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    ViewerOptions o;
    // A returned message means the arguments were rejected; it is printed and the exit code is 2.
    if (const std::optional<QString> message = ParseViewerOptions(app.arguments(), &o)) {
        std::fprintf(stderr, "%s\n", qPrintable(*message));
        return 2;
    }
    // Dumping needs no window: the definition is printed and the viewer exits at once.
    if (o.dump) {
        out << DumpSkinDefinition(o.folder, o.file);
        return 0;
    }

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Skin viewer: %1").arg(o.file));
    // A null button means a click on the selection, printed as "(selection)".
    std::unique_ptr<TSkin> skin(TSkin::CreateOnForm(o.folder, o.file, &window, [&out](TSkin*, TSkinButton* b) {
        out << "click " << (b ? b->Name : QStringLiteral("(selection)")) << Qt::endl;
    }));
    if (!skin) {
        // On failure the dump of the definition goes to stderr to show what was read.
        std::fprintf(stderr, "No skin: %s", qPrintable(DumpSkinDefinition(o.folder, o.file)));
        return 1;
    }
    skin->OnMoved = [&out, &window](TSkin*) { out << "moved " << window.x() << "," << window.y() << Qt::endl; };
    Apply(*skin, o);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.resize(skin->Image()->size());
    // QRect's right and bottom are inclusive, hence the +1: a 1920-wide screen at 0 has right 1919
    // and passes 1920.
    skin->PlaceWindow(screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1, true, 0xFFFFFF);
    window.show();
    window.activateWindow();

    if (!o.shot.isEmpty()) {
        // Waits delayMs so the window is drawn before grabbing; the exit code is 0 only when the
        // PNG was written.
        QTimer::singleShot(o.delayMs, &window, [&] {
            const bool saved = window.grab().save(o.shot, "PNG");
            if (!saved)
                std::fprintf(stderr, "Could not write %s\n", qPrintable(o.shot));
            app.exit(saved ? 0 : 1);
        });
    }
    const int rc = app.exec();
    skin.reset(); // before its window
    return rc;
}
