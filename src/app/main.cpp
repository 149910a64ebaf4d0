#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quorvex");
    QWidget window;
    window.setWindowTitle("Quorvex V618-PX");
    window.resize(640, 400);
    window.show();
    return app.exec();
}
