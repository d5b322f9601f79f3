/*
 * Keeps one drawing page: its shape and note lists, scales, floor names, storage data and the
 * current selection. The lists own the shapes, and everything else holds raw pointers that
 * BaseShapeBeforeDelete clears when a shape goes. Loading runs from LoadFromFile through
 * StartElement, which hands nested elements to the list they belong to, and WriteToStream writes
 * the same names back. Picking, drawing and editing share FCurBaseShape as the current shape.
 * Lookups of point shapes go through a cached grid under a lock, and a redraw has the lists draw
 * in bands of rows before the notes and the shapes kept for the top.
 */
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/geometry/unCaShapeIndex.h"
#include "BusiModel/foundation/unNumberRange.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaBluePrintListener.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaLayersItem.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/regexpr/unFloorText.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBandDraw.h"
#include "BusiModel/geometry/unCaGeometryGeneration.h"
#include "BusiModel/geometry/unCaShapeFactory.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaFloor.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/shapes/unCaLabel.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "BusiModel/shapes/unCaRegionShape.h"
#include "BusiModel/shapes/unCaShadowShape.h"
#include "BusiModel/shapes/unCaShapeNote.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "BusiModel/shapes/unCaSnapDrawing.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringBuilder>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The default stands in only for a missing attribute; one that is present goes through
// XMLStrToBool whatever its text.
bool ReadPageFlag(const TCaSAXAttributes& Attrs, const char* AName, bool ADefault)
{
    QString text;
    return Attrs.TryGetValueFromName(AName, text) ? XMLStrToBool(text) : ADefault;
}

// Null and shapes that are not digitizer shapes count as not parasitic.
bool IsParasiticShape(const TCaBaseShape* AShape)
{
    auto* shape = dynamic_cast<const TCaDigitizerShape*>(AShape);
    return shape && shape->GetIsParasitic();
}

// Compares the whole state, so Ctrl+Shift+left does not match ssCtrl | ssLeft.
bool ShiftIs(TShiftState Shift, TShiftState AState) { return Shift == AState; }

// The stored mark first: it is cheap, and most shapes of a large page are not selected.
bool IsSelected(const TCaBaseShape* AShape) { return AShape->GetSelectionMark() && AShape->GetSelected(); }

// AFunc must not remove shapes from the list: the next one would move into the visited position
// and be passed over.
template <class F> void ForEachShape(const TCaShapeList* AList, F&& AFunc)
{
    for (int i = 0; i < AList->Count(); ++i)
        AFunc(AList->GetShape(i));
}

} // namespace

