/*
 * Builds the program's shared services at start-up, releases them at the end, and registers the
 * stored classes of the libraries. InitAppGlobals creates each service before running its loader,
 * since the option and unit loaders return at once when their global is null. Those two loaders
 * each parse the system data file on their own and drop it afterwards. Read problems in the
 * settings and rule files are reported in a message, and start-up continues. FreeAppGlobals
 * releases what was created, with the item information last among the services.
 */
#include "App/unCaAppGlobals.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/foundation/db/unADODB.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/expressions/unCaAutoNameRuleList.h"
#include "BusiModel/bills/unCaAutoQDDEList.h"
#include "BusiModel/bills/unCaBusiItemInfo.h"
#include "BusiModel/bills/unCaQDDELibrary.h"
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/expressions/unCaCalcGlobals.h"
#include "Drawing/cad/unCaCADDraw.h"
#include "Drawing/controller/unCaClipBoard.h"
#include "Drawing/controller/unControllerRegistry.h"
#include "Drawing/fittings/unFittingsRegistry.h"
#include "Drawing/recognition/unRecognitionRegistry.h"
#include "Forms/online/unOnlineRegistry.h"
#include "BusiModel/expressions/unCaColorList.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unCaPrjSurvey.h"
#include "BusiModel/expressions/unCaRemarkRule.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/quantities/unCaSummaryTreeView.h"
#include "BusiModel/foundation/unCaUnitExchanger.h"
#include "BusiModel/foundation/unCaWorkDirReader.h"
#include "Platform/unCadKitSettings.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/expressions/unExpressionsRegistry.h"
#include "BusiModel/foundation/unFoundationRegistry.h"
#include "BusiModel/geometry/unGeometryRegistry.h"
#include "BusiModel/shapes/unShapesRegistry.h"
#include "BusiModel/components/unComponentsRegistry.h"
#include "BusiModel/component_sets/unComponentSetsRegistry.h"
#include "BusiModel/project/unProjectRegistry.h"
#include "BusiModel/systems/unSystemsRegistry.h"
#include "BusiModel/systems/vertical_pipes/unVerticalPipesRegistry.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "BusiModel/bills/unBillsRegistry.h"
#include "Platform/unInputMethods.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QFileInfo>

namespace {

// The options filled from the tables of "SysData.stb", in the order they are added.
struct TStbOptionSource {
    // The field names are column names in the table. Where both are the same, as for the units, an
    // item's code and name are equal.
    const char16_t* Option;
    const char16_t* Table;
    const char16_t* CodeField;
    const char16_t* NameField;
};
// The order here is the order of the options in SysOptionList. A further table needs only another
// row.
constexpr TStbOptionSource StbOptionSources[] = {
    {u"门名称列表", u"DOORNAMELIST", u"名称", u"名称"},
    {u"窗名称列表", u"WINDOWNAMELIST", u"名称", u"名称"},
    {u"连窗门名称列表", u"WINDOWDOORNAMELIST", u"名称", u"名称"},
    {u"建筑类别", u"BUILD", u"编号", u"名称"},
    {u"结构质式", u"STRUCT", u"编号", u"名称"},
    {u"编制类型", u"BZTYPE", u"编号", u"名称"},
    {u"工程唯一性清单", u"UNIQUELISTING", u"清单编码", u"清单编码"},
    {u"默认手填量清单", u"MANUALLISTING", u"清单编码", u"清单编码"},
    {u"楼层性质列表", u"FLOORTYPELIST", u"楼层性质", u"楼层性质"},
    {u"单位列表", u"UNITLIST", u"单位", u"单位"},
    {u"图形加载配置列表", u"IMAGECFGLIST", u"配置", u"配置"},
    {u"网格线精度列表", u"GRIDLINEPRECLIST", u"图纸比例尺", u"网格精度"},
    {u"水平敷设方式", u"HORLAYMODELIST", u"方式", u"方式"},
    {u"垂直敷设方式", u"VERLAYMODELIST", u"方式", u"方式"},
    {u"定额专业编号", u"QUOTASPEC", u"专业名称", u"专业编号"},
    {u"存水弯类型", u"PIPELINETRAPTYPE", u"类型", u"类型"},
};

QString SysDataStbPath() { return SysDataPath() + CaConsts::SysDataStbFileName; }

// Runs one loader of start-up. A damaged file must not keep the program from starting: the
// error is shown and start-up goes on with what was read before it.
template <class F> void LoadAndGoOn(F&& load)
{
    // EAbort is caught first and ends the load without a message. Exceptions of types other than
    // these two still reach the caller.
    try {
        load();
    } catch (const EAbort&) {
    } catch (const ECaException& e) {
        MessageDlg(e.Message(), mtWarning, MsgDlgButtons({mbOK}));
    }
}

} // namespace

