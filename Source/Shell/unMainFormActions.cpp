/*
 * Builds the main window's actions from one table and binds many of them to operations of the
 * drawing view, through a second table and a set of hand-written handlers. CreateActions must run
 * first, because AddDrawingViewHandlers looks the actions up in the manager it creates. A
 * triggered action passes through ActionManager1Execute, which ends a drawing in progress unless
 * the action may continue it, while its own work sits in the handler registered under its handler
 * name. Handlers share the mediator singleton and FImageView, and they test what they need when
 * they run, not when they are registered. Undo and redo meet in RunUndoStep, which holds back
 * forms, page refresh and panel workers around the change.
 */
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Drawing/splitter/fmLayers.h"
#include "Drawing/splitter/fmSpliter.h"
#include "Drawing/view/fmAskForDispose.h"
#include "Drawing/view/fmImage.h"
#include "Forms/checks/unFrmCheckForms.h"
#include "Platform/unShell.h"
#include "Shell/pages/fmPages.h"
#include "Shell/unCaActionManager.h"
#include "Shell/unCaShellImageView.h"
#include "Shell/unMainForm.h"
#include "Shell/unShellForms.h"
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>

namespace {

// Name is the key FindAction searches by, Handler the key SetHandler registers under. Keeping them
// apart lets two actions share one handler: actPipeYC carries actDuctExtensionExecute and
// actLineYC carries actMoveEndPointExecute, so one registration serves both actions of a pair.
struct TActionRow {
    const char* Name;
    // Holds UTF-8 text and is decoded as such in CreateActions; the other three columns are plain
    // ASCII and go through fromLatin1.
    const char* Caption;
    const char* Category;
    const char* Handler;
};

// The manager's actions in its order; a handler is named after its action but for three.
const TActionRow ActionRows[] = {
    {"actPartsLibrary", "构件库", "Prjmaintenance", "actPartsLibraryExecute"},
    {"actProjectSave", "保存", "File", "actProjectSaveExecute"},
    {"actProjectNew", "新建", "File", "actProjectNewExecute"},
    {"actAddPic", "添加图纸", "Project", "actAddPicExecute"},
    {"actPicRotateLeft", "左旋转", "PicDrawItem", "actPicRotateLeftExecute"},
    {"actPicRename", "重命名", "Project", "actPicRenameExecute"},
    {"actPicRenameBatch", "批重命名", "Project", "actPicRenameBatchExecute"},
    {"NavigateForwordActn", "前进", "Navigate", "NavigateForwordActnExecute"},
    {"NavigateBackActn", "后退", "Navigate", "NavigateBackActnExecute"},
    {"actProjectSummary", "概况", "Project", "actProjectSummaryExecute"},
    {"actProjectPrec", "工程精度", "ProjectPrec", "actProjectPrecExecute"},
    {"actProjectMajor", "专业类别", "Project", "ProjectMajorActnExecute"},
    {"actStairTools", "楼层设置", "Project", "actStairToolsExecute"},
    {"actPicRotateRight", "右旋转", "PicDrawItem", "actPicRotateRightExecute"},
    {"actPicLevel", "水平校正", "PicDrawItem", "actPicLevelExecute"},
    {"actPicRotateBatch", "批量旋转", "Project", "actPicRotateBatchExecute"},
    {"actPicRotate180", "180度旋转", "PicDrawItem", "actPicRotate180Execute"},
    {"actPicScale", "比例尺", "PicDrawItem", "actPicScaleExecute"},
    {"actPicZoom", "区域放大", "PicDrawItem", "actPicZoomExecute"},
    {"actProjectStruAllo", "层次设置", "Project", "actProjectStruAlloExecute"},
    {"actPicExport", "导出图纸", "Project", "actPicExportExecute"},
    {"actPicZoomOut", "缩小", "PicDrawItem", "actPicZoomOutExecute"},
    {"actPicMove", "移动图板", "PicDrawItem", "actPicMoveExecute"},
    {"actNewShapePoint", "增加点", "PicDrawItem", "actNewShapePointExecute"},
    {"actNewShapeLine", "增加线", "PicDrawItem", "actNewShapeLineExecute"},
    {"actNewShapeSegment", "增加线段", "PicDrawItem", "actNewShapeSegmentExecute"},
    {"actNewShapeArea", "增加面积", "PicDrawItem", "actNewShapeAreaExecute"},
    {"actCalcMaintain", "计算规则库", "Prjmaintenance", "actCalcMaintainExecute"},
    {"actScreenShot", "快照", "Project", "actScreenShotExecute"},
    {"actBookmark", "书签", "window", "actBookmarkExecute"},
    {"actPageForm", "图纸", "window", "actPageFormExecute"},
    {"actOverviewForm", "缩略图", "window", "actOverviewFormExecute"},
    {"actEstimatingForm", "构件表", "window", "actEstimatingFormExecute"},
    {"actEstimitingProperties", "构件属性", "Project", "actEstimitingPropertiesExecute"},
    {"actLoop", "系统编号", "window", "actLoopExecute"},
    {"actSaveLayout", "保存", "window", "actSaveLayoutExecute"},
    {"actLayoutAdmin", "预设布局", "window", "actLayoutAdminExecute"},
    {"actResetLayout", "还原默认", "window", "actResetLayoutExecute"},
    {"actPicCropAsNew", "抓取", "PicDrawItem", "actPicCropAsNewExecute"},
    {"actPicInvertBackgroud", "反转", "PicDrawItem", "actPicInvertBackgroudExecute"},
    {"actNewSection", "增加图形", "PicDrawItem", "actNewSectionExecute"},
    {"actPicDimension", "尺寸", "PicDrawItem", "actPicDimensionExecute"},
    {"actShapeRotateLeft", "左旋转", "PicDrawItem", "actShapeRotateLeftExecute"},
    {"actShapeRotateRight", "右旋转", "PicDrawItem", "actShapeRotateRightExecute"},
    {"actShapeFlipHorz", "水平镜像", "PicDrawItem", "actShapeFlipHorzExecute"},
    {"actShapeFlipVert", "垂直镜像", "PicDrawItem", "actShapeFlipVertExecute"},
    {"actReportPartsDetail", "", "Quota", "actReportPartsDetailExecute"},
    {"actReportPartsList", "", "Quota", "actReportPartsListExecute"},
    {"actnReportPartsQuota", "", "Quota", "actnReportPartsQuotaExecute"},
    {"actPicDigitizer", "继续", "Command", "actPicDigitizerExecute"},
    {"actProjectOpen", "打开", "File", "actProjectOpenExecute"},
    {"actProjectPrint", "打印", "File", "actProjectPrintExecute"},
    {"actPicZoomtoFit", "适合图板", "PicDrawItem", "actPicZoomtoFitExecute"},
    {"actPicZoomIn", "放大", "PicDrawItem", "actPicZoomInExecute"},
    {"actPicFlipHorz", "水平镜像", "PicDrawItem", "actPicFlipHorzExecute"},
    {"actPicFlipVert", "垂直镜像", "PicDrawItem", "actPicFlipVertExecute"},
    {"actFeedBack", "意见反馈", "System", "actFeedBackExecute"},
    {"actSetting", "设置", "Prjmaintenance", "actSettingExecute"},
    {"actSysPrecision", "系统精度", "ProjectPrec", "actSysPrecisionExecute"},
    {"actPrjReCalc", "重新计算", "Project", "actPrjReCalcExecute"},
    {"actAbout", "关于本系统", "System", "actAboutExecute"},
    {"actProjectSaveAs", "另存为", "File", "actProjectSaveAsExecute"},
    {"actProjectClose", "关闭", "File", "actProjectCloseExecute"},
    {"AcOrthogonalAxis", "轴网", "Annotations", "AcOrthogonalAxisExecute"},
    {"actPrjUnits", "工程单位", "Project", "actPrjUnitsExecute"},
    {"actHelp", "帮助", "System", "actHelpExecute"},
    {"actMergeProject", "合并工程", "File", "actMergeProjectExecute"},
    {"actZipJob", "压缩工程", "File", "actZipJobExecute"},
    {"actUnZipJob", "解压工程", "File", "actUnZipJobExecute"},
    {"actSetMainEquip", "主要设备", "Project", "actSetMainEquipExecute"},
    {"actNote", "便签", "Annotations", "actNoteExecute"},
    {"actSummaryReport", "汇总报表", "Project", "actSummaryReportExecute"},
    {"actFrmComponentSet", "工程构件", "window", "actFrmComponentSetExecute"},
    {"actFrmSumCompList", "构件汇总", "window", "actFrmSumCompListExecute"},
    {"actFrmCompSetProp", "构件输入参数", "window", "actFrmCompSetPropExecute"},
    {"actFrmPrjQDDE", "工程清单定额", "window", "actFrmPrjQDDEExecute"},
    {"actExImportCompSet", "构件类导入导出", "Project", "actExImportCompSetExecute"},
    {"actStartDraw", "开始", "Command", "actStartDrawExecute"},
    {"actPauseDraw", "暂停", "Command", "actPauseDrawExecute"},
    {"actStopDraw", "停止", "Command", "actStopDrawExecute"},
    {"actNewRegionShape", "新区域", "RegionDefine", "actNewRegionShapeExecute"},
    {"actSubTotal", "构件小计", "window", "actSubTotalExecute"},
    {"actShowAllRegionShape", "显示", "RegionDefine", "actShowAllRegionShapeExecute"},
    {"actHideAllRegionShape", "隐藏", "RegionDefine", "actHideAllRegionShapeExecute"},
    {"actUpgradeComp", "升级构件", "Project", "actUpgradeCompExecute"},
    {"actUserPartsLibrary", "自定义构件库", "Prjmaintenance", "actUserPartsLibraryExecute"},
    {"actSetComputeRule", "系统定额规则", "Prjmaintenance", "actSetComputeRuleExecute"},
    {"actPrjComputeRule", "定额规则", "Project", "actPrjComputeRuleExecute"},
    {"actLibExImportCompSet", "构件库导入导出", "Project", "actLibExImportCompSetExecute"},
    {"actHideDockedWin", "隐藏窗口", "window", "actHideDockedWinExecute"},
    {"actStandard", "规范", "System", "actStandardExecute"},
    {"actUndo", "撤消", "Command", "actUndoExecute"},
    {"actRedo", "重做", "Command", "actRedoExecute"},
    {"actCheckRepeatCompSet", "重叠检查", "Project", "actCheckRepeatCompSetExecute"},
    {"actLiveMain", "", "System", "actLiveMainExecute"},
    {"actLayers", "图层", "Project", "actLayersExecute"},
    {"actPrincipleImageForm", "原理图", "window", "actPrincipleImageFormExecute"},
    {"actSplitter", "拆分图纸", "Project", "actSplitterExecute"},
    {"actPipeCalcResult", "计算接线盒", "DisposeComp", "actPipeCalcResultExecute"},
    {"actAutoDispose", "自动布管件", "DisposeComp", "actAutoDisposeExecute"},
    {"actSetPassWord", "设置密码", "File", "actSetPassWordExecute"},
    {"actCheckPointComp", "孤立点构件检查", "Project", "actCheckPointCompExecute"},
    {"actRuler", "测距", "Annotations", "actRulerExecute"},
    {"actCheckUnDrawPointComp", "CAD块遗漏点构件检查", "Project", "actCheckUnDrawPointCompExecute"},
    {"actPipeFromLead", "导线穿管配置", "Project", "actPipeFromLeadExecute"},
    {"actDuctExtension", "风管延长", "DisposeComp", "actDuctExtensionExecute"},
    {"actPrjSetting", "界面展示", "Project", "actPrjSettingExecute"},
    {"actCheckIsolatedLine", "孤立线构件检查", "Project", "actCheckIsolatedLineExecute"},
    {"actMoveEndPoint", "线端点延伸", "DisposeComp", "actMoveEndPointExecute"},
    {"actPipeYC", "风管延长", "DisposeComp", "actDuctExtensionExecute"},
    {"actLineYC", "线端点延伸", "DisposeComp", "actMoveEndPointExecute"},
    {"actCheckPointwithVerPipe", "未生成立管的点构件检查", "Project", "actCheckPointwithVerPipeExecute"},
    {"actCheckCorePipe", "喷淋干管检查", "Project", "actCheckCorePipeExecute"},
    {"actSplitCurrentImage", "拆分当前图纸", "Project", "actSplitCurrentImageExecute"},
    {"actCalcDuctArea", "计算风管堵头", "DisposeComp", "actCalcDuctAreaExecute"},
    {"actNavigate", "导航栏", "window", "actNavigateExecute"},
    {"actOneKeyPick", "一键识别设备", "Project", "actOneKeyPickExecute"},
    {"actNormContrast", "指标检查", "Project", "actNormContrastExecute"},
    {"actPageSwitch", "图纸切换", "window", "actPageSwitchExecute"},
    {"actCrashCheck", "碰撞检查", "Project", "actCrashCheckExecute"},
    {"actNormEdit", "指标项", "Prjmaintenance", "actNormEditExecute"},
    {"actBackupAdmin", "工程备份管理", "File", "actBackupAdminExecute"},
    {"actShow3DModel", "三维展示", "Project", "actShow3DModelExecute"},
    {"actAddCADLine", "增加线", "CADEdit", "actAddCADLineExecute"},
    {"actExtendCADLine", "延伸", "CADEdit", "actExtendCADLineExecute"},
    {"actPruneCADLine", "裁剪", "CADEdit", "actPruneCADLineExecute"},
    {"actMoveCADEntity", "移动", "CADEdit", "actMoveCADEntityExecute"},
    {"actCopyCADEntity", "复制", "CADEdit", "actCopyCADEntityExecute"},
    {"actDeleteCADEntity", "删除", "CADEdit", "actDeleteCADEntityExecute"},
    {"actModifyEntityLayer", "更改图层", "CADEdit", "actModifyEntityLayerExecute"},
    {"actCompileExPlain", "编制说明", "Project", "actCompileExPlainExecute"},
    {"actCompareProject", "比对工程", "File", "actCompareProjectExecute"},
    {"actUpgrade", "在线升级", "System", "actUpgradeExecute"},
    {"actRotateSelShapesByPoint", "随意旋转", "PicDrawItem", "actRotateSelShapesByPointExecute"},
    {"actRotateByThreePoints", "三点旋转", "PicDrawItem", "actRotateByThreePointsExecute"},
    {"actAnswerSetAndExport", "标准答案设置与导出", "Project", "actAnswerSetAndExportExecute"},
    {"actTestExport", "交卷", "Project", "actTestExportExecute"},
};

// The actions whose handler is one operation of the drawing view; the marked ones
// recalculate the project afterwards.
struct TViewRow {
    // Must match a Name in ActionRows, since the handler name is derived from the action found
    // under it.
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; whatever they
    // need must come from the view argument or a singleton.
    void (*Run)(ICaShellImageView&);
    // Set for rows such as actShapeRotateLeft, which changes the selected shapes; actPicRotateLeft
    // turns the image and leaves it false.
    bool Calc;
};

// An operation that needs nothing but the view belongs here; one that needs the window, a dialog
// or the page gets its own handler in AddDrawingViewHandlers. The four actNewShape rows share one
// call and differ in the number passed: 1 for point, 2 for line, 3 for segment, 4 for area.
const TViewRow ViewRows[] = {
    {"actPicMove", [](ICaShellImageView& v) { v.PanImage(); }, false},
    {"actPicZoom", [](ICaShellImageView& v) { v.MouseZoomImage(); }, false},
    {"actPicZoomIn", [](ICaShellImageView& v) { v.ZoomIn(); }, false},
    {"actPicZoomOut", [](ICaShellImageView& v) { v.ZoomOut(); }, false},
    {"actPicZoomtoFit", [](ICaShellImageView& v) { v.ZoomToFit(); }, false},
    {"actPicScale",
     [](ICaShellImageView& v) {
         // The pickup state lives in the mediator, outside the view, so a mode left by an earlier
         // action such as the duct extension is reset before the scale is created.
         TCaImageMediator::GetInstance().SetPickupMetafileState(pmNone);
         v.CreateBluePrintScale();
     },
     false},
    {"actRuler",
     [](ICaShellImageView& v) {
         // Same reset as for the scale: the ruler must not start while another pickup mode is
         // still set.
         TCaImageMediator::GetInstance().SetPickupMetafileState(pmNone);
         v.CreateRuler();
     },
     false},
    {"AcOrthogonalAxis", [](ICaShellImageView& v) { v.CreateAxis(); }, false},
    {"actNote", [](ICaShellImageView& v) { v.CreateNote(); }, false},
    {"actNewShapePoint", [](ICaShellImageView& v) { v.CreateDigitizerComponent(1); }, false},
    {"actNewShapeLine", [](ICaShellImageView& v) { v.CreateDigitizerComponent(2); }, false},
    {"actNewShapeSegment", [](ICaShellImageView& v) { v.CreateDigitizerComponent(3); }, false},
    {"actNewShapeArea", [](ICaShellImageView& v) { v.CreateDigitizerComponent(4); }, false},
    {"actNewSection", [](ICaShellImageView& v) { v.ExecuteViewAction(QStringLiteral("actNewSection")); }, false},
    {"actNewRegionShape", [](ICaShellImageView& v) { v.ExecuteViewAction(QStringLiteral("actNewRegionShape")); },
     false},
    {"actShowAllRegionShape", [](ICaShellImageView& v) { v.SetRegionShapeVisible(true); }, false},
    {"actHideAllRegionShape", [](ICaShellImageView& v) { v.SetRegionShapeVisible(false); }, false},
    {"actStartDraw", [](ICaShellImageView& v) { v.CreateNewComponent(true); }, false},
    {"actPauseDraw", [](ICaShellImageView& v) { v.PauseDrawing(); }, false},
    {"actPicDigitizer", [](ICaShellImageView& v) { v.PicDigitizerExecute(); }, false},
    {"actStopDraw", [](ICaShellImageView& v) { v.StopDrawing(false); }, false},
    {"actShapeRotateLeft", [](ICaShellImageView& v) { v.RotateSelectedShapeLeft(); }, true},
    {"actShapeRotateRight", [](ICaShellImageView& v) { v.RotateSelectedShapeRight(); }, true},
    {"actShapeFlipHorz", [](ICaShellImageView& v) { v.RotateSelectedShapeFlipHorz(); }, true},
    {"actShapeFlipVert", [](ICaShellImageView& v) { v.RotateSelectedShapeFlipVert(); }, true},
    {"actRotateByThreePoints", [](ICaShellImageView& v) { v.RotateSelectedShapeByThreePoints(); }, true},
    {"actRotateSelShapesByPoint", [](ICaShellImageView& v) { v.RotateSelectedShapeByPoint(); }, false},
    {"actPicRotateLeft", [](ICaShellImageView& v) { v.RotateImageLeft(); }, false},
    {"actPicRotateRight", [](ICaShellImageView& v) { v.RotateImageRight(); }, false},
    {"actPicRotate180", [](ICaShellImageView& v) { v.RotateImage180(); }, false},
    {"actPicLevel", [](ICaShellImageView& v) { v.LevelImage(); }, false},
    {"actPicFlipHorz", [](ICaShellImageView& v) { v.FlipHorzImage(); }, false},
    {"actPicFlipVert", [](ICaShellImageView& v) { v.FlipVertImage(); }, false},
    {"actPicInvertBackgroud", [](ICaShellImageView& v) { v.InvertImage(); }, false},
    {"actPicCropAsNew", [](ICaShellImageView& v) { v.CropAsNewImage(); }, false},
    {"actAutoDispose", [](ICaShellImageView& v) { v.AutoDispose(); }, false},
    {"actPipeCalcResult", [](ICaShellImageView& v) { v.PipeCalcResult(); }, false},
    {"actCalcDuctArea", [](ICaShellImageView& v) { v.CalcDuctArea(); }, false},
    {"actAddCADLine", [](ICaShellImageView& v) { v.actAddCADLineExecute(); }, false},
    {"actExtendCADLine", [](ICaShellImageView& v) { v.actExtendCADLineExecute(); }, false},
    {"actPruneCADLine", [](ICaShellImageView& v) { v.actPruneCADLineExecute(); }, false},
    {"actMoveCADEntity", [](ICaShellImageView& v) { v.actMoveCADEntityExecute(); }, false},
    {"actCopyCADEntity", [](ICaShellImageView& v) { v.actCopyCADEntityExecute(); }, false},
    {"actDeleteCADEntity", [](ICaShellImageView& v) { v.actDeleteCADEntityExecute(); }, false},
    {"actModifyEntityLayer", [](ICaShellImageView& v) { v.actModifyEntityLayerExecute(); }, false},
    {"actCheckUnDrawPointComp",
     [](ICaShellImageView& v) {
         // A page that is not CAD ends here with a message, before the drawing or the pickup state
         // is touched.
         if (!v.GetIsCAD()) {
             MessageDlg(QStringLiteral("此操作只针对CAD图纸!"), mtInformation, MsgDlgButtons({mbOK}));
             return;
         }
         // The drawing is stopped before the new pickup state is set, so that stopping cannot act
         // on the state this action wants to leave behind.
         v.StopDrawing(false);
         TCaImageMediator::GetInstance().SetPickupMetafileState(pmCheckUnDrawPoint);
     },
     false},
};

// The actions that let a drawing go on when they run.
bool KeepsDrawing(const QString& AName)
{
    // Built once, on the first call, and matched exactly including case. A new action that must
    // not interrupt a half-finished drawing has to be added here, or ActionManager1Execute will
    // stop that drawing when it runs. Panning is not listed, because it depends on the current
    // mode and is tested there.
    static const QStringList names = {QStringLiteral("actStartDraw"), QStringLiteral("actPauseDraw"),
                                      QStringLiteral("actPicDigitizer"), QStringLiteral("actStopDraw"),
                                      QStringLiteral("actUndo"), QStringLiteral("actRedo")};
    return names.contains(AName);
}

// Gives null both when no document is open and when the document is not a TCaProject, so callers
// test the result before using it.
TCaProject* CurrentProject() { return dynamic_cast<TCaProject*>(GetDocProject()); }

// "重叠检查": the scope asked, the check run under the progress window, the panel shown.
void RunOverlapCheck(QWidget* AOwner, IImageForm* AImageForm)
{
    // Project and panel are tested before the question is asked, so the user is not asked for a
    // scope that could not be checked. Cancelling the dialog leaves the panel as it was.
    TCaProject* prj = CurrentProject();
    if (!prj || !frmCheckRepeatCompSet)
        return;
    TfrmAskForDispose ask(AOwner);
    ask.Label1->setText(QStringLiteral("确定按照当前设定范围进行重叠检查？"));
    // The layout has to settle on the new label text first, because the next line computes from
    // the resulting width.
    ask.adjustSize();
    // Narrows the dialog by 150 but never below its minimum hint, and adds 10 to the height. With
    // a hint of 300, a width of 500 becomes 350, while a width of 400 would give 250 and is held
    // at 300.
    ask.resize(std::max(ask.minimumSizeHint().width(), ask.width() - 150), ask.height() + 10);
    if (ask.exec() != QDialog::Accepted)
        return;
    {
        // The surrounding block limits the progress window to the check itself: it is gone before
        // the result panel is shown.
        ShowBusyProgress(QStringLiteral("正在检查重叠的构件，请稍候...."), false, true);
        // Hides the progress window on leaving the block, also when an exception is thrown by the
        // check.
        auto hide = qScopeGuard([] { HideBusyProgress(true); });
        SetBusyProgressMax(3);
        StepBusyProgressBy(1);
        // The radio button is read here, after the dialog has closed; this works because the
        // dialog object lives until the function returns.
        frmCheckRepeatCompSet->InitData(prj, ask.curBP->isChecked());
        // Despite its name, the call is used to hand the image form to the panel; nothing is read
        // back.
        frmCheckRepeatCompSet->GetImageForm(AImageForm);
        StepBusyProgressBy(1);
    }
    // The panel is shown without blocking, so the user can go on working beside it. When it is
    // already open, show() changes nothing and raise() brings it to the front.
    frmCheckRepeatCompSet->show();
    frmCheckRepeatCompSet->raise();
}

}