// The result is appended to the folder the page is loaded from, so it must be a bare file name
// without folder or drive.
QString PlainBluePrintFileName(const QString& AStored)
{
    QString name = ExtractFileName(AStored);
    // A drive-relative name ("C:plan.dwg") keeps only what follows the drive.
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        name = name.mid(colon + 1);
    // Both name folders and would pass the steps above, so they become an empty name.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

// The lists and storage objects exist from here on, and the methods use them without null checks.
// A new page gets its own storage GUID and counts as modified.
TCaBluePrint::TCaBluePrint()
    : FDigitizerShapeList(std::make_unique<TCaDigitizerShapeList>()),
      FAssistantShapeList(std::make_unique<TCaAssistantShapeList>()),
      FShadowShapeList(std::make_unique<TCaShadowShapeList>()),
      FRegionShapeList(std::make_unique<TCaRegionShapeList>()),
      FExponentShapeList(std::make_unique<TCaExponentShapeList>()),
      FStorageOper(std::make_unique<TCaStorageOper>()),
      FStorageData(std::make_unique<TCaStorageData>()),
      FSnapPoint(std::make_unique<TCaPoint>()),
      FNoteList(std::make_unique<TCaNoteList>()),
      FLayersItemList(std::make_unique<TCaLayersItemList>()),
      FSelCorePipeList(std::make_unique<TCaBaseItemList>()),
      FBackupCADCommandList(std::make_unique<TCaCADCommandList>())
{
    FStorageOper->SetOwenr(this);
    FStorageData->SetGUID(NewGUIDString());
    FStorageData->SetIsModified(true);
}

TCaBluePrint::~TCaBluePrint()
{
    // These pointers are borrowed, so they are only cleared. It happens first because shapes that
    // go with their lists call back into the page, which compares against them.
    FFloor = nullptr;
    FCurBaseShape = nullptr;
    FLastOperationShape = nullptr;
    FCurNote = nullptr;
    FDefaultVertPipe = nullptr;
    // Shapes going with their lists tell the page; it has nothing to keep for them any more.
    auto freeQuietly = [](auto& AOwned) {
        // Each release has its own try block, so an exception caught here neither leaves the
        // destructor nor keeps the remaining objects from being released.
        try {
            AOwned.reset();
        } catch (...) {
        }
    };
    freeQuietly(FAssistantShapeList);
    freeQuietly(FDigitizerShapeList);
    freeQuietly(FShadowShapeList);
    freeQuietly(FRegionShapeList);
    FCompList.clear();
    freeQuietly(FNoteList);
    freeQuietly(FSnapPoint);
    freeQuietly(FStorageOper);
    freeQuietly(FStorageData);
    FDeletePipeList.clear();
    freeQuietly(FLayersItemList);
    freeQuietly(FExponentShapeList);
    freeQuietly(FSelCorePipeList);
    freeQuietly(FBackupCADCommandList);
}

// --- Owner and lookup ------------------------------------------------------------------------------

TObject* TCaBluePrint::FindItemByIDPath(const QString& vIDPath)
{
    const QString id = GetID();
    if (vIDPath == id)
        return this;
    // The separator belongs to the prefix. For a page with ID 12 the path "12\5\7" asks the lists
    // for "5\7", while "123\5" is not taken for this page.
    const QString prefix = id + QLatin1Char('\\');
    if (!vIDPath.startsWith(prefix))
        return nullptr;
    const QString rest = vIDPath.mid(prefix.size());
    // The first list that knows the rest of the path wins, so this order decides if two lists
    // could answer.
    const std::initializer_list<TCaShapeList*> lists = {FDigitizerShapeList.get(), FShadowShapeList.get(),
                                                        FRegionShapeList.get(), FNoteList.get(),
                                                        FAssistantShapeList.get(), FExponentShapeList.get()};
    for (TCaShapeList* list : lists)
        if (TObject* found = list->FindItemByIDPath(rest))
            return found;
    return nullptr;
}

// AOwner becomes the owner of the page only; the lists get the page itself as their owner.
void TCaBluePrint::SetOwner(TObject* AOwner)
{
    TCaPersistentBaseItem::SetOwner(AOwner);
    FDigitizerShapeList->SetOwner(this);
    FNoteList->SetOwner(this);
    FAssistantShapeList->SetOwner(this);
    FShadowShapeList->SetOwner(this);
    FRegionShapeList->SetOwner(this);
    FExponentShapeList->SetOwner(this);
    FBackupCADCommandList->SetOwner(this);
}

// Empties three lists while the page still exists as a whole. The shadow, region and exponent
// lists are not touched here.
void TCaBluePrint::BeforeDele(TObject* Sender)
{
    TCaPersistentBaseItem::BeforeDele(Sender);
    FDigitizerShapeList->Clear();
    FAssistantShapeList->Clear();
    FNoteList->Clear();
}

// Null, another type and the page itself are ignored. Of the shape lists, the digitizer, assistant
// and exponent lists are copied here; shadow shapes, regions and notes are not.
void TCaBluePrint::Assign(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaBluePrint*>(Src);
    if (!src || src == this)
        return;
    TCaPersistentBaseItem::Assign(Src);
    FBluePrintFileName = src->FBluePrintFileName;
    FImageFile = src->FImageFile;
    FImageId = src->FImageId;
    FDigitizerShapeList->Assign(src->FDigitizerShapeList.get());
    FAssistantShapeList->Assign(src->FAssistantShapeList.get());
    FExponentShapeList->Assign(src->FExponentShapeList.get());
    src->GetExpanded() ? Expand(false) : Collapse(false);
    FIsHorizontalScaleSetted = src->FIsHorizontalScaleSetted;
    FIsVerticalScaleSetted = src->FIsVerticalScaleSetted;
    FHorizontalScale = src->FHorizontalScale;
    FVerticalScale = src->FVerticalScale;
    FPrecision = src->FPrecision;
    FFloorList = src->FFloorList;
    // The source's floor object may belong to another project. With null, GetFloor looks up the
    // copied name in this page's own project.
    FFloor = nullptr;
    FShowLabel = src->FShowLabel;
    FLayout = src->FLayout;
    FConvertShortfall = src->FConvertShortfall;
    // The cached components lie on the source's or the former page; the next UpdateCompList
    // collects them anew.
    FCompList.clear();
    FStorageData->Assign(src->FStorageData.get());
}

// Copies settings only: no line here touches the shape lists, the floor names or FFloor.
void TCaBluePrint::AssignPropertyOfFloorAndAssistantShape(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaBluePrint*>(Src);
    if (!src || src == this)
        return;
    AssignFileAndScales(src);
    FShowLabel = src->FShowLabel;
    FStorageData->Assign(src->FStorageData.get());
    FIsDrawSnapPoint = src->FIsDrawSnapPoint;
    FIsLoaded = src->FIsLoaded;
    FOffsetHorz = src->FOffsetHorz;
    FOffsetVert = src->FOffsetVert;
    FZoom = src->FZoom;
    FCanFlip = src->FCanFlip;
    FCanRotate = src->FCanRotate;
    FCanDigitizer = src->FCanDigitizer;
    FCanZoom = src->FCanZoom;
    FCanLevel = src->FCanLevel;
    FCanCrap = src->FCanCrap;
    FCanInvert = src->FCanInvert;
    FComponentAdd = src->FComponentAdd;
    FImageOpen = src->FImageOpen;
    FRotateAngle = src->FRotateAngle;
    FLayout = src->FLayout;
    FConvertShortfall = src->FConvertShortfall;
}

void TCaBluePrint::MergeProperties(const TObject* Src)
{
    auto* src = dynamic_cast<const TCaBluePrint*>(Src);
    if (!src || src == this)
        return;
    FCompList.clear();
    // A scale set on this page wins, together with its drawing file. Only a page without a scale
    // takes over the file, both scales and the precision of the source.
    if (!IsScaleSetted()) {
        FBluePrintFileName = src->FBluePrintFileName;
        FImageFile = src->FImageFile;
        FImageId = src->FImageId;
        src->GetExpanded() ? Expand(false) : Collapse(false);
        FIsHorizontalScaleSetted = src->FIsHorizontalScaleSetted;
        FIsVerticalScaleSetted = src->FIsVerticalScaleSetted;
        FHorizontalScale = src->FHorizontalScale;
        FVerticalScale = src->FVerticalScale;
        FPrecision = src->FPrecision;
    }
    auto appendCopies = [](const TCaShapeList& ASource, TCaShapeList& ATarget) {
        for (int i = 0; i < ASource.Count(); ++i) {
            TCaBaseShape* source = ASource.GetShape(i);
            // Creating by class name keeps the concrete type of each shape. A name the factory
            // does not know gives null; that shape is left out and the merge goes on.
            auto copy = TCaShapeFactory::GetInstance().CreateShapeInstanceByName(source->ClassName());
            if (!copy)
                continue;
            copy->Assign(source);
            copy->SetOwner(&ATarget);
            (void)ATarget.Add(std::move(copy));
        }
    };
    appendCopies(*src->FAssistantShapeList, *FAssistantShapeList);
    appendCopies(*src->FDigitizerShapeList, *FDigitizerShapeList);
    for (const QString& floor : src->FFloorList)
        AddFloor(floor);
}

// --- Scales and units -------------------------------------------------------------------------

double TCaBluePrint::GetHorizontalScale() const
{
    // With only the vertical scale set to 2.5, the horizontal one is 2.5 as well. With neither
    // set, the stored value is returned, which is 1.0 after ClearScaleSetted.
    return !FIsHorizontalScaleSetted && FIsVerticalScaleSetted ? FVerticalScale : FHorizontalScale;
}

void TCaBluePrint::SetHorizontalScale(double Value)
{
    FHorizontalScale = Value;
    FIsHorizontalScaleSetted = true;
}

double TCaBluePrint::GetVerticalScale() const
{
    return !FIsVerticalScaleSetted && FIsHorizontalScaleSetted ? FHorizontalScale : FVerticalScale;
}

void TCaBluePrint::SetVerticalScale(double Value)
{
    FVerticalScale = Value;
    FIsVerticalScaleSetted = true;
}

// The flags and values are reset together, since the getters return the stored value when no flag
// is set and 1.0 leaves a length unchanged.
void TCaBluePrint::ClearScaleSetted()
{
    FIsHorizontalScaleSetted = FIsVerticalScaleSetted = false;
    FHorizontalScale = FVerticalScale = 1.0;
}

// With only one scale set, both getters already return the same value, so there is nothing to
// exchange.
void TCaBluePrint::ExchangeScales()
{
    if (FIsHorizontalScaleSetted && FIsVerticalScaleSetted)
        std::swap(FHorizontalScale, FVerticalScale);
}

// Null as long as the page does not hang below a project, so each caller has to check. The cast is
// needed because GetRoot is called from a const method.
ICaProject* TCaBluePrint::PrjIntf() const
{
    return Supports<ICaProject>(const_cast<TCaBluePrint*>(this)->GetRoot());
}

QString TCaBluePrint::GetLengthUnits() const
{
    ICaProject* prj = PrjIntf();
    return prj ? prj->GetPrjUnits() : QString();
}

// With "m" as the project's unit this gives "平方m"; without a project only the prefix remains.
QString TCaBluePrint::GetAreaUnits() const { return QStringLiteral("平方") + GetLengthUnits(); }

bool TCaBluePrint::IsCAD() const { return SupportFormatsList().IsCADFile(FImageFile); }

// True only for versions strictly below AVerStr. Without a project the answer is false, so nothing
// is converted.
bool TCaBluePrint::IsOldCADVerFile(const QString& AVerStr) const
{
    ICaProject* prj = PrjIntf();
    return prj && CompareVersionText(prj->GetEXEVer(), AVerStr) < 0;
}

// Converts only CAD pages from V2.3.3 up to, but not including, V2.4.1. There a scale of 1 becomes
// about 0.1526 and a length of 10 becomes 65.534, so scale times length stays the same. Versions
// below V2.3.3 get the factor 1 and keep their values, as do V2.4.1 and later.
double TCaBluePrint::UpdateToNewFileVer(double AVal, bool IsScale) const
{
    if (!IsOldCADVerFile(QStringLiteral("V2.4.1")))
        return AVal;
    const double factor = IsOldCADVerFile(QStringLiteral("V2.3.3")) ? 1.0 : 6.5534;
    if (!IsCAD())
        return AVal;
    return IsScale ? AVal / factor : AVal * factor;
}

// --- Floors -------------------------------------------------------------------------------

ICaFloor* TCaBluePrint::GetFloor() const
{
    // Found on first use, because the names may be set before the project's floors can be
    // searched. A failed lookup leaves null and is tried again on the next call.
    if (!FFloor && !FFloorList.isEmpty())
        FFloor = GetFloorByName(FFloorList.first());
    return FFloor;
}

TCaFloor* TCaBluePrint::GetFloorByName(const QString& AFloorName) const
{
    // The way leads from the project to its component type tree and on to the tree's floor list;
    // if one link is missing, the result is null.
    ICaProject* prj = PrjIntf();
    auto* tree = prj ? dynamic_cast<TCaCompBusiType*>(prj->GetCompTypeList()) : nullptr;
    auto* floors = tree ? dynamic_cast<TCaFloorList*>(tree->GetFloorList()) : nullptr;
    return floors ? floors->GetFloorByName(AFloorName) : nullptr;
}

double TCaBluePrint::GetFloorHeight() const
{
    ICaFloor* floor = GetFloor();
    return floor ? floor->GetHeight() : 0;
}

// A name that is new to the page replaces the whole list, so one floor is left afterwards. With
// "1F" stored, adding "2F" leaves just "2F", and adding "1F" again changes nothing and sends no
// notice.
void TCaBluePrint::AddFloor(const QString& AFloor)
{
    if (FFloorList.contains(AFloor))
        return;
    FFloorList.clear();
    FFloorList << AFloor;
    SetFloor(GetFloorByName(AFloor));
}

// FFloor is cleared even if other names remain; GetFloor then finds the floor of the new first
// name when it is asked.
void TCaBluePrint::RemoveFloor(const QString& AFloor)
{
    const qsizetype at = FFloorList.indexOf(AFloor);
    if (at < 0)
        return;
    FFloorList.removeAt(at);
    SetFloor(nullptr);
}

// A null pointer leaves the floors alone, whereas an empty list clears them.
void TCaBluePrint::SetFloorList(const QStringList* AFloorList)
{
    if (!AFloorList)
        return;
    FFloorList = *AFloorList;
    SetFloor(FFloorList.isEmpty() ? nullptr : GetFloorByName(FFloorList.first()));
}

void TCaBluePrint::ClearFloorList()
{
    FFloorList.clear();
    SetFloor(nullptr);
}

// Notifies the components on every call, even when the floor stays the same, so callers should set
// it once after the name list is complete.
void TCaBluePrint::SetFloor(TCaFloor* AFloor)
{
    FFloor = AFloor;
    NotifyAllCompFloorChange();
}

void TCaBluePrint::NotifyAllCompFloorChange()
{
    // The list is refreshed before anyone is told, so that components placed on the page since the
    // last refresh hear of the change too.
    UpdateCompList();
    if (ICaProject* prj = PrjIntf())
        prj->NotifyStopUpdateFrm();
    // A summary update may change the cache; the components known now are told.
    const std::vector<TObject*> comps = FCompList;
    for (TObject* comp : comps) {
        // An item may support either interface, both or none, so each is asked for on its own. The
        // summary is brought up to date before the messages go out.
        if (auto* component = Supports<ICaComponent>(comp))
            component->UpdateCompSummary(true, true);
        if (auto* msg = Supports<IMessage>(comp)) {
            msg->Notify(this, upMsg);
            msg->Notify(this, downMsg);
        }
    }
}

QString TCaBluePrint::GetImageFileInfo() const
{
    // Without a floor the text keeps its labels but leaves the heights blank, so no height of 0 is
    // shown.
    auto* floor = dynamic_cast<TCaFloor*>(GetFloor());
    if (!floor)
        return QStringLiteral("楼层: 其他层    层高:    底标高:   ");
    return QStringLiteral("楼层:  ") % floor->GetFloorName() % QStringLiteral("    层高: ") % FloatToStr(floor->GetHeight()) %
           QStringLiteral("m    底标高: ") % FloatToStr(floor->GetBotElevation()) % QStringLiteral("m   ");
}

// --- Components on the page -------------------------------------------------------------------

void TCaBluePrint::UpdateCompList()
{
    // Cleared before the checks, so a page without a project ends with an empty list instead of
    // old pointers. The components are borrowed from the project.
    FCompList.clear();
    ICaProject* prj = PrjIntf();
    if (!prj)
        return;
    if (auto* comps = Supports<ICaComponentListIntf>(prj->GetComponentList())) {
        QList<TObject*> found;
        comps->GetBluePrintAllComponent(GetIDPath(), found);
        FCompList.assign(found.begin(), found.end());
    }
}

const std::vector<TObject*>& TCaBluePrint::GetComponentList()
{
    // Refreshes on each call unless FComponentAdd is set, when the cached list is handed out as it
    // stands. The returned reference is the member itself, so a loop that may trigger a refresh
    // needs its own copy.
    if (!FComponentAdd)
        UpdateCompList();
    return FCompList;
}

// --- Storage ----------------------------------------------------------------------------------

int TCaBluePrint::SaveToFilePath(const QString& AFilePath)
{
    (void)FStorageOper->SaveToFile(StorageFilePath(AFilePath, GetStorageFileName()));
    return 0;
}

int TCaBluePrint::LoadFromFile(const QString& AFileName)
{
    // Has to come before the parser runs, because ReadBluePrintAttributes puts FLoadSavePath in
    // front of the drawing's file name.
    SetLoadSavePath(ExtractFilePath(NormalizePathSeparators(AFileName)));
    return FStorageOper->LoadFromFile(AFileName);
}

void TCaBluePrint::BackUpFile(const QString& AFilePath)
{
    const QString file = StorageFilePath(AFilePath, GetStorageFileName());
    // A page that was never saved has no file yet, and there is nothing to back up.
    if (QFileInfo::exists(file))
        FStorageOper->BackupFile(file);
}

void TCaBluePrint::RestoreFile(const QString& AFilePath)
{
    FStorageOper->RestoreFile(StorageFilePath(AFilePath, GetStorageFileName()));
}

// The attribute names are the ones ReadBluePrintAttributes looks for, so a change here needs its
// counterpart there. Only the bare file name is stored, as the full path is rebuilt on loading. CS
// is left out when empty, which the reader takes as empty again.
int TCaBluePrint::WriteToStream(QIODevice* Stream)
{
    WriteText(Stream, QString(QLatin1String("<BluePrint") % XMLAttrText("ID", GetID()) % XMLAttrText("NM", GetName()) %
                              XMLAttrText("BPFileName", FBluePrintFileName) %
                              XMLAttrText("HSSET", BoolToXMLStr(FIsHorizontalScaleSetted)) %
                              XMLAttrText("VSSET", BoolToXMLStr(FIsVerticalScaleSetted)) %
                              XMLAttrText("HS", FloatToXMLStr(FHorizontalScale)) %
                              XMLAttrText("VS", FloatToXMLStr(FVerticalScale)) % XMLAttrText("PRE", IntToXMLStr(FPrecision)) %
                              XMLAttrText("LY", FLayout) % XMLAttrText("FL", ToCommaText(FFloorList)) %
                              XMLAttrText("RA", IntToXMLStr(FRotateAngle)) % XMLAttrText("IP", BoolToXMLStr(FIsPrinciple)) %
                              XMLAttrText("JT", BoolToXMLStr(FJointType)) %
                              (FConvertShortfall.isEmpty() ? QString() : XMLAttrText("CS", FConvertShortfall)) %
                              QLatin1Char('>')));
    // The end tag follows also when a child fails, so the file stays well formed.
    auto endTag = qScopeGuard([&] { WriteText(Stream, QStringLiteral("</BluePrint>")); });
    // The element names must match those in StartElement, which finds the receiving object by
    // name.
    WriteChild(Stream, FStorageData.get(), QStringLiteral("SData"));
    WriteChild(Stream, FDigitizerShapeList.get(), QStringLiteral("ShapeList"));
    WriteChild(Stream, FShadowShapeList.get(), QStringLiteral("ShadowShapeList"));
    WriteChild(Stream, FExponentShapeList.get(), QStringLiteral("ExponentShapeList"));
    WriteChild(Stream, FRegionShapeList.get(), QStringLiteral("RegionShapeList"));
    WriteChild(Stream, FAssistantShapeList.get(), QStringLiteral("AssShapeList"));
    WriteChild(Stream, FNoteList.get(), QStringLiteral("NoteList"));
    WriteChild(Stream, FBackupCADCommandList.get(), QStringLiteral("CADCommandList"));
    return 0;
}

void TCaBluePrint::ReadBluePrintAttributes(const TCaSAXAttributes& Attrs)
{
    QString id;
    // A missing ID, an ID that is no number and a missing NM are the errors checked first, before
    // the page is changed; most other attributes have a default.
    if (!Attrs.TryGetValueFromName("ID", id))
        throw EXMLError(QStringLiteral("图纸缺少属性 ID"));
    qint64 idValue = 0;
    if (!TryStrToInt64(id, idValue))
        throw EXMLError(QStringLiteral("图纸的属性 ID 不是数字: ") + id);
    QString name;
    if (!Attrs.TryGetValueFromName("NM", name))
        throw EXMLError(QStringLiteral("图纸缺少属性 NM"));
    ReadStoredID(Attrs);
    SetName(name);
    FBluePrintFileName = PlainBluePrintFileName(Attrs.ValueFromNameDef("BPFileName", QString()));
    // Must be set before the scales are read: UpdateToNewFileVer asks IsCAD(), which judges by
    // FImageFile.
    FImageFile = FLoadSavePath + FBluePrintFileName;
    FLayout = Attrs.ValueFromNameDef("LY", QString());
    FIsHorizontalScaleSetted = ReadPageFlag(Attrs, "HSSET", false);
    FIsVerticalScaleSetted = ReadPageFlag(Attrs, "VSSET", false);
    // A missing or unreadable scale becomes 1.0. One that can be read has to pass the range check
    // first and is then converted for old file versions, so the limits apply to the stored value.
    auto readScale = [&](const char* AName) {
        double value = 1.0;
        QString text;
        if (!Attrs.TryGetValueFromName(AName, text) || !TryXMLStrToFloat(text, value))
            return 1.0;
        // Every length on the page is multiplied by its scale.
        return UpdateToNewFileVer(CheckedXMLNumber(value, MinStoredScale, MaxStoredScale, AName, text), true);
    };
    FHorizontalScale = readScale("HS");
    FVerticalScale = readScale("VS");
    qint32 precision = -8;
    FPrecision = TryStrToInt(Attrs.ValueFromNameDef("PRE", QString()), precision) ? precision : -8;
    FFloorList = FromCommaText(Attrs.ValueFromNameDef("FL", QString()));
    // Only the names are loaded here. The floor object is looked up on demand by GetFloor, and no
    // component is notified during loading.
    FFloor = nullptr;
    ICaProject* prj = PrjIntf();
    // Floor names are rewritten only for this exact file version; other versions keep them as
    // stored.
    if (prj && prj->GetFileVer() == QLatin1String("1.00.000"))
        ConvertFloorTextList(&FFloorList);
    qint32 angle = 0;
    FRotateAngle = TryStrToInt(Attrs.ValueFromNameDef("RA", QString()), angle) ? angle : 0;
    FIsPrinciple = ReadPageFlag(Attrs, "IP", false);
    FJointType = ReadPageFlag(Attrs, "JT", true);
    FConvertShortfall = Attrs.ValueFromNameDef("CS", QString());
}

int TCaBluePrint::StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child)
{
    // The page's attributes arrive either under its own tag or under SelfAttrMarker, which stands
    // for a tag the caller has already taken in.
    if (SameText(Name, QStringLiteral("BluePrint")) || Name == SelfAttrMarker) {
        ReadBluePrintAttributes(Attrs);
        return 0;
    }
    if (SameText(Name, QStringLiteral("SData"))) {
        // The SData tag is used up here, so its attributes are passed on under SelfAttrMarker.
        // Child then names the object that receives the nested elements.
        TObject* none = nullptr;
        (void)FStorageData->StartElement(SelfAttrMarker, Attrs, none);
        Child = FStorageData.get();
        return 0;
    }
    struct TListOfElement {
        const char* Name;
        TCaBaseItem* List;
    };
    const TListOfElement lists[] = {
        {"ShapeList", FDigitizerShapeList.get()},       {"ShadowShapeList", FShadowShapeList.get()},
        {"ExponentShapeList", FExponentShapeList.get()}, {"RegionShapeList", FRegionShapeList.get()},
        {"AssShapeList", FAssistantShapeList.get()},     {"NoteList", FNoteList.get()},
        {"CADCommandList", FBackupCADCommandList.get()},
    };
    for (const TListOfElement& item : lists) {
        if (!SameText(Name, QLatin1String(item.Name)))
            continue;
        // Reading replaces what the list holds; without this, loading a page a second time would
        // double its shapes.
        if (auto* list = Supports<IList>(item.List))
            list->Clear();
        TObject* none = nullptr;
        // Used without a null check, so whatever is added to the table above must support
        // IShSAXReader.
        auto* reader = Supports<IShSAXReader>(item.List);
        (void)reader->StartElement(SelfAttrMarker, Attrs, none);
        Child = item.List;
        return 0;
    }
    return 0;
}

