#pragma once
// The least open of a project main file named on the command line, until the commands that
// open projects exist: the document is opened through OpenProjectDocument, the pages panel
// follows the project and its current page (the first one when none is current) is shown.
#include <QPointer>
#include <QString>
#include <memory>

class TCaDocument;
#include "Shell/pages/fmPages.h"

class TCaCommandLineOpen {
public:
    TCaCommandLineOpen();
    ~TCaCommandLineOpen();

    // False, with the user's message in AMessage, when the project cannot be opened; the
    // document opened before stays open then.
    bool Open(const QString& AMainFile, TfrmPages* APages, QString& AMessage);
    TCaDocument* Document() const { return FDoc.get(); }

private:
    std::unique_ptr<TCaDocument> FDoc;
    // The panel may go before the document (the main window frees its panels first).
    QPointer<TfrmPages> FPages;
};
