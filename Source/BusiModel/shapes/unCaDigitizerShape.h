#pragma once
// The drawn geometry of one component on one page. The shape holds no component: its section
// shape, label and exponent shape are links by ID path (unCaIDPathLink.h), resolved through
// the project and kept while the project's index still files them under their paths.
#include "BusiModel/geometry/unCaDigitizerShapeData.h"
#include "BusiModel/geometry/unCaDrawingShape.h"
#include "BusiModel/geometry/unCaParasiticPoint.h"
#include "BusiModel/geometry/unCaShapeComponentIntf.h"
#include "BusiModel/foundation/unObjectList.h"
#include "BusiModel/geometry/unCaIDPathLink.h"
#include <atomic>
#include <mutex>
#include <memory>

// The exponent shape as the digitised shape it annotates sets it up when both are pasted.
struct ICaExponentShape {
    virtual ~ICaExponentShape() = default;
    virtual void SetMasterShapeIDPath(const QString& Value) = 0;
};

class TCaDigitizerShape : public TCaDrawingShape,
                          public ICaParasiticPointListener,
                          public ICaParasiticHost,
                          public ICaDigitizerShape,
                          public ICaNotifyShadowShape,
                          public ICaNotifyPointListChange,
                          public IMessage {
    Q_GADGET
    CA_CLASS(TCaDigitizerShape, TCaDrawingShape)
    Q_PROPERTY(QString LabelIdPath READ GetLabelIdPath WRITE SetLabelIdPath)
    Q_PROPERTY(QString SectionShapeIdPath READ GetSectionShapeIdPath WRITE SetSectionShapeIdPath)
    Q_PROPERTY(QString ComponentIdPath READ GetComponentIdPath)
    Q_PROPERTY(QString ExponentShapeIDPath READ GetExponentShapeIDPath WRITE SetExponentShapeIDPath)
    Q_PROPERTY(double RotateAngle READ GetRotateAngle)
    Q_PROPERTY(bool IsParasitic READ GetIsParasitic)
    Q_PROPERTY(bool LocationHasChanged READ GetLocationHasChanged WRITE SetLocationHasChanged)

public:
    TCaDigitizerShape();
    ~TCaDigitizerShape() override;

    // Itself for its own ID; "ID\rest" is looked up in the shape data.
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    // Nothing below the shape is found by a bare ID.
    TObject* FindItemByID(const QString&) override { return nullptr; }
    TObject* DeepFindItemByID(const QString&) override { return nullptr; }
    // The drawing shape's Assign; from another digitised shape also the three link paths.
    void Assign(const TObject* Src) override;
    // The shape data and the parasitic point list take the shape as owner.
    void SetOwner(TObject* AOwner) override;
    // Section shape, label, exponent shape, in this order.
    TObject* QueryRelativeObject(TObject* ALastObj) override;
    // A new shape placed by the owner list in the destination project, copying this one; none
    // (and this shape untouched) when the destination refuses it.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // Links a pasted shape with its pasted section shape, label or exponent shape.
    void SetRelation(TObject* RelativeObj) override;
    // <Shape ID=".." ShapeType=".." Name=".." LabIdPath=".." SSIdPath=".." ExpSIDPath=".."
    //  Location=".."><ShapeData/><ShapeGraphic/><Item IDPATH=".."/>...</Shape>
    int WriteToStream(QIODevice* Stream) override;
    // "ID" (a number) and "Name" are required; the paths and the location default to empty.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    bool GetIsNeedScale() const override { return true; }
    bool AllowDeletePoint() override { return !GetLocked(); }
    std::unique_ptr<TCaShapeData> CreateShapeData() const override;

    // Visible, two points or more and a visible label.
    virtual bool IsLabelShown();
    QString GetLabelIdPath() const { return FLabelIdPath; }
    // Stores the path; a kept label stays until a lookup finds the path empty.
    virtual void SetLabelIdPath(const QString& Value) { FLabelIdPath = Value; }
    QString GetExponentShapeIDPath() const { return FExponentShapeIDPath; }
    void SetExponentShapeIDPath(const QString& Value) { FExponentShapeIDPath = Value; }
    bool GetLocationHasChanged() const { return FLocationHasChanged; }
    // Also empties the kept location.
    void SetLocationHasChanged(bool Value);
    double GetRotateAngle() const { return FShapeData->GetRotateAngle(); }
    bool GetIsParasitic() const;
    // Made on the first call: most shapes host no parasitic point. Drawing and saving threads
    // use FindParasiticPointList.
    TCaParasiticPointList* GetParasiticPointList() const;
    // The list when the shape has one; none otherwise.
    TCaParasiticPointList* FindParasiticPointList() const { return FParasiticPointList.get(); }
    bool HasParasiticPoints() const { return FParasiticPointList && FParasiticPointList->Count() > 0; }

    // Upward change messages go on to the section shape; the measures are due again.
    void Notify(TObject* src, TMsgType msg) override;
    // The section shape (an ICaSectionShape item); none when the path finds none.
    virtual TCaBaseItem* GetSectionShape() const;
    TCaBaseShape* GetCaLabel() const;
    TCaBaseShape* GetExponentShape() const;
    // Found through the section shape and kept until the shape is freed; a component freed
    // meanwhile is looked up again by its path, never followed.
    TCaBaseItem* GetOwnerComponent() const;
    ICaComponent* GetOwnerComponentIntf() const;
    // The first item up from the owner component that listens to section removals; the root
    // is never taken.
    ICaSectionShapeListener* GetSectionShapeListener() const;
    // The graphic's location when due; the kept text otherwise.
    QString GetShapeLocation();
    bool GetCompRegionShapeList(QStringList& AStrList) { return ShapeGraphic()->GetCompRegionShapeList(AStrList); }
    // The shape itself when its label path is ALabelIdPath.
    TObject* GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) { return FLabelIdPath == ALabelIdPath ? this : nullptr; }

    // ICaDigitizerShape
    // The section shape's path without its last two parts (the section and its list).
    QString GetComponentIdPath() const override;
    QString GetSectionShapeIdPath() const override { return FSectionShapeIdPath; }
    // A different path drops the kept section shape.
    void SetSectionShapeIdPath(const QString& Value) override;
    // Hosted points and, on a parasitic shape, the point's own host hear of it first.
    void RemovePoint(TObject* APoint) override;

    // Every edit tells, in this order where it applies: the page before the change, the
    // component's shadows after it, the start-point index, NeedCalc, the points hosted here,
    // the label and the note graphic.
    bool MovePoint(int AIndex, double DX, double DY) override;
    // The same without telling the page; the note graphic gets the magnification.
    bool MovePoint(int AIndex, double DX, double DY, double Magnification);
    int InsertPoint(int Index, double X, double Y, TCaPointClass APointType) override;
    int AddPoint(double X, double Y, TCaPointClass APointType) override;
    void DeletePoint(int AIndex) override;
    // A hidden label moves along; a visible one stays where it was put.
    bool MoveShape(double DX, double DY) override;
    void RotateByPoint(double X0, double Y0, double Angle, double DX, double DY) override;
    // RotateAngle is left as it is.
    void RotateSelf(double Angle) override;
    void RotateSelfVertically() override;
    void RotateSelfHorizontally() override;
    // The label is not mirrored.
    void RotateVertically(double CenterY) override;
    void RotateHorizontally(double CenterX) override;
    // Hosted points and own host relation go, the component's shadows and note, the label and
    // exponent shape (by the page), then the section shape, which may take the component along.
    // The base shape's notice is not sent again.
    void BeforeDele(TObject* Sender) override;

    // ICaNotifyShadowShape: passed on to the owner component while this shape is its shadow
    // template.
    void NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY) override;
    void NotifyShadowShapeMasterShapeMove(double DX, double DY) override;
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle) override;
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY) override;
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX) override;
    void NotifyShadowShapeRefreshPointList() override;
    // ICaNotifyPointListChange: an end of the run changed.
    void NotifyPointListChanged(TObject* Sender, double APointX, double APointY, TOperator AOperator) override;

    // The shape the points of a parasitic shape hang on; none for any other shape.
    TObject* GetHostShape() const;
    TObject* GetHostComponent() const;
    ICaComponent* GetHostComponentIntf() const;
    // Appends the component of each point hosted here (once per point); the list is not
    // cleared first.
    void GetParasiticComponentList(TObjectList* AObjectList) const;
    // Files the last point with the host again; nothing when it is not a parasitic point.
    void ReBuildHostShapeRelation();
    void ResetLocation();
    // The component, then the shape, go to the end of their lists (drawn last, on top).
    void MoveToListLast();

    // ICaParasiticPointListener, ICaParasiticHost
    void ParasiticPointBeforeDelete(TObject* AParasiticPoint) override;
    bool IsHostPoint(const TObject* APoint) override
    {
        return FParasiticPointList && FParasiticPointList->IsHostPoint(APoint);
    }
    void NotifyOwnerCompDuctChange() override;