int TCaBluePrint::EndElement(const QString& Name, int& PopAction)
{
    // Only the page's own end tag asks for the pop; other names leave PopAction unchanged.
    if (SameText(Name, QStringLiteral("BluePrint")))
        PopAction = 1;
    return 0;
}

bool TCaBluePrint::CADEditRedo()
{
    for (int i = 0; i < FBackupCADCommandList->Count(); ++i)
        if (TCaCADEditBaseCommand* command = FBackupCADCommandList->Command(i)) {
            // Each command gets the page's present image before it runs, since the image may have
            // been replaced after the command was stored. The commands run in stored order, so
            // later edits build on earlier ones.
            command->ResetImage(FCaBaseImage);
            command->CADEditRedo();
        }
    return true;
}

// --- ICaBaseShapeListener ----------------------------------------------------------------------

void TCaBluePrint::BaseShapeBeforeDelete(TObject* ABaseShape)
{
    // The owner is told first, while the page still refers to the shape. After that, each raw
    // pointer to it is dropped, because the object is about to go.
    if (auto* listener = Supports<ICaBluePrintListener>(GetOwner()))
        listener->BaseShapeBeforeDelete(this, ABaseShape);
    if (ABaseShape == FCurBaseShape)
        FCurBaseShape = nullptr;
    if (ABaseShape == FLastOperationShape)
        FLastOperationShape = nullptr;
    if (ABaseShape == FCurNote)
        FCurNote = nullptr;
    auto drop = [ABaseShape](TCaShapeRefList& AList) {
        // Takes out every entry equal to the shape, not just the first. These lists hold the last
        // results of the selection getters and would otherwise keep a dangling pointer.
        AList.erase(std::remove(AList.begin(), AList.end(), ABaseShape), AList.end());
    };
    drop(FCurSelectedShapeList);
    drop(FCurSelectedShadowShapeList);
    drop(FCurSelectedRegionShapeList);
    drop(FCurSelectedNoteList);
    drop(FCurAllSelectedShapeList);
    RemoveShapeLabel(ABaseShape);
    RemoveShapeExponentShape(ABaseShape);
}

