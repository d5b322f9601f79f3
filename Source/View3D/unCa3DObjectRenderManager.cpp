/*
 * Turns drawn components into 3D scene objects. Render3D picks the page and the scale, empties the
 * scene and hands over to RenderShapes, which gathers the shapes and keeps the project busy while
 * RenderComponent draws them. GetRenderClassName decides which renderer a component gets, and
 * ShowScene ends the render through a scope guard, even when a renderer throws. FFirstRender stays
 * set until a render leaves something in the scene; while set, it turns on the progress display
 * and the initial camera placement.
 */
#include "View3D/unCa3DObjectRenderManager.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/geometry/unCaShapeList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaShapeLine.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "View3D/fm3DViewer.h"
#include "View3D/unCaTube3DObjectRender.h"

TCa3DObjectRenderManager::TCa3DObjectRenderManager() : FViewer(std::make_unique<Tfrm3DViewer>())
{
    // The cadencer stays off until ShowScene has something to display.
    FViewer->SetCadencerEnabled(false);
    FViewer->AttachTo(dynamic_cast<TCaProject*>(GetDocProject()));
    FViewer->InitData(this);
}

// Defined here because the header only forward-declares Tfrm3DViewer, and unique_ptr needs the
// complete type to delete it.
TCa3DObjectRenderManager::~TCa3DObjectRenderManager() = default;

QString TCa3DObjectRenderManager::GetPipeSize(TCaComponent* AComp)
{
    // A parameter that exists ends the search even when its result is empty; a later code counts
    // only when the earlier ones are absent.
    for (const QString& code : {QStringLiteral("导管规格"), QStringLiteral("配管规格"), QStringLiteral("软管规格")})
        if (TCaCompParam* param = AComp->GetParamList()->GetItemByCode(code))
            return param->GetParamResult();
    return QStringLiteral("nil");
}

// The first matching test wins, so the order is part of the rule: a wire whose subclass contains
// "桥架" is still drawn as a lead. An empty name means that the component itself gets no renderer.
QString TCa3DObjectRenderManager::GetRenderClassName(TCaComponent* AComp, QString& APipeSize)
{
    APipeSize.clear();
    const QString sub = AComp->GetCompSubClass();
    // Compares the whole subclass, unlike the "线槽" and "桥架" test below, which accepts those words
    // anywhere in it.
    const auto any = [&](std::initializer_list<const char16_t*> ANames) {
        for (const char16_t* name : ANames)
            if (sub == QString::fromUtf16(name))
                return true;
        return false;
    };
    if (AComp->GetIsPointEquipment())
        return QStringLiteral("TCaPointEquip3DObjectRender");
    if (AComp->GetIsWire() || any({u"光纤束", u"4对对绞电缆", u"大对数屏蔽电缆", u"大对数非屏蔽电缆"}))
        return QStringLiteral("TCaLead3DObjectRender");
    if (AComp->GetIsPipe() || sub == QStringLiteral("金属软管")) {
        // The size can be "nil" here. The pipe renderer then finds no number in it and keeps its
        // default radius of 16 mm.
        APipeSize = GetPipeSize(AComp);
        return QStringLiteral("TCaPipe3DObjectRender");
    }
    if (AComp->GetIsWaterPipe() || AComp->GetIsBranchWaterPipe() || AComp->GetName() == QStringLiteral("跨越组合构件") ||
        sub == QStringLiteral("光排管散热器"))
        return QStringLiteral("TCaWaterPipe3DObjectRender");
    if (AComp->IsAirHoseComp()) {
        // An air hose is settled in this block: without a temp component, or with another
        // category, it gets no renderer and does not fall through to the later tests.
        TCaBasePrjComp* temp = AComp->GetTempComp();
        const QString category = temp ? temp->GetCompCategory() : QString();
        if (category == QStringLiteral("矩形风管"))
            return QStringLiteral("TCaRectangleAirhose3DObjectRender");
        if (category == QStringLiteral("圆形风管"))
            return QStringLiteral("TCaCircleAirhose3DObjectRender");
        return QString();
    }
    if (sub.contains(QStringLiteral("线槽")) || sub.contains(QStringLiteral("桥架")))
        return QStringLiteral("TCaBridge3DObjectRender");
    if (any({u"接地装置", u"避雷装置"}) && (AComp->IsVerLineComp() || AComp->GetDigitizerType() == tdtLines))
        return QStringLiteral("TCaSteelFlat3DObjectRender");
    if (any({u"装饰灯", u"蓄电池"}))
        return QStringLiteral("TCaSteelFlat3DObjectRender");
    if (AComp->Count() == 0)
        return QString();
    // What is left is judged by its direct parts, and the first one with a size decides. Part
    // sizes "nil", "20", "25" give a pipe of size "20"; when every part says "nil", the component
    // is drawn as a lead.
    for (int i = 0; i < AComp->Count(); ++i)
        if (auto* subComp = dynamic_cast<TCaComponent*>(AComp->GetSubComp(i))) {
            const QString size = GetPipeSize(subComp);
            if (size != QStringLiteral("nil")) {
                APipeSize = size;
                return QStringLiteral("TCaPipe3DObjectRender");
            }
        }
    return QStringLiteral("TCaLead3DObjectRender");
}

