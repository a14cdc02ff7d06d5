/*
 * Freezes a three-row fixture table at compile time into an image with its own text, entry and
 * number pools, then checks that the image reads like the rows it came from, points into its own
 * pools, stores shared lists once and keeps pooled texts in BSTR form. The fixture is entered
 * during static initialisation, and the tests compare kImage.rows() with kRows, the table as
 * written. Two tests also reach the variables catalog: its last name must have the same BSTR
 * layout, and the variable blocks must share its name storage.
 */
#include "common/image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "common/context.h"
#include "platform/bstr.h"
#include "platform/posix/allocation_failures.h"
#include "variables/blocks.h"
#include "variables/catalog.h"

namespace {

using qx::InText;
using qx::List;
using qx::Ref;
using qx::Text;

// A small table with the shapes the module's tables use: texts (empty and
// optional ones among them), a list shared by two rows, a list whose entries
// hold lists of their own type, a reference to one row of another table, and
// a list of plain numbers.
struct Entry {
    long value = 0;
    Text description{};
    List<Entry> group{};

    // Passes on the members that refer to other storage; value is a plain number and is left out.
    // As group holds Entry again, a visitor can descend level by level until it meets an empty
    // list.
    constexpr void references(auto& visit) { visit(description, group); }
};

constexpr Entry kShared[] = {{1, u"one"}, {2, u"two"}};
constexpr Entry kNested[] = {{3, u"three", kShared}, {4, u"four"}};
constexpr long kNumbers[] = {7, 8, 9};

struct Row {
    Text name;
    std::optional<Text> label{};
    List<Entry> entries{};
    Ref<Entry> first{};
    List<long> numbers{};

    constexpr void references(auto& visit) { visit(name, label, entries, first, numbers); }
};

// Row B leaves first and numbers empty and has no label, while C has a label that is present but
// empty, so the tests can tell the two apart. A and C share kShared and kNumbers.
constexpr auto kRows = std::array{
    Row{u"A", u"label ä", kShared, &kNested[0], kNumbers},
    Row{u"B", std::nullopt, kNested},
    Row{u"C", u"", kShared, &kShared[1], kNumbers},
};

// The order of the types in Pools fixes the indices the tests use: std::get<1> is the Entry pool
// and std::get<2> the pool of longs.
constexpr auto kImage = qx::frozen<qx::ImageId::Fixture, kRows, qx::Pools<Row, Entry, long>>;
const bool kEntered = kImage.enter();

// Recurses through group by way of the list's elements and ends at an entry whose group is empty.
// A failed ASSERT here leaves only this call, not the calling test, but it does keep the loop from
// indexing past a shorter list.
void expect_same(const Entry& frozen, const Entry& written) {
    EXPECT_EQ(frozen.value, written.value);
    EXPECT_EQ(frozen.description.view(), written.description.view());
    ASSERT_EQ(frozen.group.size(), written.group.size());
    for (std::size_t i = 0; i < written.group.size(); ++i) expect_same(frozen.group[i], written.group[i]);
}

void expect_same(std::span<const Entry> frozen, std::span<const Entry> written) {
    ASSERT_EQ(frozen.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) expect_same(frozen[i], written[i]);
}

TEST(Image, ReadsLikeTheRowsItWasFrozenFrom) {
    ASSERT_TRUE(kEntered);
    auto rows = kImage.rows();
    ASSERT_EQ(rows.size(), kRows.size());
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& frozen = rows[i];
        const Row& written = kRows[i];
        EXPECT_EQ(frozen.name, written.name);
        ASSERT_EQ(frozen.label.has_value(), written.label.has_value());
        EXPECT_EQ(frozen.label.value_or(u"-"), written.label.value_or(u"-"));
        expect_same(frozen.entries, written.entries);
        // Both must be set or both empty before either is dereferenced; row B has no first.
        ASSERT_EQ(static_cast<bool>(frozen.first), static_cast<bool>(written.first));
        if (written.first) {
            expect_same(*frozen.first, *written.first);
        }
        EXPECT_TRUE(std::equal(frozen.numbers.begin(), frozen.numbers.end(), written.numbers.begin(),
                               written.numbers.end()));
    }
}

TEST(Image, ResolvesIntoItsOwnPoolsNotIntoTheWrittenTables) {
    const Row& frozen = kImage.rows()[1];
    const auto& entries = std::get<1>(kImage.pools);
    EXPECT_GE(frozen.entries.begin(), entries.data());
    // The end of a list may equal the end of the pool, hence LE, whereas the name's first
    // character must lie inside the text pool, hence LT below.
    EXPECT_LE(frozen.entries.end(), entries.data() + entries.size());
    EXPECT_GE(frozen.name.data(), kImage.texts.data());
    EXPECT_LT(frozen.name.data(), kImage.texts.data() + kImage.texts.size());
    EXPECT_EQ(kImage.rows()[2].label->view(), u"") << "an empty text reads as empty, not as nothing";
}

