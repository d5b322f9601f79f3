/*
 * Turns fitting records into components placed on a blueprint and can remove those of an earlier
 * run again. CreatePipeAccessories walks the records; for each, GeneratePipeAccessory gets a
 * component set from GetComponentSet, which tries the project, then an exact library match, then a
 * pattern set from the library. The ID paths of the made components go into a history file named
 * after the page. ClearDisposeHistory reads that file to find what to remove, so it has to run
 * before CreatePipeAccessories overwrites it. The two classes share the generator's project,
 * reached through the image mediator.
 */
#include "Drawing/fittings/unCaPipeAccessory.h"
#include "Drawing/fittings/unCaAutoChangeCircuitLoopCommand.h"
#include "Drawing/fittings/unCaFittingParams.h"
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/db/unHardwareManual.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unBusyProgress.h"
#include "BusiModel/foundation/unAtomicWrite.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaShapePoint.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <functional>

using namespace fittings;

// The newline after the last path gives ReadDisposeHistory one empty piece at the end, which it
// skips: "A" and "B" become "A\nB\n", split into "A", "B" and "", and read back as two paths.
QByteArray DisposeHistoryBytes(const QStringList& AIDPaths)
{
    QByteArray bytes;
    for (const QString& path : AIDPaths)
        bytes += path.toUtf8() + '\n';
    return bytes;
}

QStringList ReadDisposeHistory(const QByteArray& ABytes)
{
    QStringList paths;
    // Trimming also takes off a carriage return, so a file with Windows line ends gives the same
    // paths.
    for (const QByteArray& line : ABytes.split('\n'))
        if (const QString path = QString::fromUtf8(line).trimmed(); !path.isEmpty())
            paths << path;
    return paths;
}

// This text is the name under which sets are looked up and created, so changing its form would
// stop existing sets from being found. Cross type "正三通", material "PVC" and standard "100" give
// "正三通 PVC DN100"; an empty material leaves two spaces in a row.
QString TCaPipeAccessory::FullName() const
{
    return FCrossType + QLatin1Char(' ') + FMaterial + QLatin1Char(' ') + QStringLiteral("DN") + FStandard;
}

// The part before "=" is compared with a record's cross type, the part after it with the names of
// library sets. Both must match exactly, spaces included.
TCaPipAccessoryGenerator::TCaPipAccessoryGenerator()
    : FNameList{QStringLiteral("正三通=正三通 DN100"),      QStringLiteral("正四通=正四通 DN100"),
                QStringLiteral("异三通=异三通 DN150*100"), QStringLiteral("异四通=异四通 DN150*100"),
                QStringLiteral("大小头=大小头 DN150*100"), QStringLiteral("弯头=弯头 DN150*100"),
                QStringLiteral("卡箍=卡箍 DN100"),          QStringLiteral("接头=接头 DN100")}
{
}

TCaProject* TCaPipAccessoryGenerator::Project() const
{
    return FImageMediator ? dynamic_cast<TCaProject*>(FImageMediator->GetDataObj()) : nullptr;
}

namespace {
// The project set made from a library set (AFill names and fills it first): random colour,
// sorted template, owned by the list.
TCaComponentSet* AdoptLibrarySet(TCaComponentSetList* AList, const TCaSysComponentSet* ASource,
                                 const std::function<void(TCaComponentSet*)>& AFill = {})
{
    auto set = std::make_unique<TCaComponentSet>();
    set->AssignSysCompSet(ASource);
    // Runs after the copy, so that its values replace the library's, and before the list receives
    // the set, so that the list gets it under its final name.
    if (AFill)
        AFill(set.get());
    set->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    if (TCaTemplateComponent* temp = set->GetCurrentTemplate())
        temp->SortSubItem();
    set->SetOwner(AList);
    // Taken before the move, because the unique_ptr is empty afterwards and the caller still needs
    // the set.
    TCaComponentSet* raw = set.get();
    if (AList->IOwningList::Add(std::move(set)) < 0)
        return nullptr;
    return raw;
}

void SetTemplateExpr(TCaComponentSet* ASet, const QString& ACode, const QString& AExpr)
{
    TCaTemplateComponent* temp = ASet->GetCurrentTemplate();
    // A template without this parameter is left as it is; no parameter is added.
    if (temp && temp->GetParamList()->GetItemByCode(ACode))
        temp->GetParamList()->SetParamExpr(ACode, AExpr);
}
} // namespace

