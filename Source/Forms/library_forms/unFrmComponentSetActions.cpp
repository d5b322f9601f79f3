// The panel's tool bar, popup menus and actions: the action update, the execute step and what
// each action does (the recognitions are in unFrmComponentSetPicks.cpp, 增加 in
// unFrmComponentSetAdd.cpp).
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/components/unCaSectionShape.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaComponentList.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "CommForm/compviews/unCaCompSetPageView.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/unCaBaseSelectAndCreateCommand.h"
#include "Drawing/controller/unCaDeleteComponentUndoCommand.h"
#include "Drawing/controller/unCaImageMediator.h"
#include "Drawing/controller/unCaUndoCommand.h"
#include "Forms/component_forms/unCaCompSetImageFormIntf.h"
#include "Forms/component_forms/unFrmZudProperties.h"
#include "Forms/library_forms/fmCompSetPicture.h"
#include "Forms/library_forms/unFrmCompsetAdmin.h"
#include "Forms/library_forms/unFrmComponentSet.h"
#include "Forms/library_forms/unFrmExImport.h"
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

using namespace unCaCompSetPageView;

namespace {

// The index is kept on the object as a dynamic property because an icon cannot be asked for the
// number it was made from. ImageIndex reads it back, and btnShowOrHideClick decides by it whether
// to show or hide the sets, so an image should be changed through SetImage and not by setIcon
// alone.
const char* const ImageIndexProperty = "ImageIndex";
// The object name doubles as the lookup key: actShowCompsetAdminExecute finds the dialog it made
// earlier by this name.
const QString CompsetAdminName = QStringLiteral("frmCompsetAdmin");

// The image of an index: the row glyph where the panel has one, else a small badge with the
// caption's first character, coloured by the index.
QIcon ActionGlyph(int AIndex, const QString& ACaption)
{
    // A negative index means no image; actions created with -1 get a null icon.
    if (AIndex < 0)
        return {};
    if (const QPixmap& glyph = CompSetGlyph(AIndex); !glyph.isNull())
        return QIcon(glyph);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The index is not negative here, so the hue stays within 0 to 359. Neighbouring indexes lie
    // 47 degrees apart: index 12 gives 564 % 360 = 204, index 13 gives 611 % 360 = 251.
    painter.setBrush(QColor::fromHsv((AIndex * 47) % 360, 150, 200));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QString letter = ACaption;
    // The mnemonic marker has to go first, or a caption that starts with it would put an ampersand
    // on the badge.
    letter.remove(u'&');
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    // The pen was switched off for the square, and text is drawn with the pen, so it needs a
    // colour again. An empty caption draws no letter and leaves a plain coloured square.
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter.left(1));
    return QIcon(pixmap);
}

// Stores the index and the matching icon together so the two agree. An object that is neither an
// action nor a tool button gets the property only.
void SetImage(QObject* AObj, int AIndex, const QString& ACaption)
{
    AObj->setProperty(ImageIndexProperty, AIndex);
    const QIcon icon = ActionGlyph(AIndex, ACaption);
    if (auto* action = qobject_cast<QAction*>(AObj))
        action->setIcon(icon);
    else if (auto* button = qobject_cast<QToolButton*>(AObj))
        button->setIcon(icon);
}

void Tell(const QString& AText, QObject* AOwner)
{
    MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), AOwner);
}

bool Confirm(const QString& AText, QObject* AOwner)
{
    // Only an explicit Yes counts; whatever else the dialog returns is taken as a refusal.
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), AOwner) == mrYes;
}

} // namespace