void TCa3DObjectRenderManager::Render3D(TCaProject* AProject, TRenderType RenderType)
{
    if (!AProject)
        return;
    auto* pages = dynamic_cast<TCaBluePrintList*>(AProject->GetBluePrintList());
    FCurBluePrint = pages ? pages->GetCurrent() : nullptr;
    if (!FCurBluePrint) {
        (void)MessageDlg(QStringLiteral("请打开一张图纸！"), mtInformation, MsgDlgButtons({mbOK}));
        return;
    }
    FProject = AProject;
    // The destructor shows the scene on a normal exit and on an exception alike. The early returns
    // above come before it, so they leave the viewer as it was.
    struct TFinish {
        TCa3DObjectRenderManager* Self;
        ~TFinish() { Self->ShowScene(); }
    } finish{this};
    // One scale, that of the page current at the start, serves the whole render, rtTotal included.
    FScale = FCurBluePrint->GetHorizontalScale();
    FViewer->ClearScene();
    if (RenderType == rtTotal) {
        for (int i = 0; i < pages->Count(); ++i) {
            // RenderShapes and RenderComponent take the page from FCurBluePrint, so it has to move
            // with the loop; it stays on the last page afterwards.
            FCurBluePrint = pages->GetBluePrint(i);
            RenderShapes(rtBluePrint);
        }
    } else {
        RenderShapes(RenderType);
    }
}

void TCa3DObjectRenderManager::RenderShapes(TRenderType RenderType)
{
    if (FFirstRender)
        ShowBusyProgress(QStringLiteral("正在生成三维模型，请稍候...."), false, true);
    const TPrjStatus old = FProject->GetPrjStatus();
    FProject->SetPrjStatus(psBusy);
    // Puts the old status back and hides the progress however the function ends. FFirstRender
    // changes only in ShowScene, which runs later, so showing and hiding stay paired.
    struct TRestore {
        TCa3DObjectRenderManager* Self;
        TPrjStatus Old;
        ~TRestore()
        {
            Self->FProject->SetPrjStatus(Old);
            if (Self->FFirstRender)
                HideBusyProgress(true);
        }
    } restore{this, old};
    // Collected first so that the progress maximum is known before drawing starts.
    std::vector<TCaBaseShape*> shapes;
    if (RenderType == rtBluePrint) {
        TCaDigitizerShapeList* list = FCurBluePrint->GetDigitizerShapeList();
        for (int i = 0; list && i < list->Count(); ++i)
            shapes.push_back(list->GetShape(i));
    } else if (RenderType == rtSelectedShape) {
        for (TCaBaseShape* shape : FCurBluePrint->CurSelectedShapeList())
            shapes.push_back(shape);
    }
    if (FFirstRender)
        SetBusyProgressMax(int(shapes.size()));
    for (TCaBaseShape* shape : shapes) {
        // Steps before the filters below, so that skipped shapes count too and the progress
        // reaches its maximum.
        if (FFirstRender)
            StepBusyProgressBy(1);
        auto* drawn = dynamic_cast<TCaDigitizerShape*>(shape);
        if (!drawn)
            continue;
        TCaShapeGraphic* graphic = drawn->ShapeGraphic();
        if (!dynamic_cast<TCaShapePoint*>(graphic) && !dynamic_cast<TCaShapeLine*>(graphic))
            continue;
        if (auto* comp = dynamic_cast<TCaComponent*>(drawn->GetOwnerComponent()))
            RenderComponent(comp);
    }
}

void TCa3DObjectRenderManager::RenderComponent(TCaComponent* AComp)
{
    QString pipeSize;
    const QString name = GetRenderClassName(AComp, pipeSize);
    TCaBase3DObjectRender* render = name.isEmpty() ? nullptr : TCa3DObjectRenderList::GetInstance().GetRender(name);
    // The size must be set before Render3DObject, because the pipe renderer's ParamRadius reads
    // it.
    if (auto* pipe = dynamic_cast<TCaPipe3DObjectRender*>(render))
        pipe->FPipeSize = pipeSize;
    if (render) {
        render->FScale = FScale;
        render->Render3DObject(AComp, FViewer->Container(), FCurBluePrint, FViewer->MaterialLibrary());
    }
    // Point equipment passes its parts through the same choice of renderer, so nested point
    // equipment descends further.
    if (name == QStringLiteral("TCaPointEquip3DObjectRender"))
        for (int i = 0; i < AComp->Count(); ++i)
            if (auto* sub = dynamic_cast<TCaComponent*>(AComp->GetSubComp(i)))
                RenderComponent(sub);
}

void TCa3DObjectRenderManager::ShowScene()
{
    T3DScene& scene = FViewer->Scene();
    scene.Camera.DepthOfView = 400;
    scene.Camera.FocalLength = 200;
    T3DObject* container = scene.Container;
    // An empty scene brings the message only while the viewer is hidden; an open viewer is simply
    // redrawn.
    if (container->Count() > 0) {
        // Only the first filled scene places the camera, so later renders keep the user's view. A
        // first object at (5, 3, 2) puts the camera at (5, 3, 102), with the reference on the
        // object.
        if (FFirstRender) {
            const QVector3D first = container->Child(0)->Position;
            scene.Camera.Position = first + QVector3D(0, 0, 100);
            scene.Reference->Position = first;
            FFirstRender = false;
        }
        FViewer->SetCadencerEnabled(true);
        if (!FViewer->isVisible())
            FViewer->ShowViewer();
    } else if (!FViewer->isVisible()) {
        (void)MessageDlg(QStringLiteral("没有可以查看的三维构件!"), mtInformation, MsgDlgButtons({mbOK}));
    }
    FViewer->Redraw();
}
