#pragma once
// Edits of a page's CAD drawing. The drawing file is never written: each edit keeps the
// handles of the entities it worked on and the points it was given, is stored with its page
// and is done again, in order, whenever the page's drawing is loaded.
#include "BusiModel/foundation/unCaBaseItemList.h"
#include "BusiModel/foundation/unCaPersistent.h"
#include "BusiModel/geometry/unCaCommandPointList.h"
#include "Drawing/controller/base/unCaBaseCommand.h"
#include "Drawing/controller/base/unCaImageFormIntf.h"
#include <QPoint>
#include <QStringList>
#include <functional>

class TCaBaseImage;
class TCaCadImage;
class TCaCADEntityEditOper;

// Reads the elements inside one it ignores, so that nothing inside reaches another reader,
// and asks to be popped at that element's end tag.
class TCaIgnoredElementReader : public TObject, public IShSAXReader {
public:
    int StartElement(const QString&, const TCaSAXAttributes&, TObject*&) override;
    int EndElement(const QString&, int& PopAction) override;

private:
    int FDepth = 0;
};

// The handles of the entities an edit worked on, one entry each, in the order they were
// picked: the handle in decimal, optionally with "=0" or "=1" (what that means is the
// command's own). Read and written as the comma text of "CT".
class TCaCommandEntityHandleList : public TObject, public IShSAXReader {
    CA_CLASS(TCaCommandEntityHandleList, TObject)
public:
    QStringList& Strings() { return FStrings; }
    const QStringList& Strings() const { return FStrings; }
    int Count() const { return int(FStrings.size()); }
    void Add(const QString& AEntry) { FStrings.append(AEntry); }
    void Clear() { FStrings.clear(); }
    QString CommaText() const;
    void SetCommaText(const QString& Value);

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    QStringList FStrings;
    int FDepth = 0;
};

// The pick-mode chooser a CAD edit command shows while it runs; the widget target makes it.
struct ICaCADPickModeForm : ICaCommandForm {
    // 0 single entity, 1 same layer, 2 same layer and colour.
    virtual int PickMode() = 0;
    virtual void MoveTo(int ALeft, int ATop) = 0;
    virtual bool IsShowing() = 0;
};

// The base of the CAD edit commands. Its classes register in TCaCommandFactory.
class TCaCADEditBaseCommand : public TCaBaseCommand, public IShSAXReader, public ICaCoordTranslation {
    CA_CLASS(TCaCADEditBaseCommand, TCaBaseCommand)
public:
    TCaCADEditBaseCommand();
    ~TCaCADEditBaseCommand() override;

    TCaCommandEntityHandleList* RedoEntitylist() const { return FRedoEntitylist.get(); }
    TCaCommandPointList* OperPointList() const { return FOperPointList.get(); }
    // The CAD image the command works on (not owned); none for another image.
    TCaBaseImage* CadImage() const { return FCaCadImage; }

    // Binds the command and its edit operator to the drawing now loaded: the CAD image given,
    // or none.
    virtual void ResetImage(TCaBaseImage* ACadImage);
    // Does the stored edit again on the bound drawing; true when it did.
    virtual bool CADEditRedo() { return false; }
    virtual void DoBeforeCADEditRedo() { }
    virtual void DoAfterCADEditRedo() { }
    // Whether the pick-mode dialog is shown while the command runs.
    virtual bool NeedSelectedTypeForm() { return true; }
    // Appends the handles of the operator's selection, in order, to the handle list.
    virtual void BackUpTargetEntitys();
    // The operator's selection becomes the entities of the listed handles (each entry taken
    // whole as a handle); handles no entity has are skipped.
    virtual void RestoreTargetEntitys();

    // The edit operator the command owns; its owner is the command.
    TCaCADEntityEditOper* CADEditOper() const { return FCADEditOper.get(); }
    // The bound CAD image, or none.
    TCaCadImage* CaCadImage() const;
    // Blueprint (canvas) and drawing points through the bound CAD image; (0, 0) without one.
    TGPointF CanvasToCADPoint(double X, double Y) const;
    TGPointF CADToCanvasPoint(double X, double Y) const;
    // The drawing-view controller and image proxy (not owned), handed to the operator too.
    void SetImageMediator(TObject* Value);
    void SetImageProxy(TObject* Value);
    TObject* ImageMediator() const { return FImageMediator; }
    TObject* ImageProxy() const { return FImageProxy; }