QAction* TfrmMain::FindAction(const QString& AName) const { return ActionManager1->FindAction(AName); }

// Registers the rows in table order and also adds the actions to the window itself, which lets
// their shortcuts work there without a menu or toolbar. No handler is attached yet: the table
// supplies names, and the functions that call SetHandler fill them in later.
void TfrmMain::CreateActions()
{
    ActionManager1 = new TCaActionManager(this);
    ActionManager1->setObjectName(QStringLiteral("ActionManager1"));
    for (const TActionRow& row : ActionRows)
        addAction(ActionManager1->AddAction(QString::fromLatin1(row.Name), QString::fromUtf8(row.Caption),
                                            QString::fromLatin1(row.Category), QString::fromLatin1(row.Handler)));
    // Both hooks capture the window, so the manager must not call them after the window is
    // destroyed. AHandled is passed on by reference, which would let ActionManager1Execute report
    // back to the manager.
    ActionManager1->OnExecute = [this](QAction* AAction, bool& AHandled) { ActionManager1Execute(AAction, AHandled); };
    ActionManager1->OnUpdate = [this] { ActionManager1Update(); };
}

// Common preparation for the manager's actions, whichever one was triggered. It leaves AHandled as
// it came, so it does not claim the action for itself.
void TfrmMain::ActionManager1Execute(QAction* AAction, bool& AHandled)
{
    (void)AHandled;
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    // A pending locate command is dropped whatever the action is, even for those that keep a
    // drawing going. Commands of other classes stay and are left to StopDrawing below.
    if (TCaBaseCommand* command = mediator.GetCommand())
        if (command->ClassName() == QStringLiteral("TCaLocateShapeCommand"))
            mediator.SetCommand(nullptr);
    const QString name = AAction->objectName();
    // Choosing actPicMove while the mediator is already in opPan must not stop anything; choosing
    // it from another mode does stop the drawing first.
    const bool panning = name == QStringLiteral("actPicMove") && mediator.GetOpFunc() == opPan;
    // For example, actPauseDraw passes through untouched, whereas actPicZoom ends the drawing.
    // Without a view there is nothing to stop.
    if (!KeepsDrawing(name) && !panning && FImageView)
        FImageView->StopDrawing(false);
}

