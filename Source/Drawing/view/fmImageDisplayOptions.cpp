// The view's display options: the label mode, the grid precision and its custom dialog, the
// option boxes of the tool bar (information hint, CAD colours, icon zoom, bracket mark, wiring
// situation) and the visibility of region shapes.
#include "App/unCaAppGlobals.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/expressions/unCondSet.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/foundation/ui/unMsgForm.h"
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaImageProxy.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaNoteList.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/view/fmPrincipleImage.h"
#include "Drawing/view/fmImage.h"
#include "Drawing/view/fmOverview.h"
#include "Drawing/view/fmSetGridLength.h"
#include "Drawing/view/unCaHint.h"
#include "Drawing/view/unImgView32.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// Turns the choices on the tool bar into draw settings, mediator flags and component flags, then
// redraws the view. CreateDisplayOptions wires the menu and the boxes once, and from then on each
// handler reads the state of its widget, stores it and refreshes. The label mode is kept in the
// view and spread over pages and components by actIsMarkExecute. Grid lengths live in a table of
// the system data file, so a new one is written there first and the combo box is then filled again
// from the reloaded option list.
const QString GridLineOption = QStringLiteral("网格线精度列表");
const QString CustomGridLine = QStringLiteral("自定义");

// Caption points at a string literal in UTF-8, so it needs no freeing and has to go through
// QString::fromUtf8. Both widths are fixed per mode because the captions differ in length.
struct TRemarkLook {
    const char* Caption;
    int ButtonWidth;
    int PanelWidth;
};

// A mode without a case of its own, rstNone among them, gets the look of hidden labels.
TRemarkLook RemarkLook(TCaRemarkShowType AMode)
{
    switch (AMode) {
    case rstPoint: return {"显示点(面)构件标注", 130, 132};
    case rstLine: return {"显示线构件标注", 105, 110};
    case rstAll: return {"显示所有构件标注", 115, 120};
    default: return {"不显示标注", 80, 85};
    }
}

// Text that is not a number, the empty string included, counts as a length of 10.
double GridLengthOf(const QString& AText) { return StrToFloatDef(AText, 10); }

// Null while the option lists are not loaded or have no such entry, so callers have to test the
// result.
TOption* GridLineLengthOption()
{
    return SysOptionList ? SysOptionList->GetItemByName(GridLineOption) : nullptr;
}

// Forwards the right press on an option box to the view.
class TOptionPressFilter : public QObject {
public:
    explicit TOptionPressFilter(TfrmImage* AView) : QObject(AView), FView(AView) { }
    // The press is only observed: the base class returns false, so the box still receives the
    // event. The position passed on is relative to the box, not to the view.
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(AEvent);
            if (e->button() == Qt::RightButton)
                FView->chkShowHintMouseDown(qobject_cast<QWidget*>(AWatched), mbRight, e->position().toPoint());
        }
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    // Also the QObject parent of the filter, which is therefore destroyed together with the view.
    TfrmImage* FView;
};

} // namespace

