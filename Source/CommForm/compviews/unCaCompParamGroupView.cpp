/*
 * Sorts the items of one data object into fixed, titled groups and leaves it to a derived view to
 * turn them into rows. A bind empties the groups, the rows and the stored digitiser type, files
 * the accepted items, thins the digitiser group and then calls BuildRows, which draws on
 * AppendGroup. Thinning has to wait for the complete filing, because the parameter that tells the
 * digitiser type may come after those it removes.
 */
#include "CommForm/compviews/unCaCompParamGroupView.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "CommForm/data/unPlainDataView.h"

namespace {

const QString DigitizerTypeCode = QStringLiteral("数字化类型");

// The codes the digitiser group keeps of the digitiser parameters, by digitiser type; every
// digitiser parameter of another code leaves it. No entry: nothing leaves.
const QStringList* KeptDigitizerCodes(const QString& AType)
{
    static const QStringList none{DigitizerTypeCode};
    static const QStringList point{DigitizerTypeCode, QStringLiteral("图形颜色"), QStringLiteral("顶点数")};
    if (AType == QStringLiteral("无"))
        return &none;
    if (AType == QStringLiteral("点"))
        return &point;
    return nullptr;
}

QString CodeOf(const TObject* AItem)
{
    auto* item = dynamic_cast<const TCaBaseItem*>(AItem);
    return item ? item->GetCode() : QString();
}

} // namespace

TCaCompParamGroupView::TCaCompParamGroupView(std::initializer_list<const char16_t*> ATitles, int ADigitizerGroup,
                                             bool AThinRegionCount)
    : FDigitizerGroup(ADigitizerGroup), FThinRegionCount(AThinRegionCount)
{
    // The title order gives the group index that FDigitizerGroup and the derived views count by,
    // so inserting a title shifts them.
    for (const char16_t* title : ATitles) {
        auto group = std::make_unique<TCaBaseItemList>(false);
        group->SetCode(QString::fromUtf16(title));
        group->SetName(group->GetCode());
        group->Expand(false);
        FGroups.push_back(std::move(group));
    }
}

TCaCompParamGroupView::~TCaCompParamGroupView()
{
    // The rows (the group lists among them) go before the groups.
    FObjectViewList.clear();
}

TCaBaseItemList* TCaCompParamGroupView::GetGroup(int AIndex) const
{
    return AIndex >= 0 && AIndex < GroupCount() ? FGroups[size_t(AIndex)].get() : nullptr;
}

TCaBaseItemList* TCaCompParamGroupView::GetGroupByTitle(const QString& ATitle) const
{
    for (const auto& group : FGroups)
        if (group->GetCode() == ATitle)
            return group.get();
    return nullptr;
}

int TCaCompParamGroupView::DataViewBind()
{
    for (const auto& group : FGroups)
        group->Clear();
    FObjectViewList.clear();
    FDigitizerType.clear();
    if (!FDataObject)
        return -1;
    if (auto* list = dynamic_cast<IList*>(FDataObject)) {
        for (int i = 0; i < list->Count(); ++i) {
            TObject* item = list->GetItem(i);
            if (!AcceptDataItem(*this, item))
                continue;
            auto* param = dynamic_cast<TCaCompParam*>(item);
            // The last accepted one wins; a rejected one is not read, so the type can stay empty
            // and then no code list applies.
            if (param && param->GetCode() == DigitizerTypeCode)
                FDigitizerType = param->GetParamExpr();
            // An item that is no TCaCompParam, or whose group text matches no title, goes to the
            // last group.
            TCaBaseItemList* group = param ? GetGroupByTitle(param->GetGroup()) : nullptr;
            (group ? group : FGroups.back().get())->Add(item);
        }
    }
    ThinDigitizerGroup();
    BuildRows();
    return 0;
}

void TCaCompParamGroupView::ThinDigitizerGroup()
{
    TCaBaseItemList& group = *FGroups[size_t(FDigitizerGroup)];
    const QStringList* kept = KeptDigitizerCodes(FDigitizerType);
    // Only the class itself: parameters of classes derived from it stay.
    const auto leaves = [&](const TObject* AItem) {
        // Region counts go by code alone, whatever their class and the digitiser type.
        const QString code = CodeOf(AItem);
        if (FThinRegionCount && code == QStringLiteral("区域个数"))
            return true;
        // With type "点", a TCaDigitizerParam coded "顶点数" stays and one coded "区域个数" leaves.
        return kept && AItem->ClassType() == TCaDigitizerParam::StaticClass() && !kept->contains(code);
    };
    // Backwards, so that a deletion does not shift the indexes still to be visited.
    for (int i = group.Count() - 1; i >= 0; --i)
        if (leaves(group.GetItem(i)))
            group.Delete(i);
}

void TCaCompParamGroupView::AppendGroup(const TCaBaseItemList& AGroup, bool AWithGroupRow)
{
    if (AWithGroupRow)
        FObjectViewList.append(const_cast<TCaBaseItemList*>(&AGroup));
    // A collapsed group adds no parameters, with or without its own row.
    if (!AGroup.GetExpanded())
        return;
    for (int i = 0; i < AGroup.Count(); ++i)
        FObjectViewList.append(AGroup.GetItem(i));
}