    // Whether the command has anything to store (points or handles).
    bool HasEdit() const { return FOperPointList->Count() > 0 || FRedoEntitylist->Count() > 0; }

    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

    // --- Running in the view (unCaCADEditBaseCommandRun.cpp) ------------------------------
    // Makes the pick-mode chooser of a command (the command's class tells the layer command);
    // set by the widget target. Without it commands run without a chooser.
    static inline std::function<std::unique_ptr<ICaCADPickModeForm>(TCaCADEditBaseCommand*)> PickModeFormCreator;
    ICaCADPickModeForm* PickModeForm();
    // The drawing view allows CAD edits (it tells the user otherwise).
    bool CanStart() override;
    bool DoStart() override;
    bool DoStop() override;
    void DrawToBuffer(TBitmap32& Buffer, int X, int Y, TGPointF BluePrintPoint) override;
    // Adds the entity at the blueprint point to the operator's selection, in the chooser's
    // mode for the delete, move and copy commands and the layer command before its first
    // point; tells the user when nothing is there.
    bool PickEntity(double X, double Y);
    // Snaps a step point within 15 screen pixels (15 over the proxy's scale, 15 at scale 0);
    // the point and its kind; false when nothing is near.
    bool SnapCommandPoint(double X, double Y, double& NewX, double& NewY, QString& AKind);
    // The proxy's scale and its snap (radius in blueprint units), set by the wiring.
    std::function<double()> OnGetProxyScale;
    std::function<bool(double X, double Y, double ARadius, double& NewX, double& NewY, QString& AKind)> OnSnapPoint;
    // Clears the controller's snap point; the widget target's wiring sets it.
    std::function<void()> OnClearSnapPoint;
    // Where the view's image lies on the screen; the chooser opens 5 pixels off it.
    std::function<QPoint()> OnGetImageOrigin;

    // The scales of the page the command works on; 1 until a page gives them.
    void SetPageScales(double AHorizontalScale, double AVerticalScale);
    // Drawing and bitmap coordinates coincide until the CAD image gives its mapping.
    void TranCADToBitmapCoord(double X, double Y, double& ABitmapX, double& ABitmapY) override;
    double GetScaleX(double X) override { return X * FHorizontalScale; }
    double GetScaleY(double Y) override { return Y * FVerticalScale; }
    void TranCADToBitmapScaleCoord(double X, double Y, double& ABitmapX, double& ABitmapY) override;

protected:
    TCaBaseImage* FCaCadImage = nullptr;
    TObject* FImageMediator = nullptr;
    TObject* FImageProxy = nullptr;
    double FHorizontalScale = 1.0;
    double FVerticalScale = 1.0;

private:
    std::unique_ptr<TCaCADEntityEditOper> FCADEditOper;
    std::unique_ptr<ICaCADPickModeForm> FEntieySelectedTypeForm;
    bool FPickFormMade = false;
    std::unique_ptr<TCaCommandEntityHandleList> FRedoEntitylist;
    std::unique_ptr<TCaCommandPointList> FOperPointList;
    TCaIgnoredElementReader FIgnored;
};

// A page's CAD edit commands, owned, in the order they were started (or read).
class TCaCADCommandList : public TCaBaseItemList {
    Q_GADGET
    CA_CLASS(TCaCADCommandList, TCaBaseItemList)
public:
    TCaCADEditBaseCommand* Command(int index) const { return dynamic_cast<TCaCADEditBaseCommand*>(GetItem(index)); }

    // <CADCommandList><CADCommand CS="class"><OperPointList>...</OperPointList>
    // <Entitylist  CT="handles"></Entitylist></CADCommand>...</CADCommandList>, under NodeName
    // when set. Commands without points or handles are left out. A command that cannot be
    // written raises EWriteError naming its class (": Write Attribute Error!" for its start,
    // ": Write Entitylist Error!" for its handles), after the list's end tag was tried.
    int WriteToStream(QIODevice* Stream) override;
    // Its own element clears the list. "CADCommand" appends a new command of the class named
    // by "CS"; a command of an empty or unknown class, or of a class that is no CAD edit
    // command, is skipped with all it holds. Element
    // names are compared ignoring the case of A to Z; other elements are ignored.
    int StartElement(const QString& Name, const TCaSAXAttributes& Attrs, TObject*& Child) override;
    int EndElement(const QString& Name, int& PopAction) override;

private:
    TCaIgnoredElementReader FIgnored;
};
