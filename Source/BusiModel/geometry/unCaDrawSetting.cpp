/*
 * Holds the drawing settings in one shared instance and moves them between memory and two stores.
 * Shortcut keys, graphics, label and note values live in an XML file; snapping, grid and similar
 * switches live in a record table of another file. Each XML section pairs element names with
 * pointers to its fields in Values(), and ReadSection and SaveSection both walk that list.
 * GetInstance makes the settings on first use, and their constructor reads both stores. Later
 * changes stay in memory until SaveToFile or SaveToStbFile is called.
 */
#include "BusiModel/geometry/unCaDrawSetting.h"
#include "BusiModel/foundation/unAppPaths.h"
#include "BusiModel/foundation/unCaConsts.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "BusiModel/geometry/unCaPointSettings.h"
#include "BusiModel/foundation/unCaStbFile.h"
#include "BusiModel/foundation/unCaXMLDocFile.h"
#include "BusiModel/foundation/unCaXMLUtils.h"
#include "BusiModel/foundation/unFileUtils.h"
#include "BusiModel/foundation/unMessageHook.h"
#include "BusiModel/foundation/unSysUtils.h"
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include "BusiModel/foundation/unAtomicWrite.h"
#include <atomic>
#include <mutex>
#include <utility>
#include <variant>

// One value of a section of the settings file: its element name and the field it fills.
struct TSettingValue {
    // Field points into the section object that built the list, so the list must not outlive that
    // object. The pointer type selects the conversion; a further type needs a branch in both
    // ReadValue and ValueText, or std::visit does not compile.
    QString Name;
    std::variant<quint16*, quint8*, qint32*, bool*, QString*, TAlignment*> Field;
};

