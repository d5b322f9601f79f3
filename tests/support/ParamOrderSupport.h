// What a parameter list's calculation order must be, however it was found or shared.
#pragma once

#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unCaExprUtils.h"
#include <vector>

// The list's order next to the order a sort of the texts its parameters show gives.
struct TParamOrders {
    std::vector<qint32> Held;
    std::vector<qint32> Plain;
};

inline TParamOrders ParamOrdersOf(const TCaCompParamList& AList)
{
    TParamOrders orders {std::vector<qint32>(size_t(AList.Count()), -1), std::vector<qint32>(size_t(AList.Count()), -1)};
    AList.GetSortIndexArray(orders.Held);
    SortIndexesByReferences(
        AList.Count(), [&AList](int i) { return AList.GetParam(i)->GetParamExpr(); },
        [&AList](const QString& AName) { return AList.GetItemIndexByCode(AName); }, orders.Plain);
    return orders;
}