TEST(Image, PoolsAListThatSeveralRowsShareOnce) {
    // kShared (2) and kNested (2) once each, and the two single-row references.
    EXPECT_EQ(std::get<1>(kImage.pools).size(), 6u);
    EXPECT_EQ(std::get<2>(kImage.pools).size(), 3u) << "kNumbers once for rows A and C";
    // Compares addresses, not contents: rows A and C must point at the same pooled copy of
    // kShared.
    EXPECT_EQ(kImage.rows()[0].entries.begin(), kImage.rows()[2].entries.begin());
}

// What the host reads of a text passed as an [in] BSTR: the length before
// the characters, and the 0 after them.
void expect_bstr(BSTR text, std::u16string_view expected) {
    // Stops here on null, since the checks below read the memory before and after the pointer.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(text) % 4, 0u) << "the count before it is on four bytes";
    EXPECT_EQ(SysStringLen(text), expected.size());
    EXPECT_EQ(qx::Bstr::view_of(text), expected);
    EXPECT_EQ(text[expected.size()], 0);
}

TEST(Image, KeepsEachPooledTextAsABstr) {
    const Row& a = kImage.rows()[0];
    // Row B is used for its entries: they come from kNested, whose first entry leads on to the
    // texts of kShared.
    const Row& b = kImage.rows()[1];
    // Lengths 1 to 7, so that every padding after a text is met.
    for (const Text& text : {a.name, *a.label, b.entries[0].description, b.entries[1].description,
                             b.entries[0].group[0].description, b.entries[0].group[1].description}) {
        SCOPED_TRACE(qx::utf8(text.view()));
        ASSERT_NE(text.pooled(), nullptr);
        // BSTR is a pointer to non-const characters, so the cast is needed to pass pooled text;
        // expect_bstr only reads it.
        expect_bstr(const_cast<BSTR>(text.pooled()), text.view());
    }
    EXPECT_EQ(kRows[0].name.pooled(), nullptr) << "a written text is not in a pool";
    EXPECT_EQ(kImage.rows()[2].label->pooled(), nullptr) << "an empty text has no characters in the pool";
    const auto catalog = qx::variables::catalog();
    expect_bstr(const_cast<BSTR>(catalog.names.back().pooled()), catalog.names.back().view());
}

// A pooled text or a text written in code goes to the host where it stands;
// any other is copied into a new BSTR. Each arrives with its length and its 0.
TEST(Image, PassesATextToTheHostWithNothingAllocatedWhereItCan) {
    static constexpr qx::CodeText kCode{u"%G"};
    const std::u16string built = u"built at run time";
    struct Case {
        const char* what;
        // Building is deferred to the loop, so that an allocation it makes falls between the two
        // readings of the counter.
        std::function<InText()> make;
        std::u16string_view expected;
        unsigned long allocations;
    };
    // The label of row A appears twice: taken from the image it costs no allocation, taken from
    // kRows it costs one, because only the frozen text is pooled. Both empty cases must still give
    // a non-null BSTR of length 0.
    const Case cases[] = {
        {"pooled", [] { return InText(kImage.rows()[0].label.value()); }, u"label ä", 0},
        {"written in code", [] { return InText(kCode); }, u"%G", 0},
        {"empty", [] { return InText(Text(u"")); }, u"", 0},
        {"empty view", [] { return InText(std::u16string_view()); }, u"", 0},
        {"written row", [] { return InText(kRows[0].label.value()); }, u"label ä", 1},
        {"built", [&] { return InText(std::u16string_view(built)); }, built, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto before = QxTestTextAllocations();
        // Kept in a variable so that a BSTR it may have allocated is still there when expect_bstr
        // reads it.
        InText text = c.make();
        EXPECT_EQ(QxTestTextAllocations() - before, c.allocations);
        expect_bstr(text.get(), c.expected);
    }
}

TEST(Image, AVariableNameIsHeldOnceByTheCatalog) {
    const qx::KindCatalog catalog = qx::variables::catalog();
    for (qx::variables::Block block : qx::variables::blocks()) {
        for (const qx::variables::Variable& record : block) {
            auto position = catalog.find(record.name);
            ASSERT_TRUE(position) << qx::utf8(record.name);
            // Equal data pointers, not just equal characters, show that the record's name and the
            // catalog's are one stored text.
            EXPECT_EQ(record.name.data(), catalog.names[*position].data()) << qx::utf8(record.name);
        }
    }
}

}  // namespace
