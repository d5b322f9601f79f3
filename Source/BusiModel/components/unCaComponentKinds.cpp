// What a project component is (from its template's classification and its parameters), its
// names, dimensions, floor, location and loop texts.
#include "BusiModel/components/unCaBaseComponentList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaDuctSize.h"
#include "BusiModel/components/unCaLoopIntf.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unBitmap32.h"
#include <QFileInfo>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

// These texts are matched against parameter codes, results and classification names, so a changed
// character makes the lookups miss without any error.
const QString Yes = QStringLiteral("是");
const QString ErrorText = QStringLiteral("错误");
const QString CodeLeadWireModel = QStringLiteral("导线型号");
const QString CodeWiringModel = QStringLiteral("配线型号");
const QString CodeCableModel = QStringLiteral("电缆型号");
const QString CodeHasTrap = QStringLiteral("是否带存水弯");
const QString CodeVertChannel = QStringLiteral("是否竖直通道");
const QString CodeCompSpecD0 = QStringLiteral("构件规格D_0");
const QString CodeCompHeight = QStringLiteral("构件高度");
const QString CodeCompWidth = QStringLiteral("构件宽度");
const QString CodeCompThick = QStringLiteral("构件厚度");
const QString SubTerminal = QStringLiteral("接线端子");

// The words are compared in place: names are asked for by the hundred thousand in a report.
bool Is(const QString& AText, std::initializer_list<const char16_t*> AWords)
{
    for (const char16_t* word : AWords)
        if (AText == QStringView(word))
            return true;
    return false;
}

bool IsAnyCase(const QString& AText, std::initializer_list<const char16_t*> AWords)
{
    return SameTextAsAny(AText, AWords);
}

} // namespace

// --- Template and set ------------------------------------------------------------------------------

void TCaComponent::SetCompSpec(const QString& Value)
{
    // Without a template path the value is the component's own. With one, it is written into the
    // template itself, so whatever else reads that template sees it too; if the template cannot be
    // found, the value is dropped. Category and subclass follow the same rule.
    if (FTempCompIdPath.isEmpty())
        FOwnSpec = Value;
    else if (TCaBasePrjComp* temp = GetTempComp())
        temp->SetCompSpec(Value);
}

void TCaComponent::SetCompCategory(const QString& Value)
{
    if (FTempCompIdPath.isEmpty())
        FOwnCategory = Value;
    else if (TCaBasePrjComp* temp = GetTempComp())
        temp->SetCompCategory(Value);
}

void TCaComponent::SetCompSubClass(const QString& Value)
{
    if (FTempCompIdPath.isEmpty())
        FOwnSubClass = Value;
    else if (TCaBasePrjComp* temp = GetTempComp())
        temp->SetCompSubClass(Value);
}

TCompSetSoure TCaComponent::GetCompSetSoure() const
{
    // A component without a set counts as belonging to the project.
    auto* set = Supports<ICaPrjCompSet>(ComponentSetForReading());
    return set ? set->GetCompSetSoure() : ctProject;
}

namespace {

// The speciality of the library set the component's set came from, else the component's.
QString FindSpec(TCaComponent* AComp)
{
    if (auto* set = Supports<ICaPrjCompSet>(AComp->GetComponentSet()); set && !set->GetOriCompSpec().isEmpty())
        return set->GetOriCompSpec();
    return AComp->GetCompSpec();
}

} // namespace

