#include "Forms/bills/unFrmQuotaAdjust.h"
#include "BusiModel/bills/unCaAdjust.h"
#include "BusiModel/bills/unCaListing.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/bills/unFrmSelQDDEGrids.h"
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString AutoType = QStringLiteral("A");

double Number(const QString& AText)
{
    double v = 0;
    return TryStrToFloat(AText, v) ? v : 0;
}

bool IsAuto(const TCaAdjustList* AList, int AIndex)
{
    return AIndex >= 0 && AIndex < AList->Count() && AList->Item(AIndex)->GetAdjustType() == AutoType;
}

// The first and last index of the "A" block; false without one.
bool AutoBlock(const TCaAdjustList* AList, int& AFirst, int& ALast)
{
    AFirst = ALast = -1;
    for (int i = 0; i < AList->Count(); ++i)
        if (IsAuto(AList, i)) {
            if (AFirst < 0)
                AFirst = i;
            ALast = i;
        }
    return AFirst >= 0;
}

void Append(TCaAdjustList* AList, std::unique_ptr<TCaAdjust> AEntry)
{
    AEntry->SetOwner(AList);
    (void)AList->Add(std::move(AEntry));
}

} // namespace

TFrmQuotaAdjust::TFrmQuotaAdjust(QWidget* AParent)
    : QDialog(AParent), FTempAdjustList(std::make_unique<TCaAdjustList>()),
      FStdAdjustProvider(std::make_unique<TZephraDataProvider>(QStringLiteral("zdpStdAdjust"), QStringLiteral("FrmQuotaAdjust"))),
      FStdAdjustVeiw(std::make_unique<TPlainDataView>())
{
    setObjectName(QStringLiteral("FrmQuotaAdjust"));
    setWindowTitle(QStringLiteral("定额设置"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top, 1);

    grpAdjust = new QGroupBox(QStringLiteral("换算"), this);
    grpAdjust->setObjectName(QStringLiteral("grpAdjust"));
    auto* left = new QVBoxLayout(grpAdjust);
    grpAutoAdjust = new QGroupBox(QStringLiteral("自动换算"), grpAdjust);
    grpAutoAdjust->setObjectName(QStringLiteral("grpAutoAdjust"));
    grpAutoAdjust->setFixedHeight(81);
    lblQuotaName = new QLabel(grpAutoAdjust);
    lblQuotaName->setObjectName(QStringLiteral("lblQuotaName"));
    lblQuotaName->move(8, 22);
    btnAdd = new QPushButton(QStringLiteral("添加"), grpAutoAdjust);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setGeometry(226, 46, 60, 24);
    left->addWidget(grpAutoAdjust);
    grpStdAdjust = new QGroupBox(QStringLiteral("肯定型换算"), grpAdjust);
    grpStdAdjust->setObjectName(QStringLiteral("grpStdAdjust"));
    auto* stdLayout = new QVBoxLayout(grpStdAdjust);
    zqgStdAdjust = NewProviderGrid(grpStdAdjust, "zqgStdAdjust", *FStdAdjustProvider, *FStdAdjustVeiw,
                                   {{"Name", "名称", 180, true, false}, {"Expr", "公式", 140, true, false}});
    stdLayout->addWidget(zqgStdAdjust);
    left->addWidget(grpStdAdjust, 1);
    top->addWidget(grpAdjust, 3);

    grpAdjustList = new QGroupBox(QStringLiteral("换算列表"), this);
    grpAdjustList->setObjectName(QStringLiteral("grpAdjustList"));
    auto* right = new QVBoxLayout(grpAdjustList);
    RzListBox1 = new QListWidget(grpAdjustList);
    RzListBox1->setObjectName(QStringLiteral("RzListBox1"));
    right->addWidget(RzListBox1, 1);
    auto* moves = new QHBoxLayout;
    btnDelete = new QPushButton(QStringLiteral("删除"), grpAdjustList);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnMoveDown = new QPushButton(QStringLiteral("下移"), grpAdjustList);
    btnMoveDown->setObjectName(QStringLiteral("btnMoveDown"));
    btnMoveUP = new QPushButton(QStringLiteral("上移"), grpAdjustList);
    btnMoveUP->setObjectName(QStringLiteral("btnMoveUP"));
    for (QPushButton* b : {btnDelete, btnMoveDown, btnMoveUP})
        moves->addWidget(b);
    right->addLayout(moves);
    RzRgMainEquip = new QGroupBox(QStringLiteral("主材设备"), grpAdjustList);
    RzRgMainEquip->setObjectName(QStringLiteral("RzRgMainEquip"));
    auto* radios = new QHBoxLayout(RzRgMainEquip);
    FMainEquipGroup = new QButtonGroup(this);
    int id = 0;
    for (const QString& text : {QStringLiteral("主材"), QStringLiteral("设备"), QStringLiteral("无")}) {
        auto* radio = new QRadioButton(text, RzRgMainEquip);
        FMainEquipGroup->addButton(radio, id++);
        radios->addWidget(radio);
        MainEquipItems.push_back(radio);
    }
    right->addWidget(RzRgMainEquip);
    top->addWidget(grpAdjustList, 2);

    auto* bottom = new QHBoxLayout;
    lblNote = new QLabel(QStringLiteral(" 注：双击肯定型换算列表，添加肯定型换算。"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    bottom->addWidget(lblNote, 1);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    layout->addLayout(bottom);

    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnMoveUP, &QPushButton::clicked, this, [this] { btnMoveUPClick(); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { btnMoveDownClick(); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(RzListBox1, &QListWidget::currentRowChanged, this, [this](int) { UpdateButtons(); });
    zqgStdAdjust->OnDblClick = [this](TZephraBaseGrid*) { zqgStdAdjustDblClick(); };
    resize(620, 413);
}

TFrmQuotaAdjust::~TFrmQuotaAdjust() { UnlinkGrids({{zqgStdAdjust, FStdAdjustProvider.get(), FStdAdjustVeiw.get()}}); }

void TFrmQuotaAdjust::InitData(TCaQuota* AQuota)
{
    FQuota = AQuota;
    FTempAdjustList->Clear();
    if (!AQuota)
        return;
    FTempAdjustList->Assign(AQuota->AdjustList());
    RefreshList(0);
    Rebind(zqgStdAdjust, *FStdAdjustProvider, *FStdAdjustVeiw, AQuota->StdAdjustList());

    TCaAutoAdjustList* autos = AQuota->AutoAdjustList();
    const int n = autos ? autos->Count() : 0;
    grpAutoAdjust->setVisible(n > 0);
    if (n > 0) {
        lblQuotaName->setText(AQuota->GetName());
        lblQuotaName->adjustSize();
        for (int i = 0; i < n; ++i) {
            const auto* a = static_cast<const TCaAutoAdjust*>(autos->GetItem(i));
            auto* label = new QLabel(a->GetName(), grpAutoAdjust);
            label->adjustSize();
            label->move(32, 51 + 30 * i);
            auto* edit = new QLineEdit(a->GetBase(), grpAutoAdjust);
            edit->setObjectName(QStringLiteral("edtAutoAdjust%1").arg(i));
            edit->setProperty("tag", i);
            edit->setGeometry(label->x() + label->width() + 2, 48 + 30 * i, 30, 21);
            auto* units = new QLabel(a->GetUnits(), grpAutoAdjust);
            units->adjustSize();
            units->move(edit->x() + edit->width() + 2, 51 + 30 * i);
            AutoLabels.push_back(label);
            AutoEdits.push_back(edit);
            AutoUnits.push_back(units);
        }
        grpAutoAdjust->setFixedHeight(81 + 30 * (n - 1));
        resize(width(), 413 + 30 * (n - 1));
    }
    const QString mark = AQuota->GetMainEquipInfo();
    int item = 2;
    for (int i = 0; i < 2; ++i)
        if (MainEquipItems[size_t(i)]->text() == mark)
            item = i;
    MainEquipItems[size_t(item)]->setChecked(true);
}

int TFrmQuotaAdjust::MainEquipIndex() const { return FMainEquipGroup->checkedId() < 0 ? 2 : FMainEquipGroup->checkedId(); }

bool TFrmQuotaAdjust::HasAutoEntry(const TCaAdjustList* AList)
{
    int first = 0, last = 0;
    return AutoBlock(AList, first, last);
}

QString TFrmQuotaAdjust::EntryText(const TCaAdjust* AEntry)
{
    if (AEntry->GetAdjustType() != AutoType)
        return AEntry->GetName() + QLatin1Char(' ') + AEntry->GetExpr();
    const double input = Number(AEntry->GetInput()), base = Number(AEntry->GetBase());
    double effective = input;
    if (AEntry->GetMode() == QStringLiteral("靠上取整"))
        effective = std::ceil(input);
    else if (AEntry->GetMode() == QStringLiteral("四舍五入"))
        effective = RoundTo(input, 0);
    const double delta = Number(AEntry->GetDelta());
    const bool below = input < base;
    const double steps = (below ? base - effective : effective - base) / delta;
    return (below ? QStringLiteral("自动换算：-") : QStringLiteral("自动换算：+")) + AEntry->GetExpr() + QLatin1Char('*') +
           FloatToStr(steps);
}

void TFrmQuotaAdjust::RefreshList(int ASelection)
{
    RzListBox1->clear();
    for (int i = 0; i < FTempAdjustList->Count(); ++i)
        RzListBox1->addItem(EntryText(FTempAdjustList->Item(i)));
    if (ASelection >= 0 && ASelection < RzListBox1->count())
        RzListBox1->setCurrentRow(ASelection);
    btnAdd->setEnabled(!HasAutoEntry(FTempAdjustList.get()));
    UpdateButtons();
}

void TFrmQuotaAdjust::UpdateButtons()
{
    const int i = RzListBox1->currentRow(), n = RzListBox1->count();
    const bool selected = i >= 0 && i < n;
    btnDelete->setEnabled(selected);
    btnMoveUP->setEnabled(selected && n > 1 && i > 0);
    btnMoveDown->setEnabled(selected && n > 1 && i < n - 1);
}

void TFrmQuotaAdjust::btnAddClick()
{
    if (!FQuota)
        return;
    for (QLineEdit* edit : AutoEdits) {
        double v = 0;
        const char* refusal = !TryStrToFloat(edit->text(), v) ? "请输入数字！" : v <= 0 ? "请输入大于零的数字！" : nullptr;
        if (refusal) {
            (void)MessageDlg(QString::fromUtf8(refusal), mtInformation, MsgDlgButtons({mbOK}));
            edit->setFocus();
            return;
        }
    }
    TCaAutoAdjustList* autos = FQuota->AutoAdjustList();
    int appended = -1;
    for (QLineEdit* edit : AutoEdits) {
        auto* a = static_cast<TCaAutoAdjust*>(autos->GetItem(edit->property("tag").toInt()));
        if (!a)
            continue;
        a->SetInput(edit->text());
        const double input = Number(a->GetInput()), base = Number(a->GetBase());
        if (input == base || (input < base && !a->GetMinus()))
            continue;
        auto entry = std::make_unique<TCaAdjust>();
        entry->AssignAutoAdjust(a);
        Append(FTempAdjustList.get(), std::move(entry));
        appended = FTempAdjustList->Count() - 1;
    }
    RefreshList(appended >= 0 ? appended : 0);
}

void TFrmQuotaAdjust::zqgStdAdjustDblClick()
{
    auto* picked = dynamic_cast<TCaStdAdjust*>(FStdAdjustProvider->GetRowDataObj(zqgStdAdjust->RawToProviderRow(zqgStdAdjust->Row())));
    if (!picked)
        return;
    auto entry = std::make_unique<TCaAdjust>();
    entry->AssignStdAdjust(picked);
    Append(FTempAdjustList.get(), std::move(entry));
    RefreshList(FTempAdjustList->Count() - 1);
}

int TFrmQuotaAdjust::DeleteEntry(TCaAdjustList* AList, int AIndex)
{
    if (AIndex < 0 || AIndex >= AList->Count())
        return AIndex;
    int selection = AIndex;
    if (IsAuto(AList, AIndex)) {
        int first = 0, last = 0;
        (void)AutoBlock(AList, first, last);
        for (int i = AList->Count() - 1; i >= 0; --i)
            if (IsAuto(AList, i))
                AList->Delete(i);
        selection = first;
    } else {
        AList->Delete(AIndex);
    }
    if (selection == AList->Count())
        --selection;
    return selection;
}

int TFrmQuotaAdjust::MoveEntryUp(TCaAdjustList* AList, int AIndex)
{
    if (AIndex <= 0 || AIndex >= AList->Count())
        return AIndex;
    int first = 0, last = 0;
    const bool block = AutoBlock(AList, first, last);
    if (!IsAuto(AList, AIndex)) {
        if (IsAuto(AList, AIndex - 1) && block) {
            AList->Move(AIndex, first);
            return first;
        }
        AList->Move(AIndex, AIndex - 1);
        return AIndex - 1;
    }
    if (first == 0)
        return AIndex;
    AList->Move(first - 1, last);
    return first - 1;
}

int TFrmQuotaAdjust::MoveEntryDown(TCaAdjustList* AList, int AIndex)
{
    if (AIndex < 0 || AIndex >= AList->Count() - 1)
        return AIndex;
    int first = 0, last = 0;
    const bool block = AutoBlock(AList, first, last);
    if (!IsAuto(AList, AIndex)) {
        if (IsAuto(AList, AIndex + 1) && block) {
            AList->Move(AIndex, last);
            return last;
        }
        AList->Move(AIndex, AIndex + 1);
        return AIndex + 1;
    }
    if (last == AList->Count() - 1)
        return AIndex;
    AList->Move(last + 1, first);
    return last + 1;
}

void TFrmQuotaAdjust::btnDeleteClick() { RefreshList(DeleteEntry(FTempAdjustList.get(), RzListBox1->currentRow())); }

void TFrmQuotaAdjust::btnMoveUPClick() { RefreshList(MoveEntryUp(FTempAdjustList.get(), RzListBox1->currentRow())); }

void TFrmQuotaAdjust::btnMoveDownClick() { RefreshList(MoveEntryDown(FTempAdjustList.get(), RzListBox1->currentRow())); }

QString TFrmQuotaAdjust::AdjustedName(const QString& AOrigName, const TCaAdjustList* AList)
{
    QString name = AOrigName;
    for (int i = 0; AList && i < AList->Count(); ++i) {
        const TCaAdjust* a = AList->Item(i);
        if (a->GetAdjustType() != AutoType)
            continue;
        if (!a->GetBeforeName().isEmpty())
            name.replace(a->GetBeforeName(), a->GetAfterName());
        else
            name += QLatin1Char(' ') + a->GetAfterName();
        name.replace(QStringLiteral("{d}"), a->GetInput());
    }
    return name;
}