namespace {

// These are the element names in the file. With a changed name, ReadSection no longer finds the
// section in existing files and the values in it are passed over.
const QString ShortKeyCode = QStringLiteral("ShortCutKey");
const QString GraphicCode = QStringLiteral("Graphic");
const QString LabelCode = QStringLiteral("Label");
const QString NoteCode = QStringLiteral("Note");
const QString DocumentElementName = QStringLiteral("DrawSetting");
// The words for switches in the record table; the XML file uses BoolToStr and StrToBool instead.
const QString YesText = QStringLiteral("是");
const QString NoText = QStringLiteral("否");

// Merges several lambdas into one callable, so that std::visit picks the branch by the pointer
// type. The pointer types do not convert into each other, so a quint8 field cannot end up in the
// qint32 branch.
template <class... Ts> struct TOverloaded : Ts... { using Ts::operator()...; };
template <class... Ts> TOverloaded(Ts...) -> TOverloaded<Ts...>;

TMainWindowMessageProc& MessageProc()
{
    // A function-local static is made on first use, so the slot is ready even for a call made
    // during static initialisation.
    static TMainWindowMessageProc proc;
    return proc;
}

TSysStbFileSource& StbFileSource()
{
    static TSysStbFileSource source;
    return source;
}

void SendMainWindowMessage(qintptr WParam)
{
    if (const TMainWindowMessageProc& proc = MessageProc())
        proc(DrawSettingMessage, WParam, 0);
}

// Values are stored straight into the fields: reading has none of the setters' effects.
// Byte and Word values keep the low bits of the integer.
void ReadValue(const TSettingValue& Value, const QString& Text)
{
    // For example, 65537 read into a quint16 becomes 1, and 300 read into a quint8 becomes 44.
    std::visit(TOverloaded{
                   [&](quint16* f) { *f = quint16(StrToInt(Text)); },
                   [&](quint8* f) { *f = quint8(StrToInt(Text)); },
                   [&](qint32* f) { *f = StrToInt(Text); },
                   [&](bool* f) { *f = StrToBool(Text); },
                   [&](QString* f) { *f = Text; },
                   [&](TAlignment* f) {
                       // Checked before the cast, so a number outside the enumeration does not
                       // reach the field. The throw leaves the field as it was and ends the
                       // reading of the whole file, since neither ReadSection nor ReadFromFile
                       // catches it.
                       const qint32 n = StrToInt(Text);
                       if (n < taLeftJustify || n > taCenter)
                           throw EConvertError(QStringLiteral("'%1' is not a valid alignment").arg(Text));
                       *f = TAlignment(n);
                   },
               },
               Value.Field);
}

QString ValueText(const TSettingValue& Value)
{
    return std::visit(TOverloaded{
                          [](quint16* f) { return IntToStr(*f); },
                          [](quint8* f) { return IntToStr(*f); },
                          [](qint32* f) { return IntToStr(*f); },
                          [](bool* f) { return BoolToStr(*f, true); },
                          [](QString* f) { return *f; },
                          [](TAlignment* f) { return IntToStr(*f); },
                      },
                      Value.Field);
}

// A missing section or value element, or an empty one, leaves the value as it is; a string
// value takes the empty text, so that a cleared text is kept.
void ReadSection(const QDomElement& ARootNode, const QString& Code, const std::vector<TSettingValue>& Values)
{
    const QDomElement section = FindXMLChildNode(ARootNode, Code);
    if (section.isNull())
        return;
    for (const TSettingValue& v : Values) {
        const QDomElement node = FindXMLChildNode(section, v.Name);
        if (node.isNull())
            continue;
        const QString text = node.text();
        if (text.isEmpty() && !std::holds_alternative<QString*>(v.Field))
            continue;
        ReadValue(v, text);
    }
}

// A missing section stays missing; a missing value element is appended to its section.
void SaveSection(QDomElement ARootNode, const QString& Code, const std::vector<TSettingValue>& Values)
{
    // A QDomElement is a handle to a shared node, so changes made through this by-value parameter
    // land in the caller's document.
    QDomElement section = FindXMLChildNode(ARootNode, Code);
    if (section.isNull())
        return;
    QDomDocument doc = ARootNode.ownerDocument();
    for (const TSettingValue& v : Values) {
        QDomElement node = FindXMLChildNode(section, v.Name);
        if (node.isNull())
            node = section.appendChild(doc.createElement(v.Name)).toElement();
        // The old text has to go first: node.text() joins the text children, so 15 appended after
        // an old 12 would be read back as 1215.
        while (node.hasChildNodes())
            node.removeChild(node.firstChild());
        // An empty text leaves the element without children, which ReadSection takes as a cleared
        // string.
        const QString text = ValueText(v);
        if (!text.isEmpty())
            node.appendChild(doc.createTextNode(text));
    }
}

// A document with the four sections and no values. The declaration is spelt as the DOM spells
// that of a file it has read, so that a new file and a file saved again look the same.
QDomDocument NewSettingDocument()
{
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version='1.0' encoding='GB2312'")));
    QDomElement root = doc.appendChild(doc.createElement(DocumentElementName)).toElement();
    // SaveSection skips a section it cannot find, so without these empty elements a new file would
    // be saved without values.
    for (const QString& code : {ShortKeyCode, GraphicCode, LabelCode, NoteCode})
        root.appendChild(doc.createElement(code));
    return doc;
}

QDomDocument LoadSettingDocument(const QString& FileName)
{
    QDomDocument doc;
    QString error;
    // Throwing keeps SaveToFile from going on with an empty document and writing it over a file
    // that could not be parsed.
    if (!LoadXMLDocument(FileName, doc, &error))
        throw EXMLError(error);   // it names the file, the line and column, and the cause
    return doc;
}

// Through a temporary file that replaces the target only when complete.
void WriteSettingDocument(const QDomDocument& Doc, const QString& FileName)
{
    const QString path = NormalizePathSeparators(FileName);
    const QString shown = QDir::toNativeSeparators(FileName);
    // Tested before anything is written, so that the user is told the file is read-only instead of
    // getting a general write failure.
    if (FileIsReadOnly(path))
        throw EWriteError(QStringLiteral("文件\"%1\"是只读文件，无法保存").arg(shown));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray bytes = XMLDocumentBytes(Doc);
    QString error;
    if (!AtomicWriteFile(path, bytes, &error))
        throw EWriteError(QStringLiteral("文件\"%1\"写入失败：%2").arg(shown, error));
}

void WriteSections(QDomElement Root, TShortKey& Keys, TGraphicSetting& Graphic, TNoteSetting& Label,
                   TNoteSetting& Note)
{
    // Each call finds its own section by name, so the order here does not matter. Label and note
    // share a class and differ in the section code they carry.
    Keys.SaveToFile(Root);
    Graphic.SaveToFile(Root);
    Label.SaveToFile(Root);
    Note.SaveToFile(Root);
}

std::unique_ptr<TCaDrawSetting>& InstanceSlot()
{
    static std::unique_ptr<TCaDrawSetting> instance;
    return instance;
}
// Components are made on the threads that read a project's pieces: the first of them may ask
// for the settings on several threads at once. The slot is written under the lock only; the
// instance made is published for the unlocked reads. Recursive: a message box of the making
// may run events that ask for the settings again.
std::recursive_mutex GInstanceLock;
// Does not own the object; InstanceSlot does. It must therefore be cleared before the slot is
// emptied.
std::atomic<TCaDrawSetting*> GInstance {nullptr};

} // namespace

