/*
 * Builds a radio-button dialog and turns it into the chooser from which CAD edit commands read
 * their pick mode. RegisterCADEditPickModeForm installs a creator; when called, it makes a
 * TPickModeForm, whose constructor sets up its TfrmRadio through InitSelectedTypeForm. After that
 * the checked button is the state, and PickMode reads it on demand. Button id, item index and
 * TCaCADPickMode value are one number, so items and enum must keep the same order.
 */
#include "Drawing/cad/edit/frmRadio.h"
#include "Drawing/cad/unCaCADEditBaseCommand.h"
#include <QHBoxLayout>

TRadioGroup::TRadioGroup(QWidget* AParent) : QGroupBox(AParent), FLayout(new QVBoxLayout(this))
{
    FLayout->setContentsMargins(8, 4, 8, 4);
}

void TRadioGroup::SetItems(const QStringList& AItems)
{
    // buttons() returns a separate list, so removing buttons from the group does not disturb the
    // loop. Deleting a button also takes it out of the layout.
    for (QAbstractButton* b : FButtons.buttons()) {
        FButtons.removeButton(b);
        delete b;
    }
    for (int i = 0; i < AItems.size(); ++i) {
        auto* b = new QRadioButton(AItems[i], this);
        // The index serves as the id, so checkedId gives the item index, or -1 while nothing is
        // checked, as after this call.
        FButtons.addButton(b, i);
        FLayout->addWidget(b);
    }
}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (QAbstractButton* b : FButtons.buttons())
        items << b->text();
    return items;
}

void TRadioGroup::SetItemIndex(int AIndex)
{
    if (QAbstractButton* b = FButtons.button(AIndex)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for that
    // step. With three items, index 3 ends up here just as -1 does.
    FButtons.setExclusive(false);
    if (QAbstractButton* b = FButtons.checkedButton())
        b->setChecked(false);
    FButtons.setExclusive(true);
}

QRadioButton* TRadioGroup::Item(int AIndex) const { return qobject_cast<QRadioButton*>(FButtons.button(AIndex)); }

TfrmRadio::TfrmRadio(QWidget* AParent) : QDialog(AParent)
{
    setWindowTitle(QStringLiteral("选项"));
    auto* layout = new QVBoxLayout(this);
    rgItems = new TRadioGroup(this);
    rgItems->setObjectName(QStringLiteral("rgItems"));
    rgItems->setTitle(QStringLiteral("选项"));
    rgItems->SetItems({QStringLiteral("选项1"), QStringLiteral("选项2"), QStringLiteral("选项3")});
    layout->addWidget(rgItems);
    auto* buttons = new QHBoxLayout;
    btnYes = new QPushButton(QStringLiteral("确定"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnNo = new QPushButton(QStringLiteral("取消"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    buttons->addStretch();
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    layout->addLayout(buttons);
}

// Call it before the form is shown: Qt hides a visible widget when its window flags change.
void InitSelectedTypeForm(TfrmRadio& AForm, bool AForLayerCommand)
{
    // A fixed tool window with a title only: no system menu, minimise, maximise or help.
    AForm.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    AForm.setWindowTitle(QStringLiteral("图线选择方式"));
    AForm.setModal(false);
    AForm.setFixedSize(160, 120);
    AForm.setAutoFillBackground(true);
    QPalette palette = AForm.palette();
    palette.setColor(QPalette::Window, Qt::white);
    AForm.setPalette(palette);
    AForm.layout()->setContentsMargins(0, 0, 0, 0);
    AForm.rgItems->setTitle(QString());
    // Transparent and without a frame: the items lie on the white of the dialog.
    AForm.rgItems->setFlat(true);
    AForm.rgItems->setStyleSheet(QStringLiteral("QGroupBox { border: none; background: transparent; }"));
    AForm.rgItems->SetItems({QStringLiteral("单实体选择"), QStringLiteral("按图层选择"), QStringLiteral("按同图层同颜色选择")});
    AForm.rgItems->SetItemIndex(AForLayerCommand ? cpmSameLayerSameColor : cpmSingleEntity);
    AForm.btnYes->hide();
    AForm.btnNo->hide();
}

namespace {

class TPickModeForm : public ICaCADPickModeForm {
public:
    explicit TPickModeForm(bool AForLayerCommand) { InitSelectedTypeForm(FForm, AForLayerCommand); }
    void ShowForm(bool AShow) override { FForm.setVisible(AShow); }
    void SetOwnerCommand(TObject*) override { }
    // With nothing checked ItemIndex is -1, which becomes 0, cpmSingleEntity.
    int PickMode() override { return std::max(0, FForm.rgItems->ItemIndex()); }
    void MoveTo(int ALeft, int ATop) override { FForm.move(ALeft, ATop); }
    bool IsShowing() override { return FForm.isVisible(); }

private:
    TfrmRadio FForm;
};

} // namespace

void RegisterCADEditPickModeForm()
{
    TCaCADEditBaseCommand::PickModeFormCreator = [](TCaCADEditBaseCommand* ACommand) -> std::unique_ptr<ICaCADPickModeForm> {
        // The class name must match exactly; a null command gets the single-entity default.
        const bool layer = ACommand && ACommand->ClassName() == QLatin1String("TCaModifyCADEntityLayerCommand");
        return std::make_unique<TPickModeForm>(layer);
    };
}
