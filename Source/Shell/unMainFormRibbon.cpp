/*
 * Builds the main window's ribbon from a constant table in which one row stands for one group of
 * one tab. CreateRibbon reads the rows in order, makes a tab the first time its caption turns up,
 * and turns each item into a button or a drop-down menu for an action looked up by name.
 * Afterwards it hides the component tools and fills the application menu and the quick-access bar.
 * Tabs and groups are found again by caption text, so a caption changed in the table must also
 * change where the code searches for it.
 */
#include "Shell/unCaActionManager.h"
#include "Shell/unCaRibbon.h"
#include "Shell/unMainForm.h"
#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace {

// Items are separated by blanks: an action's name, "name=caption" for an item with a caption
// of its own, or "[caption:name,name]" for a drop-down menu.
struct TRibbonGroupRow {
    // Rows with the same Tab text share one tab; the first of them creates it.
    const char* Tab;
    const char* Group;
    const char* Items;
    // Hides the finished group as a whole. Its actions are still looked up and added, and their
    // own visibility is not touched.
    bool Hidden;
};

// Row order is display order for tabs and groups. Since items are split at blanks, neither a name
// nor a caption after "=" may contain one. A long item list may run over several literals, which
// the compiler joins, so the comma or blank between two items must stand at the end of a literal.
const TRibbonGroupRow RibbonRows[] = {
    {"首页", "工程设置", "actProjectSummary actStairTools actPrjComputeRule actProjectPrec actPipeFromLead actSetMainEquip", false},
    {"首页", "工程数据",
     "[构件检查:actCheckRepeatCompSet,actCrashCheck,actCheckPointComp,actCheckIsolatedLine,actCheckPointwithVerPipe,"
     "actCheckUnDrawPointComp,actCheckCorePipe] actPrjReCalc actSummaryReport",
     false},
    {"首页", "自动计算", "actOneKeyPick actPipeCalcResult actAutoDispose=布置管件 actCalcDuctArea", false},
    {"首页", "区域定义", "actNewRegionShape actShowAllRegionShape actHideAllRegionShape", false},
    {"首页", "构件操作", "actDuctExtension actMoveEndPoint", false},
    {"首页", "测量", "actPicScale actRuler AcOrthogonalAxis", false},
    {"首页", "标注", "actNote", false},
    {"首页", "图板", "[缩放:actPicZoom,actPicZoomtoFit,actPicZoomIn,actPicZoomOut] actPicMove", false},
    {"首页", "画图", "actStartDraw actPauseDraw actPicDigitizer actStopDraw", false},
    {"首页", "图纸拆分", "actSplitter actSplitCurrentImage", false},
    {"首页", "三维模型", "actShow3DModel", false},
    // Shown, so that whoever sets an exercise reaches the standard-answer window.
    {"首页", "考试相关", "actTestExport actAnswerSetAndExport", false},
    {"工程", "工程操作", "actMergeProject actCompareProject", false},
    {"工程", "解压缩工程", "actZipJob actUnZipJob", false},
    {"工程", "导入导出", "actExImportCompSet=工程构件导入导出 actLibExImportCompSet", false},
    {"工程", "工程保护", "actSetPassWord", false},
    {"工程", "汇总设置", "actPrjSetting=工程结果", false},
    {"工程", "工程检查", "actNormContrast", false},
    {"工程", "工程备份", "actBackupAdmin", false},
    {"工程", "编制说明", "actCompileExPlain", false},
    {"图纸", "添加", "actAddPic", false},
    {"图纸", "重命名", "actPicRename actPicRenameBatch", false},
    {"图纸", "旋转", "actPicRotateLeft actPicRotateRight actPicRotate180 actPicLevel actPicRotateBatch", false},
    {"图纸", "镜像", "actPicFlipVert actPicFlipHorz", false},
    {"图纸", "图纸工具", "actLayers actPicInvertBackgroud actPicCropAsNew", false},
    {"工具", "图形元件",
     "actShapeRotateLeft actShapeRotateRight actShapeFlipVert actShapeFlipHorz actRotateSelShapesByPoint "
     "actRotateByThreePoints",
     false},
    {"工具", "数字化", "actNewShapeArea actNewShapeLine actNewShapePoint", false},
    {"工具", "CAD编辑",
     "actAddCADLine actExtendCADLine actPruneCADLine actMoveCADEntity actCopyCADEntity actDeleteCADEntity "
     "actModifyEntityLayer",
     false},
    {"视图", "显示/隐藏窗体",
     "actNavigate actFrmComponentSet actBookmark actPrincipleImageForm=图纸查看 actOverviewForm actPageSwitch", false},
    {"视图", "布局", "actResetLayout actSaveLayout actLayoutAdmin", false},
    {"系统维护", "维护",
     "actPartsLibrary=系统构件库 actUserPartsLibrary=自定义构件库 actSysPrecision actSetComputeRule actNormEdit", false},
    {"系统维护", "设置", "actSetting", false},
    {"系统维护", "升级", "actUpgradeComp", true},
    {"帮助", "帮助", "actHelp actStandard actAbout actUpgrade", false},
    {"布置构件", "智能布置", "", false},
    {"布置构件", " 构件操作", "actPipeYC actLineYC", false},
};

}