TMainWindowMessageProc SetDrawSettingMessageProc(TMainWindowMessageProc AProc)
{
    // Returns the former procedure, so that a caller can put it back later. An empty one turns the
    // messages off.
    return std::exchange(MessageProc(), std::move(AProc));
}

TSysStbFileSource SetSysStbFileSource(TSysStbFileSource ASource)
{
    return std::exchange(StbFileSource(), std::move(ASource));
}

// --- TShortKey -------------------------------------------------------------------------

std::vector<TSettingValue> TShortKey::Values()
{
    // Reading and saving both use this list, so one new line here covers both directions. An
    // element missing from an older file leaves its field at the default, and the next save
    // appends it.
    return {
        {QStringLiteral("Magnification"), &FMagnification},
        {QStringLiteral("ZoomToFit"), &FZoomToFit},
        {QStringLiteral("Zoom"), &FZoom},
        {QStringLiteral("ZoomIn"), &FZoomIn},
        {QStringLiteral("ZoomOut"), &FZoomOut},
        {QStringLiteral("ScrollUp"), &FScrollUp},
        {QStringLiteral("ScrollDown"), &FScrollDown},
        {QStringLiteral("ScrollLeft"), &FScrollLeft},
        {QStringLiteral("ScrollRight"), &FScrollRight},
        {QStringLiteral("NewArea"), &FNewArea},
        {QStringLiteral("NewLine"), &FNewLine},
        {QStringLiteral("NewSegment"), &FNewSegment},
        {QStringLiteral("NewPoint"), &FNewPoint},
        {QStringLiteral("NewSection"), &FNewSection},
        {QStringLiteral("ToggleRecord"), &FToggleRecord},
        {QStringLiteral("LongPressDigitizerSnap"), &FLongPressDigitizerSnap},
        {QStringLiteral("DigitizerSnap"), &FDigitizerSnap},
        {QStringLiteral("AngleSnap"), &FAngleSnap},
        {QStringLiteral("VerifyPoint"), &FVerifyPoint},
        {QStringLiteral("ContinueWith"), &FContinueWith},
        {QStringLiteral("CreateBookmark"), &FCreateBookmark},
        {QStringLiteral("FindBookmark"), &FFindBookmark},
        {QStringLiteral("ToggleImage"), &FToggleImage},
        {QStringLiteral("NewNote"), &FNewNote},
        {QStringLiteral("ReplaceSize"), &FReplaceSize},
        {QStringLiteral("PipeCrossing"), &FPipeCrossing},
        {QStringLiteral("Direction"), &FDirection},
    };
}

