// The yardstick of the start-up figures: a frameless Qt window of a given
// size that paints a plain background and ends after its first frame, or
// stays open with --stay (a window to put in front of the program).
#include "platform/desktop/first_frame_exit.h"

#include <QApplication>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int width = 640;
    int height = 480;
    bool stay = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (std::strcmp(argv[i], "--stay") == 0)
            stay = true;
    }
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::Window);
    window.resize(width, height);
    window.setAutoFillBackground(true);
    if (!stay)
        ExitAfterFirstFrame(&window);
    window.show();
    return app.exec();
}
