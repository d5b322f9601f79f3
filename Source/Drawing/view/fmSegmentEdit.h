#pragma once
// The segment dialog ("线段长度设置"): the length and direction of one segment of a digitised
// shape; OK moves the segment's second point itself.
#include "Drawing/view/fmVerifyEntry.h"

class QLineEdit;
class TCaPoint;

class TfrmSegmentEdit : public TPointEntryDialog {
    Q_OBJECT
public:
    explicit TfrmSegmentEdit(QWidget* AParent = nullptr);

    // The segment's own points, not copies.
    TCaPoint* GetFirstPoint() const { return FFirstPoint; }
    void SetFirstPoint(TCaPoint* Value) { FFirstPoint = Value; }
    TCaPoint* GetSecondPoint() const { return FSecondPoint; }
    void SetSecondPoint(TCaPoint* Value) { FSecondPoint = Value; }

    QLineEdit* edtFirstX;
    QLineEdit* edtFirstY;
    QLineEdit* edtSecondX;
    QLineEdit* edtSecondY;

protected:
    void showEvent(QShowEvent* AEvent) override;

private:
    void btnOkClick();

    TCaPoint* FFirstPoint = nullptr;
    TCaPoint* FSecondPoint = nullptr;
};