void TShortKey::ReadFromFile(const QDomElement& ARootNode) { ReadSection(ARootNode, ShortKeyCode, Values()); }

void TShortKey::SaveToFile(QDomElement ARootNode) { SaveSection(ARootNode, ShortKeyCode, Values()); }

// --- TGraphicSetting -------------------------------------------------------------------

std::vector<TSettingValue> TGraphicSetting::Values()
{
    // The fields themselves are listed, not the getters: CadZoomFactor is saved as FCadZoomFactor
    // even while GetCadZoomFactor reports 10.
    return {
        {QStringLiteral("AreaTransparency"), &FAreaTransparency},
        {QStringLiteral("LinearTransparency"), &FLinearTransparency},
        {QStringLiteral("SegmentTransparency"), &FSegmentTransparency},
        {QStringLiteral("PointTransparency"), &FPointTransparency},
        {QStringLiteral("ShadowShapeTransparency"), &FShadowShapeTransparency},
        {QStringLiteral("PointSize"), &FPointSize},
        {QStringLiteral("IconZoomIn"), &FIconZoomIn},
        {QStringLiteral("IconZoomOut"), &FIconZoomOut},
        {QStringLiteral("NodeSize"), &FNodeSize},
        {QStringLiteral("AutoLabelArea"), &FAutoLabelArea},
        {QStringLiteral("ImageLoadTactic"), &FImageLoadChoose},
        {QStringLiteral("ImageLoadMemoryPercent"), &FImageLoadMemoryPercent},
        {QStringLiteral("LineWidth"), &FLineWidth},
        {QStringLiteral("WhiteBackground"), &FWhiteBackground},
        {QStringLiteral("BlackWhiteMode"), &FBlackWhiteMode},
        {QStringLiteral("CadScaleMax"), &FCadScaleMax},
        {QStringLiteral("CadZoomFactor"), &FCadZoomFactor},
        {QStringLiteral("ImageZoomSpeedPercent"), &FImageZoomSpeedPercent},
    };
}

void TGraphicSetting::ReadFromFile(const QDomElement& ARootNode) { ReadSection(ARootNode, GraphicCode, Values()); }

void TGraphicSetting::SaveToFile(QDomElement ARootNode) { SaveSection(ARootNode, GraphicCode, Values()); }

void TGraphicSetting::SetWhiteBackground(bool Value)
{
    // The field is set before the message goes out, so a receiver that reads the setting sees the
    // new value. The message is sent even when the value has not changed.
    FWhiteBackground = Value;
    SendMainWindowMessage(dsmWhiteBackground);
}

void TGraphicSetting::SetBlackWhiteMode(bool Value)
{
    FBlackWhiteMode = Value;
    SendMainWindowMessage(dsmBlackWhiteMode);
}

qint32 TGraphicSetting::GetCadZoomFactor() const
{
    // With the owner's switch on, a stored factor of 4 is reported as 10; with it off, as 4. A
    // section made without an owner, as in SaveDefaultSettingFile, reports its own factor.
    return FOwner && FOwner->GetIsGoogleDrawCAD() ? 10 : FCadZoomFactor;
}

// --- TNoteSetting, TLabelSetting -------------------------------------------------------

std::vector<TSettingValue> TNoteSetting::Values()
{
    return {
        {QStringLiteral("FontName"), &FFontName},
        {QStringLiteral("FontSize"), &FTextHeight},
        {QStringLiteral("FontColor"), &FFontColor},
        {QStringLiteral("Color"), &FColor},
        {QStringLiteral("BorderColor"), &FBorderColor},
        {QStringLiteral("Transparency"), &FTransparency},
        {QStringLiteral("Alignment"), &FAlignment},
        {QStringLiteral("AutoSize"), &FAutoSize},
        {QStringLiteral("AutoCenter"), &FAutoCenter},
        {QStringLiteral("Text"), &FText},
    };
}

