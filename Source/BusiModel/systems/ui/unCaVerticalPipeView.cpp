/*
 * Fills the rows of the vertical-pipe dialog. A row keeps no values of its own: its properties
 * read and write the sub-component or that component's length parameter, which GetLengthParam
 * looks up again on each access. Where there is no component or parameter, getters return an empty
 * string and setters do nothing. DataViewBind rebuilds the rows from the device, with FRows owning
 * them.
 */
#include "BusiModel/systems/ui/unCaVerticalPipeView.h"
#include "BusiModel/components/unCaBaseComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaVerticalPipe.h"

TCaCompParam* TCaVerticalPipeViewItem::GetLengthParam() const
{
    if (!FDataObj)
        return nullptr;
    if (TCaCompParam* param = FDataObj->GetParamList()->GetItemByCode(FPipeLengthFieldName); param && !FPipeLengthFieldName.isEmpty())
        return param;
    // The two names stand in for each other: a missing 管线长度 falls back to 管长, and any other name,
    // an empty one included, falls back to 管线长度. If that is absent too, the lookup's own result is
    // returned.
    return FDataObj->GetParamList()->GetItemByCode(FPipeLengthFieldName == QStringLiteral("管线长度") ? QStringLiteral("管长")
                                                                                                  : QStringLiteral("管线长度"));
}

QString TCaVerticalPipeViewItem::GetCompName() const { return FDataObj ? FDataObj->GetName() : QString(); }

void TCaVerticalPipeViewItem::SetCompName(const QString& Value)
{
    if (FDataObj)
        FDataObj->SetName(Value);
}

QString TCaVerticalPipeViewItem::GetParamExpr() const
{
    TCaCompParam* param = GetLengthParam();
    return param ? param->GetParamExpr() : QString();
}

void TCaVerticalPipeViewItem::SetParamExpr(const QString& Value)
{
    if (TCaCompParam* param = GetLengthParam())
        param->SetParamExpr(Value);
}

QString TCaVerticalPipeViewItem::GetAdjTag() const
{
    TCaCompParam* param = GetLengthParam();
    return param ? param->GetAdjTag() : QString();
}

void TCaVerticalPipeViewItem::SetAdjTag(const QString& Value)
{
    if (TCaCompParam* param = GetLengthParam())
        param->SetAdjTag(Value);
}

QString TCaVerticalPipeViewItem::GetParamResult() const
{
    TCaCompParam* param = GetLengthParam();
    return param ? param->GetParamResult() : QString();
}

void TCaVerticalPipeViewItem::SetParamResult(const QString& Value)
{
    if (TCaCompParam* param = GetLengthParam())
        param->SetParamResult(Value);
}

QString TCaVerticalPipeViewItem::GetUnits() const
{
    TCaCompParam* param = GetLengthParam();
    return param ? param->GetUnits() : QString();
}

void TCaVerticalPipeViewItem::SetUnits(const QString& Value)
{
    if (TCaCompParam* param = GetLengthParam())
        param->SetUnits(Value);
}

QString TCaVerticalPipeViewItem::GetLoop() const { return FDataObj ? FDataObj->GetLoop() : QString(); }

void TCaVerticalPipeViewItem::SetLoop(const QString& Value)
{
    if (FDataObj)
        FDataObj->SetLoopIDPath(Value);
}

int TCaVerticalPipeView::DataViewBind()
{
    // The view is emptied before FRows frees the rows it points to. Both happen before the device
    // check, so a failed bind leaves no old rows.
    Clear();
    FRows.clear();
    auto* device = dynamic_cast<TCaBaseComponent*>(FDataObject);
    if (!device)
        return -1;
    for (int i = 0; i < device->Count(); ++i) {
        auto* sub = dynamic_cast<TCaBaseComponent*>(device->GetItem(i));
        if (!sub || TCaBaseVerticalPipe::SubClassOf(sub) == QStringLiteral("接线端子"))
            continue;
        // Rows are allocated singly, so the pointer given to Add stays valid when the vector
        // grows.
        FRows.push_back(std::make_unique<TCaVerticalPipeViewItem>(sub, FPipeLengthFieldName));
        Add(-1, FRows.back().get());
    }
    return Count();
}
