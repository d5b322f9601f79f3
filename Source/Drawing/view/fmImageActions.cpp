// The drawing view's action list, its context menu and the rules by which the menu decides,
// each time it opens, which items show. Items are only shown or hidden, never disabled; every
// handler checks its own condition again.
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/geometry/unCaBaseShape.h"
#include "BusiModel/geometry/unCaComplexPoint.h"
#include "BusiModel/shapes/unCaNote.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/view/fmImage.h"
#include <QAction>
#include <QMenu>

namespace {

using THandler = void (TfrmImage::*)();

// One row per action. CreateActionList turns it into a QAction, so adding an action means adding a
// row here and, if it belongs in the context menu, another in MenuRows.
struct TActionRow {
    // Becomes the object name and the key in FActions. Action() finds the row by this exact text,
    // so a rename must also reach MenuRows and the names used in popMenuImagePopup.
    const char* Name;
    // Kept on the action as the dynamic property "Category"; an empty text is stored as it is.
    const char* Category;
    const char* Caption;
    // May be null, as for actShowLegend and actTestShadow; triggering such an action then calls no
    // handler.
    THandler Handler;
    // A checkable action shows a state that the menu rules or its handler set. The click itself
    // does not change it, see the lambda in CreateActionList.
    bool Checkable;
};

// clang-format off
const TActionRow ActionRows[] = {
    {"actAddPoint", "Shape", "增加点", &TfrmImage::actAddPointExecute, false},
    {"actProperty", "Component", "属性", &TfrmImage::actPropertyExecute, false},
    {"actHide", "Shape", "隐藏", &TfrmImage::actHideExecute, false},
    {"actMove", "Shape", "移动", &TfrmImage::actMoveExecute, false},
    {"actDeletePoint", "Shape", "删除点", &TfrmImage::actDeletePointExecute, false},
    {"actNewSection", "Section", "增加图形", &TfrmImage::actNewSectionExecute, false},
    {"actShowLabel", "Label", "显示标签", &TfrmImage::actShowLabelExecute, true},
    {"actContinueWith", "Section", "继续画", &TfrmImage::actContinueWithExecute, false},
    {"actSubstractSection", "Section", "扣除的面积", &TfrmImage::actSubstractSectionExecute, false},
    {"actEditLabel", "Label", "编辑标签", &TfrmImage::actEditLabelExecute, false},
    {"actHideLabel", "Label", "隐藏标签", &TfrmImage::actHideLabelExecute, false},
    {"actLock", "Shape", "锁定", &TfrmImage::actLockExecute, true},
    {"actAddMorePoint", "Shape", "增加更多点", &TfrmImage::actAddMorePointExecute, false},
    {"actShowLegend", "Shape", "显示图例", nullptr, false},
    {"actCopy", "Shape", "复制", &TfrmImage::actCopyExecute, false},
    {"actPaste", "Shape", "粘贴", &TfrmImage::actPasteExecute, false},
    {"actDeleteSection", "Shape", "删除图形", &TfrmImage::actDeleteSectionExecute, false},
    {"actBreak", "Shape", "拆分", &TfrmImage::actBreakExecute, false},
    {"actStop", "Shape", "停止", &TfrmImage::actStopExecute, false},
    {"actSendtoBack", "Shape", "置于底层", &TfrmImage::actSendtoBackExecute, false},
    {"actBringtoFront", "Shape", "置于顶层", &TfrmImage::actBringtoFrontExecute, false},
    {"actGotoItem", "Shape", "构件表", &TfrmImage::actGotoItemExecute, false},
    {"actArcPoint", "Shape", "弧形点", &TfrmImage::actArcPointExecute, true},
    {"actArcProperties", "Shape", "弧形点属性", &TfrmImage::actArcPropertiesExecute, false},
    {"actSegmentEdit", "Shape", "线段长度", &TfrmImage::actSegmentEditExecute, false},
    {"actVerticalLength", "Shape", "垂直管线设置", &TfrmImage::actVerticalLengthExecute, false},
    {"actEditNote", "Label", "编辑便签", &TfrmImage::actEditNoteExecute, false},
    {"actHideNote", "Label", "隐藏便签", &TfrmImage::actHideNoteExecute, false},
    {"actDeleteNote", "Label", "删除便签", &TfrmImage::actDeleteNoteExecute, false},
    {"actSelectAll", "Shape", "全选", &TfrmImage::actSelectAllExecute, false},
    {"actDeleteObjects", "", "删除图形", &TfrmImage::actDeleteObjectsExecute, false},
    {"actFlipCopyObjects", "", "镜像复制", &TfrmImage::actFlipCopyObjectsExecute, false},
    {"actMerge", "Shape", "合并", &TfrmImage::actMergeExecute, false},
    {"actShadowManualDispose", "", "手动布置", &TfrmImage::actShadowManualDisposeExecute, false},
    {"actShadowAreaDispose", "", "设置布置规则", &TfrmImage::actShadowAreaDisposeExecute, false},
    {"actShadowNumberDispose", "", "数量布置", &TfrmImage::actShadowNumberDisposeExecute, false},
    {"actPatchCopy", "", "批量复制", &TfrmImage::actPatchCopyExecute, false},
    {"actTestShadow", "", "actTestShadow", nullptr, false},
    {"actNewRegionShape", "RegionDefine", "actNewRegionShape", &TfrmImage::actNewRegionShapeExecute, false},
    {"actStopPaste", "Shape", "actStopPaste", &TfrmImage::actStopPasteExecute, false},
    {"actResetLocation", "Section", "重置位置属性", &TfrmImage::actResetLocationExecute, false},
    {"actSelComponents", "Component", "批量选中构件", &TfrmImage::actSelComponentsExecute, false},
    {"actBatchLoop", "", "批量修改构件系统编号", &TfrmImage::actBatchLoopExecute, false},
    {"actChangeToDigitizer", "Shape", "actChangeToDigitizer", &TfrmImage::actChangeToDigitizerExecute, false},
    {"actBatchModifyParam", "Component", "批量修改布置参数", &TfrmImage::actBatchModifyParamExecute, false},
    {"actSummaryQty", "Component", "查看工程量", &TfrmImage::actSummaryQtyExecute, false},
    {"actLookupText", "", "actLookupText", &TfrmImage::actLookupTextExecute, false},
    {"actPickCADWord", "", "actPickCADWord", &TfrmImage::actPickCADWordExecute, false},
    {"actZoom", "", "图标缩放", &TfrmImage::actZoomExecute, true},
    {"actIsMark", "", "显示标注", &TfrmImage::actIsMarkExecute, false},
    {"actBlackOrWhite", "", "保留CAD原图色彩", &TfrmImage::actBlackOrWhiteExecute, true},
    {"actDisplaySelectedLayer", "CADEdit", "显示选中图元的图层", &TfrmImage::actDisplaySelectedLayerExecute, false},
    {"actHideSelectedLayer", "CADEdit", "隐藏选中图元的图层", &TfrmImage::actHideSelectedLayerExecute, false},
    {"actDisplayAllLayer", "CADEdit", "图层全开", &TfrmImage::actDisplayAllLayerExecute, false},
    {"actHideAllLayer", "CADEdit", "图层全关", &TfrmImage::actHideAllLayerExecute, false},
    {"actRemoveSummaryQty", "Component", "不计工程量", &TfrmImage::actRemoveSummaryQtyExecute, true},
    {"actGoogleZoomIn", "", "", &TfrmImage::actGoogleZoomInExecute, false},
    {"actGoogleZoomOut", "", "", &TfrmImage::actGoogleZoomOutExecute, false},
    {"actGoogleUp", "", "", &TfrmImage::actGoogleUpExecute, false},
    {"actGoogleDown", "", "", &TfrmImage::actGoogleDownExecute, false},
    {"actGoogleLeft", "", "", &TfrmImage::actGoogleLeftExecute, false},
    {"actGoogleRight", "", "", &TfrmImage::actGoogleRightExecute, false},
    {"actGoogleLastEntityExecute", "", "", &TfrmImage::actGoogleLastEntityExecute, false},
    {"actAddStartPoint", "", "设置起点", &TfrmImage::actAddStartPointExecute, false},
    {"actDeleteStartPoint", "", "取消起点", &TfrmImage::actDeleteStartPointExecute, false},
    {"actShear", "Shape", "剪断\r\n", &TfrmImage::actShearExecute, false},
    {"actShowLineComp", "Component", "查看配线状况", &TfrmImage::actShowLineCompExecute, false},
    {"actSetParamTemplate", "", "批量设置属性", &TfrmImage::actSetParamTemplateExecute, false},
    {"actSelectComp", "Shape", "区域框选构件", &TfrmImage::actSelectCompExecute, false},
    {"actPipeCrossing", "Component", "管道跨越", &TfrmImage::actPipeCrossingExecute, false},
    {"actBatchVerticalPipeSetting", "", "批量设置垂直管线", &TfrmImage::actBatchVerticalPipeSettingExecute, false},
    {"actToobarSetting", "", "显示/隐藏工具栏", &TfrmImage::actToobarSettingExecute, false},
    {"actAddToToolBar", "", "添加常用选项至工具栏", &TfrmImage::actAddToToolBarExecute, false},
    {"actDefaultToolSetting", "", "默认工具栏布局", &TfrmImage::actDefaultToolSettingExecute, false},
    {"actShowLXRemark", "", "标记有算支架的构件", &TfrmImage::actShowLXRemarkExecute, true},
    {"actRestoreLastLayer", "CADEdit", "恢复上一次隐藏图层", &TfrmImage::actRestoreLastLayerExecute, false},
    {"actwiringSituation", "", "actwiringSituation", &TfrmImage::actwiringSituationExecute, true},
    {"actDeleteCADEntity", "CADEdit", "actDeleteCADEntity", &TfrmImage::actDeleteCADEntityExecute, false},
    {"actCopyCADEntity", "CADEdit", "actCopyCADEntity", &TfrmImage::actCopyCADEntityExecute, false},
    {"actMoveCADEntity", "CADEdit", "actMoveCADEntity", &TfrmImage::actMoveCADEntityExecute, false},
    {"actAddCADLine", "CADEdit", "actAddCADLine", &TfrmImage::actAddCADLineExecute, false},
    {"actPruneCADLine", "CADEdit", "actPruneCADLine", &TfrmImage::actPruneCADLineExecute, false},
    {"actExtendCADLine", "CADEdit", "actExtendCADLine", &TfrmImage::actExtendCADLineExecute, false},
    {"actDisplayAllCADEntity", "CADEdit", "图元全开", &TfrmImage::actDisplayAllCADEntityExecute, false},
    {"actHideCADEntity", "CADEdit", "actHideCADEntity", &TfrmImage::actHideCADEntityExecute, false},
    {"actRestoreLastEntity", "CADEdit", "actRestoreLastEntity", &TfrmImage::actRestoreLastEntityExecute, false},
    {"actModifyEntityLayer", "CADEdit", "actModifyEntityLayer", &TfrmImage::actModifyEntityLayerExecute, false},
};

// The context menu top to bottom: an item and the action it carries with the text it shows
// ("" keeps the action's caption), a separator ("-"), or a submenu ("{" name caption, its
// items, "}").
struct TMenuRow {
    // The name under which FMenuItems keeps the item. It differs from the action's name, so
    // "miCopy" is the menu entry and "actCopy" the action behind it.
    const char* Item;
    // Must name a row of ActionRows unless it is null. In a "{" row it holds the submenu's own
    // name instead, and in a plain item null means that no action stands behind it, as for
    // NResvLenSet.
    const char* Action;
    const char* Caption;
};

// Braces must balance, because CreateImageMenu keeps a stack of open menus. NShadow, for example,
// holds N7 and the nested N12, which in turn holds N14 and N9, and two "}" rows close them.
// CutPicture and ReplaceSpec have no items here; popMenuImagePopup calls the methods that deal
// with their contents.
const TMenuRow MenuRows[] = {
    {"miStopRecording", "actStop", "停止(Esc)"}, {"-", nullptr, nullptr},
    {"miEditDigitizer", "actProperty", ""}, {"miHide", "actHide", ""}, {"miMoveSegment", "actMove", ""},
    {"miEditLabel", "actEditLabel", ""}, {"miLock", "actLock", ""}, {"miShowSectionLabel", "actShowLabel", "显示标注"},
    {"miHideLabel", "actHideLabel", ""}, {"miShowLegend", "actShowLegend", ""}, {"-", nullptr, nullptr},
    {"miContinue", "actAddMorePoint", "继续画更多点"}, {"miNewSection", "actNewSection", ""}, {"-", nullptr, nullptr},
    {"miCopy", "actCopy", ""}, {"miPaste", "actPaste", ""}, {"N16", "actPatchCopy", "连续复制"},
    {"StopPaste", "actStopPaste", "停止粘贴"}, {"N6", "actFlipCopyObjects", ""}, {"-", nullptr, nullptr},
    {"miDeleteNode", "actDeletePoint", ""}, {"miDelete", "actDeleteObjects", "删除图形(Delete)"},
    {"N24", "actDeleteStartPoint", ""}, {"-", nullptr, nullptr},
    {"miAddNode", "actAddPoint", ""}, {"N23", "actAddStartPoint", ""}, {"-", nullptr, nullptr},
    {"miShear", "actShear", "剪断"}, {"miBreak", "actBreak", ""}, {"miArcNode", "actArcPoint", ""}, {"-", nullptr, nullptr},
    {"miMerge", "actMerge", ""}, {"-", nullptr, nullptr},
    {"miSegmentEdit", "actSegmentEdit", ""}, {"-", nullptr, nullptr},
    {"miVerticalLength", "actVerticalLength", ""}, {"-", nullptr, nullptr},
    {"N27", "actSetParamTemplate", ""}, {"N19", "actResetLocation", ""}, {"-", nullptr, nullptr},
    {"miEditNote", "actEditNote", ""}, {"miHideNote", "actHideNote", ""}, {"miDeleteNote", "actDeleteNote", ""},
    {"-", nullptr, nullptr},
    {"miContinueWith", "actContinueWith", ""},
    {"{", "miOrder", "叠放次序"}, {"miBringToFront", "actBringtoFront", ""}, {"miSendToBack", "actSendtoBack", ""}, {"}", nullptr, nullptr},
    {"miGotoItem", "actGotoItem", ""}, {"miArcProperties", "actArcProperties", ""}, {"-", nullptr, nullptr},
    {"{", "CutPicture", "转到其他图纸"}, {"}", nullptr, nullptr}, {"-", nullptr, nullptr},
    {"N20", "actSelComponents", ""}, {"SelectMode", "actSelectComp", ""}, {"actBatchLoop1", "actBatchLoop", ""},
    {"N15", "actBatchModifyParam", ""}, {"N29", "actBatchVerticalPipeSetting", ""}, {"-", nullptr, nullptr},
    {"actSummaryQty1", "actSummaryQty", ""}, {"miShowLineComp", "actShowLineComp", ""},
    {"RemoveSummaryQty", "actRemoveSummaryQty", ""}, {"-", nullptr, nullptr},
    {"NResvLenSet", nullptr, "预留长度设置"},
    {"{", "NShadow", "生成影子"}, {"N7", "actShadowManualDispose", ""},
        {"{", "N12", "区域布置"}, {"N14", "actShadowNumberDispose", "按数量布置"}, {"N9", "actShadowAreaDispose", "按间距布置"}, {"}", nullptr, nullptr},
    {"}", nullptr, nullptr},
    {"ChangeToDigitizer", "actChangeToDigitizer", "脱离母体"}, {"LookupText", "actLookupText", "查找CAD文字(Ctrl+F)"},
    {"PickCADWord", "actPickCADWord", "提取CAD文字(Ctrl+C+点选)"},
    {"{", "LayerOption", "图层隐藏/显示"}, {"DisplaySelectedLayer", "actDisplaySelectedLayer", ""},
        {"HideSelectedLayer", "actHideSelectedLayer", ""}, {"DisplayAllLayer", "actDisplayAllLayer", ""},
        {"HideAllLayer", "actHideAllLayer", ""}, {"restoreLastLayer", "actRestoreLastLayer", ""}, {"}", nullptr, nullptr},
    {"{", "EntityOption", "图元隐藏/显示"}, {"miHideCADEntity", "actHideCADEntity", "隐藏选中的图元"},
        {"actDisplayCADEntity", "actDisplayAllCADEntity", ""}, {"RestoreLastEntity", "actRestoreLastEntity", "恢复上一次隐藏图元"},
        {"}", nullptr, nullptr},
    {"{", "ReplaceSpec", "更换规格"}, {"}", nullptr, nullptr},
    {"N28", "actPipeCrossing", ""},
};
// clang-format on

std::vector<TObject*> AsObjects(const TCaShapeRefList& AList) { return {AList.begin(), AList.end()}; }

} // namespace

