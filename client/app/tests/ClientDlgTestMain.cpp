// Runs the client window's tests on the offscreen platform unless told
// otherwise, with a private runtime directory as Qt wants. Listing the
// tests creates no application object.

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        std::string dir = QDir::tempPath().toStdString() + "/client-dialog-tests-XXXXXX";
        if (mkdtemp(dir.data()) != nullptr) {
            chmod(dir.c_str(), 0700);
            setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        }
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
