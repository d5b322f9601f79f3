// The element "COMPSET" and the set's own file: attributes in their order, templates with
// their sub-templates, the stored component paths, defaults of older files, damaged input,
// byte-equal rewrites, and the reclassification of older projects.
#include "BusiModel/component_sets/unCaCompSetUpgrade.h"
#include "BusiModel/foundation/unCaExceptions.h"
#include "SetsTestSupport.h"
#include <QRegularExpression>

namespace {

// Most tests here go one way: FullSet builds a set in memory, Written turns it into bytes, the
// test may edit those bytes, and ReadSet makes a second set of them to hold against the first.
class ComponentSetXMLTest : public SetsTest {
protected:
    // Two templates, the first with two levels of sub-templates, and three components.
    TCaComponentSet* FullSet()
    {
        // AddNew takes the unique_ptr, so ownership leaves the test here and the returned raw
        // pointer is only borrowed.
        TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
        set->SetName(U("BV-3×2.5+SC20"));
        set->SetCompSpec(U("电气"));
        set->SetOriCompSpec(U("强电"));
        set->SetCompCategory(U("配管、配线"));
        set->SetCompSubClass(U("组合管线"));
        // A negative value, -2^24, so the colour has to pass through the file as signed decimal
        // text.
        set->SetCompColor(-16777216);
        // Quotes, ampersand and angle brackets are put in on purpose: they would break the NT
        // attribute unless the writer escapes them and the reader turns them back.
        set->SetNotes(U("走廊 \"A\" & <B>"));
        set->SetCompSetSoure(ctCustomStore);
        set->SetDefaultIconFileName(QStringLiteral("a.png"));
        // The template stays in a local unique_ptr until its sub-templates are attached, because
        // the move into the set leaves this pointer null.
        auto first = NewTemplate(set->GetName(), cdHorizontal, {{"导管材质", "SC"}, {"导管规格", "20"}});
        // The raw pointer is kept as the parent of the second level, so the terminal hangs under
        // the wire and not beside it.
        TCaTemplateComponent* wire = AddSub(*first, U("导线"), {{"导线规格", "2.5"}});
        AddSub(*wire, U("端子"), {{"根数", "3"}});
        first->GetParamList()->Calc();
        set->AddTemplateComponent(std::move(first));
        set->AddTemplateComponent(NewTemplate(set->GetName(), cdVertical, {{"导管材质", "SC"}}));
        // Set on the second template alone, so a reader that lost the flag or mixed up the two
        // templates would be noticed.
        set->GetTemplateComponent(1)->SetIsParasitic(true);
        // The order decides which template each component belongs to: the horizontal one gets
        // Comps[0] and Comps[2], the vertical one Comps[1]. Expectations on template items and on
        // path counts below rest on this split.
        for (TCaCompDirection direct : {cdHorizontal, cdVertical, cdHorizontal})
            Comps.push_back(Place(set->CreateComponent(direct, true)));
        return set;
    }

