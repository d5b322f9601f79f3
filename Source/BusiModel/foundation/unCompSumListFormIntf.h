#pragma once
// What the project bill/quota panel needs of the component summary list panel: showing one
// summary for its reverse lookup on the drawings.
class TObject;

struct ICompSumListForm {
    virtual ~ICompSumListForm() = default;
    virtual void LocateCompSummary(TObject* ASummary) = 0;
};
