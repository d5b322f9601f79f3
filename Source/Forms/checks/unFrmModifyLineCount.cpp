/*
 * Lets the user derive a component class from a given one by editing its wire and conduit values.
 * InitData has to run first: it keeps the source class, looks through its first template for the
 * wire and conduit sub-components and remembers their names. The OK button checks the entries in
 * btnOkClick; CreateSameKindCompSet then changes a copy of the source, generates a name for it,
 * and gives the path of a matching class in the project or of the copy added there. The remembered
 * names tie the copy's sub-components to the edits.
 */
#include "Forms/checks/unFrmModifyLineCount.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/component_sets/unCaTemplateParamList.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/expressions/unComponentNameGenerator.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unCaProjectIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Compared with QString::size(), which counts UTF-16 units: 15 pass, 16 are refused. The messages
// in btnOkClick state the number as text and have to change with it.
constexpr int MaxEntryLength = 15;

// A missing parameter reads as an empty string, so the edit filled from it stays blank and
// btnOkClick asks for a value.
QString ResultOf(TCaBaseComponent* AComp, const QString& AKeyWord)
{
    TCaCompParam* p = AComp->GetParamList()->GetItemByKeyWord(AKeyWord);
    return p ? p->GetParamResult() : QString();
}

// A sub-component without the parameter is left as it is; the parameter is not added.
void SetExprOf(TCaBaseComponent* AComp, const QString& AKeyWord, const QString& AExpr)
{
    if (TCaCompParam* p = AComp->GetParamList()->GetItemByKeyWord(AKeyWord))
        p->SetParamExpr(AExpr);
}

// Items that are not a TCaBaseComponent are skipped, so AProc gets a non-null pointer.
template <class F> void ForEachSubComp(TCaTemplateComponent* ATemplate, F AProc)
{
    for (int i = 0; i < ATemplate->Count(); ++i)
        if (auto* sub = dynamic_cast<TCaBaseComponent*>(ATemplate->GetItem(i)))
            AProc(sub);
}

} // namespace

