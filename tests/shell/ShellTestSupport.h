/*
 * Builds a main window for each test, with a fake drawing view behind it, and takes both down
 * again without leaving process-wide state behind. A test calls OpenProject first, then adds pages
 * or component sets through the helpers, sets flags on View, and reads View.Calls and Messages to
 * see what the window did. The document project, the message hook, the image mediator, the undo
 * list and ActionStateEnabled are shared by the whole process, so SetUp and TearDown put them into
 * a known state.
 */
#pragma once
// The real main window over a real project, with a drawing view that answers as each case
// sets it and records what the window asks of it.
#include "App/unCaAppGlobals.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unMainForm.h"
#include "TestSupport.h"
#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace shelltest {

// The queries return the public flags, and the commands append their name to Calls in the order
// they arrive, so a test steers the window through the one and checks it through the other.
class TFakeView : public ICaShellImageView {
public:
    TFakeView() : FWidget(new QWidget) { }
    // The window's dock takes the widget; one never placed is freed here.
    ~TFakeView() override
    {
        // The QPointer turns null if a parent has already destroyed the widget, and a widget that
        // still has a parent is that parent's to free. Deleting in either case would free it
        // twice.
        if (FWidget && !FWidget->parent())
            delete FWidget.data();
    }
    QWidget* GetWidget() override { return FWidget; }
    bool GetIsCAD() override { return IsCAD; }
    bool GetIsShapeSelect() override { return ShapeSelect; }
    bool CanFlipShape() override { return FlipShape; }
    bool CanStartDraw() override { return StartDraw; }
    bool CanPauseDraw() override { return PauseDraw; }
    bool CanStopDraw() override { return StopDraw; }
    bool CanContinueDraw() override { return ContinueDraw; }
    bool GetIsMinScale() override { return MinScale; }
    void PanImage() override { Calls << QStringLiteral("PanImage"); }
    void ZoomIn() override { Calls << QStringLiteral("ZoomIn"); }
    void PauseDrawing() override { Calls << QStringLiteral("PauseDrawing"); }
    bool CreateNewComponent(bool ReInit) override
    {
        // The bool is formatted as a number, so a call with true is recorded as
        // "CreateNewComponent(1)".
        Calls << QStringLiteral("CreateNewComponent(%1)").arg(ReInit);
        return true;
    }
    void StopDrawing(bool blDoubleClick) override
    {
        Calls << QStringLiteral("StopDrawing(%1)").arg(blDoubleClick);
    }
    void RotateSelectedShapeLeft() override { Calls << QStringLiteral("RotateSelectedShapeLeft"); }
    void RotateImageLeft() override { Calls << QStringLiteral("RotateImageLeft"); }

    // With these defaults the view refuses everything until a test raises a flag.
    bool IsCAD = false, ShapeSelect = false, FlipShape = false, StartDraw = false, PauseDraw = false,
         StopDraw = false, ContinueDraw = false, MinScale = false;
    QStringList Calls;

private:
    QPointer<QWidget> FWidget;
};

class ShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        RegisterPictureFormats();
    }
    void SetUp() override
    {
        ActionStateEnabled = false;
        // The hook captures the fixture, so TearDown has to remove it before the fixture is gone.
        // Answering mrOk keeps a modal box from blocking the test.
        SetMessageDlgHook([this](const QString& text, TMsgDlgType, TMsgDlgButtons) {
            Messages << text;
            return qint32(mrOk);
        });
        Win = std::make_unique<TfrmMain>();
        // The window gets a bare pointer to the fixture's member, so View has to outlive Win.
        Win->SetImageView(&View);
    }
    void TearDown() override
    {
        // The window goes first, while the project and the view it refers to still exist.
        Win.reset();
        TCaImageMediator& m = TCaImageMediator::GetInstance();
        m.Clear();
        m.SetPickupMetafileState(pmNone);
        // The global pointer is cleared before the project is freed, so it never dangles.
        SetDocProject(nullptr);
        Prj.reset();
        TCaUndoCommandList::GetInstance().Clear();
        SetMessageDlgHook(nullptr);
        ActionStateEnabled = false;
    }

    QAction* Act(const char* AName) const
    {
        // An unknown name is recorded as a failure, but the null pointer is still returned to the
        // caller.
        QAction* action = Win->FindAction(QString::fromLatin1(AName));
        EXPECT_NE(action, nullptr) << AName;
        return action;
    }
    // The fixture keeps ownership; the returned pointer is valid until TearDown or the next call.
    TCaProject* OpenProject()
    {
        Prj = std::make_unique<TCaProject>();
        SetDocProject(Prj.get());
        return Prj.get();
    }
    // Needs OpenProject first, since Prj is dereferenced.
    TCaBluePrintList* Pages() const { return dynamic_cast<TCaBluePrintList*>(Prj->GetBluePrintList()); }
    TCaComponentSetList* Sets() const { return dynamic_cast<TCaComponentSetList*>(Prj->GetComponentSetList()); }
    // A current, open page of the file.
    TCaBluePrint* AddPage(const QString& AFile, const QString& ALayout = QString())
    {
        auto page = std::make_unique<TCaBluePrint>();
        // Taken before the move below, which leaves page empty.
        TCaBluePrint* raw = page.get();
        raw->SetName(AFile);
        raw->SetImageFile(AFile);
        raw->SetLayout(ALayout);
        raw->SetImageOpen(true);
        raw->SetOwner(Pages());
        // The qualified name selects the IOwningList overload, which takes over the unique_ptr. A
        // negative result counts as a failed insertion.
        EXPECT_GE(Pages()->IOwningList::Add(std::move(page)), 0);
        Pages()->SetCurrentID(raw->GetID());
        return raw;
    }
    TCaComponentSet* AddSet(const QString& AName, TDigitizerType AType)
    {
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->GetParamList()->InitCompParam();
        temp->SetCompDirect(cdHorizontal);
        temp->SetDigitizerType(AType);
        set->AddTemplateComponent(std::move(temp));
        set->SetDigitizerType(AType);
        EXPECT_EQ(set->GetDigitizerType(), AType);
        TCaComponentSet* raw = set.get();
        set->SetOwner(Sets());
        // release() ends the unique_ptr's hold, so from here on nothing in this helper frees the
        // set.
        Sets()->Add(set.release());
        return raw;
    }
    TCaRibbon& Ribbon() const { return *Win->rbnMain; }

    TFakeView View;
    std::unique_ptr<TCaProject> Prj;
    std::unique_ptr<TfrmMain> Win;
    QStringList Messages;
};

}
