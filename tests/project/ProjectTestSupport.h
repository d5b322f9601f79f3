#pragma once
// The floor tests use the classification tests' project and fixture, whose tree holds the real
// floor list.
#include "../component_sets/ClassificationTestSupport.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/project/unCaProject.h"

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

// The project of the classification tests; its tree's floor list as the floor list it is.
class TFloorsProject : public TTreeProject {
public:
    TCaFloorList& Floors() const { return *static_cast<TCaFloorList*>(Tree->GetFloorList()); }
};

// The program's project, its tree and the tree's floor list at hand.
class TProjectWithFloors : public TCaProject {
public:
    TCaCompBusiType* const Tree = static_cast<TCaCompBusiType*>(GetCompTypeList());
    TCaFloorList& Floors() const { return *static_cast<TCaFloorList*>(Tree->GetFloorList()); }
};

using ProjectTest = ClassificationTest;

// A floor of the code (the code rules run), with name and height.
inline std::unique_ptr<TCaFloor> NewFloor(const QString& ACode, double AHeight = 3, const QString& AName = QString())
{
    auto floor = std::make_unique<TCaFloor>();
    floor->SetFloor(ACode);
    floor->SetHeight(AHeight);
    floor->SetFloorName(AName.isEmpty() ? ACode + U("层") : AName);
    return floor;
}

inline TCaFloor* AddFloor(TCaFloorList& AList, const QString& ACode, double AHeight = 3)
{
    auto floor = NewFloor(ACode, AHeight);
    TCaFloor* raw = floor.get();
    EXPECT_GE(AList.Add(std::move(floor)), 0);
    return raw;
}

// The floor codes in list order.
inline QStringList FloorCodesOf(const TCaFloorList& AList)
{
    QStringList codes;
    for (int i = 0; i < AList.Count(); ++i)
        codes << AList.GetFloor(i)->GetFloor();
    return codes;
}
