/*
 * Keeps an ordered list of borrowed component pointers together with the bill/quota list they
 * belong to. Init hands over both lists and copies the project's cost pattern, by which Generate
 * later chooses between its two branches. The spec order calls go straight through to the
 * bill/quota list; without one they do nothing or return an empty result.
 */
#include "BusiModel/quantities/unCaCompQDDEGen.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <algorithm>

// The cost pattern is read once here, so a change in the project shows only after another Init.
// The listed components stay as they are.
void TCaCompQDDEGen::Init(TObject* ACompList, TCaQDDEItemList* AQDList, bool AClearOldList)
{
    FSysCompList = ACompList;
    FCaQDList = AQDList;
    ClearOldList = AClearOldList;
    OutPutInfo.clear();
    FDoorWinCodes.clear();
    FCostPattern.clear();
    if (FCaQDList)
        if (ICaProject* prj = FCaQDList->GetProject())
            FCostPattern = prj->GetCostPattern();
}

void TCaCompQDDEGen::Generate()
{
    // An empty component list ends here, so the output lines of an earlier run stay in place.
    if (FlstComp.empty())
        return;
    if (FCostPattern == QStringLiteral("定额"))
        DE_Generate();
    else
        QD_Generate();
}

void TCaCompQDDEGen::QD_Generate()
{
    OutPutInfo.clear();
    FDoorWinCodes.clear();
}

void TCaCompQDDEGen::DE_Generate()
{
    OutPutInfo.clear();
    FDoorWinCodes.clear();
}

TObject* TCaCompQDDEGen::GetErrorComp(int AIndex) const
{
    if (!FCaQDList || AIndex < 0 || AIndex >= OutPutInfo.size())
        return nullptr;
    auto* prj = dynamic_cast<ICaIDItem*>(FCaQDList->GetDataObject());
    return prj ? prj->FindItemByIDPath(NameOfLine(OutPutInfo[AIndex])) : nullptr;
}

void TCaCompQDDEGen::GetQSpecOrders(QStringList* AList) const
{
    if (AList && FCaQDList)
        FCaQDList->GetSpecOrders(AList);
}

void TCaCompQDDEGen::SetQSpecOrders(const QStringList* AList)
{
    if (FCaQDList)
        FCaQDList->SetSpecOrders(AList);
}

QStringList TCaCompQDDEGen::SpecOrders() const
{
    return FCaQDList ? FCaQDList->GetSpecOrderList() : QStringList();
}

int TCaCompQDDEGen::Add(TObject* AObj)
{
    if (!Supports<TCaComponent>(AObj) || IndexOf(AObj) >= 0)
        return -1;
    FlstComp.push_back(AObj);
    return int(FlstComp.size()) - 1;
}

void TCaCompQDDEGen::Insert(int index, TObject* AObj)
{
    // An index equal to Count() is refused as well, so appending is left to Add.
    if (!Supports<TCaComponent>(AObj) || index < 0 || index >= Count())
        return;
    FlstComp.insert(FlstComp.begin() + index, AObj);
}

void TCaCompQDDEGen::Delete(int index)
{
    if (index >= 0 && index < Count())
        FlstComp.erase(FlstComp.begin() + index);
}

int TCaCompQDDEGen::Remove(TObject* AObj)
{
    const int at = IndexOf(AObj);
    // For an unlisted object the index is -1, which Delete ignores and the caller gets back.
    Delete(at);
    return at;
}

TObject* TCaCompQDDEGen::Extract(TObject* AObj)
{
    return Remove(AObj) >= 0 ? AObj : nullptr;
}

void TCaCompQDDEGen::Clear()
{
    FlstComp.clear();
    OutPutInfo.clear();
}

int TCaCompQDDEGen::IndexOf(const TObject* AObj) const
{
    auto it = std::find(FlstComp.begin(), FlstComp.end(), AObj);
    return it == FlstComp.end() ? -1 : int(it - FlstComp.begin());
}

TObject* TCaCompQDDEGen::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FlstComp[size_t(index)] : nullptr;
}