// Gives the speciality, category and subclass under which the component is to be looked up. The
// three start as the component's own classification, and a rule replaces them only where the kind
// of component calls for another place; with no matching rule they come back unchanged.
void TCaComponent::DefinedFindPath(QString& ASpec, QString& ACategory, QString& ASubClass)
{
    ASpec = FindSpec(this);
    ACategory = GetCompCategory();
    ASubClass = GetCompSubClass();
    // Null for a component that is not a sub-component, so the support rules below, which depend
    // on what the support hangs on, do not apply to it.
    auto* owner = dynamic_cast<TCaComponent*>(FOwner);
    const bool onTrayOrTrunking = GetIsSupport() && owner && owner->GetIsSlotCrane();
    const QString ownerCategory = owner ? owner->GetCompCategory() : QString();
    // Changes category and subclass together and leaves the speciality alone; a rule that moves to
    // another speciality has to set ASpec itself.
    const auto set = [&](const QString& ACat, const QString& ASub) {
        ACategory = ACat;
        ASubClass = ASub;
    };
    // The first matching kind wins. The tests look at which parameters exist, so one component can
    // be both a lead wire and a pipe; being asked first, the lead wire rule then decides.
    if (ASpec == QStringLiteral("电气")) {
        if (GetIsCable())
            set(QStringLiteral("电缆"), QStringLiteral("电缆"));
        else if (GetIsLeadWire())
            set(QStringLiteral("配管、配线"), QStringLiteral("电气配线"));
        else if (GetIsPipe())
            set(QStringLiteral("配管、配线"), QStringLiteral("电气配管"));
        else if (onTrayOrTrunking)
            set(QStringLiteral("零星构件"), QStringLiteral("支架"));
    } else if (ASpec == QStringLiteral("弱电")) {
        if (GetIsCable()) {
            set(QStringLiteral("综合布线"), QStringLiteral("电缆"));
        } else if (GetIsLeadWire()) {
            set(QStringLiteral("综合布线"), QStringLiteral("电气配线"));
        } else if (GetIsPipe()) {
            // The conduit material is preferred and the pipe material stands in when that
            // parameter does not exist. A conduit parameter with an empty result is not replaced.
            TCaCompParam* m = ParamByCode(ParamCodeConduitMaterial);
            if (!m)
                m = ParamByCode(ParamCodePipeMaterial);
            const QString material = m ? m->GetParamResult() : QString();
            // The category is set for any material, the subclass just for the listed ones: "KBG"
            // gives "综合布线" and "钢管", while an unlisted material keeps the component's own
            // subclass.
            ACategory = QStringLiteral("综合布线");
            if (Is(material, {u"PC", u"PVC"}))
                ASubClass = QStringLiteral("硬质PVC管");
            else if (Is(material, {u"SC", u"KBG", u"JDG"}))
                ASubClass = QStringLiteral("钢管");
        } else if (onTrayOrTrunking) {
            // Supports of trays and trunking are looked up under "电气" even when the component
            // belongs to "弱电", so the speciality changes along with the other two.
            ASpec = QStringLiteral("电气");
            set(QStringLiteral("零星构件"), QStringLiteral("支架"));
        }
    } else if (ASpec == QStringLiteral("消防")) {
        // A support qualifies here by hanging on a tray, a trunking or an item of category "管网".
        // The last rule reads ASubClass while it still holds the component's own subclass, and
        // sends a water pipe below another component to the sprinkler pipes.
        if (GetIsCable())
            set(QStringLiteral("管线"), QStringLiteral("电缆"));
        else if (GetIsLeadWire())
            set(QStringLiteral("管线"), QStringLiteral("消防导线"));
        else if (GetIsPipe())
            set(QStringLiteral("管线"), QStringLiteral("配管"));
        else if (GetIsSupport() && owner && (owner->GetIsSlotCrane() || ownerCategory == QStringLiteral("管网")))
            set(QStringLiteral("零星构件"), QStringLiteral("管道支架"));
        else if (ASubClass == QStringLiteral("水喷头") && owner && GetIsWaterPipe())
            set(QStringLiteral("管网"), QStringLiteral("喷淋管"));
    } else if (ASpec == QStringLiteral("给排水")) {
        if (GetIsSupport() && owner && ownerCategory == QStringLiteral("给排水、采暖管道"))
            set(QStringLiteral("零星构件"), QStringLiteral("管道支架"));
    } else if (ASpec == QStringLiteral("通风空调")) {
        // The category of the owner picks between pipe supports and duct supports.
        if (GetIsSupport() && owner && ownerCategory == QStringLiteral("水管"))
            set(QStringLiteral("零星构件"), QStringLiteral("管道支架"));
        else if (GetIsSupport() && owner && Is(ownerCategory, {u"矩形风管", u"圆形风管"}))
            set(QStringLiteral("零星构件"), QStringLiteral("风管支架"));
    }
}

// --- Name --------------------------------------------------------------------------------------------

QString TCaComponent::GetName() const
{
    // A component made from a root template shows the name of that template. A sub-component, or
    // one whose template is not found, shows the name it stores.
    TCaBasePrjComp* temp = FindTempComp();
    return temp && temp->IsRootComp() ? temp->GetName() : FName;
}

void TCaComponent::SetName(const QString& Value)
{
    TCaBasePrjComp* temp = GetTempComp();
    ICaProject* prj = GetProjectIntf();
    // A component being read (or not yet linked to its template) keeps the name it is given.
    if (!temp || (prj && prj->GetPrjStatus() == psLoading)) {
        FName = Value;
        return;
    }
    if (temp->IsRootComp()) {
        // The name is the set's: a new name moves the component to the set of that name.
        if (GetName() != Value)
            (void)DataChange(true, Value);
    } else if (dynamic_cast<TCaComponent*>(FOwner)) {
        // A sub-component keeps its name itself, so it is stored here and the summary is then
        // brought up to date with it.
        FName = Value;
        UpdateCompSummary(false, true);
    }
}

