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
TDocSaveProjectFunc& DocSaver()
{
    static TDocSaveProjectFunc save;
    return save;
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

void SetDocSaveProject(TDocSaveProjectFunc ASave) { DocSaver() = std::move(ASave); }

int DocSaveProject() { return DocSaver() ? DocSaver()() : -1; }
