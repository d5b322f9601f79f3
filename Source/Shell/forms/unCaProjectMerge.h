#pragma once
// Imports the pages left in a source project into the destination project under new
// identities: their drawing files, notes, regions and exponent shapes, one new component per
// drawn shape (with its component set and system number, found by name or made), the
// bookmarks of each page, and the links between the copied components.
#include <QHash>
#include <QString>
#include <vector>

class TCaBluePrint;
class TCaComponent;
class TCaComponentSet;
class TCaComponentSetList;
class TCaDocument;
class TCaImageMediator;
class TCaLoop;
class TCaLoopList;
class TCaProject;

class TCaProjectMerge {
public:
    // AMediator makes the section shapes; none takes the process-wide one.
    TCaProjectMerge(TCaDocument* ADstDoc, TCaDocument* ASrcDoc, TCaImageMediator* AMediator = nullptr);

    // False, with nothing changed, when the projects use different bill libraries. Raises what
    // a step raised, after the destination was recalculated and its status restored.
    bool Execute();

    // The copy of a page; none when its drawing file could not be copied.
    TCaBluePrint* CopyBluePrint(TCaBluePrint* P);
    void CopyBluePrintComponents(TCaBluePrint* P, TCaBluePrint* ADstPage);
    static TCaComponentSet* FindOrAddCompSet(TCaComponentSetList* AList, TCaComponentSet* ASrcSet);
    TCaLoop* FindOrCloneLoop(TCaLoopList* AList, TCaLoop* L);
    void CopyBookmarks(TCaBluePrint* P, TCaBluePrint* ADstPage);
    void RelinkComponents();

private:
    void AlignLoopNoteFlags();
    void RelinkExponentShapes(TCaBluePrint* ADstPage);
    void RelinkParasiticPoints(TCaBluePrint* ADstPage);
    void CopyShadowShapes(TCaComponent* C, TCaComponent* ACopy, TCaBluePrint* ADstPage);
    void MapComponentLoop(TCaComponent* C, TCaComponent* ACopy);
    void CopyComponentData(TCaComponent* C, TCaComponent* ACopy);
    void RelinkTerminals(TCaComponent* C, TCaComponent* ACopy);
    // The copy made last of the source component at that ID path; none when there is none.
    TCaComponent* CopyOf(const QString& ASrcIDPath) const;

    TCaDocument* FDstDoc;
    TCaDocument* FSrcDoc;
    TCaProject* D;
    TCaProject* S;
    TCaImageMediator* FMediator;
    // The pairing of source and copy, both ways, by ID path (never stored in a file).
    QHash<QString, QString> FSrcOfCopy;
    QHash<QString, QString> FCopyOfSrc;
    std::vector<QString> FTopCopies;
};