void TNoteSetting::ReadFromFile(const QDomElement& ARootNode) { ReadSection(ARootNode, FRootCode, Values()); }

void TNoteSetting::SaveToFile(QDomElement ARootNode) { SaveSection(ARootNode, FRootCode, Values()); }

// The code passed on becomes FRootCode and decides which section this object reads and writes;
// TLabelSetting passes the label code for the same set of values.
TNoteSetting::TNoteSetting() : TNoteSetting(NoteCode) {}

TLabelSetting::TLabelSetting() : TNoteSetting(LabelCode)
{
    // Set after the base is constructed, so these replace the note's defaults; a value found in
    // the file replaces them in turn.
    FText = QStringLiteral("[名称] {数字化值} {单位}");
    FAutoCenter = true;
}

// --- TCaDrawSetting --------------------------------------------------------------------

TCaDrawSetting::TCaDrawSetting()
    : FShortKey(std::make_unique<TShortKey>()),
      FGraphicSetting(std::make_unique<TGraphicSetting>(this)),
      FLabelSetting(std::make_unique<TLabelSetting>()),
      FNoteSetting(std::make_unique<TNoteSetting>())
{
    // A damaged settings file must not keep the drawing view from starting: the user is told
    // and works with the values read so far.
    try {
        ReadFromFile(true);
    } catch (const ECaException& e) {
        ShowMessageBox(e.Message(), QString(), mbiError);
    }
    // Placed after the try block, so that the tactic is asked for even when reading the file
    // failed.
    CreateImageLoadTactic();
}

TCaDrawSetting::~TCaDrawSetting()
{
    FOnGridLineLengthChangeEvent = nullptr;
}

TCaDrawSetting& TCaDrawSetting::GetInstance()
{
    // The acquire load pairs with the release store below: a thread that sees the pointer also
    // sees the finished object, and needs no lock.
    if (TCaDrawSetting* made = GInstance.load(std::memory_order_acquire))
        return *made;
    const std::lock_guard<std::recursive_mutex> lock(GInstanceLock);
    std::unique_ptr<TCaDrawSetting>& instance = InstanceSlot();
    // Tested again under the lock, because another thread may have made the instance since the
    // load above.
    if (!instance) {
        instance = std::make_unique<TCaDrawSetting>();
        GInstance.store(instance.get(), std::memory_order_release);
        // The source looks at GInstance instead of calling GetInstance, so asking for a node size
        // does not create the settings; with none published it yields DefaultNodeSize.
        SetNodeSizeSource([] {
            const TCaDrawSetting* current = GInstance.load(std::memory_order_acquire);
            return current ? current->GetGraphicsSetting()->GetNodeSize() : DefaultNodeSize;
        });
    }
    return *instance;
}

void TCaDrawSetting::FreeInstance()
{
    const std::lock_guard<std::recursive_mutex> lock(GInstanceLock);
    // The node size source and the published pointer are withdrawn before the object is destroyed.
    // References obtained from GetInstance earlier are invalid afterwards, and the next
    // GetInstance makes new settings from the files.
    SetNodeSizeSource(nullptr);
    GInstance.store(nullptr, std::memory_order_release);
    InstanceSlot().reset();
}

QString TCaDrawSetting::DrawSettingFilePath() { return AppPath() + CaConsts::SysDataDir + CaConsts::DrawSettingFile; }

TCaStbFile* TCaDrawSetting::SettingsTableFile()
{
    // The caller does not own the result. Without a source, each call frees the file of the call
    // before, so a pointer kept from an earlier call must not be used.
    if (const TSysStbFileSource& source = StbFileSource()) {
        TCaStbFile* file = source();
        // A file from the source counts only if it exists on disk under its name; otherwise
        // callers behave as if there were no table.
        return file && QFileInfo(NormalizePathSeparators(file->GetFileName())).isFile() ? file : nullptr;
    }
    // Read afresh each time, so that what other parts of the program stored in the file is
    // kept when the switches are saved. A file that cannot be read is neither read nor replaced.
    FOwnStbFile.reset();
    auto file = std::make_unique<TCaStbFile>();
    if (file->ReadFromXMLFile(SysDataPath() + CaConsts::SysStbFileName) != 0)
        return nullptr;
    FOwnStbFile = std::move(file);
    return FOwnStbFile.get();
}