void TfrmMain::ActionManager1Update() { UpdateActionStates(); }

// Call it after CreateActions, since it uses ActionManager1 and the registered actions at once.
// The view, the image form and the pages form may still be absent, because the handlers look at
// those members when they run.
void TfrmMain::AddDrawingViewHandlers()
{
    for (const TViewRow& row : ViewRows) {
        QAction* action = FindAction(QString::fromLatin1(row.Name));
        // The pointer and the flag are copied into the lambda, so the stored handler does not
        // depend on the loop variable.
        const auto run = row.Run;
        const bool calc = row.Calc;
        // Registering under the name the manager reports keeps ActionRows the one place where an
        // action is tied to its handler name.
        ActionManager1->SetHandler(ActionManager1->HandlerName(action), [this, run, calc] {
            if (!FImageView)
                return;
            run(*FImageView);
            // Recalculation follows the view operation, so that it works on the changed shapes. It
            // is skipped when no project is open.
            if (calc)
                if (TCaProject* project = CurrentProject())
                    project->Calc();
        });
    }
    // The duct extension, also under its mirrored name: it starts with no duct picked.
    ActionManager1->SetHandler(QStringLiteral("actDuctExtensionExecute"), [] {
        // Clears three leftovers before switching modes: the selection on the page, the current
        // component and the collected duct points. Any of them would otherwise carry over into the
        // new extension. The page may be missing, in which case the remaining steps still run.
        TCaImageMediator& mediator = TCaImageMediator::GetInstance();
        if (TCaBluePrint* page = mediator.GetCurBluePrint())
            page->ClearSelectState();
        mediator.SetCurComponent(nullptr);
        mediator.ClearDuctPoint();
        // Set last, so the extension mode begins on the cleared state.
        mediator.SetPickupMetafileState(pmExtension);
    });
    // The line-end extension, also under its mirrored name.
    ActionManager1->SetHandler(QStringLiteral("actMoveEndPointExecute"),
                               [] { TCaImageMediator::GetInstance().SetBaseSelectAndCreateCommand(); });
    // FImageForm is read through the captured window when the action runs, so the check gets the
    // form that is current then.
    ActionManager1->SetHandler(QStringLiteral("actCheckRepeatCompSetExecute"), [this] { RunOverlapCheck(this, FImageForm); });
    ActionManager1->SetHandler(QStringLiteral("actUndoExecute"), [this] { actUndoExecute(); });
    ActionManager1->SetHandler(QStringLiteral("actRedoExecute"), [this] { actRedoExecute(); });
    ActionManager1->SetHandler(QStringLiteral("actAddPicExecute"), [this] {
        // Pages are added to a project, so without one the user gets a message and the pages form
        // is not asked.
        if (!GetCurProject()) {
            MessageDlg(QStringLiteral("无法添加图纸，请先打开工程或新建工程！"), mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
        // With a project open but no pages form, the action does nothing.
        if (FPagesFormObj)
            FPagesFormObj->actPageAddExecute();
    });
    // The layers of the page's CAD drawing; after OK the view draws it again with them.
    ActionManager1->SetHandler(QStringLiteral("actLayersExecute"), [this] {
        // The view is held through an interface; its widget must really be a TfrmImage for the CAD
        // calls below, and the cast gives null if it is not.
        auto* view = FImageView ? dynamic_cast<TfrmImage*>(FImageView->GetWidget()) : nullptr;
        TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
        // The dialog needs a page as well as a CAD image on display; a page showing another kind
        // of image ends here without a message.
        if (!view || !page || !view->ShownCadImage())
            return;
        TfmLayers dialog(this);
        // The order of the test matters: if SetCADLayers reports false, the dialog does not open.
        // The view is redrawn after OK and not after Cancel.
        if (dialog.SetCADLayers(page) && dialog.exec() == QDialog::Accepted)
            view->CadLayersChanged();
    });
    // The drawing splitter, empty or on the current blueprint of layout "模型".
    ActionManager1->SetHandler(QStringLiteral("actSplitterExecute"), [this] {
        // This variant receives no blueprint list and no page, so the splitter opens empty. It is
        // modal and lives on the stack, so it is destroyed when the handler ends.
        TfrmSpliter spliter(this);
        spliter.setWindowState(Qt::WindowMaximized);
        spliter.exec();
    });
    ActionManager1->SetHandler(QStringLiteral("actSplitCurrentImageExecute"), [this] {
        TCaProject* project = CurrentProject();
        if (!project)
            return;
        TCaBluePrint* page = TCaImageMediator::GetInstance().GetCurBluePrint();
        // A missing page and a page of another layout get the same message. The comparison is with
        // the layout's exact name, so a paper layout of the same CAD file is refused too.
        if (!page || page->GetLayout() != QStringLiteral("模型")) {
            MessageDlg(QStringLiteral("当前图纸必须是CAD模型才能进行拆分！"), mtInformation, MsgDlgButtons({mbOK}));
            return;
        }
        if (TCaLayersItemList* layers = page->GetLayersItemList())
            layers->SetAllLayersItemVisible(false);
        // Taken before the splitter runs, to recognise afterwards whether the drawing view is
        // still showing this very page.
        const QString pageId = page->GetIDPath();
        {
            // The inner block destroys the splitter, and the image it owns, before the page is
            // bound again below. Moving the rebinding inside would run it while that image still
            // exists.
            TfrmSpliter spliter(this);
            spliter.setWindowTitle(QStringLiteral("拆分当前图纸"));
            // The mode and the blueprint list are set before LoadBluePrint, so the splitter
            // already knows both when the page arrives.
            spliter.SetIsCurrentImage(true);
            spliter.SetBluePrintList(dynamic_cast<TCaBluePrintList*>(project->GetBluePrintList()));
            spliter.setWindowState(Qt::WindowMaximized);
            spliter.LoadBluePrint(page);
            spliter.exec();
        }
        // Loading bound the page to the splitter's image, which is gone: it takes the drawing
        // view's again when the view shows it, and the view draws it with all layers on.
        auto* view = FImageView ? dynamic_cast<TfrmImage*>(FImageView->GetWidget()) : nullptr;
        TCaImageProxy* shown = view ? view->CaImageProxy() : nullptr;
        // True when the view's proxy holds an image and the last CAD page it recorded is this one.
        // A proxy showing a different page has an image as well, so comparing the path is what
        // prevents binding the wrong drawing.
        const bool inView = shown && shown->GetCaBaseImage() && shown->GetLastCadBluePrintIdPath() == pageId;
        // Binding null in the other case matters as much: the page would otherwise keep a pointer
        // to the image destroyed with the splitter.
        page->SetCaBaseImage(inView ? shown->GetCaBaseImage() : nullptr);
        if (inView && view->ShownCadImage())
            view->CadLayersChanged();
    });
}

void TfrmMain::actUndoExecute() { RunUndoStep(false); }
void TfrmMain::actRedoExecute() { RunUndoStep(true); }

// Runs one step of the history in either direction. Small commands run quietly, larger ones under
// a progress message; both disable the forms and page refreshing first, then recalculate after
// success, and restore everything at the end.
void TfrmMain::RunUndoStep(bool ARedo)
{
    TCaUndoCommandList& history = TCaUndoCommandList::GetInstance();
    // Undo looks at the command under the cursor, redo at the one after it: with the cursor at 3,
    // undo takes 3 and redo takes 4. The command is fetched to see whether there is one and how
    // large it is; the history itself performs the step.
    TCaBaseUndoCommand* command = history.GetCommandByIndex(history.GetCursor() + (ARedo ? 1 : 0));
    if (!command)
        return;
    TCaProject* project = CurrentProject();
    QString errMsg;
    // A step frees and rewrites components that a panel's worker may be reading: the workers
    // stop right before it (they wait while it runs).
    const auto runStep = [&] {
        // Kept inside runStep so that nothing comes between stopping the workers and changing the
        // components they read.
        if (project)
            project->NotifyStopUpdateFrm();
        return ARedo ? history.Redo(errMsg) : history.Undo(errMsg);
    };
    // The callback is optional. While refreshing is off, the pages should not redraw from
    // components that are being replaced.
    const auto pagesRefresh = [this](bool AEnabled) {
        if (OnSetPagesRefresh)
            OnSetPagesRefresh(AEnabled);
    };
    // The size decides whether progress is shown: a count of 9 takes this short path, a count of
    // 10 the one below.
    if (command->GetCount() < 10) {
        SetAllFormsEnabled(false);
        pagesRefresh(false);
        if (runStep()) {
            // Quantities are recalculated before refreshing resumes and observers are notified, so
            // both see the new results.
            if (project)
                project->Calc();
            // Switched on ahead of NotifyObservers, so that pages reacting to the notice can
            // refresh. The call after the branch covers the failed step and merely repeats this
            // one after success.
            pagesRefresh(true);
            if (project)
                project->NotifyObservers(nullptr);
        } else if (!errMsg.isEmpty())
            MessageDlg(errMsg, mtWarning, MsgDlgButtons({mbOK}));
        pagesRefresh(true);
        SetAllFormsEnabled(true);
        return;
    }
    const QString text = ARedo ? QStringLiteral("正在重做，请稍候....") : QStringLiteral("正在撤消，请稍候....");
    int position = 0;
    // Raises the position before showing it. A successful step therefore runs through 0, 1, 2, 3
    // and 4 of 4; a failed one skips the two steps around Calc and goes from 1 to 2.
    const auto step = [&] { ShowMsgWithProgress(text, ++position, 4); };
    SetAllFormsEnabled(false);
    ShowMsgWithProgress(text, position, 4);
    pagesRefresh(false);
    step();
    if (runStep()) {
        step();
        if (project)
            project->Calc();
        step();
    } else if (!errMsg.isEmpty()) {
        // The progress message is taken down first, so it does not stand in the way of the error
        // box.
        HideMsgForm(false);
        MessageDlg(errMsg, mtWarning, MsgDlgButtons({mbOK}));
    }
    step();
    // Reached after success and failure alike: refreshing comes back on, then the observers are
    // told, in the same order as on the short path.
    pagesRefresh(true);
    if (project)
        project->NotifyObservers(nullptr);
    // The forms are usable again before the progress message is finally hidden; each early return
    // of this function happens either before they are disabled or after they are enabled.
    SetAllFormsEnabled(true);
    HideMsgForm(true);
}
