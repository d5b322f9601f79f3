#pragma once
// The drawing options of the drawing view: snapping and straightening, the grid line, the
// short keys of the drawing tools, the look of shapes, notes and labels and the CAD display
// switches. The switches are kept in the table "SYSDEF" of the settings table file, the rest
// in "DrawSetting.xml" of the system-data folder.
#include "BusiModel/geometry/unBitmap32.h"
#include "BusiModel/geometry/unCaImageLoadTactic.h"
#include "BusiModel/foundation/unObject.h"
#include <QDomElement>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TCaDrawSetting;
class TCaStbFile;
struct TSettingValue;

// The message the graphic settings send the main window when a CAD display switch is set
// (the first user message plus 115). WParam names the switch, LParam is 0.
constexpr quint32 DrawSettingMessage = 0x0400 + 115;
constexpr qintptr dsmBlackWhiteMode = 1;
constexpr qintptr dsmWhiteBackground = 2;

// Delivers a message to the main window synchronously. The shell installs its handler (an
// empty function removes it) and gets the one it replaced; without one nothing is sent.
using TMainWindowMessageProc = std::function<void(quint32 Msg, qintptr WParam, qintptr LParam)>;
TMainWindowMessageProc SetDrawSettingMessageProc(TMainWindowMessageProc AProc);

// The program's settings table file ("KOVAST2009.stb"), which start-up reads once and the
// drawing settings share with the rest of the program. Without a source the drawing settings
// read SysDataPath() + "KOVAST2009.stb" themselves whenever they need it.
using TSysStbFileSource = std::function<TCaStbFile*()>;
TSysStbFileSource SetSysStbFileSource(TSysStbFileSource ASource);

enum TAlignment : quint8 { taLeftJustify, taRightJustify, taCenter };

// The keyboard short keys of the drawing tools: the virtual-key code in the low byte, plus
// 0x2000 for Shift, 0x4000 for Ctrl and 0x8000 for Alt; 0 is no key.
class TShortKey : public TObject {
public:
    TShortKey() = default;
    TShortKey(const TShortKey&) = delete;
    TShortKey& operator=(const TShortKey&) = delete;

    // ARootNode is the document element of the settings file; the keys are its section
    // "ShortCutKey".
    void ReadFromFile(const QDomElement& ARootNode);
    void SaveToFile(QDomElement ARootNode);