// --- Creating and removing shapes -------------------------------------------------------------

namespace {

// The shape gets its owner and graphic class before it is added, so the list receives it ready for
// use. The list owns it afterwards, and the returned pointer is borrowed.
template <class TShape> TShape* NewShapeIn(TCaShapeList& AList, TCaShapeGraphicClass AClass)
{
    auto shape = std::make_unique<TShape>();
    shape->SetOwner(&AList);
    shape->SetGraphicClassType(AClass);
    TShape* raw = shape.get();
    (void)AList.Add(std::move(shape));
    return raw;
}

} // namespace

TCaBaseShape* TCaBluePrint::NewDigitizerShape(TCaShapeGraphicClass ABaseShapeClass)
{
    // The new shape becomes current by direct assignment, so FLastOperationShape keeps its value,
    // unlike with SetCurBaseShape.
    FCurBaseShape = NewShapeIn<TCaDigitizerShape>(*FDigitizerShapeList, ABaseShapeClass);
    return FCurBaseShape;
}

TCaBaseShape* TCaBluePrint::NewAssistantShape(TCaShapeGraphicClass ABaseShapeClass)
{
    FCurBaseShape = NewShapeIn<TCaAssistantShape>(*FAssistantShapeList, ABaseShapeClass);
    return FCurBaseShape;
}

TCaBaseShape* TCaBluePrint::NewRegionShape(TCaShapeGraphicClass ABaseShapeClass)
{
    FCurBaseShape = NewShapeIn<TCaRegionShape>(*FRegionShapeList, ABaseShapeClass);
    return FCurBaseShape;
}

TCaBaseShape* TCaBluePrint::NewExponentShape(TCaShapeGraphicClass ABaseShapeClass)
{
    // Unlike the three methods above, this one leaves the current shape as it is.
    return NewShapeIn<TCaExponentShape>(*FExponentShapeList, ABaseShapeClass);
}

// Membership decides for the digitizer list and the type for the others, with the assistant list
// as the fallback. A shape that the chosen list does not hold is left alone. After a removal the
// caller must not use its pointer any more.
void TCaBluePrint::RemoveShape(TCaBaseShape* ABaseShape)
{
    if (!ABaseShape)
        return;
    if (FDigitizerShapeList->IndexOf(ABaseShape) >= 0) {
        FDigitizerShapeList->Remove(ABaseShape);
        return;
    }
    TCaShapeList* list = FAssistantShapeList.get();
    if (dynamic_cast<TCaShadowShape*>(ABaseShape))
        list = FShadowShapeList.get();
    else if (dynamic_cast<TCaRegionShape*>(ABaseShape))
        list = FRegionShapeList.get();
    else if (dynamic_cast<TCaExponentShape*>(ABaseShape))
        list = FExponentShapeList.get();
    if (list->IndexOf(ABaseShape) >= 0)
        list->Remove(ABaseShape);
}

void TCaBluePrint::RemoveNote(TCaNote* ANote)
{
    if (!ANote || FNoteList->IndexOf(ANote) < 0)
        return;
    FNoteList->Remove(ANote);
    // Only the address is compared here, as the note itself may be gone after Remove.
    if (FCurNote == ANote)
        FCurNote = nullptr;
}

void TCaBluePrint::EndDraw(TCaBaseShape* ABaseShape)
{
    ClearSnapPoint();
    if (!ABaseShape)
        return;
    ABaseShape->EndDraw();
    // The question is put after EndDraw(), when the shape knows whether it is complete enough to
    // stay. After RemoveShape the pointer is no longer used.
    if (ABaseShape->DeletedAfterEndDraw()) {
        RemoveShape(ABaseShape);
        SetCurBaseShape(nullptr);
    }
}

// The former current shape moves to FLastOperationShape, so setting null twice in a row clears
// both.
void TCaBluePrint::SetCurBaseShape(TCaBaseShape* Value)
{
    FLastOperationShape = FCurBaseShape;
    FCurBaseShape = Value;
}

TObject* TCaBluePrint::GetCurShape() const { return FCurBaseShape; }

// Looks at the current shape alone, not at the selection marks; one that is still being drawn does
// not count.
bool TCaBluePrint::HasSelectedShape() const { return FCurBaseShape && FCurBaseShape->GetShapeState() != csDrawing; }

// --- Selection lists --------------------------------------------------------------------------

