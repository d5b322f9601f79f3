#include "unCaAppGlobals.h"
#include "unADODB.h"
#include "unAppPaths.h"
#include "unBusyProgress.h"
#include "unCaAutoQDDEList.h"
#include "unCaBaseItemList.h"
#include "unCaCalcGlobals.h"
#include "unCaClipBoard.h"
#include "unCaConsts.h"
#include "unCaPrjSurvey.h"
#include "unCaSummaryTreeView.h"
#include "unCaWorkDirReader.h"
#include "unCadKitSettings.h"
#include "unCondSet.h"
#include "unExpressionsRegistry.h"
#include "unInputMethods.h"
#include "unSysUtils.h"

void InitAppGlobals()
{
    CreateMsgWindow();
    AppPath();
    TempPath();

    // HOLE: SysStbFile (TCaStbFile) read from SysDataPath() + "KOVAST2009.stb".

    ADOFactory = std::make_unique<TADOFactory>(50);
    ADOParamIniFile() = AppPath() + CaConsts::ADOParamIniFileName;
    ADOWorkgroupFile() = AppPath() + CaConsts::ADOWorkgroupFileName;

    // HOLE: ColorRuleList (TCaColorList) loaded from SysDataPath() + "ColorDefine.xml".

    SysOptionList = std::make_unique<TOptionList>();
    LoadSysOptionLists();

    // HOLE: UnitExchanger (TCaUnitExchanger) filled by LoadUnitExchanger.

    ReportPath() = AppPath() + CaConsts::ReportDir;

    // HOLE: SysComponentStore and UserComponentStore (TCaComponentStore), loaded as the
    // system and the user library with CaConsts::CompStore1317File and made current; the
    // component library classes are not built yet.

    InitSummarySortKeyLists();

    BusiCalcObj = std::make_unique<TCalcObj>();
    BusiCalcObj->SetHasNameValueList(true);
    GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));

    AppClipBoard = std::make_unique<TCaClipBoard>(true);

    // HOLE: AutoNameRuleList (TCaAutoNameRuleList) and RemarkRuleList (TCaRemarkRuleList),
    // each loaded from its default system file when that file exists.

    AutoQDDEList = std::make_unique<TCaAutoQDDEList>();
    WorkDirReader = std::make_unique<TCaWorkDirReader>();

    platform::TCadKitFontSettings& fonts = platform::CadKitFontSettings();
    fonts.DefaultShxFont = QStringLiteral("gdt.shx");
    fonts.DefaultBigFont = QStringLiteral("hztxt.shx");
    fonts.UseShxFontsForNewDrawings = false;
    fonts.SearchOtherCadFontFolders = false;
    fonts.ShxSearchPath = SysDataPath() + CaConsts::ShxDir;
}

void FreeAppGlobals()
{
    ADOFactory.reset();
    // HOLE: ColorRuleList.
    // HOLE: the component libraries made by start-up and by the main window, each once.
    // HOLE: SysStbFile.
    SysOptionList.reset();
    FreeSummarySortKeyLists();
    BusiCalcObj.reset();
    // HOLE: UnitExchanger.
    if (AppClipBoard) {
        // Handlers may point into windows that are gone by now.
        AppClipBoard->OnAfterCopyItemAssign = nullptr;
        AppClipBoard->OnAfterCopyItem = nullptr;
        AppClipBoard->OnAfterPasteItemAssign = nullptr;
        AppClipBoard->OnAfterPaste = nullptr;
        AppClipBoard->OnAfterCopyAllItem = nullptr;
        AppClipBoard->OnAfterPasteAllItem = nullptr;
        AppClipBoard.reset();
    }
    // HOLE: AutoNameRuleList, RemarkRuleList.
    AutoQDDEList.reset();
    WorkDirReader.reset();
}

qint32 LoadSysOptionLists()
{
    if (!SysOptionList)
        return 0;
    // HOLE: the sixteen options of the tables of SysDataPath() + "SysData.stb" (TCaStbFile).
    AddImeOptions(SysOptionList->AddItem(QStringLiteral("中文输入法")), platform::InstalledInputMethods());
    return 0;
}

void AddImeOptions(TOption* Option, const QStringList& ImeNames)
{
    if (!Option)
        return;
    for (int i = 0; i < ImeNames.size(); ++i)
        Option->AddItem(IntToStr(i + 1), ImeNames[i]);
}

void RegisterPersistentClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterExpressionClasses();
    TCaBaseItemFactory& factory = BaseItemFactory();
    // HOLE: TCaProject.
    factory.RegisterClass<TCaPrjSurvey>();
    // HOLE: TCaComponentList, TCaComponent, TCaCompParamList, TCaCompParam,
    // TCaDigitizerParam, TCaSectionShapeParamList, TCaSectionShapeParam,
    // TCaSectionShapeDigitizerParam, TCaCompQtyStatList, TCaCompQtyStat, TCaQDDEItemList,
    // TCaListing, TCaQuota, TCaComponentStore, TCaSysComponentSet, TCaSysComponent.
}

QString GetProductCaption() { return QStringLiteral("NorvexKelu安装算量软件"); }

QString GetVersionTagText() { return QString(); }