int TfrmComponentSet::ImageIndex(const QObject* AObj)
{
    // A null object and an object that never went through SetImage both give an invalid variant,
    // which comes out as -1, the same value that stands for no image.
    const QVariant index = AObj ? AObj->property(ImageIndexProperty) : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

// --- Building ------------------------------------------------------------------------------------

QAction* TfrmComponentSet::NewAction(const char* AName, const QString& ACaption, const QString& AHint, int AImage,
                                     bool ARecognition, std::function<void()> ARun)
{
    auto* action = new QAction(ACaption, this);
    action->setObjectName(QString::fromLatin1(AName));
    // Without a hint the caption serves as the tooltip. A doubled ampersand is how action text
    // writes a literal one, so "A&&B" has to become "A&B" there.
    action->setToolTip(AHint.isEmpty() ? QString(ACaption).replace(QStringLiteral("&&"), QStringLiteral("&")) : AHint);
    action->setStatusTip(AHint);
    // The tag marks the actions whose enabled state CreateActions leaves alone at the start.
    if (ARecognition)
        action->setData(RecognitionTag);
    SetImage(action, AImage, ACaption);
    // The comparison with actAutoDisposeLine runs when the action is triggered, not when it is
    // created, so the member has been assigned by then. The handler is moved into the closure and
    // lives as long as the connection.
    connect(action, &QAction::triggered, this, [this, action, run = std::move(ARun)] {
        // The execute step: every action but the automatic wiring starts on a stopped drawing.
        if (action != actAutoDisposeLine && FImageForm)
            FImageForm->StopDrawing(false);
        run();
    });
    addAction(action);
    return action;
}

QToolButton* TfrmComponentSet::NewButton(const char* AName, QAction* AAction)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(AName));
    button->setAutoRaise(true);
    if (AAction) {
        // The default action supplies the button's icon, texts and enabled state and passes on
        // later changes. Dynamic properties are not part of that, so the image index is copied by
        // hand.
        button->setDefaultAction(AAction);
        button->setProperty(ImageIndexProperty, ImageIndex(AAction));
    }
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

// Has to run before CreateToolBar and CreateMenus, because both hand the action pointers made here
// to buttons and menus.
void TfrmComponentSet::CreateActions()
{
    // Turns a pointer to a member function into a callable without arguments that is bound to this
    // panel, the form NewAction expects.
    const auto run = [this](void (TfrmComponentSet::*AHandler)()) { return [this, AHandler] { (this->*AHandler)(); }; };
    using T = TfrmComponentSet;
    actAdd = NewAction("actAdd", QStringLiteral("增加"), QStringLiteral("添加构件类"), 0, false, run(&T::actAddExecute));
    actDelete = NewAction("actDelete", QStringLiteral("删除"), QStringLiteral("删除"), 1, false, run(&T::actDeleteExecute));
    actProperty =
        NewAction("actProperty", QStringLiteral("属性"), QStringLiteral("属性"), 2, false, run(&T::actPropertyExecute));
    actExpand = NewAction("actExpand", QStringLiteral("展开"), QStringLiteral("展开"), 12, false, run(&T::actExpandExecute));
    actCollapse =
        NewAction("actCollapse", QStringLiteral("折叠"), QStringLiteral("折叠"), 11, false, run(&T::actCollapseExecute));
    actCopyPaste = NewAction("actCopyPaste", QStringLiteral("复制粘贴"), QStringLiteral("复制粘贴构件类"), 13, false,
                             run(&T::actCopyPasteExecute));
    actConvLocate = NewAction("actConvLocate", QStringLiteral("反查图元"), QStringLiteral("反查图元"), 17, false,
                              run(&T::actConvLocateExecute));
    actExpandComp = NewAction("actExpandComp", QStringLiteral("折叠构件"), QStringLiteral("收缩图元"), 11, false,
                              run(&T::actExpandCompExecute));
    actAddToCustomCompStore = NewAction("actAddToCustomCompStore", QStringLiteral("添加到自定义构件库"), {}, -1, false,
                                        run(&T::actAddToCustomCompStoreExecute));
    actFilterMainEquipment = NewAction("actFilterMainEquipment", QStringLiteral("全部构件"), QStringLiteral("显示全部构件"),
                                       20, false, run(&T::actFilterMainEquipmentExecute));
    actChangeIcon =
        NewAction("actChangeIcon", QStringLiteral("更改图标"), {}, -1, false, run(&T::actChangeIconExecute));
    // Hidden from the start. The search list's menu has its own entry, miChangeIcon, because the
    // two handlers read their set from different lists.
    actChangeIcon->setVisible(false);
    actExImportCompSet = NewAction("actExImportCompSet", QStringLiteral("actExImportCompSet"),
                                   QStringLiteral("工程构件导入导出"), 23, false, run(&T::actExImportCompSetExecute));
    actPropertiesEdit = NewAction("actPropertiesEdit", QStringLiteral("构件类属性编辑"), QStringLiteral("构件类属性编辑"),
                                  -1, false, run(&T::actPropertiesEditExecute));
    actAutoDisposeLine = NewAction("actAutoDisposeLine", QStringLiteral("桥架\\线槽自动布线"), {}, 146, true,
                                   run(&T::actAutoDisposeLineExecute));
    actNewNoteComponent = NewAction("actNewNoteComponent", QStringLiteral("新建便签构件"),
                                    QStringLiteral("新建便签构件"), 24, false, run(&T::actNewNoteComponentExecute));
    actNewVirtualPipe = NewAction("actNewVirtualPipe", QStringLiteral("新建虚拟管道"), QStringLiteral("新建虚拟管道"), 26,
                                  false, run(&T::actNewVirtualPipeExecute));
    actShowCompsetAdmin = NewAction("actShowCompsetAdmin", QStringLiteral("actShowCompsetAdmin"),
                                    QStringLiteral("工程构件类管理"), 28, false, run(&T::actShowCompsetAdminExecute));
    CreatePickActions();
    // Runs after all creation calls so that actions() is complete. Untagged actions start disabled
    // and wait for UpdateActions to enable them once there are sets to work on.
    for (QAction* action : actions())
        if (action != actAutoDisposeLine && action->data().toInt() != RecognitionTag)
            action->setEnabled(false);
}

