#pragma once
// What the two parameter frames of a component share: the tool bar, the pages "属性" (the
// grouped parameter grid over its provider and view) and "图片" (the picture frame), the
// classification box, the colour dialog and the grid's pop-up menu. The frames give the
// buttons and the menu their meaning.
#include "CommForm/unZephraGrid.h"
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QColorDialog;
class QComboBox;
class QGroupBox;
class QMenu;
class QRect;
class QTabWidget;
class QToolButton;
class TCaBaseItemList;
class TCaCompParam;
class TCaCompParamList;
class TCaCompParamTreeView;
class TZephraDataProvider;
class TZephraGrid;
class TfrmComponentPicture;

class TfrmCompPropertiesBase : public QWidget {
    Q_OBJECT
public:
    ~TfrmCompPropertiesBase() override;

    // The parameter of a provider row; none for a group row.
    TCaCompParam* GetCompParam(int ARow) const;
    // The group of a group row of the provider; none for a parameter row.
    TCaBaseItemList* GetGroupRow(int ARow) const;
    // The application clipboard takes copies of the parameters; false without a clipboard.
    static bool CopyToClipBoard(const QList<TCaCompParam*>& AParams);

    virtual void btnAddPropertiesClick() = 0;
    virtual void btnEditPropertyClick() = 0;
    virtual void btnInsertPropertiesClick() = 0;
    virtual void btnDelPropertiesClick() = 0;
    virtual void btnEditFormulaClick() = 0;
    virtual void btnCopyClick() = 0;
    virtual void btnPasteClick() = 0;
    virtual void btnMoveUpClick() = 0;
    virtual void btnMoveDownClick() = 0;

    QToolButton* btnAddProperties;
    QToolButton* btnEditProperty;
    QToolButton* btnInsertProperties;
    QToolButton* btnDelProperties;
    QToolButton* btnEditFormula;
    QToolButton* btnCopy;
    QToolButton* btnPaste;
    QToolButton* btnMoveUp;
    QToolButton* btnMoveDown;
    QTabWidget* pgcProperties;
    QWidget* tsProperty;
    QWidget* tsPicture;
    TfrmComponentPicture* frmComponentPicture;
    QGroupBox* grp1;
    QComboBox* cbbFloor;
    QComboBox* cbbSpec;
    QComboBox* cbbCategory;
    QComboBox* cbbSubClass;
    QColorDialog* dlgColor;
    QMenu* pmMenu;
    std::unique_ptr<TZephraDataProvider> zdpProperties;
    TZephraGrid* zqgProperties;

protected:
    // The grid's seven columns, the name column ACodeWidth wide; group rows on layer 0.
    TfrmCompPropertiesBase(QWidget* AParent, const QString& AName, int ACodeWidth);
    // Before the menu shows: its actions take the state of the buttons.
    virtual void pmMenuPopup() = 0;
    // Unlinks and frees the view; false when that was done before.
    bool ReleaseParamView();
    // Places a copy the clipboard pasted (then the list's) at AIndex of the list, unlocked and
    // unmarked, in the group of AAfter, under a code still free in the list; the source is
    // unmarked. False, the copy freed, when the list refuses it (told).
    // Puts a new parameter into the list: appended, or for an insert before ASelected when it is
    // of the same group, else after the last of its own group. None, the parameter kept by the
    // caller, when the list refuses it (told).
    TCaCompParam* TakeNewParam(TCaCompParamList* AList, std::unique_ptr<TCaCompParam>& AParam, const TCaCompParam* ASelected,
                               bool AInsert);
    bool PlacePastedParam(TCaCompParamList* AList, TCaCompParam* APasted, TCaCompParam* ASource, const TCaCompParam* AAfter,
                          int AIndex);

    // The grid's cell painting: group rows as bands, and the cells DrawParamCell draws; AFixed
    // tells a fixed parameter, AGridColor the colour of the swatch.
    void InstallCellPainting(std::function<bool(TCaCompParam*)> AFixed, std::function<qint32()> AGridColor);
    // The button of a cell that both frames give alike (the unit's list, the expression's of
    // digitizer parameters, a number's ellipsis, a system number's and the name's lists; other
    // columns keep theirs); false for an expression the frame decides itself.
    static bool CommonCellButton(const QString& AField, const TCaCompParam* AParam, bool AHasNames,
                                 TZephraButtonStyle& AStyle);
    // The button of the parameter's edit type.
    static TZephraButtonStyle EditTypeButton(const TCaCompParam* AParam);
    // The pick lists both frames give alike: the units, and the expression's digitizer types,
    // system numbers and names; false for any other expression (and a group row's).
    static bool CommonPickList(const QString& AField, const TCaCompParam* AParam, const QStringList& ALoopCodes,
                               const QStringList& ANames, QStringList& AList);
    // Draws a group row as one band across the row, its title inside.
    void DrawGroupBand(TZephraGrid* AGrid, int ACol, int ARow, const QRect& ARect, const TCaBaseItemList& AGroup);
    // What a parameter row's cell of that field draws itself: the lock icon (fixed, locked or
    // open), the digitizer type's icon beside its text, the drawing colour's swatch.
    void DrawParamCell(TZephraGrid* AGrid, const QString& AField, TCaCompParam* AParam, const QRect& ARect, bool AFixed,
                       qint32 AGridColor);

    std::unique_ptr<TCaCompParamTreeView> FpdvCompParams;
};