void TCaBluePrint::CollectSelectedDigitizer(TCaShapeRefList& AList, bool AllRule, bool InBufferOnly) const
{
    // Only the marked shapes: a large page holds few selected ones. Each test asks for the
    // shape's component and reads the model only, so a large selection is tested on several
    // threads, as a redraw's bands read it.
    const std::vector<int>& marked = FDigitizerShapeList->SelectionMarked();
    enum : char { kLeftOut, kFront, kParasitic };
    // One slot for each marked shape, all starting as left out. The threads write to different
    // elements, so no lock is needed; vector<bool> would pack several slots into one byte and
    // break that.
    std::vector<char> kinds(marked.size(), kLeftOut);
    ShareOut(marked.size(), 1024, [&](size_t AFrom, size_t ATo) {
        for (size_t i = AFrom; i < ATo; ++i) {
            const TCaBaseShape* shape = FDigitizerShapeList->GetShape(marked[i]);
            // The mark is only a first filter, so the selection itself is asked again. AllRule
            // also demands visibility, and InBufferOnly a place in the buffer's rectangle.
            if (!IsSelected(shape) || (AllRule && !shape->GetVisible()) || (InBufferOnly && !shape->GetInBufferRect()))
                continue;
            kinds[i] = IsParasiticShape(shape) ? kParasitic : kFront;
        }
    });
    // The front ones last marked first under the full rule, then the parasitic ones in order.
    const size_t first = AList.size();
    for (size_t i = 0; i < marked.size(); ++i)
        if (kinds[i] == kFront)
            AList.push_back(FDigitizerShapeList->GetShape(marked[i]));
    // Starts at first, so entries the caller already had stay in place. With front shapes at 3 and
    // 8 and a parasitic one at 5, the full rule gives 8, 3, 5 and the plain one 3, 8, 5.
    if (AllRule)
        std::reverse(AList.begin() + qsizetype(first), AList.end());
    for (size_t i = 0; i < marked.size(); ++i)
        if (kinds[i] == kParasitic)
            AList.push_back(FDigitizerShapeList->GetShape(marked[i]));
}

const TCaShapeRefList& TCaBluePrint::CurSelectedShapeList()
{
    // Rebuilt on every call, and the result refers to the member. A caller that changes the
    // selection or deletes shapes while walking it has to copy the list, as PickShape does.
    FCurSelectedShapeList.clear();
    CollectSelectedDigitizer(FCurSelectedShapeList, false, false);
    return FCurSelectedShapeList;
}

namespace {

// Adds to the end without clearing, so several lists can be gathered into one result. FillSelected
// differs in clearing first and in taking invisible shapes too.
void AppendSelectedVisible(const TCaShapeList* AList, TCaShapeRefList& AResult, bool InBufferOnly)
{
    ForEachShape(AList, [&](TCaBaseShape* shape) {
        if (IsSelected(shape) && shape->GetVisible() && (!InBufferOnly || shape->GetInBufferRect()))
            AResult.push_back(shape);
    });
}

// The selected shapes of the list, in list order, into AResult (emptied first).
void FillSelected(const TCaShapeList* AList, TCaShapeRefList& AResult)
{
    AResult.clear();
    ForEachShape(AList, [&](TCaBaseShape* shape) {
        if (IsSelected(shape))
            AResult.push_back(shape);
    });
}

} // namespace

const TCaShapeRefList& TCaBluePrint::CurAllSelectedShapeList()
{
    CollectAllSelected(FCurAllSelectedShapeList, false);
    return FCurAllSelectedShapeList;
}

bool TCaBluePrint::GetSelectShapeListInBufferRect(TCaShapeRefList& AList) const
{
    // The result is true even when nothing was found, so callers must look at the list.
    CollectAllSelected(AList, true);
    return true;
}

// The order of the result is fixed: digitizer shapes, regions, shadows, notes, assistants.
// Exponent shapes are not collected.
void TCaBluePrint::CollectAllSelected(TCaShapeRefList& AList, bool InBufferOnly) const
{
    AList.clear();
    CollectSelectedDigitizer(AList, true, InBufferOnly);
    AppendSelectedVisible(FRegionShapeList.get(), AList, InBufferOnly);
    AppendSelectedVisible(FShadowShapeList.get(), AList, InBufferOnly);
    AppendSelectedVisible(FNoteList.get(), AList, InBufferOnly);
    AppendSelectedVisible(FAssistantShapeList.get(), AList, InBufferOnly);
}

const TCaShapeRefList& TCaBluePrint::CurSelectedShadowShapeList()
{
    FillSelected(FShadowShapeList.get(), FCurSelectedShadowShapeList);
    return FCurSelectedShadowShapeList;
}

const TCaShapeRefList& TCaBluePrint::CurSelectedRegionShapeList()
{
    FillSelected(FRegionShapeList.get(), FCurSelectedRegionShapeList);
    return FCurSelectedRegionShapeList;
}

const TCaShapeRefList& TCaBluePrint::CurSelectedNoteList()
{
    // This call also refills FCurSelectedShapeList, to which the reference points. It is used to
    // leave out labels whose owner shape is selected, so that a move does not reach them twice.
    const TCaShapeRefList& shapes = CurSelectedShapeList();
    FCurSelectedNoteList.clear();
    ForEachShape(FNoteList.get(), [&](TCaBaseShape* note) {
        if (!IsSelected(note))
            return;
        // A label moves with its selected shape.
        if (auto* label = dynamic_cast<TCaLabel*>(note))
            if (std::find(shapes.begin(), shapes.end(), label->GetOwnerShape()) != shapes.end())
                return;
        FCurSelectedNoteList.push_back(note);
    });
    return FCurSelectedNoteList;
}

void TCaBluePrint::ClearSelectState()
{
    FAssistantShapeList->ClearSelectState();
    FDigitizerShapeList->ClearSelectState();
    FShadowShapeList->ClearSelectState();
    FRegionShapeList->ClearSelectState();
    FNoteList->ClearSelectState();
    FExponentShapeList->ClearSelectState();
    FShapeSelectedType = sstUnKnown;
    // The current shape stays current; only its mark for selecting kindred shapes is taken back.
    if (FCurBaseShape)
        FCurBaseShape->SetSelectKindred(false);
}

// Two or more selected visible shapes are enough for true, and the count stops at the second. With
// exactly one, its kind decides; with none the answer is false.
bool TCaBluePrint::HasFlipShape() const
{
    int count = 0;
    TCaBaseShape* single = nullptr;
    const std::initializer_list<const TCaShapeList*> lists = {FDigitizerShapeList.get(), FRegionShapeList.get(),
                                                              FShadowShapeList.get(), FNoteList.get(),
                                                              FAssistantShapeList.get()};
    for (const TCaShapeList* list : lists)
        for (int i = 0; i < list->Count(); ++i) {
            TCaBaseShape* shape = list->GetShape(i);
            if (!IsSelected(shape) || !shape->GetVisible())
                continue;
            if (++count > 1)
                return true;
            single = shape;
        }
    if (!single)
        return false;
    // A lone digitizer shape drawn as a point or a note gives false, as does a lone note further
    // down. A lone region, shadow or assistant shape gives true.
    if (auto* digitizer = dynamic_cast<TCaDigitizerShape*>(single)) {
        TCaShapeGraphic* graphic = digitizer->ShapeGraphic();
        return !dynamic_cast<TCaShapePoint*>(graphic) && !dynamic_cast<TCaShapeNote*>(graphic);
    }
    return !dynamic_cast<TCaNote*>(single);
}

// Adds to the present selection without clearing it first. Components without a digitizer type and
// shapes that are not visible are passed over.
void TCaBluePrint::SelectAllComponentShapeInCompSet(TObject* ACompSet)
{
    auto* set = Supports<IList>(ACompSet);
    if (!set)
        return;
    const QString pagePath = GetIDPath();
    for (int i = 0; i < set->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(set->GetItem(i));
        if (!comp || comp->GetDigitizerType() == tdtNone)
            continue;
        auto* sections = Supports<IList>(comp->GetSectionShapeList());
        for (int s = 0; sections && s < sections->Count(); ++s) {
            auto* section = Supports<ICaSectionShape>(sections->GetItem(s));
            if (!section || !section->GetDrawShapeIdPath().startsWith(pagePath))
                continue;
            auto* root = Supports<ICaIDItem>(GetRoot());
            // A section knows its shape only by ID path, so the shape is looked up from the root.
            // A path that leads nowhere gives null and is skipped.
            auto* shape = root ? dynamic_cast<TCaBaseShape*>(root->FindItemByIDPath(section->GetDrawShapeIdPath())) : nullptr;
            if (shape && shape->GetVisible())
                shape->SetSelected(true);
        }
    }
    FShapeSelectedType = sstComponentSet;
}

// --- Picking ----------------------------------------------------------------------------------

