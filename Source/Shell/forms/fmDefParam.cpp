/*
 * Runs the settings dialog: one grid tab for each table of the loaded stb file, then fixed tabs
 * for hot keys, drawing sliders and remark rules. The constructor builds the fixed panels, and
 * Initialize must then run to add the tabs and fill them from SysStbFile, TCaDrawSetting and
 * RemarkRuleList. Grid edits pass through CheckSettingValue before they are stored and through
 * ValueChanged afterwards, which keeps related rows and controls in step. Sliders, hot keys and
 * radio buttons hold their values until btnOKClick copies them into the settings. OK also saves
 * the files and replaces SysStbFile, so the grids have to let go of its tables first.
 */
#include "Shell/forms/fmDefParam.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBaseDataView.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/view/fmEditNote.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include "Platform/unShortCut.h"
#include "Shell/forms/unCaRemarkDispRule.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The field names double as provider fields and grid columns, and "Value" is also the record
// property that SetTableValue writes and ValueChanged reads. A changed spelling would break the
// link between grid and record.
const QString FieldIndex = QStringLiteral("Index");
const QString FieldCaption = QStringLiteral("Caption");
const QString FieldValue = QStringLiteral("Value");
const QString FieldCol = QStringLiteral("Col");
const QString FieldUseMark = QStringLiteral("UseMark");
// These are the stored cell values themselves, not just captions: ValueChanged compares against
// them exactly, so any other spelling of yes counts as neither.
const QString Yes = QStringLiteral("是");
const QString No = QStringLiteral("否");
// The rows tied to "OrthoLine". ValueChanged loops over this array in two places but also names
// elements 0 to 2 one by one, so a fourth key needs a change there too.
const char* const SnapAngleKeys[] = {"SnapAngleHorz", "SnapAngleVert", "SnapAngle45"};

// A short-key property and its field.
struct TKeyField {
    const char* Caption;
    const char* Property;
    // Member pointers let LoadPanels and StorePanels handle every key in one loop. A new key needs
    // only a row in KeyFields, not code in both methods.
    quint16 (TShortKey::*Get)() const;
    void (TShortKey::*Set)(quint16);
    // A field that is not shown still gets its edit, so its stored key is loaded and written back
    // unchanged. btnOKClick leaves it out of the duplicate check.
    bool Visible;
};

// In control order: the left column, then the right one.
const TKeyField KeyFields[] = {
    {"适合画板：", "ZoomToFit", &TShortKey::GetZoomToFit, &TShortKey::SetZoomToFit, true},
    {"框选放大：", "Zoom", &TShortKey::GetZoom, &TShortKey::SetZoom, true},
    {"向上移动：", "ScrollUp", &TShortKey::GetScrollUp, &TShortKey::SetScrollUp, true},
    {"向下移动：", "ScrollDown", &TShortKey::GetScrollDown, &TShortKey::SetScrollDown, true},
    {"向左移动：", "ScrollLeft", &TShortKey::GetScrollLeft, &TShortKey::SetScrollLeft, true},
    {"向右移动：", "ScrollRight", &TShortKey::GetScrollRight, &TShortKey::SetScrollRight, true},
    {"放大镜：", "Magnification", &TShortKey::GetMagnification, &TShortKey::SetMagnification, true},
    {"创建书签：", "CreateBookmark", &TShortKey::GetCreateBookmark, &TShortKey::SetCreateBookmark, true},
    {"查找书签：", "FindBookmark", &TShortKey::GetFindBookmark, &TShortKey::SetFindBookmark, true},
    {"切换顶点捕捉：", "DigitizerSnap", &TShortKey::GetDigitizerSnap, &TShortKey::SetDigitizerSnap, true},
    {"切换自动取直：", "AngleSnap", &TShortKey::GetAngleSnap, &TShortKey::SetAngleSnap, true},
    {"切换校准顶点：", "VerifyPoint", &TShortKey::GetVerifyPoint, &TShortKey::SetVerifyPoint, true},
    {"切换线构件走向：", "Direction", &TShortKey::GetDirection, &TShortKey::SetDirection, true},
    {"继续数字化：", "ContinueWith", &TShortKey::GetContinueWith, &TShortKey::SetContinueWith, false},
    {"放大：", "ZoomIn", &TShortKey::GetZoomIn, &TShortKey::SetZoomIn, true},
    {"缩小：", "ZoomOut", &TShortKey::GetZoomOut, &TShortKey::SetZoomOut, true},
    {"新面积：", "NewArea", &TShortKey::GetNewArea, &TShortKey::SetNewArea, true},
    {"新线：", "NewLine", &TShortKey::GetNewLine, &TShortKey::SetNewLine, true},
    {"新点：", "NewPoint", &TShortKey::GetNewPoint, &TShortKey::SetNewPoint, true},
    {"新便签：", "NewNote", &TShortKey::GetNewNote, &TShortKey::SetNewNote, true},
    {"开始/停止：", "ToggleRecord", &TShortKey::GetToggleRecord, &TShortKey::SetToggleRecord, true},
    {"增加图形：", "NewSection", &TShortKey::GetNewSection, &TShortKey::SetNewSection, true},
    {"管道跨越：", "PipeCrossing", &TShortKey::GetPipeCrossing, &TShortKey::SetPipeCrossing, true},
    {"长按切换顶点捕捉：", "LongPressDigitizerSnap", &TShortKey::GetLongPressDigitizerSnap,
     &TShortKey::SetLongPressDigitizerSnap, true},
    {"切换图板/构件表窗体：", "ToggleImage", &TShortKey::GetToggleImage, &TShortKey::SetToggleImage, true},
    {"画图时切换同类线构件规格：", "ReplaceSize", &TShortKey::GetReplaceSize, &TShortKey::SetReplaceSize, true},
    {"新线段：", "NewSegment", &TShortKey::GetNewSegment, &TShortKey::SetNewSegment, false},
};
// Must match the split of KeyFields. Index 13 is the last row on the left and index 14 starts the
// right column. The hidden entries stand last in their columns, so they leave no gap between
// visible rows.
constexpr int LeftKeyFields = 14;

// A graphic slider: its range, end labels, the default "恢复默认值" restores (-1 none), whether
// it shows a transparency (stored as 255 - position) and whether it is shown.
struct TSliderField {
    const char* Caption;
    const char* Property;
    // Both ends can be reached. Where Set casts to quint8, Max has to stay at 255 or below, since
    // 256 would wrap to 0; CadScaleMax may go to 256 because its setter is passed the int.
    int Min, Max;
    const char* LeftText;
    const char* RightText;
    // Has to lie between Min and Max, because the restore button passes it to QSlider::setValue,
    // which clamps it. Any value of 0 or more creates the button.
    int Default;
    bool Transparency;
    bool Visible;
    int (*Get)(const TGraphicSetting&);
    void (*Set)(TGraphicSetting&, int);
};