    quint16 GetMagnification() const { return FMagnification; }
    void SetMagnification(quint16 Value) { FMagnification = Value; }
    quint16 GetZoomToFit() const { return FZoomToFit; }
    void SetZoomToFit(quint16 Value) { FZoomToFit = Value; }
    quint16 GetZoom() const { return FZoom; }
    void SetZoom(quint16 Value) { FZoom = Value; }
    quint16 GetZoomIn() const { return FZoomIn; }
    void SetZoomIn(quint16 Value) { FZoomIn = Value; }
    quint16 GetZoomOut() const { return FZoomOut; }
    void SetZoomOut(quint16 Value) { FZoomOut = Value; }
    quint16 GetScrollLeft() const { return FScrollLeft; }
    void SetScrollLeft(quint16 Value) { FScrollLeft = Value; }
    quint16 GetScrollRight() const { return FScrollRight; }
    void SetScrollRight(quint16 Value) { FScrollRight = Value; }
    quint16 GetScrollDown() const { return FScrollDown; }
    void SetScrollDown(quint16 Value) { FScrollDown = Value; }
    quint16 GetScrollUp() const { return FScrollUp; }
    void SetScrollUp(quint16 Value) { FScrollUp = Value; }
    quint16 GetNewSection() const { return FNewSection; }
    void SetNewSection(quint16 Value) { FNewSection = Value; }
    quint16 GetToggleRecord() const { return FToggleRecord; }
    void SetToggleRecord(quint16 Value) { FToggleRecord = Value; }
    quint16 GetNewLine() const { return FNewLine; }
    void SetNewLine(quint16 Value) { FNewLine = Value; }
    quint16 GetNewArea() const { return FNewArea; }
    void SetNewArea(quint16 Value) { FNewArea = Value; }
    quint16 GetAngleSnap() const { return FAngleSnap; }
    void SetAngleSnap(quint16 Value) { FAngleSnap = Value; }
    quint16 GetNewPoint() const { return FNewPoint; }
    void SetNewPoint(quint16 Value) { FNewPoint = Value; }
    quint16 GetDigitizerSnap() const { return FDigitizerSnap; }
    void SetDigitizerSnap(quint16 Value) { FDigitizerSnap = Value; }
    quint16 GetLongPressDigitizerSnap() const { return FLongPressDigitizerSnap; }
    void SetLongPressDigitizerSnap(quint16 Value) { FLongPressDigitizerSnap = Value; }
    quint16 GetFindBookmark() const { return FFindBookmark; }
    void SetFindBookmark(quint16 Value) { FFindBookmark = Value; }
    quint16 GetNewSegment() const { return FNewSegment; }
    void SetNewSegment(quint16 Value) { FNewSegment = Value; }
    quint16 GetToggleImage() const { return FToggleImage; }
    void SetToggleImage(quint16 Value) { FToggleImage = Value; }
    quint16 GetCreateBookmark() const { return FCreateBookmark; }
    void SetCreateBookmark(quint16 Value) { FCreateBookmark = Value; }
    quint16 GetContinueWith() const { return FContinueWith; }
    void SetContinueWith(quint16 Value) { FContinueWith = Value; }
    quint16 GetVerifyPoint() const { return FVerifyPoint; }
    void SetVerifyPoint(quint16 Value) { FVerifyPoint = Value; }
    quint16 GetNewNote() const { return FNewNote; }
    void SetNewNote(quint16 Value) { FNewNote = Value; }
    quint16 GetReplaceSize() const { return FReplaceSize; }
    void SetReplaceSize(quint16 Value) { FReplaceSize = Value; }
    quint16 GetPipeCrossing() const { return FPipeCrossing; }
    void SetPipeCrossing(quint16 Value) { FPipeCrossing = Value; }
    quint16 GetDirection() const { return FDirection; }
    void SetDirection(quint16 Value) { FDirection = Value; }

private:
    std::vector<TSettingValue> Values();

    quint16 FMagnification = 77;   // M
    quint16 FZoomToFit = 118;      // F7
    quint16 FZoom = 121;           // F10
    quint16 FZoomIn = 0;
    quint16 FZoomOut = 0;
    quint16 FScrollLeft = 0;
    quint16 FScrollRight = 0;
    quint16 FScrollDown = 0;
    quint16 FScrollUp = 0;
    quint16 FNewSection = 0;
    quint16 FToggleRecord = 0;
    quint16 FNewLine = 0;
    quint16 FNewArea = 0;
    quint16 FAngleSnap = 0;
    quint16 FNewPoint = 0;
    quint16 FDigitizerSnap = 0;
    quint16 FLongPressDigitizerSnap = 0;
    quint16 FFindBookmark = 0;
    quint16 FNewSegment = 0;
    quint16 FToggleImage = 0;
    quint16 FCreateBookmark = 0;
    quint16 FContinueWith = 0;
    quint16 FVerifyPoint = 0;
    quint16 FNewNote = 0;
    quint16 FReplaceSize = 0;
    quint16 FPipeCrossing = 0;
    quint16 FDirection = 0;
};

// How shapes are drawn: transparencies are alpha values (0 invisible, 255 opaque).
class TGraphicSetting : public TObject {
public:
    // CadZoomFactor follows the owner's IsGoogleDrawCAD; without an owner it is the stored value.
    explicit TGraphicSetting(const TCaDrawSetting* AOwner = nullptr) : FOwner(AOwner) {}
    TGraphicSetting(const TGraphicSetting&) = delete;
    TGraphicSetting& operator=(const TGraphicSetting&) = delete;

    // The section "Graphic" of the document element ARootNode.
    void ReadFromFile(const QDomElement& ARootNode);
    void SaveToFile(QDomElement ARootNode);