TCaBaseShape* TCaBluePrint::PickShape(float APointX, float APointY, float AMagnification, TShiftState Shift)
{
    // With exactly Ctrl and the left button, the points already selected stay selected, so that
    // more can be added. In other states each selected shape drops its points before it is tested.
    const bool keepPoints = ShiftIs(Shift, ssCtrl | ssLeft);
    // A copy: the hit test may change the selection.
    const TCaShapeRefList selected = CurSelectedShapeList();
    // Selected shapes are asked before all others, so a click where shapes overlap stays with the
    // selected one.
    for (TCaBaseShape* shape : selected) {
        if (!keepPoints)
            shape->CleanPointSelected();
        if (shape->PointHitTest(APointX, APointY, AMagnification) != phNone) {
            shape->PointHit(APointX, APointY, AMagnification);
            FCurBaseShape = shape;
            return shape;
        }
    }
    TCaBaseShape* found = FDigitizerShapeList->PickNonSelectedShape(APointX, APointY, AMagnification, true);
    // Shadow shapes can be picked only with exactly Alt and the left button. Each step from here
    // on runs only if the ones before found nothing.
    if (!found && ShiftIs(Shift, ssAlt | ssLeft))
        found = FShadowShapeList->PickShape(APointX, APointY, AMagnification, false);
    if (!found)
        found = PickNote(APointX, APointY, AMagnification, Shift, true);
    if (!found) {
        // Selected regions come before the others, as with the digitizer shapes. The list is
        // copied because PointHit may change the selection.
        const TCaShapeRefList regions = CurSelectedRegionShapeList();
        for (TCaBaseShape* region : regions) {
            if (!keepPoints)
                region->CleanPointSelected();
            if (region->PointHit(APointX, APointY, AMagnification) != phNone) {
                FCurBaseShape = region;
                return region;
            }
        }
    }
    if (!found)
        found = FRegionShapeList->PickShape(APointX, APointY, AMagnification, false);
    if (!found)
        found = FAssistantShapeList->PickShape(APointX, APointY, AMagnification, false);
    // A picked note ends as the current shape too, even though PickNote may just have set that to
    // null. A miss with the right button alone keeps the former current shape; other misses clear
    // it.
    if (found)
        FCurBaseShape = found;
    else if (!ShiftIs(Shift, ssRight))
        FCurBaseShape = nullptr;
    return found;
}

TCaBaseShape* TCaBluePrint::PickShapeTest(float APointX, float APointY, float AMagnification)
{
    // Leaves FCurBaseShape alone, unlike PickShape. Notes are not asked, and assistant shapes come
    // before shadows and regions.
    if (TCaBaseShape* shape = FDigitizerShapeList->PickShapeTest(APointX, APointY, AMagnification, true))
        return shape;
    const std::initializer_list<TCaShapeList*> lists = {FAssistantShapeList.get(), FShadowShapeList.get(),
                                                        FRegionShapeList.get()};
    for (TCaShapeList* list : lists)
        if (TCaBaseShape* shape = list->PickShape(APointX, APointY, AMagnification, false))
            return shape;
    return nullptr;
}

TCaNote* TCaBluePrint::PickNote(float APointX, float APointY, float AMagnification, TShiftState, bool OnlyInRect)
{
    TCaNote* result = nullptr;
    // Notes that are already selected are tried first, so a second click stays with the same note.
    for (TCaBaseShape* note : FNoteList->GetSelectedShapes())
        if (note->PointHit(APointX, APointY, AMagnification) != phNone) {
            result = static_cast<TCaNote*>(note);
            break;
        }
    if (!result) {
        result = dynamic_cast<TCaNote*>(FNoteList->PickShape(APointX, APointY, AMagnification, OnlyInRect));
        // A plain note takes the place of the current shape. A label belongs to a shape, which may
        // stay current.
        if (result && !dynamic_cast<TCaLabel*>(result))
            SetCurBaseShape(nullptr);
    }
    FCurNote = result;
    return result;
}

TCaShapeRefList TCaBluePrint::PickAllShape(TCaBaseShape* ASrcShape, float APointX, float APointY, float AMagnification)
{
    return FDigitizerShapeList->PickAllShape(ASrcShape, APointX, APointY, AMagnification);
}

TCaBaseShape* TCaBluePrint::PickLineShape(float APointX, float APointY, float AMagnification)
{
    const TCaShapeRefList all = PickAllShape(nullptr, APointX, APointY, AMagnification);
    // A miss returns before the assignment, so the former current shape stays.
    if (all.empty())
        return nullptr;
    FCurBaseShape = all.front();
    return FCurBaseShape;
}

TCaBaseShape* TCaBluePrint::PickWaterPipeShape(TObject* ABaseShape, float APointX, float APointY, float AMagnification)
{
    if (!dynamic_cast<TCaBaseShape*>(ABaseShape))
        return nullptr;
    const TCaShapeRefList all = PickAllShape(nullptr, APointX, APointY, AMagnification);
    // Walks from the back for the last hit other than the given shape: for hits A, B, C and the
    // given shape C the answer is B.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (*it != ABaseShape)
            return *it;
    return nullptr;
}

TCaBaseShape* TCaBluePrint::PickExponentShape(float APointX, float APointY, float AMagnification)
{
    return FExponentShapeList->PickShape(APointX, APointY, AMagnification, false);
}

TCaBaseShape* TCaBluePrint::PickRegionFirstPointHit(float APointX, float APointY, float AMagnification)
{
    return FRegionShapeList->PickRegionFirstPointHit(APointX, APointY, AMagnification);
}

void TCaBluePrint::PickAllDeviceShape(TCaBaseShape* APipeShape, TCaShapeRefList* ADeviceList, float AMagnification)
{
    FDigitizerShapeList->PickAllDeviceShape(APipeShape, ADeviceList, AMagnification);
}

void TCaBluePrint::PickDeviceShapeByPoint(double X, double Y, float AMagnification, TCaShapeRefList* ADeviceShapeList)
{
    FDigitizerShapeList->PickDeviceShapeByPoint(X, Y, AMagnification, ADeviceShapeList);
}

void TCaBluePrint::PickDeviceShapes(TCaBaseShape* APipeShape, const TCaShapeRefList& APointShapeList,
                                    TCaShapeRefList* ADeviceList)
{
    if (!ADeviceList)
        return;
    // Emptied before the pipe is checked, so a shape without a component leaves an empty list and
    // not an old result.
    ADeviceList->clear();
    auto* pipe = dynamic_cast<TCaDigitizerShape*>(APipeShape);
    TCaBaseItem* pipeComp = pipe ? pipe->GetOwnerComponent() : nullptr;
    if (!pipeComp)
        return;
    const QString pipePath = pipeComp->GetIDPath();
    // Walks backwards, so the devices come out in the reverse order of APointShapeList.
    for (auto it = APointShapeList.rbegin(); it != APointShapeList.rend(); ++it) {
        auto* device = dynamic_cast<TCaDigitizerShape*>(*it);
        auto* subs = device ? Supports<IList>(device->GetOwnerComponent()) : nullptr;
        for (int i = 0; subs && i < subs->Count(); ++i) {
            auto* sub = dynamic_cast<TCaComponent*>(subs->GetItem(i));
            // A device belongs to the pipe when one of its sub-components names the pipe's
            // component by ID path. The break adds the device once even if several sub-components
            // do so.
            if (sub && sub->GetPipeCompIDPath() == pipePath) {
                ADeviceList->push_back(device);
                break;
            }
        }
    }
}

TObject* TCaBluePrint::GetBaseShapeByLabelIdPath(const QString& ALabelIdPath) const
{
    // Asks the shapes one after another in list order, so the time grows with the page; the first
    // answer wins.
    for (int i = 0; i < FDigitizerShapeList->Count(); ++i)
        if (auto* shape = dynamic_cast<TCaDigitizerShape*>(FDigitizerShapeList->GetShape(i)))
            if (TObject* found = shape->GetBaseShapeByLabelIdPath(ALabelIdPath))
                return found;
    return nullptr;
}

// --- Locations --------------------------------------------------------------------------------

struct TCaBluePrint::TPointShapeIndex {
    // The cells are valid for one geometry generation and one half side only. Built tells an index
    // that was never filled from one filled at generation 0.
    bool Built = false;
    quint64 Generation = 0;
    double Half = 0;
    // The point shapes' cells of side kCellHalves * Half, by row, column and list position,
    // last first.
    struct TEntry {
        // Ordered by row and then by column, so that one binary search finds the start of a row's
        // range.
        qint64 Row = 0, Column = 0;
        int Position = 0;
    };
    std::vector<TEntry> Cells;
    // Point shapes whose first point no cell can hold (not finite, or too far out), last first.
    std::vector<int> Loose;
};

namespace {
// A node square spans half a cell, so that most lookups ask one or two cells.
constexpr double kCellHalves = 4;
// Cell numbers stay far inside qint64, and below them the rounding of a cell position stays
// far inside kCellSlack.
constexpr double kMaxCellNumber = 1e12;
// What a query's cell range is widened by on each side, in cells.
constexpr double kCellSlack = 1.0 / 16;

bool CellOf(double ACellPosition, qint64& ANumber)
{
    const double n = std::floor(ACellPosition);
    // Written as a negated comparison so that NaN fails as well, and with it infinity. Beyond the
    // limit the conversion to qint64 could overflow. Rounding is downwards, so -0.2 lies in cell
    // -1 and not in cell 0.
    if (!(std::fabs(n) < kMaxCellNumber))
        return false;
    ANumber = qint64(n);
    return true;
}

// The first point of a shape FindPointShape looks at: a drawing shape with a point graphic.
const TCaPoint* PointShapeFirstPoint(TCaBaseShape* AShape)
{
    // A shape of another kind and a point shape without points both give null, and the callers
    // skip them.
    auto* shape = Supports<TCaDrawingShape>(AShape);
    if (!shape || !Supports<TCaShapePoint>(shape->ShapeGraphic()))
        return nullptr;
    TCaPointList* points = shape->GetPointList();
    return points->Count() > 0 ? points->GetPoint(0) : nullptr;
}
} // namespace

