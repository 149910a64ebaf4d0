// The yardstick of the command-line figure: a Qt Core program that opens
// nothing and ends.
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return 0;
}
