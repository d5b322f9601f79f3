/*
 * Copies the shipped settings table into a temporary folder, points the application path there and
 * flips one GBK-encoded value, so that the helper reads its by-layer switch as on.
 */
#pragma once
// Recognition tests that need "IdentifyByLayer" switched on: a private data folder whose settings
// table says "是".
#include "TestSupport.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rectest {

// The caller must keep ADir alive while the path is in use and restore the old path itself. A
// failed ASSERT leaves only this function, not the calling test.
inline void UseIdentifyByLayer(QTemporaryDir& ADir)
{
    SetAppPath(ADir.path() + QLatin1Char('/'));
    QDir().mkpath(SysDataPath());
    const QString table = SysDataPath() + CaConsts::SysStbFileName;
    ASSERT_TRUE(QFile::copy(testsupport::DataDir() + QStringLiteral("/系统数据/KOVAST2009.stb"), table));
    QByteArray bytes = testsupport::ReadFileBytes(table);
    QStringEncoder gbk("GBK");
    const QByteArray no = gbk.encode(QStringLiteral("PropName=\"IdentifyByLayer\" Caption=\"按图层识别\" Value=\"否\""));
    ASSERT_TRUE(bytes.contains(no));
    const QByteArray yes = gbk.encode(QStringLiteral("PropName=\"IdentifyByLayer\" Caption=\"按图层识别\" Value=\"是\""));
    bytes.replace(no, yes);
    testsupport::WriteFileBytes(table, bytes);
    ASSERT_TRUE(TCaImageCADOper::IsIdentifyByLayer());
}

} // namespace rectest