void InitAppGlobals()
{
    CreateMsgWindow();
    AppPath();
    TempPath();
    ClearCurLibNames();

    // Holders look their item creators up in it when they are made.
    SysBusiItemInfo = std::make_unique<TCaSysBusiItemInfo>();
    // The global is already assigned here, so code reached from this call can use it.
    SysBusiItemInfo->InitSysData();

    // ReadFromXMLFile reports failure by a non-zero result. The message appears only if the file
    // exists, so a missing settings file passes silently.
    SysStbFile = std::make_unique<TCaStbFile>();
    // A damaged settings file is named to the user, with where and why it could not be read.
    if (const QString file = SysDataPath() + CaConsts::SysStbFileName;
        SysStbFile->ReadFromXMLFile(file) != 0 && QFileInfo::exists(file))
        MessageDlg(SysStbFile->ErrorMessage(), mtWarning, MsgDlgButtons({mbOK}));

    ADOFactory = std::make_unique<TADOFactory>(50);
    // The accessor returns a reference, so this assignment sets the path that later readers get.
    ADOParamIniFile() = AppPath() + CaConsts::ADOParamIniFileName;
    ADOWorkgroupFile() = AppPath() + CaConsts::ADOWorkgroupFileName;

    ColorRuleList = std::make_unique<TCaColorList>();
    // A file that cannot be read is shown to the user by the list; start-up goes on without
    // the rules it could not read.
    (void)ColorRuleList->LoadPreRuleFromFile(TCaColorList::GetDefaultSysFile());

    SysOptionList = std::make_unique<TOptionList>();
    // The list must exist by now: with a null SysOptionList the call would return 0 and load
    // nothing, without any sign of it.
    LoadSysOptionLists();

    UnitExchanger = std::make_unique<TCaUnitExchanger>();
    // This too depends on the line before it, as the loader does nothing without a UnitExchanger.
    LoadUnitExchanger();

    ReportPath() = AppPath() + CaConsts::ReportDir;

    // The 13-17 pair is current until a project asks for another edition. A damaged library
    // is named to the user and start-up goes on with what was read of it.
    UseComponentStores(seEdition1317, [](const QString& AText) { MessageDlg(AText, mtWarning, MsgDlgButtons({mbOK})); });

    InitSummarySortKeyLists();

    BusiCalcObj = std::make_unique<TCalcObj>();
    BusiCalcObj->SetHasNameValueList(true);
    GlobalCalcObj()->SetObjectPropSeparator(QStringLiteral("!"));

    AppClipBoard = std::make_unique<TCaClipBoard>(true);

    AutoNameRuleList = std::make_unique<TCaAutoNameRuleList>();
    // A missing rule file is skipped without a message. The list is already assigned, so after a
    // damaged file it stays usable with the rules read so far; the remark rules below work the
    // same way.
    if (const QString file = TCaAutoNameRuleList::GetDefaultSysFile(); QFileInfo::exists(file))
        LoadAndGoOn([&] { AutoNameRuleList->LoadFromFile(file); });
    RemarkRuleList = std::make_unique<TCaRemarkRuleList>();
    if (const QString file = RemarkRuleList->GetDefaultSysFile(); QFileInfo::exists(file))
        LoadAndGoOn([&] { RemarkRuleList->LoadFromFile(file); });

    AutoQDDEList = std::make_unique<TCaAutoQDDEList>();
    WorkDirReader = std::make_unique<TCaWorkDirReader>();

    // This is a reference to the kit's shared settings; a copy would lose the assignments below.
    platform::TCadKitFontSettings& fonts = platform::CadKitFontSettings();
    fonts.DefaultShxFont = QStringLiteral("gdt.shx");
    fonts.DefaultBigFont = QStringLiteral("hztxt.shx");
    fonts.UseShxFontsForNewDrawings = false;
    fonts.SearchOtherCadFontFolders = false;
    // The path is built from the system-data folder, so the two default fonts above are named
    // without a folder.
    fonts.ShxSearchPath = SysDataPath() + CaConsts::ShxDir;
}

