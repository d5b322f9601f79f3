// Placing a traced pipe run: one pipe component per piece, of the set for its DN, in one undo
// step, and the devices at the traced lines' ends moved into the run's system number.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/db/unBaseDB.h"
#include "BusiModel/foundation/db/unDBDataSet.h"
#include "BusiModel/foundation/db/unHardwareManual.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDigitizerPoint.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaIdentifyWaterCircuitCommand.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaRecognitionRun.h"
#include <QFileInfo>

using namespace circuittrace;

namespace {

const QString DiameterCode = QStringLiteral("公称管径D_0");

// A template without the parameter is left as it is, so one call serves sets whose templates carry
// different parameters.
void SetExprIfPresent(TCaBaseComponent* AComp, const QString& ACode, const QString& AExpr)
{
    if (AComp->GetParamList()->GetItemByCode(ACode))
        AComp->GetParamList()->SetParamExpr(ACode, AExpr);
}

} // namespace

void TCaIdentifyWaterCircuitCommand::DisposeWaterLines()
{
    if (!FProject || !FImageMediator)
        return;
    // FUndo has to be set before the first piece is made, because CreatePipeComponent and
    // ChangeBlockLoop both hand it on so that pipes and device changes share one step.
    FUndo = circuittrace::BeginPlacing(FProject, FImageMediator, FLoop);
    ShowBusyProgress(QStringLiteral("正在布置水管，请稍候...."), false, true);
    ProcessAppMessages();
    int roots = 0;
    QString error;
    {
        // The keeper lives only inside this block, so it is destroyed before the progress window
        // closes and a message is shown.
        recognition_run::TPrjStatusKeeper status(FProject);
        // An exception ends the placing but not the method: its text is kept, the closing steps
        // below still run, and pieces made before it are not taken back here.
        try {
            for (const auto& root : FLineList) {
                SetBusyProgressMax(root->Count());
                // A broken root is skipped with everything below it and is not counted, so a run
                // of broken roots alone ends with the message that there is no circuit.
                if (root->FIsBreak)
                    continue;
                ++roots;
                DisposeWaterLine(root.get());
            }
            // Runs after all pipes are placed and before FLineList is emptied, since it walks the
            // same lines to reach their blocks.
            ChangeBlocksLoop();
        } catch (const ECaException& e) {
            error = e.Message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        circuittrace::EndPlacing(FProject, FImageMediator, FImageCADOper);
        FUndo = nullptr;
        FBlockList.clear();
        FLineList.clear();
        FTextMarkList.clear();
        FMarkBoxes.clear();
        SetCommandState(cmsFinish);
    }
    HideBusyProgress(true);
    if (!error.isEmpty())
        recognition_run::Inform(error);
    else if (roots == 0)
        recognition_run::Inform(QStringLiteral("没有要识别的回路"));
}

// Walks the line tree with an explicit stack, so a deep tree does not deepen the call stack. A
// line's own pieces are made before those of its sons.
void TCaIdentifyWaterCircuitCommand::DisposeWaterLine(TCaWaterLine* N)
{
    std::vector<TCaWaterLine*> stack{N};
    while (!stack.empty()) {
        TCaWaterLine* line = stack.back();
        stack.pop_back();
        StepBusyProgressBy(1);
        // The sons are not pushed either, so a break drops the whole branch behind it, though the
        // line itself still counts as a progress step.
        if (line->FIsBreak)
            continue;
        // A merged line has one outer end moved to the merge point so that it meets its parent.
        // FStartIndex picks the end: with three pieces, 0 replaces Point0 of piece 0 and 1
        // replaces Point1 of piece 2; the middle piece keeps both points.
        const bool merged = line->FIsMergeWithParent && line->FParentLine;
        const TGPointF merge = ToCanvas(line->FMergePoint);
        const int last = line->LineSegCount() - 1;
        for (int k = 0; k <= last; ++k) {
            const TWaterLineSeg* piece = line->LineSeg(k);
            TGPointF p0 = piece->Point0, p1 = piece->Point1;
            if (k == 0 && merged && line->FStartIndex == 0)
                p0 = merge;
            if (k == last && merged && line->FStartIndex == 1)
                p1 = merge;
            // Moving an end onto the merge point can leave a piece without length; such a piece
            // gets no component.
            if (!IsSameGPoint(p0, p1, 0.000001))
                CreatePipeComponent(p0, p1, piece->PipeDiameter);
        }
        // Pushed from last to first, so that the first son is popped, and placed, first.
        for (int i = line->SonCount() - 1; i >= 0; --i)
            stack.push_back(line->Son(i));
    }
}

void TCaIdentifyWaterCircuitCommand::CreatePipeComponent(const TGPointF& P0, const TGPointF& P1, int ADN)
{
    if (!FProject || !FBluePrint || !FImageMediator)
        return;
    TCaComponentSet* set = GetCompSetByPipeDiameter(ADN);
    if (!set)
        return;
    (void)AddRunComponent(FProject, FBluePrint, FImageMediator, set, {P0, P1}, FUndo);
}

// --- C: the devices' system number -------------------------------------------------------------

void TCaIdentifyWaterCircuitCommand::ChangeBlocksLoop()
{
    // This check also protects ChangeBlockLoop, which dereferences FLoop even when the line has no
    // block at that end.
    if (!FIsChangeLoop || !FLoop)
        return;
    for (const auto& root : FLineList)
        ChangeLoop(root.get());
}

void TCaIdentifyWaterCircuitCommand::ChangeLoop(TCaWaterLine* L)
{
    WalkTraced(L, true, [this](TCaWaterLine* ALine) {
        ChangeBlockLoop(ALine->FBlockOnStartPoint);
        ChangeBlockLoop(ALine->FBlockOnLastPoint);
    });
}

void TCaIdentifyWaterCircuitCommand::ChangeBlockLoop(TCaBlock* ABlock)
{
    MoveIntoLoop(ABlock ? OwnerComponent(ABlock->FShape) : nullptr, FLoop->GetIDPath(), FUndo);
}

// --- S: the component set of a DN --------------------------------------------------------------

TCaComponentSet* TCaIdentifyWaterCircuitCommand::GetCompSetByPipeDiameter(int N)
{
    auto* sets = FProject ? dynamic_cast<TCaComponentSetList*>(FProject->GetComponentSetList()) : nullptr;
    TCaComponentSet* base = sets ? sets->GetCurrentCompSet() : nullptr;
    if (!base)
        return nullptr;
    // A piece with no DN of its own, such as 0 or -1, takes the run's diameter.
    if (N < 1)
        N = FPipeDiameter;
    // The DN is written to a separate candidate, so the current set is not edited. It is freed on
    // every return before release().
    auto candidate = std::make_unique<TCaComponentSet>();
    candidate->Assign(base);
    candidate->Clear();
    for (int t = 0; t < candidate->GetTemplateCount(); ++t) {
        TCaTemplateComponent* temp = candidate->GetTemplateComponent(t);
        SetExprIfPresent(temp, DiameterCode, IntToStr(N));
        temp->Calc();
    }
    // The name is generated after the DN has been written and calculated, so a naming rule that
    // uses the DN sees the new value.
    QString name;
    if (TCaTemplateComponent* first = candidate->GetTemplateComponent(0)) {
        TCaTemplateParamList names;
        names.AddCompSysInputParam(first);
        const TComponentNameGenerator generator;
        if (generator.GenComponentNameExpr(&names))
            name = names.GetAutoName();
    }
    // A set the naming rules cannot name would stand nameless in the panel: the run keeps the
    // current set.
    if (name.isEmpty())
        return base;
    // Sets are matched by name alone. The first piece of a new name adds its set and later pieces
    // find it here, so two DN 50 pieces with the same generated name share one set.
    for (int i = 0; i < sets->Count(); ++i) {
        TCaComponentSet* found = sets->GetSet(i);
        if (!found || found->GetName() != name)
            continue;
        if (found->GetDirection() == cdVertical)
            found->SetDirection(cdHorizontal);
        return found;
    }
    candidate->SetName(name);
    SetPipeSpecParams(candidate.get());
    candidate->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    // The plain pointer is taken first because release() leaves the candidate empty.
    TCaComponentSet* raw = candidate.get();
    candidate->SetOwner(sets);
    sets->Add(candidate.release());
    return raw;
}

// Translates the set's material into the pipe table's wording. PVC-U depends on the component
// kind, drainage or water supply; with another kind it stays PVC-U, and other materials pass
// through unchanged.
QString TCaIdentifyWaterCircuitCommand::PipeTableMaterial(const QString& AMaterial, const QString& AKind)
{
    if (AMaterial == QStringLiteral("PPR"))
        return QStringLiteral("给水用PP-R");
    if (AMaterial == QStringLiteral("PVC-U")) {
        if (AKind == QStringLiteral("排水管"))
            return QStringLiteral("排水用PVC-U");
        if (AKind == QStringLiteral("给水管"))
            return QStringLiteral("给水用PVC-U");
    }
    return AMaterial;
}

// The first template decides material and DN, and the sizes found go to all templates. Without a
// matching row the parameters keep their values.
void TCaIdentifyWaterCircuitCommand::SetPipeSpecParams(TCaComponentSet* ASet)
{
    TCaTemplateComponent* T = ASet->GetTemplateComponent(0);
    if (!T)
        return;
    const TCaCompParam* dnParam = T->GetParamList()->GetItemByCode(DiameterCode);
    const QString dn = dnParam ? dnParam->GetParamExpr() : QString();
    const QString material =
        PipeTableMaterial(T->GetParamList()->GetParamResultByCode(QStringLiteral("管道材质")),
                          T->GetParamList()->GetParamResultByCode(QStringLiteral("构件类型")));
    QString outDia, standSize, inDia;
    if (material.isEmpty() || dn.isEmpty() || !ReadPipeLineSpec(GetDocSavePath(), material, dn, outDia, standSize, inDia))
        return;
    for (int t = 0; t < ASet->GetTemplateCount(); ++t) {
        TCaTemplateComponent* temp = ASet->GetTemplateComponent(t);
        SetExprIfPresent(temp, QStringLiteral("管道壁厚H"), standSize);
        SetExprIfPresent(temp, QStringLiteral("外径"), outDia);
        SetExprIfPresent(temp, QStringLiteral("内径"), inDia);
        temp->Calc();
    }
}

// The three outputs are written only when true is returned.
bool TCaIdentifyWaterCircuitCommand::ReadPipeLineSpec(const QString& AProjectFolder, const QString& AMaterial,
                                                      const QString& ADN, QString& AOutDia, QString& AStandSize,
                                                      QString& AInDia)
{
    const QString path = HardwareManualFileName(AProjectFolder);
    double dn = 0;
    // The DN arrives as expression text and must read as a plain number: " 50 " becomes 50, while
    // a formula ends the lookup.
    if (!QFileInfo::exists(path) || !TryStrToFloat(ADN.trimmed(), dn))
        return false;
    TBaseDB* db = TUniDACFactory::GetInstance()->OpenDB(path);
    if (!db)
        return false;
    std::unique_ptr<TDBDataSet> rows =
        db->Query(QStringLiteral("SELECT DISTINCT \"OutDia\", \"StandSize\", \"InDia\" FROM \"TEquMtPipeLine\" WHERE "
                                 "\"MaterCode\" = ? AND \"StandartDia\" = ?"),
                  {AMaterial, dn});
    if (!rows || rows->Eof())
        return false;
    // Sizes are rounded to three decimals before they become expression text, so 2.34567 is stored
    // as 2.346.
    const auto read = [&rows](const char* AField) {
        return FloatToStr(RoundTo(rows->FieldByName(QString::fromLatin1(AField)).toDouble(), -3));
    };
    AOutDia = read("OutDia");
    AStandSize = read("StandSize");
    AInDia = read("InDia");
    return true;
}
