// Runs the launcher's window tests on the offscreen platform unless told
// otherwise, with a private runtime directory as Qt wants.

#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Removed again when the tests end.
    std::unique_ptr<QTemporaryDir> runtime;
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        runtime = std::make_unique<QTemporaryDir>();
        if (runtime->isValid()) {
            QFile::setPermissions(runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
        }
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
