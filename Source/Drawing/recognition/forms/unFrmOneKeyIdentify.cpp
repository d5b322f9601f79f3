/*
 * Lists the equipment symbols collected from a drawing, lets the user tie each to a component set,
 * and on OK carries the result into the project. InitData fills four lists that share one index
 * per row: row objects, names, entity groups and icons. A tied row works on a set owned by
 * FRowSets, so the project's own sets stay unchanged until btnOKClick has checked the names and
 * HandOver runs. The grid reads the rows through a view and a provider, so changes to the list are
 * followed by Rebind.
 */
#include "Drawing/recognition/forms/unFrmOneKeyIdentify.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStore.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaBasePrjComp.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unCaHashTable.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/systems/unCaLoop.h"
#include "BusiModel/systems/ui/unFrmLoopEditor.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Drawing/cad/kit/unsgDXFEntities.h"
#include "Drawing/recognition/forms/unCaTxt2Expr.h"
#include "Drawing/recognition/unCaCADMainEquipmentMsg.h"
#include "Drawing/recognition/unCaImageCADOper.h"
#include "Drawing/recognition/unCaOneKeyEquip.h"
#include "Forms/component_forms/unCaGridColorRules.h"
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString AllSpecs = QStringLiteral("全部专业");
// Built from AllSpecs, which therefore has to be defined above it. AllSpecs also serves as the "no
// filter" value when sets are matched by specialty.
const QStringList FixedSpecs = {AllSpecs, QStringLiteral("电气"), QStringLiteral("弱电"), QStringLiteral("消防"),
                                QStringLiteral("给排水"), QStringLiteral("通风空调")};
const QStringList InstallPositions = {QStringLiteral("吸顶"), QStringLiteral("吊顶"), QStringLiteral("其它")};

bool Ask(QWidget* AOwner, const QString& AText)
{
    // Any answer other than Yes counts as No, closing the box included.
    return MessageDlgOwned(AText, mtConfirmation, MsgDlgButtons({mbYes, mbNo}), AOwner) == mrYes;
}

void Inform(QWidget* AOwner, const QString& AText)
{
    (void)MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), AOwner);
}

// Data rows count from 0 and the numbers shown from 1, as in the Sno column: rows 0 and 3 give
// "1,4".
QString RowNumbers(const QList<int>& ADataRows)
{
    QStringList numbers;
    for (int r : ADataRows)
        numbers << QString::number(r + 1);
    return numbers.join(QLatin1Char(','));
}

} // namespace

