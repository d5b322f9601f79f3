// The one-key identification run: every group of like device blocks whose block name is bound
// to a component set becomes point components of that set, all groups in one undo step.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include <QCoreApplication>

// ACadMsg is kept as a bare pointer. Mode 0 runs at once over the whole page; other modes only set
// the pick states and return, so the object must live until OneKeyIdentifyStart has read it.
void TCaImageCADOper::OneKeyIdentifyReady(int ADistinguishMode, bool AIsDuplicate, TCaCADMainEquipmentMsg* ACadMsg)
{
    FIsDuplicate = AIsDuplicate;
    FCadMainequipMsg = ACadMsg;
    TCaImageMediator* m = CaImageMediator();
    if (ADistinguishMode != 0) {
        if (m)
            m->SetPickupMetafileState(pmDoing);
        FLastPickState = pmOneKeyIdentify;
        return;
    }
    OneKeyIdentifyStart(nullptr);
    if (m)
        m->ShowLabelAfterCADPick();
}

// Without an area every group entity is a candidate. With one, only those whose mapped centre lies
// in it are placed, and the list is emptied in the closing steps.
void TCaImageCADOper::OneKeyIdentifyStart(TAreaPointList* AAearList)
{
    TCaImageMediator* m = CaImageMediator();
    TCaProject* prj = m ? m->GetDataObj() : nullptr;
    if (!prj || !FCadMainequipMsg)
        return;
    auto* sets = dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList());
    auto command = std::make_unique<TCaAddShapeUndoCommand>();
    command->SetImageMediator(m);
    command->SetCanUndo(true);
    // The command list takes ownership on the next line, so this pointer is the way to go on
    // filling the command. It must not be used once dropBarrier has run.
    TCaAddShapeUndoCommand* undo = command.get();
    TCaUndoCommandList::GetInstance().AddCommand(std::move(command));

    // A step that overwrote what cannot come back leaves no way back past it.
    const auto dropBarrier = [undo] {
        if (undo->IsBarrier())
            TCaUndoCommandList::GetInstance().DeleteAllCommands();
    };
    int placed = 0;
    int ignored = 0;
    const QList<QList<TObject*>>& groups = FCadMainequipMsg->FInsertList;
    ShowBusyProgress(QStringLiteral("正在识别点设备，请稍候...."), false, true);
    SetBusyProgressMax(int(groups.size()));
    // The closing steps run whatever happens, before an error goes on to the caller.
    const auto close = [&] {
        HideBusyProgress(true);
        if (AAearList)
            AAearList->clear();
        prj->Notify(this, downMsg);
        m->CalcProject();
        if (AfterDistiguishEvent)
            AfterDistiguishEvent();
        // placed counts the points found, hostless ones included: 5 points of which 2 lack a host
        // give placed 5 and ignored 2, hence the completion text with the hint about hosts.
        QString text;
        if (placed > 0) {
            text = QStringLiteral("识别完毕");
            if (ignored > 0)
                text += QStringLiteral("，存在无法布置的寄生构件，请先绘制宿主构件再识别");
            text += QStringLiteral("！");
        } else {
            text = QStringLiteral("没有识别任何构件！");
        }
        MessageDlg(text, mtInformation, MsgDlgButtons({mbOK}));
    };
    try {
        // All groups share one same-position index, so each group's overwrite also sees the
        // components the groups before it placed.
        BeginPlacingRun();
        TCaHashTableObject* index = sets ? sets->GetMainEquipHashTableList() : nullptr;
        const TCaCadToBitmapMap map = CanvasMap();
        for (const QList<TObject*>& group : groups) {
            // Stepped before the skips below, so that the bar also counts groups that place
            // nothing.
            StepBusyProgressBy(1);
            QCoreApplication::processEvents();
            if (group.isEmpty() || !index)
                continue;
            const auto* first = dynamic_cast<const TsgDXFInsert*>(group.first());
            // A group's inserts share their block name, apart from case, so the first one speaks
            // for all.
            auto* set = first ? dynamic_cast<TCaComponentSet*>(index->Find(InsertBlockName(first))) : nullptr;
            if (!set)
                continue;
            // DrawToGraphic32 takes no set but asks the mediator for the current one, so the
            // group's set is made current first.
            sets->SetCurrentCompSet(set);
            std::vector<QPointF> points;
            points.reserve(size_t(group.size()));
            for (TObject* o : group) {
                const auto* e = dynamic_cast<const TsgDXFEntity*>(o);
                if (!e)
                    continue;
                const TFRect& b = e->FBoxRect();
                // The box centre, for instance 20 for Left 10 and Right 30, is adjusted in CAD
                // units and then mapped to the canvas; the area is tested against the mapped
                // point.
                const QPointF cad = AdjustPosition(e, {b.Left + (b.Right - b.Left) / 2, b.Top + (b.Bottom - b.Top) / 2});
                const QPointF p = map.Map(cad.x(), cad.y());
                if (!AAearList || IsPointInArea(p, *AAearList))
                    points.push_back(p);
            }
            int groupIgnored = 0;
            // Handing over the shared command keeps DrawToGraphic32 from opening a step of its
            // own. It resets its ignore count on entry, hence the sum per group.
            DrawToGraphic32(points, groupIgnored, undo);
            ignored += groupIgnored;
            placed += int(points.size());
        }
    } catch (...) {
        // Ends the run first: this drops the shared index and makes the region path update that
        // DrawToGraphic32 puts off during a run.
        EndPlacingRun();
        dropBarrier();
        close();
        throw;
    }
    EndPlacingRun();
    dropBarrier();
    close();
}
