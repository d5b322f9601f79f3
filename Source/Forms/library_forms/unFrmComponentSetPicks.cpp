// The panel's recognitions: which fit the selected set, and their hand-over to the CAD picks
// and recognition commands of the drawing view.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Forms/component_forms/unCaCompSetImageFormIntf.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include <QAction>
#include <QCoreApplication>

namespace {

// Sent to the drawing view before a recognition: load the real drawing of the page.
constexpr QEvent::Type WM_LoadRealDrawing = QEvent::Type(1132);

// Compared as whole strings by the caller, so a subclass that merely contains one of these names
// does not count.
const QStringList& CircuitSubClasses()
{
    static const QStringList classes = {
        QStringLiteral("电气配线"), QStringLiteral("电气配管"), QStringLiteral("导线-导管"), QStringLiteral("组合管线"),
        QStringLiteral("钢管"), QStringLiteral("硬质PVC管"), QStringLiteral("广播线"), QStringLiteral("电话线"),
        QStringLiteral("电话电缆"), QStringLiteral("射频传输电缆"), QStringLiteral("消防导线"), QStringLiteral("配管")};
    return classes;
}

} // namespace

void TfrmComponentSet::CreatePickActions()
{
    // Returns the handler for one pick mode. The mode is captured by value because the handler
    // outlives this call.
    const auto pick = [this](TPickupMetafile AMode) { return [this, AMode] { StartPick(AMode); }; };
    // The command name is turned into a QString owned by the handler, which passes it on at each
    // trigger.
    const auto command = [this](const char* AName) {
        return [this, name = QString::fromLatin1(AName)] { StartRecognitionCommand(name); };
    };
    actPickupFormCAD = NewAction("actPickupFormCAD", QStringLiteral("图例识别"), {}, 145, true, pick(pmPoint));
    actMultiplePick = NewAction("actMultiplePick", QStringLiteral("组合识别"), {}, 140, true, pick(pmMultiPoint));
    actDistinguishLineName =
        NewAction("actDistinguishLineName", QStringLiteral("识别CAD线构件名称"), {}, -1, false, pick(pmLine));
    actLinePick = NewAction("actLinePick", QStringLiteral("选择识别"), {}, 139, true, pick(pmLinePick));
    // The doubled ampersand shows as a single one; Qt would take a lone one as the mnemonic mark.
    actLinePickWithMarker =
        NewAction("actLinePickWithMarker", QStringLiteral("管线&&标识的识别"), {}, 143, true, pick(pmLinePickWithMarker));
    actLinePickWithColor =
        NewAction("actLinePickWithColor", QStringLiteral("按图层颜色识别"), {}, 141, true, pick(pmLinePickWithColor));
    actIdentifyCircuit = NewAction("actIdentifyCircuit", QStringLiteral("电气回路识别"), {}, 149, true,
                                   command("TCaIdentifyCircuitCommand"));
    actIdentifyWaterCircuit = NewAction("actIdentifyWaterCircuit", QStringLiteral("管道回路识别"), {}, 151, true,
                                        command("TCaIdentifyWaterCircuitCommand"));
    // Prepares the view as StartPick does, but hands over to the image form instead of setting a
    // pick mode. Without a form the click ends after the current drawing is stopped.
    actPickWithSplashHead = NewAction("actPickWithSplashHead", QStringLiteral("喷淋头及支管识别"), {}, 144, true, [this] {
        LoadRealDrawing();
        TCaImageMediator::GetInstance().StopDrawing(false);
        if (FImageFormEx)
            FImageFormEx->StartSplashHeadPick();
    });
    actDuctPick = NewAction("actDuctPick", QStringLiteral("风管&&标识识别"), {}, 159, true, pick(pmDuctPick));
    actIdentifyAirHose = NewAction("actIdentifyAirHose", QStringLiteral("风管自动识别"), QStringLiteral("风管自动识别"), 142,
                                   true, command("TCaIdentifyAirHoseCommand"));
    actIdentifyAirHoseCircuit = NewAction("actIdentifyAirHoseCircuit", QStringLiteral("风管回路识别"),
                                          QStringLiteral("风管回路识别"), 152, true,
                                          command("TCaIdentifyAirHoseCircuitCommand"));
    actIdentifyCasing =
        NewAction("actIdentifyCasing", QStringLiteral("识别穿墙套管"), {}, 161, true, command("TCaIdentifyCasingCommand"));
    // Must follow the creation of the actions, because the list is gathered from those the panel
    // already holds. They stay hidden until UpdateRecognitionActions shows the ones that fit.
    for (QAction* action : RecognitionActions())
        action->setVisible(false);
}

QList<QAction*> TfrmComponentSet::RecognitionActions() const
{
    // The recognitions are known by the tag in their data, so an action that carries this tag is
    // hidden together with them on each change of the set.
    QList<QAction*> result;
    for (QAction* action : actions())
        if (action->data().toInt() == RecognitionTag)
            result << action;
    return result;
}

bool TfrmComponentSet::IsModelSpace() const
{
    // No current page counts as not being model space. Otherwise the page must be a CAD page and
    // its layout must bear one of the two names exactly.
    const TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
    return page && page->IsCAD()
           && (page->GetLayout() == QStringLiteral("模型") || page->GetLayout() == QStringLiteral("klcf_M"));
}

