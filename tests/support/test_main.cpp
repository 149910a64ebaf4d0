#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        // Qt warns without one; a private folder per test process keeps the
        // single-instance sockets of parallel tests apart.
        const QByteArray dir = QDir::tempPath().toUtf8() + "/qv-test-runtime-" + QByteArray::number(getpid());
        mkdir(dir.constData(), 0700);
        setenv("XDG_RUNTIME_DIR", dir.constData(), 1);
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