    quint8 GetSegmentTransparency() const { return FSegmentTransparency; }
    void SetSegmentTransparency(quint8 Value) { FSegmentTransparency = Value; }
    quint8 GetNodeSize() const { return FNodeSize; }
    void SetNodeSize(quint8 Value) { FNodeSize = Value; }
    qint32 GetPointSize() const { return FPointSize; }
    void SetPointSize(qint32 Value) { FPointSize = Value; }
    qint32 GetIconZoomIn() const { return FIconZoomIn; }
    void SetIconZoomIn(qint32 Value) { FIconZoomIn = Value; }
    qint32 GetIconZoomOut() const { return FIconZoomOut; }
    void SetIconZoomOut(qint32 Value) { FIconZoomOut = Value; }
    quint8 GetLinearTransparency() const { return FLinearTransparency; }
    void SetLinearTransparency(quint8 Value) { FLinearTransparency = Value; }
    quint8 GetAreaTransparency() const { return FAreaTransparency; }
    void SetAreaTransparency(quint8 Value) { FAreaTransparency = Value; }
    quint8 GetPointTransparency() const { return FPointTransparency; }
    void SetPointTransparency(quint8 Value) { FPointTransparency = Value; }
    quint8 GetShadowShapeTransparency() const { return FShadowShapeTransparency; }
    void SetShadowShapeTransparency(quint8 Value) { FShadowShapeTransparency = Value; }
    bool GetAutoLabelArea() const { return FAutoLabelArea; }
    void SetAutoLabelArea(bool Value) { FAutoLabelArea = Value; }
    // "普通" (normal) or "高级" (advanced); kept in the file, the load tactic does not follow it.
    QString GetImageLoadChoose() const { return FImageLoadChoose; }
    void SetImageLoadChoose(const QString& Value) { FImageLoadChoose = Value; }
    qint32 GetImageLoadMemoryPercent() const { return FImageLoadMemoryPercent; }
    void SetImageLoadMemoryPercent(qint32 Value) { FImageLoadMemoryPercent = Value; }
    quint8 GetLineWidth() const { return FLineWidth; }
    void SetLineWidth(quint8 Value) { FLineWidth = Value; }
    bool GetWhiteBackground() const { return FWhiteBackground; }
    // Stores and tells the main window (dsmWhiteBackground), also when the value is the same.
    void SetWhiteBackground(bool Value);
    bool GetBlackWhiteMode() const { return FBlackWhiteMode; }
    // Stores and tells the main window (dsmBlackWhiteMode), also when the value is the same.
    void SetBlackWhiteMode(bool Value);
    qint32 GetCadScaleMax() const { return FCadScaleMax; }
    void SetCadScaleMax(qint32 Value) { FCadScaleMax = Value; }
    // 10 while the owner draws CAD drawings progressively, else the stored value.
    qint32 GetCadZoomFactor() const;
    void SetCadZoomFactor(qint32 Value) { FCadZoomFactor = Value; }
    qint32 GetImageZoomSpeedPercent() const { return FImageZoomSpeedPercent; }
    void SetImageZoomSpeedPercent(qint32 Value) { FImageZoomSpeedPercent = Value; }

private:
    std::vector<TSettingValue> Values();

    const TCaDrawSetting* FOwner;
    quint8 FSegmentTransparency = 128;
    quint8 FNodeSize = 4;
    qint32 FPointSize = 4;
    qint32 FIconZoomIn = 100;
    qint32 FIconZoomOut = 8;
    quint8 FLinearTransparency = 128;
    quint8 FAreaTransparency = 128;
    quint8 FPointTransparency = 128;
    quint8 FShadowShapeTransparency = 0;
    bool FAutoLabelArea = false;
    QString FImageLoadChoose = QStringLiteral("普通");
    qint32 FImageLoadMemoryPercent = 80;
    quint8 FLineWidth = 4;
    bool FWhiteBackground = true;
    bool FBlackWhiteMode = false;
    qint32 FCadScaleMax = 128;
    qint32 FCadZoomFactor = 20;
    qint32 FImageZoomSpeedPercent = 135;
};

// The look of new notes. Colours are Windows colours (0x00BBGGRR).
class TNoteSetting : public TObject {
public:
    TNoteSetting();
    TNoteSetting(const TNoteSetting&) = delete;
    TNoteSetting& operator=(const TNoteSetting&) = delete;