    // Borrowed pointers in order of creation, filled by FullSet. A second call within one test
    // would append three more and shift no earlier index.
    std::vector<TCaComponent*> Comps;
};

TEST_F(ComponentSetXMLTest, SetWrittenAndReadBackIsEqualAndNamesTheSameComponents)
{
    TCaComponentSet* set = FullSet();
    const QByteArray xml = Written(set);
    TCaComponentSet* read = ReadSet(xml);

    // Before any access the stored paths count.
    EXPECT_EQ(read->GetCompIdPathList().size(), 3);
    EXPECT_EQ(read->Count(), 3);
    // Compared in both directions, so an Equals that looks only at what its own side holds cannot
    // pass.
    EXPECT_TRUE(read->Equals(set));
    EXPECT_TRUE(set->Equals(read));
    // An ASSERT, since the loop below indexes up to 2 and must not run on a shorter list.
    ASSERT_EQ(read->Count(), 3);
    // Pointer equality, not equal content: the stored paths must lead back to the very components
    // placed by FullSet.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->GetItem(i), Comps[size_t(i)]);
    EXPECT_EQ(read->GetCompSetSoure(), ctCustomStore);
    EXPECT_EQ(read->GetOriCompSpec(), U("强电"));
    EXPECT_EQ(read->GetGUID(), set->GetGUID());
    EXPECT_TRUE(read->CanSwitchDirect());
    TCaTemplateComponent* temp = read->GetTemplateComponent(0);
    ASSERT_EQ(temp->Count(), 1);
    ASSERT_EQ(temp->GetSubTemplate(0)->Count(), 1);
    EXPECT_EQ(temp->GetSubTemplate(0)->GetSubTemplate(0)->GetName(), U("端子"));
    // Index 1 within the horizontal template is the third component created, because the second
    // one is vertical.
    EXPECT_EQ(temp->GetPrjComp(1), Comps[2]);
    EXPECT_TRUE(read->GetTemplateComponent(1)->GetIsParasitic());

    // Rewritten to the byte.
    EXPECT_EQ(Written(read), xml);
}

TEST_F(ComponentSetXMLTest, StartTagsCarryTheAttributesInTheirOrder)
{
    TCaComponentSet* set = FullSet();
    const QString xml = QString::fromUtf8(Written(set));
    TCaTemplateComponent* temp = set->GetTemplateComponent(0);
    // Only the ID is filled in at run time; the rest is literal, so a changed order, spacing or
    // default fails the test. SEL, VS and TI show the values of a set on which FullSet never set
    // them, and CSS="2" stands for ctCustomStore.
    const QString setTag = QStringLiteral("<COMPSET ID=\"%1\" NM=\"BV-3×2.5+SC20\" CD=\"\" CS=\"电气\" OCS=\"强电\" CC=\"配管、配线\" "
                                          "CSC=\"组合管线\" SEL=\"F\" VS=\"T\" CLR=\"-16777216\" TI=\"0\" IME=\"F\" CM=\"\" IH=\"\" "
                                          "IPT=\"\" RIN=\"\" NT=\"走廊 &quot;A&quot; &amp; &lt;B&gt;\" CSS=\"2\" LPIDPath=\"\" CP=\"F\" "
                                          "DIFN=\"a.png\" DTFN=\"\" DPFN=\"\">")
                               .arg(set->GetID());
    EXPECT_TRUE(xml.startsWith(setTag)) << xml.left(400).toStdString();
    // The pattern stops before the closing bracket, which leaves room for further attributes after
    // GUID.
    EXPECT_TRUE(xml.contains(QStringLiteral("<SData GUID=\"%1\"").arg(set->GetGUID())));
    // This is the start tag of the first template; CDir="0" is its horizontal direction. The
    // closing bracket directly followed by CPLIST also fixes the parameter list as the first
    // child.
    const QString compTag = QStringLiteral("<Comp ID=\"%1\" CD=\"\" NM=\"BV-3×2.5+SC20\" GUID=\"%2\" CCD=\"\" LC=\"\" CDir=\"0\" "
                                           "TGUID=\"%3\" FSC=\"F\" PRST=\"F\" HCC=\"\"><CPLIST CA=\"T\">")
                                .arg(temp->GetID(), temp->GetGUID(), temp->GetTemplateGUID());
    EXPECT_TRUE(xml.contains(compTag)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<SUBCOMP ID=")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Item IDPATH=\"%1\"/>").arg(Comps[0]->GetIDPath())));
    // The last path is followed at once by the end tag, with no white space or line break between
    // them.
    EXPECT_TRUE(xml.endsWith(QStringLiteral("\"/></COMPSET>")));
    // The sections stand in their order.
    const QRegularExpression order(QStringLiteral("^<COMPSET[^>]*><SData[^>]*>.*</SData><TempCompList ID=\"\\d+\"><Comp .*"
                                                  "</TempCompList>(<Item IDPATH=\"[\\d\\\\]+\"/>){3}</COMPSET>$"));
    // By default the dot does not match a line break, so a match also shows that the sections are
    // written without one. The group repeated three times between two fixed end tags admits
    // exactly three paths of the set.
    EXPECT_TRUE(order.match(xml).hasMatch());
}

