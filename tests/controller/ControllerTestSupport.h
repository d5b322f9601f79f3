/*
 * Ties the fixture, the test window and the command under test together through one shared
 * mediator, so what one of them sets the others see, and it has to be put back after each test.
 * SetUp hands a new project and an image proxy to the global objects; a test then calls AddPage,
 * AddSet, Place and Draw in that order, since Draw needs both a component and a current page.
 * Mouse input goes through the window to the mediator's current command, which is dropped once it
 * has finished. Message boxes are answered by a hook for as long as a TMessages object lives.
 */
#pragma once
// A real project opened as the document, with one current page, a component set and drawn
// components, and a drawing window of the tests' own that hands mouse input to the controller
// and its current command as the drawing view does.
#include "BusiModel/bills/unBillsRegistry.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "ImageFormStub.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace controllertest {

// A command that can be started, paused and stopped as the test says, and records its calls.
class TTestCommand : public TCaBaseCommand {
    CA_CLASS(TTestCommand, TCaBaseCommand)
public:
    // The three answers are read from public fields at each call, so a test can change them while
    // the command is running.
    bool CanStart() override { return Startable; }
    bool CanPause() override { return Pausable; }
    bool CanStop() override { return Stoppable; }
    // Records the call and does not pass it to the base class. With FinishOnMouseDown the command
    // ends inside its own handler, the case in which the window has to drop it right after the
    // press.
    void MouseDown(TMouseButton Button, TShiftState, int X, int Y, TGPointF) override
    {
        Calls << QStringLiteral("down %1 %2,%3").arg(Button).arg(X).arg(Y);
        if (FinishOnMouseDown)
            SetCommandState(cmsFinish);
    }
    void MouseUp(TMouseButton Button, TShiftState, int X, int Y, TGPointF) override
    {
        Calls << QStringLiteral("up %1 %2,%3").arg(Button).arg(X).arg(Y);
    }
    // The call is logged before the base step runs, and the base result is passed on, so recording
    // does not change how a pause turns out.
    bool DoPause() override
    {
        Calls << QStringLiteral("pause");
        return TCaBaseCommand::DoPause();
    }
    bool DoStop() override
    {
        Calls << QStringLiteral("stop");
        return TCaBaseCommand::DoStop();
    }
    bool Startable = true;
    // Pause itself succeeds on this class while the field is still false, so CanPause is a
    // question for callers to ask first and not a check inside Pause.
    bool Pausable = false;
    bool Stoppable = true;
    bool FinishOnMouseDown = false;
    QStringList Calls;
};

// The drawing window of the tests: mouse input in view pixels goes to the controller's command
// by the drawing view's rules; the rest of the window records what it is asked.
class TTestImageForm : public TObject, public testsupport::TImageFormStub {
public:
    // Keeps a reference, so the mediator must outlive the window. Tests use the singleton, which
    // does.
    explicit TTestImageForm(TCaImageMediator& AMediator) : FMediator(AMediator) {}

    void LeftDown(int X, int Y, TShiftState Shift = ssLeft)
    {
        TCaBaseCommand* command = FMediator.GetCommand();
        // ClassNameIs is asked for this one class name, whereas the InheritsFromName checks
        // further down also cover derived classes.
        if (command && !command->ClassNameIs(QStringLiteral("TCaLocateShapeCommand")))
            command->MouseDown(mbLeft, Shift, X, Y, Point(command, X, Y));
        // Runs even when the press was not delivered. It asks the mediator for the current command
        // again, because the handler may have replaced the one held here.
        DropFinished();
    }
    void LeftUp(int X, int Y, TShiftState Shift = 0)
    {
        TCaBaseCommand* command = FMediator.GetCommand();
        // A release is held back from one class more than a press is: the bridge command gets the
        // left press but not the left release.
        if (command && !command->ClassNameIs(QStringLiteral("TCaLocateShapeCommand")) &&
            !command->ClassNameIs(QStringLiteral("TCaAutoDisposeLineForBridgeCommand")))
            command->MouseUp(mbLeft, Shift, X, Y, Point(command, X, Y));
        DropFinished();
    }
    void RightUp(int X, int Y, TShiftState Shift = 0)
    {
        TCaBaseCommand* command = FMediator.GetCommand();
        if (!command)
            return;
        // Pausing comes before everything else, so a command that can be paused does not see the
        // right button at all.
        if (FMediator.AllowPause()) {
            FMediator.PauseCommand();
            return;
        }
        // Classes that handle the right release themselves. They are matched by name, so this
        // header needs no declaration of them, and derived classes are included.
        static const char* const rightUpClasses[] = {"TCaAutoDisposeLineForBridgeCommand", "TCaSelectComponentCommand",
                                                     "TCaPipeCrossingCommand", "TCaMoveEndpointCommand",
                                                     "TCaCADEditBaseCommand", "TCaLocateShapeCommand",
                                                     "TCaBaseCADCommand", "TCaRotateShapeByThreePointsCommand"};
        for (const char* name : rightUpClasses)
            if (command->InheritsFromName(QString::fromLatin1(name))) {
                command->MouseUp(mbRight, Shift, X, Y, Point(command, X, Y));
                DropFinished();
                return;
            }
        // For a command not in the list, the right button means cancel: the mediator is left
        // without a command.
        FMediator.SetCommand(nullptr);
    }