    // The section of the document element ARootNode named by the root code.
    void ReadFromFile(const QDomElement& ARootNode);
    void SaveToFile(QDomElement ARootNode);
    // "Note", or "Label" for the label settings.
    QString RootCode() const { return FRootCode; }

    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value) { FAutoSize = Value; }
    TColor GetBorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value) { FBorderColor = Value; }
    bool GetAutoCenter() const { return FAutoCenter; }
    void SetAutoCenter(bool Value) { FAutoCenter = Value; }
    TColor GetColor() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    QString GetFontName() const { return FFontName; }
    void SetFontName(const QString& Value) { FFontName = Value; }
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { FAlignment = Value; }
    qint32 GetTextHeight() const { return FTextHeight; }
    void SetTextHeight(qint32 Value) { FTextHeight = Value; }
    QString GetText() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }
    TColor GetFontColor() const { return FFontColor; }
    void SetFontColor(TColor Value) { FFontColor = Value; }
    quint8 GetTransparency() const { return FTransparency; }
    void SetTransparency(quint8 Value) { FTransparency = Value; }

protected:
    explicit TNoteSetting(QString ARootCode) : FRootCode(std::move(ARootCode)) {}

    bool FAutoSize = true;
    TColor FBorderColor = 0;
    bool FAutoCenter = false;
    TColor FColor = 0xFFFFFF;
    QString FFontName = QStringLiteral("tahoma");
    TAlignment FAlignment = taCenter;
    qint32 FTextHeight = 12;
    QString FText;
    TColor FFontColor = 0;
    quint8 FTransparency = 0;

private:
    std::vector<TSettingValue> Values();

    QString FRootCode;
};

// The look of new component labels: the label template names the component's name, its
// digitised value and its unit.
class TLabelSetting : public TNoteSetting {
public:
    TLabelSetting();
};

using TGridLineLengthChangeEvent = std::function<void(double AGridLineLength)>;

// The process-wide drawing settings, read when first asked for and written back when the
// options dialog confirms.
class TCaDrawSetting : public TObject {
public:
    // Sets the starting values and reads both files. A file that cannot be read or holds a
    // value that cannot be converted is reported through the message hook; the values read
    // before it stay and the others keep their starting values.
    TCaDrawSetting();
    ~TCaDrawSetting() override;
    TCaDrawSetting(const TCaDrawSetting&) = delete;
    TCaDrawSetting& operator=(const TCaDrawSetting&) = delete;

    // The single instance, made on the first call; it feeds the node size of the points.
    static TCaDrawSetting& GetInstance();
    // Frees the instance (shut-down, tests); the next GetInstance makes a new one.
    static void FreeInstance();

    // The values of the table "SYSDEF"; with bAll also "DrawSetting.xml". A file that cannot
    // be parsed or a value that cannot be converted raises (EXMLError, EConvertError); what
    // was read before stays.
    void ReadFromFile(bool bAll);
    // Writes the four sections into "DrawSetting.xml", creating the file (with every section)
    // when it is missing. A file that cannot be parsed raises EXMLError and is left alone; a
    // failed write raises EWriteError and leaves the old file.
    void SaveToFile();
    // Stores the switches in the table "SYSDEF" (rows that the table lacks are not added) and
    // saves the settings table file. False when there is no such file or table, or the file
    // is read-only.
    [[nodiscard]] bool SaveToStbFile();
    // Saves the settings table file under AFileName, or under its own name for "". False
    // without a settings table file, or for a read-only target.
    [[nodiscard]] bool SaveStbFileAs(const QString& AFileName);
    // Replaces the image load tactic.
    void CreateImageLoadTactic();
    // AppPath + "系统数据/DrawSetting.xml".
    static QString DrawSettingFilePath();
    // Writes a settings file holding the starting values of the four sections.
    static void SaveDefaultSettingFile(const QString& AFileName);