void TfrmMain::CreateRibbon()
{
    rbnMain = new TCaRibbon(this);
    rbnMain->setObjectName(QStringLiteral("rbnMain"));
    for (const TRibbonGroupRow& row : RibbonRows) {
        const QString tabCaption = QString::fromUtf8(row.Tab);
        int tab = rbnMain->TabIndexOf(tabCaption);
        if (tab < 0)
            tab = rbnMain->AddTab(tabCaption);
        TCaRibbonGroup* group = rbnMain->AddGroup(tab, QString::fromUtf8(row.Group));
        const QStringList items = QString::fromUtf8(row.Items).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& item : items) {
            if (item.startsWith(QLatin1Char('['))) {
                // Example: "[缩放:actPicZoom,actPicMove]" loses its brackets, the colon is found at
                // index 2, the two characters before it become the caption and the rest splits
                // into two names.
                const QString body = item.mid(1, item.size() - 2);
                const qsizetype colon = body.indexOf(QLatin1Char(':'));
                QList<QAction*> actions;
                for (const QString& name : body.mid(colon + 1).split(QLatin1Char(',')))
                    actions.append(FindAction(name));
                group->AddMenu(body.left(colon), actions);
                continue;
            }
            // Example: "actPrjSetting=工程结果" has its "=" at index 13, so the first 13 characters
            // name the action and the rest is the caption. Without "=" the caption passed on is
            // empty.
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            const QString name = eq < 0 ? item : item.left(eq);
            group->AddItem(FindAction(name), eq < 0 ? QString() : item.mid(eq + 1));
        }
        if (row.Hidden)
            group->hide();
    }
    // This row has no items in the table; the group is created empty and kept here so that it can
    // be reached later.
    FCompToolBarItem = rbnMain->FindGroup(QStringLiteral("智能布置"));
    // The extension commands show with the component tools that need them.
    FindAction(QStringLiteral("actPipeYC"))->setVisible(false);
    // Both lookups are used without a null test, so the two extension actions must exist before
    // the ribbon is built.
    FindAction(QStringLiteral("actLineYC"))->setVisible(false);
    // The leading blank belongs to the caption: it tells this group from 构件操作 on the first tab,
    // which must stay visible.
    rbnMain->SetGroupVisible(QStringLiteral(" 构件操作"), false);
    rbnMain->SetTabVisible(CompToolsTab(), false);
    rbnMain->SetActiveTab(0);

    // A QAction placed in several menus and bars shares one enabled and visible state among them.
    for (const char* name : {"actProjectNew", "actProjectOpen", "actProjectSave", "actProjectSaveAs", "actZipJob",
                             "actProjectClose"})
        rbnMain->ApplicationMenu()->addAction(FindAction(QString::fromLatin1(name)));
    rbnMain->ApplicationMenu()->addSeparator();
    rbnMain->ApplicationMenu()->addMenu(rbnMain->RecentPane());
    for (const char* name :
         {"actProjectNew", "actProjectOpen", "actProjectSave", "actProjectClose", "actUndo", "actRedo"})
        rbnMain->QuickAccessBar()->addAction(FindAction(QString::fromLatin1(name)));
    ResolveStateTargets();
}

// The position is searched at each call rather than stored, so adding or moving rows in the table
// needs no change here.
int TfrmMain::CompToolsTab() const { return rbnMain->TabIndexOf(QStringLiteral("布置构件")); }