// Has to run once, after the tool bar widgets exist. A second run would connect every signal again
// and each click would then be handled twice.
void TfrmImage::CreateDisplayOptions()
{
    pmRemark = new QMenu(this);
    pmRemark->setObjectName(QStringLiteral("pmRemark"));
    // Ties each menu member to its mode and Tag. N32Click switches on the Tag, so the numbers here
    // and the cases there must change together.
    const struct {
        QAction** Item;
        const char* Name;
        TCaRemarkShowType Mode;
        int Tag;
    } items[] = {{&N32, "N32", rstAll, 1}, {&N33, "N33", rstLine, 2}, {&N34, "N34", rstPoint, 3}, {&N35, "N35", rstNone, 4}};
    for (const auto& item : items) {
        QAction* action = pmRemark->addAction(QString::fromUtf8(RemarkLook(item.Mode).Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        action->setProperty("Tag", item.Tag);
        connect(action, &QAction::triggered, this, [this, action] { N32Click(action); });
        *item.Item = action;
    }
    btnShowRemark->setMenu(pmRemark);
    btnShowRemark->setPopupMode(QToolButton::InstantPopup);
    // Only the widths are set here. SetRemarkShowStatus would also save the settings and walk
    // through the project.
    const TRemarkLook look = RemarkLook(rstNone);
    btnShowRemark->setFixedWidth(look.ButtonWidth);
    pnlRemark->setFixedWidth(look.PanelWidth);

    cbxIconZoom = pnlbag->findChild<QCheckBox*>(QStringLiteral("cbxIconZoom"));
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the list does not change the length.
    connect(cbbGridLineLength, &QComboBox::activated, this, [this] { cbbGridLineLengthChange(); });
    // For the boxes too, clicked is used because setChecked does not emit it: the initial states
    // set further down run none of these handlers.
    connect(chkShowHint, &QCheckBox::clicked, this, [this] { chkShowHintClick(); });
    connect(BlackOrWhite, &QCheckBox::clicked, this, [this] { actBlackOrWhiteExecute(); });
    connect(cbxIconZoom, &QCheckBox::clicked, this, [this] { actZoomExecute(); });
    connect(chkShowLXRemark, &QCheckBox::clicked, this, [this] { actShowLXRemarkExecute(); });
    connect(chkShowWiringSituation, &QCheckBox::clicked, this, [this] { actwiringSituationExecute(); });
    auto* filter = new TOptionPressFilter(this);
    for (QWidget* box : std::initializer_list<QWidget*>{chkShowHint, BlackOrWhite, cbxIconZoom, chkShowLXRemark,
                                                        chkShowWiringSituation})
        box->installEventFilter(filter);

    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    FillGridLineLengthList();
    cbxIconZoom->setChecked(settings.GetZoom());
    if (QAction* zoom = Action(QStringLiteral("actZoom")))
        zoom->setChecked(settings.GetZoom());
    // Every run starts in colour.
    settings.GetGraphicsSetting()->SetBlackWhiteMode(false);
    // A checked box means colour, the reverse of the black and white flag. actBlackOrWhiteExecute
    // negates the state for the same reason.
    BlackOrWhite->setChecked(true);
    if (QAction* colours = Action(QStringLiteral("actBlackOrWhite")))
        colours->setChecked(true);
    settings.GetGraphicsSetting()->SetWhiteBackground(false);
    chkShowHint->setChecked(true);
    if (QAction* mark = Action(QStringLiteral("actIsMark")))
        mark->setChecked(settings.GetShowRemark());
    chkShowWiringSituation->setChecked(true);
    // The settings outlive the view: a change after it is gone reaches nobody.
    settings.SetOnGridLineLengthChangeEvent([view = QPointer<TfrmImage>(this)](double ALength) {
        if (view)
            view->AddMissingGridLineLength(ALength);
    });
}

// --- Label mode ------------------------------------------------------------------------------

void TfrmImage::N32Click(QObject* Sender)
{
    // Only entries of the label menu are accepted. A sender that is not an action casts to null,
    // which the menu does not contain.
    if (!Sender || !pmRemark || !pmRemark->actions().contains(qobject_cast<QAction*>(Sender)))
        return;
    switch (Sender->property("Tag").toInt()) {
    case 1: SetRemarkShowStatus(rstAll); break;
    case 2: SetRemarkShowStatus(rstLine); break;
    case 3: SetRemarkShowStatus(rstPoint); break;
    case 4: SetRemarkShowStatus(rstNone); break;
    default: break;
    }
}

// Takes the new mode into the view, fits the tool bar to it and lets actIsMarkExecute apply it.
// The field must be set first, because actIsMarkExecute takes no argument and reads the mode from
// there.
void TfrmImage::SetRemarkShowStatus(TCaRemarkShowType Value)
{
    FRemarkShowStatus = Value;
    const TRemarkLook look = RemarkLook(Value);
    // setFixedWidth also sets the minimum width, so this is the panel width of the previous mode.
    // It has to be read before the panel is resized.
    const int oldWidth = pnlRemark->minimumWidth();
    btnShowRemark->setText(QString::fromUtf8(look.Caption));
    btnShowRemark->setFixedWidth(look.ButtonWidth);
    pnlRemark->setFixedWidth(look.PanelWidth);
    // The tool bar grows or shrinks by the same amount as the label panel. Going from hidden
    // labels to point labels adds 132 - 85 = 47, so a minimum of 300 becomes 347.
    pnlFTools->setMinimumWidth(std::max(0, pnlFTools->minimumWidth() + look.PanelWidth - oldWidth));
    actIsMarkExecute();
    if (FPrincipleImageForm)
        FPrincipleImageForm->UpdateFrm();
}

// Splits the mode into two flags, one for line components and one for the rest: rstPoint gives
// lines false and points true, rstAll sets both. The setting is saved even without an open
// project; the pages and components are then left out.
void TfrmImage::actIsMarkExecute()
{
    const TCaRemarkShowType mode = FRemarkShowStatus;
    const bool lines = mode == rstLine || mode == rstAll;
    const bool points = mode == rstPoint || mode == rstAll;
    FocusImage();
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    settings.SetShowRemark(mode != rstNone);
    (void)settings.SaveToStbFile();
    TCaImageMediator& m = CaImageMediator();
    TCaProject* prj = m.GetDataObj();
    if (!prj)
        return;
    // Labels kept in the note lists of the pages are cleared only when point labels go off.
    // Switching line labels alone does not touch them.
    if (!points)
        if (auto* pages = dynamic_cast<TCaBluePrintList*>(prj->GetBluePrintList()))
            for (int i = 0; i < pages->Count(); ++i)
                if (auto* page = dynamic_cast<TCaBluePrint*>(pages->GetItem(i)); page && page->GetNoteList())
                    page->GetNoteList()->ClearLabel();
    TCaComponentList* comps = prj->GetCaComponentList();
    for (int i = 0; comps && i < comps->Count(); ++i) {
        auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i));
        if (!comp)
            continue;
        // Line components need just their flag. The walk over section shapes below is for the
        // other types and follows the point flag.
        if (comp->GetDigitizerType() == tdtLines) {
            comp->SetShowLineHint(lines);
            continue;
        }
        if (comp->GetDigitizerType() == tdtPoint)
            comp->SetShowPointHint(points);
        // The labels are shown on the page of the first path only; a component with an empty path
        // has no page to look up and is passed over.
        const QString path = comp->GetFirstBluePrintIDPath();
        if (path.isEmpty())
            continue;
        auto* page = dynamic_cast<TCaBluePrint*>(prj->FindItemByIDPath(path));
        TCaSectionShapeList* sections = comp->GetSectionShapeList();
        for (int j = 0; sections && j < sections->Count(); ++j)
            if (TCaSectionShape* section = sections->GetSection(j))
                m.ShowLabel(page, section->GetDigitizerShape(), points);
    }
    RefreshView();
}