TEST_F(ComponentSetXMLTest, EmptySetWritesItsIdentityAndAnEmptyTemplateList)
{
    TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
    const QString xml = QString::fromUtf8(Written(set));
    EXPECT_TRUE(xml.contains(QStringLiteral("</SData><TempCompList ID=\"")));
    // The list has a start and an end tag even with nothing in it; a self-closed or omitted
    // element would not match.
    EXPECT_TRUE(xml.endsWith(QStringLiteral("></TempCompList></COMPSET>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<Item")));
}

TEST_F(ComponentSetXMLTest, PathThatNoLongerResolvesIsDroppedFromTheNextFile)
{
    TCaComponentSet* set = FullSet();
    QByteArray xml = Written(set);
    // Replaces every occurrence, so the path goes from the set's own list and from the vertical
    // template's list alike. The new path has the usual form but leads to no component.
    xml.replace(Comps[1]->GetIDPath().toUtf8(), QByteArray("1\\999999"));
    TCaComponentSet* read = ReadSet(xml);
    // Must come before Written: reading alone resolves nothing, so the dead path still counts.
    EXPECT_EQ(read->Count(), 3);
    const QString again = QString::fromUtf8(Written(read));
    // The set's paths stand after its templates, whose own paths were dropped alike.
    EXPECT_EQ(again.mid(again.indexOf(QStringLiteral("</TempCompList>"))).count(QStringLiteral("<Item ")), 2);
    // The full file would hold six paths, three of the set and three spread over its templates.
    // Each side loses one, which leaves 2 + 2 = 4.
    EXPECT_EQ(again.count(QStringLiteral("<Item ")), 4);
    // Writing has resolved the paths, so the same set that counted three above now counts two.
    EXPECT_EQ(read->Count(), 2);
    // The list closes up over the dropped entry: the third component moves from index 2 to index
    // 1.
    EXPECT_EQ(read->GetItem(1), Comps[2]);
}

TEST_F(ComponentSetXMLTest, ElementNamesAreReadInAnyLetterCase)
{
    TCaComponentSet* set = FullSet();
    QByteArray xml = Written(set);
    // "Comp " catches the start tags, which go on with an attribute, and "Comp>" the end tags.
    // Attribute names and values keep their letter case.
    for (const char* name : {"COMPSET", "SData", "TempCompList", "Comp ", "Comp>", "SUBCOMP", "CPLIST", "Item"})
        xml.replace(QByteArray("<") + name, QByteArray("<") + QByteArray(name).toLower())
            .replace(QByteArray("</") + name, QByteArray("</") + QByteArray(name).toLower());
    // Makes sure the replacement took hold; otherwise the rest would pass on unchanged text and
    // show nothing.
    ASSERT_TRUE(xml.startsWith("<compset "));
    TCaComponentSet* read = ReadSet(xml);
    EXPECT_TRUE(read->Equals(set));
    EXPECT_EQ(read->Count(), 3);
    EXPECT_EQ(read->GetItem(2), Comps[2]);
}

