// Switching the component set being drawn without leaving the drawing: the pop-up menu of the
// switching short key and the context menu's "更换…规格" submenu list the sibling sets of the
// current one; for wiring runs still named automatically they also switch the wire count.
// Every item carries its data: name (code or "_count_size"), caption, and hint (an ID path or
// the wire sub-component's name).
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaPointList.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaExponentShape.h"
#include "BusiModel/systems/unCaLoop.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/fittings/unCaImageIntelligentce.h"
#include "Drawing/view/fmImage.h"
#include "Forms/checks/unFrmModifyLineCount.h"
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <algorithm>

namespace {

// A null command matches no name, so callers needn't test for one.
bool CommandIs(const TCaBaseCommand* ACommand, const char* AName)
{
    return ACommand && ACommand->ClassNameIs(QString::fromLatin1(AName));
}

// Menu texts show "&" as it is.
QString MenuText(const QString& AText) { return QString(AText).replace(QLatin1Char('&'), QStringLiteral("&&")); }
// Undoes MenuText, because SwitchWireCountClick compares the caption with set names: "A&B" is
// stored as "A&&B" and read back as "A&B".
QString Caption(const QAction* AItem) { return QString(AItem->text()).replace(QStringLiteral("&&"), QStringLiteral("&")); }
QString Hint(const QAction* AItem) { return AItem->statusTip(); }

// The menu is the item's parent, so clearing the menu deletes the item too.
QAction* AddItem(QMenu* AParent, const QString& AName, const QString& ACaption, const QString& AHint)
{
    auto* item = new QAction(MenuText(ACaption), AParent);
    item->setObjectName(AName);
    item->setStatusTip(AHint);
    AParent->addAction(item);
    return item;
}

// The items of the last opening go, with the count submenu they held.
void ClearMenu(QMenu* AMenu)
{
    AMenu->clear();
    // QMenu::clear() deletes the menu's own actions but not submenu objects, which would otherwise
    // pile up with each opening. Direct children are enough, as deeper menus go with their
    // parents.
    for (QMenu* sub : AMenu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete sub;
}

void AddSeparator(QMenu* AParent, const char* AName)
{
    QAction* separator = AParent->addSeparator();
    separator->setObjectName(QString::fromLatin1(AName));
}

QString ResultOf(const TCaCompParamList* AParams, const char* ACode)
{
    return AParams->GetParamResultByCode(QString::fromUtf8(ACode));
}

// A missing parameter and an empty result both give an empty string; use HasKeyWord where the
// difference matters.
QString KeyWordResult(const TCaCompParamList* AParams, const char* AKeyWord)
{
    TCaCompParam* p = AParams->GetItemByKeyWord(QString::fromUtf8(AKeyWord));
    return p ? p->GetParamResult() : QString();
}

bool HasKeyWord(const TCaCompParamList* AParams, const char* AKeyWord)
{
    return AParams->GetItemByKeyWord(QString::fromUtf8(AKeyWord)) != nullptr;
}

TCaComponentSetList* SetListOf(TCaProject* AProject)
{
    return AProject ? dynamic_cast<TCaComponentSetList*>(AProject->GetComponentSetList()) : nullptr;
}

TDigitizerType HorizontalType(const TCaComponentSet* ASet)
{
    TCaTemplateComponent* temp = ASet->GetTemplateComponentByDirect(cdHorizontal);
    return temp ? temp->GetDigitizerType() : tdtNone;
}

// Passes each child with its index in the template. Items that aren't components are skipped but
// still use up an index, and a null template gives no calls.
template <class F> void ForEachChild(TCaTemplateComponent* ATemplate, F AProc)
{
    for (int i = 0; ATemplate && i < ATemplate->Count(); ++i)
        if (auto* child = dynamic_cast<TCaBaseComponent*>(ATemplate->GetItem(i)))
            AProc(i, child);
}

// The set's automatic name: the names of its first template's input parameters, the conduit's
// list last.
QString AutomaticName(TCaComponentSet* ASet)
{
    TCaTemplateParamList names;
    TCaTemplateComponent* first = ASet->GetTemplateComponent(0);
    if (!first)
        return QString();
    names.AddCompSysInputParam(first);
    for (int i = 0; i < names.ChildCount(); ++i) {
        TCaTemplateParamList* child = names.GetChildList(i);
        if (child->FindParam(QStringLiteral("配管材质")) || child->FindParam(QStringLiteral("导管材质"))) {
            // The loop stops after the move, since the list has just been reordered under its
            // index.
            names.MoveChild(i, names.ChildCount() - 1);
            break;
        }
    }
    (void)TComponentNameGenerator().GenComponentNameExpr(&names);
    return names.GetAutoName();
}

// Replaces one occurrence only: "-3" by "-5" turns "X-3" into "X-5". The empty check matters
// because indexOf finds an empty string at 0, which would put the new text in front.
QString ReplaceFirst(const QString& AText, const QString& AOld, const QString& ANew)
{
    if (AOld.isEmpty())
        return AText;
    const qsizetype at = AText.indexOf(AOld);
    return at < 0 ? AText : QString(AText).replace(at, AOld.size(), ANew);
}

} // namespace

bool TfrmImage::CanReplaceSize(TCaComponentSet* ASet)
{
    return ASet && ASet->GetTemplateComponentByDirect(cdHorizontal) && HorizontalType(ASet) == tdtLines;
}

// The menu is created once and stays empty until shown; aboutToShow then fills it, so it reflects
// the current set at each opening.
QMenu* TfrmImage::GetReplaceSizePopMenu()
{
    if (!ReplaceSizePopMenu) {
        ReplaceSizePopMenu = new QMenu(this);
        ReplaceSizePopMenu->setObjectName(QStringLiteral("ReplaceSizePopMenu"));
        connect(ReplaceSizePopMenu, &QMenu::aboutToShow, this, &TfrmImage::ReplaceSizePopMenuPopup);
    }
    return ReplaceSizePopMenu;
}

// Opens the menu at the cursor while a run is being drawn. A pending locate command is dropped
// first, even if no menu follows. The slant command counts as drawing whatever GetInDrawing()
// says, and patch copying is left out.
void TfrmImage::ShowReplaceSizePopMenu()
{
    TCaImageMediator& m = CaImageMediator();
    if (CommandIs(m.GetCommand(), "TCaLocateShapeCommand"))
        m.SetCommand(nullptr);
    const bool inDrawing = m.GetInDrawing() || CommandIs(m.GetCommand(), "TCaDisposeSlantComponentCommand");
    TCaComponentSet* set = m.GetCurCaComponetSet();
    if (set && inDrawing && m.GetOpFunc() != opPatchCopy && CanReplaceSize(set))
        GetReplaceSizePopMenu()->popup(QCursor::pos());
}

void TfrmImage::ReplaceSizePopMenuPopup() { BuildReplaceSizeMenu(); }

// Renames the context menu item after the set's subclass, so 线槽 gives 更换线槽规格, and refills its
// submenu. The item must already own a submenu, since its menu() is used directly.
void TfrmImage::UpdateReplaceSpecMenu(TCaComponentSet* ASet)
{
    if (!ASet)
        return;
    QAction* item = MenuItem(QStringLiteral("ReplaceSpec"));
    item->setText(MenuText(QStringLiteral("更换") + ASet->GetCompSubClass() + QStringLiteral("规格")));
    QMenu* sub = item->menu();
    ClearMenu(sub);
    BuildReplaceSpecMenu(sub, ASet);
}

// Clears before looking for a set, so without a current one the menu ends up empty instead of
// keeping old items.
void TfrmImage::BuildReplaceSizeMenu()
{
    QMenu* menu = GetReplaceSizePopMenu();
    ClearMenu(menu);
    if (TCaComponentSet* set = CaImageMediator().GetCurCaComponetSet())
        BuildReplaceSpecMenu(menu, set);
}

// Lists the project's line sets that share spec, category and subclass with ASet, ignoring case.
// ASet itself can be among them and then carries the check mark.
void TfrmImage::BuildReplaceSpecMenu(QMenu* AParent, TCaComponentSet* ASet)
{
    TCaComponentSetList* sets = SetListOf(CaImageMediator().GetDataObj());
    if (!sets || !ASet)
        return;
    std::vector<TCaComponentSet*> candidates;
    for (int i = 0; i < sets->Count(); ++i) {
        TCaComponentSet* set = sets->GetSet(i);
        if (!set || set->GetIsCrossingPipe())
            continue;
        // A set qualifies by its own type, or by its horizontal template if it can switch
        // direction.
        if (set->GetDigitizerType() != tdtLines && !(set->CanSwitchDirect() && HorizontalType(set) == tdtLines))
            continue;
        if (SameText(set->GetCompSpec(), ASet->GetCompSpec()) && SameText(set->GetCompCategory(), ASet->GetCompCategory()) &&
            SameText(set->GetCompSubClass(), ASet->GetCompSubClass()))
            candidates.push_back(set);
    }
    // Sorted by name although the items show the size caption; the stable sort keeps sets with
    // equal names in project order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const TCaComponentSet* A, const TCaComponentSet* B) {
        return CompareText(A->GetName(), B->GetName()) < 0;
    });
    for (TCaComponentSet* set : candidates) {
        // The item carries the ID path, not the set pointer, so the click handler looks the set up
        // afresh.
        QAction* item = AddItem(AParent, set->GetCode(), GetCompSetSizeCaption(set), set->GetIDPath());
        item->setCheckable(true);
        item->setChecked(set == ASet);
        connect(item, &QAction::triggered, this, [this, item] { ReplaceSizeItemClick(item); });
    }
    AddCountSwitchItems(ASet, AParent);
}