// --- Grid precision --------------------------------------------------------------------------

void TfrmImage::GetGridLineLengthList(QStringList& AList) const
{
    // Without the option the list stays as the caller passed it, so callers start with an empty
    // one.
    if (TOption* option = GridLineLengthOption())
        option->GetNameList(AList);
}

// Rebuilds the combo box from freshly loaded options. AddGridLinePrecision changes the data file
// and not SysOptionList, which is why its callers run this afterwards.
void TfrmImage::FillGridLineLengthList()
{
    if (SysOptionList) {
        SysOptionList->Clear();
        LoadSysOptionLists();
    }
    QStringList names;
    GetGridLineLengthList(names);
    // The custom entry must stay last: cbbGridLineLengthChange recognises it by its position. With
    // 5, 10 and 20 listed it has index 3, and indexes 0 to 2 match the names of the option list.
    names << CustomGridLine;
    {
        const QSignalBlocker block(cbbGridLineLength);
        cbbGridLineLength->clear();
        cbbGridLineLength->addItems(names);
        // Nothing stays selected when the current length is not in the list, as
        // SelectGridLineLength then returns without a change.
        cbbGridLineLength->setCurrentIndex(-1);
    }
    SelectGridLineLength(TCaDrawSetting::GetInstance().GetGridLineLength());
}