// Builds the display name in stages: a base name, a wiring form or size, a rewrite for terminal
// blocks, then the laying, trap and over-height marks. The order matters because several stages
// replace the text collected so far while the later ones append. A "截止阀" of subclass "阀门" with
// size "50", no material and the over-height mark becomes "截止阀-DN50(超高)".
QString TCaComponent::GetSpecialName()
{
    const QString name = GetName();
    QString result = IsAirHoseComp() ? GetDuctSpecName() : name;
    const QString sub = GetCompSubClass();
    const QString spec = GetCompSpec();
    // Starts again from the plain name, so the mark replaces a duct description taken above.
    if (TCaCompParam* vert = ParamByCode(CodeVertChannel); vert && vert->GetParamResult() == Yes)
        result = name + QStringLiteral("(竖直通道)");
    // The mere presence of the wiring form parameter rules out the size texts below, even when its
    // result is empty or "其它" and adds nothing.
    if (TCaCompParam* form = ParamByCode(ParamCodeWiringForm)) {
        const QString value = form->GetParamResult();
        if (!value.isEmpty() && value != QStringLiteral("其它"))
            result += QStringLiteral("(") + value + QStringLiteral(")");
    } else if (sub != SubTerminal) {
        TCaCompParam* d0 = ParamByCode(CodeCompSpecD0);
        const QString d = d0 ? d0->GetParamResult() : QString();
        if (SameText(spec, QStringLiteral("通风空调")) && SameText(sub, QStringLiteral("风阀"))) {
            // A lone "φ", a "0", an empty result and the error text stand for no usable size, and
            // the name then goes without one.
            if (!d.isEmpty() && d != QStringLiteral("φ") && d != QStringLiteral("0") && d != ErrorText)
                result = name + QStringLiteral(" ") + d;
        } else if (UpperCaseAscii(name).contains(QStringLiteral("阀门")) || IsAnyCase(sub, {u"阀门", u"法兰"})
                   || (SameText(spec, QStringLiteral("消防"))
                       && (SameText(sub, QStringLiteral("系统组件")) || Is(sub, {u"套管", u"补偿器", u"水流指示器"})))
                   || (IsAnyCase(spec, {u"给排水", u"通风空调"}) && sub == QStringLiteral("套管"))) {
            // Without a usable size, a component that is not parasitic falls back to the plain
            // name, while a parasitic one keeps what was collected so far.
            if (!d.isEmpty() && d != QStringLiteral("0") && d != ErrorText)
                result = name + QStringLiteral("-DN") + d;
            else if (!GetIsParasitic())
                result = name;
        }
    }
    // The text of a terminal block is composed afresh from cabinet name, craft and name, so
    // nothing collected above survives. The wire section follows when its value is above zero.
    if (sub == SubTerminal) {
        result = ParamExpr(ParamCodeCabinetName) + QStringLiteral(" ") + ParamExpr(ParamCodeCraft) + name;
        if (TCaCompParam* section = ParamByCode(ParamCodeWireSection); section && section->GetParamValue() > 0)
            result += QStringLiteral(" 导线截面") + section->GetParamExpr() + section->GetUnits();
    }
    const auto layText = [](bool AOutLay) { return AOutLay ? QStringLiteral("(明配)") : QStringLiteral("(暗配)"); };
    // The conduit parameter decides as soon as it exists, even with an empty expression; the pipe
    // material is read when it does not.
    const auto materialOf = [&](TCaComponent* AComp) {
        return AComp->ParamByCode(ParamCodeConduitMaterial) ? AComp->ParamExpr(ParamCodeConduitMaterial) : AComp->ParamExpr(ParamCodePipeMaterial);
    };
    const QString material = materialOf(this);
    // A combined run has no material of its own, so its direct sub-items are searched. The first
    // one with a material other than flexible hose gives its laying mark for the whole run, and
    // the break keeps the mark from being added once per sub-item.
    if (material.isEmpty() && IsAnyCase(sub, {u"导线-导管", u"配管配线", u"电缆导管", u"组合管线"})) {
        for (const auto& item : FItems.Items)
            if (auto* comp = dynamic_cast<TCaComponent*>(item.get())) {
                const QString m = materialOf(comp);
                if (!m.isEmpty() && m != MetalFlexibleHose) {
                    result += layText(comp->GetIsOutLay());
                    break;
                }
            }
    } else if (!material.isEmpty() && material != MetalFlexibleHose) {
        result += layText(GetIsOutLay());
    }
    // Earthing busbars get the mark by component type and indoor environment, without regard to a
    // pipe material.
    if (SameText(sub, QStringLiteral("接地装置")) && ParamExpr(ParamCodeCompType).contains(QStringLiteral("接地母线"))
        && ParamExpr(QStringLiteral("敷设环境")) == QStringLiteral("户内"))
        result += layText(GetIsOutLay());
    // Floor drains and drain plugs carry one of the two texts in either case; a missing trap
    // parameter reads as no trap.
    if (GetIsFloorDrain() || GetIsDrainPlug())
        result += IsHasTrap() ? QStringLiteral("(带存水弯)") : QStringLiteral("(不带存水弯)");
    if (IsOverHeight())
        result += QStringLiteral("(超高)");
    return result;
}

