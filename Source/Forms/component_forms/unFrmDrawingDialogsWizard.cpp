// TfrmNewDigitizerWizard: the new component class wizard.
#include "BusiModel/component_sets/unCaCompBusiType.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaComponentSetList.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include "BusiModel/geometry/unCaSupportFormats.h"
#include "BusiModel/project/unCaProject.h"
#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWizardPage>

namespace {

// With no nextId override QWizard walks pages in ascending id order, so the welcome page has to
// keep the lower number. validateCurrentPage and initializePage branch on the same two ids.
constexpr int WelcomeId = 0;
constexpr int PropertiesId = 1;
// This text is compared with entries of the class lists, so it has to match their wording exactly.
// PickFirst passes over it as a default, and InitData looks it up for notes.
const QString Other = QStringLiteral("其它");

// A type outside the five cases gives a null string, which leaves titles and the suggested name as
// the bare prefix "新".
QString TypeWord(TDigitizerType AType)
{
    switch (AType) {
    case tdtPoint: return QStringLiteral("点");
    case tdtLines: return QStringLiteral("线");
    case tdtSegment: return QStringLiteral("线段");
    case tdtArea: return QStringLiteral("面积");
    case tdtNote: return QStringLiteral("便签");
    default: return QString();
    }
}

// The colour integer holds red in its lowest byte, then green, then blue: 255 is pure red and
// 16711680 (0xFF0000) is pure blue. The unsigned cast keeps the shifts free of sign extension, and
// the top byte is dropped.
QColor ColorOf(qint32 ABgr)
{
    const quint32 bgr = quint32(ABgr);
    return QColor(int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF));
}

} // namespace

