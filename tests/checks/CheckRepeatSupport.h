#pragma once
// The controller tests' project with component sets of given names and specialities and
// components drawn on a given page as points, lines or areas; and the overlap
// search as first described, comparing every record with every other one, as the reference
// the indexed search must equal.
#include "../controller/ControllerTestSupport.h"
#include "BusiModel/shapes/unCaShapeArea.h"
#include "Forms/checks/unCaCheckRepeatCompSet.h"
#include <gtest/gtest.h>
#include <memory>

namespace checkstest {

class RepeatFixture : public controllertest::ControllerFixture {
public:
    // A set of the speciality whose components are named AName.
    TCaComponentSet* AddSet(const QString& AName, const QString& ASpec = QStringLiteral("电气"))
    {
        TCaComponentSet* set = ControllerFixture::AddSet(AName);
        set->SetCompSpec(ASpec);
        return set;
    }
    // A component of the set drawn on the page as AClass through the points.
    TCaComponent* Draw(TCaBluePrint* APage, TCaComponentSet* ASet, TCaShapeGraphicClass AClass,
                       const std::vector<TGPointF>& APoints, TCaCompDirection ADirect = cdHorizontal)
    {
        TCaComponent* comp = Place(ASet);
        if (ADirect != cdHorizontal)
            comp->SetCompDirect(ADirect);
        Pages()->SetCurrentID(APage->GetID());
        TCaDigitizerShape* shape = ControllerFixture::Draw(comp, AClass, {});
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return comp;
    }
    TCaComponent* DrawPoint(TCaBluePrint* APage, TCaComponentSet* ASet, double X, double Y,
                            TCaCompDirection ADirect = cdHorizontal)
    {
        return Draw(APage, ASet, TCaShapePoint::StaticClass(), {{X, Y}}, ADirect);
    }
};

// --- The reference: every record against every other, in the list's order ---------------------

template <class TItem, class TMatch>
bool ReferenceAnyMatch(const std::vector<std::unique_ptr<TItem>>& AList, TMatch&& AMatch)
{
    for (size_t i = 0; i < AList.size(); ++i)
        for (size_t j = i + 1; j < AList.size(); ++j)
            if (AMatch(*AList[i], *AList[j]))
                return true;
    return false;
}

template <class TItem, class TMatch>
void ReferenceGroup(TCaCheckRepeatCompSet& AChecker, std::vector<std::unique_ptr<TItem>>& AList, TMatch&& AMatch,
                    TCaRepeatCompView* AView)
{
    while (AList.size() > 1) {
        TItem* r = AList.back().get();
        std::vector<TCaComponent*> matched;
        for (int i = int(AList.size()) - 2; i >= 0; --i)
            if (AMatch(*AList[size_t(i)], *r)) {
                matched.push_back(AList[size_t(i)]->FComponent);
                AList.erase(AList.begin() + i);
            }
        if (!matched.empty())
            AChecker.AddGroupRow(matched, r->FComponent, AView);
        AList.pop_back();
    }
}

inline bool ReferenceCheckBluePrint(const TCaCheckRepeatCompSet& AChecker, TCaBluePrint* APage)
{
    TCaLineShapeItemList areas, lines;
    TCaPointShapeItemList points;
    GetShapeItemsOfBluePrint(APage, &areas, &lines, &points);
    const auto pm = [&](const TCaPointShapeItem& A, const TCaPointShapeItem& B) { return AChecker.PointItemsMatch(A, B); };
    const auto lm = [&](const TCaLineShapeItem& A, const TCaLineShapeItem& B) { return AChecker.LineItemsMatch(A, B); };
    return ReferenceAnyMatch(points, pm) || ReferenceAnyMatch(lines, lm) || ReferenceAnyMatch(areas, lm);
}

inline void ReferenceGenBluePrint(TCaCheckRepeatCompSet& AChecker, TCaBluePrint* APage, TCaRepeatCompView* AView)
{
    AView->Clear();
    TCaLineShapeItemList areas, lines;
    TCaPointShapeItemList points;
    GetShapeItemsOfBluePrint(APage, &areas, &lines, &points);
    const auto pm = [&](const TCaPointShapeItem& A, const TCaPointShapeItem& B) { return AChecker.PointItemsMatch(A, B); };
    const auto lm = [&](const TCaLineShapeItem& A, const TCaLineShapeItem& B) { return AChecker.LineItemsMatch(A, B); };
    ReferenceGroup(AChecker, points, pm, AView);
    ReferenceGroup(AChecker, lines, lm, AView);
    ReferenceGroup(AChecker, areas, lm, AView);
}

// The view as text, a line per row: number, page or count text, name, count, and the ID paths
// of the first component and of every component of the row.
inline QStringList ViewText(const TCaRepeatCompView& AView)
{
    QStringList lines;
    const auto pathOf = [](TObject* AObj) {
        auto* item = dynamic_cast<TCaBaseItem*>(AObj);
        return item ? item->GetIDPath() : QStringLiteral("-");
    };
    const auto rowText = [&](const TCaRepeatCompItem* ARow) {
        QStringList comps;
        if (TObjectList* list = ARow->GetDataObjectList())
            for (int i = 0; i < list->Count(); ++i)
                comps << pathOf(list->Items(i));
        return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
            .arg(ARow->GetItemIndex(), ARow->GetBlueprintName(), ARow->GetCompName())
            .arg(ARow->GetRepeatCount())
            .arg(pathOf(ARow->GetDataObject()), comps.join(QLatin1Char(',')))
            .arg(ARow->Count());
    };
    for (int i = 0; i < AView.Count(); ++i) {
        const TCaRepeatCompItem* group = AView.GetRow(i);
        lines << rowText(group);
        for (int k = 0; k < group->Count(); ++k)
            lines << QStringLiteral("  ") + rowText(group->GetChild(k));
    }
    return lines;
}

} // namespace checkstest
