#include "line_list.h"

#include <gtest/gtest.h>

#include <random>

#include "support/text_model.h"

namespace normaprofil {
namespace {

TEST(LineList, EmptyText) {
    LineList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Get(0), "");
    EXPECT_EQ(list.Get(-1), "");
    list.Insert(1, "s");
    EXPECT_EQ(list.Text(), "");
    list.Delete(0);
    EXPECT_EQ(list.Text(), "");
    EXPECT_EQ(list.Add("s"), 0);
    EXPECT_EQ(list.Text(), "s\r\n");
}

TEST(LineList, SingleLineBreakHoldsOneEmptyLine) {
    LineList list(std::string("\r\n"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0), "");
}

TEST(LineList, CountHidesOnlyOneTrailingEmptyLine) {
    EXPECT_EQ(LineList(std::string("a\r\n")).Count(), 1);
    EXPECT_EQ(LineList(std::string("a\r\n\r\n")).Count(), 2);
    EXPECT_EQ(LineList(std::string("a")).Count(), 1);
    EXPECT_EQ(LineList(std::string("a\rb\nc")).Count(), 1);  // lone CR and LF are characters
}

TEST(LineList, InsertAndDeleteAroundTheEnd) {
    LineList list(std::string("a\r\nb"));
    EXPECT_EQ(list.Count(), 2);
    list.Insert(3, "c");
    EXPECT_EQ(list.Text(), "a\r\nb");
    list.Insert(2, "c");
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc");
    list.Delete(2);  // the last raw line: its separator stays
    EXPECT_EQ(list.Text(), "a\r\nb\r\n");
    list.Delete(1);
    EXPECT_EQ(list.Text(), "a\r\n");
    EXPECT_EQ(list.Count(), 1);
    list.Insert(0, "z");
    EXPECT_EQ(list.Text(), "z\r\na\r\n");
}

TEST(LineList, AddOnTextsWithAndWithoutFinalBreak) {
    LineList withBreak(std::string("a\r\n"));
    EXPECT_EQ(withBreak.Add("b"), 1);
    EXPECT_EQ(withBreak.Text(), "a\r\nb\r\n");
    withBreak.Add("");
    EXPECT_EQ(withBreak.Text(), "a\r\nb\r\n\r\n");
    EXPECT_EQ(withBreak.Count(), 3);

    LineList withoutBreak(std::string("a"));
    withoutBreak.Add("b");
    EXPECT_EQ(withoutBreak.Text(), "a\r\nb");
    withoutBreak.Add("");  // only the separator: Count stays
    EXPECT_EQ(withoutBreak.Text(), "a\r\nb\r\n");
    EXPECT_EQ(withoutBreak.Count(), 2);
}

TEST(LineList, IndexesPastTheEndChangeNothing) {
    LineList list(std::string("a\r\n"));
    EXPECT_EQ(list.Get(1), "");
    EXPECT_EQ(list.Get(5), "");
    list.Put(5, "x");
    list.Delete(5);
    list.Put(-1, "x");
    list.Delete(-1);
    list.Insert(-1, "x");
    EXPECT_EQ(list.Text(), "a\r\n");
}

TEST(LineList, PutAtTheEdges) {
    LineList hidden(std::string("a\r\n"));
    hidden.Put(1, "b");  // fills the hidden empty line
    EXPECT_EQ(hidden.Text(), "a\r\nb");
    EXPECT_EQ(hidden.Count(), 2);
    hidden.Put(1, "");  // and empties it again
    EXPECT_EQ(hidden.Text(), "a\r\n");
    EXPECT_EQ(hidden.Count(), 1);
}

// A CR LF inside a written text separates lines in the text, so the count,
// Get and a copy of the list must see the new lines at once.
TEST(LineList, LineBreaksInsideAWrittenTextMakeSeveralLines) {
    LineList put(std::string("a\r\nb"));
    put.Put(0, "x\r\ny");
    EXPECT_EQ(put.Text(), "x\r\ny\r\nb");
    EXPECT_EQ(put.Count(), 3);
    EXPECT_EQ(put.Get(1), "y");
    EXPECT_EQ(LineList(put).Count(), put.Count());

    LineList inserted(std::string("a"));
    inserted.Insert(0, "p\r\nq");
    inserted.Insert(3, "r\r\ns");  // past the end, after a line that is not empty
    EXPECT_EQ(inserted.Text(), "p\r\nq\r\na\r\nr\r\ns");
    EXPECT_EQ(inserted.Count(), 5);
    EXPECT_EQ(inserted.Get(4), "s");

    LineList added;
    EXPECT_EQ(added.Add("n\r\n"), 0);
    EXPECT_EQ(added.Text(), "n\r\n\r\n");
    EXPECT_EQ(added.Count(), 2);
    EXPECT_EQ(added.Add("m"), 2);
}

// Line breaks are looked for eight bytes at a time, with the last eight
// looked at once more: a break at every place of texts around that size.
TEST(LineList, BreaksAreFoundAtEveryPlaceOfAWord) {
    for (const std::string breakText : {"\r\n", "\r", "\n", "\n\r"}) {
        for (std::size_t length = 0; length <= 20; ++length) {
            for (std::size_t at = 0; at <= length; ++at) {
                std::string text(length, 'x');
                text.insert(at, breakText);
                SCOPED_TRACE(::testing::PrintToString(text));
                LineList put(std::string("a\r\nb"));
                model::TextModel putModel("a\r\nb");
                put.Put(0, text);
                putModel.put(0, text);
                EXPECT_EQ(put.Text(), putModel.text());
                LineList set;
                model::TextModel setModel;
                set.SetText(text);
                setModel.setText(text);
                EXPECT_EQ(set.Text(), setModel.text());
                EXPECT_EQ(LineList::withUniformBreaks(text).Text(), setModel.text());
            }
        }
    }
}

TEST(LineList, GetCutsAt4096AndPutReplacesTheWholeLine) {
    const std::string longLine(5000, 'x');
    LineList list("a\r\n" + longLine + "\r\nb");
    EXPECT_EQ(list.Get(1), std::string(4096, 'x'));
    list.Put(1, "y");
    EXPECT_EQ(list.Text(), "a\r\ny\r\nb");
}

// For texts without CR LF the unsearched Put writes what Put writes: in
// place, over a longer line, into the hidden empty line, from a piece of the
// line itself, and nothing past the raw lines.
TEST(LineList, PutUnbrokenWritesWhatPutWrites) {
    struct Case {
        std::string text;
        LineList::Index i;
        std::string s;
    };
    const std::string longLine(5000, 'x');
    const Case cases[] = {
        {"a\r\nbcdef\r\ng", 1, "xy"},
        {"a\r\nb\r\ng", 1, "a longer line than before"},
        {"a\r\n", 1, "b"},
        {"a\r\nb", 1, ""},
        {"a\r\n" + longLine + "\r\nb", 1, "y"},
        {"a\r\nb", 2, "x"},
        {"", 0, "lone \r and \n stay"},
        {"a\r\nb", -1, "x"},
    };
    for (const Case& c : cases) {
        LineList put(c.text), unbroken(c.text);
        put.Put(c.i, c.s);
        unbroken.putUnbroken(c.i, c.s);
        EXPECT_EQ(unbroken.Text(), put.Text()) << c.i << " '" << c.s << '\'';
        EXPECT_EQ(unbroken.Count(), put.Count());
    }
    LineList self(std::string("x\r\n  spaced line\r\ny"));
    self.putUnbroken(1, self.view(1).substr(2));
    EXPECT_EQ(self.Text(), "x\r\nspaced line\r\ny");
}

TEST(LineList, SetTextMakesLineBreaksUniformAndCutsAtNul) {
    using namespace std::string_literals;
    const struct {
        std::string text, uniform;
        LineList::Index count;
    } cases[] = {
        {"x\ny\rz", "x\r\ny\r\nz", 3},
        {"a\n\rb\r\r\nc", "a\r\n\r\nb\r\n\r\nc", 5},  // LF CR and CR CR LF each give two breaks
        {"ab\0cd\r\n"s, "ab", 1},
        {"\r\0"s, "\r\n", 1},
        {"\n", "\r\n", 1},
        {"\r", "\r\n", 1},
        {"\r\n\n\r", "\r\n\r\n\r\n", 3},
        {"a\r", "a\r\n", 1},
        {"\0a"s, "", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        LineList set;
        set.SetText(c.text);
        EXPECT_EQ(set.Text(), c.uniform);
        EXPECT_EQ(set.Count(), c.count);
        // Split over the text itself (which loading cuts at NUL), the list is the same.
        const LineList split = LineList::withUniformBreaks(c.text.substr(0, c.text.find('\0')));
        EXPECT_EQ(split.Text(), c.uniform);
        EXPECT_EQ(split.Count(), c.count);
        EXPECT_EQ(split.textSize(), c.uniform.size());
    }
}

TEST(LineList, RemoveEmptyLinesKeepsTheFinalBreak) {
    LineList list(std::string("\r\na\r\n\r\n\r\nb\r\n\r\n"));
    list.removeEmptyLines();
    EXPECT_EQ(list.Text(), "a\r\nb\r\n");
    LineList onlyBreaks(std::string("\r\n\r\n"));
    onlyBreaks.removeEmptyLines();
    EXPECT_EQ(onlyBreaks.Text(), "");
}

// In the adopted text, in a line rewritten longer or shorter, in a line past
// the long-line size, and never in a separator or a line deleted before.
TEST(LineList, ReplaceAllChangesEveryLineInPlace) {
    const std::string longLine = "\t" + std::string(70000, 'x') + "\t";
    LineList list(std::string("a\tb\r\n\t\r\ngone\t\r\nc\r\n\t"));
    list.Put(2, "lo\tnger\t");
    list.Put(3, "\t");
    list.Delete(1);
    list.Add(longLine);
    const std::size_t replaced = list.replaceAll('\t', ' ');
    EXPECT_EQ(list.Text(), "a b\r\nlo nger \r\n \r\n \r\n " + std::string(70000, 'x') + " ");
    EXPECT_EQ(replaced, 7u);
    EXPECT_EQ(list.replaceAll('\t', ' '), 0u);
}

TEST(LineList, CopiesAndMovesKeepTheText) {
    LineList list(std::string("a\r\nb"));
    list.Put(0, "a longer first line than before");
    LineList copy = list;
    LineList moved = std::move(list);
    moved.Put(1, "c");
    EXPECT_EQ(copy.Text(), "a longer first line than before\r\nb");
    EXPECT_EQ(moved.Text(), "a longer first line than before\r\nc");
}

// The blocks of writeTextInBlocks are the text in order, none empty, and
// all but the last at least blockSize long.
::testing::AssertionResult blocksMakeTheText(const LineList& list, std::size_t blockSize) {
    std::vector<std::string> blocks;
    list.writeTextInBlocks(blockSize, [&blocks](std::string_view block) { blocks.emplace_back(block); });
    std::string joined;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (blocks[k].empty()) return ::testing::AssertionFailure() << "block " << k << " is empty";
        if (k + 1 < blocks.size() && blocks[k].size() < blockSize) {
            return ::testing::AssertionFailure() << "block " << k << " has " << blocks[k].size() << " bytes";
        }
        joined += blocks[k];
    }
    if (joined != list.Text()) return ::testing::AssertionFailure() << "blocks differ from the text";
    return ::testing::AssertionSuccess();
}

// Random operation sequences against the plain model of raw lines.
TEST(LineList, AgreesWithThePlainModel) {
    std::mt19937 rng(1234);
    const std::string pieces[] = {"", "a", "bc", "  d ", "\r", "\n", "1.00000 0.00000", std::string(4100, 'w')};
    for (int round = 0; round < 300; ++round) {
        LineList list;
        model::TextModel modelList;
        for (int step = 0; step < 60; ++step) {
            const std::string& s = pieces[rng() % std::size(pieces)];
            const auto i = static_cast<LineList::Index>(rng() % 8) - 1;
            switch (rng() % 7) {
            case 0:
                // No piece holds a CR LF: the unsearched Put must agree with the model too.
                if (round % 3 == 2) list.putUnbroken(i, s);
                else list.Put(i, s);
                modelList.put(i, s);
                break;
            case 1:
                list.Insert(i, s);
                modelList.insert(i, s);
                break;
            case 2: ASSERT_EQ(list.Add(s), modelList.add(s)); break;
            case 3:
                list.Delete(i);
                modelList.remove(i);
                break;
            case 4: {
                const std::string t = s + "\r\n" + s + "\n\r" + pieces[rng() % std::size(pieces)];
                if (rng() % 2 == 0) list.SetText(t);
                else list = LineList::withUniformBreaks(t.substr(0, t.find('\0')));
                modelList.setText(t);
                break;
            }
            case 5:
                if (rng() % 4 == 0) {
                    list.Clear();
                    modelList.clear();
                }
                break;
            default: ASSERT_EQ(list.Get(i), modelList.get(i)); break;
            }
            ASSERT_EQ(list.Text(), modelList.text()) << "round " << round << " step " << step;
            ASSERT_EQ(list.Count(), modelList.count());
            ASSERT_EQ(list.textSize(), modelList.text().size());
            ASSERT_TRUE(blocksMakeTheText(list, 5));
        }
    }
}

// Lines around 65,535 characters, from which the list keeps a line's size
// aside, and lines longer than a MiB, the unit in which it maps its storage:
// in the text it splits, written over each other in place, copied in, moved
// whole and removed when emptied, against the plain model.
TEST(LineList, LongLinesAgreeWithThePlainModel) {
    std::mt19937 rng(4321);
    const std::string beyondAMiB((std::size_t{1} << 20) + 3, 's');
    const std::string pieces[] = {
        "", "a", std::string(65534, 'p'), std::string(65535, 'q'), std::string(65536, 'r'), std::string(70000, 't')};
    const auto piece = [&]() -> const std::string& {
        // Rarely a line beyond a MiB: each one makes every later check slower.
        return rng() % 16 == 0 ? beyondAMiB : pieces[rng() % std::size(pieces)];
    };
    for (int round = 0; round < 6; ++round) {
        // Starts from a text past a MiB, its lines spread over several slots.
        const std::string start = piece() + "\r\n" + beyondAMiB + "\n" + piece() + "\r" + piece();
        LineList list = LineList::withUniformBreaks(start);
        model::TextModel modelList;
        modelList.setText(start);
        for (int step = 0; step < 20; ++step) {
            const std::string& s = piece();
            const auto i = static_cast<LineList::Index>(rng() % 6);
            switch (rng() % 6) {
            case 0:
                if (step % 2 == 0) list.Put(i, s);
                else list.putUnbroken(i, s);
                modelList.put(i, s);
                break;
            case 1: {
                const std::string lines = s + "\r\n" + piece();
                list.Insert(i, lines);
                modelList.insert(i, lines);
                break;
            }
            case 2:
                list.Delete(i);
                modelList.remove(i);
                break;
            case 3: {
                const auto last = static_cast<LineList::Index>(rng() % 7);
                list.reverse(i, last);
                modelList.reverse(i, last);
                break;
            }
            case 4:
                list.removeEmptyLines();
                modelList.removeEmptyLines();
                break;
            default: list = LineList(list); break;
            }
            const std::string text = list.Text();
            ASSERT_EQ(text, modelList.text()) << "round " << round << " step " << step;
            ASSERT_EQ(list.Count(), modelList.count());
            ASSERT_EQ(list.textSize(), text.size());
            const std::vector<std::string> raw = model::rawLines(text);
            for (std::size_t k = 0; k < raw.size(); ++k) {
                ASSERT_EQ(list.view(static_cast<LineList::Index>(k)), std::string_view(raw[k]).substr(0, 4096)) << k;
            }
            ASSERT_TRUE(blocksMakeTheText(list, 70000));
        }
    }
}

}  // namespace
}  // namespace normaprofil