    bool GetVerifyPoint() const { return FVerifyPoint; }
    void SetVerifyPoint(bool Value) { FVerifyPoint = Value; }
    bool GetSnapPoint() const { return FSnapPoint; }
    void SetSnapPoint(bool Value) { FSnapPoint = Value; }
    bool GetOrthoLine() const { return FOrthoLine; }
    void SetOrthoLine(bool Value) { FOrthoLine = Value; }
    double GetOrthoAdjustAngle() const { return FOrthoAdjustAngle; }
    void SetOrthoAdjustAngle(double Value) { FOrthoAdjustAngle = Value; }
    TShortKey* GetShortKey() const { return FShortKey.get(); }
    TGraphicSetting* GetGraphicsSetting() const { return FGraphicSetting.get(); }
    TLabelSetting* GetLabelSetting() const { return FLabelSetting.get(); }
    TNoteSetting* GetNoteSetting() const { return FNoteSetting.get(); }
    bool GetGridLine() const { return FGridLine; }
    void SetGridLine(bool Value) { FGridLine = Value; }
    double GetGridLineLength() const { return FGridLineLength; }
    // Stores the value and, when it differs from the stored one, fires the change event.
    void SetGridLineLength(double Value);
    bool GetSnapAngle45() const { return FSnapAngle45; }
    void SetSnapAngle45(bool Value) { FSnapAngle45 = Value; }
    bool GetSnapAngleVert() const { return FSnapAngleVert; }
    void SetSnapAngleVert(bool Value) { FSnapAngleVert = Value; }
    bool GetSnapAngleHorz() const { return FSnapAngleHorz; }
    void SetSnapAngleHorz(bool Value) { FSnapAngleHorz = Value; }
    bool GetLabelEnlargeNormal() const { return FLabelEnlargeNormal; }
    void SetLabelEnlargeNormal(bool Value) { FLabelEnlargeNormal = Value; }
    TGridLineLengthChangeEvent GetOnGridLineLengthChangeEvent() const { return FOnGridLineLengthChangeEvent; }
    void SetOnGridLineLengthChangeEvent(TGridLineLengthChangeEvent Value) { FOnGridLineLengthChangeEvent = std::move(Value); }
    TCaImageLoadTactic* GetImageLoadTctic() const;
    bool GetZoom() const { return FZoom; }
    void SetZoom(bool Value) { FZoom = Value; }
    bool GetLineHint() const { return FLineHint; }
    void SetLineHint(bool Value) { FLineHint = Value; }
    double GetDistance() const { return FDistance; }
    void SetDistance(double Value) { FDistance = Value; }
    bool GetPromptAutoDispose() const { return FPromptAutoDispose; }
    void SetPromptAutoDispose(bool Value) { FPromptAutoDispose = Value; }
    bool GetAutoDispose() const { return FAutoDispose; }
    void SetAutoDispose(bool Value) { FAutoDispose = Value; }
    // Read from the settings table here; other parts of the program write them there.
    bool GetIsGoogleDrawCAD() const { return FIsGoogleDrawCAD; }
    void SetIsGoogleDrawCAD(bool Value) { FIsGoogleDrawCAD = Value; }
    bool GetShowRemark() const { return FShowRemark; }
    void SetShowRemark(bool Value) { FShowRemark = Value; }
    bool GetLineAutoCreatePipe() const { return FLineAutoCreatePipe; }
    void SetLineAutoCreatePipe(bool Value) { FLineAutoCreatePipe = Value; }
    bool GetIsPromptCancel() const { return FIsPromptCancel; }
    void SetIsPromptCancel(bool Value) { FIsPromptCancel = Value; }

private:
    void ReadFromStbFile();
    // The settings table file when its file exists; nullptr otherwise.
    TCaStbFile* SettingsTableFile();

    bool FVerifyPoint = false;
    bool FSnapPoint = true;
    bool FOrthoLine = true;
    double FOrthoAdjustAngle = 5.0;
    std::unique_ptr<TShortKey> FShortKey;
    std::unique_ptr<TGraphicSetting> FGraphicSetting;
    std::unique_ptr<TLabelSetting> FLabelSetting;
    std::unique_ptr<TNoteSetting> FNoteSetting;
    bool FGridLine = true;
    double FGridLineLength = 10.0;
    bool FSnapAngle45 = false;
    bool FSnapAngleVert = true;
    bool FSnapAngleHorz = true;
    bool FLabelEnlargeNormal = false;
    TGridLineLengthChangeEvent FOnGridLineLengthChangeEvent;
    std::unique_ptr<TCaImageLoadTactic> FImageLoadTctic;
    bool FZoom = false;
    bool FLineHint = false;
    double FDistance = 10.0;
    bool FPromptAutoDispose = true;
    bool FAutoDispose = false;
    bool FIsGoogleDrawCAD = true;
    bool FShowRemark = false;
    bool FLineAutoCreatePipe = true;
    bool FIsPromptCancel = false;
    // The settings table file read from the system-data folder when no source is installed.
    std::unique_ptr<TCaStbFile> FOwnStbFile;
};
