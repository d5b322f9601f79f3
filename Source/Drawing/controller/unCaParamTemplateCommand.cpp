/*
 * Copies the parameters listed in a template from one source component to the shapes the user
 * clicks or frames. Releasing the mouse settles the selection and calls Execute; DoExecute walks
 * the selected shapes, filters them by component set and direction, and lets CopyTemplate write
 * the entries before the project is recalculated. The template holds ID paths, so the source and
 * the parameter holders are looked up when needed. FCanContinue and FShowDlg carry the answer to
 * the host question from one target to the next.
 */
#include "Drawing/controller/unCaParamTemplateCommand.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaCompSpeciality.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include "Drawing/controller/unCaImageMediator.h"

namespace {

const QChar kQuote(u'"');

bool IsLoopCode(const QString& ACode) { return ACode == u"回路" || ACode == u"系统编号"; }

TCaComponentSet* SetOf(TCaComponent* AComp)
{
    return AComp ? dynamic_cast<TCaComponentSet*>(AComp->GetComponentSet()) : nullptr;
}

// The last direct sub-component of that name.
TCaComponent* SubCompNamed(TCaComponent* AOwner, const QString& AName)
{
    TCaComponent* found = nullptr;
    for (int i = 0; i < AOwner->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaComponent*>(AOwner->GetSubComp(i)); sub && sub->GetName() == AName)
            found = sub;
    return found;
}

void SetOwnerFlag(TCaComponent* AOwner, const QString& ACode)
{
    if (AOwner && AOwner->GetParamList() && AOwner->GetParamList()->GetItemByCode(ACode))
        AOwner->GetParamList()->SetParamExpr(ACode, QStringLiteral("是"));
}

} // namespace

TCaParamTemplateCommand::TCaParamTemplateCommand() = default;
TCaParamTemplateCommand::~TCaParamTemplateCommand() = default;

void TCaParamTemplateCommand::SetImageMediator(TCaImageMediator* Value)
{
    // A null mediator leaves the template alone, and so does one with the same project, so entries
    // already chosen survive a repeated call.
    FImageMediator = Value;
    // The cached command outlives the project: a template of a closed project would find its
    // components in freed memory.
    if (Value && (!FTemplate || FTemplate->GetProjectObj() != Value->GetDataObj()))
        FTemplate = std::make_unique<TCaCompParamTemplate>(Value->GetDataObj());
}

TCaComponent* TCaParamTemplateCommand::SourceComponent() const
{
    return FTemplate ? dynamic_cast<TCaComponent*>(FTemplate->FindItem(FTemplate->GetComponentIDPath())) : nullptr;
}

QString TCaParamTemplateCommand::SourceSetName() const
{
    TCaComponentSet* set = SetOf(SourceComponent());
    return set ? set->GetName() : QString();
}

QString TCaParamTemplateCommand::GetDrawingHint()
{
    return QStringLiteral("请点选或框选") + kQuote + SourceSetName() + kQuote + QStringLiteral("构件即可复制属性，右键停止");
}

void TCaParamTemplateCommand::ClearSelection()
{
    if (TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr)
        page->ClearSelectState();
}

bool TCaParamTemplateCommand::DoStop()
{
    // DoExecute refuses a template without entries, so after a stop one has to be set up again
    // before anything can be copied.
    if (FTemplate)
        FTemplate->Clear();
    ClearSelection();
    if (FIFrmImage)
        FIFrmImage->RefreshImage(true);
    return true;
}

bool TCaParamTemplateCommand::DoReset() { return DoStop(); }

void TCaParamTemplateCommand::MouseDown(TMouseButton, TShiftState, int, int, TGPointF BluePrintPoint)
{
    FMouseDownPoint = BluePrintPoint;
    ClearSelection();
}

void TCaParamTemplateCommand::MouseMove(TShiftState Shift, int, int, TGPointF&)
{
    FLeftButtonDown = (Shift & ssLeft) != 0;
}