// Builds a short size text from the current template's parameters, in a form chosen by category
// and subclass. It falls back to the set's name when there is no template, no matching kind, or a
// needed size is empty. A rectangular duct of width 400 and height 200 starts with "400*200".
QString TfrmImage::GetCompSetSizeCaption(TCaComponentSet* ASet)
{
    const QString name = ASet->GetName();
    TCaTemplateComponent* temp = ASet->GetCurrentTemplate();
    if (!temp)
        return name;
    const TCaCompParamList* params = temp->GetParamList();
    const auto result = [params](const char* ACode) { return ResultOf(params, ACode); };
    const QString category = ASet->GetCompCategory();
    const QString subClass = ASet->GetCompSubClass();
    // Every part brings its own leading space. The last space is added even if the insulation is
    // empty; the trim at the end of the method removes it.
    const auto ductTail = [&result] {
        QString tail;
        if (!result("风管材质").isEmpty())
            tail += QStringLiteral(" ") + result("风管材质");
        if (!result("风管壁厚H").isEmpty())
            tail += QStringLiteral(" 壁厚") + result("风管壁厚H") + QStringLiteral("mm");
        return tail + QStringLiteral(" ") + result("保温材质");
    };
    QString caption;
    if (SameText(category, QStringLiteral("圆形风管"))) {
        if (result("风管直径").isEmpty())
            return name;
        caption = QStringLiteral("φ") + result("风管直径") + ductTail();
    } else if (SameText(category, QStringLiteral("矩形风管"))) {
        if (result("风管宽度").isEmpty() || result("风管高度").isEmpty())
            return name;
        caption = result("风管宽度") + QStringLiteral("*") + result("风管高度") + ductTail();
    } else if (SameTextAsAny(category, {u"管网", u"管道", u"水管"}) && SameText(subClass, QStringLiteral("软管"))) {
        // Hoses are tested before other pipes because both share the same categories; in the other
        // order this branch would never be reached.
        if (result("软管规格").isEmpty())
            return name;
        return result("软管材质") + QStringLiteral("-φ") + result("软管规格");
    } else if (SameTextAsAny(category, {u"管网", u"管道", u"水管"})) {
        if (result("公称管径D_0").isEmpty())
            return name;
        caption = result("管道材质") + QStringLiteral(" DN") + result("公称管径D_0");
        if (!result("连接方式").isEmpty())
            caption += QStringLiteral(" ") + result("连接方式");
    } else if (SameText(subClass, QStringLiteral("线槽"))) {
        if (result("线槽宽度").isEmpty() || result("线槽高度").isEmpty())
            return name;
        caption = result("线槽材质") + QStringLiteral(" ") + result("线槽宽度") + QStringLiteral("*") + result("线槽高度");
    } else if (SameText(subClass, QStringLiteral("电缆桥架"))) {
        // An empty type leaves the caption empty, which the last line turns into the name.
        caption = result("构件类型");
        if (!caption.isEmpty()) {
            // Appends the size only if both results are filled: type T with 200 and 100 gives "T
            // 200*100".
            const auto size = [&](const char* AWidth, const char* AHeight) {
                if (result(AWidth).isEmpty() || result(AHeight).isEmpty())
                    return false;
                caption += QStringLiteral(" ") + result(AWidth) + QStringLiteral("*") + result(AHeight);
                return true;
            };
            // Whether the parameter exists decides between the two kinds, not whether it has a
            // value; an existing but empty width gives the name instead of trying the other kind.
            if (params->GetItemByCode(QStringLiteral("桥架宽度"))) {
                if (!size("桥架宽度", "桥架高度"))
                    return name;
            } else if (params->GetItemByCode(QStringLiteral("托盘宽度"))) {
                if (!size("托盘宽度", "托盘高度"))
                    return name;
            } else {
                return name;
            }
        }
    } else {
        return name;
    }
    caption = caption.trimmed();
    return caption.isEmpty() ? name : caption;
}