TEST_F(ComponentSetXMLTest, DefaultsOfOlderFilesAndDamagedElements)
{
    // A file without SData, OCS, CSS or LPIDPath, and without any component path. The second
    // template carries direction 9 to probe the range check.
    const QByteArray old("<COMPSET ID=\"41\" NM=\"n\" CD=\"c\" CS=\"s\" CC=\"k\" CSC=\"u\" VS=\"F\" SEL=\"T\" CLR=\"255\" TI=\"-1\">"
                         "<TempCompList ID=\"42\"><Comp ID=\"43\" NM=\"n\" CD=\"\" CCD=\"\" CDir=\"1\"></Comp>"
                         "<Comp ID=\"44\" NM=\"n\" CD=\"\" CCD=\"\" CDir=\"9\"></Comp></TempCompList></COMPSET>");
    TCaComponentSet* read = ReadSet(old);
    // A missing CSS is not the same as CSS="0": the first gives ctSysStore, the second, read
    // further down, ctProject.
    EXPECT_EQ(read->GetCompSetSoure(), ctSysStore);
    EXPECT_FALSE(read->GetVisible());
    EXPECT_TRUE(read->GetSelected());
    EXPECT_EQ(read->GetCompColor(), 255);
    EXPECT_EQ(read->GetTemplateIndex(), -1);
    EXPECT_EQ(read->GetLoopIDPathList(), QStringList());
    // A direction outside the set's bits adds nothing.
    EXPECT_EQ(read->GetCompDirectionSet(), TCaCompDirectionSet(1u << cdVertical));

    QByteArray project = old;
    // After unescaping the value is 1\5,"1\6 a". The comma separates the entries and the quotes
    // hold together the one with a space, so two paths come out.
    project.replace("TI=\"-1\"", "TI=\"-1\" CSS=\"0\" LPIDPath=\"1\\5,&quot;1\\6 a&quot;\"");
    TCaComponentSet* current = ReadSet(project);
    EXPECT_EQ(current->GetCompSetSoure(), ctProject);
    EXPECT_EQ(current->GetLoopIDPathList(), QStringList({QStringLiteral("1\\5"), QStringLiteral("1\\6 a")}));

    // These ten attributes are mandatory: each is removed in turn and the read has to fail. The
    // blank before the name and the =" after it keep CD from matching inside CCD, and CS from
    // matching CSC.
    for (const char* attr : {"ID", "NM", "CD", "CS", "CC", "CSC", "VS", "SEL", "CLR", "TI"}) {
        // A fresh copy for each round, so that just one attribute name is missing at a time.
        QByteArray damaged = old;
        damaged.replace(QByteArray(" ") + attr + "=\"", QByteArray(" X") + attr + "=\"");
        // A new set for each round, so nothing left by a read that broke off reaches the next one.
        TCaComponentSet set;
        try {
            SAXReadBytes(damaged, &set);
            // Reached only if nothing was thrown. The failure is recorded without leaving the
            // loop, so the remaining attributes are still tried.
            ADD_FAILURE() << attr << " missing was read";
        } catch (const EXMLError& e) {
            // The message has to name the attribute, so an EXMLError raised for an unrelated
            // reason does not count as a pass.
            EXPECT_TRUE(e.Message().contains(QLatin1String(attr))) << e.Message().toStdString();
        }
    }
    QByteArray notANumber = old;
    // The attribute is present but not numeric; it must raise an error too and not fall back to a
    // default colour.
    notANumber.replace("CLR=\"255\"", "CLR=\"red\"");
    TCaComponentSet set;
    EXPECT_THROW(SAXReadBytes(notANumber, &set), EXMLError);
}

TEST_F(ComponentSetXMLTest, TemplateListKeepsItsOrderAndFindsEqualTemplates)
{
    TCaComponentSet* set = FullSet();
    set->AddTemplateComponent(NewTemplate(QStringLiteral("third"), cdSlant, {{"导管材质", "PC"}}));
    TCaComponentSet* read = ReadSet(Written(set));
    ASSERT_EQ(read->GetTemplateCount(), 3);
    // The template GUIDs are compared position by position, so a list with the same templates in
    // another order fails.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read->GetTemplateComponent(i)->GetTemplateGUID(), set->GetTemplateComponent(i)->GetTemplateGUID());
    TCaTemplateComponentList* list = read->GetTemplateComponentList();
    // The argument belongs to the original set, not to the list searched, so the match must come
    // from content and not from the pointer.
    EXPECT_TRUE(list->ExistEqualItem(set->GetTemplateComponent(2)));
    // Shares name and direction with the third template but has JDG in place of PC, so those two
    // alone must not make a match.
    auto other = NewTemplate(QStringLiteral("third"), cdSlant, {{"导管材质", "JDG"}});
    EXPECT_FALSE(list->ExistEqualItem(other.get()));
    TCaTemplateComponentList empty;
    EXPECT_FALSE(empty.ExistEqualItem(set->GetTemplateComponent(2)));
}