void TCaParamTemplateCommand::MouseUp(TMouseButton Button, TShiftState Shift, int, int, TGPointF BluePrintPoint)
{
    FMouseUpPoint = BluePrintPoint;
    FLeftButtonDown = false;
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    if (!page)
        return;
    // A frame needs a difference on both axes. From (0,0) to (5,3) frames an area, while (0,0) to
    // (5,0) is treated as a click at (5,0).
    if (FMouseUpPoint.x != FMouseDownPoint.x && FMouseUpPoint.y != FMouseDownPoint.y) {
        (void)FImageMediator->MutiSelectObjects(FMouseDownPoint.x, FMouseDownPoint.y, FMouseUpPoint.x, FMouseUpPoint.y,
                                                Shift);
    } else {
        TCaBaseShape* shape = page->PickShape(float(FMouseUpPoint.x), float(FMouseUpPoint.y),
                                              float(FImageMediator->GetPickMagnification()), Shift);
        if (!shape) {
            page->ClearSelectState();
            if (FIFrmImage)
                FIFrmImage->RefreshImage(true);
            return;
        }
        const bool ctrlLeft = Button == mbLeft && Shift == TShiftState(ssCtrl | ssLeft);
        if (!ctrlLeft) {
            const TCaShapeRefList& selected = page->CurSelectedShapeList();
            if (std::find(selected.begin(), selected.end(), shape) == selected.end())
                page->ClearSelectState();
        }
        shape->SetSelected(true);
    }
    if (FIFrmImage)
        FIFrmImage->RefreshImage(true);
    (void)Execute();
}

QString TCaParamTemplateCommand::LoopIDPath(const QString& ACode) const
{
    // The two lists run in parallel. With codes N1, N2 and paths P1, P2, the code N2 has index 1
    // and gives P2, while N3 has index -1 and gives an empty string. The size test covers a path
    // list shorter than the code list.
    const qsizetype at = FLoopCodeList.indexOf(ACode);
    return at < 0 || at >= FLoopIDPathList.size() ? QString() : FLoopIDPathList.at(at);
}

bool TCaParamTemplateCommand::DoExecute()
{
    // Both flags start afresh here, so an answer ticked to be remembered holds for one run only.
    FCanContinue = true;
    FShowDlg = true;
    if (!FTemplate || FTemplate->GetCount() == 0) {
        (void)MessageDlg(QStringLiteral("请重新设置属性模板！"), mtWarning, MsgDlgButtons({mbOK}));
        return false;
    }
    TCaBluePrint* page = FImageMediator ? FImageMediator->GetCurBluePrint() : nullptr;
    if (!page)
        return false;
    // Taken as a copy, so the loop does not depend on the page's selection staying unchanged while
    // targets are rewritten.
    const TCaShapeRefList targets = page->CurSelectedShapeList();
    TCaComponent* source = SourceComponent();
    if (source) {
        FLoopCodeList.clear();
        FLoopIDPathList.clear();
        TCaProject* prj = FImageMediator->GetDataObj();
        if (TCaCompBusiType* busi = prj ? prj->GetCompBusiType() : nullptr)
            if (TCaCompSpecList* specs = busi->GetCompSpecListObj())
                specs->GetAllLoopListRecord(FLoopCodeList, FLoopIDPathList);
        const QString setName = SourceSetName();
        int copied = 0;
        for (TCaBaseShape* shape : targets) {
            TCaComponent* target = FImageMediator->GetCaComponent(shape);
            if (!target || target == source)
                continue;
            const bool sameSet = SetOf(target) == SetOf(source);
            const bool sameDirect = target->GetCompDirect() == source->GetCompDirect();
            // A lone target gets a message that explains the refusal; among several, those that do
            // not fit are skipped silently by the test further down.
            if (targets.size() == 1) {
                if (!sameSet) {
                    (void)MessageDlg(QStringLiteral("请点选") + kQuote + setName + kQuote + QStringLiteral("类型的构件！"),
                                     mtInformation, MsgDlgButtons({mbOK}));
                    break;
                }
                if (!sameDirect) {
                    (void)MessageDlg(QStringLiteral("请点选相同走向的构件！"), mtInformation, MsgDlgButtons({mbOK}));
                    break;
                }
            }
            if (!sameDirect || !sameSet)
                continue;
            if (CopyTemplate(source, target))
                ++copied;
            // Tested after the copy because HostsAgree, called from there, may clear the flag.
            // Targets already done keep their new values.
            if (!FCanContinue)
                break;
        }
        // The source and refused targets are not counted: with five shapes selected, one of them
        // the source and one from another set, the message reports 3 at most.
        if (targets.size() > 1 && copied > 0)
            (void)MessageDlg(QStringLiteral("完成！已成功复制属性到") + QString::number(copied) + QStringLiteral("个") +
                                 kQuote + setName + kQuote + QStringLiteral("构件中！"),
                             mtInformation, MsgDlgButtons({mbOK}));
    }
    FImageMediator->CalcProject();
    return true;
}