void TfrmImage::SelectGridLineLength(double ALength)
{
    QStringList names;
    GetGridLineLengthList(names);
    // Lengths are matched as text, so an entry is found only if it is written exactly as
    // FloatToStr writes the number.
    const int index = names.indexOf(FloatToStr(ALength));
    if (index < 0)
        return;
    const QSignalBlocker block(cbbGridLineLength);
    cbbGridLineLength->setCurrentIndex(index);
}

void TfrmImage::AddMissingGridLineLength(double ALength)
{
    const QString name = FloatToStr(ALength);
    if (cbbGridLineLength->findText(name) < 0) {
        // The code is a scale made of ten times the length: a length of 5 is stored as "1:50" with
        // the name "5".
        AddGridLinePrecision(QStringLiteral("1:") + FloatToStr(ALength * 10), name);
        FillGridLineLengthList();
    }
    SelectGridLineLength(ALength);
}

void TfrmImage::cbbGridLineLengthChange()
{
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    const int index = cbbGridLineLength->currentIndex();
    if (index < 0)
        return;
    // The last entry opens the dialog and any other stands for a listed length. Both ways end in
    // the same save of the settings.
    if (index == cbbGridLineLength->count() - 1) {
        SetCustomGridLineLength();
    } else {
        QStringList names;
        GetGridLineLengthList(names);
        // value() gives an empty string for an index beyond the list, which GridLengthOf turns
        // into 10.
        settings.SetGridLineLength(GridLengthOf(names.value(index)));
    }
    (void)settings.SaveToStbFile();
}

void TfrmImage::SetCustomGridLineLength()
{
    TfrmSetGridLength dialog(this);
    TCaProject* prj = CaImageMediator().GetDataObj();
    dialog.InitData(prj ? prj->GetPrjUnits() : QStringLiteral("毫米"));
    BeforeModalDialog();
    const int result = dialog.exec();
    AfterModalDialog();
    if (result == QDialog::Accepted) {
        const QString code = dialog.CodeVal;
        const QString name = dialog.NameVal;
        // The list knows the new precision before the length changes, so that the change
        // does not add it a second time.
        if (cbbGridLineLength->findText(name) < 0) {
            AddGridLinePrecision(code, name);
            FillGridLineLengthList();
        }
        TCaDrawSetting::GetInstance().SetGridLineLength(GridLengthOf(name));
    }
    // Needed after a cancel as well: the box still stands on the custom entry, and filling it
    // again selects the length in force, if that is listed.
    FillGridLineLengthList();
}

// Appends one row to the grid table by reading the whole data file, changing it and writing it
// back. If the file cannot be read or has no such table, nothing is written.
void TfrmImage::AddGridLinePrecision(const QString& ACode, const QString& AName)
{
    TCaStbFile file;
    if (file.ReadFromXMLFile(SysDataPath() + CaConsts::SysDataStbFileName) != 0)
        return;
    TCaStbRecordSet* table = file.TableByName(QStringLiteral("GRIDLINEPRECLIST"));
    if (!table)
        return;
    TCaStbRecord* rec = table->Append();
    const QString values[] = {ACode, AName};
    // Field 0 takes the code and field 1 the name. An empty text leaves its field unset.
    for (int i = 0; i < 2; ++i)
        if (!values[i].isEmpty())
            rec->SetValue(i, values[i]);
    table->SortByFieldName(QStringLiteral("网格精度"));
    (void)file.SaveToXMLFile();
}

// --- Option boxes ----------------------------------------------------------------------------

void TfrmImage::actZoomExecute()
{
    FocusImage();
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    settings.SetZoom(cbxIconZoom->isChecked());
    (void)settings.SaveToStbFile();
    RefreshView();
    if (FPrincipleImageForm)
        FPrincipleImageForm->UpdateFrm();
}

