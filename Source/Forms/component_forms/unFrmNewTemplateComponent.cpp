/*
 * Runs a wizard that fills one in-memory template from one of three sources picked by radio button
 * on the first page. InitData must come first: it stores the owner template and its project, which
 * the later steps read. The pages hold no logic of their own and ask the wizard for their
 * completeness and next page. Selection signals from the two pickers update the ready flags, and
 * these decide whether a picker page can finish. Finishing goes through validateCurrentPage to one
 * of three Finish methods, which copy into FCaTemplateComponent on success or return false to keep
 * the page open.
 */
#include "Forms/component_forms/unFrmNewTemplateComponent.h"
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaComponentStoreIntf.h"
#include "BusiModel/component_sets/unCaSysComponent.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaParamConsts.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/component_forms/unFrmSelCompSetFromProjectView.h"
#include "Forms/component_forms/unFrmSelCompSetView.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// --- Pages ---------------------------------------------------------------------------------------

TNewTemplatePage::TNewTemplatePage(TfrmNewTemplateComponent* AWizard, int AId) : FWizard(AWizard), FId(AId) {}

// QWizard asks again when Changed() emits completeChanged, so a ready flag must be set before
// Changed() is called.
bool TNewTemplatePage::isComplete() const { return FWizard->PageComplete(FId); }

int TNewTemplatePage::nextId() const { return FWizard->NextPage(FId); }

// --- The wizard ----------------------------------------------------------------------------------

namespace {

// The combo is for display: it is created disabled and InitData disables it again, so its text is
// what InitData chose.
QComboBox* ClassCombo(QWidget* AParent, const char* AName)
{
    auto* box = new QComboBox(AParent);
    box->setObjectName(QString::fromLatin1(AName));
    box->setEnabled(false);
    return box;
}

// Callers return false right after this message, which keeps the wizard on its page with the input
// intact.
void Inform(const QString& AText, QObject* AOwner)
{
    MessageDlgOwned(AText, mtInformation, MsgDlgButtons({mbOK}), AOwner);
}

} // namespace

