#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unSysUtils.h"

namespace {
QString& DocSavePath()
{
    static QString path;
    return path;
}
TObject*& DocProject()
{
    static TObject* project = nullptr;
    return project;
}
} // namespace

QString GetDocSavePath() { return DocSavePath(); }

void SetDocSavePath(const QString& Path)
{
    DocSavePath() = Path.isEmpty() ? QString() : IncludeTrailingPathDelimiter(NormalizePathSeparators(Path));
}

bool DocumentOpen() { return !DocSavePath().isEmpty(); }

TObject* GetDocProject() { return DocProject(); }

void SetDocProject(TObject* AProject) { DocProject() = AProject; }
