#include "Forms/component_forms/unFrmDrawingDialogs.h"
#include "BusiModel/component_sets/unCaComponentSet.h"
#include "BusiModel/component_sets/unCaTemplateComponent.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaComponent.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaProject.h"
#include "BusiModel/shapes/unCaDigitizerShape.h"
#include "BusiModel/shapes/unCaDigitizerShapeList.h"
#include "BusiModel/systems/unCaLoop.h"
#include "CommForm/data/unPlainDataView.h"
#include "CommForm/data/unZephraDataProvider.h"
#include "CommForm/unZephraGrid.h"
#include "Forms/component_forms/unFrmComponentDialogs.h"
#include "Forms/component_forms/unFrmCurSysLoop.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWizardPage>
#include <map>

namespace {

QDialogButtonBox* OkCancel(QDialog* ADialog)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ADialog);
    QObject::connect(box, &QDialogButtonBox::accepted, ADialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, ADialog, &QDialog::reject);
    return box;
}

TCaComponent* ComponentOf(TCaBaseShape* AShape)
{
    auto* digitizer = dynamic_cast<TCaDigitizerShape*>(AShape);
    return digitizer ? dynamic_cast<TCaComponent*>(digitizer->GetOwnerComponent()) : nullptr;
}

} // namespace

// --- New digitizer ---------------------------------------------------------------------------

TfrmNewDigitizerWizard::TfrmNewDigitizerWizard(QWidget* AParent) : QWizard(AParent)
{
    setWindowTitle(QStringLiteral("新建构件"));
    auto* page = new QWizardPage(this);
    page->setTitle(QStringLiteral("构件名称"));
    edtName = new QLineEdit(page);
    auto* layout = new QFormLayout(page);
    layout->addRow(QStringLiteral("名称"), edtName);
    addPage(page);
}

TfrmNewDigitizerWizard::~TfrmNewDigitizerWizard() = default;

void TfrmNewDigitizerWizard::InitData(TDigitizerType AType)
{
    FType = AType;
    FComponentSet.reset();
}

void TfrmNewDigitizerWizard::accept()
{
    const QString name = edtName->text().trimmed();
    if (!name.isEmpty()) {
        FComponentSet = std::make_unique<TCaComponentSet>();
        auto temp = std::make_unique<TCaTemplateComponent>();
        temp->GetParamList()->InitCompParam();
        temp->SetName(name);
        TCaTemplateComponent* made = temp.get();
        FComponentSet->AddTemplateComponent(std::move(temp));
        FComponentSet->SetName(name);
        FComponentSet->SetDigitizerType(FType);
        made->SetDigitizerType(FType);
        made->SetDefaultParamQty();
    }
    QWizard::accept();
}

// --- Several components' properties ------------------------------------------------------------

TfrmEditeComps::TfrmEditeComps(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("编辑属性"));
    edtName = new QLineEdit(this);
    cbbLoop = new QComboBox(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("构件名称"), edtName);
    form->addRow(QStringLiteral("回路"), cbbLoop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancel(this));
    connect(edtName, &QLineEdit::textEdited, this, [this](const QString& AText) {
        FIsNameChange = true;
        FCompName = AText;
    });
    connect(cbbLoop, &QComboBox::activated, this, [this] { FIsLoopChange = true; });
}

bool TfrmEditeComps::InitData(TCaProject* AProject, const TCaShapeRefList& AShapes)
{
    FProject = AProject;
    if (!AProject || AShapes.empty())
        return false;
    TCaComponent* first = ComponentOf(AShapes.front());
    FCompName = first ? first->GetName() : QString();
    edtName->setText(FCompName);
    cbbLoop->clear();
    FLoopIDPaths.clear();
    if (auto* loops = dynamic_cast<TCaLoopList*>(AProject->CurLoopList()))
        for (int i = 0; i < loops->Count(); ++i) {
            TCaLoop* loop = loops->GetLoop(i);
            cbbLoop->addItem(loop->GetCode());
            FLoopIDPaths << loop->GetIDPath();
        }
    FIsNameChange = false;
    FIsLoopChange = false;
    return true;
}

QString TfrmEditeComps::GetCompLoopIDPath() const
{
    const int i = cbbLoop->currentIndex();
    return i >= 0 && i < FLoopIDPaths.size() ? FLoopIDPaths[i] : QString();
}

// --- Components to select ----------------------------------------------------------------------

TfrmSelComponents::TfrmSelComponents(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("选择构件"));
    CtBusiType = new QTreeWidget(this);
    CtBusiType->setHeaderHidden(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CtBusiType);
    layout->addWidget(OkCancel(this));
}

bool TfrmSelComponents::InitData(TCaBluePrint* APage, const QStringList& ALastSelection)
{
    CtBusiType->clear();
    if (!APage)
        return false;
    std::map<QString, std::map<QString, std::map<QString, bool>>> kinds;
    auto* shapes = APage->GetDigitizerShapeList();
    for (int i = 0; i < shapes->Count(); ++i)
        if (TCaComponent* comp = ComponentOf(shapes->GetShape(i)))
            kinds[comp->GetCompSpec()][comp->GetCompCategory()][comp->GetName()] = true;
    for (const auto& [spec, categories] : kinds) {
        auto* specNode = new QTreeWidgetItem(CtBusiType, {spec});
        for (const auto& [category, names] : categories) {
            auto* categoryNode = new QTreeWidgetItem(specNode, {category});
            for (const auto& entry : names) {
                auto* node = new QTreeWidgetItem(categoryNode, {entry.first});
                node->setCheckState(0, ALastSelection.contains(entry.first) ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
    CtBusiType->expandAll();
    return true;
}

QStringList TfrmSelComponents::GetSelection() const
{
    QStringList names;
    for (QTreeWidgetItemIterator it(CtBusiType); *it; ++it)
        if ((*it)->childCount() == 0 && (*it)->checkState(0) == Qt::Checked)
            names << (*it)->text(0);
    return names;
}

// --- Merging two pipes ------------------------------------------------------------------------

TfrmMergePipe::TfrmMergePipe(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("合并管道"));
    lstPipes = new QListWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请选择保留属性的构件："), this));
    layout->addWidget(lstPipes);
    layout->addWidget(OkCancel(this));
}

bool TfrmMergePipe::InitData(const TCaShapeRefList& AFirstList, const TCaShapeRefList& ALastList)
{
    lstPipes->clear();
    FShapes.clear();
    if (AFirstList.empty() || ALastList.empty())
        return false;
    for (TCaBaseShape* shape : {AFirstList.front(), ALastList.front()}) {
        TCaComponent* comp = ComponentOf(shape);
        lstPipes->addItem(comp ? comp->GetName() : QString());
        FShapes.push_back(shape);
    }
    lstPipes->setCurrentRow(0);
    return true;
}

TCaBaseShape* TfrmMergePipe::GetReserveShape() const
{
    const int row = lstPipes->currentRow();
    if (FShapes.empty())
        return nullptr;
    return row == 1 ? FShapes[1] : FShapes[0];
}
