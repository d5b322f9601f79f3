#pragma once
// The cloud windows' tests share a store of their own on the loopback address, named by the
// program folder's "CloudConfig.xml", the real cloud-storage library and a signed-in account.
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "Forms/online/forms/unCaQueryFileService.h"
#include "Forms/online/unCaCloudAccount.h"
#include "Forms/online/unCloudResult.h"
#include "Platform/unShell.h"
#include "TestCloudServer.h"
#include "TestSupport.h"
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cloudwindows {
inline const QString Token = QString::fromLatin1(TTestCloudServer::GoodToken);

inline QJsonObject Element(const QString& APath, const QString& AName, qint64 ASize)
{
    QJsonObject o;
    o.insert(QStringLiteral("isFolder"), false);
    o.insert(QStringLiteral("path"), APath);
    o.insert(QStringLiteral("name"), AName);
    o.insert(QStringLiteral("id"), QStringLiteral("id-") + AName);
    o.insert(QStringLiteral("modifyDate"), qint64(1700000000000));
    o.insert(QStringLiteral("size"), ASize);
    return o;
}


// The store of the test on the loopback address, named by the program folder's
// "CloudConfig.xml", with the real cloud-storage library and a signed-in account. Every box
// the windows show is answered with OK and recorded.
class CloudWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FOldApp = AppPath();
        SetAppPath(FDir.path());
        testsupport::WriteFileBytes(FDir.filePath(QStringLiteral("CloudConfig.xml")),
                                    "<Cloud><ZelCloudIP Url=\"" + FServer.Url().toUtf8() + "\"/></Cloud>");
        ResetCloudHostUrl();
        FOldCommon = platform::CommonProgramFilesSetting();
        platform::CommonProgramFilesSetting() = QStringLiteral(COMMON_LIB_DIR);
        TCaCloudAccount::Instance().SignIn(QStringLiteral("12"), QStringLiteral("张工"), Token);
        SetMessageDlgOwnedHook([this](const QString& AText, TMsgDlgType AType, TMsgDlgButtons, QObject*) {
            FMessages << AText;
            FTypes << AType;
            return qint32(mrOk);
        });
        QFile::remove(CloudResultFilePath());
        Logged().clear();
        FOldHandler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& AText) { Logged() << AText; });
    }
    void TearDown() override
    {
        qInstallMessageHandler(FOldHandler);
        for (const QString& line : Logged())
            EXPECT_FALSE(line.contains(Token)) << line.toStdString();
        SetMessageDlgOwnedHook({});
        TCaCloudAccount::Instance().SignOut();
        SetDocProject(nullptr);
        platform::CommonProgramFilesSetting() = FOldCommon;
        ResetCloudHostUrl();
        SetAppPath(FOldApp);
        // The token travels in the request header only and is written nowhere.
        for (const TSeenRequest& r : FServer.Requests()) {
            EXPECT_FALSE(r.Target.contains(TTestCloudServer::GoodToken));
            EXPECT_FALSE(r.Body.contains(TTestCloudServer::GoodToken));
        }
        QDirIterator files(FDir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            EXPECT_FALSE(testsupport::ReadFileBytes(files.next()).contains(TTestCloudServer::GoodToken));
        EXPECT_FALSE(QFile::exists(CloudResultFilePath()));
    }
    QStringList Targets(const char* APath) const
    {
        QStringList found;
        for (const TSeenRequest& r : FServer.Requests())
            if (r.Target.startsWith(APath))
                found << QString::fromLatin1(r.Target);
        return found;
    }

    static QStringList& Logged()
    {
        static QStringList lines;
        return lines;
    }

    TTestCloudServer FServer;
    QTemporaryDir FDir;
    QtMessageHandler FOldHandler = nullptr;
    QString FOldApp;
    QString FOldCommon;
    QStringList FMessages;
    QList<TMsgDlgType> FTypes;
};

inline const QString NormFolder = QStringLiteral("全部文件/安装/指标");

} // namespace cloudwindows
