// Feeds arbitrary bytes to the readers of a project main file: an odd first byte sends the
// rest to the project's element (TCAPROJECT, its sub-files in a private folder), an even one
// writes the rest as a main file and asks for its decoded working copy (an enciphered, packed
// header). Damaged input may only raise the readers' errors; a project
// that was read must write a text that reads back and writes the same bytes.
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "fuzz_support.h"
#include <QDateTime>
#include <QFile>
#include <cstdint>

namespace {

struct TProjectSet {
    TCaProject Project;

    // The lists take their GUIDs from their sub-files, so the project has a private folder.
    TProjectSet() { Project.SetLoadSavePath(FuzzFolder() + QStringLiteral("prj/")); }

    QByteArray Text()
    {
        // The working time counts from now, so both texts carry the same value.
        Project.SetWorkStart(QDateTime::currentDateTimeUtc());
        return FuzzRootText(&Project);
    }
    bool Read(const QByteArray& Bytes) { return FuzzSAXRead(Bytes, &Project); }
};

struct TContainerSet {
    QByteArray Copy;

    QByteArray Text() { return Copy; }
    bool Read(const QByteArray& Bytes)
    {
        const QString file = FuzzFolder() + QStringLiteral("main.caf");
        FuzzWriteBytes(file, reinterpret_cast<const uint8_t*>(Bytes.constData()), size_t(Bytes.size()));
        TCaDocument doc;
        QString dest;
        try {
            doc.MakeSAXFile(file, dest);
        } catch (const ECaException&) {
            return false;
        }
        // The source stays as it was.
        FuzzRequireEqual(Bytes, FuzzReadBytes(file), "main file");
        Copy = dest.isEmpty() ? Bytes : FuzzReadBytes(dest);
        if (!dest.isEmpty())
            QFile::remove(dest);
        return true;
    }
};

void Register()
{
    (void)FuzzFolder();
    RegisterComponentClasses();
    RegisterComponentSetsClasses();
    RegisterProjectClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzRoundTripChoice<TProjectSet, TContainerSet>(data, size, "project element", "main file", Register);
}
