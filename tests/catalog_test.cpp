/*
 * Checks that a name is found at its registered position, first in a small hand-built index and
 * then in the module's eight catalogs, and separately how a path is cut down to its folder.
 */
#include "common/catalog.h"

#include <gtest/gtest.h>

#include "commands/arrays.h"
#include "commands/catalog.h"
#include "menus/catalog.h"
#include "methods/catalog.h"
#include "platform/path.h"
#include "relations/collections.h"
#include "relations/relations.h"
#include "variables/catalog.h"

namespace {

TEST(NameIndex, MatchesWholeNamesExactly) {
    constexpr std::array<std::u16string_view, 3> names{u"units_code", u"tag", u"TAG_X"};
    constexpr qx::NameIndex<3> index{names};
    static_assert(index.find(u"tag", names) == 1, "found at compile time");
    EXPECT_EQ(index.find(u"units_code", names), 0u);
    EXPECT_EQ(index.find(u"TAG_X", names), 2u);
    // Near misses in case or length, so a lookup that ignored case or compared only a prefix would
    // fail here.
    for (std::u16string_view miss : {u"", u"TAG", u"Tag", u"ta", u"tag ", u"units_cod", u"units_codes"})
        EXPECT_FALSE(index.find(miss, names)) << qx::utf8(miss);
    // The explicit length 4 keeps the zero in the view; built from the literal alone it would end
    // at "tag" and be found at 1.
    EXPECT_FALSE(index.find(std::u16string_view(u"tag\0", 4), names)) << "an embedded zero is part of the name";
}

TEST(Catalogs, HaveTheRegisteredSizesAndFindEveryNameAtItsPosition) {
    const struct {
        const char* kind;
        qx::KindCatalog catalog;
        std::size_t size;
    } kinds[] = {
        {"variables", qx::variables::catalog(), 418},
        {"commands", qx::commands::catalog(), 22},
        {"menus", qx::menus::catalog(), 72},
        {"methods", qx::methods::catalog(), 44},
        {"refresh relations", qx::relations::refresh_catalog(), 37},
        {"unit relations", qx::relations::unit_catalog(), 4},
        {"arrays", qx::arrays::catalog(), 8},
        {"collections", qx::collections::catalog(), 13},
    };
    for (const auto& k : kinds) {
        // Stops the test on a wrong size, because the loop below indexes names up to the expected
        // size.
        ASSERT_EQ(k.catalog.names.size(), k.size) << k.kind;
        // Also rules out duplicates: find gives one position per name, so a repeated name fails at
        // its other one.
        for (std::size_t i = 0; i < k.size; ++i) EXPECT_EQ(k.catalog.find(k.catalog.names[i]), i) << k.kind;
    }
}

TEST(FolderOf, DropsTheFileNameAndKeepsOnlyTheRootsOwnSeparator) {
    const struct {
        // A root keeps its separator because "C:" alone would mean the drive's current directory,
        // not its root.
        std::u16string_view path, folder;
    } cases[] = {
        {u"C:\\Program Files\\Varnholt\\Quorvex.dll", u"C:\\Program Files\\Varnholt"},
        {u"C:\\Quorvex.dll", u"C:\\"},
        {u"/usr/lib/quorvex/libQuorvex.so", u"/usr/lib/quorvex"},
        {u"/libQuorvex.so", u"/"},
        {u"Quorvex.dll", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(qx::folder_of(c.path), c.folder) << qx::utf8(c.path);
}

}  // namespace
