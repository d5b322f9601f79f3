// Feeds arbitrary bytes to the reader of component library packages as a package file: it is
// unpacked into a folder of its own and its store file read. Nothing may be written beside
// that folder, and a store that reads must write a file that reads back and writes the same
// bytes again.
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaStorage.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "Forms/library_forms/unFrmCompStoreExImport.h"
#include "fuzz_support.h"
#include <QDir>
#include <cstdint>

namespace {

QByteArray SavedIn(TCaComponentStore& AStore, const QString& AFolder)
{
    if (AStore.SaveToFilePath(AFolder) != 0)
        std::abort();
    return FuzzReadBytes(StorageFilePath(AFolder, AStore.GetStorageFileName()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool registered = [] {
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterQuantitiesClasses();
        return true;
    }();
    (void)registered;
    const QString base = FuzzFolder();
    QTemporaryDir parent(base + QStringLiteral("pkgXXXXXX"));
    if (!parent.isValid())
        std::abort();
    const QString package = parent.filePath(QStringLiteral("包.AZGJK"));
    FuzzWriteBytes(package, Data, Size);
    const QString storeFile = QStringLiteral("构件库.xml");
    QString error;
    {
        TCaComponentStore store;
        const TPackageReadResult result =
            ReadComponentPackage(package, parent.filePath(QStringLiteral("u/")), storeFile, store, error);
        const QStringList beside = QDir(parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : beside)
            if (name != QStringLiteral("包.AZGJK") && name != QStringLiteral("u"))
                std::abort();
        if (QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size() != 1)
            std::abort();
        if (result == prOk) {
            const QString once = parent.filePath(QStringLiteral("once/"));
            const QByteArray first = SavedIn(store, once);
            TCaComponentStore again;
            again.SetRootPath(once);
            again.SetStorageFileName(storeFile);
            if (again.LoadFromFile(StorageFilePath(once, storeFile)) != 0)
                std::abort();
            if (SavedIn(again, parent.filePath(QStringLiteral("twice/"))) != first)
                std::abort();
        }
    }
    return 0;
}