// Adds a submenu that changes the number of wires, and an item for a new set of the same kind. New
// captions are made by replacing pieces of the automatic name, so a set whose name differs from it
// gets neither. The same goes for a set without a wire child that has a positive count.
void TfrmImage::AddCountSwitchItems(TCaComponentSet* ASet, QMenu* AParent)
{
    const QString subClass = ASet->GetCompSubClass();
    if (subClass != QStringLiteral("导线-导管") && subClass != QStringLiteral("电缆导管") &&
        subClass != QStringLiteral("组合管线") && subClass != QStringLiteral("配管配线"))
        return;
    const QString autoName = AutomaticName(ASet);
    TCaBaseComponent* wire = nullptr;
    // largest belongs to the wire that will be switched, total to all wires together. preferred
    // stays -1 unless a later wire overtakes an earlier one.
    int largest = 0, total = 0, preferred = -1;
    QString material, conduit;
    ForEachChild(ASet->GetTemplateComponent(0), [&](int k, TCaBaseComponent* AChild) {
        const TCaCompParamList* params = AChild->GetParamList();
        if (HasKeyWord(params, "导线") || HasKeyWord(params, "配线") || HasKeyWord(params, "电缆")) {
            bool ok = false;
            // A count that isn't a whole number is taken as 0, so it neither becomes the largest
            // nor changes the total.
            int count = ResultOf(params, "根数").toInt(&ok);
            if (!ok)
                count = 0;
            // Counts 2 and 4 in children 0 and 1 give largest 4, preferred 1 and total 6. In the
            // order 4 and 2, preferred remains -1. Equal counts keep the first wire.
            if (count > largest) {
                if (largest > 0)
                    preferred = k;
                largest = count;
                wire = AChild;
            }
            total += count;
        } else if (HasKeyWord(params, "材质") && HasKeyWord(params, "规格")) {
            material = KeyWordResult(params, "材质");
            conduit = KeyWordResult(params, "规格");
        }
    });
    if (ASet->GetName() != autoName || !wire || largest <= 0)
        return;
    AddSeparator(AParent, "Splitter1");
    QMenu* counts = AParent->addMenu(subClass == QStringLiteral("导线-导管")   ? QStringLiteral("切换导线根数")
                                     : subClass == QStringLiteral("电缆导管") ? QStringLiteral("切换电缆根数")
                                                                              : QStringLiteral("切换配线根数"));
    counts->setObjectName(QStringLiteral("OtherCompSet"));
    counts->menuAction()->setObjectName(counts->objectName());

    const TCaCompParamList* wireParams = wire->GetParamList();
    const QString model = KeyWordResult(wireParams, "型号");
    const QString size = KeyWordResult(wireParams, "规格");
    // The name is cut at "+" below, which would also cut a size such as "3*4+1*2". Only its first
    // piece, "3*4", can be found whole in one part.
    const QString sizeKey = size.section(QLatin1Char('+'), 0, 0);
    const QStringList parts = autoName.split(QLatin1Char('+'), Qt::SkipEmptyParts);
    QString wirePart;
    for (int i = 0; i < parts.size(); ++i) {
        // With an overtaking wire only the part at its index is tried; otherwise the first part
        // with the model and size is taken.
        if (preferred >= 0 && i != preferred)
            continue;
        if (parts[i].contains(model) && (sizeKey.isEmpty() || parts[i].contains(sizeKey))) {
            wirePart = parts[i];
            break;
        }
    }
    const bool coreNotation = ASet->GetCompSpec() == QStringLiteral("弱电") && subClass == QStringLiteral("组合管线") &&
                              HasKeyWord(wireParams, "配线") && wireParams->GetItemByCode(QStringLiteral("芯数"));
    // Gives the count as it stands in the name: for 3 wires of model M, "3M" in core notation and
    // "-3" otherwise.
    const auto notation = [&](int ACount) {
        return coreNotation ? QString::number(ACount) + model : QStringLiteral("-") + QString::number(ACount);
    };
    // In core notation a single wire is looked for as the bare model, so switching M to 3 gives
    // "3M".
    const QString current = coreNotation && largest == 1 ? model : notation(largest);
    TCaImageIntelligentce* generator = ImageIntelligentce();
    for (int n = 1; n <= 8; ++n) {
        if (n == largest)
            continue;
        // Only the largest wire changes. With total 6 and largest 4, choosing 2 gives 4 wires for
        // the conduit to hold.
        const int newTotal = total - largest + n;
        // The conduit size is looked up for the new total, and the present one is kept if the
        // lookup finds none.
        QString newConduit = generator->ReadPipeSpecFormDB(model, size, QString::number(newTotal), material);
        if (newConduit.isEmpty())
            newConduit = conduit;
        const QString newWirePart = ReplaceFirst(wirePart, current, notation(n));
        QString caption = ReplaceFirst(autoName, wirePart, newWirePart);
        // Material and size are replaced as one text, because a bare size such as "20" could match
        // earlier in the name.
        caption = ReplaceFirst(caption, material + conduit, material + newConduit);
        // The name packs the data for the click: 5 wires in conduit 25 become "_5_25". The hint
        // holds the wire's name, which tells the handler which child to change.
        QAction* item = AddItem(counts, QStringLiteral("_%1_%2").arg(n).arg(newConduit), caption, wire->GetName());
        connect(item, &QAction::triggered, this, [this, item] { SwitchWireCountClick(item); });
    }
    AddSeparator(AParent, "Splitter2");
    QAction* same = AddItem(AParent, QStringLiteral("NewCompSet"), QStringLiteral("新建同类构件"), wire->GetName());
    connect(same, &QAction::triggered, this, [this, same] { SameKindCompSetClick(same); });
}