// --- Colour and pictures -----------------------------------------------------------------------------

TColor TCaComponent::GetDigitizerColor() const
{
    // The colour belongs to the set; without a set it is 0.
    auto* set = Supports<ICaPrjCompSet>(ComponentSetForReading());
    return set ? TColor(set->GetCompColor()) : TColor(0);
}

void TCaComponent::SetDigitizerColor(TColor Value)
{
    // Recolours the set and with it the other components that read their colour from it. Without a
    // set nothing happens.
    if (auto* set = Supports<ICaPrjCompSet>(GetComponentSet()))
        set->SetCompColor(qint32(Value));
}

namespace {

bool HasPicture(TBitmap32* ABitmap) { return ABitmap && !ABitmap->Empty(); }

// Returns the template's icon, keeping the pointer together with the picture generation it was
// read at. A kept null is a valid answer too, so a template without an icon is not read again
// until a picture changes.
TBitmap32* TemplateIcon(TCaComponent* AComp)
{
    TCaBasePrjComp* temp = AComp->GetTempComp();
    if (!temp)
        return nullptr;
    // Point shapes drawn in several bands at once ask for their icons many times a redraw: the
    // reading kept while no picture changed is taken without a lock.
    TCaBasePrjComp::TIconReading& kept = temp->IconReading();
    if (const quint64 at = kept.Generation.load(std::memory_order_acquire); at == PictureGeneration()) {
        TBitmap32* icon = kept.Icon.load(std::memory_order_acquire);
        // The second look at the generation shows whether a writer stepped in while the pointer
        // was read. If it differs, the pointer may belong to another reading and the locked path
        // is taken.
        if (kept.Generation.load(std::memory_order_acquire) == at)
            return icon;
    }
    // The template points its pictures at their files and borrows its set's on every read: one
    // reader at a time. Borrowing puts back what it took, so it leaves other readings valid.
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    // Taken before the picture is read: if a picture changes meanwhile, the result is filed under
    // the old generation and the next call reads again.
    const quint64 at = PictureGeneration();
    // Another thread may have finished the same reading while this one waited for the lock.
    if (kept.Generation.load(std::memory_order_acquire) == at)
        return kept.Icon.load(std::memory_order_acquire);
    TBitmap32* icon = nullptr;
    {
        // The braces end the quiet state right after the read, before the result is stored.
        const TQuietPictureChanges quiet;
        TCaComponentImage* image = temp->GetComponentImage();
        icon = image ? image->GetIconFile() : nullptr;
    }
    // Zero marks the entry as invalid while the pointer is exchanged, so no current generation may
    // be 0. Going from generation 7 to 8, a reader sees 7, then 0, then 8, and accepts the new
    // pointer once 8 is there.
    kept.Generation.store(0, std::memory_order_release);
    kept.Icon.store(icon, std::memory_order_release);
    kept.Generation.store(at, std::memory_order_release);
    return icon;
}

} // namespace

TBitmap32* TCaComponent::GetIconFile()
{
    // An empty bitmap counts as no icon and makes way for the template's. Without a template the
    // component's own result is returned as it is, empty or null.
    TCaComponentImage* image = GetComponentImage();
    TBitmap32* icon = image ? image->GetIconFile() : nullptr;
    return HasPicture(icon) || !GetTempComp() ? icon : TemplateIcon(this);
}

TBitmap32* TCaComponent::GetPictureFile()
{
    TCaComponentImage* image = GetComponentImage();
    TBitmap32* picture = image ? image->GetPictureFile() : nullptr;
    return HasPicture(picture) || !GetTempComp() ? picture : TemplateIcon(this);
}

TBitmap32* TCaComponent::GetVerticalIconFile()
{
    // Shared by every component for the whole run; a missing file is looked for again. The
    // drawing bands ask for it on several threads at once: it is made under a lock and, once
    // published, never replaced.
    static std::atomic<TBitmap32*> published{nullptr};
    // The acquire pairs with the release store below, so a thread that sees the pointer also sees
    // the finished bitmap.
    if (TBitmap32* ready = published.load(std::memory_order_acquire))
        return ready;
    static std::mutex making;
    static std::unique_ptr<TBitmap32> icon;
    const std::lock_guard<std::mutex> guard(making);
    // A thread that waited while another made the icon finds it here and does not load it twice.
    if (icon)
        return icon.get();
    const QString file = SysDataPath() + QStringLiteral("构件库/系统构件库/图标/Vertical.png");
    QImage image;
    if (!QFileInfo::exists(file) || !image.load(file))
        return nullptr;
    auto made = std::make_unique<TBitmap32>();
    made->Image() = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    made->DrawMode = dmBlend;
    // The static pointer takes ownership before the address is published, so callers borrow the
    // bitmap and must not delete it.
    icon = std::move(made);
    published.store(icon.get(), std::memory_order_release);
    return icon.get();
}

