#pragma once
// The export of the project's bill items as a provincial bill file (GB2312 XML) or as the
// valuation exchange file (".kl2"): the whole procedure from the checks and dialogs to the
// copy into the target, with the dialogs handed in by the window that starts it.
#include <QString>
#include <functional>

class TCaProject;
class TSMxCryption;

enum TCaBillFileKind : quint8 { bfkSJQD2008, bfkSJQD2005, bfkOtherProvince, bfkValuation };

struct TCaBillExportDialogs {
    // The export options dialog, shown modally with the caption: false unless it closed with
    // OK; then the automatic work sections and the work-section name it holds.
    std::function<bool(const QString& ACaption, bool& AAutoFB, QString& ASectionName)> ExecOptions;
    // The save dialog with the proposed file name, its filter ("text|pattern") and default
    // extension: false when cancelled, otherwise the chosen path.
    std::function<bool(const QString& AFileName, const QString& AFilter, const QString& ADefaultExt, QString& APath)>
        ExecSave;
};

// Runs the export of the kind for the project. ADisplayStyle and AUnitType are the texts of
// the panel's display-style and unit-type boxes; ACipher is the panel's cipher (none: one
// made with the installation's key). Messages go through MessageDlg. True when the target
// file was written and reported so.
bool ExportBillFile(TCaProject* AProject, TCaBillFileKind AKind, const QString& ADisplayStyle, const QString& AUnitType,
                    const TCaBillExportDialogs& ADialogs, TSMxCryption* ACipher = nullptr);

// The root start tag of the provincial bill file of the kind (declaration included).
QString BillFileHead(TCaBillFileKind AKind);
// The valuation wrapper around the enciphered body (Base64 on one line).
QString ValuationWrapper(const QString& AListingYear, const QString& ABase64Body);