// Name and specification together identify a set, here and in the library. Direction and material
// are written on every successful call, so a set that was already in the project is changed too.
TCaComponentSet* TCaPipAccessoryGenerator::GetComponentSet(TCaPipeAccessory* ARecord, int ADirect)
{
    const QString fullName = ARecord->FullName();
    // The owner component supplies the specification for every lookup below, so nothing can be
    // found without it. The message appears once for each such record.
    if (!ARecord->GetOwnerComp()) {
        (void)MessageDlg(QStringLiteral("GetComponentSet检测无法通过：TCaPipeAccessory.OwnerComp=nil"), mtError,
                         MsgDlgButtons({mbOK}));
        return nullptr;
    }
    TCaProject* prj = Project();
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    if (!sets)
        return nullptr;
    const QString spec = ARecord->GetOwnerComp()->GetCompSpec();
    TCaComponentSet* set = sets->FindItemByNameAndSpec(fullName, spec);
    // When the list refuses a copy, the set stays null and the pattern route below is still tried.
    if (!set && ComponentStore)
        for (int i = 0; i < ComponentStore->Count(); ++i)
            if (TCaSysComponentSet* lib = ComponentStore->GetSet(i);
                lib && lib->GetName() == fullName && lib->GetCompSpec() == spec)
                if (TCaComponentSet* copy = AdoptLibrarySet(sets, lib))
                    set = copy;
    if (!set)
        set = CreateCompSetByPattern(fullName, ARecord, ADirect);
    if (set) {
        set->SetDirection(TCaCompDirection(ADirect));
        SetTemplateExpr(set, QStringLiteral("构件材质"), ARecord->GetMaterial());
    }
    return set;
}

// Builds a set for a size the library does not hold by copying the sample set of the same kind and
// giving the copy the record's own name, type, size and material.
TCaComponentSet* TCaPipAccessoryGenerator::CreateCompSetByPattern(const QString& AFullName, TCaPipeAccessory* ARecord,
                                                                  int ADirect)
{
    TCaProject* prj = Project();
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    if (!sets || !ComponentStore || !ARecord->GetOwnerComp())
        return nullptr;
    const QString spec = ARecord->GetOwnerComp()->GetCompSpec();
    QString kind = ARecord->GetCrossType();
    const int mech = kind.indexOf(QStringLiteral("机械"));
    // Mechanical fittings use the sample of the reducing kind: the two characters "机械" become "异",
    // so "机械三通" is looked up as "异三通" and finds "异三通 DN150*100". Only the lookup key changes; the
    // type parameter below still gets the record's own cross type.
    if (mech >= 0)
        kind.replace(mech, 2, QStringLiteral("异"));
    QString pattern;
    for (const QString& entry : FNameList)
        if (entry.section(QLatin1Char('='), 0, 0) == kind) {
            pattern = entry.section(QLatin1Char('='), 1);
            break;
        }
    // A kind that is not in the name list has no sample, and the record then yields no component.
    if (pattern.isEmpty())
        return nullptr;
    for (int i = 0; i < ComponentStore->Count(); ++i) {
        TCaSysComponentSet* lib = ComponentStore->GetSet(i);
        if (!lib || lib->GetName() != pattern || lib->GetCompSpec() != spec)
            continue;
        TCaComponentSet* set = AdoptLibrarySet(sets, lib, [&](TCaComponentSet* ASet) {
            ASet->SetName(AFullName);
            SetTemplateExpr(ASet, QStringLiteral("构件类型"), ARecord->GetCrossType());
            SetTemplateExpr(ASet, QStringLiteral("构件规格"), ARecord->GetStandard());
            SetTemplateExpr(ASet, QStringLiteral("构件材质"), ARecord->GetMaterial());
        });
        if (set)
            set->SetDirection(TCaCompDirection(ADirect));
        // The first library set that fits ends the search, even when the list refused its copy.
        return set;
    }
    return nullptr;
}

