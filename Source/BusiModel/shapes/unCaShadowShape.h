#pragma once
// Shadows: copies of one component's drawn shape (the template) placed elsewhere on a page.
// Each shadow is a pair: a TCaShadowShape in the page's TCaShadowShapeList, drawn from points
// rebuilt from the template's, and a TCaShadowSectionShape in the template component's
// TCaShadowSectionShapeList. The two find each other by ID path (unCaIDPathLink.h), and
// deleting either deletes the other.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/geometry/unCaShadowPoint.h"
#include "BusiModel/geometry/unCaShapeData.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include <atomic>

class TCaDigitizerShape;
class TCaShadowShape;
class TCaShadowShapeList;

// A component's record of one of its shadows.
class TCaShadowSectionShape : public TCaPersistentBaseItem {
    Q_GADGET
    CA_CLASS(TCaShadowSectionShape, TCaPersistentBaseItem)
    Q_PROPERTY(QString ShadowShapeIdPath READ GetShadowShapeIdPath WRITE SetShadowShapeIdPath)

public:
    TCaShadowSectionShape() = default;
    ~TCaShadowSectionShape() override;

    // Itself for its own ID, nothing below it.
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    // The shadow shape leaves its page (and is freed) with the section.
    void BeforeDele(TObject* Sender) override;
    // The section gives its shadow shape, the shadow shape the owner component.
    TObject* QueryRelativeObject(TObject* ALastObj) override;
    // A new section placed by the owner list in the destination project, copying this one; none
    // (and this section untouched) when the destination refuses it. Once per destination.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // Links a pasted section with its pasted shadow shape.
    void SetRelation(TObject* RelativeObj) override;
    // <ShadowSectionShape ID=".." SSIDP=".."></ShadowSectionShape>
    int WriteToStream(QIODevice* Stream) override;
    // "ID" is required and must be a number; "SSIDP" defaults to empty.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    QString GetShadowShapeIdPath() const { return FShadowShapeIdPath; }
    // Drops the kept shadow shape.
    void SetShadowShapeIdPath(const QString& Value);
    // The owner of the owning section list when it is a component (ICaComponent); none otherwise.
    TObject* GetOwnerComponent() const;
    TCaShadowShape* GetShadowShape() const;
    // The owning list's template; none outside a section list.
    TCaBaseShape* GetShadowShapeTemplet() const;

    // Passed to the shadow shape while both it and a template that is a drawing shape exist.
    void NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY);
    void NotifyShadowShapeMasterShapeMove(double DX, double DY);
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle);
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY);
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX);
    void NotifyShadowShapeRefreshPointList();
    void MoveShadowShapePoint(int AIndex, float DX, float DY);
    void ShadowShapeDeletePoint(int AIndex);
    // Inserts a digitizer point; always 0.
    int ShadowShapeInsertPoint(int AIndex, double X, double Y);

private:
    // The shadow shape when a template that is a drawing shape exists too.
    TCaShadowShape* FollowingShadowShape() const;

    QString FShadowShapeIdPath;
    mutable std::atomic<TObject*> FShadowShape{nullptr};
};

// A component's shadow sections and the template they copy.
class TCaShadowSectionShapeList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaShadowSectionShapeList, TCaBaseItemList)

public:
    TCaShadowSectionShapeList() = default;
    ~TCaShadowSectionShapeList() override;

    // <ShadowSList ID=".." SSTempletIDP=".."><ShadowSectionShape .../>...</ShadowSList>,
    // whatever the node name.
    int WriteToStream(QIODevice* Stream) override;
    // The own element: "ID" (required, a number) and "SSTempletIDP"; each "ShadowSectionShape"
    // becomes a section; other elements are passed over.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // Raises for anything but a base item; otherwise the item's BeforeDele (which deletes its
    // shadow shape), then it is freed. The former index.
    int Remove(TObject* AObj) override;
    // From the last section to the first, each with its shadow shape.
    void Clear() override;

    // The kept template, or the one its ID path finds.
    TCaBaseShape* GetShadowShapeTemplet() const;
    // None drops the kept template but keeps its path, so that the next read finds it again.
    void SetShadowShapeTemplet(TCaBaseShape* Value);
    QString GetShadowShapeTempletIdPath() const { return FTempletIdPath; }

    // Passed to every section in order.
    void NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY);
    void NotifyShadowShapeMasterShapeMove(double DX, double DY);
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle);
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY);
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX);
    void NotifyShadowShapeRefreshPointList();

    TCaShadowSectionShape* GetSection(int index) const { return static_cast<TCaShadowSectionShape*>(GetItem(index)); }

private:
    template <class F> void ForEachSection(F&& AFunc);

    QString FTempletIdPath;
    mutable std::atomic<TObject*> FTemplet{nullptr};
};

// The points of a shadow shape: a shadow point list.
class TCaShadowShapeData : public TCaShapeData {
    Q_GADGET
    CA_CLASS(TCaShadowShapeData, TCaShapeData)

public:
    TCaShadowShapeData();
    // From other shadow shape data: the point list (with its transforms) and the lock only.
    void Assign(const TObject* Src) override;
    std::unique_ptr<TCaPointList> CreateCaPointList() override;
    TCaShadowPointList* GetShadowPointList() const { return static_cast<TCaShadowPointList*>(GetPointList()); }
};