// Returns null for an unknown name. The helpers in popMenuImagePopup use the result without a
// test, so the names passed there must match ActionRows exactly.
QAction* TfrmImage::Action(const QString& AName) const { return FActions.value(AName, nullptr); }

// Looks up by item name, not action name. For a submenu the result is the action that represents
// it in its parent menu, so hiding that action hides the whole submenu.
QAction* TfrmImage::MenuItem(const QString& AName) const { return FMenuItems.value(AName, nullptr); }

// Builds the actions first and the menu second, because each menu row looks its action up by name.
void TfrmImage::CreateActionList()
{
    // FActions serves lookup by name, while FActionList keeps the order of the table.
    for (const TActionRow& row : ActionRows) {
        auto* action = new QAction(QString::fromUtf8(row.Caption), this);
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setProperty("Category", QString::fromLatin1(row.Category));
        action->setCheckable(row.Checkable);
        const THandler handler = row.Handler;
        // The handler is captured by value as a member pointer, so the one lambda serves every
        // row. With a checkable action, Qt has already flipped the mark when triggered arrives: an
        // unchecked action comes in with AChecked true and is set back to false before the handler
        // runs, which therefore sees the state from before the click.
        connect(action, &QAction::triggered, this, [this, action, handler](bool AChecked) {
            // The check mark is the menu's and the handlers': a click does not flip it.
            if (action->isCheckable())
                action->setChecked(!AChecked);
            if (handler)
                (this->*handler)();
        });
        FActions.insert(action->objectName(), action);
        FActionList.push_back(action);
    }
    // Has to follow the loop above: CreateImageMenu reads the text and state of each action it
    // finds in FActions, and an action not yet entered there would come back as null.
    CreateImageMenu();
    // The CAD menu already has its items at this point; the one whose object name is "Stop" is
    // picked out and tied to StopClick.
    for (QAction* item : CADPopMenu->actions())
        if (item->objectName() == QLatin1String("Stop"))
            connect(item, &QAction::triggered, this, &TfrmImage::StopClick);
}