QWidget* TfrmComponentSet::CreateToolBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("tbCompSet"));
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(2, 2, 2, 0);
    tools->setSpacing(0);
    // A narrow dock clips the bar instead of widening the panel.
    tools->setSizeConstraint(QLayout::SetNoConstraint);
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    bar->setFixedHeight(26);
    btnAdd = NewButton("btnAdd", actAdd);
    btnProperty = NewButton("btnProperty", actCopyPaste);
    btnPageProperty = NewButton("btnPageProperty", actDelete);
    btnCompSetAdmin = NewButton("btnCompSetAdmin", actShowCompsetAdmin);
    btnShowComponent = NewButton("btnShowComponent", actExpandComp);
    btnConvLocate = NewButton("btnConvLocate", actConvLocate);
    btnFilterMainEquipments1 = NewButton("btnFilterMainEquipments1", actFilterMainEquipment);
    btnDistinguishLineName = NewButton("btnDistinguishLineName", actDistinguishLineName);
    btnDistinguishLineName->setToolTip(QStringLiteral("识别CAD线构件名称"));
    btnDistinguishLineName->setVisible(false);
    btnExImport = NewButton("btnExImport", actExImportCompSet);
    BtnNewNoteComponent = NewButton("BtnNewNoteComponent", actNewNoteComponent);
    btnNewVirtualPipe = NewButton("btnNewVirtualPipe", actNewVirtualPipe);
    btnExpand = NewButton("btnExpand", actExpand);
    btnExpand->setVisible(false);
    SetImage(btnExpand, 18, actExpand->text());
    btnCollapse = NewButton("btnCollapse", actCollapse);
    SetImage(btnCollapse, 19, actCollapse->text());
    // This button has no action behind it, so its image, enabled state and click are managed
    // directly. Its click therefore does not pass through the execute step in NewAction.
    btnShowOrHide = NewButton("btnShowOrHide", nullptr);
    SetImage(btnShowOrHide, cgHidden, {});
    btnShowOrHide->setEnabled(false);
    connect(btnShowOrHide, &QToolButton::clicked, this, &TfrmComponentSet::btnShowOrHideClick);
    // The order of this list is the order of the buttons from left to right.
    for (QToolButton* button : {btnAdd, btnProperty, btnPageProperty, btnCompSetAdmin, btnShowComponent, btnConvLocate,
                                btnFilterMainEquipments1, btnDistinguishLineName, btnExImport, BtnNewNoteComponent,
                                btnNewVirtualPipe, btnExpand, btnCollapse, btnShowOrHide})
        tools->addWidget(button);
    // The stretch takes up the spare width and keeps the buttons together at the left.
    tools->addStretch(1);
    return bar;
}

