#pragma once
// What a project root holds of identifiers: its bit set, which numbers every new item, and the
// older counter. The root answers IIDGenerator and its SetIDBit, SaveBitSetToFile and
// OpenBitSetFromFile through this, with its load/save folder.
#include "BusiModel/foundation/unCaBaseItem.h"
#include "BusiModel/project/unCaIDGenerator.h"
#include "BusiModel/project/unIdBitSet.h"

class TCaProjectIDs : public IIDGenerator {
public:
    // The bit set's file below the project folder.
    static QString BitSetFileName(const QString& APrjPath);

    // The lowest free number of the bit set, taken.
    qint64 GenUniqueID() override { return IDBitSet.GetID(); }
    bool IsReGeneratingID() const override { return false; }
    // Marks a number as used. EBitsError for one outside the bit set's range.
    void SetIDBit(qint64 id);

    // Writes "TmpData/GeneratorIDSet.bs" below APrjPath (folder made when missing), replacing
    // the file whole. True when written; EInOutError when the folder or file cannot be made
    // or written, and for an empty folder name.
    [[nodiscard]] bool SaveBitSetToFile(const QString& APrjPath);
    // Makes "TmpData" below APrjPath when missing and reads the bit set from
    // "GeneratorIDSet.bs" when it exists. True when the file is missing or was read; false when
    // it could not be read (the bit set is then unchanged). Number 0 stays used after a read.
    [[nodiscard]] bool OpenBitSetFromFile(const QString& APrjPath);

    TIdBitSet IDBitSet;
    TCaIDGenerator IDGenerator;
};