    void StopDrawing(bool) override { Calls << QStringLiteral("stop drawing"); }
    // Passed on to the mediator and not recorded, so a test sees its effect there and not in
    // Calls.
    bool CreateNewComponent(bool) override { return FMediator.StartNewComponent(); }
    bool GetIsRealBluePrint() override { return RealBluePrint; }
    void RefreshImage(bool) override { Calls << QStringLiteral("refresh"); }
    bool GetCanShowSpreadComp() override { return ShowSpread; }
    void StopCreateNewComponent() override { Calls << QStringLiteral("stop new"); }

    bool RealBluePrint = true;
    bool ShowSpread = false;
    QStringList Calls;

private:
    // The blueprint point under the pixel, snapped unless the command is a recognition command.
    TGPointF Point(TCaBaseCommand* ACommand, int X, int Y)
    {
        // Without a proxy the pixel position itself serves as the blueprint point, so input also
        // works in tests that set none.
        TCaImageProxy* proxy = FMediator.GetImageProxy();
        TGPointF point{proxy ? proxy->MouseToBluePrintPointX(float(X)) : double(X),
                       proxy ? proxy->MouseToBluePrintPointY(float(Y)) : double(Y)};
        TGPointF snapped = point;
        // For a recognition command SnapPoint is not even called. For the others the snapped point
        // is taken just when SnapPoint returns true; otherwise the converted point is kept.
        if (!ACommand->InheritsFromName(QStringLiteral("TCaBaseCADCommand")) &&
            FMediator.SnapPoint(point.x, point.y, snapped.x, snapped.y))
            point = snapped;
        return point;
    }
    void DropFinished()
    {
        // Checks for null first, because the handler that has just run may already have removed
        // the command.
        if (FMediator.GetCommand() && FMediator.GetCommand()->GetCommandState() == cmsFinish)
            FMediator.SetCommand(nullptr);
    }
    TCaImageMediator& FMediator;
};

// The messages shown, answered with Answer.
class TMessages {
public:
    TMessages()
    {
        // The hook is global and captures this, so the object has to stay where it was made, and
        // two of them must not be alive at once: the later one takes over the hook, and the
        // destructor clears it without restoring an earlier one.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons buttons) {
            Texts << text;
            Buttons.push_back(buttons);
            return Answer;
        });
    }
    ~TMessages() { SetMessageDlgHook(nullptr); }
    QStringList Texts;
    std::vector<TMsgDlgButtons> Buttons;
    // Read when a message is shown, so a test can change it between two messages.
    qint32 Answer = mrOk;
};