void TfrmComponentSet::CreateMenus()
{
    pmComponentSet = new QMenu(this);
    pmComponentSet->setObjectName(QStringLiteral("pmComponentSet"));
    miProperty = new QAction(QStringLiteral("属性"), this);
    miProperty->setObjectName(QStringLiteral("miProperty"));
    miProperty->setVisible(false);
    // The same action objects serve both popup menus and the tool bar, so enabling or renaming one
    // takes effect in every place that shows it.
    pmComponentSet->addActions({actIdentifyCircuit, actIdentifyWaterCircuit, actIdentifyAirHose, actIdentifyAirHoseCircuit,
                                actDuctPick, miProperty, actPickupFormCAD, actMultiplePick, actLinePick,
                                actLinePickWithMarker, actLinePickWithColor, actPickWithSplashHead, actIdentifyCasing,
                                actDistinguishLineName, actPropertiesEdit, actAddToCustomCompStore, actAutoDisposeLine});
    // The menu for the search list; PopupFor chooses between this one and pmComponentSet.
    EditCompSetPropertiesPopMenu = new QMenu(this);
    EditCompSetPropertiesPopMenu->setObjectName(QStringLiteral("EditCompSetPropertiesPopMenu"));
    miChangeIcon = new QAction(QStringLiteral("更改图标"), this);
    miChangeIcon->setObjectName(QStringLiteral("miChangeIcon"));
    miChangeIcon->setToolTip(QStringLiteral("更改图标"));
    miChangeIcon->setVisible(false);
    // Connected directly and not through NewAction, so a click does not stop the drawing first.
    connect(miChangeIcon, &QAction::triggered, this, &TfrmComponentSet::miChangeIconClick);
    EditCompSetPropertiesPopMenu->addActions({actIdentifyCircuit, actIdentifyWaterCircuit, actIdentifyAirHose,
                                              actIdentifyAirHoseCircuit, actDuctPick, actPickupFormCAD, actMultiplePick,
                                              actLinePick, actLinePickWithMarker, actLinePickWithColor,
                                              actPickWithSplashHead, actIdentifyCasing, actDistinguishLineName,
                                              actPropertiesEdit, miChangeIcon,
                                              actAddToCustomCompStore, actAutoDisposeLine});
    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    pm1->addActions({actExpand, actCollapse});
}

void TCompSetListBox::mouseReleaseEvent(QMouseEvent* AEvent)
{
    // The list finishes its own handling of the release before the menu opens.
    QListWidget::mouseReleaseEvent(AEvent);
    // A right button pressed on the list but released outside its viewport opens no menu. The
    // event position is in viewport coordinates, which is why it is tested against the viewport's
    // rectangle.
    if (AEvent->button() == Qt::RightButton && viewport()->rect().contains(AEvent->position().toPoint()))
        FPanel->PopupFor(FSearch, AEvent->globalPosition().toPoint());
}

void TfrmComponentSet::PopupFor(bool ASearch, const QPoint& AGlobalPos)
{
    if (!Sets())
        return;
    // The enabled states are brought up to date with the current row just before the menu appears,
    // otherwise it could show those of an earlier selection.
    UpdateActions();
    (ASearch ? EditCompSetPropertiesPopMenu : pmComponentSet)->popup(AGlobalPos);
}

// --- The action update ---------------------------------------------------------------------------

TCaComponentSet* TfrmComponentSet::SelectedSet() const
{
    if (!Sets())
        return nullptr;
    if (IsSearchPage())
        return SearchRowSet(lbSearch->currentRow());
    TCaBasePageViewItem* row = ListRow(lbCompSet->currentRow());
    return row && dynamic_cast<TCaComponentSetPageViewItem*>(row) ? dynamic_cast<TCaComponentSet*>(row->GetDataObj())
                                                                  : nullptr;
}

// Recomputes every enabled state from the current page, row and project instead of tracking
// changes, so it may be called at any time. It also sets the show or hide image that
// btnShowOrHideClick later relies on.
void TfrmComponentSet::UpdateActions()
{
    const bool P = Sets() != nullptr;
    const bool search = IsSearchPage();
    // The list row is looked up only when the list page is showing. On the search page R stays
    // null, and setRow and compRow are then both false.
    TCaBasePageViewItem* R = P && !search ? ListRow(lbCompSet->currentRow()) : nullptr;
    const bool setRow = R && dynamic_cast<TCaComponentSetPageViewItem*>(R);
    const bool compRow = R && dynamic_cast<TCaComponentPageViewItem*>(R);
    const bool M = IsModelSpace();
    const bool I = !FProject || FProject->GetPrjStatus() == psRunning;
    const bool rows = FComponentSetView->Count() > 0;
    for (QAction* action : {actAdd, actFilterMainEquipment, actNewVirtualPipe})
        action->setEnabled(P);
    btnShowOrHide->setEnabled(P);
    actDelete->setEnabled(P && (search || setRow || compRow));
    actCopyPaste->setEnabled(P && (search || setRow));
    actConvLocate->setEnabled(P && !search && compRow);
    // Expanding and collapsing need at least one row in the view.
    for (QAction* action : {actExpand, actCollapse, actExpandComp})
        action->setEnabled(P && rows);
    actDistinguishLineName->setEnabled(P && M);
    actExImportCompSet->setEnabled(P && I);
    actShowCompsetAdmin->setEnabled(P && I);
    // A note needs a current blueprint to be placed on, beyond the sets the other actions ask for.
    actNewNoteComponent->setEnabled(P && TCaImageMediator::GetInstance().GetCurBluePrint());
    for (QAction* action : {actProperty, actAddToCustomCompStore, actChangeIcon, actPropertiesEdit})
        action->setEnabled(P);
    bool anyShown = false;
    // The search stops at the first set that is both visible and shown in the panel. With three
    // sets of which only the second qualifies, it ends after i = 1 and the button gets the visible
    // image. P in the condition keeps Sets() from being used when it is null.
    for (int i = 0; P && !anyShown && i < Sets()->Count(); ++i)
        anyShown = Sets()->GetSet(i)->GetVisible() && IsSetShown(Sets()->GetSet(i));
    SetImage(btnShowOrHide, anyShown ? cgVisible : cgHidden, {});
    UpdateRecognitionActions(SelectedSet(), M);
}