void TCaDrawSetting::ReadFromStbFile()
{
    TCaStbFile* file = SettingsTableFile();
    if (!file)
        return;
    const TCaStbRecordSet* table = file->TableByName(CaConsts::SysDefCode);
    if (!table)
        return;
    const auto find = [table](const char* Name, QString& Text) {
        QVariant v;
        if (table->GetProp(QString::fromLatin1(Name), v) != 0)
            return false;
        Text = v.toString();
        return true;
    };
    // Missing stands in only for an absent property. A property that is present with a text other
    // than YesText, even an empty one, reads as false, also where the default is true.
    const auto readBool = [&find](const char* Name, bool Missing) {
        QString text;
        return find(Name, text) ? text == YesText : Missing;
    };
    const auto readFloat = [&find](const char* Name, double Missing) {
        QString text;
        return find(Name, text) ? StrToFloat(text) : Missing;
    };

    FVerifyPoint = readBool("VerifyPoint", false);
    FSnapPoint = readBool("SnapPoint", true);
    FOrthoLine = readBool("OrthoLine", true);
    FOrthoAdjustAngle = readFloat("OrthoAdjustAngle", 5);
    FGridLine = readBool("GridLine", true);
    // Goes through the setter, so that a registered handler hears of a changed grid length.
    SetGridLineLength(readFloat("GridLineLength", 10));
    FSnapAngleHorz = readBool("SnapAngleHorz", true);
    FSnapAngleVert = readBool("SnapAngleVert", true);
    FSnapAngle45 = readBool("SnapAngle45", true);
    FZoom = readBool("Zoom", false);
    FLineHint = readBool("LineHint", true);
    FDistance = readFloat("Distance", 10);
    FPromptAutoDispose = readBool("PromptAutoDispose", true);
    // Its default is the opposite of the prompt switch, which must therefore be read first: with
    // neither stored, the prompt is true and this one false.
    FAutoDispose = readBool("AutoDispose", !FPromptAutoDispose);
    FIsGoogleDrawCAD = readBool("IsGoogleDrawCAD", true);
    FLineAutoCreatePipe = readBool("LineAutoCreatePipe", true);
    FIsPromptCancel = readBool("IsPromptCancel", false);
}

void TCaDrawSetting::ReadFromFile(bool bAll)
{
    // The switches come first, so they are in place even if the XML file then turns out to be
    // damaged and throws.
    ReadFromStbFile();
    if (!bAll)
        return;
    const QString path = DrawSettingFilePath();
    if (!QFileInfo(NormalizePathSeparators(path)).isFile())
        return;
    const QDomDocument doc = LoadSettingDocument(path);
    const QDomElement root = doc.documentElement();
    // The sections are read in turn, so a value that cannot be converted leaves the sections after
    // it with the values they had.
    FShortKey->ReadFromFile(root);
    FGraphicSetting->ReadFromFile(root);
    FLabelSetting->ReadFromFile(root);
    FNoteSetting->ReadFromFile(root);
}

void TCaDrawSetting::SaveToFile()
{
    const QString path = DrawSettingFilePath();
    // Starts from the document on disk, so that elements which none of the value lists name
    // survive the save.
    QDomDocument doc = QFileInfo::exists(NormalizePathSeparators(path)) ? LoadSettingDocument(path) : NewSettingDocument();
    WriteSections(doc.documentElement(), *FShortKey, *FGraphicSetting, *FLabelSetting, *FNoteSetting);
    WriteSettingDocument(doc, path);
}