// Makes the chosen set current and starts a new run where the last one ended. The other two click
// handlers finish here as well, after storing an ID path in the item's hint. Outside the slant
// command, drawing and new component modes it does nothing.
void TfrmImage::ReplaceSizeItemClick(QAction* ASender)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (!prj || !ASender)
        return;
    if (!CommandIs(m.GetCommand(), "TCaDisposeSlantComponentCommand") && m.GetOpFunc() != opDraw &&
        m.GetOpFunc() != opNewComponent)
        return;
    TCaBluePrint* page = m.GetCurBluePrint();
    TCaComponentSetList* sets = SetListOf(prj);
    if (!page || !sets)
        return;
    // The last mouse-down point is the fallback when no shape with points is found.
    TGPointF start = FLMouseDownPoint;
    auto* shape = dynamic_cast<TCaBaseShape*>(page->GetCurShape());
    if (!shape)
        shape = m.GetLastOperationShape();
    // An exponent shape stands for its master, whose points are used instead. If the master isn't
    // found, shape becomes null and the fallback point remains.
    if (auto* exponent = dynamic_cast<TCaExponentShape*>(shape))
        shape = dynamic_cast<TCaBaseShape*>(prj->FindItemByIDPath(exponent->GetMasterShapeIDPath()));
    // Continues from the end of the run: points (0,0), (50,0) and (50,80) give a start at (50,80).
    if (TCaPointList* points = shape ? shape->GetPointList() : nullptr; points && points->Count() > 0) {
        TCaPoint* last = points->GetPoint(points->Count() - 1);
        start = TGPointF{last->GetX(), last->GetY()};
    }
    auto* set = dynamic_cast<TCaComponentSet*>(prj->FindItemByIDPath(Hint(ASender)));
    if (!set)
        return;
    // The direction is set before the current template is read below, where it is compared with
    // the loop's horizontal laying type.
    set->SetDirection(cdHorizontal);
    auto* loops = dynamic_cast<TCaLoopList*>(prj->CurLoopList());
    auto* loop = loops ? dynamic_cast<TCaLoop*>(loops->GetCurLoop()) : nullptr;
    // Only the loop's main material takes over the loop's laying method. This happens before the
    // component is created, and the parameters are recalculated only if the value changed.
    if (loop && loop->GetMainMaterialCompSet() == set) {
        TCaTemplateComponent* temp = set->GetCurrentTemplate();
        TCaCompParam* laying = temp ? temp->GetParamList()->GetItemByCode(QStringLiteral("敷设方式")) : nullptr;
        if (laying && laying->GetParamResult() != loop->GetHorLayType()) {
            laying->SetParamExpr(loop->GetHorLayType());
            temp->GetParamList()->Calc();
        }
    }
    sets->SetCurrentCompSet(set);
    (void)CreateNewComponent(true);
    // On such a page choosing the set is all that happens: the observers are told and no drawing
    // starts.
    if (page->GetFromPrjCompSet()) {
        prj->NotifyObservers(nullptr);
        return;
    }
    QString msg;
    // On failure the message is shown if there is one and drawing stops; the observers aren't
    // notified on this path.
    if (!m.NewComponent(msg)) {
        if (!msg.isEmpty())
            ShowInfoMessage(msg);
        m.StopDrawing(false);
        return;
    }
    m.TurnIntoDrawing();
    // The first point is added by code, so the new run joins the old one without another click.
    // Drawing must be on and the new base shape in place by then.
    m.AddPointToBaseShape(TShiftState(), 0, 0, m.GetCurBaseShape(), start);
    prj->NotifyObservers(nullptr);
}

