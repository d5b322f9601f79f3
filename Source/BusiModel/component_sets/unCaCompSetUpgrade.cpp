/*
 * Rewrites the category and subclass texts of a component set in place, with one helper for each
 * of five specialities. A helper is an else-if chain, so at most one outer branch runs and its
 * tests see the texts as they came in. Where a subclass test stands before the category tests, it
 * wins whatever the category is. Texts that no branch knows pass through unchanged, and nothing is
 * kept between calls. The set's name is only read, to choose between new subclasses or to
 * recognise a device.
 */
#include "BusiModel/component_sets/unCaCompSetUpgrade.h"
#include <QStringList>
#include <string_view>

namespace {

// The literals have to arrive here as UTF-8 bytes; in another execution character set no
// comparison below would match.
QString U(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

bool In(const QString& AText, std::initializer_list<const char*> AList)
{
    for (const char* item : AList)
        if (AText == U(item))
            return true;
    return false;
}

// The first pair whose key is the subclass gives the new subclass; false when none is.
bool MapSubClass(QString& ASubClass, std::initializer_list<std::pair<const char*, const char*>> AMap)
{
    for (const auto& [from, to] : AMap)
        if (ASubClass == U(from)) {
            ASubClass = U(to);
            // The first hit ends the search, so a new text is not looked up again as a key of the
            // same table.
            return true;
        }
    return false;
}

void Electric(QString& cat, QString& sub)
{
    // Decided by the subclass before any category is looked at: a "开关" filed under "管线" goes to
    // "小电器", not to "配管、配线".
    if (In(sub, {"开关", "插座"})) {
        cat = U("小电器");
    } else if (cat == U("电缆桥架")) {
        cat = U("电缆");
        if (sub == U("桥架"))
            sub = U("电缆桥架");
    } else if (cat == U("管线")) {
        // A default that the last case below takes back: "电缆导管" ends in "电缆", while a subclass not
        // named here keeps its text under "配管、配线".
        cat = U("配管、配线");
        if (In(sub, {"动力导线", "照明导线"}))
            sub = U("电气配线");
        else if (In(sub, {"导管", "软管"}))
            sub = U("电气配管");
        else if (sub == U("电缆导管"))
            cat = U("电缆");
    } else if (cat == U("调试")) {
        cat = U("电气调整试验");
    } else if (cat == U("配电箱柜")) {
        if (sub == U("配电箱")) {
            cat = U("控制设备及低压电器");
        } else if (sub == U("配电柜")) {
            // Cabinets and boxes share one subclass from here on, so the two cannot be told apart
            // afterwards by these texts.
            sub = U("配电箱");
            cat = U("控制设备及低压电器");
        }
    } else if (cat == U("防雷接地")) {
        // Only the subclass changes, the category stays "防雷接地"; a subclass in neither group keeps
        // its text too.
        if (In(sub, {"均压环", "断接卡", "砼板", "避雷带", "避雷引下线", "避雷针"}))
            sub = U("避雷装置");
        else if (In(sub, {"接地极", "接地母线", "接地跨接线", "测试盒"}))
            sub = U("接地装置");
    } else if (cat == U("附件")) {
        // Every attachment leaves "附件": the three named ones go with the conduits, any other with
        // the cables.
        cat = In(sub, {"套管", "接线盒", "接线端子"}) ? U("配管、配线") : U("电缆");
    } else if (cat == U("零星构件")) {
        if (sub == U("电缆井")) {
            cat = U("电缆");
        } else if (sub == U("电缆沟槽")) {
            sub = U("电缆井");
            cat = U("电缆");
        }
    }
}

void WeakElectric(const QString& name, QString& cat, QString& sub)
{
    if (cat == U("穿管引线")) {
        cat = U("综合布线");
        // Two subclasses need the name: "配管" in a set named "PC20" becomes "硬质PVC管" and under any
        // other name "钢管"; "配线" looks for "SYWV" in the same way. The search is case-sensitive.
        if (sub == U("软管"))
            sub = U("金属软管");
        else if (sub == U("配管"))
            sub = name.contains(U("PC")) ? U("硬质PVC管") : U("钢管");
        else if (sub == U("配线"))
            sub = name.contains(U("SYWV")) ? U("射频传输电缆") : U("电气配线");
        else if (sub == U("配管配线"))
            sub = U("组合管线");
    } else if (sub == U("接线箱")) {
        cat = U("综合布线");
    } else if (cat == U("线槽桥架")) {
        cat = U("综合布线");
        if (sub == U("桥架"))
            sub = U("电缆桥架");
        else if (sub == U("线槽"))
            sub = name.contains(U("金属")) ? U("金属线槽") : U("塑料线槽");
    } else if (sub == U("接线端子")) {
        cat = U("综合布线");
    }
}

void FireFighting(const QString& name, QString& cat, QString& sub)
{
    if (sub == U("气压罐")) {
        sub = U("隔膜式气压水罐");
    } else if (cat == U("消防设备")) {
        if (sub == U("控制台")) {
            if (In(name, {"消防广播功放盘主机", "火灾通信盘"}))
                sub = U("报警联动一体机");
            else if (In(name, {"火灾报警装置", "火灾声光报警器"}))
                sub = U("电报警装置");
            // A console of any other name keeps "控制台"; the table below is not consulted for it.
            return;
        }
        (void)MapSubClass(sub, {{"感温探测器", "点型探测器"},
                                {"感烟探测器", "点型探测器"},
                                {"手动报警按钮", "按钮"},
                                {"消火栓起泵按钮", "按钮"},
                                {"手动报警按钮(带电话插孔)", "消防通讯"},
                                {"水泵", "泵"},
                                {"消防电话", "消防通讯"},
                                {"警铃", "电报警装置"},
                                {"其它设备", "消防水泵接合器"},
                                {"消防控制模块", "模块"},
                                {"消防检测模块", "模块"}});
    } else if (cat == U("附件")) {
        // The name decides here, not the subclass, and the first device found in it wins. With
        // none of the three in the name, both texts stay as they are.
        for (const char* device : {"末端试水装置", "报警阀", "水流指示器"})
            if (name.contains(U(device))) {
                cat = U("消防设备");
                // The string_view makes this a comparison of characters; == on two const char
                // pointers would compare addresses.
                sub = device == std::string_view("报警阀") ? U("水报警装置") : U(device);
                return;
            }
    } else if (sub == U("桥架")) {
        sub = U("电缆桥架");
    } else if (sub == U("电缆")) {
        cat = U("管线");
    }
}

void Water(QString& cat, QString& sub)
{
    // The subclass tests further down are reached only when neither category matches, so a set
    // moved to "器具" keeps its subclass.
    if (cat == U("卫生器具")) {
        cat = U("器具");
    } else if (cat == U("管道")) {
        cat = U("给排水、采暖管道");
        if (sub == U("污水管"))
            sub = U("排水管");
    } else if (sub == U("给排水设备")) {
        sub = U("给排水、采暖设备");
    } else if (In(sub, {"冷热水嘴", "普通水嘴"})) {
        sub = U("水嘴");
    }
}

void AirConditioning(const QString& name, QString& cat, QString& sub)
{
    if (sub == U("除尘排烟管")) {
        sub = U("除尘管");
    } else if (cat == U("水管")) {
        (void)MapSubClass(sub, {{"冷供水管", "冷冻供水管"},
                                {"冷却水管", "冷却供水管"},
                                {"冷回水管", "冷却回水管"},
                                {"凝结水管", "冷凝水管"}});
    } else if (cat == U("附件")) {
        cat = U("水附件");
    } else if (cat == U("风设备")) {
        cat = U("设备");
        if (sub == U("其他风设备"))
            sub = name.contains(U("空气幕")) ? U("热冷空气幕") : U("其他设备");
        else
            (void)MapSubClass(sub, {{"空调机组", "空调设备"}, {"通风机", "通风设备"}});
    } else if (sub == U("过滤器")) {
        // Reached only outside "水管", "附件" and "风设备", whose branches stand earlier in the chain.
        cat = U("设备");
        sub = U("过滤机");
    }
}

} // namespace

// The speciality is compared exactly, so an older spelling such as "电气工程" matches no branch and
// leaves both texts alone.
void UpgradeCompClass3_0_0(const QString& ASpec, const QString& AName, QString& ACategory, QString& ASubClass)
{
    if (ASpec == U("电气"))
        Electric(ACategory, ASubClass);
    else if (ASpec == U("弱电"))
        WeakElectric(AName, ACategory, ASubClass);
    else if (ASpec == U("消防"))
        FireFighting(AName, ACategory, ASubClass);
    else if (ASpec == U("给排水"))
        Water(ACategory, ASubClass);
    else if (ASpec == U("通风空调"))
        AirConditioning(AName, ACategory, ASubClass);
}