void TCaDrawSetting::SaveDefaultSettingFile(const QString& AFileName)
{
    QDomDocument doc = NewSettingDocument();
    // Newly made sections hold the defaults of their constructors, so the settings in use neither
    // show up in this file nor change.
    TShortKey keys;
    TGraphicSetting graphic;
    TLabelSetting label;
    TNoteSetting note;
    WriteSections(doc.documentElement(), keys, graphic, label, note);
    WriteSettingDocument(doc, AFileName);
}

bool TCaDrawSetting::SaveToStbFile()
{
    TCaStbFile* file = SettingsTableFile();
    if (!file)
        return false;
    TCaStbRecordSet* table = file->TableByName(CaConsts::SysDefCode);
    if (!table)
        return false;
    // Changes only the table in memory; nothing reaches the disk before SaveToXMLFile below. The
    // words must be those that readBool compares with.
    const auto storeBool = [table](const char* Name, bool Value) {
        table->SetProp(QString::fromLatin1(Name), Value ? YesText : NoText);
    };
    const auto storeFloat = [table](const char* Name, double Value) {
        table->SetProp(QString::fromLatin1(Name), FloatToStr(Value));
    };
    storeBool("VerifyPoint", FVerifyPoint);
    storeBool("SnapPoint", FSnapPoint);
    storeBool("OrthoLine", FOrthoLine);
    storeFloat("OrthoAdjustAngle", FOrthoAdjustAngle);
    storeBool("GridLine", FGridLine);
    storeFloat("GridLineLength", FGridLineLength);
    storeBool("SnapAngleHorz", FSnapAngleHorz);
    storeBool("SnapAngleVert", FSnapAngleVert);
    storeBool("SnapAngle45", FSnapAngle45);
    storeBool("Zoom", FZoom);
    storeBool("LineHint", FLineHint);
    storeFloat("Distance", FDistance);
    storeBool("PromptAutoDispose", FPromptAutoDispose);
    storeBool("AutoDispose", FAutoDispose);
    // The settings stay in force when the file cannot be written (a full disk): the caller
    // goes on, and the old file stays whole.
    try {
        return file->SaveToXMLFile() == 0;
    } catch (const EWriteError&) {
        return false;
    }
}

bool TCaDrawSetting::SaveStbFileAs(const QString& AFileName)
{
    TCaStbFile* file = SettingsTableFile();
    // Without a source the table has just been read from disk, so the copy holds the stored
    // switches, not changes still waiting for SaveToStbFile. Unlike there, an EWriteError is not
    // caught here and reaches the caller.
    return file && file->SaveToXMLFile(AFileName) == 0;
}

TCaImageLoadTactic* TCaDrawSetting::GetImageLoadTctic() const
{
    // The settings may be made before the tactics are registered: the first ask after the
    // registration makes the tactic then.
    if (!FImageLoadTctic)
        const_cast<TCaDrawSetting*>(this)->CreateImageLoadTactic();
    // Null when the factory made no tactic; the next call then tries again. The settings keep
    // ownership.
    return FImageLoadTctic.get();
}

void TCaDrawSetting::CreateImageLoadTactic()
{
    FImageLoadTctic.reset();
    // The advanced tactic is not offered yet: the choice is always the normal one.
    const QString choice = QStringLiteral("普通");
    const QString className = SameText(choice, QStringLiteral("高级")) ? QStringLiteral("TCaAdvancedImageLoadTactic")
                                                                      : QStringLiteral("TCaSimpleImageLoadTactic");
    FImageLoadTctic = TCaImageLoadTacticFactory::GetInstance().CreateShapeInstanceByName(className);
}

void TCaDrawSetting::SetGridLineLength(double Value)
{
    // Compared before the field is overwritten, and the handler is called after, so it can already
    // read the new length. Setting 10 over 10 calls nothing, so a handler that sets the same
    // length again does not loop.
    const bool changed = Value != FGridLineLength;
    FGridLineLength = Value;
    if (changed && FOnGridLineLengthChangeEvent)
        FOnGridLineLengthChangeEvent(Value);
}