TEST_F(ComponentSetXMLTest, SetFileNamesItsFolderAsThePictureFolder)
{
    TCaComponentSet* set = FullSet();
    const QString folder = Dir.path() + QStringLiteral("/sets/");
    ASSERT_EQ(set->SaveToFilePath(folder), 0);
    // The caller passes only a folder; the file name comes from the set's GUID plus the extension.
    const QString file = folder + set->GetGUID() + QStringLiteral(".xml");
    TCaComponentSet* read = Sets->AddNew(std::make_unique<TCaComponentSet>());
    ASSERT_EQ(read->LoadFromFile(file), 0);
    // The path is kept without the file name but with its trailing slash, exactly as it was passed
    // for saving.
    EXPECT_EQ(read->GetLoadSavePath(), folder);
    EXPECT_TRUE(read->Equals(set));
    EXPECT_EQ(read->GetStorageNodeName(), QStringLiteral("COMPSET"));
    // The name is built from the GUID of the set that was read, so this also shows that loading
    // took over the stored GUID.
    EXPECT_EQ(read->GetStorageFileName(), set->GetGUID() + QStringLiteral(".xml"));
}

// spec | name | category | subclass -> category | subclass
struct TUpgradeCase {
    const char* Spec;
    // Left empty where the row does not depend on it. It decides where one old subclass splits up:
    // 配管 becomes 硬质PVC管 for PC20 but 钢管 for SC20.
    const char* Name;
    const char* Category;
    const char* SubClass;
    // Equal to the old text where a row must stay as it is, as for 零星构件 with 支架.
    const char* NewCategory;
    const char* NewSubClass;
};

