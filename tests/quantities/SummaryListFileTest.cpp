// The project's summary list in its own file: the element, read back, the folder's old files.
#include "BusiModel/foundation/unCaSAXHandler.h"
#include "BusiModel/quantities/unCaCompSummary.h"
#include "BusiModel/quantities/unQuantitiesRegistry.h"
#include "TestProject.h"
#include "TestSupport.h"
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

class SummaryListFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterQuantitiesClasses();
        FList = FPrj.AddNew(std::make_unique<TCaCompSummaryList>());
    }
    TCaCompSummary* AddSummary()
    {
        auto summary = std::make_unique<TCaCompSummary>();
        summary->SetOwner(FList);
        TCaCompSummary* raw = summary.get();
        FList->Insert(-1, std::move(summary));
        return raw;
    }
    QString Folder() const { return FDir.path() + QLatin1Char('/'); }

    TTestProject FPrj;
    TCaCompSummaryList* FList = nullptr;
    QTemporaryDir FDir;
};

TEST_F(SummaryListFileTest, TheFileHoldsTheListsIdentityAndReadsBackToTheSameBytes)
{
    AddSummary();
    ASSERT_EQ(FList->SaveToFilePath(FDir.path()), 0);
    EXPECT_EQ(FList->GetLoadSavePath(), Folder());
    const QString file = Folder() + FList->GetGUID() + QStringLiteral(".xml");
    const QByteArray first = ReadFileBytes(file);
    EXPECT_TRUE(first.startsWith("<COMPSUMLIST ID=\"" + FList->GetID().toUtf8() + "\"><SData ")) << first.constData();
    EXPECT_TRUE(first.endsWith("</GILST></COMPSUMMARY></COMPSUMLIST>")) << first.constData();

    TTestProject other;
    auto* read = other.AddNew(std::make_unique<TCaCompSummaryList>());
    ASSERT_EQ(read->LoadFromFile(file), 0);
    EXPECT_EQ(read->GetID(), FList->GetID());
    EXPECT_EQ(read->GetGUID(), FList->GetGUID());
    EXPECT_EQ(read->GetLoadSavePath(), Folder());
    QTemporaryDir second;
    ASSERT_EQ(read->SaveToFilePath(second.path()), 0);
    EXPECT_EQ(ReadFileBytes(second.path() + QLatin1Char('/') + read->GetStorageFileName()), first);

    FList->BackUpFile(Folder());
    EXPECT_EQ(ReadFileBytes(file + QStringLiteral(".bak")), first);
}

TEST_F(SummaryListFileTest, SummaryElementsBecomeLinesAndAMissingFileIsMinusOne)
{
    SAXReadBytes(QByteArray("<COMPSUMLIST ID=\"9\"><SData GUID=\"{G}\" ParentID=\"\"></SData><COMPSUMMARY ID=\"3\" NM=\"a\" RCIPL=\"\"/>"
                            "<COMPSUMMARY ID=\"4\" NM=\"b\" RCIPL=\"\"/><Other/></COMPSUMLIST>"),
                 FList);
    EXPECT_EQ(FList->Count(), 2);
    EXPECT_EQ(FList->GetGUID(), QStringLiteral("{G}"));
    EXPECT_EQ(FList->GetSummary(1)->GetOwner(), FList);
    EXPECT_EQ(FList->LoadFromFile(Folder() + QStringLiteral("none.xml")), -1);
    EXPECT_EQ(FList->Count(), 2) << "nothing read, nothing changed";
    EXPECT_EQ(FList->GetLoadSavePath(), Folder()) << "the folder is remembered all the same";
}

TEST_F(SummaryListFileTest, ClearOldPrjFileKeepsTheCurrentFileOnly)
{
    FList->ClearOldPrjFile();   // no folder yet: nothing
    ASSERT_EQ(FList->SaveToFilePath(Folder()), 0);
    WriteFileBytes(Folder() + QStringLiteral("{OLD}.xml"), "<COMPSUMMARY/>");
    WriteFileBytes(Folder() + QStringLiteral("note.txt"), "x");
    FList->ClearOldPrjFile();
    QStringList names = QDir(Folder()).entryList(QDir::Files);
    QStringList expected{FList->GetStorageFileName(), QStringLiteral("note.txt")};
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(SummaryListFileTest, CalcFlagAndLibraryLinks)
{
    TCaCompSummary* a = AddSummary();
    TCaCompSummary* b = AddSummary();
    EXPECT_FALSE(FList->GetCalcQtyFlag());
    FList->SetCalcQtyFlag();
    EXPECT_TRUE(FList->GetCalcQtyFlag());
    FList->ClearCalcQtyFlag();
    EXPECT_FALSE(FList->GetCalcQtyFlag());
    TCaStorageData library;
    a->SetSysSummary(&library);
    b->SetSysSummary(&library);
    FList->ClearSysSummaries();
    EXPECT_EQ(a->GetSysSummary(), nullptr);
    EXPECT_EQ(b->GetSysSummary(), nullptr);
}

} // namespace
