/*
 * Checks by tables of literal text how one animation data file is taken apart: into lines, a line
 * into its kind and variable, a line into attribute values, and a value into a number. These are
 * the steps a reader takes in that order, but each test here runs one of them alone and needs no
 * file or fixture. The rows are independent: the loops use EXPECT, so a failing row prints its
 * input and the rest still run.
 */
#include "anim/animdata_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dz {
namespace {

TEST(AnimDataLines, Split) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A last piece without a line feed survives if it has two characters or more, so "bc" stays
    // and "b" goes. Only line feeds cut; a carriage return remains part of its line.
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\nbc", {"a", "bc"}},  // no line feed after the last line
        {"a\nb", {"a"}},         // a last piece of one character is dropped
        {"x", {"x"}},            // without line feeds the file is one line
        {"", {""}},
        {"a\n\nb\n", {"a", "", "b"}},  // empty lines stay (and are reported by the reader)
        {"a\r\nb\r\n", {"a\r", "b\r"}},
    };
    for (const auto& c : cases) {
        auto got = splitAnimDataLines(c.text);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines) << c.text;
    }
}

TEST(AnimDataLines, Kinds) {
    struct Case {
        const char* line;
        AnimLineKind kind;
        const char* variable;
    };
    // Layer variables may hold digits, timeline variables only letters and underscores. Any line
    // starting with "return" that fits no earlier kind is a Return, but its variable needs a space
    // before it: "returnanim" names nothing.
    const Case cases[] = {
        {"anim=timeline(name=a,framerate=24)", AnimLineKind::Timeline, "anim"},
        {"an_im=timeline(name=a)", AnimLineKind::Timeline, "an_im"},
        {"anim1=timeline(name=a)", AnimLineKind::Other, ""},  // a digit in a timeline variable
        {"l2=layer(name=head)", AnimLineKind::Layer, "l2"},
        {"anim.add(layer=l2)", AnimLineKind::Add, "anim"},
        {"l2.frame(i=1,d=4,x=12,y=-3,o=head.png)", AnimLineKind::Frame, "l2"},
        {"return anim", AnimLineKind::Return, "anim"},
        {"return anim  ", AnimLineKind::Return, "anim"},
        {"return", AnimLineKind::Return, ""},
        {"return ", AnimLineKind::Return, ""},
        {"returnanim", AnimLineKind::Return, ""},
        {"return=layer(name=r)", AnimLineKind::Layer, "return"},  // kinds are tried in order
        {" l2=layer(name=head)", AnimLineKind::Other, ""},        // the variable starts the line
        {"l-2=layer(name=head)", AnimLineKind::Other, ""},
        {"=layer(name=head)", AnimLineKind::Other, ""},
        {"l2 =layer(name=head)", AnimLineKind::Other, ""},
        {"l2.remove(layer=x)", AnimLineKind::Other, ""},
        {"", AnimLineKind::Other, ""},
        {"-- a comment", AnimLineKind::Other, ""},
    };
    for (const auto& c : cases) {
        AnimLine got = classifyAnimLine(c.line);
        EXPECT_EQ(got.kind, c.kind) << c.line;
        EXPECT_EQ(got.variable, c.variable) << c.line;
    }
}

TEST(AnimDataLines, Attributes) {
    using State = AnimAttribute::State;
    struct Case {
        const char* line;
        const char* name;
        State state;
        const char* value;
    };
    // A value ends at a comma, at either parenthesis or at the line end, so "i=(1)" is Empty and
    // "xname=layer(" gives "layer". Absent and Empty both carry an empty value; only the state
    // tells them apart, and the reader treats them differently.
    const Case cases[] = {
        {"l2.frame(i=1,d=4,x=12,y=-3,o=head.png)", "o", State::Present, "head.png"},
        {"l2.frame(i=1,d=4,x=12,y=-3,o=head.png)", "d", State::Present, "4"},
        {"l2.frame(i=1,d=4,x=12,y=-3,o=head.png)", "s", State::Absent, ""},
        {"l.frame(i=1,o=my pic.v2.png)", "o", State::Present, "my pic.v2.png"},
        {"l.frame(i=1,o=a.png", "o", State::Present, "a.png"},  // runs to the line end
        {"l.frame(i=,d=1)", "i", State::Empty, ""},
        {"l.frame(d=1,i=)", "i", State::Empty, ""},
        {"l.frame(i=(1)", "i", State::Empty, ""},
        {"l.frame(d=1,i=", "i", State::Empty, ""},
        // The first place where the name is followed by "=" decides, inside other words too.
        {"xname=layer(name=a)", "name", State::Present, "layer"},
        {"t=timeline(name=a,xref=5,x=1)", "x", State::Present, "1"},
        {"t=timeline(xname=a)", "x", State::Absent, ""},
    };
    for (const auto& c : cases) {
        AnimAttribute got = findAnimAttribute(c.line, c.name);
        EXPECT_EQ(got.state, c.state) << c.line << " " << c.name;
        EXPECT_EQ(got.value, c.value) << c.line << " " << c.name;
    }
}

TEST(AnimDataLines, Numbers) {
    struct Case {
        const char* text;
        std::optional<double> number;
        std::optional<std::int64_t> whole;
    };
    // Wholeness is judged by the text, not the value: "1e3" is the number 1000 but no whole
    // number. Twenty nines exceed 64 bits, so only the double remains, while "1e999" exceeds a
    // double and gives nothing rather than infinity.
    const Case cases[] = {
        {"12", 12, 12},
        {"-3", -3, -3},
        {" 7 ", 7, 7},
        {"+5", 5, 5},
        {"2.5", 2.5, std::nullopt},
        {".5", 0.5, std::nullopt},
        {"1e3", 1000, std::nullopt},
        {"2000000000", 2e9, 2000000000},
        {"99999999999999999999", 1e20, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"-inf", std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // An empty optional equals only another empty one, so the nullopt rows fail if any number
        // comes back, even 0.
        EXPECT_EQ(parseAnimNumber(c.text), c.number) << c.text;
        EXPECT_EQ(parseAnimWholeNumber(c.text), c.whole) << c.text;
    }
}

}  // namespace
}  // namespace dz