// Walks MenuRows once and builds popMenuImage from it. Each item with an action gets a separate
// QAction that mirrors the shared one, so that the menu can show its own caption, such as "剪断" for
// actShear, without altering the action's text.
void TfrmImage::CreateImageMenu()
{
    // The last entry is the menu being filled. popMenuImage stays at the bottom; "{" pushes a
    // submenu and "}" returns to its parent. One "}" too many would empty the stack and make the
    // next back() undefined.
    std::vector<QMenu*> menus{popMenuImage};
    popMenuImage->setObjectName(QStringLiteral("popMenuImage"));
    for (const TMenuRow& row : MenuRows) {
        QMenu* menu = menus.back();
        const QString item = QString::fromLatin1(row.Item);
        if (item == QLatin1String("-")) {
            menu->addSeparator();
        } else if (item == QLatin1String("{")) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(row.Caption));
            sub->setObjectName(QString::fromLatin1(row.Action));
            // The submenu and its menuAction are two objects. Both get the same name, and it is
            // the menuAction that goes into FMenuItems, since that is what is shown or hidden.
            sub->menuAction()->setObjectName(sub->objectName());
            FMenuItems.insert(sub->objectName(), sub->menuAction());
            menus.push_back(sub);
        } else if (item == QLatin1String("}")) {
            menus.pop_back();
        } else if (!row.Action) {
            // An item of its own, whose handler the menu question sets.
            auto* mi = new QAction(QString::fromUtf8(row.Caption), menu);
            mi->setObjectName(item);
            menu->addAction(mi);
            FMenuItems.insert(item, mi);
        } else {
            QAction* action = Action(QString::fromLatin1(row.Action));
            const QString caption = QString::fromUtf8(row.Caption);
            // An empty caption takes the action's text at this moment. follow does not copy text,
            // so a later change of the action's caption does not reach the menu item.
            auto* mi = new QAction(caption.isEmpty() ? action->text() : caption, menu);
            mi->setObjectName(item);
            menu->addAction(mi);
            // Copies visibility and check state from the action to its menu item. This is why
            // popMenuImagePopup can set the actions and leave most menu items alone.
            const auto follow = [action, mi] {
                mi->setVisible(action->isVisible());
                mi->setCheckable(action->isCheckable());
                mi->setChecked(action->isChecked());
            };
            // The first call brings the item in line at once, since changed is emitted only on
            // later changes. With mi as the context object, the connection ends when the item is
            // destroyed.
            follow();
            connect(action, &QAction::changed, mi, follow);
            // A click on a checkable item flips the item's own mark first. follow puts it back to
            // the action's state, and trigger then runs the action's lambda, so the handler alone
            // decides on the new mark.
            connect(mi, &QAction::triggered, action, [action, follow] {
                follow();
                action->trigger();
            });
            FMenuItems.insert(item, mi);
        }
    }
    // Visibility is worked out at each opening, before the menu appears, so it reflects the
    // selection and mode of that moment.
    connect(popMenuImage, &QMenu::aboutToShow, this, &TfrmImage::popMenuImagePopup);
}