// Makes the images and tooltips of the two toggle actions follow FShowComponent and
// FFilterMainEquipment. The flags have to be changed before the call, as both toggles do.
void TfrmComponentSet::UpdateStateImages()
{
    SetImage(actExpandComp, FShowComponent ? 11 : 12, actExpandComp->text());
    actExpandComp->setToolTip(FShowComponent ? QStringLiteral("当前为显示构件状态，点击隐藏构件")
                                             : QStringLiteral("当前为隐藏构件状态，点击显示构件"));
    SetImage(actFilterMainEquipment, FFilterMainEquipment ? 21 : 20, actFilterMainEquipment->text());
    actFilterMainEquipment->setToolTip(FFilterMainEquipment ? QStringLiteral("当前显示主要设备，点击切换为显示全部构件")
                                                            : QStringLiteral("当前状态为显示全部构件，点击切换为显示主要设备"));
    // The buttons follow their actions' icons by themselves, but not the stored index, so it is
    // copied again after each change.
    for (QToolButton* button : {btnShowComponent, btnFilterMainEquipments1})
        button->setProperty(ImageIndexProperty, ImageIndex(button->defaultAction()));
}

// --- What the actions do -------------------------------------------------------------------------

void TfrmComponentSet::actDeleteExecute()
{
    TCaBasePageViewItem* row = Sets() ? ListRow(lbCompSet->currentRow()) : nullptr;
    if (!row)
        return;
    // The row's class decides what is deleted, a whole set or one component. The data object is
    // cast again, so a row that carries something else is left alone.
    if (dynamic_cast<TCaComponentSetPageViewItem*>(row)) {
        if (auto* set = dynamic_cast<TCaComponentSet*>(row->GetDataObj()))
            DeleteCompSet(set);
    } else if (dynamic_cast<TCaComponentPageViewItem*>(row)) {
        if (auto* comp = dynamic_cast<TCaComponent*>(row->GetDataObj()))
            DeleteComponent(comp, row->GetName());
    }
}

// Refuses a set that CanDelete rejects, asks, removes the set, settles the undo history and then
// refreshes both pages. Up to the confirmation nothing has been changed, so leaving early needs no
// clean-up.
void TfrmComponentSet::DeleteCompSet(TCaComponentSet* ASet)
{
    const QString name = ASet->GetName();
    if (!ASet->CanDelete()) {
        Tell(QStringLiteral("构件分类“") + name + QStringLiteral("”已经存在构件，\r\n请先删除对应构件！"), this);
        return;
    }
    if (!Confirm(QStringLiteral("确认删除构件分类“") + name + QStringLiteral("”?"), this))
        return;
    // The command is requested by name and may come back null; the branch below then clears the
    // history directly.
    std::unique_ptr<TCaBaseUndoCommand> command =
        TCaUndoCommandFactory::GetInstance().CreateCommandByName(QStringLiteral("TCaDeleteComponentSetUndoCommand"));
    Sets()->Remove(ASet);
    // The panel's own record of shown sets is keyed by the set, so its entry goes along with the
    // set.
    FShownSets.remove(ASet);
    FProject->SetDirty(true);
    // It cannot be undone: the history is emptied, so no older step brings back a component of it.
    if (command)
        TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
    else
        TCaUndoCommandList::GetInstance().Clear();
    // The search page must not keep a row of the gone set.
    RepeatSearch(nullptr, lbSearch->currentRow());
    RefreshAndNotify(true, nullptr);
}

