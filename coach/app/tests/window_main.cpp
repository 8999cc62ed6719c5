// Window tests run on the offscreen platform, with the settings (the
// recent-file list) and the runtime directory in private temporary folders.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir runtime(QDir::tempPath() + "/coachwin-rt-XXXXXX");
    QTemporaryDir config(QDir::tempPath() + "/coachwin-cfg-XXXXXX");
    if (!runtime.isValid() || !config.isValid())
        return 2;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 0);
    setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