// The constructor builds both pages, fills the class lists and gives the new set its one template.
// The digitizer type, the captions and the first colour come only with InitData.
TfrmNewDigitizerWizard::TfrmNewDigitizerWizard(QWidget* AParent)
    : QWizard(AParent), FNewCompSet(std::make_unique<TCaComponentSet>())
{
    setObjectName(QStringLiteral("frmNewDigitizerWizard"));
    setWindowTitle(QStringLiteral("新<D>"));
    setWindowFlags((windowFlags() | Qt::WindowSystemMenuHint) & ~(Qt::WindowContextHelpButtonHint |
                                                                  Qt::WindowMinMaxButtonsHint));
    setWizardStyle(QWizard::ClassicStyle);
    setOptions(QWizard::NoBackButtonOnStartPage);
    setButtonText(QWizard::BackButton, QStringLiteral("< 后退"));
    setButtonText(QWizard::NextButton, QStringLiteral("下一步>"));
    setButtonText(QWizard::FinishButton, QStringLiteral("完成"));
    setButtonText(QWizard::CancelButton, QStringLiteral("取消"));
    setButtonText(QWizard::HelpButton, QStringLiteral("帮助"));
    setButtonText(QWizard::CustomButton1, QStringLiteral("第一步"));
    setButtonText(QWizard::CustomButton2, QStringLiteral("最后一步"));

    WelcomePage = new QWizardPage(this);
    WelcomePage->setObjectName(QStringLiteral("WelcomePage"));
    WelcomePage->setTitle(QStringLiteral("新<D>"));
    edtName = new QLineEdit(WelcomePage);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtColor = new QPushButton(WelcomePage);
    edtColor->setObjectName(QStringLiteral("edtColor"));
    memNotes = new QPlainTextEdit(WelcomePage);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    memNotes->setFixedHeight(60);
    cbbSpec = new QComboBox(WelcomePage);
    cbbSpec->setObjectName(QStringLiteral("cbbSpec"));
    cbbCategory = new QComboBox(WelcomePage);
    cbbCategory->setObjectName(QStringLiteral("cbbCategory"));
    cbbSubClass = new QComboBox(WelcomePage);
    cbbSubClass->setObjectName(QStringLiteral("cbbSubClass"));
    for (QComboBox* box : {cbbSpec, cbbCategory, cbbSubClass})
        box->setMaxVisibleItems(20);
    auto* form = new QFormLayout(WelcomePage);
    form->addRow(QStringLiteral("构件分类:"), edtName);
    form->addRow(QStringLiteral("颜色:"), edtColor);
    form->addRow(QStringLiteral("说明:"), memNotes);
    form->addRow(QStringLiteral("专业类别："), cbbSpec);
    form->addRow(QStringLiteral("构件大类："), cbbCategory);
    form->addRow(QStringLiteral("构件小类："), cbbSubClass);
    setPage(WelcomeId, WelcomePage);

    PropertiesPage = new QWizardPage(this);
    PropertiesPage->setObjectName(QStringLiteral("PropertiesPage"));
    PropertiesPage->setTitle(QStringLiteral("构件属性"));
    frmUserCompProperties = new TfrmUserCompProperties(PropertiesPage);
    auto* props = new QVBoxLayout(PropertiesPage);
    props->setContentsMargins(0, 0, 0, 0);
    props->addWidget(frmUserCompProperties);
    setPage(PropertiesId, PropertiesPage);
    resize(720, 600);

    connect(edtColor, &QPushButton::clicked, this, [this] {
        QColorDialog dialog(ColorOf(FColor), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QColor c = dialog.selectedColor();
        // Packs the channels in the order ColorOf unpacks them. Red 255, green 128, blue 0 becomes
        // 255 + 128 * 256 = 33023.
        SetColor(qint32(quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16));
    });
    // A change in one box refills the boxes below it: speciality leads to categories, and
    // FillCategories itself goes on to the subclasses.
    connect(cbbSpec, &QComboBox::currentTextChanged, this, [this] { FillCategories(); });
    connect(cbbCategory, &QComboBox::currentTextChanged, this, [this] { FillSubClasses(); });

    // When the current document is no TCaProject, both pointers stay unset and the three boxes
    // stay empty, so CheckWelcome refuses at the speciality.
    FCaProject = dynamic_cast<TCaProject*>(GetDocProject());
    if (FCaProject) {
        FCompBusiType = FCaProject->GetCompBusiType();
        FillSpecs();
    }
    try {
        FNewCompSet->ClearTemplateComponent();
        auto temp = std::make_unique<TCaTemplateComponent>();
        // The parameters are set up before the hand-over, because temp is null once it has been
        // moved into the set.
        temp->GetParamList()->InitCompParam();
        FNewCompSet->AddTemplateComponent(std::move(temp));
    } catch (const std::exception&) {
        // A set without its template is refused by whoever takes it.
    }
}

TfrmNewDigitizerWizard::~TfrmNewDigitizerWizard()
{
    // The frame is bound to the set's template: it goes before the set does.
    removePage(PropertiesId);
    // removePage only takes the page out of the wizard and does not delete it. Left to Qt's
    // parent-child cleanup, the page would go in the base class destructor, after the member
    // FNewCompSet has already been destroyed.
    delete PropertiesPage;
}

// Every colour change goes through here so that FColor, the swatch and the number on the button
// stay in step. FColor is what BuildCompSet later stores.
void TfrmNewDigitizerWizard::SetColor(qint32 AColor)
{
    FColor = AColor;
    QPixmap swatch(40, 14);
    swatch.fill(ColorOf(AColor));
    edtColor->setIcon(QIcon(swatch));
    edtColor->setIconSize(swatch.size());
    edtColor->setText(QString::number(AColor));
}

// Prefers a real entry over a leading "其它". A list of "其它" and one more entry selects index 1,
// "其它" alone selects index 0, and an empty list gives -1, which means no selection.
void TfrmNewDigitizerWizard::PickFirst(QComboBox* ABox)
{
    if (ABox->count() >= 2 && ABox->itemText(0) == Other)
        ABox->setCurrentIndex(1);
    else
        ABox->setCurrentIndex(ABox->count() > 0 ? 0 : -1);
}

void TfrmNewDigitizerWizard::FillSpecs()
{
    QStringList specs;
    if (FCompBusiType)
        FCompBusiType->GetCompSpecList(specs);
    // Clearing and refilling would otherwise fire currentTextChanged for passing states and
    // rebuild the lower lists each time. With the signal held back, the direct call at the end
    // does it once, after the selection is settled.
    const QSignalBlocker block(cbbSpec);
    cbbSpec->clear();
    cbbSpec->addItems(specs);
    PickFirst(cbbSpec);
    FillCategories();
}

void TfrmNewDigitizerWizard::FillCategories()
{
    QStringList categories;
    if (FCompBusiType)
        FCompBusiType->GetCompCategoryList(cbbSpec->currentText(), categories);
    {
        // The blocker lives only in this inner scope. The subclasses are then filled by the direct
        // call below, once the new category is selected.
        const QSignalBlocker block(cbbCategory);
        cbbCategory->clear();
        cbbCategory->addItems(categories);
        PickFirst(cbbCategory);
    }
    FillSubClasses();
}

// Last step of the chain. It reads the current text of both upper boxes, so they must already show
// their new selection when this runs.
void TfrmNewDigitizerWizard::FillSubClasses()
{
    QStringList subClasses;
    if (FCompBusiType)
        FCompBusiType->GetCompSubClassList(cbbSpec->currentText(), cbbCategory->currentText(), subClasses);
    const QSignalBlocker block(cbbSubClass);
    cbbSubClass->clear();
    cbbSubClass->addItems(subClasses);
    PickFirst(cbbSubClass);
}

// Prepares the wizard for one type: tdtLines, for example, gives the title and the suggested name
// "新线". The return value is true for every type.
bool TfrmNewDigitizerWizard::InitData(TDigitizerType ADigitizerType)
{
    FDigitizerType = ADigitizerType;
    const QString word = TypeWord(ADigitizerType);
    setWindowTitle(QStringLiteral("新<D>").replace(QStringLiteral("<D>"), word));
    WelcomePage->setTitle(QStringLiteral("新<D>").replace(QStringLiteral("<D>"), word));
    edtName->setText(QStringLiteral("新") + word);
    if (ADigitizerType == tdtNote) {
        const int at = cbbSpec->findText(Other, Qt::MatchExactly);
        if (at > 0) {
            cbbSpec->setCurrentIndex(at);
            // Selecting an entry that is already current sends no signal, so the lower lists are
            // refilled by a direct call as well.
            FillCategories();
        }
    }
    SetColor(qint32(TColorBuild::GetRandomColor()));
    return true;
}

// Always returns false, so a check can show its message and fail in one return statement.
bool TfrmNewDigitizerWizard::Refuse(const QString& AMessage)
{
    MessageDlgOwned(AMessage, mtInformation, MsgDlgButtons({mbOK}), this);
    return false;
}

// Looks for the pair of name and speciality. Without a project, or with a list of another class,
// no name counts as taken.
bool TfrmNewDigitizerWizard::NameIsTaken(const QString& AName, const QString& ASpec)
{
    auto* sets = FCaProject ? dynamic_cast<TCaComponentSetList*>(FCaProject->GetComponentSetList()) : nullptr;
    return sets && sets->FindItemByNameAndSpec(AName, ASpec);
}

// Stops at the first failing field, so the user sees one message at a time. Speciality and name
// are checked for content before the duplicate search, which needs both.
bool TfrmNewDigitizerWizard::CheckWelcome()
{
    const QString spec = Trim(cbbSpec->currentText());
    const QString name = Trim(edtName->text());
    if (spec.isEmpty())
        return Refuse(QStringLiteral("专业类别：") + QStringLiteral("不能为空，请补充！"));
    if (name.isEmpty())
        return Refuse(QStringLiteral("构件名称不能为空！"));
    if (NameIsTaken(name, spec))
        return Refuse(QStringLiteral("构件分类:") + QStringLiteral("“") + name + QStringLiteral("”已经存在，请修改！"));
    if (Trim(cbbCategory->currentText()).isEmpty())
        return Refuse(QStringLiteral("构件大类：") + QStringLiteral("构件大类不能为空，请补充！"));
    if (Trim(cbbSubClass->currentText()).isEmpty())
        return Refuse(QStringLiteral("构件小类：") + QStringLiteral("构件小类不能为空，请补充！"));
    return true;
}

// Copies the welcome page into the set and its template. It runs each time that page is validated,
// so going back, changing a field and pressing Next again overwrites the earlier values.
void TfrmNewDigitizerWizard::BuildCompSet()
{
    try {
        TCaTemplateComponent* temp = FNewCompSet->GetCurrentTemplate();
        if (!temp)
            return;
        if (FDigitizerType == tdtNote)
            temp->GetParamList()->InitNoteCompParam();
        const QString name = Trim(edtName->text());
        const QString notes = memNotes->toPlainText();
        temp->SetName(name);
        temp->SetNotes(notes);
        temp->SetDescription(notes);
        FNewCompSet->SetName(name);
        FNewCompSet->SetCompColor(FColor);
        FNewCompSet->SetDigitizerType(FDigitizerType);
        FNewCompSet->SetCompSpec(Trim(cbbSpec->currentText()));
        FNewCompSet->SetCompCategory(Trim(cbbCategory->currentText()));
        FNewCompSet->SetCompSubClass(Trim(cbbSubClass->currentText()));
        // The template is fetched again after the set's setters, so type, default quantities and
        // colour go to whichever template is current by then.
        temp = FNewCompSet->GetCurrentTemplate();
        if (!temp)
            return;
        temp->SetDigitizerType(FDigitizerType);
        temp->SetDefaultParamQty();
        temp->SetDigitizerColor(FColor);
    } catch (const std::exception&) {
        // The set stays as far as it was built.
    }
}

// Takes the name from the template and not from edtName, because the properties page works on the
// template. The duplicate search is therefore repeated here with the template's own name and
// speciality.
bool TfrmNewDigitizerWizard::CheckFinish()
{
    TCaTemplateComponent* temp = FNewCompSet->GetCurrentTemplate();
    if (!temp)
        return false;
    const QString name = Trim(temp->GetName());
    if (name.isEmpty())
        return Refuse(QStringLiteral("构件名称不能为空！"));
    if (NameIsTaken(name, temp->GetCompSpec()))
        return Refuse(QStringLiteral("构件分类:") + QStringLiteral("“") + name + QStringLiteral("”已经存在，请修改！"));
    // Carries a name changed in the template over to the set, so that both end with the same one.
    if (temp->GetName() != FNewCompSet->GetName())
        FNewCompSet->SetName(temp->GetName());
    return true;
}

// QWizard calls this on Next and on Finish, and false keeps the user on the page. The set is built
// only after the welcome checks have passed.
bool TfrmNewDigitizerWizard::validateCurrentPage()
{
    if (currentId() == WelcomeId) {
        if (!CheckWelcome())
            return false;
        BuildCompSet();
        return true;
    }
    return currentId() != PropertiesId || CheckFinish();
}

void TfrmNewDigitizerWizard::initializePage(int AId)
{
    // Runs after the welcome page has been validated, so BuildCompSet has already done its work on
    // the template. Coming forward again after Back binds the frame anew.
    if (AId == PropertiesId)
        frmUserCompProperties->InitData(FNewCompSet->GetCurrentTemplate());
    QWizard::initializePage(AId);
}