// Deletes one component in a way that can be undone: the undo command receives the component and
// its shape while both are still in place, and only then is the component taken out of the
// project's list.
void TfrmComponentSet::DeleteComponent(TCaComponent* AComp, const QString& AName)
{
    if (!Confirm(QStringLiteral("确认删除构件“") + AName + QStringLiteral("”?"), this))
        return;
    auto* pages = dynamic_cast<TCaBluePrintList*>(FProject->GetBluePrintList());
    // The page is found through the blueprint name stored in the component. This check comes
    // before the first change, so a missing page leaves the project as it was.
    TCaBluePrint* page = pages ? pages->GetBluePrintByName(AComp->GetBluePrintNameStr()) : nullptr;
    if (!page)
        return;
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    // A locate command that is still active is ended first, so that it does not run on across the
    // deletion. Other commands are left in place.
    if (mediator.GetCommand() && mediator.GetCommand()->ClassNameIs(QStringLiteral("TCaLocateShapeCommand")))
        mediator.SetCommand(nullptr);
    TCaSectionShapeList* sections = AComp->GetSectionShapeList();
    // The shape comes from the first section only. A component without sections gives null, and
    // the command is then created without a base shape.
    TCaDigitizerShape* shape = sections && sections->Count() > 0 ? sections->GetSection(0)->GetDigitizerShape() : nullptr;
    auto command = std::make_unique<TCaDeleteComponentUndoCommand>();
    command->SetImageMediator(&mediator);
    command->SetBaseShape(shape);
    command->AddBeforeDataObject(AComp);
    // The page prepares for the loss of the shape only when there is one and the component has
    // vertical sub-items. This happens before the component is removed from the list.
    if (shape && AComp->HasVerticalSubItem()) {
        TCaShapeRefList deleting{shape};
        page->BeforeDeleteSelectedDigitizerShape(deleting);
    }
    // Membership is tested again here, so a component that is not, or no longer, in the project's
    // list is not removed a second time.
    if (TCaComponentList* comps = FProject->GetCaComponentList(); comps && comps->IndexOf(AComp) >= 0)
        comps->Remove(AComp);
    FProject->SetDirty(true);
    // Recorded last, once the removal is done. The list takes over ownership and the local pointer
    // is empty afterwards.
    TCaUndoCommandList::GetInstance().AddCommand(std::move(command));
    RefreshAndNotify(true, nullptr);
}

void TfrmComponentSet::actPropertyExecute()
{
    TCaBasePageViewItem* row = Sets() ? ListRow(lbCompSet->currentRow()) : nullptr;
    if (auto* comp = row && dynamic_cast<TCaComponentPageViewItem*>(row) ? dynamic_cast<TCaComponent*>(row->GetDataObj())
                                                                          : nullptr)
        ShowComponentProperty(comp);
}

// Shows the properties through OnShowComponentProperty when a handler is set, and only otherwise
// in the panel's own dialog. With a handler, repainting and notifying are left to it.
void TfrmComponentSet::ShowComponentProperty(TCaComponent* AComp)
{
    if (!FProject || !AComp)
        return;
    if (OnShowComponentProperty) {
        OnShowComponentProperty(AComp);
        return;
    }
    TfrmZudProperties dialog(this);
    // The dialog is not opened when it cannot load the component.
    if (!dialog.InitData(AComp))
        return;
    // A cancelled dialog causes neither a repaint nor a notification.
    if (dialog.exec() == QDialog::Accepted) {
        lbCompSet->viewport()->update();
        FProject->NotifyObservers(nullptr);
    }
}

void TfrmComponentSet::actExpandExecute()
{
    // The view changes its state first, and the list is then refreshed from it.
    FComponentSetView->Expand(true);
    RefreshCompSetList(true, nullptr);
    btnExpand->setVisible(!btnExpand->isVisible());
    btnCollapse->setVisible(!btnCollapse->isVisible());
}

void TfrmComponentSet::actCollapseExecute()
{
    FComponentSetView->Collapse(true);
    RefreshCompSetList(true, nullptr);
    btnExpand->setVisible(!btnExpand->isVisible());
    btnCollapse->setVisible(!btnCollapse->isVisible());
}

