// Runs the launcher's window tests on the offscreen platform unless told
// otherwise, with a private runtime directory as Qt wants.

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        std::string dir = QDir::tempPath().toStdString() + "/squadstart-tests-XXXXXX";
        if (mkdtemp(dir.data()) != nullptr) {
            chmod(dir.c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