// --- Dimensions --------------------------------------------------------------------------------------

namespace {

void SetDimension(TCaComponent* AComp, const QString& ACode, const QString& AValue)
{
    // The new expression has to be in the list before the notification and the calculation, which
    // would otherwise run on the old dimension.
    AComp->GetParamList()->SetParamExpr(ACode, AValue);
    AComp->Notify(AComp, downMsg);
    (void)AComp->Calc();
}

QString UnitOf(const TCaComponent* AComp, const QString& ACode)
{
    TCaCompParam* param = AComp->ParamByCode(ACode);
    return param ? param->GetUnits() : QString();
}

} // namespace

QString TCaComponent::GetCompHeight() const { return ParamExpr(CodeCompHeight); }
void TCaComponent::SetCompHeight(const QString& Value) { SetDimension(this, CodeCompHeight, Value); }
QString TCaComponent::GetCompWidth() const { return ParamExpr(CodeCompWidth); }
void TCaComponent::SetCompWidth(const QString& Value) { SetDimension(this, CodeCompWidth, Value); }
QString TCaComponent::GetCompThick() const { return ParamExpr(CodeCompThick); }
void TCaComponent::SetCompThick(const QString& Value) { SetDimension(this, CodeCompThick, Value); }
QString TCaComponent::GetCompHeightUnit() const { return UnitOf(this, CodeCompHeight); }
QString TCaComponent::GetCompWidthUnit() const { return UnitOf(this, CodeCompWidth); }
QString TCaComponent::GetCompThickUnit() const { return UnitOf(this, CodeCompThick); }
// The height parameter alone decides; width and thickness are not asked for.
bool TCaComponent::IsMeasurementExist() const { return ParamByCode(CodeCompHeight); }
bool TCaComponent::IsCompModelExist() const { return ParamByCode(ParamCodeSpecModel); }

// --- Floor -------------------------------------------------------------------------------------------

ICaFloor* TCaComponent::GetCompFloor()
{
    ICaIDItem* find = GetFindIntf();
    if (!find)
        return nullptr;
    // The pages are tried in list order and the first with a floor wins. Paths that lead to no
    // drawing page, and pages without a floor, are passed over.
    for (const QString& path : GetBluePrintIDPathList())
        if (auto* page = Supports<ICaBluePrint>(find->FindItemByIDPath(path)))
            if (ICaFloor* floor = page->GetFloor())
                return floor;
    return nullptr;
}

QString TCaComponent::GetFloor() const
{
    auto* self = const_cast<TCaComponent*>(this);
    ICaFloor* floor = self->GetCompFloor();
    // Subtotal builds read floors from worker threads: store only a change, so readers that
    // agree on the floor never write.
    if (TObject* pointer = dynamic_cast<TObject*>(floor); self->FFloorPointer != pointer)
        self->FFloorPointer = pointer;
    return floor ? floor->GetFloor() : QString();
}

double TCaComponent::GetFloorHeight()
{
    ICaFloor* floor = GetCompFloor();
    // Stores the pointer on each call, unlike GetFloor, which writes just a change for the sake of
    // parallel readers.
    FFloorPointer = dynamic_cast<TObject*>(floor);
    return floor ? floor->GetHeight() : 0;
}

// --- Location ----------------------------------------------------------------------------------------

QString TCaComponent::GetLocation() const
{
    // An editable location is the typed text once one was set, even an empty one, since the flag
    // decides and not the text. Until then it follows the shapes. Other components show the
    // location of their owner.
    if (CanEditLocation())
        return FLocationModified ? FLocation : FSectionShapeList->GetShapeLocation();
    auto* owner = dynamic_cast<const TCaBasePrjComp*>(FOwner);
    return owner ? owner->GetLocation() : QString();
}

void TCaComponent::SetLocation(const QString& Value)
{
    // The base class stores the text; the flag then makes it win over the location of the shapes.
    TCaBasePrjComp::SetLocation(Value);
    FLocationModified = true;
}

void TCaComponent::ResetLocation()
{
    // Clearing the flag hands the location back to the shapes.
    FLocationModified = false;
    FLocation.clear();
}

// --- Loop --------------------------------------------------------------------------------------------

TObject* TCaComponent::GetLoopObj()
{
    // A component that cannot edit its loop passes the question to its owner, so a sub-component
    // belongs to the loop of the component above it.
    if (CanEditCompLoop())
        return TCaBasePrjComp::GetLoopObj();
    auto* owner = dynamic_cast<TCaBasePrjComp*>(FOwner);
    return owner ? owner->GetLoopObj() : nullptr;
}

