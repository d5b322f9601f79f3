#pragma once
// Runs the build's sample project maker into AFolder, as the build does.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace testsupport {

inline bool RunSampleProjectMaker(const QString& AMaker, const QString& AFolder)
{
    QProcess maker;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    maker.setProcessEnvironment(env);
    maker.start(AMaker, {AFolder});
    if (!maker.waitForFinished(120000))
        return false;
    EXPECT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();
    return maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0;
}

} // namespace testsupport