TfrmNewTemplateComponent::TfrmNewTemplateComponent(QWidget* AParent)
    : QWizard(AParent), FCaTemplateComponent(std::make_unique<TCaTemplateComponent>()),
      FCaCompSet(std::make_unique<TCaComponentSet>())
{
    setObjectName(QStringLiteral("frmNewTemplateComponent"));
    setWindowTitle(QStringLiteral("新建构件"));
    setWizardStyle(QWizard::ClassicStyle);
    // The first page is the end for the blank source but has a successor for the other two;
    // without this option the finish button would be hidden while a next page exists.
    setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    setOption(QWizard::NoBackButtonOnStartPage, true);
    // "下一步>" stays in sight while the blank source makes the first page the last one.
    setOption(QWizard::HaveNextButtonOnLastPage, true);
    setOption(QWizard::HaveHelpButton, false);
    setButtonText(QWizard::BackButton, QStringLiteral("< 后退"));
    setButtonText(QWizard::NextButton, QStringLiteral("下一步>"));
    setButtonText(QWizard::FinishButton, QStringLiteral("完成"));
    setButtonText(QWizard::CancelButton, QStringLiteral("取消"));
    setButtonText(QWizard::HelpButton, QStringLiteral("帮助"));
    setButtonText(QWizard::CustomButton1, QStringLiteral("第一步"));
    setButtonText(QWizard::CustomButton2, QStringLiteral("最后一步"));
    resize(560, 460);
    FCaTemplateComponent->SetTemplateGUID(FCaTemplateComponent->GetGUID());

    // The page is made without a parent; setPage below hands it to the wizard, which then owns it
    // and its widgets. The other two pages work the same way.
    pgWelcome = new TNewTemplatePage(this, WelcomePage);
    pgWelcome->setObjectName(QStringLiteral("WelcomePage"));
    pgWelcome->setTitle(QStringLiteral("新构件"));
    auto* form = new QFormLayout(pgWelcome);
    txtName = new QLineEdit(QStringLiteral("新构件"), pgWelcome);
    txtName->setObjectName(QStringLiteral("txtName"));
    form->addRow(QStringLiteral("名称:"), txtName);
    txtDescription = new QPlainTextEdit(pgWelcome);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setFixedHeight(60);
    form->addRow(QStringLiteral("说明:"), txtDescription);
    auto* sources = new QGroupBox(pgWelcome);
    auto* sourceLayout = new QVBoxLayout(sources);
    rbNewItem = new QRadioButton(QStringLiteral("新构件"), sources);
    rbNewItem->setObjectName(QStringLiteral("rbNewItem"));
    rbNewWithParts = new QRadioButton(QStringLiteral("来自构件库"), sources);
    rbNewWithParts->setObjectName(QStringLiteral("rbNewWithParts"));
    rbContinue = new QRadioButton(QStringLiteral("来自工程构件类"), sources);
    rbContinue->setObjectName(QStringLiteral("rbContinue"));
    for (QRadioButton* rb : {rbNewItem, rbNewWithParts, rbContinue}) {
        sourceLayout->addWidget(rb);
        // toggled fires for the button going off as well as the one going on, so the AOn test
        // makes one switch run SourceChanged once.
        connect(rb, &QRadioButton::toggled, this, [this](bool AOn) {
            if (AOn)
                SourceChanged();
        });
    }
    form->addRow(sources);
    cbbSpec = ClassCombo(pgWelcome, "cbbSpec");
    cbbCategory = ClassCombo(pgWelcome, "cbbCategory");
    cbbSubClass = ClassCombo(pgWelcome, "cbbSubClass");
    form->addRow(QStringLiteral("专业类别："), cbbSpec);
    form->addRow(QStringLiteral("构件大类："), cbbCategory);
    form->addRow(QStringLiteral("构件小类："), cbbSubClass);
    edtColor = new QLineEdit(pgWelcome);
    edtColor->setObjectName(QStringLiteral("edtColor"));
    edtColor->setVisible(false);
    setPage(WelcomePage, pgWelcome);

    pgAssembly = new TNewTemplatePage(this, AssemblyPage);
    pgAssembly->setObjectName(QStringLiteral("AssemblyPage"));
    pgAssembly->setTitle(QStringLiteral("请选择构件库中的构件类"));
    frmSelCompSetView = new TfrmSelCompSetView(pgAssembly);
    (new QVBoxLayout(pgAssembly))->addWidget(frmSelCompSetView);
    setPage(AssemblyPage, pgAssembly);
    // The flag is set first because Changed() makes QWizard ask PageComplete at once;
    // UpdateButtons then lays out the buttons for the current page.
    const auto libraryChanged = [this] {
        FAssemblyReady = frmSelCompSetView->GetSelectCompSet() != nullptr;
        pgAssembly->Changed();
        UpdateButtons();
    };
    // A click runs the view's own click handling before the selection is read; the two connections
    // below read the selection directly.
    connect(frmSelCompSetView->lvCompSet, &QListWidget::itemClicked, this, [this, libraryChanged] {
        frmSelCompSetView->lvCompSetClick();
        libraryChanged();
    });
    connect(frmSelCompSetView->lvCompSet, &QListWidget::currentRowChanged, this, libraryChanged);
    connect(frmSelCompSetView->tvStoreView, &QTreeWidget::currentItemChanged, this, libraryChanged);
    connect(frmSelCompSetView, &TfrmSelCompSetView::CompSetDoubleClicked, this, &TfrmNewTemplateComponent::PickerDoubleClicked);

    pgContinue = new TNewTemplatePage(this, ContinuePage);
    pgContinue->setObjectName(QStringLiteral("ContinuePage"));
    pgContinue->setTitle(QStringLiteral("请选择工程中的构件类"));
    frmSelCompSetFromProjectView = new TfrmSelCompSetFromProjectView(pgContinue);
    (new QVBoxLayout(pgContinue))->addWidget(frmSelCompSetFromProjectView);
    setPage(ContinuePage, pgContinue);
    const auto projectChanged = [this] {
        FContinueReady = frmSelCompSetFromProjectView->GetSelectCompSet() != nullptr;
        pgContinue->Changed();
        UpdateButtons();
    };
    connect(frmSelCompSetFromProjectView->lvCompSet, &QListWidget::currentRowChanged, this, projectChanged);
    connect(frmSelCompSetFromProjectView->lvCompSet, &QListWidget::itemClicked, this, projectChanged);
    connect(frmSelCompSetFromProjectView->tvStoreView, &QTreeWidget::currentItemChanged, this, projectChanged);
    connect(frmSelCompSetFromProjectView->lvCompSet, &QListWidget::itemDoubleClicked, this,
            &TfrmNewTemplateComponent::PickerDoubleClicked);

    setStartId(WelcomePage);
    // Must follow the creation of the pages and fields, because checking the button runs
    // SourceChanged, which touches them. No page is current yet, so the first page gets its
    // buttons later, when currentIdChanged runs PageShown.
    rbNewItem->setChecked(true);
    connect(this, &QWizard::currentIdChanged, this, &TfrmNewTemplateComponent::PageShown);
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// forward-declares them.
TfrmNewTemplateComponent::~TfrmNewTemplateComponent() = default;

bool TfrmNewTemplateComponent::InitData(TCaTemplateComponent* ACaTemplateComponent)
{
    // Returns before anything is stored or cleared, so an earlier setup stays in force.
    if (!ACaTemplateComponent)
        return false;
    // A root that is no project gives null: the lists stay empty, the combos end up blank and the
    // project page is filled without a set list.
    FCaProject = dynamic_cast<TCaProject*>(ACaTemplateComponent->GetRoot());
    QStringList specs, categories, subClasses;
    if (TCaCompBusiType* types = FCaProject ? FCaProject->GetCompBusiType() : nullptr) {
        types->GetCompSpecList(specs);
        types->GetCompCategoryList(categories);
        types->GetCompSubClassList(subClasses);
    }
    // Keeps the first of equal names and the order of the rest: a, b, a becomes a, b.
    categories.removeDuplicates();
    subClasses.removeDuplicates();
    const std::pair<QComboBox*, QStringList> fills[] = {{cbbSpec, specs}, {cbbCategory, categories}, {cbbSubClass, subClasses}};
    for (const auto& [box, items] : fills) {
        // Clearing first lets InitData run again without piling up old entries.
        box->clear();
        box->addItems(items);
        box->setEnabled(false);
    }
    // The owner's own classification, blank where the lists lack it.
    cbbSpec->setCurrentIndex(cbbSpec->findText(ACaTemplateComponent->GetCompSpec()));
    // findText matches the whole text with its case; a miss gives -1, which leaves no entry
    // current, so the matching getter returns an empty text.
    cbbCategory->setCurrentIndex(cbbCategory->findText(ACaTemplateComponent->GetCompCategory()));
    cbbSubClass->setCurrentIndex(cbbSubClass->findText(ACaTemplateComponent->GetCompSubClass()));
    FSrcCaTemplateComponent = ACaTemplateComponent;
    return true;
}

// Trimming here means that FinishBlank tests the same text it stores, and a name made of spaces
// counts as empty.
QString TfrmNewTemplateComponent::CaComponentName() const { return txtName->text().trimmed(); }
QString TfrmNewTemplateComponent::CaComponentDescription() const { return txtDescription->toPlainText(); }
QString TfrmNewTemplateComponent::CaComponentSpec() const { return cbbSpec->currentText().trimmed(); }
QString TfrmNewTemplateComponent::CaComponentCategory() const { return cbbCategory->currentText().trimmed(); }
QString TfrmNewTemplateComponent::CaComponentSubClass() const { return cbbSubClass->currentText().trimmed(); }
// toInt gives 0 for text that is no number, including the empty text the field starts with.
qint32 TfrmNewTemplateComponent::CaComponentColor() const { return edtColor->text().toInt(); }

// The first page counts as complete even with an empty name; the name is tested in FinishBlank,
// where a message can explain the refusal. The picker pages answer from flags that the selection
// handlers and PageShown keep up to date.
bool TfrmNewTemplateComponent::PageComplete(int AId) const
{
    switch (AId) {
    case WelcomePage:
        return true;
    case AssemblyPage:
        return FAssemblyReady;
    case ContinuePage:
        return FContinueReady;
    default:
        return false;
    }
}

// -1 tells QWizard that the page is a last one. With rbContinue checked, page 0 leads to page 2
// and skips page 1; with rbNewItem checked, page 0 itself is the end.
int TfrmNewTemplateComponent::NextPage(int AId) const
{
    if (AId != WelcomePage)
        return -1;
    if (rbNewWithParts->isChecked())
        return AssemblyPage;
    if (rbContinue->isChecked())
        return ContinuePage;
    return -1;
}

void TfrmNewTemplateComponent::SourceChanged()
{
    const bool blank = rbNewItem->isChecked();
    // Name and description are read by FinishBlank alone; the picker sources copy a finished
    // template, so typing here would have no effect for them.
    txtName->setReadOnly(!blank);
    txtDescription->setReadOnly(!blank);
    pgWelcome->Changed();
    // Must follow Changed(), whose signal makes QWizard set the button states itself;
    // UpdateButtons then puts the states for the chosen source on top.
    UpdateButtons();
}

void TfrmNewTemplateComponent::PageShown(int AId)
{
    if (AId == AssemblyPage) {
        // The picker is refilled each time its page is entered. A change signal raised during the
        // fill can set the flag through libraryChanged, so it is reset before and settled after
        // InitData.
        FAssemblyReady = false;
        frmSelCompSetView->InitData(CurSysCompStore(), CurUserCompStore(), nullptr, FCaProject, true);
        // Entering the page asks for a current row as well as a selected set, a stricter test than
        // the one libraryChanged applies to later changes.
        FAssemblyReady = frmSelCompSetView->lvCompSet->currentRow() >= 0 && frmSelCompSetView->GetSelectCompSet();
        pgAssembly->Changed();
    } else if (AId == ContinuePage) {
        FContinueReady = false;
        frmSelCompSetFromProjectView->InitData(
            FCaProject ? dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList()) : nullptr, nullptr, FCaProject);
        FContinueReady = frmSelCompSetFromProjectView->GetSelectCompSet() != nullptr;
        pgContinue->Changed();
    }
    UpdateButtons();
}