// The order is the order of rows on the panel and also the index into FSliders. LoadPanels and
// StorePanels pair the two lists by position, so every entry needs its slider, even a hidden one.
const TSliderField SliderFields[] = {
    {"默认面积的透明度：", "AreaTransparency", 0, 255, "0", "255", -1, true, true,
     [](const TGraphicSetting& G) { return int(G.GetAreaTransparency()); },
     [](TGraphicSetting& G, int V) { G.SetAreaTransparency(quint8(V)); }},
    {"默认线的透明度：", "LinearTransparency", 0, 255, "0", "255", -1, true, true,
     [](const TGraphicSetting& G) { return int(G.GetLinearTransparency()); },
     [](TGraphicSetting& G, int V) { G.SetLinearTransparency(quint8(V)); }},
    {"默认线段的透明度：", "SegmentTransparency", 0, 255, "0", "255", -1, true, false,
     [](const TGraphicSetting& G) { return int(G.GetSegmentTransparency()); },
     [](TGraphicSetting& G, int V) { G.SetSegmentTransparency(quint8(V)); }},
    {"默认点的透明度：", "PointTransparency", 0, 255, "0", "255", -1, true, true,
     [](const TGraphicSetting& G) { return int(G.GetPointTransparency()); },
     [](TGraphicSetting& G, int V) { G.SetPointTransparency(quint8(V)); }},
    {"影子构件透明度：", "ShadowShapeTransparency", 0, 255, "0", "255", -1, true, true,
     [](const TGraphicSetting& G) { return int(G.GetShadowShapeTransparency()); },
     [](TGraphicSetting& G, int V) { G.SetShadowShapeTransparency(quint8(V)); }},
    {"点大小：", "PointSize", 1, 20, "1", "20", -1, false, true, [](const TGraphicSetting& G) { return G.GetPointSize(); },
     [](TGraphicSetting& G, int V) { G.SetPointSize(V); }},
    {"顶点大小：", "NodeSize", 2, 30, "2", "30", -1, false, true,
     [](const TGraphicSetting& G) { return int(G.GetNodeSize()); },
     [](TGraphicSetting& G, int V) { G.SetNodeSize(quint8(V)); }},
    {"线宽度：", "LineWidth", 3, 20, "3", "20", -1, false, true,
     [](const TGraphicSetting& G) { return int(G.GetLineWidth()); },
     [](TGraphicSetting& G, int V) { G.SetLineWidth(quint8(V)); }},
    {"图标缩小：", "IconZoomOut", 4, 24, "4", "24", 8, false, true,
     [](const TGraphicSetting& G) { return G.GetIconZoomOut(); }, [](TGraphicSetting& G, int V) { G.SetIconZoomOut(V); }},
    {"图标放大：", "IconZoomIn", 24, 200, "24", "200", 160, false, true,
     [](const TGraphicSetting& G) { return G.GetIconZoomIn(); }, [](TGraphicSetting& G, int V) { G.SetIconZoomIn(V); }},
    {"图纸分辨率：", "ImageLoadMemoryPercent", 10, 100, "10%", "100%", 80, false, true,
     [](const TGraphicSetting& G) { return G.GetImageLoadMemoryPercent(); },
     [](TGraphicSetting& G, int V) { G.SetImageLoadMemoryPercent(V); }},
    {"CAD图纸放大比例上限：", "CadScaleMax", 16, 256, "16", "256", -1, false, true,
     [](const TGraphicSetting& G) { return G.GetCadScaleMax(); }, [](TGraphicSetting& G, int V) { G.SetCadScaleMax(V); }},
    {"CAD图纸清晰度：", "CadZoomFactor", 10, 20, "清晰", "模糊", -1, false, true,
     [](const TGraphicSetting& G) { return G.GetCadZoomFactor(); },
     [](TGraphicSetting& G, int V) { G.SetCadZoomFactor(V); }},
    {"滚轮缩放敏感度：", "ImageZoomSpeedPercent", 105, 200, "不敏感", "敏感", 135, false, true,
     [](const TGraphicSetting& G) { return G.GetImageZoomSpeedPercent(); },
     [](TGraphicSetting& G, int V) { G.SetImageZoomSpeedPercent(V); }},
};

// The option list of a drop-down key.
QString OptionListOf(const QString& AKey)
{
    // Pairs a setting's key with the name under which SysOptionList holds its choices. The key
    // must match the record's PropName exactly, including case.
    static const std::pair<const char*, const char16_t*> lists[] = {
        {"DefArea", u"地区编码"}, {"DefImeName", u"中文输入法"}, {"DefBzType", u"编制类型"}, {"PrjType", u"工程类别"},
        {"NWHType", u"内外海工程"}, {"Region", u"地区"},       {"Distance", u"距离"}};
    for (const auto& [key, list] : lists)
        if (AKey == QLatin1String(key))
            return QString::fromUtf16(list);
    // An empty name tells the pick list handler that the key has no option list, and it then
    // offers no entries.
    return QString();
}

