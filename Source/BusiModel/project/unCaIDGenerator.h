#pragma once
// The project's older identifier counter. Items are numbered by the bit set (unIdBitSet.h);
// the counter's value is still stored with the project and copied with it.
#include "BusiModel/foundation/unObject.h"
#include <QString>

class TCaIDGenerator : public TObject {
    CA_CLASS(TCaIDGenerator, TObject)
public:
    // The counter hands out nothing at or above this value.
    static constexpr quint32 MaxIDLimit = 0xFFFFFED8u;

    // The next number; 0 (counter unchanged) once the limit is reached.
    quint32 GetNewID();
    void ResetMaxID() { FMaxID = 0; }
    quint32 MaxID() const { return FMaxID; }
    // The decimal text of the counter.
    QString SaveToString() const { return QString::number(FMaxID); }
    // A 32-bit integer, signed or as SaveToString writes it. For any other text the counter is
    // reset to 0 and EConvertError raised.
    void LoadFromString(const QString& str);

private:
    quint32 FMaxID = 0;
};