void TfrmNewTemplateComponent::UpdateButtons()
{
    if (currentId() == WelcomePage) {
        setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::FinishButton, QWizard::CancelButton});
        // The wizard knows the next page only when a page is entered: the source decides here.
        button(QWizard::NextButton)->setEnabled(!rbNewItem->isChecked());
        // The finish button must stay off for the picker sources: validateCurrentPage lets the
        // first page pass for them, so finishing here would return a template that no Finish
        // method has filled.
        button(QWizard::FinishButton)->setEnabled(rbNewItem->isChecked());
    } else {
        setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton});
    }
}

// QWizard calls this both for the next button and on accept(), and true lets it go on. For a
// picker source the first page passes untested, since its work is done on the following page.
bool TfrmNewTemplateComponent::validateCurrentPage()
{
    switch (currentId()) {
    case WelcomePage:
        // "下一步>" asks too: only the blank source finishes here.
        return !rbNewItem->isChecked() || FinishBlank();
    case AssemblyPage:
        return FinishLibrary();
    case ContinuePage:
        return FinishProject();
    default:
        return false;
    }
}

// Builds the new template in a local object and copies it to the result as the last step, so a
// refused name leaves the result as it was.
bool TfrmNewTemplateComponent::FinishBlank()
{
    const QString name = CaComponentName();
    for (int i = 0; FSrcCaTemplateComponent && i < FSrcCaTemplateComponent->Count(); ++i) {
        TCaTemplateComponent* sibling = FSrcCaTemplateComponent->GetSubTemplate(i);
        // Names compare ignoring case, so "Beam" clashes with "beam". A sub-template marked stDel
        // does not block its name from being used again.
        if (sibling && sibling->GetState() != stDel && SameText(sibling->GetName(), name)) {
            Inform(QStringLiteral("新构件名称在同级构件中重复，请重新命名！"), this);
            txtName->setFocus();
            return false;
        }
    }
    if (name.isEmpty()) {
        Inform(QStringLiteral("请填写新构件名称！"), this);
        txtName->setFocus();
        return false;
    }
    // The description typed by the user goes to three places: the notes, the description and the
    // expression of the remark parameter.
    TCaTemplateComponent made;
    made.SetName(name);
    made.SetNotes(CaComponentDescription());
    made.SetDescription(CaComponentDescription());
    made.SetCompSpec(CaComponentSpec());
    made.SetCompCategory(CaComponentCategory());
    made.SetCompSubClass(CaComponentSubClass());
    made.GetParamList()->InitCompParam();
    // Looked up after InitCompParam has set up the list; a list without this code is left alone.
    if (TCaCompParam* remark = made.GetParamList()->GetItemByCode(ParamCodeRemark))
        remark->SetParamExpr(CaComponentDescription());
    // The new template takes the owner's direction, the same key by which TakeTemplateOf picks a
    // template from a set.
    if (FSrcCaTemplateComponent)
        made.SetCompDirect(FSrcCaTemplateComponent->GetCompDirect());
    FCaTemplateComponent->Assign(&made);
    return true;
}