// Walks from the end, so the shape that stands last in the list wins. PointShapeAt must give the
// same answer through its index, because it falls back on this walk.
TCaBaseShape* TCaBluePrint::ScanPointShape(double X, double Y, float AMagnification) const
{
    for (int i = FDigitizerShapeList->Count() - 1; i >= 0; --i) {
        TCaBaseShape* shape = FDigitizerShapeList->GetShape(i);
        const TCaPoint* first = PointShapeFirstPoint(shape);
        if (first && first->PointInSquare(X, Y, AMagnification))
            return shape;
    }
    return nullptr;
}

TCaBaseShape* TCaBluePrint::FindPointShape(TObject* APointObj, double AMagnification) const
{
    auto* point = Supports<TCaPoint>(APointObj);
    return point ? PointShapeAt(point->GetX(), point->GetY(), float(AMagnification)) : nullptr;
}

TCaBaseShape* TCaBluePrint::PointShapeAt(double X, double Y, float AMagnification) const
{
    const double x = X, y = Y;
    const float magnification = AMagnification;
    // The half side PointInSquare uses.
    const double half = double(TCaPoint::GetNodeSize()) / double(magnification);
    // With a half side of 5 a cell is 20 wide. A query at x = 10 runs from 0.1875 to 0.8125 and
    // asks column 0 only; one at x = 18 runs from 0.5875 to 1.2125 and asks columns 0 and 1.
    const double cell = kCellHalves * half;
    qint64 c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    // A magnification of zero or below and coordinates that are not finite or too far out have no
    // usable cells. The plain walk answers these.
    if (!(half > 0 && std::isfinite(cell)) || !CellOf((x - half) / cell - kCellSlack, c0)
        || !CellOf((x + half) / cell + kCellSlack, c1) || !CellOf((y - half) / cell - kCellSlack, r0)
        || !CellOf((y + half) / cell + kCellSlack, r1))
        return ScanPointShape(x, y, magnification);
    // Locations are read by the threads that build summaries too.
    std::lock_guard<std::mutex> lock(FPointShapeLock);
    // The lock is held until the method returns, so no thread reads the cells while another one
    // rebuilds them.
    if (!FPointShapes)
        FPointShapes = std::make_unique<TPointShapeIndex>();
    TPointShapeIndex& index = *FPointShapes;
    const quint64 generation = GeometryGeneration();
    // Any change of the geometry generation or of the half side rebuilds the whole index. Lookups
    // that alternate between two magnifications therefore rebuild it each time.
    if (!index.Built || index.Generation != generation || index.Half != half) {
        index.Cells.clear();
        index.Loose.clear();
        for (int i = FDigitizerShapeList->Count() - 1; i >= 0; --i) {
            const TCaPoint* first = PointShapeFirstPoint(FDigitizerShapeList->GetShape(i));
            if (!first)
                continue;
            qint64 c = 0, r = 0;
            if (CellOf(first->GetX() / cell, c) && CellOf(first->GetY() / cell, r))
                index.Cells.push_back({r, c, i});
            else
                index.Loose.push_back(i);
        }
        // The entries were collected from the end of the list, and the stable sort keeps that
        // order within a cell. The highest position comes first, so take() can turn the rest away
        // by number.
        std::stable_sort(index.Cells.begin(), index.Cells.end(), [](const auto& A, const auto& B) {
            return A.Row != B.Row ? A.Row < B.Row : A.Column < B.Column;
        });
        index.Built = true;
        index.Generation = generation;
        index.Half = half;
    }
    // The last shape of the list that answers, as the walk from the end finds it.
    int best = -1;
    auto take = [&](int APosition) {
        // The position is compared before the geometry because that is cheaper. The exact test is
        // still needed, since the cells only narrow the choice and reach beyond the node square.
        if (APosition <= best)
            return false;
        const TCaPoint* first = PointShapeFirstPoint(FDigitizerShapeList->GetShape(APosition));
        if (!first || !first->PointInSquare(x, y, magnification))
            return false;
        best = APosition;
        return true;
    };
    // Stands in descending order, so the first hit is the best of this list.
    for (int at : index.Loose)
        if (take(at))
            break;
    // For each row the search jumps to the first entry at column c0 or later and walks on to c1.
    // Hits from several cells compete through best, so the order of the cells does not matter.
    for (qint64 r = r0; r <= r1; ++r) {
        auto at = std::lower_bound(index.Cells.cbegin(), index.Cells.cend(), std::pair{r, c0},
                                   [](const TPointShapeIndex::TEntry& A, const std::pair<qint64, qint64>& B) {
                                       return A.Row != B.first ? A.Row < B.first : A.Column < B.second;
                                   });
        for (; at != index.Cells.cend() && at->Row == r && at->Column <= c1; ++at)
            (void)take(at->Position);
    }
    return best < 0 ? nullptr : FDigitizerShapeList->GetShape(best);
}

QString TCaBluePrint::GetPointLocation(TObject* APointObj, double AMagnification)
{
    auto* point = Supports<TCaPoint>(APointObj);
    return point ? RegionLocationAt(point->GetX(), point->GetY(), AMagnification) : QString();
}

QString TCaBluePrint::RegionLocationAt(double X, double Y, double AMagnification) const
{
    // The coordinates are narrowed to float for this call. Without a region at the point the
    // location is an empty string.
    auto* region = Supports<ICaRegionShape>(FRegionShapeList->PickRegionShape(float(X), float(Y), float(AMagnification)));
    return region ? region->GetLocation() : QString();
}

// A named point shape "Pump" in "Room 1" gives "Pump(Room 1)", or "Pump(-)" without a location.
// Without a name only the location is returned, or "-" if that is empty too. The regions are asked
// only when no point shape lies there.
QString TCaBluePrint::GetLocationAndCompName(double AX, double AY)
{
    QString location;
    QString name;
    if (auto* shape = Supports<TCaDigitizerShape>(PointShapeAt(AX, AY, 1.0f))) {
        location = shape->GetShapeLocation();
        name = shape->GetDigitizerName();
    } else {
        location = RegionLocationAt(AX, AY, 1.0);
    }
    if (!name.isEmpty())
        return name % QLatin1Char('(') % (location.isEmpty() ? QStringLiteral("-") : location) % QLatin1Char(')');
    return location.isEmpty() ? QStringLiteral("-") : location;
}

// One point for which PointInPolygon returns 2 is enough for false. Every other result lets the
// point pass, and a list without points gives true.
bool TCaBluePrint::IsCompInRegionArea(const TCaPointList& APointList, const TArrayGPointF& APolygon)
{
    for (int p = 0; p < APointList.Count(); ++p) {
        const TCaPoint* point = APointList.GetPoint(p);
        if (PointInPolygon(APolygon, int(APolygon.size()), TGPointF{point->GetX(), point->GetY()}, 0, 0) == 2)
            return false;
    }
    return true;
}

bool TCaBluePrint::GetCompRegionShapeList(TObject* APointList, QStringList& AStrList)
{
    // Cleared before the check, so the list is empty whenever the result is false.
    AStrList.clear();
    auto* points = Supports<TCaPointList>(APointList);
    if (!points)
        return false;
    for (int i = 0; i < FRegionShapeList->Count(); ++i) {
        TCaRegionShape* region = FRegionShapeList->GetRegionShape(i);
        if (!region)
            continue;
        TArrayGPointF polygon;
        const TCaPointList* corners = region->GetPointList();
        for (int p = 0; p < corners->Count(); ++p)
            polygon.append(TGPointF{corners->GetPoint(p)->GetX(), corners->GetPoint(p)->GetY()});
        if (IsCompInRegionArea(*points, polygon))
            AStrList << region->GetIDPath();
    }
    return !AStrList.isEmpty();
}

void TCaBluePrint::BaseShapeAfterDeletePoint(TObject* AShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    // Only a digitizer shape of this page that has lost its last point is removed. SetCurBaseShape
    // first moves the shape to FLastOperationShape, and the notice of its deletion then clears
    // that pointer too.
    if (shape && FDigitizerShapeList->IndexOf(shape) >= 0 && shape->GetPointList()->Count() == 0) {
        if (FCurBaseShape == shape)
            SetCurBaseShape(nullptr);
        RemoveShape(shape);
    }
}

// --- Snapping ---------------------------------------------------------------------------------

