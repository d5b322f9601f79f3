/*
 * Fills a new document with one page per name, saves it under the folder and destroys it before
 * returning, so the test can open the result from disk.
 */
#pragma once
// A project folder saved as the program saves it, with pages of the given names.
#include "BusiModel/foundation/unCaDocumentIntf.h"
#include "BusiModel/project/unCaBluePrint.h"
#include "BusiModel/project/unCaBluePrintList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaProject.h"
#include <QStringList>
#include <gtest/gtest.h>

namespace shelltest {

inline void SaveProjectWithPages(const QString& AFolder, const QStringList& APageNames)
{
    {
        TCaDocument doc;
        auto* list = dynamic_cast<TCaBluePrintList*>(doc.GetDataObj()->GetBluePrintList());
        for (const QString& name : APageNames) {
            auto page = std::make_unique<TCaBluePrint>();
            page->SetOwner(list);
            page->SetName(name);
            ASSERT_GE(list->IOwningList::Add(std::move(page)), 0);
        }
        doc.SetSavePath(AFolder);
        // Starts at a failing value, so a Save that never sets the code is not taken for a
        // success.
        int code = -1;
        doc.Save(code);
        ASSERT_EQ(code, 0);
    }
    SetDocProject(nullptr);
}

}