void FreeAppGlobals()
{
    ADOFactory.reset();
    ColorRuleList.reset();
    FreeComponentStores();
    SysStbFile.reset();
    SysOptionList.reset();
    FreeSummarySortKeyLists();
    BusiCalcObj.reset();
    UnitExchanger.reset();
    // The handlers are reached through the pointer, so it is tested first; this also lets the
    // block pass when the clipboard is already gone.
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
    AutoNameRuleList.reset();
    RemarkRuleList.reset();
    AutoQDDEList.reset();
    WorkDirReader.reset();
    // It was created before the other services and goes after them, so it is still there while
    // they are destroyed.
    SysBusiItemInfo.reset();
    ClearCurLibNames();
}

qint32 LoadSysOptionLists()
{
    if (!SysOptionList)
        return 0;
    {
        // The block limits the life of the parsed file, which is freed before the input methods
        // are listed. The options get their texts as strings and keep no pointer to it.
        const auto stbFile = std::make_unique<TCaStbFile>();
        // The option is added before its table is looked up, and the result of AddStbOptions is
        // ignored. A table missing from a readable file therefore leaves an empty option in the
        // list; an unreadable file adds none of these options.
        if (stbFile->ReadFromXMLFile(SysDataStbPath()) == 0)
            for (const TStbOptionSource& src : StbOptionSources)
                AddStbOptions(SysOptionList->AddItem(QString::fromUtf16(src.Option)), stbFile.get(),
                              QString::fromUtf16(src.Table), QString::fromUtf16(src.CodeField),
                              QString::fromUtf16(src.NameField));
    }
    AddImeOptions(SysOptionList->AddItem(QStringLiteral("中文输入法")), platform::InstalledInputMethods());
    return 0;
}

qint32 AddStbOptions(TOption* Option, const TCaStbFile* StbFile, const QString& TableName,
                     const QString& CodeField, const QString& NameField)
{
    // The table is checked before the option, so a missing table gives -1 even without an option,
    // while a null option with an existing table gives 0.
    const TCaStbRecordSet* table = StbFile ? StbFile->TableByName(TableName) : nullptr;
    if (!table)
        return -1;
    if (!Option)
        return 0;
    for (int i = 0; i < table->RecCount(); ++i) {
        const TCaStbRecord* rec = table->GetRec(i);
        if (!rec)
            continue;
        // Both variants are made anew for each row, so a value left unset cannot carry over from
        // the row before.
        QVariant code, name;
        rec->GetProp(CodeField, code);
        rec->GetProp(NameField, name);
        // Trimming serves only the blank test: a name of two spaces is skipped, but one with a
        // space in front is stored with it.
        if (!Trim(name.toString()).isEmpty())
            Option->AddItem(code.toString(), name.toString());
    }
    return 0;
}

void LoadUnitExchanger()
{
    if (!UnitExchanger)
        return;
    const auto stbFile = std::make_unique<TCaStbFile>();
    // An unreadable file returns without a message here; only errors raised while its unit data
    // are taken over are shown.
    if (stbFile->ReadFromXMLFile(SysDataStbPath()) != 0)
        return;
    LoadAndGoOn([&] { UnitExchanger->ReadOptionFromStbFile(stbFile.get()); });
}

void AddImeOptions(TOption* Option, const QStringList& ImeNames)
{
    if (!Option)
        return;
    // The code is the position plus one, so the first method gets "1". A method's code changes
    // when the order of the installed methods does.
    for (int i = 0; i < ImeNames.size(); ++i)
        Option->AddItem(IntToStr(i + 1), ImeNames[i]);
}

void RegisterAllClasses()
{
    // The calls are spelled out one by one, so a new library's classes are registered here only
    // once its function is added to this list.
    RegisterFoundationClasses();
    RegisterExpressionClasses();
    RegisterGeometryClasses();
    RegisterShapeClasses();
    RegisterComponentClasses();
    RegisterComponentSetsClasses();
    RegisterProjectClasses();
    RegisterSystemsClasses();
    RegisterVerticalPipesClasses();
    RegisterBillsClasses();
    RegisterQuantitiesClasses();
    RegisterCadDrawClasses();
    RegisterRecognitionClasses();
    RegisterControllerClasses();
    RegisterFittingsClasses();
    RegisterOnlineClasses();
}

QString GetProductCaption() { return QStringLiteral("NorvexKelu安装算量软件"); }

QString GetVersionTagText() { return QString(); }
