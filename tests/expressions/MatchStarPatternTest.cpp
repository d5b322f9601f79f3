#include "TestSupport.h"
#include "BusiModel/expressions/unMatchStarPattern.h"
#include <gtest/gtest.h>

TEST(MatchStarPattern, MatchesTextsAgainstStarPatterns)
{
    struct Case { const char* pattern; const char* text; bool match; };
    const Case cases[] = {
        // leading star
        {"*阀", "蝶阀", true}, {"*阀", "阀", true}, {"*阀", "阀门", false},
        // trailing star
        {"防火*", "防火阀", true}, {"防火*", "防火", true}, {"防火*", "排烟防火阀", false},
        // inner star
        {"防*阀", "防火阀", true}, {"防*阀", "防阀", true}, {"防*阀", "防火阀门", false},
        {"a*a", "a", false}, {"a*a", "aa", true}, {"ab*bc", "abc", false}, {"ab*bc", "abbc", true},
        // several stars
        {"*火*", "防火阀", true}, {"*火*", "火", true}, {"*火*", "防烟阀", false},
        {"a*b*c", "axxbyyc", true}, {"a*b*c", "acb", false}, {"a*b*c", "abbc", true},
        {"*b*b*", "abcb", true}, {"*b*b*", "abc", false}, {"a**b", "ab", true},
        {"*x*y*x*", "xyx", true}, {"*x*y*x*", "xxy", false},
        // the star alone
        {"*", "anything", true}, {"**", "x", true},
        // no star: any text that ends with the pattern
        {"阀", "阀", true}, {"阀", "蝶阀", true}, {"阀", "阀门", false}, {"防火阀", "排烟防火阀", true},
        // after the last star the rest need only end the text
        {"a*bc", "abcbc", true}, {"a*b", "abxb", true}, {"a*b", "abx", false},
        // case matters
        {"a*", "A1", false}, {"A*", "A1", true}, {"*B", "ab", false},
        // blanks around either are ignored, inside they count
        {"  防火*\t", " 防火阀 ", true}, {"防 火*", "防火阀", false}, {"* ", "x", true},
        // empty after trimming
        {"", "x", false}, {"   ", "x", false}, {"*", "", false}, {"*", " \t ", false}, {"", "", false},
        // "?" and other characters are plain characters
        {"a?c", "abc", false}, {"a?c", "a?c", true}, {"[ab]*", "[ab]x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchStarPattern(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.match)
            << "pattern '" << c.pattern << "' text '" << c.text << "'";
}
