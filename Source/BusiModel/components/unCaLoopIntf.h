#pragma once
// The system numbers (loops) as the components see them. The loop classes live with the
// systems, above the components; components find a loop through the project's ID-path index
// and make one by class name through the item factory.
#include "BusiModel/foundation/unObject.h"
#include <QString>
#include <QStringList>

// One system number.
struct ICaLoop {
    virtual ~ICaLoop() = default;
    // The codes of the parent loops and of the loop joined with "/".
    virtual QString FullLoopCode() const = 0;
    virtual QString GetIDPath() const = 0;
    // Adds a component once; RemoveComp takes it out. Anything but a component is ignored.
    virtual void AddComp(TObject* AComp) = 0;
    virtual void RemoveComp(TObject* AComp) = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool Value) = 0;
    // The main-material component set (its ID path is kept); nullptr clears both.
    virtual void SetMainMaterial(TObject* ACompSet) = 0;
    // The speciality code of the list that holds the loop; empty outside a list.
    virtual QString GetSpec() const = 0;
};

// The system numbers of one speciality.
struct ICaLoopList {
    virtual ~ICaLoopList() = default;
    virtual TObject* GetCurLoop() const = 0;
    virtual void SetCurLoop(TObject* Value) = 0;
    virtual QString GetSpec() const = 0;
    // The loop at any depth whose full code ("/"-separated) is AFullName; nullptr when none.
    virtual TObject* GetLoopByFullLoopCode(const QString& AFullName) const = 0;
    // The loop of this list with the full code of ALoop; nullptr for anything else.
    virtual TObject* GetSameLoop(TObject* ALoop) const = 0;
    // Speciality + "/" + full code, and the ID path, of every loop, depth first.
    virtual void GetRecordList(QStringList& ACodeList, QStringList& AIDPathList) const = 0;
    virtual void CreateCompRelation() = 0;
    virtual void FixLoopCompIDPath() = 0;
    // Each empties the list and creates the default loops of the speciality.
    virtual void InitElectricLoopList() = 0;
    virtual void InitWaterLoopList() = 0;
    virtual void InitFireControlLoopList() = 0;
    virtual void InitAirConditionLoopList() = 0;
    virtual void InitWeakElectricLoopList() = 0;
    virtual void InitOtherLoopList() = 0;
};

struct ICaParamExprList;

// The component set a loop takes as its main or sub material, as the loop sees it.
struct ICaLoopCompSet {
    virtual ~ICaLoopCompSet() = default;
    virtual QString GetCompSpec() const = 0;
    // The set's list of the loops bound to it, kept by ID path: each loop once.
    virtual void AddLoop(TObject* ALoop) = 0;
    virtual void RemoveLoop(TObject* ALoop) = 0;
    // The parameters of the set's template component at AIndex; none without one.
    virtual ICaParamExprList* GetTemplateParamList(int AIndex) = 0;
};

// The project's loop-change event, fired by the loops after a change of the loop tree.
struct ICaLoopChangeEvent {
    virtual ~ICaLoopChangeEvent() = default;
    virtual void DoLoopChangeEvent() = 0;
};

// A speciality of the classification, as the loop list asks its owner.
struct ICaCompSpec {
    virtual ~ICaCompSpec() = default;
    virtual QString GetSpecCode() const = 0;
};
