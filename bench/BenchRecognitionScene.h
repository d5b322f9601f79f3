#pragma once
// The scene of the recognition benchmarks: a drawing made in memory, written as a DXF file and
// shown as a page in the drawing view, under a project of the electrical speciality with the
// current system number "WL1"; message boxes are answered at once.
#include "BenchViewSupport.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/cad/kit/unsgCADImage.h"
#include "Drawing/cad/kit/unsgCADtoDXF.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include <QApplication>
#include <QTemporaryDir>

namespace benchview {

struct TRecognitionScene {
    QTemporaryDir Dir;
    std::unique_ptr<TCaProject> Project;
    std::unique_ptr<TfrmImage> View;
    TCaBluePrint* Page = nullptr;

    TRecognitionScene(std::unique_ptr<TsgCADImage> ADrawing, const QString& APageName)
    {
        const QString file = Dir.filePath(APageName + QStringLiteral(".dxf"));
        TsgCADtoDXF(ADrawing.get()).SaveToFile(file);
        Project = std::make_unique<TCaProject>();
        SetDocProject(Project.get());
        View = MakeView(1280, 800);
        auto* pages = dynamic_cast<TCaBluePrintList*>(Project->GetBluePrintList());
        auto page = std::make_unique<TCaBluePrint>();
        Page = page.get();
        Page->SetName(APageName);
        Page->SetImageFile(file);
        Page->SetOwner(pages);
        pages->IOwningList::Add(std::move(page));
        Page->SetLayout(QStringLiteral("模型"));
        pages->SetCurrentID(Page->GetID());
        View->LoadBluePrint(Page);
        QApplication::processEvents();
        Page->SetHorizontalScale(1);
        Page->SetVerticalScale(1);

        Project->GetCompBusiType()->AddCompSubClass(QStringLiteral("电气"), QStringLiteral("照明"), QStringLiteral("导线"));
        Project->SetCurPrjSepc(QStringLiteral("电气"));
        auto* loops = dynamic_cast<TCaLoopList*>(Project->CurLoopList());
        loops->SetCurLoop(loops->GetLoop(loops->AddLoop(QStringLiteral("WL1"))));
        TCaImageMediator::GetInstance().SetCurrentLoop(QStringLiteral("WL1"));
        SetMessageDlgHook([](const QString&, TMsgDlgType, TMsgDlgButtons) { return qint32(mrOk); });
    }
    // A set of point components of that name in the project.
    TCaComponentSet* AddPointSet(const QString& AName)
    {
        auto* sets = dynamic_cast<TCaComponentSetList*>(Project->GetComponentSetList());
        auto set = std::make_unique<TCaComponentSet>();
        set->SetName(AName);
        set->SetCompSpec(QStringLiteral("电气"));
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->SetName(AName);
        temp->GetParamList()->AddParam(ParamCodeDigitizerType, ParamCodeDigitizerType,
                                       TCaCompParam::ChsDigitizerTypeList().value(int(tdtPoint)), false,
                                       QStringLiteral("属性"), ptText, pitInput, etEditBox);
        temp->Calc();
        set->AddTemplateComponent(std::move(temp));
        TCaComponentSet* raw = set.get();
        set->SetOwner(sets);
        sets->Add(set.release());
        return raw;
    }
    TCaImageCADOper& Oper() { return *View->CaImageCADOper(); }
};

} // namespace benchview