bool TCaBluePrint::SnapPoint(double OrgX, double OrgY, double ARadius, double& NewX, double& NewY)
{
    QString pointType;
    // The lists are asked in a fixed order and the first to answer wins, even if a later one holds
    // a nearer point.
    bool found = FDigitizerShapeList->SnapPoint(OrgX, OrgY, ARadius, NewX, NewY, pointType, true);
    const std::initializer_list<TCaShapeList*> lists = {FRegionShapeList.get(), FShadowShapeList.get(),
                                                        FAssistantShapeList.get()};
    for (TCaShapeList* list : lists) {
        if (found)
            break;
        found = list->SnapPoint(OrgX, OrgY, ARadius, NewX, NewY, pointType, false);
    }
    // The drawing behind the page is the last resort, and it needs both an image and the snapping
    // function. The type text set here later chooses the mark that is drawn.
    if (!found && FCaBaseImage && FSpecialSnapPoint) {
        double radius = ARadius;
        if (TCaPoint* point = FSpecialSnapPoint(OrgX, OrgY, radius)) {
            NewX = point->GetX();
            NewY = point->GetY();
            pointType = QStringLiteral("TCaSnapDrawingCad");
            found = true;
        }
    }
    // The mark follows every attempt, so a miss also takes away the mark of the previous hit.
    if (found)
        SetSnapPoint(NewX, NewY, pointType);
    else
        ClearSnapPoint();
    return found;
}

void TCaBluePrint::SetSnapPoint(double ASnapX, double ASnapY, const QString& APointType)
{
    FIsDrawSnapPoint = true;
    // The mark is no shape's geometry: moving it must not make the lists rebuild their index.
    FSnapPoint->SetOutsideGeometry();
    FSnapPoint->SetX(ASnapX);
    FSnapPoint->SetY(ASnapY);
    FSnapPointType = APointType;
}

// The coordinates are filled in either case, but they count only when the result is true;
// otherwise they may be left from an earlier snap.
bool TCaBluePrint::GetSnapPoint(double& ASnapX, double& ASnapY) const
{
    ASnapX = FSnapPoint->GetX();
    ASnapY = FSnapPoint->GetY();
    return FIsDrawSnapPoint;
}

// --- Drawing and visibility -------------------------------------------------------------------

void TCaBluePrint::DrawToBuffer(const TRect& ViewPortRect, TBitmap32& Buffer, double OriOffsetX, double OriOffsetY,
                                double CurOffsetX, double CurOffsetY, double Magnification, double HScale,
                                double VScale, bool bDrawOverview)
{
    // Collect the shapes and notes that must lie above everything else; they are drawn after the
    // rest, the notes last.
    TCaShapeRefList onTop;
    TCaShapeRefList notesOnTop;
    // The order is the stacking: exponent shapes lie at the bottom and digitizer shapes above the
    // other four.
    const std::initializer_list<TCaShapeList*> lists = {FExponentShapeList.get(), FRegionShapeList.get(),
                                                        FShadowShapeList.get(), FAssistantShapeList.get(),
                                                        FDigitizerShapeList.get()};
    // The lists in bands at once: each band draws the lists in order over its own rows, and
    // every shape is drawn for the whole view, so a shape met by several bands marks itself
    // alike in each. The outer bands reach beyond the buffer and neighbours overlap by a row,
    // so that every shape in view is drawn by some band.
    for (TCaShapeList* list : lists)
        list->BeginRedraw(ViewPortRect, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale, VScale,
                          &onTop, FRedrawClip ? &*FRedrawClip : nullptr);
    const TRect clip = Buffer.ClipRect();
    const double beyond = std::numeric_limits<double>::infinity();
    if (Buffer.Empty() || clip.Width() <= 0 || clip.Height() <= 0) {
        // No rows to split, but the shapes still find whether they lie in view.
        for (TCaShapeList* list : lists)
            list->DrawBegun(ViewPortRect, Buffer, bDrawOverview);
    } else {
        // Bands of rows that cost about alike: shapes crowd some parts of a page.
        std::vector<double> costs(size_t(clip.Height()), 0.0);
        // Each list adds its share to the cost of every row, counted from the top of the clip, and
        // DrawInBands receives the sums to set the borders.
        for (TCaShapeList* list : lists)
            list->AddRowCosts(clip.Top, costs);
        DrawInBands(Buffer, 0, [&](TBitmap32& BandView, const QRect& Band) {
            // For a clip from 0 to 100, a band starting at row 40 with a height of 20 draws from
            // 39 to 61. The band at the top starts at minus infinity and the one at the bottom
            // ends at plus infinity.
            const double top = Band.top() <= clip.Top ? -beyond : Band.top() - 1.0;
            const double bottom =
                Band.top() + Band.height() >= clip.Bottom ? beyond : Band.top() + Band.height() + 1.0;
            for (TCaShapeList* list : lists)
                list->DrawBegunInBand(ViewPortRect, top, bottom, BandView, bDrawOverview);
        }, costs);
    }
    // Comes after all bands are finished and before the shapes collected for the top are drawn.
    for (TCaShapeList* list : lists)
        list->EndRedraw();
    // Drawn here, the mark lies above the shapes of the lists but below the notes and the shapes
    // kept for the top.
    DrawSnapPointToBuffer(Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification);
    FNoteList->DrawToBuffer(ViewPortRect, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale,
                            VScale, &notesOnTop, bDrawOverview);
    // The lists were told to leave this shape out, yet it may have been collected for the top, so
    // it is checked once more.
    for (TCaBaseShape* shape : onTop)
        if (shape != FLeftOutShape)
            shape->DrawToBuffer(ViewPortRect, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification,
                                HScale, VScale, bDrawOverview);
    for (TCaBaseShape* note : notesOnTop)
        note->DrawToBuffer(ViewPortRect, Buffer, OriOffsetX, OriOffsetY, CurOffsetX, CurOffsetY, Magnification, HScale,
                           VScale, bDrawOverview);
}

// Remembered here for the shapes drawn on top and passed to the five lists for their own drawing;
// notes are not affected. The pointer is borrowed.
void TCaBluePrint::SetLeftOutShape(const TCaBaseShape* AShape)
{
    FLeftOutShape = AShape;
    for (TCaShapeList* list : std::initializer_list<TCaShapeList*>{FExponentShapeList.get(), FRegionShapeList.get(),
                                  FShadowShapeList.get(), FAssistantShapeList.get(), FDigitizerShapeList.get()})
        list->SetLeftOut(AShape);
}

void TCaBluePrint::DrawSnapPointToBuffer(TBitmap32& Buffer, double OriOffsetX, double OriOffsetY, double CurOffsetX,
                                         double CurOffsetY, double Magnification)
{
    if (!FIsDrawSnapPoint)
        return;
    // A type text for which the factory has no mark gives null, and nothing is drawn.
    if (auto mark = TCaSnapDrawFactory::GetInstance().CreateSnapDrawingByName(FSnapPointType)) {
        mark->SetIsShowSnapHint(true);
        // The scaled position is cut to a whole number before the offset is taken off. With an
        // origin offset of 100, a point at 20.3, a magnification of 2 and a current offset of 15,
        // 240.6 becomes 240 and the mark stands at 225.
        const TFloatPoint at{float(std::trunc((OriOffsetX + FSnapPoint->GetX()) * Magnification) - CurOffsetX),
                             float(std::trunc((OriOffsetY + FSnapPoint->GetY()) * Magnification) - CurOffsetY)};
        mark->DrawToBuffer(Buffer, at, TColor32(0xFFFF0000));
    }
}

bool TCaBluePrint::GetShowShape() const
{
    // One visible digitizer shape is enough for true, so this does not mean that all of them are
    // shown.
    for (int i = 0; i < FDigitizerShapeList->Count(); ++i)
        if (FDigitizerShapeList->GetShape(i)->GetVisible())
            return true;
    return false;
}

void TCaBluePrint::SetShowShape(bool Value)
{
    ForEachShape(FDigitizerShapeList.get(), [Value](TCaBaseShape* shape) { shape->SetVisible(Value); });
}

// Judges by the notes themselves and not by FShowLabel. Labels are passed over, so a page with
// labels only gives false.
bool TCaBluePrint::GetShowLabel() const
{
    for (int i = 0; i < FNoteList->Count(); ++i) {
        TCaBaseShape* note = FNoteList->GetShape(i);
        if (!dynamic_cast<TCaLabel*>(note) && note->GetVisible())
            return true;
    }
    return false;
}

void TCaBluePrint::SetShowLabel(bool Value)
{
    // Remembers the wish even if there are no notes to apply it to. Labels keep their own
    // visibility.
    FShowLabel = Value;
    ForEachShape(FNoteList.get(), [Value](TCaBaseShape* note) {
        if (!dynamic_cast<TCaLabel*>(note))
            note->SetVisible(Value);
    });
}

void TCaBluePrint::SetRegionShapeVisible(bool Value) { FRegionShapeList->SetRegionShapeVisible(Value); }