// Ends the pick mode only; unlike ClearPickState it leaves FLookupList as it is.
void TfrmImage::StopClick() { CaImageMediator().SetPickupMetafileState(pmNone); }

// True when the clipboard object exists and holds at least one item, or when a mirror copy is
// running. In that second case an empty or absent clipboard does not matter.
bool TfrmImage::IsClipboardReady() const
{
    return (FCaClipBoard && FCaClipBoard->CopyItemList().Count() > 0) || CaImageMediator().GetOpFunc() == opFlipCopy;
}

// Reads the selection and the mode once, derives flags from them and then sets the visibility of
// each action. Where a rule needs more than these flags it asks the mediator. Changes to an action
// reach its menu item through follow; items without an action and submenus are set directly with
// showItem.
void TfrmImage::popMenuImagePopup()
{
    TCaImageMediator& m = CaImageMediator();
    const TOpFunc op = m.GetOpFunc();
    // Batch copying hides most commands, which is why !patch recurs in the rules below. Mirror
    // copying has its own flag because it affects only the delete and stop-paste rules directly.
    const bool patch = op == opPatchCopy;
    const bool flip = op == opFlipCopy;
    const bool drawing = m.GetInDrawing();
    TCaBluePrint* const page = m.GetCurBluePrint();

    TCaShapeRefList selected;
    // Counts of selected regions, notes and shadows. Without a current page they stay 0 and the
    // shape list stays empty, so the rules below see an empty selection.
    int R = 0, Nn = 0, W = 0;
    TCaBaseShape* firstNote = nullptr;
    if (page) {
        selected = page->CurSelectedShapeList();
        R = int(page->CurSelectedRegionShapeList().size());
        const TCaShapeRefList& notes = page->CurSelectedNoteList();
        Nn = int(notes.size());
        firstNote = notes.empty() ? nullptr : notes.front();
        W = int(page->CurSelectedShadowShapeList().size());
    }
    const int S = int(selected.size());
    const bool shapes = S >= 1;
    bool noteShapeSelected = false;
    for (TCaBaseShape* s : selected)
        noteShapeSelected = noteShapeSelected || m.IsShapeNote(s);
    // One note with no shape or region beside it. Selected shadows are not looked at here, so a
    // note plus a shadow still counts as a single note.
    const bool singleNote = Nn == 1 && S == 0 && R == 0;
    // Makes the selected note the current one before AllowEditNote, AllowHideNote and
    // AllowDeleteNote are asked further down.
    if (singleNote)
        m.SetCurrentNote(dynamic_cast<TCaNote*>(firstNote));
    // Exactly one shape or one region, with no note or shadow. S = 1, R = 0 and S = 0, R = 1 both
    // qualify; S = 1, R = 1 does not.
    const bool single = S + R == 1 && Nn == 0 && W == 0;
    TCaBaseShape* shape = nullptr;
    TCaComponent* comp = nullptr;
    // These describe the component of a single selection. With several objects selected they stay
    // false, so the !crossing and !slanted conditions below hold back nothing in that case.
    bool virtualPipe = false, crossing = false, slanted = false, onePoint = false;
    if (single) {
        // The mediator's current shape comes first and the selected one is the fallback. For a
        // lone region there is no fallback, so shape, and with it comp, can still be null even
        // though single is true.
        shape = m.GetCurBaseShape();
        if (!shape && S == 1)
            shape = selected.front();
        comp = shape ? m.GetCaComponent(shape) : nullptr;
        if (comp) {
            virtualPipe = comp->GetName() == QStringLiteral("虚拟管道");
            crossing = comp->GetIsCrossingPipe();
            slanted = comp->GetCompDirect() == cdSlant;
            onePoint = comp->GetPointCount() == 1;
        }
    }
    const bool regions = R > 0;
    const bool shadows = W > 0;
    const bool notes = Nn > 0;
    const bool shapesOrRegions = S > 0 || R > 0;
    const bool nothingSelected = !shapesOrRegions && !shadows && !notes;
    // Two ways to be allowed: one object judged by its shape, or at least two shapes and nothing
    // else judged together. Three shapes take the second way; two shapes and a region take neither
    // and the flag stays false. A selected note shape rules out both.
    bool propertyAllowed = false;
    if (single && !noteShapeSelected)
        propertyAllowed = m.AllowShowShapeProperty(shape);
    else if (!noteShapeSelected && S >= 2 && R == 0 && Nn == 0 && W == 0)
        propertyAllowed = m.AllowShowCompsProperty(AsObjects(selected));
    const bool startAllowed = m.AllowSetStartPoint(shape);
    // Requires a page, a CAD drawing and the layout named "模型". The text search, layer and entity
    // entries below depend on it, and it also guards their use of page.
    const bool cadModel = page && IsCAD() && page->GetLayout() == QStringLiteral("模型");
    // Can be true only if comp is set, which the two start-point rules rely on when they call
    // comp->GetStartPointIndex(). The virtual pipe is matched here by part of its name, whereas
    // virtualPipe wants the exact name.
    const bool trayLike = m.IsShapeLine(shape) && comp
                          && (comp->GetCompSubClass().contains(QStringLiteral("线槽"))
                              || comp->GetName().contains(QStringLiteral("虚拟管道"))
                              || comp->GetCompSubClass().contains(QStringLiteral("桥架")));
    const std::vector<TObject*> selectedObjects = AsObjects(selected);

    // Returns the visibility it has just set, so that a rule can be passed on to check or kept in
    // a variable, as copyShown, toBack and toFront are.
    const auto show = [this](const char* AName, bool AVisible) {
        QAction* action = Action(QString::fromLatin1(AName));
        action->setVisible(AVisible);
        return AVisible;
    };
    const auto check = [this](const char* AName, bool AChecked) { Action(QString::fromLatin1(AName))->setChecked(AChecked); };
    // For entries that have no action of their own to follow, namely the submenus and NResvLenSet.
    const auto showItem = [this](const char* AName, bool AVisible) {
        MenuItem(QString::fromLatin1(AName))->setVisible(AVisible);
    };

    show("actProperty", propertyAllowed && !patch);
    show("actHide", m.IsAllowHideSelectedShape() && !patch);
    show("actMove", m.AllowShowMove());
    // Shows and checks in one step: show runs first, and its result cuts the rest short. A hidden
    // action is thereby also unchecked, and GetLocked is reached only with a shape.
    check("actLock", show("actLock", m.AllowLockShape(shape) && single && !patch) && shape && shape->GetLocked());
    // Same pattern as for the lock: AllowCheckedLabel is asked only if the label entry is shown,
    // otherwise the mark is cleared.
    check("actShowLabel", show("actShowLabel", m.AllowShowLabel(&selectedObjects) && !patch && !notes && shapes)
                              && m.AllowCheckedLabel(&selectedObjects));
    show("actEditLabel", m.AllowEditLabel() && !patch);
    show("actHideLabel", m.AllowHideLabel() && !patch);
    show("actShowLegend", m.AllowShowLegend(shape) && single && !patch);
    show("actAddMorePoint", m.AllowAddMorePoint(shape) && single && !patch && !crossing && !slanted);
    // Hidden at each opening whatever the selection is; the action itself still exists and can be
    // triggered from elsewhere.
    show("actNewSection", false);
    // Kept because the entry for picking CAD text further down gives way whenever copying is
    // offered.
    const bool copyShown = show("actCopy", shapesOrRegions && !notes && !drawing);
    show("actFlipCopyObjects", shapesOrRegions && !patch && !noteShapeSelected && !drawing && !crossing);
    show("actPatchCopy", shapesOrRegions && !patch && !drawing && !crossing);
    const bool clipboardReady = IsClipboardReady();
    // Paste and stop-paste split by mode. While batch copying with a filled clipboard, paste is
    // hidden and stop-paste may show. While mirror copying, the clipboard counts as ready, so both
    // may show unless a drawing is in progress.
    show("actPaste", m.AllowPasteShape(shape) && op != opPrePaste && clipboardReady && !patch && !drawing);
    show("actStopPaste", m.AllowPasteShape(shape) && clipboardReady && (patch || flip));
    show("actDeletePoint", m.AllowDeletePoint() && !slanted && !patch && !crossing && !onePoint);
    // The !singleNote part matters only when a shadow is selected along with one note, since a
    // single note already means no shape and no region. With W = 1 and Nn = 1 the general delete
    // entry is hidden.
    show("actDeleteObjects", (shapesOrRegions || shadows) && !patch && !flip && !singleNote && !drawing);
    // An index of -1 stands for no start point. Removing needs an index other than -1 and setting
    // needs exactly -1, so the two entries are not shown together.
    show("actDeleteStartPoint", trayLike && comp->GetStartPointIndex() != -1 && single && !patch);
    show("actAddPoint", m.AllowAddPoint(shape) && single && !slanted && !patch && !crossing);
    show("actAddStartPoint", trayLike && comp->GetStartPointIndex() == -1 && startAllowed && single && !patch);
    show("actShear", m.AllowShearShape(shape) && !patch && nothingSelected);
    show("actBreak", m.AllowBreakShape(shape) && single && !patch && !slanted && !crossing);
    // Merging is judged at the place where the mouse was pressed and at the current scale, not
    // from the selection.
    const TGPointF down = GetMouseDownPoint();
    show("actMerge", m.AllowMergeShape(float(down.x), float(down.y), float(GetScale())));
    show("actSegmentEdit", m.AllowSegmentEdit(shape) && single);
    show("actVerticalLength", m.AllowSetVerticalLength(shape) && single);
    // shapes and single together mean exactly one shape; a lone region has single true but S = 0
    // and is left out.
    show("actSetParamTemplate", shapes && single && !noteShapeSelected && !virtualPipe && !crossing);
    show("actResetLocation", shapes && !patch && !drawing);
    show("actEditNote", m.AllowEditNote() && singleNote);
    show("actHideNote", m.AllowHideNote() && singleNote);
    show("actDeleteNote", m.AllowDeleteNote() && singleNote);
    show("actContinueWith", m.AllowContinueWith(shape) && !patch && !slanted && !crossing);
    // A pending command keeps the stop entry visible even during batch copying. The four other
    // reasons to stop count only outside it.
    show("actStop", ((m.AllowStopDrawing(shape) || m.AllowStopShadowShape(shape) || m.AllowStopRegionShape(shape)
                      || m.AllowStopFuncState())
                     && !patch)
                        || m.GetCommand());
    const bool toBack = show("actSendtoBack", m.AllowSendtoBack(shape) && single && !patch);
    const bool toFront = show("actBringtoFront", m.AllowBringtoFront(shape) && single && !patch);
    // The submenu appears if at least one of its two entries does, so it does not open empty.
    showItem("miOrder", toBack || (toFront && !patch));
    bool arcChecked = false;
    const bool arcShown = show("actArcPoint", m.AllowArcPoint(shape));
    // The mark shows whether the last picked point is an arc point. If the entry is hidden, or the
    // point is of another type, arcChecked stays false and an old mark is removed.
    if (arcShown && shape)
        if (auto* point = dynamic_cast<TCaComplexPoint*>(shape->GetLastPickPoint()))
            arcChecked = point->GetIsArcPoint();
    check("actArcPoint", arcChecked);
    show("actArcProperties", m.AllowArcProperties(shape) && single);

    // The page list is rebuilt only if a move to another page is possible. Otherwise it keeps its
    // former contents, and the same flag hides CutPicture. Clearing comes first so that pages from
    // the previous opening do not remain.
    const bool otherPages = CanGoToOtherPage(selected);
    if (otherPages) {
        FBluePrintList.clear();
        FillOtherPageList(selected);
    }
    showItem("CutPicture", otherPages && !FBluePrintList.empty() && !patch && !drawing && !notes && !regions && !shadows);
    BuildOtherPageMenu();

    show("actSelComponents", m.AllowSelComponents() && !regions);
    show("actSelectComp", m.AllowSelComponents() && !patch && !drawing && !regions);
    for (const char* name : {"actBatchLoop", "actBatchModifyParam", "actSummaryQty"})
        show(name, shapes && !virtualPipe);
    // Meant for more than a lone shape: it shows for two shapes, and also for one shape selected
    // together with a region, note or shadow, because single is then false.
    show("actBatchVerticalPipeSetting", shapes && !single);
    show("actShowLineComp", m.IsShapeLine(shape) && comp
                                && (comp->GetCompSubClass().contains(QStringLiteral("线槽"))
                                    || comp->GetCompSubClass().contains(QStringLiteral("桥架")) || virtualPipe));
    // comp is null when several objects are selected, so the first selected component then answers
    // whether the quantity function applies.
    TCaComponent* const qtyComp = comp ? comp : m.GetFirstSelectedComponent();
    check("actRemoveSummaryQty",
          show("actRemoveSummaryQty", propertyAllowed && !patch && qtyComp && qtyComp->CanShowSummaryQtyFunc())
              && m.IsRemoveSummaryQtyChecked());
    // UpdateResvLenMenu stands last so that it runs only if the selection and mode already permit
    // the entry; its result makes the final decision.
    showItem("NResvLenSet", shapesOrRegions && !patch && !drawing && UpdateResvLenMenu());
    // The rule sits on the submenu as a whole. The three actions inside it are therefore switched
    // on without conditions of their own.
    showItem("NShadow", m.AllowShowShadowMemu(shape) && single && !slanted && !virtualPipe && !crossing);
    for (const char* name : {"actShadowManualDispose", "actShadowNumberDispose", "actShadowAreaDispose"})
        show(name, true);
    show("actChangeToDigitizer", m.AllowChangeToDigitizer(shape));
    show("actLookupText", cadModel && nothingSelected);
    // copyShown was set earlier in this method, so this line has to stay below the copy rule.
    show("actPickCADWord", FCaImageCADOper->CanPickCadWord() && !copyShown && nothingSelected);
    showItem("LayerOption", cadModel && nothingSelected);
    showItem("EntityOption", cadModel && nothingSelected);
    // The two entries that turn everything on need just the model layout. They stay available when
    // layerVisible is false, unlike the hiding entries below.
    show("actDisplayAllCADEntity", cadModel);
    show("actDisplayAllLayer", cadModel);
    // False also for a page without a layer list, which is tested before its visibility is read.
    const bool layerVisible = cadModel && page->GetLayersItemList() && page->GetLayersItemList()->GetLayerVisible();
    for (const char* name : {"actHideCADEntity", "actDisplaySelectedLayer", "actHideSelectedLayer", "actHideAllLayer"})
        show(name, layerVisible);
    // Restoring is offered only while something is remembered to restore; layers and entities have
    // separate lists.
    show("actRestoreLastLayer", cadModel && !FCaImageCADOper->PerdueLayerList().empty());
    show("actRestoreLastEntity", cadModel && !FCaImageCADOper->PerdueEntityList().empty());
    TCaComponentSet* set = m.GetCurCaComponetSet();
    // The set is tested before CanReplaceSize uses it. The submenu's contents are updated whenever
    // there is a set, even if this rule has just hidden the entry.
    showItem("ReplaceSpec", set && drawing && !patch && CanReplaceSize(set));
    if (set)
        UpdateReplaceSpecMenu(set);
    show("actPipeCrossing", CanPipeCrossing());
    // Opening the menu ends a drag of an object or a point. The reset comes after the rules, so
    // they are judged in the mode the menu was opened in; op still holds that mode.
    if (op == opDragObject || op == opDragPoint)
        m.SetOpFunc(opNone);
}
