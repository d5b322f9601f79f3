/*
 * Shared steps of a dialog that adds or edits a parameter definition. InitParamDefinitionInputs
 * fills the inputs and sets their enabled flags, which ShowParamInputOrPanel turns into either a
 * visible input or a grey read-only panel, so the flags must be set first. TakeParamName lets
 * CheckParamDefinition judge the name and group, then writes the code and name into the parameter;
 * it does not store the type, group and units.
 */
#include "Forms/component_forms/unFmPropType.h"
#include "BusiModel/components/unCaCompParam.h"
#include "BusiModel/components/unCaCompParamList.h"
#include "BusiModel/components/unCaDigitizerParam.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/foundation/unMsgDlg.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

QLabel* NewParamStar(QWidget* AParent, int AX, int AY)
{
    auto* star = new QLabel(QStringLiteral("*"), AParent);
    star->setGeometry(AX, AY, 8, 21);
    QPalette pal = star->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    star->setPalette(pal);
    return star;
}

QLabel* NewParamInputPanel(QWidget* AInput)
{
    auto* panel = new QLabel(AInput->parentWidget());
    // The geometry is copied once, so the input needs its parent and final place beforehand; the
    // panel does not follow later moves.
    panel->setGeometry(AInput->geometry());
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A label does not paint its Window colour by itself, so the grey set below would not show
    // without this.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    panel->setPalette(pal);
    panel->hide();
    return panel;
}

void ShowParamInputOrPanel(QWidget* AInput, QLabel* APanel, const QString& AText)
{
    // The flag, not isEnabled(): an input on a disabled dialog is still meant to be editable.
    const bool enabled = AInput->isEnabledTo(AInput->parentWidget());
    AInput->setVisible(enabled);
    // The text is emptied while the input is shown, so the hidden panel keeps no outdated value.
    APanel->setText(enabled ? QString() : QLatin1Char(' ') + AText);
    APanel->setVisible(!enabled);
}

void SelectComboText(QComboBox* ACombo, const QString& AText)
{
    // A text missing from the list gives -1, which clears the selection instead of leaving the
    // previous entry chosen.
    ACombo->setCurrentIndex(ACombo->findText(AText, Qt::MatchExactly));
}

bool HasForbiddenParamNameChar(const QString& AName)
{
    // A plain set of characters, not a pattern: the brackets and the backslash between them each
    // stand for themselves.
    static const QString forbidden = QStringLiteral("\"*./:<>?[\\]|");
    for (QChar c : AName)
        if (forbidden.contains(c))
            return true;
    return false;
}

TParamDefinitionFault CheckParamDefinition(const TCaCompParam& AParam, TfmPropType AMode, const QString& ACurrent,
                                           const QString& AName, const QString& AGroup, QString& AMessage)
{
    // The checks run in order and the first fault decides the message, so an empty name is
    // reported before a missing group.
    const QString name = Trim(AName);
    if (name.isEmpty()) {
        AMessage = QStringLiteral("属性名不能为空！");
        return pdfName;
    }
    if (Trim(AGroup).isEmpty()) {
        AMessage = QStringLiteral("分组信息不能为空，请选择分组！");
        return pdfGroup;
    }
    if (HasForbiddenParamNameChar(AName)) {
        AMessage = QStringLiteral("属性名不符合规范，请重输！");
        return pdfName;
    }
    // A parameter outside any list has no neighbours to clash with, so the duplicate test is
    // skipped.
    if (TCaCompParamList* list = AParam.GetParamList()) {
        // While editing, an unchanged name is not tested, as the parameter would find itself. With
        // "DN" as the current name, typing " DN " is trimmed to "DN" and passes.
        const bool asks = AMode == fmpAdd || name != ACurrent;
        // A parameter deleted in the running class edit leaves its code to a new one, which
        // revives it.
        const bool taken = AMode == fmpAdd ? list->IndexOfCode(name) >= 0 : list->GetItemByCode(name) != nullptr;
        if (asks && taken) {
            AMessage = QStringLiteral("属性名已存在，请重输！");
            return pdfName;
        }
    }
    AMessage.clear();
    return pdfNone;
}

bool TakeParamName(QWidget* ADialog, TCaCompParam& AParam, TfmPropType AMode, const QString& ACurrent,
                   QLineEdit* AName, QComboBox* AGroup)
{
    QString message;
    const TParamDefinitionFault fault =
        CheckParamDefinition(AParam, AMode, ACurrent, AName->text(), AGroup->currentText(), message);
    if (fault != pdfNone) {
        MessageDlgOwned(message, mtInformation, MsgDlgButtons({mbOK}), ADialog);
        (fault == pdfGroup ? static_cast<QWidget*>(AGroup) : AName)->setFocus();
        return false;
    }
    const QString name = Trim(AName->text());
    try {
        // The code goes first because the list may refuse it; the name is then still unchanged and
        // the dialog can stay open.
        AParam.SetCode(name);
    } catch (const ECaException& e) {
        // A code the list refuses although the check passed (a deleted parameter keeps it).
        MessageDlgOwned(e.Message(), mtInformation, MsgDlgButtons({mbOK}), ADialog);
        AName->setFocus();
        return false;
    }
    AParam.SetName(name);
    return true;
}

void InitParamDefinitionInputs(QDialog& ADialog, TCaCompParam& AParam, TfmPropType AMode,
                               const TParamDefinitionInputs& AInputs)
{
    // All four are enabled first, so that locks from an earlier call do not linger when the dialog
    // is set up again.
    for (QWidget* input : {static_cast<QWidget*>(AInputs.Name), static_cast<QWidget*>(AInputs.DataType),
                           static_cast<QWidget*>(AInputs.Group), static_cast<QWidget*>(AInputs.Units)})
        input->setEnabled(true);
    const bool digitizer = dynamic_cast<TCaDigitizerParam*>(&AParam) != nullptr;
    const bool editing = AMode == fmpEdit;
    ADialog.setWindowTitle(editing ? QStringLiteral("编辑属性") : QStringLiteral("新增属性"));
    AInputs.Star1->setVisible(!editing);
    AInputs.Star2->setVisible(!editing);
    if (editing) {
        AInputs.Name->setText(AParam.GetCode());
        // An existing digitizer parameter keeps its name and units; its data type is locked below
        // in both modes.
        if (digitizer) {
            AInputs.Name->setEnabled(false);
            AInputs.Units->setEnabled(false);
        }
    }
    // These are filled when adding too, from whatever AParam already carries, whereas the name
    // input is filled only when editing.
    SelectComboText(AInputs.DataType, AParam.GetChsParamType());
    SelectComboText(AInputs.Group, AParam.GetGroup());
    // This takes effect only on an editable box and accepts units missing from its list, unlike
    // the two selections above, which need an exact entry.
    AInputs.Units->setEditText(AParam.GetUnits());
    AInputs.DataType->setEnabled(!digitizer);
}
