/*
 * Checks two lists that keep loaded drawings: one of buffers, searched by page path or file name,
 * and one of at most two pictures with the current one in front. Buffers may share a page path;
 * lookup takes the first match while deletion takes the last. A picture is first wrapped by the
 * list and enters it only when made current, which may push out the oldest. The list's owner is
 * told of pictures that leave, and the tests read its record to see what was removed and in which
 * order.
 */
#include "CadTestSupport.h"
#include "TestSupport.h"
#include "Drawing/cad/unCaCadBuffer.h"
#include "Drawing/cad/unCaCadPictureList.h"
#include "Drawing/cad/unCaCadPictureListener.h"
#include <gtest/gtest.h>

namespace {

// Fills in just the two keys the list searches by. Ownership passes to the list with Add.
std::unique_ptr<TCaCadBuffer> NewBuffer(const QString& AIdPath, const QString& AFileName)
{
    auto buffer = std::make_unique<TCaCadBuffer>();
    buffer->SetBluePrintIDPath(AIdPath);
    buffer->SetBPFileName(AFileName);
    return buffer;
}

TEST(CadBufferListTest, BuffersAreFoundByIdPathOrFileNameAndDeletedFromTheEnd)
{
    TCaCadBufferList list;
    EXPECT_TRUE(list.GetLastImgBluePrintIdPath().isEmpty());
    EXPECT_TRUE(list.GetLastAssBluePrintIdPath().isEmpty());
    list.Add(NewBuffer(QStringLiteral("1\\2\\5"), QStringLiteral("a.dwg")));
    // Kept to tell this buffer from the third one, which has the same path; comparing paths could
    // not show which of the two was found.
    auto* first = dynamic_cast<TCaCadBuffer*>(list.GetItem(0));
    list.Add(NewBuffer(QStringLiteral("1\\2\\7"), QStringLiteral("B.dxf")));
    list.Add(NewBuffer(QStringLiteral("1\\2\\5"), QStringLiteral("c.dwg")));

    EXPECT_EQ(list.FindCadBufferByIdPath(QStringLiteral("1\\2\\5")), first);
    EXPECT_EQ(list.FindCadBufferByIdPath(QStringLiteral("1\\2\\7"))->BPFileName(), QStringLiteral("B.dxf"));
    // The whole path must match: the parent part of a listed path finds nothing.
    EXPECT_EQ(list.FindCadBufferByIdPath(QStringLiteral("1\\2")), nullptr);
    EXPECT_EQ(list.FindCadBufferByBPFileName(QStringLiteral("c.dwg"))->BluePrintIDPath(), QStringLiteral("1\\2\\5"));
    EXPECT_EQ(list.FindCadBufferByBPFileName(QStringLiteral("b.dxf")), nullptr);   // exact names

    // Each buffer owns the snapshot the image proxy fills.
    ASSERT_NE(first->ImageProxyMemenTo(), nullptr);
    first->ImageProxyMemenTo()->SetName(QStringLiteral("首层平面"));
    EXPECT_EQ(first->ImageProxyMemenTo()->GetName(), QStringLiteral("首层平面"));

    // Only the later of two buffers of one page goes.
    list.DeleteCadBufferByIdPath(QStringLiteral("1\\2\\5"));
    // Before the call the paths end in 5, 7, 5. The search runs from the end, so index 2 with
    // c.dwg goes and index 0 with a.dwg stays.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindCadBufferByIdPath(QStringLiteral("1\\2\\5")), first);
    EXPECT_EQ(list.FindCadBufferByBPFileName(QStringLiteral("c.dwg")), nullptr);
    // An unknown path removes nothing and raises nothing.
    list.DeleteCadBufferByIdPath(QStringLiteral("9"));
    EXPECT_EQ(list.Count(), 2);

    list.SetLastImgBluePrintIdPath(QStringLiteral("1\\2\\7"));
    QVariant value;
    // The property can also be read by name; a result of 0 means it was found and the value filled
    // in.
    ASSERT_EQ(list.GetProp(QStringLiteral("LastImgBluePrintIdPath"), value), 0);
    EXPECT_EQ(value.toString(), QStringLiteral("1\\2\\7"));
}

// The owner of the picture list, as the project is: told of every picture that leaves.
class TPictureOwner : public TCaBaseItem, public ICaCadPictureListener {
public:
    void CadPictureBeforeDelete(TObject* ACadPictureObj) override
    {
        // The call comes before the picture is destroyed, so its file name can still be read. Only
        // the name is kept, since the pointer is of no use afterwards.
        Deleted.append(dynamic_cast<TCaCadPicture*>(ACadPictureObj)->GetFileName());
    }
    QStringList Deleted;
};

class CadPictureListTest : public ::testing::Test {
protected:
    void SetUp() override { FList.SetOwner(&FOwner); }
    void TearDown() override { FList.Clear(); }

