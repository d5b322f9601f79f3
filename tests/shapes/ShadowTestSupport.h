#pragma once
// A component that owns a real shadow section list and does with it what the project
// component does, and a page with a shadow shape list, for the tests of the shadows.
#include "ComponentGraphicsTestSupport.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/shapes/unCaShadowShape.h"

// A shadow list that places copies in a target list, or refuses them as a page without a
// project does.
class TPasteShadowList : public TCaShadowShapeList {
    Q_GADGET
    CA_CLASS(TPasteShadowList, TCaShadowShapeList)
public:
    TObject* AddToProject(TObject* DstProject, TObject* ADstOwner, TObject* AddObj) override
    {
        if (!Target)
            return TCaShadowShapeList::AddToProject(DstProject, ADstOwner, AddObj);
        auto* shape = dynamic_cast<TCaBaseShape*>(AddObj);
        shape->SetOwner(Target);
        return Target->GetItem(Target->Add(shape));
    }
    // Not owned.
    TCaShapeList* Target = nullptr;
};

// A page that also finds the shapes of its shadow list by ID path.
class TShadowPage : public TTestDigitizerPage {
    Q_GADGET
    CA_CLASS(TShadowPage, TTestDigitizerPage)
public:
    TShadowPage() { Shadows.SetOwner(this); }
    TObject* FindItemByIDPath(const QString& vIDPath) override
    {
        if (TObject* hit = TTestDigitizerPage::FindItemByIDPath(vIDPath))
            return hit;
        return FindByIDPathThrough(this, vIDPath, &Shadows);
    }
    TPasteShadowList Shadows;
};

// The component side of the shadows: the shadow-master flag and the section list, as the
// project component keeps them.
class TShadowComponent : public TGraphicComponent {
public:
    TObject* GetShadowShapeTemplet() const override { return Shadows->GetShadowShapeTemplet(); }
    void SetShadowShapeTemplet(TObject* AShape) override
    {
        Shadows->SetShadowShapeTemplet(dynamic_cast<TCaBaseShape*>(AShape));
        ShadowMaster = true;
    }
    TObject* CreateShadowSectionShape() override
    {
        auto section = std::make_unique<TCaShadowSectionShape>();
        section->SetOwner(Shadows);
        TCaShadowSectionShape* raw = section.get();
        Shadows->Insert(-1, std::move(section));
        ShadowMaster = true;
        return raw;
    }
    qint32 GetShadowCount() const override { return ShadowMaster ? Shadows->Count() : 0; }
    void ClearShadowShapeList() override
    {
        Shadows->SetShadowShapeTemplet(nullptr);
        Shadows->Clear();
    }
    TObject* GetFirstSectionDigitizerShape() override
    {
        auto* section = dynamic_cast<TTestSection*>(Sections->GetItem(0));
        auto* root = Supports<ICaIDItem>(GetRoot());
        return section && root ? root->FindItemByIDPath(section->DrawPath) : nullptr;
    }
    void NotifyShadowShapeCenterOffSet(double X, double Y) override { Shadows->NotifyShadowShapeCenterOffSet(X, Y); }
    void NotifyShadowShapeMasterShapeMove(double DX, double DY) override { Shadows->NotifyShadowShapeMasterShapeMove(DX, DY); }
    void NotifyShadowShapeRotateSelf(double X0, double Y0, double AAngle) override
    {
        Shadows->NotifyShadowShapeRotateSelf(X0, Y0, AAngle);
    }
    void NotifyShadowShapeMasterShapeRotateVer(double CenterY) override { Shadows->NotifyShadowShapeMasterShapeRotateVer(CenterY); }
    void NotifyShadowShapeMasterShapeRotateHor(double CenterX) override { Shadows->NotifyShadowShapeMasterShapeRotateHor(CenterX); }
    void NotifyShadowShapeRefreshPointList() override { Shadows->NotifyShadowShapeRefreshPointList(); }

    // Both children of the component's own item list.
    TTestItemList* Sections = nullptr;
    TCaShadowSectionShapeList* Shadows = nullptr;
    bool ShadowMaster = false;
};

class TShadowTest : public TComponentGraphicsTest {
protected:
    void SetUp() override
    {
        TComponentGraphicsTest::SetUp();
        FOldProc = SetMessageBoxProc([this](const QString& text, const QString&, TMsgBoxIcon) { Messages << text; });
        FShadowPage = FProject.AddNew(std::make_unique<TShadowPage>());
        // The list's identifier comes from the project once the page is in it.
        FShadowPage->Shadows.SetOwner(FShadowPage);
        FShadows = &FShadowPage->Shadows;
    }
    void TearDown() override
    {
        // Both sides go while the other is still there to hear of it.
        FShadows->Clear();
        FShadowPage->Shapes().Clear();
        SetMessageBoxProc(FOldProc);
        TComponentGraphicsTest::TearDown();
    }
    // A component with one section, and its shape of that graphic on the shadow page.
    std::pair<TShadowComponent*, TCaDigitizerShape*> AddTemplate(TCaShapeGraphicClass AClass,
                                                                 std::initializer_list<TGPointF> APoints)
    {
        auto [comp, section] = AddComponent<TShadowComponent>();
        comp->Sections = dynamic_cast<TTestItemList*>(section->GetOwner());
        comp->Shadows = comp->AddNew(std::make_unique<TCaShadowSectionShapeList>());
        auto* shape = NewShape<TCaDigitizerShape>(FShadowPage);
        shape->SetGraphicClassType(AClass);
        shape->SetSectionShapeIdPath(section->GetIDPath());
        section->DrawPath = shape->GetIDPath();
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        return {comp, shape};
    }
    static std::vector<QPointF> PointsOf(const TCaBaseShape* AShape)
    {
        std::vector<QPointF> result;
        const TCaPointList* list = AShape->GetPointList();
        for (int i = 0; i < list->Count(); ++i)
            result.emplace_back(list->GetPoint(i)->GetX(), list->GetPoint(i)->GetY());
        return result;
    }
    static QPointF CenterOf(const TCaDrawingShape* AShape)
    {
        double x = 0, y = 0;
        AShape->GetCenter(x, y);
        return {x, y};
    }
    // The points of A moved by (DX, DY) are those of B, to a micro-unit.
    static void ExpectMovedOutline(const TCaBaseShape* A, double DX, double DY, const TCaBaseShape* B)
    {
        const std::vector<QPointF> a = PointsOf(A), b = PointsOf(B);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_NEAR(a[i].x() + DX, b[i].x(), 1e-6) << i;
            EXPECT_NEAR(a[i].y() + DY, b[i].y(), 1e-6) << i;
        }
    }

    TShadowPage* FShadowPage = nullptr;
    TPasteShadowList* FShadows = nullptr;
    QStringList Messages;
    TMessageBoxProc FOldProc;
};