// The speciality takes part in the choice: 管线 with 开关 becomes 小电器 under 电气, while the last row has
// the same pair under 建筑 and stays unchanged.
const TUpgradeCase UpgradeCases[] = {
    {"电气", "", "管线", "开关", "小电器", "开关"},
    {"电气", "", "照明", "插座", "小电器", "插座"},
    {"电气", "", "电缆桥架", "桥架", "电缆", "电缆桥架"},
    {"电气", "", "电缆桥架", "托盘", "电缆", "托盘"},
    {"电气", "", "管线", "动力导线", "配管、配线", "电气配线"},
    {"电气", "", "管线", "照明导线", "配管、配线", "电气配线"},
    {"电气", "", "管线", "导管", "配管、配线", "电气配管"},
    {"电气", "", "管线", "软管", "配管、配线", "电气配管"},
    {"电气", "", "管线", "电缆导管", "电缆", "电缆导管"},
    {"电气", "", "管线", "线槽", "配管、配线", "线槽"},
    {"电气", "", "调试", "送配电", "电气调整试验", "送配电"},
    {"电气", "", "配电箱柜", "配电箱", "控制设备及低压电器", "配电箱"},
    {"电气", "", "配电箱柜", "配电柜", "控制设备及低压电器", "配电箱"},
    {"电气", "", "配电箱柜", "端子箱", "配电箱柜", "端子箱"},
    {"电气", "", "防雷接地", "均压环", "防雷接地", "避雷装置"},
    {"电气", "", "防雷接地", "断接卡", "防雷接地", "避雷装置"},
    {"电气", "", "防雷接地", "砼板", "防雷接地", "避雷装置"},
    {"电气", "", "防雷接地", "避雷带", "防雷接地", "避雷装置"},
    {"电气", "", "防雷接地", "避雷引下线", "防雷接地", "避雷装置"},
    {"电气", "", "防雷接地", "避雷针", "防雷接地", "避雷装置"},
    {"电气", "", "防雷接地", "接地极", "防雷接地", "接地装置"},
    {"电气", "", "防雷接地", "接地母线", "防雷接地", "接地装置"},
    {"电气", "", "防雷接地", "接地跨接线", "防雷接地", "接地装置"},
    {"电气", "", "防雷接地", "测试盒", "防雷接地", "接地装置"},
    {"电气", "", "附件", "套管", "配管、配线", "套管"},
    {"电气", "", "附件", "接线盒", "配管、配线", "接线盒"},
    {"电气", "", "附件", "接线端子", "配管、配线", "接线端子"},
    {"电气", "", "附件", "电缆头", "电缆", "电缆头"},
    {"电气", "", "零星构件", "电缆井", "电缆", "电缆井"},
    {"电气", "", "零星构件", "电缆沟槽", "电缆", "电缆井"},
    {"电气", "", "零星构件", "支架", "零星构件", "支架"},
    {"弱电", "", "穿管引线", "软管", "综合布线", "金属软管"},
    {"弱电", "PC20", "穿管引线", "配管", "综合布线", "硬质PVC管"},
    {"弱电", "SC20", "穿管引线", "配管", "综合布线", "钢管"},
    {"弱电", "SYWV-75-5", "穿管引线", "配线", "综合布线", "射频传输电缆"},
    {"弱电", "RVS", "穿管引线", "配线", "综合布线", "电气配线"},
    {"弱电", "", "穿管引线", "配管配线", "综合布线", "组合管线"},
    {"弱电", "", "设备", "接线箱", "综合布线", "接线箱"},
    {"弱电", "", "线槽桥架", "桥架", "综合布线", "电缆桥架"},
    {"弱电", "金属线槽100", "线槽桥架", "线槽", "综合布线", "金属线槽"},
    {"弱电", "PVC线槽", "线槽桥架", "线槽", "综合布线", "塑料线槽"},
    {"弱电", "", "设备", "接线端子", "综合布线", "接线端子"},
    {"弱电", "", "设备", "摄像机", "设备", "摄像机"},
    {"消防", "", "消防设备", "气压罐", "消防设备", "隔膜式气压水罐"},
    {"消防", "", "消防设备", "感温探测器", "消防设备", "点型探测器"},
    {"消防", "", "消防设备", "感烟探测器", "消防设备", "点型探测器"},
    {"消防", "", "消防设备", "手动报警按钮", "消防设备", "按钮"},
    {"消防", "", "消防设备", "消火栓起泵按钮", "消防设备", "按钮"},
    {"消防", "", "消防设备", "手动报警按钮(带电话插孔)", "消防设备", "消防通讯"},
    {"消防", "消防广播功放盘主机", "消防设备", "控制台", "消防设备", "报警联动一体机"},
    {"消防", "火灾通信盘", "消防设备", "控制台", "消防设备", "报警联动一体机"},
    {"消防", "火灾报警装置", "消防设备", "控制台", "消防设备", "电报警装置"},
    {"消防", "火灾声光报警器", "消防设备", "控制台", "消防设备", "电报警装置"},
    {"消防", "联动控制台", "消防设备", "控制台", "消防设备", "控制台"},
    {"消防", "", "消防设备", "水泵", "消防设备", "泵"},
    {"消防", "", "消防设备", "消防电话", "消防设备", "消防通讯"},
    {"消防", "", "消防设备", "警铃", "消防设备", "电报警装置"},
    {"消防", "", "消防设备", "其它设备", "消防设备", "消防水泵接合器"},
    {"消防", "", "消防设备", "消防控制模块", "消防设备", "模块"},
    {"消防", "", "消防设备", "消防检测模块", "消防设备", "模块"},
    {"消防", "DN25末端试水装置", "附件", "阀门", "消防设备", "末端试水装置"},
    {"消防", "湿式报警阀", "附件", "阀门", "消防设备", "水报警装置"},
    {"消防", "水流指示器DN100", "附件", "阀门", "消防设备", "水流指示器"},
    {"消防", "闸阀", "附件", "阀门", "附件", "阀门"},
    {"消防", "", "管线", "桥架", "管线", "电缆桥架"},
    {"消防", "", "电缆桥架", "电缆", "管线", "电缆"},
    {"给排水", "", "卫生器具", "洗脸盆", "器具", "洗脸盆"},
    {"给排水", "", "管道", "污水管", "给排水、采暖管道", "排水管"},
    {"给排水", "", "管道", "给水管", "给排水、采暖管道", "给水管"},
    {"给排水", "", "设备", "给排水设备", "设备", "给排水、采暖设备"},
    {"给排水", "", "器具", "冷热水嘴", "器具", "水嘴"},
    {"给排水", "", "器具", "普通水嘴", "器具", "水嘴"},
    {"通风空调", "", "风管", "除尘排烟管", "风管", "除尘管"},
    {"通风空调", "", "水管", "冷供水管", "水管", "冷冻供水管"},
    {"通风空调", "", "水管", "冷却水管", "水管", "冷却供水管"},
    {"通风空调", "", "水管", "冷回水管", "水管", "冷却回水管"},
    {"通风空调", "", "水管", "凝结水管", "水管", "冷凝水管"},
    {"通风空调", "", "附件", "阀门", "水附件", "阀门"},
    {"通风空调", "", "风设备", "空调机组", "设备", "空调设备"},
    {"通风空调", "", "风设备", "通风机", "设备", "通风设备"},
    {"通风空调", "", "风设备", "其他风设备", "设备", "其他设备"},
    {"通风空调", "热空气幕", "风设备", "其他风设备", "设备", "热冷空气幕"},
    {"通风空调", "", "风口", "过滤器", "设备", "过滤机"},
    {"通风空调", "", "风口", "百叶", "风口", "百叶"},
    {"建筑", "PC", "管线", "开关", "管线", "开关"},
};