private:
    friend class TCaDigitizerShapeMemenTo;
    bool IsShadowTemplet(const ICaComponent* AComp) const;
    void NotifyCenterMoved(double ABeforeX, double ABeforeY);
    void TellListenerChanged();
    void AfterHostMoved();
    void BeforeHostPointRemove(TObject* APoint);
    void OwnPointBeforeDele(TObject* APoint);
    bool FLocationHasChanged = true;
    mutable TCaIDPathLinkCache FSectionShape{nullptr};
    QString FLabelIdPath;
    QString FLocation;
    QString FSectionShapeIdPath;
    QString FExponentShapeIDPath;
    mutable TCaIDPathLinkCache FLabel{nullptr};
    mutable TCaIDPathLinkCache FExponentShape{nullptr};
    mutable TCaIDPathLinkCache FOwnerComponent{nullptr};
    // Resolved while drawing, possibly by several bands at once, under the shape's striped lock
    // (StripedLockFor).
    mutable QString FOwnerComponentPath;
    mutable std::unique_ptr<TCaParasiticPointList> FParasiticPointList;
};

// Undo snapshot of a digitised shape: the link paths, IsAdded, the shape data, the graphic
// class and the parasitic paths. Not the exponent path, the name or the location.
class TCaDigitizerShapeMemenTo : public TCaBaseItemMemoTo {
public:
    TCaDigitizerShapeMemenTo();
    ~TCaDigitizerShapeMemenTo() override;
    void MemenTo(TObject* ADataItem) override;
    void RestoreTo(TObject* ADataItem) override;
    bool EqualsDataItem(TObject*) override { return false; }
    int ItemIndex() const { return FItemIndex; }

private:
    std::unique_ptr<TCaDigitizerShapeDataMemenTo> FShapeDataMemenTo;
    TCaShapeGraphicClass FGraphicClassType = nullptr;
    bool FIsAdded = true;
    QString FLabelIdPath;
    QString FSectionShapeIdPath;
    int FItemIndex = -1;
    bool FHadParasiticList = false;
    std::unique_ptr<TCaParasiticPointListMemenTo> FParasiticPointListMemenTo;
};