QString TCaComponent::GetLoopListSpec(TObject* ALoop)
{
    auto* item = dynamic_cast<TCaBaseItem*>(ALoop);
    // Climbs from the loop through its parent loops to the list that holds them. For a loop inside
    // a loop inside the list of "电气", the first owner is a loop and is stepped over, the second is
    // the list and gives "电气". An owner that is neither ends the search with an empty text.
    for (TObject* owner = item ? item->GetOwner() : nullptr; owner;) {
        if (auto* list = Supports<ICaLoopList>(owner))
            return list->GetSpec();
        if (!Supports<ICaLoop>(owner))
            return QString();
        auto* loop = dynamic_cast<TCaBaseItem*>(owner);
        owner = loop ? loop->GetOwner() : nullptr;
    }
    return QString();
}

QString TCaComponent::GetLoop() { return GetLoopWith(nullptr); }

QString TCaComponent::GetLoopWith(TCaLoopTextMemo* AMemo)
{
    // An inherited loop text comes from the owner's GetLoop, so the memo is neither read nor
    // filled on this path.
    if (!CanEditCompLoop()) {
        auto* owner = dynamic_cast<TCaBasePrjComp*>(FOwner);
        return owner ? owner->GetLoop() : QString();
    }
    // GetLoopObj of a component that edits its loop, without asking that again.
    TObject* obj = TCaBasePrjComp::GetLoopObj();
    auto* loop = Supports<ICaLoop>(obj);
    if (!loop)
        return QString();
    // The memo is keyed by the loop object and is not checked against later changes, so it must
    // not outlive a change of loop codes or the loops themselves.
    if (AMemo)
        if (const auto it = AMemo->find(obj); it != AMemo->end())
            return it->second;
    QString spec = GetLoopListSpec(obj);
    // Only a text made of the loop alone is the same for every component of the loop.
    const bool ofLoopAlone = !spec.isEmpty();
    // A loop that is not under a loop list takes the component's own speciality as prefix. With
    // speciality "电气" and code "WL1" the text is "电气/WL1".
    if (!ofLoopAlone)
        spec = GetCompSpec();
    QString text = spec + QLatin1Char('/') + loop->FullLoopCode();
    if (AMemo && ofLoopAlone)
        AMemo->emplace(obj, text);
    return text;
}

QString TCaComponent::GetLoopSpecName()
{
    if (CanEditCompLoop())
        return GetLoopListSpec(GetLoopObj());
    auto* owner = dynamic_cast<TCaBasePrjComp*>(FOwner);
    return owner ? owner->GetLoop() : QString();
}

QString TCaComponent::GetLoopSpecNameWithoutNotes()
{
    QStringList pieces;
    // Cuts the loop text at slashes and blanks and drops each piece from its first bracket on:
    // "电气/AL1(备用) WL1(照明)" becomes "电气/AL1/WL1". Empty pieces between separators vanish.
    for (const QString& part : GetLoop().split(QLatin1Char('/')))
        for (const QString& piece : part.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int bracket = piece.indexOf(QLatin1Char('('));
            pieces.append(bracket >= 0 ? piece.left(bracket) : piece);
        }
    return pieces.join(QLatin1Char('/'));
}

// --- Host --------------------------------------------------------------------------------------------

TObject* TCaComponent::GetHostComponent() const
{
    // The flag comes first: a component not marked parasitic has no host, whatever its sections
    // say. Otherwise the first section whose host is a project component decides.
    if (!FIsParasitic)
        return nullptr;
    for (int i = 0; i < FSectionShapeList->Count(); ++i)
        if (auto* host = dynamic_cast<TCaComponent*>(FSectionShapeList->GetSection(i)->GetHostComp()))
            return host;
    return nullptr;
}

// --- Kinds -------------------------------------------------------------------------------------------

bool TCaComponent::GetIsCable() const { return ParamByCode(CodeCableModel); }

bool TCaComponent::GetIsPipe() const
{
    // The kind follows from which parameters exist, not from their values, so adding or removing
    // one of these codes changes what the component is taken for.
    return ParamByCode(ParamCodeResvLen) && (ParamByCode(ParamCodeConduitMaterial) || ParamByCode(ParamCodePipeMaterial));
}

bool TCaComponent::GetIsLeadWire() const
{
    return ParamByCode(ParamCodeResvLen) && (ParamByCode(CodeLeadWireModel) || ParamByCode(CodeWiringModel));
}

bool TCaComponent::GetIsDrainPlug()
{
    TCaCompParam* type = ParamByCode(ParamCodeCompType);
    // Here the result of the type parameter counts, and the word may stand anywhere in it.
    return type && type->GetParamResult().contains(QStringLiteral("排水栓"));
}