void TfrmComponentSet::actCopyPasteExecute()
{
    TCaBasePageViewItem* row = Sets() ? ListRow(lbCompSet->currentRow()) : nullptr;
    auto* set = row && dynamic_cast<TCaComponentSetPageViewItem*>(row) ? dynamic_cast<TCaComponentSet*>(row->GetDataObj())
                                                                        : nullptr;
    if (!set)
        return;
    TCaComponentSet* copy = Sets()->CopyPasteComponentSet(set);
    // The new set is passed along to the refresh, unlike in the plain refreshes, which pass null.
    RefreshCompSetList(true, copy);
    // The panel has refreshed its own list already and names itself as the sender.
    FProject->NotifyObservers(this);
}

void TfrmComponentSet::actConvLocateExecute()
{
    TCaBasePageViewItem* row = Sets() ? ListRow(lbCompSet->currentRow()) : nullptr;
    auto* comp = row && dynamic_cast<TCaComponentPageViewItem*>(row) ? dynamic_cast<TCaComponent*>(row->GetDataObj())
                                                                      : nullptr;
    if (!comp || !FImageForm)
        return;
    if (!FImageForm->LocateShapeBy(comp, false, true))
        Tell(QStringLiteral("该构件找不到对应的图形！"), this);
}

void TfrmComponentSet::actExpandCompExecute()
{
    // The flag is flipped first because UpdateStateImages chooses the image and tooltip from it.
    FShowComponent = !FShowComponent;
    UpdateStateImages();
    RefreshCompSetList(true, nullptr);
}

void TfrmComponentSet::actFilterMainEquipmentExecute()
{
    FFilterMainEquipment = !FFilterMainEquipment;
    UpdateStateImages();
    RefreshCompSetList(true, nullptr);
}

void TfrmComponentSet::actAddToCustomCompStoreExecute()
{
    if (TCaComponentSet* set = SelectedSet())
        SaveToCustomStore(set);
}

// Adds the set to the user's store, or overwrites the entry of the same name after asking. Success
// is reported only when both the change in the store and its saving worked.
void TfrmComponentSet::SaveToCustomStore(TCaComponentSet* ASet)
{
    TCaComponentStore* store = CurUserCompStore();
    if (!store)
        return;
    const QString name = ASet->GetName();
    // Sets are matched by name alone, so a different set with an equal name leads to the overwrite
    // question.
    if (store->IndexOfName(name) < 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Lets pending events through so the wait cursor can appear, but holds back user input, so
        // no second click gets in before the save.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        TCaSysComponentSet* added = store->AddFromCompSet(ASet);
        // A failed add is mapped to -1, so it ends in the same error message as a failed save; 0
        // is the only success value.
        const int saved = added ? store->Save() : -1;
        // The normal cursor has to return before a message box opens.
        QApplication::restoreOverrideCursor();
        if (saved == 0)
            Tell(QStringLiteral("成功添加[") + name + QStringLiteral("]至自定义构件库！"), this);
        else
            MessageDlgOwned(QStringLiteral("保存自定义构件库出错！"), mtError, MsgDlgButtons({mbOK}), this);
        return;
    }
    if (!Confirm(QStringLiteral("已存在该构件，是否覆盖？"), this))
        return;
    TCaSysComponentSet* replaced = store->OverloadFromCompSet(ASet);
    // Saving is attempted only after the replacement succeeded, because the second operand is
    // skipped when the first is null.
    if (replaced && store->Save() == 0)
        Tell(QStringLiteral("覆盖原构件[") + name + QStringLiteral("]成功！"), this);
    else
        MessageDlgOwned(QStringLiteral("保存自定义构件库出错！"), mtError, MsgDlgButtons({mbOK}), this);
}

void TfrmComponentSet::ShowPicture(TCaComponentSet* ASet)
{
    if (!ASet)
        return;
    // One picture window is created on first use, owned by the panel and reused for every later
    // set.
    if (!FCompSetPicture) {
        FCompSetPicture = new TfrmCompSetPicture(this);
        // The flag makes it a window of its own; as a child widget it would otherwise be drawn
        // inside the panel.
        FCompSetPicture->setWindowFlag(Qt::Window);
    }
    FCompSetPicture->InitData(ASet, FImageFormEx);
    FCompSetPicture->show();
    // A window that is already open may lie behind others, and show() alone does not bring it
    // forward.
    FCompSetPicture->raise();
}