// Finds or creates the set with the chosen wire count, then hands over to ReplaceSizeItemClick.
// The caption serves as the set's name, so a second switch to the same count reuses the set made
// by the first.
void TfrmImage::SwitchWireCountClick(QAction* ASender)
{
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    TCaComponentSetList* sets = SetListOf(prj);
    TCaComponentSet* current = m.GetCurCaComponetSet();
    if (!sets || !current || !ASender)
        return;
    // "_5_25" splits into "5" and "25", the empty piece before the first underscore being skipped.
    // value() gives an empty string if the conduit is missing.
    const QStringList pieces = ASender->objectName().split(QLatin1Char('_'), Qt::SkipEmptyParts);
    const QString count = pieces.value(0);
    const QString conduit = pieces.value(1);
    const QString caption = Caption(ASender);
    const QString wireName = Hint(ASender);
    TCaComponentSet* target = nullptr;
    // The search ends at the first set with the same name and spec.
    for (int i = 0; i < sets->Count() && !target; ++i)
        if (TCaComponentSet* set = sets->GetSet(i); set && set->GetName() == caption && set->GetCompSpec() == current->GetCompSpec())
            target = set;
    if (!target) {
        // The copy belongs to this pointer until the list accepts it, so an early return deletes
        // it.
        auto copy = std::make_unique<TCaComponentSet>();
        copy->Assign(current);
        copy->SetName(caption);
        copy->Clear();
        // All templates are changed, not just the first, so the new count holds for every
        // direction of the set.
        for (int t = 0; t < copy->GetTemplateCount(); ++t)
            ForEachChild(copy->GetTemplateComponent(t), [&](int, TCaBaseComponent* AChild) {
                TCaCompParamList* params = AChild->GetParamList();
                if (AChild->GetName() == wireName) {
                    // Only the child named in the hint changes, which is the wire that had the
                    // largest count; other wires keep theirs.
                    params->SetParamExpr(QStringLiteral("根数"), count);
                } else if (HasKeyWord(params, "导管") || HasKeyWord(params, "配管")) {
                    // The child's name follows its new size: material M and conduit 25 give
                    // "M-25".
                    AChild->SetName(KeyWordResult(params, "材质") + QStringLiteral("-") + conduit);
                    if (TCaCompParam* spec = params->GetItemByKeyWord(QStringLiteral("规格")))
                        spec->SetParamExpr(conduit);
                } else {
                    // Leaves only this child's call, so untouched children aren't recalculated.
                    return;
                }
                params->Calc();
            });
        copy->SetOwner(sets);
        target = copy.get();
        // A negative index means the list refused the set; the copy is then deleted and the
        // drawing goes on with the old set. Otherwise release() keeps the list's set alive.
        if (sets->Add(target) < 0)
            return;
        (void)copy.release();
    }
    // The hint changes here from the wire's name to an ID path, the form ReplaceSizeItemClick
    // expects. It is read once the set has its owner and its place in the list.
    ASender->setStatusTip(target->GetIDPath());
    ReplaceSizeItemClick(ASender);
}

// Lets the user set up a similar set in a dialog and then draws with it. The hint goes in as the
// wire's name and is replaced by the resulting ID path; cancelling changes neither the hint nor
// the drawing.
void TfrmImage::SameKindCompSetClick(QAction* ASender)
{
    TCaComponentSet* set = CaImageMediator().GetCurCaComponetSet();
    if (!set || !ASender)
        return;
    auto dialog = std::make_unique<TfrmModifyLineCount>(this);
    dialog->InitData(set, Hint(ASender));
    if (dialog->exec() != QDialog::Accepted)
        return;
    ASender->setStatusTip(dialog->FCompSetIdPath);
    ReplaceSizeItemClick(ASender);
}
