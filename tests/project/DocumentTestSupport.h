#pragma once
// A project document saved into a temporary project folder: the folder, its main file, a
// small filled project and a save that answers its code.
#include "RealProjectSupport.h"
#include "BusiModel/project/unCaBookmarkList.h"
#include "BusiModel/project/unCaDocument.h"
#include "BusiModel/project/unCaPipeSizeList.h"
#include "BusiModel/project/unCaProject.h"
#include <QTemporaryDir>

class DocumentFolderTest : public RealProjectTest {
protected:
    void SetUp() override
    {
        FFolder = FDir.path() + QStringLiteral("/工程");
        FMain = FFolder + QStringLiteral("/") + TCaDocument::MainFileName;
    }
    static void Fill(TCaProject& APrj)
    {
        APrj.SetName(QStringLiteral("办公楼"));
        auto spec = std::make_unique<TCaSpecItem>();
        spec->SetName(QStringLiteral("DN25"));
        spec->SetQuantity(3);
        ASSERT_EQ(APrj.GetSpecList()->Add(std::move(spec)), 0);
        ASSERT_EQ(APrj.GetBookmarkList()->Add(APrj.GetBookmarkList()->NewBookmark()), 0);
    }
    static int Save(TCaDocument& ADoc)
    {
        int code = -1;
        ADoc.Save(code);
        return code;
    }
    QTemporaryDir FDir;
    QString FFolder;
    QString FMain;
};
