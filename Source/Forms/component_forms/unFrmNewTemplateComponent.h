#pragma once
// "新建构件": the wizard that makes the template the class editor adds as a sibling or child
// sub-template: a blank new component, a class of the component library or a class of the
// project. It builds the template in memory only; the editor names, inserts and records it.
#include <QWizard>
#include <QWizardPage>
#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;
class TCaComponentSet;
class TCaProject;
class TCaTemplateComponent;
class TfrmSelCompSetFromProjectView;
class TfrmSelCompSetView;

class TfrmNewTemplateComponent;

// A page whose completeness and next page the wizard decides.
class TNewTemplatePage : public QWizardPage {
    Q_OBJECT
public:
    TNewTemplatePage(TfrmNewTemplateComponent* AWizard, int AId);
    bool isComplete() const override;
    int nextId() const override;
    void Changed() { emit completeChanged(); }

private:
    TfrmNewTemplateComponent* FWizard;
    int FId;
};

class TfrmNewTemplateComponent : public QWizard {
    Q_OBJECT
public:
    enum TPageId { WelcomePage = 0, AssemblyPage = 1, ContinuePage = 2 };

    explicit TfrmNewTemplateComponent(QWidget* AParent = nullptr);
    ~TfrmNewTemplateComponent() override;

    // False for no owner. The owner's classification shown in the three combos, which stay
    // disabled: the new template keeps it.
    bool InitData(TCaTemplateComponent* ACaTemplateComponent);
    // The result; owned by the wizard.
    TCaTemplateComponent* GetCaTemplateComponent() const { return FCaTemplateComponent.get(); }

    QString CaComponentName() const;
    QString CaComponentDescription() const;
    QString CaComponentSpec() const;
    QString CaComponentCategory() const;
    QString CaComponentSubClass() const;
    qint32 CaComponentColor() const;

    bool validateCurrentPage() override;

    QLineEdit* txtName;
    QPlainTextEdit* txtDescription;
    QRadioButton* rbNewItem;
    QRadioButton* rbNewWithParts;
    QRadioButton* rbContinue;
    QComboBox* cbbSpec;
    QComboBox* cbbCategory;
    QComboBox* cbbSubClass;
    QLineEdit* edtColor;
    TfrmSelCompSetView* frmSelCompSetView;
    TfrmSelCompSetFromProjectView* frmSelCompSetFromProjectView;
    TNewTemplatePage* pgWelcome;
    TNewTemplatePage* pgAssembly;
    TNewTemplatePage* pgContinue;

private:
    friend class TNewTemplatePage;
    bool PageComplete(int AId) const;
    int NextPage(int AId) const;
    void SourceChanged();
    void PageShown(int AId);
    // The buttons the current page shows, and "完成" on the first page by the source.
    void UpdateButtons();
    bool FinishBlank();
    bool FinishLibrary();
    bool FinishProject();
    // The result copies the set's template for the owner's direction, else its current one;
    // false when it has none.
    bool TakeTemplateOf(TCaComponentSet* ASet);
    void PickerDoubleClicked();

    std::unique_ptr<TCaTemplateComponent> FCaTemplateComponent;
    TCaTemplateComponent* FSrcCaTemplateComponent = nullptr;
    std::unique_ptr<TCaComponentSet> FCaCompSet;
    TCaProject* FCaProject = nullptr;
    bool FAssemblyReady = false;
    bool FContinueReady = false;
};