void TfrmComponentSet::UpdateRecognitionActions(TCaComponentSet* X, bool AModelSpace)
{
    // Everything is hidden first, so nothing shown for the previous set survives, even when the
    // method returns early for a missing set.
    actAddToCustomCompStore->setVisible(false);
    actPropertiesEdit->setVisible(false);
    for (QAction* action : RecognitionActions())
        action->setVisible(false);
    // Its tool button stays hidden: the popups offer it beside the line recognitions.
    actDistinguishLineName->setVisible(false);
    if (!X)
        return;
    actAddToCustomCompStore->setVisible(true);
    actChangeIcon->setVisible(true);
    const QString spec = X->GetCompSpec();
    const QString category = X->GetCompCategory();
    const QString subClass = X->GetCompSubClass();
    const TDigitizerType type = X->GetDigitizerType();
    const TCaCompDirection direction = X->GetDirection();
    // Point sets get the point picks unless they are slanted. Outside model space neither this
    // branch nor the line branch applies, so the recognitions stay hidden.
    if (type == tdtPoint && direction != cdSlant && AModelSpace) {
        actPickupFormCAD->setVisible(true);
        actMultiplePick->setVisible(true);
        if (spec == QStringLiteral("消防") && subClass == QStringLiteral("水喷头"))
            actPickWithSplashHead->setVisible(true);
        // Also set to false for other subclasses; it does not depend on the sprinkler test above.
        actIdentifyCasing->setVisible(subClass == QStringLiteral("套管"));
    } else if (type == tdtLines && direction == cdHorizontal && AModelSpace) {
        actDistinguishLineName->setVisible(true);
        actLinePick->setVisible(true);
        actLinePickWithMarker->setVisible(true);
        // Duct categories get the three duct recognitions in place of the pick by layer colour.
        if (!category.contains(QStringLiteral("风管"))) {
            actLinePickWithColor->setVisible(true);
        } else {
            actDuctPick->setVisible(true);
            actIdentifyAirHoseCircuit->setVisible(true);
            actIdentifyAirHose->setVisible(true);
        }
        // The electrical circuit depends on the subclass alone, the water circuit on the
        // speciality and then the subclass or category. A horizontal line set of 通风空调 with
        // category 水管 thus gets the colour pick and the water circuit, but no duct recognition.
        actIdentifyCircuit->setVisible(CircuitSubClasses().contains(subClass));
        actIdentifyWaterCircuit->setVisible(
            spec == QStringLiteral("给排水") || (spec == QStringLiteral("消防") && subClass == QStringLiteral("消防管"))
            || (spec == QStringLiteral("通风空调") && category == QStringLiteral("水管")));
    }
    actPropertiesEdit->setVisible(true);
    // From here on only actAutoDisposeLine is decided, and model space plays no part. Sets that
    // are not lines, slanted sets, two specialities and the trays and trunking themselves are left
    // out.
    if (type != tdtLines || direction == cdSlant || spec == QStringLiteral("通风空调") || spec == QStringLiteral("给排水")
        || subClass.contains(QStringLiteral("线槽")) || subClass.contains(QStringLiteral("桥架")))
        return;
    TCaComponentSetList* sets = Sets();
    // One matching set in the list is enough. 桥架 may stand anywhere in the subclass, while 线槽 must
    // be the whole of it. A missing list ends the loop at once.
    for (int i = 0; sets && i < sets->Count(); ++i) {
        const QString other = sets->GetSet(i)->GetCompSubClass();
        if (other.contains(QStringLiteral("桥架")) || other == QStringLiteral("线槽")) {
            actAutoDisposeLine->setVisible(true);
            return;
        }
    }
}

// --- Hand-over ----------------------------------------------------------------------------------

void TfrmComponentSet::LoadRealDrawing()
{
    // Only a form that works on a CAD buffer has a real drawing to fetch; otherwise the call does
    // nothing, so callers need not check.
    if (!FImageFormEx || !FImageFormEx->GetIsCadBuffer())
        return;
    // The form is held by its interface, so the cast looks for the QObject behind it. sendEvent
    // delivers at once, which lets the event live on the stack and means the view has handled it
    // before the caller goes on.
    if (auto* view = dynamic_cast<QObject*>(FImageForm)) {
        QEvent message(WM_LoadRealDrawing);
        QCoreApplication::sendEvent(view, &message);
    }
}

void TfrmComponentSet::StartPick(TPickupMetafile AMode)
{
    // The drawing request goes out first, then the running operation is stopped, and only then is
    // the new pick mode set.
    LoadRealDrawing();
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    mediator.StopDrawing(false);
    mediator.SetPickupMetafileState(AMode);
}

void TfrmComponentSet::StartRecognitionCommand(const QString& AName)
{
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    // Unlike StartPick, this stops the current operation before asking for the real drawing. The
    // command itself is started by name through the mediator's callback.
    mediator.StopDrawing(false);
    LoadRealDrawing();
    // The callback may be unassigned; then the view has been prepared but no command starts. Its
    // result is ignored.
    if (mediator.SetBaseCADCommandEvent)
        (void)mediator.SetBaseCADCommandEvent(AName);
}