// Returns an empty string when the user cancels, which ValueEditButton takes as "keep the old
// value". The path comes back with forward slashes, as Qt gives it, and the caller converts it.
QString AskFolder(QWidget* AParent, const QString& ATitle, const QString& AStart)
{
    QFileDialog dialog(AParent, ATitle, AStart);
    dialog.setObjectName(QStringLiteral("dlgSelectFolder"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool IsWhole(const QString& AText, qint32& AValue) { return TryStrToInt(AText, AValue); }

} // namespace

// Replacing SysStbFile destroys the old object together with its tables. Whoever holds a pointer
// into it must drop it before the call, as btnOKClick does through UnbindSettings and by clearing
// FStbFile.
void ReloadSysStbFile(const QString& AFile)
{
    // The new file is read into a separate object first, so SysStbFile keeps the old one until the
    // read has ended. The result of the read is ignored: the swap happens even when it reports a
    // failure.
    auto stb = std::make_unique<TCaStbFile>();
    (void)stb->ReadFromXMLFile(AFile);
    SysStbFile = std::move(stb);
}

// Returns an empty string when the value is accepted, otherwise the message to show. An accepted
// number is written back to AValue in plain form, so " 30 " for AutoBackUpInterval becomes "30".
// On a fault AValue stays as it was.
QString CheckSettingValue(const QString& AKey, QString& AValue)
{
    const QString text = AValue.trimmed();
    qint32 n = 0;
    if (AKey == QLatin1String("AutoBackUpInterval")) {
        if (!IsWhole(text, n))
            return QStringLiteral("自动备份时间间隔必须为整数。");
        // Both limits are allowed: 10 and 10000 pass, 9 and 10001 are refused.
        if (n < 10 || n > 10000)
            return QStringLiteral("自动备份时间间隔最少要10分钟且最多10000分钟。");
    } else if (AKey == QLatin1String("AutoBackUpCount")) {
        if (!IsWhole(text, n) || n < 1 || n > 10)
            return QStringLiteral("自动备份副本数量在1-10之间。");
    } else if (AKey == QLatin1String("ComponentCount")) {
        if (!IsWhole(text, n))
            return QStringLiteral("构件缓冲数量必须为整数。");
        if (n < 1 || n > 100000)
            return QStringLiteral("请输入0-100000之间的整数。");
    } else if (AKey == QLatin1String("Distance")) {
        // The one setting here that takes fractions. "10.5" passes and "9.5" is refused. It
        // returns from its own branch because the shared ending writes the integer n, which is
        // still 0 at this point.
        double d = 0;
        if (!TryStrToFloat(text, d))
            return QStringLiteral("组合拾别距离必须为数字。");
        if (d < 10)
            return QStringLiteral("组合拾别距离不能小于10厘米。");
        AValue = FloatToStr(d);
        return QString();
    } else {
        // Keys without a rule return before the shared ending, so their text keeps its outer
        // spaces and is not replaced by the 0 in n.
        return QString();
    }
    // Reached only by the integer settings, after their range check, so n holds the parsed value.
    AValue = QString::number(n);
    return QString();
}

QString MemoryLabelText(int APosition)
{
    return QStringLiteral("当前内存值:") + FormatFloatGrouped(APosition * 500.0 / 100.0, 2) + QLatin1Char('M');
}

// --- Key fields ----------------------------------------------------------------------------------

TCaHotKeyEdit::TCaHotKeyEdit(QWidget* AParent) : QLineEdit(AParent)
{
    // Read-only stops typed characters from entering the text, while key presses still arrive in
    // keyPressEvent. The text is therefore set only through SetHotKey and stays in step with
    // FHotKey.
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setPlaceholderText(QStringLiteral("无"));
}

// Sets the number and the text together. FHotKey is what StorePanels saves and what the duplicate
// check compares; the text is for display and for the duplicate message.
void TCaHotKeyEdit::SetHotKey(quint16 AValue)
{
    FHotKey = AValue;
    setText(platform::KeySequenceOf(AValue).toString(QKeySequence::NativeText));
}

// Records the pressed combination instead of editing text. Nothing here calls ignore on the event,
// so keys handled in this method, such as Enter or Esc, do not travel on to the dialog and close
// it.
void TCaHotKeyEdit::keyPressEvent(QKeyEvent* AEvent)
{
    const int key = AEvent->key();
    // A modifier pressed alone is not yet a shortcut. The field waits for the main key, whose
    // event carries the modifiers held at that moment.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
        return;
    // Tab moves on; Backspace alone clears the field.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(AEvent);
        return;
    }
    // Only a bare Backspace clears. With Ctrl or another modifier it goes on to the code below and
    // can be recorded as a shortcut.
    if (key == Qt::Key_Backspace && AEvent->modifiers() == Qt::NoModifier) {
        SetHotKey(0);
        return;
    }
    // A key without a virtual key code gives 0 and leaves the previous shortcut in place, rather
    // than clearing it by accident.
    const quint16 vk = platform::VirtualKeyOf(*AEvent);
    if (vk != 0)
        SetHotKey(platform::ShortCut(vk, platform::KeyShiftStateOf(*AEvent)));
}

// --- The dialog ----------------------------------------------------------------------------------

struct TfrmDefParam::TSettingsTab {
    // The page becomes a child of pgcMain and the grid a child of the page, so Qt deletes both.
    // The provider and view belong to this struct and go earlier, which is why they are unlinked
    // first.
    QWidget* Page = nullptr;
    TZephraGrid* Grid = nullptr;
    std::unique_ptr<TZephraDataProvider> Provider;
    std::unique_ptr<TPlainDataView> View;
    // One style number as text for each record, in record order, so a provider row indexes it
    // directly.
    QStringList GridStyles;
    // Borrowed from the stb file, not owned. UnbindSettings sets it to null, after which RecordOf
    // finds no record and KeyOf gives an empty key.
    TCaStbRecordSet* Table = nullptr;
};

TfrmDefParam::TfrmDefParam(QWidget* AParent)
    : TModalResultDialog(AParent), pgcMain(new QTabWidget(this)), tabShortKey(new QWidget), tabGraphic(new QWidget),
      tabCustomizeMark(new QWidget), zqgCustomizeMark(new TZephraGrid(tabCustomizeMark)), lblMemory(new QLabel(this)),
      rbWhite(new QRadioButton(QStringLiteral("白色"))), rbBlack(new QRadioButton(QStringLiteral("黑色"))),
      rbBlackWhite(new QRadioButton(QStringLiteral("黑白"))), rbColour(new QRadioButton(QStringLiteral("彩色"))),
      btnLabelSetting(new QPushButton(QStringLiteral("默认标签设置"))),
      btnNoteSetting(new QPushButton(QStringLiteral("默认便签设置"))), btnOK(new QPushButton(QStringLiteral("确定"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this)), FcaRuleRoot(std::make_unique<TCaRemarkRuleRoot>()),
      FCaRulDataView(std::make_unique<TCompDataView>()),
      zdpCustomizeMark(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpCustomizeMark"), QStringLiteral("frmDefParam")))
{
    setObjectName(QStringLiteral("frmDefParam"));
    setWindowTitle(QStringLiteral("默认参数维护"));
    resize(720, 560);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    tabShortKey->setObjectName(QStringLiteral("tabShortKey"));
    tabGraphic->setObjectName(QStringLiteral("tabGraphic"));
    tabCustomizeMark->setObjectName(QStringLiteral("tabCustomizeMark"));
    zqgCustomizeMark->setObjectName(QStringLiteral("zqgCustomizeMark"));
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    btnLabelSetting->setObjectName(QStringLiteral("btnLabelSetting"));
    btnNoteSetting->setObjectName(QStringLiteral("btnNoteSetting"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Inside a QDialog, push buttons are auto-default unless told otherwise, and Enter in a field
    // would press one of them.
    for (QPushButton* button : {btnLabelSetting, btnNoteSetting, btnOK, btnCancel})
        button->setAutoDefault(false);
    // Both panels are built here so that FKeyFields and FSliders are complete before Initialize
    // calls LoadPanels, which indexes them without checking their size.
    BuildShortKeyPanel();
    BuildGraphicPanel();

    // The remark grid: the root is no row; rows with children and rule rows show no box.
    zdpCustomizeMark->AddField(FieldCol, FieldCol, zdpString);
    zdpCustomizeMark->AddField(FieldUseMark, FieldUseMark, zdpBoolean);
    zqgCustomizeMark->SetOptions(zqgCustomizeMark->Options() | goEditing | goColSizing);
    zqgCustomizeMark->SetGridViewState(gvTreeGrid);
    zqgCustomizeMark->SetRootObjectLayer(1);
    zqgCustomizeMark->SetDrawExpandCellCol(0);
    zqgCustomizeMark->AddColumn(FieldCol, QStringLiteral("名称"), 300)->SetCanEdit(false);
    zqgCustomizeMark->AddColumn(FieldUseMark, QStringLiteral("是否显示"), 100, tgbsCheckBox);
    // Keeps the root object out of the bound rows, so its children form the top level of the tree.
    FCaRulDataView->OnBeforeDataItemBind = [this](TObject* AItem, bool& ACanBind) { ACanBind = AItem != FcaRuleRoot.get(); };
    LinkGridToView(zqgCustomizeMark, zdpCustomizeMark.get(), FCaRulDataView.get());
    // True for rows without a check box: rows with no rule node, nodes that have children, and
    // nodes directly under the root even when they have no children. It takes a provider row.
    const auto boxlessRow = [this](int AProviderRow) {
        auto* node = AProviderRow < 0 ? nullptr
                                      : dynamic_cast<TCaRemarkRuleNode*>(zdpCustomizeMark->GetRowDataObj(AProviderRow));
        return !node || node->Count() > 0 || node->GetOwner() == FcaRuleRoot.get();
    };
    // The grid handlers receive raw grid rows and must convert them first. OnGetProviderText
    // already gets a provider row and therefore calls boxlessRow directly.
    const auto boxless = [this, boxlessRow](int ARow) { return boxlessRow(zqgCustomizeMark->RawToProviderRow(ARow)); };
    zqgCustomizeMark->OnGetCellButtonStyle = [boxless](TZephraGrid*, int, int ARow, const QString& F, TZephraButtonStyle& S) {
        if (F == FieldUseMark && boxless(ARow))
            S = tgbsNone;
    };
    // Uses the same test as the button style, so a row that shows no box cannot have its value
    // toggled either.
    zqgCustomizeMark->OnGetCellCanEdit = [boxless](TZephraGrid*, int, int ARow, const QString& F, bool& ACanEdit) {
        if (F == FieldCol || (F == FieldUseMark && boxless(ARow)))
            ACanEdit = false;
    };
    zqgCustomizeMark->OnGetCellParams = ApplyGridColorRules;
    zdpCustomizeMark->OnGetProviderText = [boxlessRow](TObject*, int ARow, const QString& F, QString& AValue, int&) {
        if (F == FieldUseMark && boxlessRow(ARow))
            AValue.clear();
    };
    auto* markLayout = new QVBoxLayout(tabCustomizeMark);
    markLayout->addWidget(zqgCustomizeMark);

    connect(btnOK, &QPushButton::clicked, this, &TfrmDefParam::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmDefParam::btnCancelClick);
    connect(btnLabelSetting, &QPushButton::clicked, this, &TfrmDefParam::btnLabelSettingClick);
    connect(btnNoteSetting, &QPushButton::clicked, this, &TfrmDefParam::btnNoteSettingClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgcMain, 1);
    layout->addLayout(buttons);
}

// Members are destroyed before the base class deletes the child widgets, so the grids outlive
// their providers and views. Unlinking here keeps them from holding pointers to destroyed objects.
TfrmDefParam::~TfrmDefParam()
{
    UnbindSettings();
    UnlinkGridFromView(zqgCustomizeMark, zdpCustomizeMark.get(), FCaRulDataView.get());
    // The view goes before the rule tree because it was given the root as its data object and its
    // bind handler compares against that root.
    FCaRulDataView.reset();
    FcaRuleRoot.reset();
}

// Detaches the settings grids from the stb tables. It may run twice, once on OK and again in the
// destructor: a tab whose view is already gone is skipped.
void TfrmDefParam::UnbindSettings()
{
    for (auto& tab : FTabs) {
        if (!tab->View)
            continue;
        // The cell editor is closed while the grid, provider and record are still linked. After
        // the unlinking there would be no record behind the cell.
        tab->Grid->SetEditorMode(false);
        UnlinkGridFromView(tab->Grid, tab->Provider.get(), tab->View.get());
        tab->View.reset();
        tab->Table = nullptr;
    }
}

void TfrmDefParam::BuildShortKeyPanel()
{
    auto* grid = new QGridLayout(tabShortKey);
    grid->addWidget(new QLabel(QStringLiteral("主要的")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("主要的")), 0, 3);
    int index = 0;
    for (const TKeyField& field : KeyFields) {
        auto* edit = new TCaHotKeyEdit(tabShortKey);
        edit->setObjectName(QStringLiteral("hk") + QLatin1String(field.Property));
        auto* label = new QLabel(QString::fromUtf8(field.Caption), tabShortKey);
        const bool left = index < LeftKeyFields;
        // Row 0 holds the headings. Index 13 lands in row 14 on the left, and index 14 in row 14 -
        // 14 + 1 = 1 on the right.
        const int row = 1 + (left ? index : index - LeftKeyFields);
        grid->addWidget(label, row, left ? 0 : 2, Qt::AlignRight);
        grid->addWidget(edit, row, left ? 1 : 3);
        label->setVisible(field.Visible);
        edit->setVisible(field.Visible);
        // Added for hidden fields as well, because LoadPanels and StorePanels rely on
        // FKeyFields[i] belonging to KeyFields[i].
        FKeyFields.emplace_back(field.Property, edit);
        ++index;
    }
    // The empty row below the longer column takes the spare height, so the fields stay packed at
    // the top.
    grid->setRowStretch(1 + LeftKeyFields, 1);
}

void TfrmDefParam::BuildGraphicPanel()
{
    auto* grid = new QGridLayout(tabGraphic);
    int row = 0;
    for (const TSliderField& field : SliderFields) {
        auto* slider = new QSlider(Qt::Horizontal, tabGraphic);
        slider->setObjectName(QStringLiteral("tb") + QLatin1String(field.Property));
        // The range is set before any value is loaded or any signal connected, so LoadPanels works
        // within the final limits and no handler runs while the panel is being built.
        slider->setRange(field.Min, field.Max);
        auto* caption = new QLabel(QString::fromUtf8(field.Caption), tabGraphic);
        auto* leftText = new QLabel(QString::fromUtf8(field.LeftText), tabGraphic);
        auto* rightText = new QLabel(QString::fromUtf8(field.RightText), tabGraphic);
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(leftText, row, 1);
        grid->addWidget(slider, row, 2);
        grid->addWidget(rightText, row, 3);
        for (QWidget* w : std::initializer_list<QWidget*>{caption, leftText, slider, rightText})
            w->setVisible(field.Visible);
        if (field.Default >= 0) {
            auto* restore = new QPushButton(QStringLiteral("恢复默认值"), tabGraphic);
            restore->setObjectName(QStringLiteral("btnRestore") + QLatin1String(field.Property));
            restore->setAutoDefault(false);
            const int value = field.Default;
            // Changes only the slider position; the setting itself follows in StorePanels. For
            // ImageLoadMemoryPercent the value 80 also updates the label to 400 M through
            // valueChanged.
            connect(restore, &QPushButton::clicked, slider, [slider, value] { slider->setValue(value); });
            grid->addWidget(restore, row, 4);
        }
        const QString property = QLatin1String(field.Property);
        // Two sliders are remembered by name because other methods need them: one drives the
        // memory label, the other can be disabled and is then skipped on saving.
        if (property == QLatin1String("ImageLoadMemoryPercent")) {
            tbBluePrintMemory = slider;
            grid->addWidget(lblMemory, row, 5);
            connect(slider, &QSlider::valueChanged, this, &TfrmDefParam::tbBluePrintMemoryChange);
        } else if (property == QLatin1String("CadZoomFactor")) {
            tbCadZoomFactor = slider;
        }
        FSliders.emplace_back(field.Property, slider);
        ++row;
    }
    // Lays out one pair of radio buttons and moves on to the next row; row is captured by
    // reference so that the count carries on after the sliders.
    const auto choice = [this, grid, &row](const char* ACaption, QRadioButton* AFirst, QRadioButton* ASecond) {
        // Each pair needs its own group. The four buttons end up with the same parent, where Qt
        // would otherwise treat them as one exclusive set and allow a single choice among all of
        // them.
        auto* group = new QButtonGroup(this);
        group->addButton(AFirst);
        group->addButton(ASecond);
        auto* box = new QHBoxLayout;
        box->addWidget(AFirst);
        box->addWidget(ASecond);
        box->addStretch(1);
        grid->addWidget(new QLabel(QString::fromUtf8(ACaption), tabGraphic), row, 0, Qt::AlignRight);
        grid->addLayout(box, row, 1, 1, 3);
        ++row;
    };
    rbWhite->setObjectName(QStringLiteral("rbWhite"));
    rbBlack->setObjectName(QStringLiteral("rbBlack"));
    rbBlackWhite->setObjectName(QStringLiteral("rbBlackWhite"));
    rbColour->setObjectName(QStringLiteral("rbColour"));
    choice("CAD图纸背景色：", rbWhite, rbBlack);
    choice("CAD图纸模式：", rbBlackWhite, rbColour);
    auto* notes = new QHBoxLayout;
    notes->addWidget(btnLabelSetting);
    notes->addWidget(btnNoteSetting);
    notes->addStretch(1);
    grid->addLayout(notes, row++, 0, 1, 4);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
}

// Fills the dialog and returns false if it cannot be shown. It is to be called once per dialog: a
// second call would append more tabs while their handlers still used the indexes of the first set.
bool TfrmDefParam::Initialize(const QString& AFileName)
{
    // The file is only tested for existence here. The settings shown come from SysStbFile, which
    // must already be loaded.
    if (!QFileInfo::exists(AFileName)) {
        MessageDlg(QStringLiteral("找不到") + AFileName + QStringLiteral("文件！无法进入维护界面。"), mtError,
                   MsgDlgButtons({mbOK}));
        return false;
    }
    // A borrowed pointer: SysStbFile keeps ownership, and edits in the grids work on its records
    // directly.
    FStbFile = SysStbFile.get();
    if (!FStbFile)
        return false;
    setWindowTitle(FStbFile->GetCaption() + QStringLiteral("维护"));
    // The index must run from 0 without gaps, because every tab's handlers use it to find their
    // entry in FTabs.
    for (int i = 0; i < FStbFile->TableCount(); ++i)
        AddSettingsTab(i, FStbFile->GetTable(i));
    pgcMain->addTab(tabShortKey, QStringLiteral("快捷键"));
    pgcMain->addTab(tabGraphic, QStringLiteral("图形"));
    pgcMain->addTab(tabCustomizeMark, QStringLiteral("自定义标注"));
    LoadPanels();
    // Without the remark file the user gets a message but the dialog still opens, and its rule tab
    // stays empty. btnOKClick repeats this test before it writes the rules back.
    if (RemarkRuleList && QFileInfo::exists(RemarkRuleList->GetDefaultSysFile())) {
        // The tree is filled first, then handed to the view, then bound, since binding creates the
        // rows from what the tree holds at that time.
        FcaRuleRoot->InitData(RemarkRuleList.get());
        FCaRulDataView->SetDataObject(FcaRuleRoot.get());
        zdpCustomizeMark->DataBind();
        zqgCustomizeMark->RefreshView();
    } else {
        MessageDlg(QStringLiteral("找不到该文件，请检查！"), mtError, MsgDlgButtons({mbOK}));
    }
    return true;
}

// Builds one grid tab over a table. AIndex has to equal the position the tab gets in FTabs, as the
// handlers capture the number and not the tab. Nothing is copied from the table except the style
// numbers.
void TfrmDefParam::AddSettingsTab(int AIndex, TCaStbRecordSet* ATable)
{
    auto tab = std::make_unique<TSettingsTab>();
    tab->Table = ATable;
    tab->Page = new QWidget;
    tab->Page->setObjectName(QStringLiteral("tabsheet") + QString::number(AIndex));
    tab->Page->setProperty("tag", AIndex);
    tab->Grid = new TZephraGrid(tab->Page);
    tab->Grid->setObjectName(QStringLiteral("zqgSettings") + QString::number(AIndex));
    auto* layout = new QVBoxLayout(tab->Page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tab->Grid);
    tab->Provider = std::make_unique<TZephraDataProvider>(QStringLiteral("zdpSettings") + QString::number(AIndex),
                                                          QStringLiteral("frmDefParam"));
    tab->View = std::make_unique<TPlainDataView>();
    for (const QString& field : {FieldIndex, FieldCaption, FieldValue})
        tab->Provider->AddField(field, field, zdpString);
    for (int r = 0; r < ATable->RecCount(); ++r) {
        QVariant style;
        // A missing or empty GridType falls back to "1", so GridStyles always has one entry per
        // record and its indexes match the rows.
        const bool has = ATable->GetRec(r)->GetProp(QStringLiteral("GridType"), style) >= 0 && !style.toString().isEmpty();
        tab->GridStyles << (has ? style.toString() : QStringLiteral("1"));
    }
    TZephraGrid* grid = tab->Grid;
    grid->SetOptions(grid->Options() | goEditing | goColSizing);
    grid->SetTextReachesCellAtOnce(false);
    TZephraColumn* index = grid->AddColumn(FieldIndex, QStringLiteral("序号"), 40);
    index->SetCanEdit(false);
    index->SetAlignment(Qt::AlignCenter);
    grid->AddColumn(FieldCaption, QStringLiteral("名称"), 250)->SetCanEdit(false);
    grid->AddColumn(FieldValue, QStringLiteral("内容"), 160);
    LinkGridToView(grid, tab->Provider.get(), tab->View.get());
    tab->View->SetDataObject(ATable);

    TZephraDataProvider* provider = tab->Provider.get();
    // The index column is computed from the row and not read from the record: provider row 0 shows
    // 1.
    provider->OnGetProviderText = [](TObject*, int ARow, const QString& F, QString& AValue, int& ACode) {
        if (F == FieldIndex) {
            AValue = QString::number(ARow + 1);
            ACode = 0;
        }
    };
    grid->OnGetCellButtonStyle = [this, AIndex](TZephraGrid* S, int, int ARow, const QString& F, TZephraButtonStyle& AStyle) {
        const int row = S->RawToProviderRow(ARow);
        const QStringList& styles = FTabs[size_t(AIndex)]->GridStyles;
        // The number is limited to the known styles: 99 becomes tgbsDateTime, while a negative
        // number or text that is no number gives 0.
        if (F == FieldValue && row >= 1 && row < styles.size())
            AStyle = TZephraButtonStyle(qBound(0, styles.at(row).toInt(), int(tgbsDateTime)));
    };
    grid->OnGetCellIsReadOnly = [this, AIndex](TZephraGrid* S, int, int ARow, const QString& F, bool& AReadOnly) {
        // The backup folder is not meant to be typed. ValueEditButton has a branch that lets the
        // user pick it and stores the path in native form.
        if (F == FieldValue && KeyOf(RecordOf(AIndex, S->RawToProviderRow(ARow))) == QLatin1String("AutoBackUpDirectory"))
            AReadOnly = true;
    };
    grid->OnGetCellParams = ApplyGridColorRules;
    grid->OnPickListGetOption = [this, AIndex](TZephraGrid* S, int, int ARow, const QString& F, QStringList& AList,
                                               quint32& ADropDownRows) {
        if (F != FieldValue)
            return;
        const QString list = OptionListOf(KeyOf(RecordOf(AIndex, S->RawToProviderRow(ARow))));
        TOption* option = list.isEmpty() || !SysOptionList ? nullptr : SysOptionList->GetItemByName(list);
        // The list is cleared even when no option is found, so choices from a previously opened
        // row do not show up for this one.
        AList.clear();
        if (option)
            option->GetNameList(AList);
        ADropDownRows = 20;
    };
    grid->OnEditButtonClick = [this, AIndex](TZephraGrid* S, int, int ARow, const QString& F, QString& AValue, bool& AChanged) {
        if (F == FieldValue)
            ValueEditButton(AIndex, S->RawToProviderRow(ARow), AValue, AChanged);
    };
    // Runs before the value is stored. A refused value shows its message and sets AResult to -1;
    // an accepted one is passed on in the form CheckSettingValue gave it.
    provider->OnBeforeSetProviderEidtText = [this, AIndex](TObject*, int ARow, const QString& F, QVariant& AValue,
                                                          int& AResult) {
        if (F != FieldValue)
            return;
        QString text = AValue.toString();
        const QString fault = CheckSettingValue(KeyOf(RecordOf(AIndex, ARow)), text);
        if (!fault.isEmpty()) {
            MessageDlg(fault, mtInformation, MsgDlgButtons({mbOK}));
            AResult = -1;
            return;
        }
        AValue = text;
    };
    // ValueChanged has to run after the store, because it reads the new value from the record and
    // not from the handler's argument.
    provider->OnAfterSetProviderEidtText = [this, AIndex](TObject*, int ARow, const QString& F, QVariant&, int&) {
        if (F == FieldValue)
            ValueChanged(AIndex, ARow);
    };
    provider->DataBind();
    const int page = pgcMain->addTab(tab->Page, ATable->GetCaption());
    // A table that is not to be shown still gets its tab, merely hidden, so tab, table and FTabs
    // indexes stay equal.
    pgcMain->setTabVisible(page, ATable->GetVisible());
    FTabs.push_back(std::move(tab));
}

TZephraGrid* TfrmDefParam::SettingsGrid(int AIndex) const
{
    return AIndex >= 0 && AIndex < int(FTabs.size()) ? FTabs[size_t(AIndex)]->Grid : nullptr;
}

// Gives null for an index out of range, and also for a valid one once UnbindSettings has run.
// Callers must check for it.
TCaStbRecordSet* TfrmDefParam::SettingsTable(int AIndex) const
{
    return AIndex >= 0 && AIndex < int(FTabs.size()) ? FTabs[size_t(AIndex)]->Table : nullptr;
}

// Counts from 1, while RecordOf counts from 0: the key in the first record gives 1, so take 1 off
// before passing the result to RecordOf. Gives -1 when the table or the key is not found.
int TfrmDefParam::RowOfKey(int AIndex, const QString& AKey) const
{
    TCaStbRecordSet* table = SettingsTable(AIndex);
    for (int r = 0; table && r < table->RecCount(); ++r)
        if (KeyOf(table->GetRec(r)) == AKey)
            return r + 1;
    return -1;
}

TCaHotKeyEdit* TfrmDefParam::KeyField(const QString& AProperty) const
{
    for (const auto& [property, edit] : FKeyFields)
        if (AProperty == QLatin1String(property))
            return edit;
    return nullptr;
}

QSlider* TfrmDefParam::Slider(const QString& AProperty) const
{
    for (const auto& [property, slider] : FSliders)
        if (AProperty == QLatin1String(property))
            return slider;
    return nullptr;
}

TCaStbRecord* TfrmDefParam::RecordOf(int AIndex, int AProviderRow) const
{
    TCaStbRecordSet* table = SettingsTable(AIndex);
    return table && AProviderRow >= 0 && AProviderRow < table->RecCount() ? table->GetRec(AProviderRow) : nullptr;
}

// A null record or one without PropName gives an empty string. That matches none of the keys
// tested here, so callers can pass the result of RecordOf without checking it.
QString TfrmDefParam::KeyOf(const TCaStbRecord* ARecord)
{
    QVariant key;
    return ARecord && ARecord->GetProp(QStringLiteral("PropName"), key) >= 0 ? key.toString() : QString();
}

// Opens the chooser that suits the row's key. AValue and AChanged are touched only when something
// was chosen; a cancelled dialog or a key without a chooser leaves the cell as it was.
void TfrmDefParam::ValueEditButton(int AIndex, int ARow, QString& AValue, bool& AChanged)
{
    TCaStbRecord* record = RecordOf(AIndex, ARow);
    const QString key = KeyOf(record);
    QString chosen;
    if (key == QLatin1String("DefSavePath")) {
        chosen = AskFolder(this, QStringLiteral("选择默认保存路径"), QDir(AValue).exists() ? AValue : QString());
    } else if (key == QLatin1String("DefSkinFileName")) {
        QFileDialog dialog(this);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("*.skn"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    } else if (key == QLatin1String("AutoBackUpDirectory")) {
        // A value without a drive is below the program folder.
        QString start = AValue;
        // "D:\Backup" is used as it stands, while "Backup\Day" becomes AppPath() followed by
        // "Backup/Day". The two parts are joined without a separator in between, so AppPath() has
        // to end with one.
        if (!start.contains(QStringLiteral(":\\")) && QDir::isRelativePath(QDir::fromNativeSeparators(start)))
            start = AppPath() + QDir::fromNativeSeparators(start);
        chosen = AskFolder(this, QStringLiteral("请选择目录"), start);
    } else {
        return;
    }
    if (chosen.isEmpty())
        return;
    // Qt returns forward slashes; the setting is stored with the separators of the platform.
    AValue = QDir::toNativeSeparators(chosen);
    AChanged = true;
}

// Writes straight to every record with this key and does not go through the provider's edit
// handlers. ValueChanged depends on this, as otherwise OrthoLine and the snap rows would keep
// triggering each other. An unknown key changes nothing.
void TfrmDefParam::SetTableValue(TCaStbRecordSet* ATable, const char* AKey, const QString& AValue)
{
    for (int r = 0; r < ATable->RecCount(); ++r)
        if (KeyOf(ATable->GetRec(r)) == QLatin1String(AKey))
            (void)ATable->GetRec(r)->SetProp(FieldValue, AValue);
}

// Applies the side effects of a value that has just been stored: it switches a slider, offers to
// create a folder, or updates linked rows of the same table.
void TfrmDefParam::ValueChanged(int AIndex, int AProviderRow)
{
    TCaStbRecord* record = RecordOf(AIndex, AProviderRow);
    TCaStbRecordSet* table = SettingsTable(AIndex);
    if (!record || !table)
        return;
    const QString key = KeyOf(record);
    const QString value = record->GetValue(table->IndexOfField(FieldValue));
    if (key == QLatin1String("IsGoogleDrawCAD")) {
        // Besides greying the slider out, disabling it makes StorePanels leave the stored factor
        // alone, so this state decides what is saved.
        if (tbCadZoomFactor)
            tbCadZoomFactor->setEnabled(value != Yes);
    } else if (key == QLatin1String("DefSavePath")) {
        // By now the path is already stored. Answering no, or a failed creation, leaves it in the
        // setting although the folder does not exist. An empty path raises no question.
        if (!value.isEmpty() && !QDir(value).exists()
            && MessageDlg(QStringLiteral("您选择的默认保存路径不存在！是否现在创建？"), mtConfirmation,
                          MsgDlgButtons({mbYes, mbNo}))
                   == mrYes) {
            if (QDir().mkpath(QDir::fromNativeSeparators(value)))
                MessageDlg(QStringLiteral("目录创建成功"), mtInformation, MsgDlgButtons({mbOK}));
            else
                MessageDlg(QStringLiteral("目录创建失败！请检查目录格式和读写权限！"), mtError, MsgDlgButtons({mbOK}));
        }
    } else if (key == QLatin1String("OrthoLine")) {
        // The main switch overrides its three parts: setting it to 是 turns all of them on, and 否
        // turns all of them off.
        for (const char* snap : SnapAngleKeys)
            SetTableValue(table, snap, value);
    } else if (key == QLatin1String(SnapAngleKeys[0]) || key == QLatin1String(SnapAngleKeys[1])
               || key == QLatin1String(SnapAngleKeys[2])) {
        if (value == Yes || value == No) {
            // The main switch is on as long as one part is on. With horizontal 否, vertical 是 and
            // 45 否, OrthoLine becomes 是; once vertical also goes to 否, it becomes 否.
            bool any = false;
            for (int r = 0; r < table->RecCount(); ++r)
                for (const char* snap : SnapAngleKeys)
                    if (KeyOf(table->GetRec(r)) == QLatin1String(snap)
                        && table->GetRec(r)->GetValue(table->IndexOfField(FieldValue)) == Yes)
                        any = true;
            SetTableValue(table, "OrthoLine", any ? Yes : No);
        }
    }
    // Linked rows were changed directly in the records, so the grid must be repainted to show
    // them.
    if (TZephraGrid* grid = SettingsGrid(AIndex))
        grid->RefreshView();
}

// Copies the stored settings into the controls. Items are paired by position, which holds because
// the build methods add one control per table entry in the same order.
void TfrmDefParam::LoadPanels()
{
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    const TShortKey& keys = *settings.GetShortKey();
    for (size_t i = 0; i < std::size(KeyFields); ++i) {
        const auto get = KeyFields[i].Get;
        FKeyFields[i].second->SetHotKey((keys.*get)());
    }
    const TGraphicSetting& graphic = *settings.GetGraphicsSetting();
    for (size_t i = 0; i < std::size(SliderFields); ++i) {
        const int value = SliderFields[i].Get(graphic);
        // Transparency is shown reversed: a stored 200 puts the slider at 55, and StorePanels
        // turns 55 back into 200. QSlider clamps to its range, so a stored line width of 1 would
        // show as 3.
        FSliders[i].second->setValue(SliderFields[i].Transparency ? 255 - value : value);
    }
    (graphic.GetWhiteBackground() ? rbWhite : rbBlack)->setChecked(true);
    (graphic.GetBlackWhiteMode() ? rbBlackWhite : rbColour)->setChecked(true);
    // Called explicitly because valueChanged fires only when the position changes. A stored 10
    // equals the slider's starting position and would otherwise leave the label empty.
    tbBluePrintMemoryChange();
}

// The reverse of LoadPanels. It changes the shared settings object only; btnOKClick writes the
// file afterwards with SaveToFile.
void TfrmDefParam::StorePanels()
{
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    TShortKey& keys = *settings.GetShortKey();
    for (size_t i = 0; i < std::size(KeyFields); ++i) {
        const auto set = KeyFields[i].Set;
        (keys.*set)(FKeyFields[i].second->HotKey());
    }
    TGraphicSetting& graphic = *settings.GetGraphicsSetting();
    for (size_t i = 0; i < std::size(SliderFields); ++i) {
        // While progressive drawing answers its own factor the slider shows that one: the
        // stored factor is kept.
        if (FSliders[i].second == tbCadZoomFactor && !tbCadZoomFactor->isEnabled())
            continue;
        const int position = FSliders[i].second->value();
        SliderFields[i].Set(graphic, SliderFields[i].Transparency ? 255 - position : position);
    }
    graphic.SetWhiteBackground(rbWhite->isChecked());
    graphic.SetBlackWhiteMode(rbBlackWhite->isChecked());
}

// Has the same effect as an edit of the IsGoogleDrawCAD row: true disables the factor slider and
// so keeps StorePanels from writing it. Initialize does not set this state itself.
void TfrmDefParam::SetFastResponseRelation(bool AFastResponse)
{
    if (tbCadZoomFactor)
        tbCadZoomFactor->setEnabled(!AFastResponse);
}

void TfrmDefParam::tbBluePrintMemoryChange()
{
    if (tbBluePrintMemory)
        lblMemory->setText(MemoryLabelText(tbBluePrintMemory->value()));
}

namespace {

// The note editor over a label or note default; its ten values written back on OK.
void EditNoteDefaults(QWidget* AParent, TNoteSetting* ASetting, bool ALabel)
{
    TfrmEditNote dialog(AParent);
    dialog.setWindowTitle(ALabel ? QStringLiteral("默认标签设置") : QStringLiteral("默认便签设置"));
    dialog.SetFontName(ASetting->GetFontName());
    dialog.SetFontSize(ASetting->GetTextHeight());
    dialog.SetFontColor(ASetting->GetFontColor());
    dialog.SetLabelColor(ASetting->GetColor());
    dialog.SetBorderColor(ASetting->GetBorderColor());
    dialog.SetTransparency(ASetting->GetTransparency());
    dialog.SetAlignment(qint32(ASetting->GetAlignment()));
    dialog.SetAutoSize(ASetting->GetAutoSize());
    dialog.SetAutoCenter(ASetting->GetAutoCenter());
    dialog.SetLabelText(ASetting->GetText());
    dialog.cbAutoSize->setVisible(!ALabel);
    // Auto-centre is offered for neither kind, yet its value is loaded into the editor and written
    // back with the rest.
    dialog.cbAutoCenter->setVisible(false);
    // A label's default text can be seen but not typed over; a note's text can be edited.
    dialog.mmNoteText->setReadOnly(ALabel);
    dialog.ApplyFontPreview();
    if (dialog.exec() != QDialog::Accepted)
        return;
    ASetting->SetFontName(dialog.GetFontName());
    ASetting->SetTextHeight(dialog.GetFontSize());
    ASetting->SetFontColor(dialog.GetFontColor());
    ASetting->SetColor(dialog.GetLabelColor());
    ASetting->SetBorderColor(dialog.GetBorderColor());
    ASetting->SetTransparency(dialog.GetTransparency());
    const qint32 align = dialog.GetAlignment();
    // Translates the editor's number back to the enum: 0 is left, 1 is right, and any other number
    // becomes centre.
    ASetting->SetAlignment(align == 0 ? taLeftJustify : align == 1 ? taRightJustify : taCenter);
    ASetting->SetAutoSize(dialog.GetAutoSize());
    ASetting->SetAutoCenter(dialog.GetAutoCenter());
    ASetting->SetText(dialog.GetLabelText());
}

} // namespace

void TfrmDefParam::btnLabelSettingClick()
{
    EditNoteDefaults(this, TCaDrawSetting::GetInstance().GetLabelSetting(), true);
}

void TfrmDefParam::btnNoteSettingClick()
{
    EditNoteDefaults(this, TCaDrawSetting::GetInstance().GetNoteSetting(), false);
}

// Saves everything in a fixed order. The steps that can still stop the dialog from closing, the
// duplicate question and the stb save, come before the panels are stored and the shared stb object
// is replaced.
void TfrmDefParam::btnOKClick()
{
    std::vector<quint16> seen;
    for (const auto& [property, edit] : FKeyFields) {
        // Uses isHidden and not isVisible: a field on a tab that is not in front is not visible,
        // but only the fields switched off by the table are hidden. Fields without a key never
        // count as duplicates.
        if (edit->isHidden() || edit->HotKey() == 0)
            continue;
        if (std::find(seen.begin(), seen.end(), edit->HotKey()) != seen.end()) {
            if (MessageDlg(QStringLiteral("快捷键 ") + edit->text() + QStringLiteral(" 重复，要保存吗？"), mtConfirmation,
                           MsgDlgButtons({mbYes, mbNo}))
                != mrYes) {
                pgcMain->setCurrentWidget(tabShortKey);
                return;
            }
            // One confirmation covers all duplicates. With F5 used twice and F6 used twice, the
            // user is asked about the first pair found only.
            break;
        }
        seen.push_back(edit->HotKey());
    }
    // Closes any open cell editor while its record is still bound, so no edit is pending when the
    // tables are saved.
    for (auto& tab : FTabs)
        tab->Grid->SetEditorMode(false);
    // Taken as a copy, since the name is needed for the reload after FStbFile has been cleared.
    const QString file = FStbFile ? FStbFile->GetFileName() : SysDataPath() + QStringLiteral("KOVAST2009.stb");
    try {
        if (FStbFile)
            (void)FStbFile->SaveToXMLFile();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, MsgDlgButtons({mbOK}));
        // A failed save keeps the dialog open with the entries in place, and neither the drawing
        // settings nor the remark rules have been written yet.
        return;
    }
    StorePanels();
    TCaDrawSetting::GetInstance().SaveToFile();
    // The reload below destroys the tables the grids are bound to, so the grids must be detached
    // and FStbFile cleared before it.
    UnbindSettings();
    FStbFile = nullptr;
    ReloadSysStbFile(file);
    if (RemarkRuleList && QFileInfo::exists(RemarkRuleList->GetDefaultSysFile())) {
        // Carries the changes made in the tree over to the rule list, so it has to come before the
        // list is saved.
        FcaRuleRoot->ApplyData();
        (void)RemarkRuleList->SaveToFile(RemarkRuleList->GetDefaultSysFile());
    }
    done(mrOk);
}

// Slider, hot key and radio button positions reach the settings only through StorePanels, so
// closing here discards them.
void TfrmDefParam::btnCancelClick() { done(mrCancel); }