void TfrmComponentSet::actChangeIconExecute()
{
    TCaBasePageViewItem* row = Sets() ? ListRow(lbCompSet->currentRow()) : nullptr;
    if (row && dynamic_cast<TCaComponentSetPageViewItem*>(row))
        ShowPicture(dynamic_cast<TCaComponentSet*>(row->GetDataObj()));
}

void TfrmComponentSet::miChangeIconClick()
{
    ShowPicture(Sets() ? SearchRowSet(lbSearch->currentRow()) : nullptr);
}

// Common entry for editing a set; null is ignored, so actPropertiesEditExecute can pass
// SelectedSet() unchecked. Creation of a new component is stopped before the editor, or the
// handler that replaces it, starts.
void TfrmComponentSet::EditSetProperties(TCaComponentSet* ASet)
{
    if (!ASet)
        return;
    if (FImageForm)
        FImageForm->StopCreateNewComponent();
    if (OnEditCompSetProperty)
        OnEditCompSetProperty(ASet);
    else
        EditComponentSetProperties(ASet);
}

void TfrmComponentSet::actPropertiesEditExecute() { EditSetProperties(SelectedSet()); }

void TfrmComponentSet::actExImportCompSetExecute()
{
    if (!FProject)
        return;
    // Modal, with no owner.
    TFrmExImport form;
    form.initData(FProject);
    form.exec();
}

void TfrmComponentSet::actShowCompsetAdminExecute()
{
    if (!FProject)
        return;
    // Only direct children are searched. The name given below is what makes the dialog findable,
    // and without it each click would create another one.
    auto* admin = findChild<TfrmCompsetAdmin*>(CompsetAdminName, Qt::FindDirectChildrenOnly);
    if (!admin) {
        admin = new TfrmCompsetAdmin(this);
        admin->setObjectName(CompsetAdminName);
    }
    // The dialog is kept between calls, so it is loaded with the current project every time.
    admin->InitData(FProject);
    admin->exec();
}

void TfrmComponentSet::actNewNoteComponentExecute()
{
    if (FImageFormEx)
        FImageFormEx->StartNoteComponent();
}

void TfrmComponentSet::actNewVirtualPipeExecute()
{
    if (FImageFormEx)
        FImageFormEx->StartVirtualPipe();
}

// Starts the automatic wiring on the current page. The command is fetched from the shared list,
// set up completely, started and then made the mediator's current command; a missing page, closed
// image or unknown command ends it quietly.
void TfrmComponentSet::actAutoDisposeLineExecute()
{
    TCaImageMediator& mediator = TCaImageMediator::GetInstance();
    TCaBluePrint* page = mediator.GetCurBluePrint();
    if (!page || !page->GetImageOpen())
        return;
    auto* command = dynamic_cast<TCaBaseSelectAndCreateCommand*>(
        TCaCommandList::GetInstance().GetCommand(QStringLiteral("TCaAutoDisposeLineForBridgeCommand")));
    if (!command)
        return;
    // The form, mediator and proxy are set on each run, before Reset and Start, because the
    // command object comes from a list and is not created here.
    command->SetIFrmImage(FImageForm);
    command->SetImageMediator(&mediator);
    command->SetImageProxy(mediator.GetImageProxy());
    (void)command->Reset();
    (void)command->Start();
    // The callback stays on the command and may run after the panel has been destroyed. The
    // guarded pointer becomes null then, where a captured this would dangle.
    QPointer<TfrmComponentSet> panel = this;
    command->OnAfterCommandExecuteEvent = [panel](TObject* Sender) {
        // The relative forms are updated only when a sender is given and both the panel and its
        // image form still exist.
        if (Sender && panel && panel->FImageForm)
            panel->FImageForm->UpdateAllRelativeForm();
    };
    mediator.SetCommand(command);
}

void TfrmComponentSet::btnShowOrHideClick()
{
    TCaComponentSetList* sets = Sets();
    if (!sets)
        return;
    // The click does the opposite of what the image says. If one of three sets was visible and
    // shown, UpdateActions set the visible image, so show is false and all three are hidden; the
    // next click shows all three.
    const bool show = ImageIndex(btnShowOrHide) != cgVisible;
    SetImage(btnShowOrHide, show ? cgVisible : cgHidden, {});
    // Every set is switched, including those IsSetShown leaves out of the panel.
    for (int i = 0; i < sets->Count(); ++i)
        sets->GetSet(i)->SetVisible(show);
    UpdateFrm();
    FProject->NotifyObservers(this);
}