TCaComponent* TCaPipAccessoryGenerator::GeneratePipeAccessory(TCaBluePrint* ABluePrint, TCaPipeAccessory* ARecord,
                                                              bool ALoopFromPipe)
{
    if (!ABluePrint)
        return nullptr;
    // These stand outside the try block because undoPartial captures them by reference and tells
    // from their values at the time of the call how far the work got.
    TCaComponent* comp = nullptr;
    TCaDigitizerShape* shape = nullptr;
    TCaComponentList* list = nullptr;
    // A point that cannot be placed, or any failure, leaves neither shape nor component.
    auto undoPartial = [&] {
        if (shape)
            ABluePrint->RemoveShape(shape);
        if (comp && list)
            (void)list->Remove(comp);
    };
    try {
        TCaComponentSet* set = GetComponentSet(ARecord, 0);
        TCaProject* prj = Project();
        list = prj ? prj->GetCaComponentList() : nullptr;
        if (!set || !list)
            return nullptr;
        // The result is owned through the base type, so a set that makes something other than a
        // TCaComponent has it freed by the early return. Ownership is released only after the cast
        // has succeeded.
        std::unique_ptr<TCaBaseItem> made = set->CreateComponent();
        comp = dynamic_cast<TCaComponent*>(made.get());
        if (!comp)
            return nullptr;
        comp->SetOwner(list);
        (void)made.release();
        // From here on the list owns the component and comp merely points to it, which is why
        // undoing goes through the list's Remove.
        if (list->IOwningList::Add(std::unique_ptr<TCaComponent>(comp)) < 0) {
            comp = nullptr;
            return nullptr;
        }
        if (ALoopFromPipe && ARecord->GetOwnerComp())
            comp->SetLoopIDPath(ARecord->GetOwnerComp()->GetLoopIDPath());
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        auto section = std::make_unique<TCaSectionShape>();
        section->SetOwner(sections);
        TCaSectionShape* rawSection = section.get();
        // The exception leads to the catch below, which takes the component out of the list again;
        // its text is not shown.
        if (sections->IOwningList::Add(std::move(section)) < 0)
            throw ECaException(QStringLiteral("section"));
        shape = static_cast<TCaDigitizerShape*>(ABluePrint->NewDigitizerShape(TCaShapePoint::StaticClass()));
        // Links the section to its shape on the page; the shape has no position until the point is
        // added below.
        rawSection->SetRelation(shape);
        // ClearDisposeHistory later compares this path with its own page to decide whether the
        // component may be removed.
        comp->AddBluePrintIDPath(ABluePrint->GetIDPath());
        if (shape->GetPointList()->AddPoint(ARecord->GetX(), ARecord->GetY(), nullptr) < 0) {
            undoPartial();
            return nullptr;
        }
        return comp;
    } catch (const std::exception&) {
        undoPartial();
        return nullptr;
    }
}

// --- Steps of the run that make and forget components ---------------------------------------------