class ControllerFixture : public ::testing::Test {
protected:
    // Runs once for each test suite built on this fixture, before its first SetUp, so the classes
    // are known when the project is made. With several suites in one program these functions are
    // called again each time.
    static void SetUpTestSuite()
    {
        RegisterGeometryClasses();
        RegisterShapeClasses();
        RegisterComponentClasses();
        RegisterComponentSetsClasses();
        RegisterSystemsClasses();
        RegisterQuantitiesClasses();
        RegisterBillsClasses();
        RegisterProjectClasses();
        RegisterControllerClasses();
    }
    void SetUp() override
    {
        FPrj = std::make_unique<TCaProject>();
        SetDocProject(FPrj.get());
        Mediator().SetImageProxy(&FProxy);
    }
    void TearDown() override
    {
        // The mediator outlives the test, so each setting a test may have changed goes back to its
        // neutral value here. A setting added to the mediator later needs a line here too, or it
        // will carry over into the next test.
        TCaImageMediator& m = Mediator();
        m.Clear();
        m.SetPickupMetafileState(pmNone);
        m.SetOperationState(opsNone);
        m.SetSelectMode(smNone);
        m.SetLastOpFunc(opNone);
        m.SetLastBaseShape(nullptr);
        m.SetLastComponentType(tdtNone);
        m.SetImageForm(nullptr);
        // The proxy is a member of the fixture, so the mediator must drop its pointer before the
        // fixture is destroyed.
        m.SetImageProxy(nullptr);
        // Handlers set by a test usually capture its local variables, which no longer exist at
        // this point.
        m.OnOpFuncChange = {};
        m.OnQueryBluePrintScaleSetted = {};
        m.OnAfterPrepareDrawingEvent = {};
        m.OnAfterEnterDrawingEvent = {};
        // The document pointer is withdrawn before the project is freed, so it never points at a
        // destroyed project.
        SetDocProject(nullptr);
        FPrj.reset();
    }

    static TCaImageMediator& Mediator() { return TCaImageMediator::GetInstance(); }
    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(FPrj->GetBluePrintList()); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(FPrj->GetComponentSetList()); }

    // A new page of the project, made current.
    TCaBluePrint* AddPage(const QString& AName = QStringLiteral("一层平面"))
    {
        auto page = std::make_unique<TCaBluePrint>();
        page->SetName(AName);
        page->SetOwner(Pages());
        // The plain pointer is taken before the move, which leaves page null. It stays valid
        // because the page list owns the page from then on.
        TCaBluePrint* raw = page.get();
        EXPECT_GE(Pages()->IOwningList::Add(std::move(page)), 0);
        // The current page is chosen by ID, so the page has to be in the list already.
        Pages()->SetCurrentID(raw->GetID());
        return raw;
    }
    // A set of the project with a horizontal template drawn as lines.
    TCaComponentSet* AddSet(const QString& AName = QStringLiteral("灯具"))
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->SetCompDirect(cdHorizontal);
        // Place creates its components from this template, with the same horizontal direction.
        temp->SetDigitizerType(tdtLines);
        set->AddTemplateComponent(std::move(temp));
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        // This Add takes a plain pointer, so ownership is released to the list by hand, after the
        // last use of set.
        Sets()->Add(set.release());
        return raw;
    }
    // A component of the set in the project's component list.
    TCaComponent* Place(TCaComponentSet* ASet)
    {
        std::unique_ptr<TCaBaseItem> item = ASet->CreateComponent(cdHorizontal, true);
        // The item is released because the cast needs a plain pointer; the component is wrapped
        // again below when the project's list takes it over.
        auto* comp = dynamic_cast<TCaComponent*>(item.release());
        EXPECT_NE(comp, nullptr);
        comp->SetOwner(FPrj->GetCaComponentList());
        EXPECT_GE(FPrj->GetCaComponentList()->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)), 0);
        return comp;
    }
    // A section of the component drawn on the current page as AClass through the points.
    TCaDigitizerShape* Draw(TCaComponent* AComp, TCaShapeGraphicClass AClass, std::initializer_list<TGPointF> APoints)
    {
        TCaSectionShapeList* sections = AComp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        EXPECT_GE(sections->IOwningList::Add(std::move(section)), 0);
        // The current page makes the shape and keeps it, so the caller gets a pointer it must not
        // free.
        auto* shape = static_cast<TCaDigitizerShape*>(Pages()->GetCurrent()->NewDigitizerShape(AClass));
        for (const TGPointF& p : APoints)
            shape->GetPointList()->AddPoint(p.x, p.y, nullptr);
        // Links the section to the finished shape. Through this link a shape leads to its section
        // and on to its component, which the clipboard tests follow after a paste.
        rawSection->SetRelation(shape);
        return shape;
    }

    std::unique_ptr<TCaProject> FPrj;
    TCaImageProxy FProxy;
};

} // namespace controllertest