bool TCaComponent::GetIsFloorDrain()
{
    TCaCompParam* type = ParamByCode(ParamCodeCompType);
    return type && type->GetParamResult().contains(QStringLiteral("地漏"));
}

bool TCaComponent::IsHasTrap()
{
    TCaCompParam* param = ParamByCode(CodeHasTrap);
    return param && SameText(param->GetParamResult(), Yes);
}

bool TCaComponent::CableIsVertChannels()
{
    TCaCompParam* param = ParamByCode(CodeVertChannel);
    return param && param->GetParamResult() == Yes;
}

bool TCaComponent::IsOverHeight()
{
    TCaCompParam* param = ParamByCode(ParamCodeOverHeight);
    return param && param->GetParamResult() == Yes;
}

bool TCaComponent::GetIsHorizontalDarkLay() const { return !GetIsOutLay() && GetCompDirect() == cdHorizontal && GetIsPipe(); }

bool TCaComponent::GetIsBranchWaterPipe()
{
    // The subclass is that of the root component, so a water pipe counts through the sprinkler
    // head it hangs under, at whatever depth.
    return RootComponent()->GetCompSubClass() == QStringLiteral("水喷头") && GetIsWaterPipe();
}

bool TCaComponent::IsNoteChildComp() const
{
    auto* owner = dynamic_cast<const TCaComponent*>(FOwner);
    return owner && owner->GetDigitizerType() == tdtNote;
}

bool TCaComponent::GetIsCrossingPipe()
{
    auto* set = Supports<ICaPrjCompSet>(GetComponentSet());
    return set && set->GetIsCrossingPipe();
}

bool TCaComponent::GetAllowShowShadowMemu() { return !SameText(GetCompSubClass(), QStringLiteral("风阀")); }

bool TCaComponent::GetHasSpreadComp()
{
    // Without sub-items the answer is no, even with a parameter switched on. Either of the two
    // parameters is enough.
    if (Count() == 0)
        return false;
    for (const QString& code : {ParamCodeCalcSupport, ParamCodeCalcClamp})
        if (TCaCompParam* param = ParamByCode(code); param && param->GetParamExpr() == Yes)
            return true;
    return false;
}

bool TCaComponent::GetIsPointEquipment()
{
    const TDigitizerType type = GetDigitizerType();
    // Terminal blocks without a digitizer type would pass the type test below, so they are taken
    // out by name first.
    if (type == tdtNone && GetName().contains(QStringLiteral("接线端子")))
        return false;
    TCaBasePrjComp* temp = GetTempComp();
    if ((type != tdtNone && type != tdtPoint) || !temp)
        return false;
    TObject* owner = temp->GetOwner();
    // A template standing directly in a template list counts when it is the list's one entry; with
    // more templates the set does not describe a single point device.
    if (auto* list = dynamic_cast<TCaTemplateComponentList*>(owner))
        return list->Count() == 1;
    if (dynamic_cast<TCaBasePrjComp*>(owner)) {
        // For a template nested in another component, the component's own parameters must include
        // one whose name contains "支管管长".
        for (int i = 0; i < FParamList->Count(); ++i)
            if (FParamList->GetParam(i)->GetName().contains(QStringLiteral("支管管长")))
                return true;
    }
    return false;
}

bool TCaComponent::GetIsFireWater()
{
    // The speciality of the library set goes before the component's own, so the answer follows
    // where the set came from.
    if (FindSpec(this) != QStringLiteral("消防"))
        return false;
    const QString category = GetCompCategory();
    const QString sub = GetCompSubClass();
    if (Is(category, {u"喷头", u"管网", u"阀门法兰", u"消火栓", u"储存装置", u"零星构件"}))
        return true;
    // Terminal blocks share the category "附件" but are not water parts.
    if (category == QStringLiteral("附件") && sub != SubTerminal)
        return true;
    // This category also holds equipment without water, so the subclass has to be on the list:
    // "灭火器" passes, an unlisted one does not.
    return category == QStringLiteral("消防设备")
        && Is(sub, {u"水流指示器", u"泵", u"消防水泵接合器", u"泡沫比例混合器", u"泡沫发生器", u"二氧化碳称重检漏装置", u"灭火器",
                    u"水报警装置", u"末端试水装置", u"温感式水幕装置"});
}

bool TCaComponent::GetIsAirConditionWater()
{
    if (FindSpec(this) != QStringLiteral("通风空调"))
        return false;
    const QString category = GetCompCategory();
    // Duct supports share the category "零星构件" with pipe parts and belong to the air side, so they
    // are left out.
    return Is(category, {u"水管", u"水附件"})
        || (category == QStringLiteral("零星构件") && GetCompSubClass() != QStringLiteral("风管支架"));
}