    void MakeCurrent(const QString& AFileName)
    {
        // Goes through both steps, wrapping the image and making it current. The list decides
        // whether the new picture is kept or dropped in favour of one already listed.
        FList.SetCurrentCadPicture(FList.AddCadImage(NewImage(QStringLiteral("TCaCadImage"), AFileName)));
    }
    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < FList.Count(); ++i)
            names.append(FList.Picture(i)->GetFileName());
        return names;
    }

    // Declared before the list, so it is destroyed after it and the list's owner pointer stays
    // valid for the list's whole life.
    TPictureOwner FOwner;
    TCaCadPictureList FList;
};

TEST_F(CadPictureListTest, HoldsTheLastTwoPicturesTheCurrentOneFirst)
{
    std::unique_ptr<TCaCadPicture> pending = FList.AddCadImage(NewImage(QStringLiteral("TCaCadImage"), QStringLiteral("a.dwg")));
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->GetFileName(), QStringLiteral("a.dwg"));
    EXPECT_EQ(FList.Count(), 0);   // not listed until current
    EXPECT_EQ(FList.AddCadImage(nullptr), nullptr);
    FList.SetCurrentCadPicture(std::move(pending));
    EXPECT_EQ(FList.CurrentFileName(), QStringLiteral("a.dwg"));

    MakeCurrent(QStringLiteral("b.dwg"));
    MakeCurrent(QStringLiteral("c.dxf"));
    EXPECT_EQ(Names(), (QStringList{"c.dxf", "b.dwg"}));
    // The third picture exceeds the limit of two, so the one at the back, a.dwg, is deleted and
    // reported.
    EXPECT_EQ(FOwner.Deleted, QStringList{"a.dwg"});

    // Current again: to the front, nothing deleted; a new object of a listed name is dropped.
    FList.SetCurrentCadPicture(FList.GetItemByFileName(QStringLiteral("b.dwg")));
    EXPECT_EQ(Names(), (QStringList{"b.dwg", "c.dxf"}));
    // Remembered to show that c.dxf keeps its old image when a second object of that name arrives.
    // The dropped object never was in the list, so the owner hears nothing of it.
    TCaBaseImage* listedImage = FList.Picture(1)->CadImage();
    MakeCurrent(QStringLiteral("c.dxf"));
    EXPECT_EQ(Names(), (QStringList{"c.dxf", "b.dwg"}));
    EXPECT_EQ(FList.Picture(0)->CadImage(), listedImage);
    EXPECT_EQ(FOwner.Deleted, QStringList{"a.dwg"});
    EXPECT_EQ(FList.CurrentFileName(), QStringLiteral("c.dxf"));
    // The cast chooses the overload for a listed picture, as nullptr alone would also fit the
    // owning pointer. Null leaves the current picture as it is.
    FList.SetCurrentCadPicture(static_cast<TCaCadPicture*>(nullptr));
    EXPECT_EQ(FList.CurrentFileName(), QStringLiteral("c.dxf"));
}

TEST_F(CadPictureListTest, LookupsAndRemovalsTellTheOwner)
{
    MakeCurrent(QStringLiteral("a.dwg"));
    MakeCurrent(QStringLiteral("b.dwg"));
    EXPECT_EQ(FList.IndexOfFileName(QStringLiteral("a.dwg")), 1);
    // File names are compared with their case, so A.dwg is not a.dwg.
    EXPECT_EQ(FList.IndexOfFileName(QStringLiteral("A.dwg")), -1);
    EXPECT_EQ(FList.GetItemByFileName(QStringLiteral("x.dwg")), nullptr);
    TCaCadPicture* a = FList.GetItemByFileName(QStringLiteral("a.dwg"));
    EXPECT_EQ(FList.GetItemByBaseImage(a->CadImage()), a);
    auto other = NewImage(QStringLiteral("TCaCadImage"), QStringLiteral("a.dwg"));
    // The search by image compares the object, not the name: another image of the same file is not
    // found.
    EXPECT_EQ(FList.GetItemByBaseImage(other.get()), nullptr);

    FList.RemoveFileName(QStringLiteral("x.dwg"));
    FList.RemoveFileName(QStringLiteral("a.dwg"));
    // Returns the index the picture had. The owner is told here as well, just as when removing by
    // name.
    EXPECT_EQ(FList.Remove(FList.Picture(0)), 0);
    EXPECT_EQ(FList.Count(), 0);
    EXPECT_EQ(FOwner.Deleted, (QStringList{"a.dwg", "b.dwg"}));

    // A list without a listening owner removes quietly.
    TCaCadPictureList alone;
    alone.SetCurrentCadPicture(alone.AddCadImage(NewImage(QStringLiteral("TCaCadImage"), QStringLiteral("q.dwg"))));
    alone.Delete(0);
    EXPECT_EQ(alone.Count(), 0);
}

} // namespace
