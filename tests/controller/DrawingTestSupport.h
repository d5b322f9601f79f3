#pragma once
// A real project ready for drawing: an electrical line set, a current system number, a scaled
// page and a window that hands clicks to the controller as the drawing view does. The undo
// history and the drawing settings this fixture touches are put back after each test.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/systems/unCaLoop.h"
#include "ControllerTestSupport.h"
#include "Drawing/controller/unCaUndoCommand.h"

namespace controllertest {

// The tests' window with the remark mode the test sets; clicks go to the controller.
class TDrawingForm : public TTestImageForm {
public:
    using TTestImageForm::TTestImageForm;
    TCaRemarkShowType GetRemarkShowStatus() override { return Mode; }
    TCaRemarkShowType Mode = rstNone;
};

class DrawingFixture : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        History().Clear();
        TCaDrawSetting& s = Settings();
        FSnap = s.GetSnapPoint();
        FOrtho = s.GetOrthoLine();
        FAngle = s.GetOrthoAdjustAngle();
        FGrid = s.GetGridLine();
        FVerify = s.GetVerifyPoint();
        s.SetSnapPoint(false);
        s.SetGridLine(false);
        s.SetOrthoLine(false);
        s.SetOrthoAdjustAngle(10);
        FPrj->GetCompBusiType()->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("导线"));
        FPrj->SetCurPrjSepc(QStringLiteral("电气"));
        FPage = AddPage();
        FPage->SetHorizontalScale(1);
        FPage->SetVerticalScale(1);
        Mediator().SetImageForm(&FForm);
        Mediator().SetCurrentLoop(QStringLiteral("WL1"));
        auto* loops = dynamic_cast<TCaLoopList*>(FPrj->CurLoopList());
        ASSERT_NE(loops, nullptr);
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("WL1"))));
    }
    void TearDown() override
    {
        History().Clear();
        TCaDrawSetting& s = Settings();
        s.SetSnapPoint(FSnap);
        s.SetOrthoLine(FOrtho);
        s.SetOrthoAdjustAngle(FAngle);
        s.SetGridLine(FGrid);
        s.SetVerifyPoint(FVerify);
        TCaImageMediator& m = Mediator();
        m.OnAfterSelectShape = {};
        m.OnAfterAddPoint = {};
        m.OnBeforeAddPoint = {};
        m.OnAfterStopDrawingEvent = {};
        m.OnAfterRemoveShapeEvent = {};
        m.SetCurrentLoop(QString());
        ControllerFixture::TearDown();
    }
    static TCaDrawSetting& Settings() { return TCaDrawSetting::GetInstance(); }
    static TCaUndoCommandList& History() { return TCaUndoCommandList::GetInstance(); }

    // The current set, its template drawn as AType.
    TCaComponentSet* CurrentSet(TDigitizerType AType, const QString& AName = QStringLiteral("导线"))
    {
        TCaComponentSet* set = AddSet(AName);
        set->GetTemplateComponent(0)->GetParamList()->InitCompParam();
        set->GetTemplateComponent(0)->SetDigitizerType(AType);
        set->SetDigitizerType(AType);
        Sets()->SetCurrentCompSet(set);
        return set;
    }
    // A left press on the view at pixel (X, Y) while a component is drawn: the first press of
    // a new component makes it, as the drawing view does.
    void Press(int X, int Y, TShiftState Shift = ssLeft)
    {
        TCaImageMediator& m = Mediator();
        if (m.GetOpFunc() == opNewComponent) {
            QString msg;
            ASSERT_TRUE(m.NewComponent(msg)) << msg.toStdString();
            m.SetOpFunc(opDraw);
            m.SetOperationState(opsDoing);
        } else if (m.GetOperationState() == opsPrepare) {
            m.SetOperationState(opsDoing);
        }
        TGPointF point{FProxy.MouseToBluePrintPointX(float(X)), FProxy.MouseToBluePrintPointY(float(Y))};
        m.AddPointToBaseShape(Shift, X, Y, m.GetCurBaseShape(), point);
    }
    // A double click: its first press adds a point too, its second stops the drawing.
    void DoubleClick(int X, int Y)
    {
        Press(X, Y, ssLeft | ssDouble);
        Mediator().StopDrawing(true);
    }
    int Components() const { return FPrj->GetCaComponentList()->Count(); }
    TCaComponent* Component(int AIndex = 0) const
    {
        return dynamic_cast<TCaComponent*>(FPrj->GetCaComponentList()->GetItem(AIndex));
    }
    TCaDigitizerShape* ShapeOf(TCaComponent* AComp) const
    {
        auto* section = AComp ? dynamic_cast<TCaSectionShape*>(AComp->GetSectionShapeList()->GetItem(0)) : nullptr;
        return section ? section->GetDigitizerShape() : nullptr;
    }
    // The points of the component's first shape.
    std::vector<TGPointF> PointsOf(TCaComponent* AComp) const
    {
        std::vector<TGPointF> result;
        TCaDigitizerShape* shape = ShapeOf(AComp);
        for (int i = 0; shape && i < shape->GetPointList()->Count(); ++i)
            result.push_back({shape->GetPointList()->GetPoint(i)->GetX(), shape->GetPointList()->GetPoint(i)->GetY()});
        return result;
    }
    double LinearTotal(TCaComponent* AComp) const
    {
        (void)FPrj->Calc();
        return AComp->GetParamList()->GetParamValueByCode(QStringLiteral("总线长"));
    }
    // The classes of the history's commands, oldest first.
    QStringList HistoryClasses() const
    {
        QStringList result;
        for (int i = 0; i < History().Count(); ++i)
            result << History().GetCommandByIndex(i)->ClassName();
        return result;
    }
    bool Undo()
    {
        QString msg;
        return History().Undo(msg);
    }
    bool Redo()
    {
        QString msg;
        return History().Redo(msg);
    }

    TCaBluePrint* FPage = nullptr;
    TDrawingForm FForm{Mediator()};

private:
    bool FSnap = false, FOrtho = false, FGrid = false, FVerify = false;
    double FAngle = 0;
};

} // namespace controllertest

inline bool operator==(const TGPointF& a, const TGPointF& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& AOut, const TGPointF& P) { return AOut << "(" << P.x << ", " << P.y << ")"; }