bool TCaComponent::IsCabinets()
{
    const QString category = GetCompCategory();
    const QString sub = GetCompSubClass();
    // The three excluded subclasses are not refused here, they just go on to the later tests: a
    // "控制箱" named "配电柜" still counts through its name.
    if (category == QStringLiteral("控制设备及低压电器") && !Is(sub, {u"可控硅柜", u"控制箱", u"硅整流柜"}))
        return true;
    if (category == QStringLiteral("小电器"))
        return true;
    // These lamps count as well, although neither their category nor their name need speak of a
    // cabinet.
    if (Is(sub, {u"一般路灯", u"广场灯", u"高杆灯"}))
        return true;
    return category == QStringLiteral("配电箱柜") || GetName() == QStringLiteral("配电柜");
}

bool TCaComponent::IsAirHoseComp() const { return ParamByCode(QStringLiteral("风管形状")); }

bool TCaComponent::GetIsSupport() const { return ParamByCode(QStringLiteral("单体质量")); }

bool TCaComponent::GetIsSlotCrane() const
{
    // Either material is enough: one stands for trunking, the other for a cable tray.
    return ParamByCode(QStringLiteral("线槽材质")) || ParamByCode(QStringLiteral("桥架材质"));
}

bool TCaComponent::GetIsWaterPipe() const
{
    // Both parameters are needed; a pipe material without a nominal diameter does not make a water
    // pipe.
    return ParamByCode(ParamCodeRunPipeMaterial) && ParamByCode(ParamCodeNominalDia);
}

// --- Ducts -------------------------------------------------------------------------------------------

namespace {

QString ResultOf(const TCaComponent* AComp, const QString& ACode)
{
    // A missing parameter reads as an empty text, so callers cannot tell it from an empty result.
    TCaCompParam* param = AComp->ParamByCode(ACode);
    return param ? param->GetParamResult() : QString();
}

TCaDuctSizeInput DuctInput(const TCaComponent* AComp)
{
    // Collects calculated results, not typed expressions, so the parameters should be calculated
    // before a size class is asked for.
    TCaDuctSizeInput input;
    input.CompType = ResultOf(AComp, ParamCodeCompType);
    input.Shape = ResultOf(AComp, QStringLiteral("风管形状"));
    input.Material = ResultOf(AComp, QStringLiteral("风管材质"));
    input.Joint = ResultOf(AComp, QStringLiteral("接口形式"));
    input.Width = ResultOf(AComp, ParamCodeDuctWidth);
    input.Height = ResultOf(AComp, ParamCodeDuctHeight);
    input.Diameter = ResultOf(AComp, ParamCodeDuctDia);
    input.Thick = ResultOf(AComp, QStringLiteral("风管壁厚H"));
    return input;
}

} // namespace

QString TCaComponent::GetDuctSizeClass()
{
    ICaProject* prj = GetProjectIntf();
    // The leading :: reaches the free function, which the method of the same name would otherwise
    // hide.
    return ::GetDuctSizeClass(DuctInput(this), prj ? prj->GetResvLenLib() : QString());
}

QString TCaComponent::GetDuctSpecName()
{
    const QString sizeClass = GetDuctSizeClass();
    // Without a size class there is nothing to describe, and the plain name stands in.
    if (sizeClass.isEmpty())
        return GetName();
    const TCaDuctSizeInput input = DuctInput(this);
    QString thick;
    // The thickness is added when the size class does not mention it already. A result of "0.75"
    // with unit "mm" gives "壁厚0.75mm".
    if (TCaCompParam* param = ParamByCode(QStringLiteral("风管壁厚H")); param && !sizeClass.contains(QStringLiteral("壁厚")))
        thick = QStringLiteral("壁厚") + param->GetParamResult() + param->GetUnits();
    const QChar blank(QLatin1Char(' '));
    // The join keeps a blank for an empty piece as well, so a duct without a joint shows two
    // blanks in a row there.
    if (!input.CompType.contains(QStringLiteral("柔性风管")))
        return QStringList{input.Shape, input.Material, input.Joint, sizeClass, thick}.join(blank);
    // A blank result stays without label and unit. Otherwise "30" becomes "保温厚度30mm", with the
    // unit fixed here and not taken from the parameter.
    QString insulation = ResultOf(this, QStringLiteral("保温厚度"));
    if (!insulation.trimmed().isEmpty())
        insulation = QStringLiteral("保温厚度") + insulation + QStringLiteral("mm");
    // Flexible ducts also name their component type, insulation material, fire rating and
    // insulation thickness, in this fixed order.
    return QStringList{input.Shape,
                       input.CompType,
                       input.Material,
                       input.Joint,
                       sizeClass,
                       thick,
                       ResultOf(this, QStringLiteral("保温材质")),
                       ResultOf(this, QStringLiteral("耐燃等级")),
                       insulation}
        .join(blank);
}