TEST_F(ComponentSetXMLTest, ReclassificationTableOfOlderProjects)
{
    for (const TUpgradeCase& c : UpgradeCases) {
        // Category and subclass are passed by reference and overwritten in place, so each row
        // needs its own copies; speciality and name are only input.
        QString category = U(c.Category);
        QString subClass = U(c.SubClass);
        UpgradeCompClass3_0_0(U(c.Spec), U(c.Name), category, subClass);
        // The old texts are printed with a failure because the loop runs on after it, and the
        // compared values alone would not tell which row was meant.
        EXPECT_EQ(category, U(c.NewCategory)) << c.Spec << ' ' << c.Category << ' ' << c.SubClass;
        EXPECT_EQ(subClass, U(c.NewSubClass)) << c.Spec << ' ' << c.Category << ' ' << c.SubClass;
    }
}

TEST_F(ComponentSetXMLTest, UpgradeOfASetReachesItsTemplatesAndComponents)
{
    // A speciality outside the table keeps its texts; templates and components still upgrade.
    for (const char* spec : {"给排水", "其它"}) {
        TCaComponentSet* set = Sets->AddNew(std::make_unique<TCaComponentSet>());
        set->SetName(U("闸阀"));
        set->SetCompSpec(U(spec));
        set->SetCompCategory(U("阀门法兰"));
        set->SetCompSubClass(U("闸阀"));
        set->AddTemplateComponent(NewTemplate(U("闸阀"), cdHorizontal));
        // The template here and the component below are marked parasitic before the upgrade, since
        // the host categories expected afterwards belong to such parts.
        set->GetTemplateComponent(0)->SetIsParasitic(true);
        TCaComponent* comp = Place(set->CreateComponent());
        comp->SetIsParasitic(true);
        // The only upgrade call: neither the template nor the component is upgraded directly, so
        // their new host lists must come through the set.
        set->UpgradeFor3_0_0();
        EXPECT_EQ(set->GetCompCategory(), U("阀门法兰"));
        EXPECT_EQ(set->GetCompSubClass(), U("闸阀"));
        // A flat list read in pairs of speciality and category: 给排水 with 给排水、采暖管道, then 给排水 with
        // 燃气管道.
        const QStringList hosts{U("给排水"), U("给排水、采暖管道"), U("给排水"), U("燃气管道")};
        const bool water = U(spec) == U("给排水");
        // The host list depends on the speciality: 给排水 gets both pairs, and with 其它 the list stays
        // empty.
        EXPECT_EQ(set->GetTemplateComponent(0)->GetHostCategoryList(), water ? hosts : QStringList()) << spec;
        EXPECT_EQ(comp->GetHostCategoryList(), water ? hosts : QStringList()) << spec;
    }
    // The counterpart to the loop above, with a pair that the table does change. The set has no
    // templates or components, so only its own two texts are at stake: the category moves to 电缆
    // and the subclass stays.
    TCaComponentSet* electric = Sets->AddNew(std::make_unique<TCaComponentSet>());
    electric->SetCompSpec(U("电气"));
    electric->SetCompCategory(U("管线"));
    electric->SetCompSubClass(U("电缆导管"));
    electric->UpgradeFor3_0_0();
    EXPECT_EQ(electric->GetCompCategory(), U("电缆"));
    EXPECT_EQ(electric->GetCompSubClass(), U("电缆导管"));
}

} // namespace