bool TCaParamTemplateCommand::HostsAgree(TCaComponent* ASource, TCaComponent* ATarget)
{
    // The question arises only if at least one side is parasitic. Once a remembered yes has
    // switched FShowDlg off, later targets pass without being asked.
    if (!FShowDlg || (!ASource->GetIsParasitic() && !ATarget->GetIsParasitic()))
        return true;
    auto* hs = dynamic_cast<TCaComponent*>(ASource->GetHostComponent());
    auto* ht = dynamic_cast<TCaComponent*>(ATarget->GetHostComponent());
    QString detail;
    if (hs && !ht)
        detail = QStringLiteral("目标构件没有宿主，但来源构件有宿主");
    else if (!hs && ht)
        detail = QStringLiteral("目标构件有宿主，但来源构件没有宿主");
    else if (hs && ht && SetOf(hs) != SetOf(ht))
        detail = QStringLiteral("来源构件的宿主为“") + hs->GetName() + QStringLiteral("”；目标构件的宿主为“") +
                 ht->GetName() + QStringLiteral("”");
    else
        return true;
    bool ticked = false;
    const qint32 answer = MessageDlgRemember(QStringLiteral("宿主构件不同（") + detail + QStringLiteral("），是否继续设置？"),
                                             mtConfirmation, MsgDlgButtons({mbYes, mbNo}), ticked);
    // A plain no skips this target, a remembered no also ends the run, and a remembered yes merely
    // silences the question.
    if (answer != mrYes) {
        if (ticked) {
            FCanContinue = false;
            FShowDlg = false;
        }
        return false;
    }
    if (ticked)
        FShowDlg = false;
    return true;
}

bool TCaParamTemplateCommand::CopyTemplate(TCaComponent* ASource, TCaComponent* ATarget)
{
    if (!HostsAgree(ASource, ATarget))
        return false;
    for (int i = 0; i < FTemplate->GetCount(); ++i)
        CopyEntry(ASource, ATarget, i);
    return true;
}

