#pragma once
// The component as its parameters see it. The component classes implement these interfaces;
// they grow with the component.
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include <QString>
#include <memory>

enum TCaCompDirection : quint8 { cdHorizontal, cdVertical, cdSlant, cdNone };

// What every component (project, template, library) answers to the parameter list it owns.
struct ICaBaseComponent {
    virtual ~ICaBaseComponent() = default;
    // Takes an item that could not be calculated yet; the answer is its place, -1 when the
    // component keeps none.
    virtual qint32 AddToCalcPool(TObject* AItem) = 0;
    // A parameter code changed (upMsg: from a parameter of its own list).
    virtual void ParamCodeChangedNotify(TObject* Sender, const QString& OldCode, const QString& NewCode,
                                        TMsgType Msg) = 0;
    virtual TCaCompDirection GetCompDirect() const = 0;
};

// ICaComponent, the project component as its parameters and shapes see it, is declared with
// the shapes (unCaShapeComponentIntf.h), which cannot link this library.

// The library component.
struct ICaSysComponent {
    virtual ~ICaSysComponent() = default;
    virtual void CompSummaryParamChanged() = 0;
};

// The template component of a component set, as the template list sees it.
struct ICaTemplateComponent {
    virtual ~ICaTemplateComponent() = default;
    virtual void FixedCompDirect() = 0;
    // The project components made from the template: each once.
    virtual void AddPrjComp(TObject* AComp) = 0;
    virtual void RemovePrjComp(TObject* AComp) = 0;
};

// Where a component set comes from: the project, the system library or the user's library.
enum TCompSetSoure : quint8 { ctProject, ctSysStore, ctCustomStore };

// The project component as the component set that makes it sees it. The project component
// class implements it; the set makes that class by the name "TCaComponent" through the item
// factory.
struct ICaPrjComponent {
    virtual ~ICaPrjComponent() = default;
    // Copies a template component of a set: base data, parameters, direction, digitizer type,
    // template GUID and ID path, and sub-components made from the sub-templates.
    virtual void AssignTemplateComponent(TObject* ATemplate) = 0;
    virtual QString GetComponentSetIDPath() const = 0;
    virtual void SetComponentSetIDPath(const QString& AIDPath) = 0;
    virtual void SetShapeLineWidth(double Value) = 0;
    virtual QString GetCompSummaryIDPath() const = 0;
    virtual void SetCompSummaryIDPath(const QString& AIDPath) = 0;
    virtual void ClearSummaryCompRelation(bool WithSubItem, bool CanRemoveSummary) = 0;
    // Points the component's pictures at the files of ACompImage (a TCaComponentImage), the
    // set's default file names standing in for the missing ones.
    virtual void ResetCompImageLoadFileName(TObject* ACompImage, TObject* ACompSet) = 0;
    virtual void FixupPassingBoxParam() = 0;
    virtual void FixedCompDirect() = 0;
    // Forgets the cached template, so that the next use finds it again.
    virtual void ClearTempCompPointer() = 0;
};

// The component set as the project components made from it see it; TCaComponentSet
// implements it.
struct ICaPrjCompSet {
    virtual ~ICaPrjCompSet() = default;
    // The speciality of the library set the set was made from; empty for the set's own.
    virtual QString GetOriCompSpec() const = 0;
    virtual bool GetIsCrossingPipe() const = 0;
    virtual qint32 GetCompColor() const = 0;
    virtual void SetCompColor(qint32 Value) = 0;
    // Marks the set as having components installed above the standard height.
    virtual void SetIsOverHeight() = 0;
    virtual TCompSetSoure GetCompSetSoure() const = 0;
    // Its runs are drawn as wide lines (ducts).
    virtual bool IsWiderLine() const = 0;
};

// The project's component sets as a component reaches them to move into the set of another
// name.
struct ICaComponentSetList {
    virtual ~ICaComponentSetList() = default;
    // False, the component where it was, when the set of the new name cannot take it.
    virtual bool UpdateData(TObject* AComp, const QString& ANewName) = 0;
    // The set of terminal blocks of the speciality; none when there is none.
    virtual TObject* GetTerminalsCompSet(const QString& ASpec) = 0;
    // The set of that name and speciality; none when there is none.
    virtual TObject* FindItemByNameAndSpec(const QString& AName, const QString& ASpec) const = 0;
    // A fitting set ("弯头", "卡箍") of that name and speciality made from the current system
    // library and added to the list; none when the library has neither that set nor the
    // fitting type's default set.
    virtual TObject* CreateFittingCompSet(const QString& AName, const QString& ASpec, const QString& AFittingType,
                                          const QString& AMaterial, const QString& ADiameter) = 0;
};

// A component set making a project component from its template of a direction; none when it
// has no such template.
struct ICaComponentMaker {
    virtual ~ICaComponentMaker() = default;
    virtual std::unique_ptr<TCaBaseItem> CreateComponent(TCaCompDirection ADirect, bool AAddToSet) = 0;
};

// Told before a component set is deleted (the project).
struct ICaComponentSetListener {
    virtual ~ICaComponentSetListener() = default;
    virtual void ComponentSetBeforeDelete(TObject* ACompSet) = 0;
};