class TCaShadowShape : public TCaDrawingShape, public ICaShadowShape {
    Q_GADGET
    CA_CLASS(TCaShadowShape, TCaDrawingShape)
    Q_PROPERTY(QString ShadowSectionShapeIdPath READ GetShadowSectionShapeIdPath WRITE SetShadowSectionShapeIdPath)

public:
    TCaShadowShape();
    ~TCaShadowShape() override;

    // Itself for its own ID, nothing below it.
    TObject* FindItemByIDPath(const QString& vIDPath) override;
    TObject* FindItemByID(const QString&) override { return nullptr; }
    TObject* DeepFindItemByID(const QString&) override { return nullptr; }
    // The page hears of it first; then the section leaves its component (and is freed). A
    // section path that finds nothing is reported and the shape is deleted all the same.
    void BeforeDele(TObject* Sender) override;
    // The shape gives its section.
    TObject* QueryRelativeObject(TObject* ALastObj) override;
    // A new shadow placed by the owner list in the destination project, copying this one; none
    // (and this shape untouched) when the destination refuses it. Once per destination.
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override;
    // Links a pasted shadow with its pasted section; the section's component takes its first
    // section's digitised shape as template and learns of the page.
    void SetRelation(TObject* RelativeObj) override;
    // <ShadowShape ID=".." ShapeType="TCaShadowShape" Name=".." ShadowSectionIdPath="..">
    //  <ShapeData/><ShapeGraphic/></ShadowShape>
    int WriteToStream(QIODevice* Stream) override;
    // "ID" is required and must be a number; "ShapeType" is not read.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // The drawing shape's move, recorded in the shadow's own transform.
    bool MoveShape(double DX, double DY) override;
    // Only a one-point shadow moves (recorded as its own move); otherwise false and nothing.
    bool MovePoint(int AIndex, double DX, double DY) override;
    std::unique_ptr<TCaShapeData> CreateShapeData() const override;

    // ICaShadowShape: the template's component; empty without a template.
    QString GetComponentIdPath() const override;
    QString GetSectionShapeIdPath() const;
    // The shadow has no section shape of its own: nothing changes.
    void SetSectionShapeIdPath(const QString&) { }

    QString GetShadowSectionShapeIdPath() const { return FShadowSectionShapeIdPath; }
    // Drops the kept section.
    void SetShadowSectionShapeIdPath(const QString& Value);
    TCaShadowPointList* GetShadowPointList() const { return static_cast<TCaShadowPointList*>(GetPointList()); }
    TCaShadowSectionShape* GetShadowSectionShape() const;
    // The template set last, or the one the section's list names.
    TCaBaseShape* GetShadowShapeTemplet() const;
    // Only a digitised shape: the shadow takes its graphic class and graphic and rebuilds its
    // points from the template's.
    void SetTempleteShape(TCaBaseShape* ATempleteShape);
    // The graphic and the points again from the template (after loading).
    void CreatePointList();
    void SetCenterPoint(double ACenterX, double ACenterY) { GetShadowPointList()->SetCenterPoint(ACenterX, ACenterY); }

    void NotifyShadowShapeCenterOffSet(double ACenterOffSetX, double ACenterOffSetY);
    void NotifyShadowShapeMasterShapeMove(double DX, double DY);
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double ARotateAngle);
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY);
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX);
    void NotifyShadowShapeRefreshPointList();

private:
    QString FShadowSectionShapeIdPath;
    QString FTempletIdPath;
    mutable std::atomic<TObject*> FShadowSection{nullptr};
    mutable std::atomic<TObject*> FTemplet{nullptr};
};

// A page's shadow shapes.
class TCaShadowShapeList : public TCaShapeList {
    Q_GADGET
    CA_CLASS(TCaShadowShapeList, TCaShapeList)

public:
    // <ShadowShapeList ID=".."><ShadowShape .../>...</ShadowShapeList>, or the node name.
    int WriteToStream(QIODevice* Stream) override;
    // The own element reads "ID" (required, a number); each "ShadowShape" becomes a shadow.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;
    // Every shadow takes its template's graphic and points again, in order.
    void CreateShadowPointList();
    TCaShadowShape* GetShadowShape(int index) const { return static_cast<TCaShadowShape*>(GetShape(index)); }
};

// What the drawing controller does to place shadows of AMaster (a digitised shape of a
// component) on the page whose shadow list is AList.
// One shadow whose bounding-box centre lies on (X, Y): the component makes the section (and
// takes AMaster as its template), the shadow joins AList linked with it, copies AMaster and
// moves there. None when AMaster has no component.
TCaShadowShape* CreateShadowShape(TCaDigitizerShape* AMaster, TCaShadowShapeList* AList, double X, double Y);
// One shadow at each point of the lattice that the area graphic of AAreaShape lays in its
// area with those steps; the number placed, -1 when the area graphic refuses the steps or
// AAreaShape has no area graphic.
int DisposeShadowShapeDistance(TCaDigitizerShape* AMaster, TCaDrawingShape* AAreaShape, TCaShadowShapeList* AList,
                               double IntervalX, double IntervalY);

// Registers the shadow shape and the shadow sections (once).
void RegisterShadowShapeClasses();
