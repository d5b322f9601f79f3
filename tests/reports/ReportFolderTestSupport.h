#pragma once
// A report folder of the test's own: ReportPath points into a temporary folder while the object
// lives and is given back afterwards.
#include "BusiModel/foundation/unAppPaths.h"
#include <QTemporaryDir>

namespace reporttest {

class TReportFolder {
public:
    TReportFolder() : FSaved(ReportPath()) { ReportPath() = FDir.path() + QStringLiteral("/报表/"); }
    ~TReportFolder() { ReportPath() = FSaved; }
    TReportFolder(const TReportFolder&) = delete;
    TReportFolder& operator=(const TReportFolder&) = delete;
    bool IsValid() const { return FDir.isValid(); }
    // The template library, with a trailing "/".
    QString Library() const { return ReportPath() + QStringLiteral("打印模板库/"); }

private:
    QTemporaryDir FDir;
    QString FSaved;
};

} // namespace reporttest
