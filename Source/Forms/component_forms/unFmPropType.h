#pragma once
// The two modes of the parameter definition dialogs, and what both dialogs do alike: the
// read-only panel that stands in the place of a locked input, and the checks of the name and
// group the user typed before a parameter takes them.
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QDialog;
class QWidget;
class TCaCompParam;

enum TfmPropType : quint8 { fmpAdd, fmpEdit };

// The red "*" beside a required input.
QLabel* NewParamStar(QWidget* AParent, int AX, int AY);
// A hidden read-only panel over the place of AInput (same parent and geometry).
QLabel* NewParamInputPanel(QWidget* AInput);
// An enabled input shows and its panel hides with no text; a disabled input hides and its
// panel shows one blank followed by AText.
void ShowParamInputOrPanel(QWidget* AInput, QLabel* APanel, const QString& AText);
// Selects the item of that text; no selection when the list has none.
void SelectComboText(QComboBox* ACombo, const QString& AText);

enum TParamDefinitionFault : quint8 { pdfNone, pdfName, pdfGroup };
// The first refusal of a parameter definition, in the order the user is told of them: an
// empty name, an empty group, a character that names cannot hold, and a code the parameter's
// list already has (when editing, only when the name differs from ACurrent). AMessage takes
// the text to show.
TParamDefinitionFault CheckParamDefinition(const TCaCompParam& AParam, TfmPropType AMode, const QString& ACurrent,
                                           const QString& AName, const QString& AGroup, QString& AMessage);
// Double quote, asterisk, full stop, slash, colon, angle brackets, question mark, square
// brackets, backslash and vertical bar.
bool HasForbiddenParamNameChar(const QString& AName);
// Checks the typed name and group (telling the user of the first refusal, owned by ADialog,
// and focusing the input at fault); when they pass, the parameter's code and name become the
// trimmed name. False when the dialog must stay open.
bool TakeParamName(QWidget* ADialog, TCaCompParam& AParam, TfmPropType AMode, const QString& ACurrent,
                   QLineEdit* AName, QComboBox* AGroup);

// The inputs both dialogs share.
struct TParamDefinitionInputs {
    QLineEdit* Name;
    QComboBox* DataType;
    QComboBox* Group;
    QComboBox* Units;
    QLabel* Star1;
    QLabel* Star2;
};
// Caption, markers and the shared inputs from the parameter: the code in the name when
// editing, and a digitiser parameter's name, data type and unit locked (its data type in
// both modes). The inputs are enabled first, so that a dialog can be filled again.
void InitParamDefinitionInputs(QDialog& ADialog, TCaCompParam& AParam, TfmPropType AMode,
                               const TParamDefinitionInputs& AInputs);