// ASet must not be null; both callers test their selection first. Without an owner there is no
// direction to look up, so the set's current template is used at once.
bool TfrmNewTemplateComponent::TakeTemplateOf(TCaComponentSet* ASet)
{
    TCaTemplateComponent* temp = FSrcCaTemplateComponent ? ASet->GetTemplateComponentByDirect(FSrcCaTemplateComponent->GetCompDirect())
                                                         : nullptr;
    if (!temp)
        temp = ASet->GetCurrentTemplate();
    // The result is not touched, and the false travels back through validateCurrentPage, so the
    // page stays open.
    if (!temp)
        return false;
    FCaTemplateComponent->Assign(temp);
    return true;
}

bool TfrmNewTemplateComponent::FinishLibrary()
{
    TCaSysComponentSet* source = frmSelCompSetView->GetSelectCompSet();
    // Tested again although the finish button follows the ready flag, because a double click calls
    // accept() without looking at that button.
    if (!source) {
        Inform(QStringLiteral("请选择要添加的构件类！"), this);
        return false;
    }
    // TakeTemplateOf works on a TCaComponentSet, so the library set is first copied into the
    // wizard's own one. The colour is set after the copy, so nothing the copy brings can replace
    // it.
    FCaCompSet->AssignSysCompSet(source);
    FCaCompSet->SetCompColor(qint32(TColorBuild::GetRandomColor()));
    return TakeTemplateOf(FCaCompSet.get());
}

bool TfrmNewTemplateComponent::FinishProject()
{
    TCaComponentSet* source = frmSelCompSetFromProjectView->GetSelectCompSet();
    if (!source) {
        Inform(QStringLiteral("请选择要添加的工程构件类！"), this);
        return false;
    }
    // The project's own set is passed without an intermediate copy; the result is assigned from
    // its template.
    return TakeTemplateOf(source);
}

// accept() still runs validateCurrentPage, so a failed Finish method keeps the wizard open. The
// page test ignores picker signals that arrive while another page is current.
void TfrmNewTemplateComponent::PickerDoubleClicked()
{
    if (currentId() == AssemblyPage || currentId() == ContinuePage)
        accept();
}