TfrmModifyLineCount::TfrmModifyLineCount(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TfrmModifyLineCount"));
    setWindowTitle(QStringLiteral("新建同类构件"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    resize(438, 154);
    auto* form = new QFormLayout(this);
    const auto edit = [this, form](const char* AName, const QString& ACaption) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(AName));
        form->addRow(ACaption, e);
        return e;
    };
    LeadTypeEdit = edit("LeadTypeEdit", QStringLiteral("导线型号："));
    LeadSpecEdit = edit("LeadSpecEdit", QStringLiteral("导线规格："));
    AmountComboBox = new QComboBox(this);
    AmountComboBox->setObjectName(QStringLiteral("AmountComboBox"));
    // Count i stands at index i - 1, which InitData relies on to select it.
    for (int i = 1; i <= 8; ++i)
        AmountComboBox->addItem(QString::number(i));
    form->addRow(QStringLiteral("导线根数："), AmountComboBox);
    PipeMaterialEdit = edit("PipeMaterialEdit", QStringLiteral("导管材质："));
    PipeSpecEdit = edit("PipeSpecEdit", QStringLiteral("导管规格："));
    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    form->addRow(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmModifyLineCount::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmModifyLineCount::InitData(TCaComponentSet* ACurCompSet, const QString& ALeadCompName)
{
    // The pointer is not owned and is read again on OK, so the set has to live until then.
    FCurCompSet = ACurCompSet;
    TCaTemplateComponent* temp = ACurCompSet ? ACurCompSet->GetTemplateComponent(0) : nullptr;
    if (!temp)
        return;
    TCaBaseComponent* lead = nullptr;
    TCaBaseComponent* pipe = nullptr;
    // The wire name is tested first, so a wire sub-component that also has a "材质" parameter is not
    // taken for the conduit. If several match, the last one wins, for the pointer and the
    // remembered name alike.
    ForEachSubComp(temp, [&](TCaBaseComponent* ASub) {
        if (ASub->GetName() == ALeadCompName) {
            lead = ASub;
            FLeadName = ASub->GetName();
        } else if (ASub->GetParamList()->GetItemByKeyWord(QStringLiteral("材质"))) {
            pipe = ASub;
            FPipeName = ASub->GetName();
        }
    });
    if (!lead || !pipe)
        return;
    LeadTypeEdit->setText(ResultOf(lead, QStringLiteral("型号")));
    LeadSpecEdit->setText(ResultOf(lead, QStringLiteral("规格")));
    bool ok = false;
    const int count = lead->GetParamList()->GetParamResultByCode(QStringLiteral("根数")).toInt(&ok);
    // A count of 3 selects index 2. A result that is no integer or lies outside 1 to 8 leaves the
    // selection alone, which in a new dialog is the first item, 1.
    if (ok && count >= 1 && count <= 8)
        AmountComboBox->setCurrentIndex(count - 1);
    PipeMaterialEdit->setText(ResultOf(pipe, QStringLiteral("材质")));
    PipeSpecEdit->setText(ResultOf(pipe, QStringLiteral("规格")));
}

void TfrmModifyLineCount::btnOkClick()
{
    const struct {
        QLineEdit* Edit;
        const char* Empty;
        const char* TooLong;
    } checks[] = {
        {LeadTypeEdit, "请输入导线型号！", "请将导线型号的长度控制在15个字符以内！"},
        {LeadSpecEdit, "请输入导线规格！", "请将导线规格的长度控制在15个字符以内！"},
        {PipeMaterialEdit, "请输入导管材质！", "请将导管材质的长度控制在15个字符以内！"},
        {PipeSpecEdit, "请输入导管规格！", "请将导管规格的长度控制在15个字符以内！"},
    };
    const auto refuse = [](QLineEdit* AEdit, const QString& AText) {
        MessageDlg(AText, mtInformation, MsgDlgButtons({mbOK}));
        AEdit->setFocus();
    };
    // The first bad entry shows its message, gets the focus and ends the method, so the dialog
    // stays open.
    for (const auto& c : checks) {
        const QString text = c.Edit->text();
        if (text.isEmpty())
            return refuse(c.Edit, QString::fromUtf8(c.Empty));
        if (text.size() > MaxEntryLength)
            return refuse(c.Edit, QString::fromUtf8(c.TooLong));
    }
    bool ok = false;
    // The conduit size must be a whole number too: "20" passes, "0", "-5" and "DN20" do not.
    // "99999999999" has 11 characters and passes the length check, but toInt fails on it because
    // it exceeds an int.
    const int size = PipeSpecEdit->text().toInt(&ok);
    if (!ok || size <= 0)
        return refuse(PipeSpecEdit, QStringLiteral("请在导管规格中输入大于0的整数！"));
    // Set before accept(), so that the path is in place when exec() returns to the caller.
    FCompSetIdPath = CreateSameKindCompSet();
    accept();
}

QString TfrmModifyLineCount::CreateSameKindCompSet()
{
    if (!FCurCompSet)
        return QString();
    auto copy = std::make_unique<TCaComponentSet>();
    copy->Assign(FCurCompSet);
    copy->Clear();
    // InitData read the first template alone, but the new values go into the matching
    // sub-components of each template of the copy.
    for (int t = 0; t < copy->GetTemplateCount(); ++t)
        ForEachSubComp(copy->GetTemplateComponent(t), [this](TCaBaseComponent* ASub) {
            if (ASub->GetName() == FLeadName) {
                SetExprOf(ASub, QStringLiteral("型号"), LeadTypeEdit->text());
                SetExprOf(ASub, QStringLiteral("规格"), LeadSpecEdit->text());
                ASub->GetParamList()->SetParamExpr(QStringLiteral("根数"), AmountComboBox->currentText());
                // Runs after the expressions are set, so that the results are worked out from all
                // the new values.
                ASub->GetParamList()->Calc();
            } else if (ASub->GetName() == FPipeName) {
                SetExprOf(ASub, QStringLiteral("材质"), PipeMaterialEdit->text());
                SetExprOf(ASub, QStringLiteral("规格"), PipeSpecEdit->text());
                ASub->GetParamList()->Calc();
            }
        });
    TCaTemplateParamList names;
    if (TCaTemplateComponent* first = copy->GetTemplateComponent(0))
        names.AddCompSysInputParam(first);
    const TComponentNameGenerator generator;
    int materialList = -1;
    for (int i = 0; i < names.ChildCount(); ++i) {
        TCaTemplateParamList* child = names.GetChildList(i);
        (void)generator.GenComponentNameExpr(child);
        // The generated name replaces the old one in each template. This has to follow the loop
        // above, which still finds the wire and conduit by their old names.
        for (int t = 0; t < copy->GetTemplateCount(); ++t)
            ForEachSubComp(copy->GetTemplateComponent(t), [child](TCaBaseComponent* ASub) {
                if (ASub->GetName() == child->GetCompName())
                    ASub->SetName(child->GetAutoName());
            });
        if (child->FindParam(QStringLiteral("配管材质")) || child->FindParam(QStringLiteral("导管材质")))
            materialList = i;
    }
    // The list with the conduit material goes last before the overall name is generated: of three
    // lists, one at index 0 moves to 2. The move waits until the loop is over, as it would shift
    // the indexes there. If several lists match, the last one found is moved.
    if (materialList >= 0)
        names.MoveChild(materialList, names.ChildCount() - 1);
    (void)generator.GenComponentNameExpr(&names);
    const QString name = names.GetAutoName();
    auto* prj = dynamic_cast<ICaProject*>(GetDocProject());
    auto* sets = prj ? dynamic_cast<TCaComponentSetList*>(prj->GetComponentSetList()) : nullptr;
    if (!sets)
        return QString();
    // A class with the same name and speciality is reused: its path is returned and the unique_ptr
    // frees the copy.
    for (int i = 0; i < sets->Count(); ++i)
        if (TCaComponentSet* set = sets->GetSet(i);
            set->GetName() == name && set->GetCompSpec() == FCurCompSet->GetCompSpec())
            return set->GetIDPath();
    copy->SetName(name);
    copy->SetOwner(sets);
    TCaComponentSet* raw = copy.get();
    // On a negative result the unique_ptr still owns the copy and frees it; after success it must
    // let go, as the set now belongs to the list. The path is read through raw because copy is
    // null after release().
    if (sets->Add(raw) < 0)
        return QString();
    (void)copy.release();
    return raw->GetIDPath();
}