void TCaParamTemplateCommand::CopyEntry(TCaComponent* ASource, TCaComponent* ATarget, int AIndex)
{
    const QString code = FTemplate->GetCode(AIndex);
    auto* holder = dynamic_cast<TCaComponent*>(FTemplate->FindItem(FTemplate->GetIDPath(AIndex)));
    // An entry may belong to a sub-component of the source. Its counterpart is then sought by name
    // directly under the target, and the entry is skipped if there is none. A holder that cannot
    // be found falls back to the source itself.
    const bool fromSub = holder && holder != ASource;
    TCaComponent* from = fromSub ? holder : ASource;
    TCaComponent* target = fromSub ? SubCompNamed(ATarget, holder->GetName()) : ATarget;
    if (!target || !from->GetParamList() || !target->GetParamList())
        return;
    TCaCompParam* src = from->GetParamList()->GetItemByCode(code);
    if (!src)
        return;
    TCaCompParamList* params = target->GetParamList();
    TCaCompParam* dst = params->GetItemByCode(code);
    if (dst) {
        if (!IsLoopCode(code))
            dst->SetParamExpr(src->GetParamExpr());
        dst->Assign(src);
    } else {
        // Created by class name so that the new parameter has the same derived class as the
        // source's.
        std::unique_ptr<TCaBaseItem> made = BaseItemFactory().CreateCaBaseItemByName(src->ClassName());
        auto* param = dynamic_cast<TCaCompParam*>(made.get());
        if (!param)
            return;
        param->Assign(src);
        param->SetOwner(params);
        // The unique_ptr owns the parameter until Add succeeds: a refused one is destroyed on
        // return, and an accepted one must be released or it would be deleted while still in the
        // list.
        if (params->Add(param) < 0)
            return;
        (void)made.release();
        dst = param;
        // Applies only to a result parameter newly added to a clamp or support sub-component: the
        // owner's flag for calculating that kind is switched on, provided the owner has it.
        if (fromSub && src->GetGroup() == u"计算结果") {
            auto* owner = dynamic_cast<TCaComponent*>(target->GetOwner());
            if (target->GetName() == u"管卡")
                SetOwnerFlag(owner, QStringLiteral("是否计算管卡"));
            else if (target->GetName() == u"管道支架" || target->GetName() == u"支架")
                SetOwnerFlag(owner, QStringLiteral("是否计算支架"));
        }
    }
    if (IsLoopCode(code)) {
        const QString path = LoopIDPath(src->GetParamExpr());
        if (!path.isEmpty())
            dst->SetParamExpr(path);
    } else if (code == u"位置") {
        target->SetLocation(from->GetLocation());
    }
    // The change is announced, calculated and summarised in this order before the vertical pipes
    // take their values from the target.
    target->Notify(target, upMsg);
    (void)target->Calc();
    target->RebuildCompSummary(true, true);
    PassToVerticalPipes(target);
}

void TCaParamTemplateCommand::PassToVerticalPipes(TCaComponent* ALine)
{
    if (ALine->GetDigitizerType() != tdtLines || !ALine->GetParamList())
        return;
    TCaCompParamList* own = ALine->GetParamList();
    for (const QString& path : ALine->GetVerticalSubCompList()) {
        auto* pipe = dynamic_cast<TCaComponent*>(FTemplate->FindItem(path));
        // A vertical pipe follows the line only if their trimmed names match; one with another
        // name keeps its own values.
        if (!pipe || !pipe->GetParamList() || pipe->GetName().trimmed() != ALine->GetName().trimmed())
            continue;
        TCaCompParamList* theirs = pipe->GetParamList();
        // AExpr receives the trimmed expression and is used only on true. "N1 " against "N1"
        // counts as no difference, and a blank expression never overwrites the pipe's.
        const auto differs = [&](const QString& ACode, QString& AExpr) {
            TCaCompParam* mine = own->GetItemByCode(ACode);
            TCaCompParam* other = theirs->GetItemByCode(ACode);
            if (!mine || !other)
                return false;
            AExpr = mine->GetParamExpr().trimmed();
            return !AExpr.isEmpty() && AExpr != other->GetParamExpr().trimmed();
        };
        // A true result from differs guarantees that both parameters exist, so the item is used
        // without a null test. A loop missing from the lists leaves the pipe as it is.
        for (const QString& code : {QStringLiteral("系统编号"), QStringLiteral("回路")}) {
            QString expr;
            if (differs(code, expr))
                if (const QString loop = LoopIDPath(expr); !loop.isEmpty())
                    theirs->GetItemByCode(code)->SetParamExpr(loop);
        }
        if (QString expr; differs(QStringLiteral("配线形式"), expr))
            theirs->GetItemByCode(QStringLiteral("配线形式"))->SetParamExpr(own->GetParamExprByCode(QStringLiteral("配线形式")));
        // Written without comparing the old value, provided the line's parameter has an input type
        // other than pitCommon and the pipe has the parameter too.
        TCaCompParam* count = own->GetItemByCode(QStringLiteral("根数"));
        if (count && count->GetParamInputType() != pitCommon && theirs->GetItemByCode(QStringLiteral("根数")))
            theirs->GetItemByCode(QStringLiteral("根数"))->SetParamExpr(count->GetParamExpr());
        (void)theirs->Calc();
    }
}
