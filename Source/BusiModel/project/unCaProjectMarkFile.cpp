/*
 * Creates the marker file of a project and holds ordered lists of code/name items. The list
 * methods build on two primitives: IndexOf turns a code into a position or -1, and GetItem turns a
 * position into an item or null. A code that is not found therefore passes through the name
 * lookups and the deletion as -1, without a check of its own.
 */
#include "BusiModel/project/unCaProjectMarkFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/project/unCaDocument.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

TCaProjectMarkFile& TCaProjectMarkFile::GetInstance()
{
    // Built on the first call; the language makes that initialisation happen once even when
    // threads race for it.
    static TCaProjectMarkFile instance;
    return instance;
}

void TCaProjectMarkFile::CreateMarkFile(const QString& ProjectFileName)
{
    const QFileInfo main(ProjectFileName);
    FMarkFileName = TCaDocument::MarkFileName(main.absolutePath(), main.fileName());
    // A folder or file that cannot be made shows as a project in use when it is locked.
    QDir().mkpath(QFileInfo(FMarkFileName).absolutePath());
    if (!QFileInfo::exists(FMarkFileName)) {
        // NewOnly makes the open fail if another process created the marker after the check above.
        // The handle closes at the end of the block, so creating the marker does not hold it.
        QFile mark(FMarkFileName);
        (void)mark.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
}

TCaProjectFileItem::TCaProjectFileItem(const QString& OptCode, const QString& OptName, TCaFileType AFileType)
    : TOptionItem(OptCode, OptName), FFileType(AFileType)
{
}

TCaOptionItemList::~TCaOptionItemList() = default;

int TCaOptionItemList::AddItem(std::unique_ptr<TOptionItem> AOptionItem)
{
    if (!AOptionItem)
        return -1;
    FItems.push_back(std::move(AOptionItem));
    return Count() - 1;
}

int TCaOptionItemList::AddItem(const QString& ACode, const QString& AName)
{
    return AddItem(std::make_unique<TOptionItem>(ACode, AName));
}

TOptionItem* TCaOptionItemList::GetItem(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}

int TCaOptionItemList::IndexOf(const QString& ACode) const
{
    // With duplicate codes the first one added wins, for lookups and for DelItem alike.
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[size_t(i)]->GetCode(), ACode))
            return i;
    return -1;
}

TOptionItem* TCaOptionItemList::GetItemByCode(const QString& ACode) const { return GetItem(IndexOf(ACode)); }

QString TCaOptionItemList::GetNameByCode(const QString& ACode) const { return GetNameByIndex(IndexOf(ACode)); }

QString TCaOptionItemList::GetNameByIndex(int AIndex) const
{
    const TOptionItem* item = GetItem(AIndex);
    return item ? item->GetName() : QString();
}

QString TCaOptionItemList::GetCodeByIndex(int AIndex) const
{
    const TOptionItem* item = GetItem(AIndex);
    return item ? item->GetCode() : QString();
}

void TCaOptionItemList::DelItem(const QString& ACode) { Delete(IndexOf(ACode)); }

void TCaOptionItemList::Delete(int AIndex)
{
    if (AIndex >= 0 && AIndex < Count())
        FItems.erase(FItems.begin() + AIndex);
}

int TCaProjectFileItemList::AddItem(const QString& ACode, const QString& AName, TCaFileType AFileType)
{
    return TCaOptionItemList::AddItem(std::make_unique<TCaProjectFileItem>(ACode, AName, AFileType));
}