TfrmOneKeyIdentify::TfrmOneKeyIdentify(QWidget* AParent)
    : QDialog(AParent), actDeleteRow(new QAction(QStringLiteral("删除行"), this)),
      actAutoBindCompSet(new QAction(QStringLiteral("自动关联构件类"), this)), cbbSpec(new QComboBox(this)),
      RadioGroup(new QButtonGroup(this)), rbWholePage(new QRadioButton(QStringLiteral("整张图纸"), this)),
      rbRegion(new QRadioButton(QStringLiteral("指定区域"), this)),
      CheckBox(new QCheckBox(QStringLiteral("覆盖所有相同位置的原有构件"), this)), cbLoop(new QComboBox(this)),
      zqgMainEquip(new TZephraGrid(this)), btnOK(new QPushButton(QStringLiteral("确定"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this)), PopupMenu(new QMenu(this)),
      FNameList(std::make_unique<QStringList>()), FCadMainEquipment(std::make_unique<TCaCADMainEquipmentMsg>(true)),
      FOneKeyEquipList(std::make_unique<TCaOneKeyEquipList>()), FMainEquipDataView(std::make_unique<TPlainDataView>()),
      zdpMainEquip(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpMainEquip"), QStringLiteral("frmOneKeyIdentify"))),
      FTxt2Expr(std::make_unique<TCaTxt2Expr>())
{
    setObjectName(QStringLiteral("TfrmOneKeyIdentify"));
    setWindowTitle(QStringLiteral("一键识别设备"));
    resize(900, 520);
    FTxt2Expr->Init();
    actDeleteRow->setObjectName(QStringLiteral("actDeleteRow"));
    actAutoBindCompSet->setObjectName(QStringLiteral("actAutoBindCompSet"));
    cbbSpec->setObjectName(QStringLiteral("cbbSpec"));
    cbLoop->setObjectName(QStringLiteral("cbLoop"));
    CheckBox->setObjectName(QStringLiteral("CheckBox"));
    zqgMainEquip->setObjectName(QStringLiteral("zqgMainEquip"));
    cbLoop->setMinimumWidth(180);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    // The buttons take their text and enabled state from the actions, so UpdateActions reaches the
    // button and the popup entry together.
    for (QAction* action : {actDeleteRow, actAutoBindCompSet}) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(button);
    }
    bar->addWidget(new QLabel(QStringLiteral("关联专业："), this));
    bar->addWidget(cbbSpec);
    auto* region = new QGroupBox(this);
    region->setObjectName(QStringLiteral("RadioGroup"));
    auto* regionLayout = new QHBoxLayout(region);
    regionLayout->setContentsMargins(4, 0, 4, 0);
    regionLayout->addWidget(rbWholePage);
    regionLayout->addWidget(rbRegion);
    // The button ids are the values btnOKClick stores in FDistinguishMode: 0 for the whole sheet,
    // 1 for a region.
    RadioGroup->addButton(rbWholePage, 0);
    RadioGroup->addButton(rbRegion, 1);
    rbWholePage->setChecked(true);
    bar->addWidget(region);
    bar->addWidget(CheckBox);
    CheckBox->setChecked(true);
    bar->addWidget(new QLabel(QStringLiteral("系统编号："), this));
    bar->addWidget(cbLoop);
    bar->addStretch();
    layout->addLayout(bar);
    layout->addWidget(zqgMainEquip, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    PopupMenu->addAction(actDeleteRow);

    ConnectGrid();
    connect(actDeleteRow, &QAction::triggered, this, [this] { actDeleteRowExecute(); });
    connect(actAutoBindCompSet, &QAction::triggered, this, [this] { actAutoBindCompSetExecute(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // ChooseRowCompSet runs the picker through this hook and goes on only when it returns
    // Accepted; a replacement has to keep to that result.
    OnShowPicker = [](TfrmLoopEditor& APicker) { return APicker.exec(); };
    UpdateActions();
}

TfrmOneKeyIdentify::~TfrmOneKeyIdentify()
{
    // The view and the provider are members and are destroyed before the base class deletes the
    // child widgets. The grid outlives them for a moment, so the link is cut here first.
    UnlinkGridFromView(zqgMainEquip, zdpMainEquip.get(), FMainEquipDataView.get());
    FTxt2Expr->Dest();
}

void TfrmOneKeyIdentify::ConnectGrid()
{
    zdpMainEquip->AddField(QStringLiteral("Sno"), QStringLiteral("Sno"), zdpInteger);
    zdpMainEquip->AddField(QStringLiteral("Selected"), QStringLiteral("Selected"), zdpBoolean);
    for (const char* field : {"PictureFile", "PictureName", "CompModel", "InstallHeight", "InstallPosition", "Name", "EntName"})
        zdpMainEquip->AddField(QString::fromLatin1(field));
    // These two fields are not taken from the row object: the number follows from the row's
    // position, and the picture cell has no text because OnDrawCell paints it.
    zdpMainEquip->OnGetProviderText = [](TObject*, int ARow, const QString& AField, QString& AValue, int& AResult) {
        if (ARow < 0)
            return;
        if (AField == QLatin1String("Sno")) {
            AValue = QString::number(ARow + 1);
            AResult = 0;
        } else if (AField == QLatin1String("PictureFile")) {
            AValue.clear();
            AResult = 0;
        }
    };
    zqgMainEquip->SetFixedCols(0);
    zqgMainEquip->AddColumn(QStringLiteral("Sno"), QStringLiteral("序号"), 44)->SetCanEdit(false);
    zqgMainEquip->AddColumn(QStringLiteral("Selected"), QStringLiteral("选中"), 40, tgbsCheckBox);
    zqgMainEquip->AddColumn(QStringLiteral("PictureFile"), QStringLiteral("图例符号"), 80)->SetCanEdit(false);
    zqgMainEquip->AddColumn(QStringLiteral("PictureName"), QStringLiteral("构件名称"), 160);
    zqgMainEquip->AddColumn(QStringLiteral("CompModel"), QStringLiteral("规格型号"), 110);
    zqgMainEquip->AddColumn(QStringLiteral("InstallHeight"), QStringLiteral("安装高度(mm)"), 100);
    TZephraColumn* position = zqgMainEquip->AddColumn(QStringLiteral("InstallPosition"), QStringLiteral("安装部位"), 80, tgbsDropDown);
    position->SetDropDownRows(3);
    zqgMainEquip->AddColumn(QStringLiteral("Name"), QStringLiteral("关联构件类"), 170, tgbsEllipsis)->SetReadOnly(true);
    zqgMainEquip->AddColumn(QStringLiteral("EntName"), QStringLiteral("EntName"), 80)->SetVisible(false);
    zqgMainEquip->SetOptions(zqgMainEquip->Options() | goEditing);
    zqgMainEquip->SetDefaultRowHeight(30);
    FMainEquipDataView->SetDataObject(FOneKeyEquipList.get());
    LinkGridToView(zqgMainEquip, zdpMainEquip.get(), FMainEquipDataView.get());

    // Grid rows include the title row, so each is translated to a provider row before the lookup.
    // The handlers below copy these lambdas, which lets them work after ConnectGrid has returned.
    const auto rowOf = [this](int AGridRow) { return Row(zqgMainEquip->RawToProviderRow(AGridRow)); };
    const auto bindsPosition = [rowOf](int AGridRow) {
        TCaOneKeyEquip* row = rowOf(AGridRow);
        return row && HasInstallPosition(row->CompSet());
    };
    zqgMainEquip->OnGetCellParams = [](TZephraGrid* S, int ACol, int ARow, const QString& AField, QFont& AFont,
                                       QColor& AFontColor, QColor& ABackground) {
        ApplyGridColorRules(S, ACol, ARow, AField, AFont, AFontColor, ABackground);
    };
    zqgMainEquip->OnDrawCell = [rowOf](TZephraGrid* S, int ACol, int ARow, const QRect& ARect, TGridDrawState) {
        const TZephraColumn* column = S->GetColumn(ACol);
        TCaOneKeyEquip* row = rowOf(ARow);
        QPainter* canvas = S->Canvas();
        if (!canvas || !row || !column || column->FieldName() != QLatin1String("PictureFile"))
            return;
        // The black ground is painted even when the row has no icon, so such a cell is plain
        // black.
        canvas->fillRect(ARect, Qt::black);
        if (row->FPictureFile && !row->FPictureFile->isNull()) {
            // The icon is fitted into the cell less two pixels each way with its proportions kept:
            // in an 80 by 30 cell a square icon becomes 28 by 28 and is drawn from 14 pixels left
            // of and above the centre.
            const QImage icon = row->FPictureFile->scaled(ARect.size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            canvas->drawImage(ARect.center() - QPoint(icon.width() / 2, icon.height() / 2), icon);
        }
    };
    // This handler and the next two work as one: a row whose set has no install position
    // parameter, or that has no set, shows an empty cell, offers no drop-down and refuses editing.
    // A change to the condition belongs in bindsPosition, so that all three stay in agreement.
    zqgMainEquip->OnDrawCellText = [bindsPosition](TZephraGrid*, int, int ARow, const QString& AField, QString& AText) {
        if (AField == QLatin1String("InstallPosition") && !bindsPosition(ARow))
            AText.clear();
    };
    zqgMainEquip->OnGetCellButtonStyle = [bindsPosition](TZephraGrid*, int, int ARow, const QString& AField,
                                                         TZephraButtonStyle& AStyle) {
        if (AField == QLatin1String("InstallPosition") && !bindsPosition(ARow))
            AStyle = tgbsNone;
    };
    zqgMainEquip->OnGetCellCanEdit = [bindsPosition](TZephraGrid*, int, int ARow, const QString& AField, bool& ACanEdit) {
        if (AField == QLatin1String("InstallPosition") && !bindsPosition(ARow))
            ACanEdit = false;
    };
    zqgMainEquip->OnPickListGetOption = [](TZephraGrid*, int, int, const QString& AField, QStringList& AList, quint32& ARows) {
        if (AField == QLatin1String("InstallPosition")) {
            AList = InstallPositions;
            ARows = 3;
        }
    };
    zqgMainEquip->OnBeforeChanged = [this, rowOf](TZephraGrid*, int, int ARow, const QString& AField, const QString&,
                                                  QString& ANewValue, bool& ACanChange) {
        TCaOneKeyEquip* row = rowOf(ARow);
        if (!row)
            return;
        // A tied row must keep a name, since HandOver gives it to the project's set. An untied row
        // may be left blank; btnOKClick passes over it.
        if (AField == QLatin1String("PictureName") && row->FIsRelation && row->CompSet() && ANewValue.trimmed().isEmpty()) {
            Inform(this, QStringLiteral("构件名称不能为空！"));
            ACanChange = false;
        } else if (AField == QLatin1String("InstallHeight")) {
            double value = 0;
            // Applies to rows with or without a set: "2.5" passes, while an empty text or "2m" is
            // refused and the old height stays.
            if (ANewValue.trimmed().isEmpty() || !TryStrToFloat(ANewValue.trimmed(), value)) {
                Inform(this, QStringLiteral("安装高度只能为数字！"));
                ACanChange = false;
            }
        }
    };
    zqgMainEquip->OnAfterChanged = [this, rowOf](TZephraGrid*, int, int ARow, const QString& AField, const QString&,
                                                 const QString& ANewValue) {
        TCaOneKeyEquip* row = rowOf(ARow);
        if (!row || AField != QLatin1String("InstallPosition") || !row->FIsRelation || !row->CompSet())
            return;
        // A new position brings the height the project holds for it, if there is one; otherwise
        // the row's height stays as it was.
        QString height;
        if (InstallHeightForPosition(FProject, ANewValue, height))
            row->SetInstallHeight(height);
        zqgMainEquip->RefreshView();
    };
    zqgMainEquip->OnEditButtonClick = [this](TZephraGrid*, int, int, const QString& AField, QString& AValue, bool&) {
        if (AField != QLatin1String("Name"))
            return;
        ChooseRowCompSet();
        // The row is read again after the picker, so the cell shows the new name, or the old one
        // when the choice was cancelled.
        if (TCaOneKeyEquip* row = Row(zqgMainEquip->RawToProviderRow(zqgMainEquip->Row())))
            AValue = row->GetName();
    };
    zqgMainEquip->OnAfterSelectCell = [this](TZephraGrid*, int, int, int, int) { TakeCurrentCell(); };
    zqgMainEquip->OnMouseUp = [this](TZephraBaseGrid*, Qt::MouseButton AButton, Qt::KeyboardModifiers, int X, int Y) {
        // The selection is brought up to date before the menu opens, so the delete entry is
        // enabled according to the row just clicked.
        TakeCurrentCell();
        UpdateActions();
        if (AButton == Qt::RightButton) {
            zqgMainEquip->SetEditorMode(false);
            PopupMenu->popup(zqgMainEquip->mapToGlobal(QPoint(X, Y)));
        }
    };
}

TCaOneKeyEquip* TfrmOneKeyIdentify::Row(int ADataRow) const { return FOneKeyEquipList->GetEquip(ADataRow); }

bool TfrmOneKeyIdentify::HasInstallPosition(const TCaComponentSet* ASet)
{
    // Decided by the current template's parameters; a null set, a missing template or a missing
    // parameter list all count as "no position".
    const TCaTemplateComponent* tpl = ASet ? ASet->GetCurrentTemplate() : nullptr;
    return tpl && tpl->GetParamList() && tpl->GetParamList()->IndexOfCode(ParamCodeInstallPos) >= 0;
}

void TfrmOneKeyIdentify::InitData(TCaImageCADOper* AImage, TCaProject* APrj)
{
    FImageForm = AImage;
    // The selection points into the row list, so it is dropped before the rows are cleared.
    FSelectedSet = nullptr;
    FRowSets.clear();
    FOneKeyEquipList->Clear();
    FNameList->clear();
    FCadMainEquipment->Clear();
    FProject = APrj;
    FCompSetList = APrj ? dynamic_cast<TCaComponentSetList*>(APrj->GetComponentSetList()) : nullptr;
    FLoopList = APrj ? dynamic_cast<TCaLoopList*>(APrj->CurLoopList()) : nullptr;
    // Shows the emptied list at once, so no rows of an earlier run remain on screen if the return
    // below is taken.
    Rebind();
    if (!FLoopList)
        return;
    FillLoops();
    FillSpecs();
    // Fills the names and the entity groups by the same index; FillRows depends on name g
    // belonging to group g.
    if (FImageForm)
        FImageForm->CollectFitInsert(*FNameList, *FCadMainEquipment);
    FillRows(*FNameList);
    Rebind();
    // Grid row 0 is the title, so the first data row is 1; with an empty list the title row
    // becomes current.
    zqgMainEquip->SetRow(FOneKeyEquipList->Count() > 0 ? 1 : 0);
    zqgMainEquip->SetCol(1);
    TakeCurrentCell();
    UpdateActions();
}

void TfrmOneKeyIdentify::FillLoops()
{
    QStringList codes, idPaths;
    FLoopList->GetRecordList(codes, idPaths);
    cbLoop->clear();
    cbLoop->addItems(codes);
    const auto* current = dynamic_cast<TCaLoop*>(FLoopList->GetCurLoop());
    // The two lists run in parallel, so the place of the ID path is also the place of the shown
    // text. An unknown path gives -1 and an empty box.
    cbLoop->setCurrentIndex(current ? int(idPaths.indexOf(current->GetIDPath())) : -1);
}

void TfrmOneKeyIdentify::FillSpecs()
{
    QStringList specs = FixedSpecs;
    // Either store may be null; the loop condition then skips it.
    for (TCaComponentStore* store : {CurSysCompStore(), CurUserCompStore()})
        for (int i = 0; store && i < store->Count(); ++i)
            if (const TCaSysComponentSet* set = store->GetSet(i); set && !FixedSpecs.contains(set->GetCompSpec()))
                specs << set->GetCompSpec();
    cbbSpec->clear();
    cbbSpec->addItems(specs);
    cbbSpec->setCurrentIndex(FProject ? int(specs.indexOf(FProject->GetCurPrjSpec())) : -1);
}

void TfrmOneKeyIdentify::FillRows(const QStringList& ANames)
{
    QList<QImage>& icons = FCadMainEquipment->BitmapList();
    icons.clear();
    QList<QList<TObject*>>& groups = FCadMainEquipment->FInsertList;
    // Each group gets an entry, a null image where none can be drawn, so that icons and groups
    // keep the same index.
    for (const QList<TObject*>& group : groups) {
        const auto* first = group.isEmpty() ? nullptr : dynamic_cast<const TsgDXFEntity*>(group.first());
        std::unique_ptr<QImage> icon = first && FImageForm ? FImageForm->CreateBitmapIcon(first) : nullptr;
        icons << (icon ? *icon : QImage());
    }
    TCaHashTableObject* index = FCompSetList ? FCompSetList->GetMainEquipHashTableList() : nullptr;
    std::vector<int> bound, unbound;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        auto row = std::make_unique<TCaOneKeyEquip>();
        const auto* insert = groups[g].isEmpty() ? nullptr : dynamic_cast<const TsgDXFInsert*>(groups[g].first());
        bool fromAttrib = false;
        row->SetPictureName(insert ? TCaImageCADOper::GetInsertEntityInfo(insert, fromAttrib) : ANames.value(g));
        row->SetEntName(insert ? TCaImageCADOper::InsertBlockName(insert) : ANames.value(g));
        // The raw pointer is taken before the move, because the list owns the row afterwards.
        TCaOneKeyEquip* added = row.get();
        if (FOneKeyEquipList->Add(std::move(row)) < 0)
            continue;
        auto* set = index ? dynamic_cast<TCaComponentSet*>(index->Find(added->GetEntName())) : nullptr;
        // A hit in the block name index counts only while the set is still in the project's list.
        if (set && FCompSetList->IndexOf(set) >= 0) {
            std::unique_ptr<TCaComponentSet> copy = WorkingCopy(set);
            if (HasInstallPosition(copy.get()))
                copy->NotifyUpdateInstallPosHeight();
            // For a known block the name of its set replaces the one read from the drawing.
            added->SetPictureName(copy->GetName());
            Bind(added, std::move(copy));
            bound.push_back(int(g));
        } else {
            unbound.push_back(int(g));
        }
    }
    // Bound rows first, each kind in its order; groups and icons move with their rows.
    std::vector<int> order = bound;
    // With groups 1 and 3 tied out of 0 to 3, the order becomes 1, 3, 0, 2.
    order.insert(order.end(), unbound.begin(), unbound.end());
    QList<QList<TObject*>> movedGroups;
    QList<QImage> movedIcons;
    QStringList movedNames;
    std::vector<TObject*> rows;
    for (int g : order) {
        movedGroups << groups[g];
        movedIcons << icons[g];
        movedNames << FNameList->value(g);
        rows.push_back(FOneKeyEquipList->GetItem(g));
    }
    // Rows are taken out without being destroyed and put back in the new order. FRowSets is keyed
    // by row address, so the same objects have to return.
    for (TObject* row : rows)
        FOneKeyEquipList->Extract(row);
    for (TObject* row : rows)
        FOneKeyEquipList->Add(row);
    groups = movedGroups;
    icons = movedIcons;
    *FNameList = movedNames;
    // The pointers aim into the icon list itself, so they can be set only after it has its final
    // content; any later change to that list calls for setting them again.
    for (int i = 0; i < FOneKeyEquipList->Count(); ++i)
        Row(i)->FPictureFile = &icons[i];
}

// Gives a row its own set to work on. The origin's ID path is noted in the copy: btnOKClick reads
// it to tell copies from new sets, and HandOver to find the project set to update.
std::unique_ptr<TCaComponentSet> TfrmOneKeyIdentify::WorkingCopy(TCaComponentSet* AProjectSet) const
{
    auto copy = std::make_unique<TCaComponentSet>();
    copy->SetOwner(AProjectSet->GetOwner());
    copy->AssignWithoutItem(AProjectSet);
    copy->SetOneKeyIdentifyIDpath(AProjectSet->GetIDPath());
    return copy;
}

// The row gets a plain pointer while FRowSets owns the set. The row is turned to the new set
// before the map assignment destroys the old one, and the pointer is read before the move empties
// ASet. A null set unties the row.
void TfrmOneKeyIdentify::Bind(TCaOneKeyEquip* ARow, std::unique_ptr<TCaComponentSet> ASet)
{
    ARow->SetCompSet(ASet.get());
    ARow->FIsRelation = ASet != nullptr;
    FRowSets[ARow] = std::move(ASet);
}

// Ties a set but keeps what the row already says. ASet must not be null, as its name is used when
// the row has none.
void TfrmOneKeyIdentify::BindKeepingRowValues(TCaOneKeyEquip* ARow, std::unique_ptr<TCaComponentSet> ASet)
{
    // Read before Bind, while the row still has its former set.
    const QString model = ARow->GetCompModel();
    const QString height = ARow->GetInstallHeight();
    const QString position = ARow->GetInstallPosition();
    TCaComponentSet* set = ASet.get();
    Bind(ARow, std::move(ASet));
    if (ARow->GetPictureName().trimmed().isEmpty())
        ARow->SetPictureName(set->GetName());
    // Clearing first makes the second call a real change even when the row already held the same
    // text. An empty value is not pushed, so it cannot overwrite what the set brings.
    if (!model.isEmpty()) {
        ARow->SetCompModel(QString());
        ARow->SetCompModel(model);
    }
    if (!height.isEmpty()) {
        ARow->SetInstallHeight(QString());
        ARow->SetInstallHeight(height);
    }
    if (!position.isEmpty()) {
        ARow->SetInstallPosition(QString());
        ARow->SetInstallPosition(position);
    }
}

// Needed after rows are added, removed or tied to other sets: the view takes the list again, the
// provider binds anew and the grid repaints.
void TfrmOneKeyIdentify::Rebind()
{
    FMainEquipDataView->SetDataObject(FOneKeyEquipList.get());
    zdpMainEquip->DataBind();
    zqgMainEquip->RefreshView();
}

void TfrmOneKeyIdentify::GoToTitleRow()
{
    zqgMainEquip->SetRow(0);
    // The title row is fixed: the rows below it stay in view under it.
    if (zqgMainEquip->TopRow() < zqgMainEquip->FixedRows())
        zqgMainEquip->SetTopRow(zqgMainEquip->FixedRows());
    // The title row stands for "nothing selected". Dropping the pointer here keeps it from
    // outliving a row that has just been deleted.
    FSelectedRow = 0;
    FSelectedSet = nullptr;
}

void TfrmOneKeyIdentify::TakeCurrentCell()
{
    FSelectedRow = zqgMainEquip->Row();
    FSelectedCol = zqgMainEquip->Col();
    // Row 0 is the title and gives no selection; data rows start at 1.
    FSelectedSet = FSelectedRow >= 1 ? Row(zqgMainEquip->RawToProviderRow(FSelectedRow)) : nullptr;
    UpdateActions();
}

void TfrmOneKeyIdentify::UpdateActions()
{
    // One ticked row is enough, so the loop stops at the first. Without ticks, the current row
    // keeps deletion possible.
    bool ticked = false;
    for (int i = 0; i < FOneKeyEquipList->Count() && !ticked; ++i)
        ticked = Row(i)->GetSelected();
    actDeleteRow->setEnabled(ticked || FSelectedSet);
}

void TfrmOneKeyIdentify::ChooseRowCompSet()
{
    TCaOneKeyEquip* row = Row(zqgMainEquip->RawToProviderRow(zqgMainEquip->Row()));
    if (!row || !FProject)
        return;
    TfrmLoopEditor picker(this);
    const TCaComponentSet* bound = row->CompSet();
    // A tied row opens the picker at its set's specialty, category and subclass; an untied one
    // opens at all specialties with no category.
    picker.InitData(FProject, bound ? bound->GetCompSpec() : AllSpecs, bound ? bound->GetCompCategory() : QString(),
                    bound ? bound->GetCompSubClass() : QString(), false);
    if (OnShowPicker(picker) != QDialog::Accepted)
        return;
    auto* chosen = dynamic_cast<TCaComponentSet*>(picker.CompSet());
    // A set made in the picker has to be taken over before the picker goes out of scope. When
    // there is one, it wins over the chosen pointer.
    std::unique_ptr<TCaComponentSet> made = picker.TakeCompSet();
    if (made)
        chosen = nullptr;
    BindChosenSet(row, chosen, std::move(made));
}

// Takes either a project set, which is copied, or a new set, which is owned from here on. With
// neither, or with a chosen set of path "0" and no new one, the row stays as it is.
void TfrmOneKeyIdentify::BindChosenSet(TCaOneKeyEquip* ARow, TCaComponentSet* AChosen, std::unique_ptr<TCaComponentSet> ANew)
{
    if (!ARow)
        return;
    if (AChosen && AChosen->GetIDPath() != QLatin1String("0")) {
        std::unique_ptr<TCaComponentSet> copy = WorkingCopy(AChosen);
        Bind(ARow, std::move(copy));
        // A project set brings its own name, unlike a new set, where the name, model, height and
        // position already typed in the row are kept.
        ARow->SetPictureName(AChosen->GetName());
    } else if (ANew) {
        if (FCompSetList && !ANew->GetOwner())
            ANew->SetOwner(FCompSetList);
        BindKeepingRowValues(ARow, std::move(ANew));
    } else {
        return;
    }
    // Runs after the tie in both cases, because the height is worked out by the set and then shown
    // in the row.
    if (TCaComponentSet* set = ARow->CompSet(); HasInstallPosition(set)) {
        set->NotifyUpdateInstallPosHeight();
        ARow->SetInstallHeight(set->GetInstallHeight());
    }
    Rebind();
}

void TfrmOneKeyIdentify::actAutoBindCompSetExecute()
{
    if (!Ask(this, QStringLiteral("自动关联所选关联专业的构件类，是否关联？")))
        return;
    GoToTitleRow();
    const QString spec = cbbSpec->currentText();
    TCaComponentStore* store = CurSysCompStore();
    FTxt2Expr->ClearItems();
    try {
        FTxt2Expr->InitData(QStringLiteral("ComponentSet"), spec);
        for (int i = 0; i < FOneKeyEquipList->Count(); ++i) {
            TCaOneKeyEquip* row = Row(i);
            // Rows already tied keep their set, so running the command again only works on the
            // ones still open.
            if (row->FIsRelation && row->CompSet())
                continue;
            const QString legend = row->GetPictureName();
            TCaComponentSet* project = nullptr;
            // A project set with exactly the legend's name is preferred to the system store, and
            // the first match ends the search. With all specialties chosen, the name alone
            // decides.
            for (int k = 0; FCompSetList && k < FCompSetList->Count() && !project; ++k) {
                TCaComponentSet* set = FCompSetList->GetSet(k);
                if (set->GetName() == legend && (spec == AllSpecs || set->GetCompSpec() == spec))
                    project = set;
            }
            if (project) {
                Bind(row, WorkingCopy(project));
                continue;
            }
            QString className;
            // The rules turn the legend into a class name. If they yield none, if there is no
            // store, or if the store lacks that name for the specialty, the row stays untied.
            FTxt2Expr->Transfer(legend, className);
            const int found = store && !className.isEmpty() ? store->IndexOfNameAndSpec(className, spec) : -1;
            if (found < 0)
                continue;
            auto set = std::make_unique<TCaComponentSet>();
            set->SetOwner(FCompSetList);
            // The store's set is copied into a new one, so the row's changes do not reach the
            // store.
            set->AssignSysCompSet(store->GetSet(found));
            set->SetCompColor(qint32(TColorBuild::GetRandomColor()));
            BindKeepingRowValues(row, std::move(set));
        }
    } catch (const ECaException& e) {
        // A rule file that is damaged or a rule that does not compile or runs too long: shown
        // once, and the rows bound before it stay.
        Inform(this, e.Message());
    }
    Rebind();
}

// Removes one index from the four parallel lists together; leaving one out would give later rows
// the wrong name, group or icon.
void TfrmOneKeyIdentify::RemoveRow(int ADataRow)
{
    TCaOneKeyEquip* row = Row(ADataRow);
    if (!row)
        return;
    // Done while the row still exists, since its address is the key; an entry left behind would
    // refer to a deleted row.
    FRowSets.erase(row);
    FCadMainEquipment->FInsertList.removeAt(ADataRow);
    FNameList->removeAt(ADataRow);
    FOneKeyEquipList->Delete(ADataRow);
    // The icons move in the list, so every row takes its icon again.
    FCadMainEquipment->BitmapList().removeAt(ADataRow);
    // After row 1 of 0 to 3 is removed, the old row 2 is row 1 and its image is at index 1.
    for (int i = 0; i < FOneKeyEquipList->Count(); ++i)
        Row(i)->FPictureFile = &FCadMainEquipment->BitmapList()[i];
}

void TfrmOneKeyIdentify::actDeleteRowExecute()
{
    QList<int> ticked;
    for (int i = 0; i < FOneKeyEquipList->Count(); ++i)
        if (Row(i)->GetSelected())
            ticked << i;
    // The current row matters only when nothing is ticked; with ticks present, just the ticked
    // rows are removed.
    const int current = FSelectedSet ? FOneKeyEquipList->IndexOf(FSelectedSet) : -1;
    if (ticked.isEmpty() && current < 0) {
        Inform(this, QStringLiteral("请选择要删除的记录！"));
        return;
    }
    if (ticked.isEmpty()) {
        if (!Ask(this, QStringLiteral("确定删除?")))
            return;
        RemoveRow(current);
    } else {
        if (!Ask(this, QStringLiteral("确定删除？")))
            return;
        // From the last to the first, so the remaining indexes stay valid: with 1 and 3 ticked,
        // removing 3 leaves 1 in place, while removing 1 first would turn 3 into 2.
        for (qsizetype i = ticked.size() - 1; i >= 0; --i)
            RemoveRow(ticked[i]);
    }
    // Clears the selection, which may point at a row deleted above, before the grid is bound
    // again.
    GoToTitleRow();
    Rebind();
    TakeCurrentCell();
}

void TfrmOneKeyIdentify::btnOKClick()
{
    const QString text = cbLoop->currentText();
    // With no system number selected the dialog simply stays open.
    if (text.isEmpty())
        return;
    // Items read specialty, slash, code; the cut is at the first slash, so "A/B/1" gives "B/1".
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    const QString code = slash < 0 ? text : text.mid(slash + 1);
    if (FLoopList) {
        TObject* loop = FLoopList->GetLoopByFullLoopCode(code);
        // Takes effect before the name checks, so the project's current system has changed even if
        // those checks keep the dialog open.
        if (loop != FLoopList->GetCurLoop())
            FLoopList->SetCurLoop(loop);
    }
    // checkedId is -1 when no button is checked, which counts as the whole sheet.
    FDistinguishMode = RadioGroup->checkedId() < 0 ? 0 : RadioGroup->checkedId();
    FIsDuplicate = CheckBox->isChecked();

    // Two checks on the names of tied rows: repeated holds rows that share a name with another
    // tied row, clashes holds rows whose new set would take the name of a project set of the same
    // specialty.
    QList<int> repeated, clashes;
    const int count = FOneKeyEquipList->Count();
    for (int i = 0; i < count; ++i) {
        TCaOneKeyEquip* row = Row(i);
        const QString name = row->GetPictureName();
        if (!row->CompSet() || name.trimmed().isEmpty())
            continue;
        bool twice = false;
        // Each row is compared with all the others, so both partners are reported: the same name
        // in rows 0 and 2 gives "1,3" in the message.
        for (int k = 0; k < count && !twice; ++k)
            twice = k != i && Row(k)->CompSet() && Row(k)->GetPictureName() == name;
        if (twice) {
            repeated << i;
            continue;
        }
        // A copy of a project set carries a path and may bear that set's name; without this test
        // it would clash with its own origin.
        if (!row->CompSet()->GetOneKeyIdentifyIDpath().isEmpty() || !FCompSetList)
            continue;
        for (int k = 0; k < FCompSetList->Count(); ++k) {
            const TCaComponentSet* set = FCompSetList->GetSet(k);
            if (!set->GetName().isEmpty() && set->GetName() == name && set->GetCompSpec() == row->CompSet()->GetCompSpec()) {
                clashes << i;
                break;
            }
        }
    }
    // Clashes are reported only once no repeated names are left.
    const QList<int>& findings = !repeated.isEmpty() ? repeated : clashes;
    if (!findings.isEmpty()) {
        Inform(this, QStringLiteral("行 ") + RowNumbers(findings)
                         + (!repeated.isEmpty() ? QStringLiteral(" 的构件名称重复，请修改！")
                                                : QStringLiteral(" 的构件名称和工程中已有的构件重名，请修改！")));
        // Ticking the rows marks them for the user and also makes them the ones the delete action
        // would remove.
        for (int r : findings)
            Row(r)->SetSelected(true);
        GoToTitleRow();
        zqgMainEquip->RefreshView();
        UpdateActions();
        return;
    }
    // Project sets are changed only from here on, after both checks have passed.
    HandOver();
    FAccepting = true;
    accept();
    FAccepting = false;
}

// Moves the rows' sets into the project, by updating the origin of a copy or by adding the set,
// and keeps the index from block name to set in step. No row has a set afterwards.
void TfrmOneKeyIdentify::HandOver()
{
    if (!FCompSetList || !FProject)
        return;
    TCaHashTableObject* index = FCompSetList->GetMainEquipHashTableList();
    QStringList handedPaths;
    for (int i = 0; i < FOneKeyEquipList->Count(); ++i) {
        TCaOneKeyEquip* row = Row(i);
        auto owned = FRowSets.find(row);
        if (!row->CompSet() || owned == FRowSets.end() || !owned->second)
            continue;
        // Ownership leaves the map here: an updated origin lets this set go at the end of the
        // pass, an added one is handed to the project list.
        std::unique_ptr<TCaComponentSet> set = std::move(owned->second);
        const QString block = row->GetEntName();
        const QString path = set->GetOneKeyIdentifyIDpath();
        TCaComponentSet* target = nullptr;
        // The first row with a given path updates the origin. If two rows are copies of the same
        // set, the second is added as a set under its own name, so it does not overwrite the
        // first.
        if (!path.isEmpty() && !handedPaths.contains(path))
            target = dynamic_cast<TCaComponentSet*>(FProject->FindItemByIDPath(path));
        if (target) {
            handedPaths << path;
            target->AssignAttributeAsOneKey(set.get());
            const QString recorded = target->GetRelatedInsertName();
            // The set was recorded under another block. Any entry for this block is removed first,
            // so that the block leads to target; the entry under the recorded name is not touched
            // here.
            if (!recorded.isEmpty() && recorded != block) {
                index->Remove(block);
                target->SetRelatedInsertName(block);
                index->Add(block, target);
            } else if (recorded.isEmpty()) {
                target->SetRelatedInsertName(block);
                // A block that is already indexed keeps its entry.
                if (!index->Find(block))
                    index->Add(block, target);
            }
        } else {
            if (!path.isEmpty())
                handedPaths << path;
            // The path served only to find the origin, so it is cleared before the set joins the
            // project.
            set->SetOneKeyIdentifyIDpath(QString());
            set->SetName(row->GetPictureName());
            // The result may be an existing set the new one was merged into, so the code goes on
            // with target and no longer uses set.
            target = FCompSetList->AddOrMergeCompSet(std::move(set));
            if (!target)
                continue;
            target->SetRelatedInsertName(block);
            if (!index->Find(block))
                index->Add(block, target);
        }
        // The row lets go of its set before the values are read, as that set now belongs to the
        // project list or is about to be destroyed.
        row->SetCompSet(nullptr);
        target->SetName(row->GetPictureName());
        target->SetCompModel(row->GetCompModel());
        target->SetInstallHeight(row->GetInstallHeight());
        target->SetInstallPosition(row->GetInstallPosition());
    }
    // Sets not handed over are destroyed here, and the loop then clears the rows' pointers to
    // them.
    FRowSets.clear();
    for (int i = 0; i < FOneKeyEquipList->Count(); ++i)
        Row(i)->SetCompSet(nullptr);
}

void TfrmOneKeyIdentify::done(int r)
{
    // Cancel, Esc and the title bar's close button all arrive here through reject(). Returning
    // without the base call keeps the dialog open; a dialog that is not visible is closed without
    // a question.
    if (r != QDialog::Accepted && !FAccepting && isVisible()
        && !Ask(this, QStringLiteral("确定要退出一键识别设备窗体？")))
        return;
    QDialog::done(r);
}