QString TCaImageIntelligentce::DisposeHistoryFileName(TCaBluePrint* ABluePrint) const
{
    // An empty result means that there is no place for a history; both callers then leave the file
    // alone. A page "1F/A" gives "1F_A_DisposeHistory", and so does a page "1F:A", so different
    // pages can share one file.
    TCaProject* prj = FPipeAccessoryGenerator->Project();
    if (!prj || !ABluePrint || prj->GetPrjPath().isEmpty())
        return QString();
    // A page name with separators must not lead the file out of the library folder.
    QString name = ABluePrint->GetName();
    for (QChar c : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')})
        name.replace(c, QLatin1Char('_'));
    if (name == QLatin1String("..") || name == QLatin1String("."))
        name = QLatin1Char('_') + name;
    return IncludeTrailingPathDelimiter(prj->GetPrjPath()) + QStringLiteral("构件库/") + name +
           QStringLiteral("_DisposeHistory");
}

void TCaImageIntelligentce::ClearDisposeHistory(TCaBluePrint* ABluePrint)
{
    const QString fileName = DisposeHistoryFileName(ABluePrint);
    TCaProject* prj = FPipeAccessoryGenerator->Project();
    QFile file(fileName);
    // A page without an earlier run has no file, which is the normal case and leaves nothing to
    // remove.
    if (fileName.isEmpty() || !prj || !file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = ReadDisposeHistory(file.readAll());
    file.close();
    const QString pagePath = ABluePrint->GetIDPath();
    for (const QString& line : lines) {
        // A path that no longer leads to a component, for instance because it was deleted since,
        // gives null and is passed over.
        auto* comp = dynamic_cast<TCaComponent*>(prj->FindItemByIDPath(line));
        // Only fittings of this page: another page of the same name keeps its own.
        if (comp && comp->GetBluePrintIDPathList().contains(pagePath)) {
            (void)prj->GetCaComponentList()->Remove(comp);
        }
    }
}

void TCaImageIntelligentce::CreatePipeAccessories(TCaBluePrint* ABluePrint, TCaAddShapeUndoCommand* ACommand)
{
    if (FPipeAccessoryList.empty())
        return;
    // Set up before the progress window opens, so that the window is closed on every way out,
    // exceptions included.
    auto hide = qScopeGuard([] { HideBusyProgress(true); });
    ShowBusyProgress(QStringLiteral("正在生成") + ABluePrint->GetName() + QStringLiteral("的管件，请稍候..."), false, true);
    // One step more than there are records, used up at once below: three records give a maximum of
    // 4, and the bar shows progress before the first fitting is made.
    SetBusyProgressMax(int(FPipeAccessoryList.size()) + 1);
    StepBusyProgressBy(1);
    QStringList history;
    for (const auto& record : FPipeAccessoryList) {
        ProcessAppMessages();
        // A record that yields no component is left out of the history and the undo command, but
        // still counts as a step.
        if (TCaComponent* comp = FPipeAccessoryGenerator->GeneratePipeAccessory(ABluePrint, record.get(), FLoopFromPipe)) {
            history << comp->GetIDPath();
            if (ACommand)
                ACommand->AddBeforeDataObject(comp);
        }
        StepBusyProgressBy(1);
    }
    const QString fileName = DisposeHistoryFileName(ABluePrint);
    if (fileName.isEmpty())
        return;
    // The library folder may not exist yet in the project, and the write needs it.
    QDir().mkpath(QFileInfo(fileName).path());
    // A history that cannot be written only means the next run keeps these fittings.
    (void)AtomicWriteFile(fileName, DisposeHistoryBytes(history));
}

QString TCaImageIntelligentce::ReadPipeSpecFormDB(const QString& ALeadType, const QString& ALeadSection,
                                                  const QString& ALeadCount, const QString& APipeMaterial)
{
    TCaProject* prj = FPipeAccessoryGenerator->Project();
    // Without a project the path is passed on empty.
    return ReadPipeSpecFromHardwareManual(prj ? prj->GetPrjPath() : QString(), ALeadType, ALeadSection, ALeadCount,
                                          APipeMaterial);
}

void TCaImageIntelligentce::ChangeCircuitLoop(TObject* AComponent)
{
    auto* command = dynamic_cast<TCaAutoChangeCircuitLoopCommand*>(
        TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaAutoChangeCircuitLoopCommand")));
    if (!command)
        return;
    // The command gets the mediator before it starts, and becomes the mediator's current command
    // only after StartChange has returned.
    command->SetImageMediator(FCaImageMediator);
    command->StartChange(dynamic_cast<TCaComponent*>(AComponent));
    if (FCaImageMediator)
        FCaImageMediator->SetCommand(command);
}