void TfrmImage::actBlackOrWhiteExecute()
{
    FocusImage();
    TCaImageProxy* proxy = FCaImageProxy.get();
    // Stores scale and offsets for the current page, and does nothing while no image is loaded,
    // since the proxy then has no view worth keeping.
    auto keepView = [this, proxy] {
        if (TCaBluePrint* page = CaImageMediator().GetCurBluePrint(); page && proxy->GetIsLoaded())
            TCaImageProxy::SaveBluePrintLoadParam(page, proxy->GetScale(), proxy->GetOffsetHorz(),
                                                  proxy->GetOffsetVert());
    };
    keepView();
    TCaDrawSetting& settings = TCaDrawSetting::GetInstance();
    settings.GetGraphicsSetting()->SetBlackWhiteMode(!BlackOrWhite->isChecked());
    settings.GetGraphicsSetting()->SetWhiteBackground(false);
    settings.SaveToFile();
    keepView();
    // Disables the forms for the reload and enables them again when the function is left, also by
    // an exception. It must stay a named variable: a temporary would enable them at once.
    struct TEnable {
        TEnable() { SetAllFormsEnabled(false); }
        ~TEnable() { SetAllFormsEnabled(true); }
    } enable;
    RefreshView(true);
    if (FPrincipleImageForm)
        FPrincipleImageForm->ReLoadBlueprint();
}

void TfrmImage::BlackOrWhiteClick()
{
    actBlackOrWhiteExecute();
    if (TCaBluePrint* page = CaImageMediator().GetCurBluePrint())
        LoadBluePrint(page);
}

void TfrmImage::actShowLXRemarkExecute()
{
    const bool on = chkShowLXRemark->isChecked();
    TCaImageMediator& m = CaImageMediator();
    // The flag is kept twice, in the mediator and in each component, so both have to be set before
    // the redraw.
    m.SetShowLingXRemark(on);
    if (TCaProject* prj = m.GetDataObj())
        if (TCaComponentList* comps = prj->GetCaComponentList())
            for (int i = 0; i < comps->Count(); ++i)
                if (auto* comp = dynamic_cast<TCaComponent*>(comps->GetItem(i)))
                    comp->SetShowLingXingRemark(on);
    FocusImage();
    RefreshView();
}

void TfrmImage::actwiringSituationExecute()
{
    TCaImageMediator& m = CaImageMediator();
    // DoSetWiringSituationVisible takes no argument, so the flag has to be in the mediator before
    // the call.
    m.SetShowWiringSituation(chkShowWiringSituation->isChecked());
    m.DoSetWiringSituationVisible();
    FocusImage();
    RefreshView();
}

// The box itself holds the state; the view keeps no second copy that could differ from it.
bool TfrmImage::GetCanShowWiringSituation() { return chkShowWiringSituation->isChecked(); }

void TfrmImage::chkShowHintClick() { FocusImage(); }

void TfrmImage::chkShowHintMouseDown(QWidget* Sender, TMouseButton Button, const QPoint& APos)
{
    if (Button != mbRight || !Sender)
        return;
    // What can be removed is the panel around the box, not the box. It is remembered before the
    // menu opens, and the menu appears only if that panel lies inside pnlFTools.
    ToolObjToBeRemoved = Sender->parentWidget();
    if (pmRemove && ToolObjToBeRemoved && pnlFTools->isAncestorOf(ToolObjToBeRemoved))
        pmRemove->popup(Sender->mapToGlobal(APos));
}

void TfrmImage::SetRegionShapeVisible(bool Value)
{
    CaImageMediator().SetRegionShapeVisible(Value);
    RefreshView(true);
    RepaintOverview(true);
}

// --- Component information hint --------------------------------------------------------------

void TfrmImage::ShowCompInfoHint(TCaBaseShape* AShape)
{
    auto* shape = dynamic_cast<TCaDigitizerShape*>(AShape);
    // Only shapes that belong to a section get a hint; for others, and for a null shape, the call
    // ends silently.
    if (!shape || !shape->GetSectionShape())
        return;
    auto* comp = dynamic_cast<TCaComponent*>(shape->GetOwnerComponent());
    if (!comp)
        return;
    const QStringList lines{QStringLiteral("名称:") + comp->GetName(), QStringLiteral("规格:") + comp->GetCompModel()};
    ShowMyHint(Image, lines, 10, 10);
}

void TfrmImage::HideCompHint() { HideMyHint(); }
