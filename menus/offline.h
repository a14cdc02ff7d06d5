// The offline versions of the block menus (positions 41 to 63). Each has the
// label of its online twin (the menu of the same name without the suffix
// _OFFLINE) and that menu's entries in the same order, with the differences
// its row lists; a twin without differences shares the online entries.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "menus/menu_record.h"
#include "menus/online.h"

namespace qx::menus::offline {

// ---- How an offline menu differs from its online twin

struct Difference {
    // Each enumerator is one branch of the switch in derive; a new one needs a branch there, and
    // an exclusion in names_an_entry() if it applies to the whole menu.
    enum class Form : std::uint8_t {
        Replaced,          // the variable `by` in place of `name`
        LeftOut,           // `name` is not an entry
        ReadOnly,          // `name` is read-only
        WithoutCondition,  // `name` is an entry whatever the values
        AllReadOnly,       // every entry is read-only
        OfflineMenus,      // each menu entry names the offline version of its menu
    };
    Form form;
    Text name{};
    Text by{};

    // Tells derive which differences to check against the online names. The two whole-menu forms
    // leave `name` at its default, so checking them would reject lists such as
    // kAllEntriesReadOnly.
    constexpr bool names_an_entry() const { return form != Form::AllReadOnly && form != Form::OfflineMenus; }
};

constexpr Difference replaced(Text name, Text by) {
    if (!is_variable_name(by)) throw "not a variable of the catalog";
    return {Difference::Form::Replaced, name, by};
}
constexpr Difference left_out(Text name) { return {Difference::Form::LeftOut, name}; }
constexpr Difference read_only(Text name) { return {Difference::Form::ReadOnly, name}; }
constexpr Difference without_condition(Text name) { return {Difference::Form::WithoutCondition, name}; }
inline constexpr Difference kAllReadOnly{Difference::Form::AllReadOnly};
inline constexpr Difference kOfflineMenus{Difference::Form::OfflineMenus};

struct Twin {
    Text name;  // of the offline menu
    // Left empty, it tells record() that nothing changes. A span owns nothing, so it must point at
    // arrays with static lifetime, as the tables below are.
    std::span<const Difference> differences{};
};

// ---- The differences, by menu

// 41
inline constexpr Difference kMainMenuMoranta40Changes[] = {
    kOfflineMenus,
};
// 46
inline constexpr Difference kHmiBlock5Changes[] = {
    replaced(u"HMIACCESSCODE", u"HMIACCESSCODE_LOCAL"),
};
// 47
inline constexpr Difference kHmiBlock10Changes[] = {
    replaced(u"HMIHUNDREDPERCENTMASSFLOW", u"HMIHUNDREDPERCENTMASSFLOW_LOCAL"),
    replaced(u"HMIHUNDREDPERCENTVOLFLOW", u"HMIHUNDREDPERCENTVOLFLOW_LOCAL"),
    replaced(u"HMIHUNDREDPERCVALSTDVOLFL", u"HMIHUNDREDPERCVALSTDVOLFL_LOCAL"),
    left_out(u"HMITST"),
};
// 48
inline constexpr Difference kTotBlock5Changes[] = {
    replaced(u"TOTOVERFLOW1", u"TOTOVERFLOW1_LOCAL"),
    left_out(u"TOTRST1"),
};
// 49
inline constexpr Difference kTotBlock51Changes[] = {
    replaced(u"TOTOVERFLOW2", u"TOTOVERFLOW2_LOCAL"),
    left_out(u"TOTRST2"),
};
// 50
inline constexpr Difference kTotBlock52Changes[] = {
    left_out(u"TOTALLRST"),
};
// 51
inline constexpr Difference kCurrOutpBlock7Changes[] = {
    without_condition(u"CURROUTPASSIGN"),
    read_only(u"CURROUTPSIMMODE"),
    read_only(u"CURROUTPSIMVAL"),
    read_only(u"CURROUTPADJSEL"),
    read_only(u"CURROUTPADJVAL"),
};
// 52
inline constexpr Difference kPulseFreqOutpBlock7Changes[] = {
    read_only(u"FREQOUTPSIMMODE"),
    read_only(u"FREQOUTPSIMVAL"),
    read_only(u"PULSEOUTPSIMMODE"),
    read_only(u"PULSEOUTPSIMVAL"),
};
// 53
inline constexpr Difference kStateRelOutpBlock6Changes[] = {
    read_only(u"STATERELOUTPSIMMODE"),
    read_only(u"STATERELOUTPSIMVAL"),
};
// 54
inline constexpr Difference kStateInpBlock6Changes[] = {
    read_only(u"STATEINPSIM"),
    read_only(u"STATEINPSIMVAL"),
};
// 56
inline constexpr Difference kProcParaBlock5Changes[] = {
    read_only(u"PROCPARAEPDEMPTYADJUST"),
    read_only(u"PROCPARAZEROPOINTADJ"),
    read_only(u"PROCPARADENSITYSETVAL"),
    read_only(u"PROCPARAMEASUREFLUID"),
    read_only(u"PROCPARADENSITYADJ"),
    read_only(u"PROCPARASTOREORIG"),
    left_out(u"PROCPARARESTOREORIG_LOCAL"),
};
// 57
inline constexpr Difference kSysParaBlock5Changes[] = {
    read_only(u"SYSPARAPOSITIVEZERORETURN"),
};
// 58, 60, 63
inline constexpr Difference kAllEntriesReadOnly[] = {
    kAllReadOnly,
};
// 59
inline constexpr Difference kSupervisionBlock5Changes[] = {
    read_only(u"SUPERVISIONASSIGNSYSERROR"),
    read_only(u"SUPERVISIONCATEGORYSYSERROR"),
    read_only(u"SUPERVISIONASSIGNPROCERROR"),
    read_only(u"SUPERVISIONCATEGORYPROCERROR"),
    read_only(u"SUPERVISIONOPERATIONHOURSSINCERESET"),
    left_out(u"SUPERVISIONRST_LOCAL"),
    left_out(u"SUPERVISIONRSTFCTBLOCKFAILURE"),
};

// ---- The offline menus, in catalog order

inline constexpr Twin kTwins[] = {
    {u"MainMenuMoranta40_Menu_OFFLINE", kMainMenuMoranta40Changes},      // 41
    {u"DeviceData_Menu_OFFLINE"},                                         // 42
    {u"assign_Menu_OFFLINE"},                                             // 43
    {u"measVarBlock5_Menu_OFFLINE"},                                      // 44
    {u"sysUnitBlock5_Menu_OFFLINE"},                                      // 45
    {u"hmiBlock5_Menu_OFFLINE", kHmiBlock5Changes},                       // 46
    {u"hmiBlock10_Menu_OFFLINE", kHmiBlock10Changes},                     // 47
    {u"totBlock5_Menu_OFFLINE", kTotBlock5Changes},                       // 48
    {u"totBlock51_Menu_OFFLINE", kTotBlock51Changes},                     // 49
    {u"totBlock52_Menu_OFFLINE", kTotBlock52Changes},                     // 50
    {u"currOutpBlock7_Menu_OFFLINE", kCurrOutpBlock7Changes},             // 51
    {u"pulseFreqOutpBlock7_Menu_OFFLINE", kPulseFreqOutpBlock7Changes},   // 52
    {u"stateRelOutpBlock6_Menu_OFFLINE", kStateRelOutpBlock6Changes},     // 53
    {u"stateInpBlock6_Menu_OFFLINE", kStateInpBlock6Changes},             // 54
    {u"commBlock5_Menu_OFFLINE"},                                         // 55
    {u"procParaBlock5_Menu_OFFLINE", kProcParaBlock5Changes},             // 56
    {u"sysParaBlock5_Menu_OFFLINE", kSysParaBlock5Changes},               // 57
    {u"sensParaBlock5_Menu_OFFLINE", kAllEntriesReadOnly},                // 58
    {u"supervisionBlock5_Menu_OFFLINE", kSupervisionBlock5Changes},       // 59
    {u"supervisionBlock16_Menu_OFFLINE", kAllEntriesReadOnly},            // 60
    {u"versionInfoBlock5_Menu_OFFLINE"},                                  // 61
    {u"versionInfoBlock17_Menu_OFFLINE"},                                 // 62
    {u"serviceBlock5_Menu_OFFLINE", kAllEntriesReadOnly},                 // 63
};

// ---- Deriving the records

constexpr std::u16string_view kSuffix = u"_OFFLINE";

constexpr bool is_offline_version(std::u16string_view offline, std::u16string_view online) {
    // The length test makes prefix and suffix meet exactly: assign_Menu_OFFLINE has 19 = 11 + 8
    // characters. Without it a longer name with extra text between the two parts would match too.
    return offline.size() == online.size() + kSuffix.size() && offline.starts_with(online) &&
           offline.ends_with(kSuffix);
}

// The online menu whose offline version is `offline`.
constexpr const MenuRecord& online_twin(Text offline) {
    // Searches the records of positions 1 to 40, so a view menu from kViewMenus cannot serve as a
    // twin.
    for (const MenuRecord& record : online::kMenus)
        if (is_offline_version(offline, record.name)) return record;
    // During constant evaluation, as for kMenus below, reaching this throw is a compile error, so
    // a misspelt row in kTwins stops the build.
    throw "an offline menu without an online twin";
}

// The name of the offline version of the menu `online`.
constexpr Text offline_version(Text online) {
    // Looks in the name catalog, not in kTwins: a new offline menu needs its name in both before a
    // derived group menu can link to it.
    for (Text name : kMenuNames)
        if (is_offline_version(name, online)) return name;
    throw "a menu without an offline version";
}

constexpr std::size_t derived_size(const Twin& twin) {
    // Assumes that each LeftOut removes exactly one entry. The same name left out twice would
    // subtract two for one removal and make the array too small, and derive's write past its end
    // would then fail to compile.
    auto left_out = std::count_if(twin.differences.begin(), twin.differences.end(),
                                  [](const Difference& d) { return d.form == Difference::Form::LeftOut; });
    // hmiBlock10_Menu has 10 entries and one LeftOut, so its offline version gets 9. The count is
    // signed, hence the cast.
    return online_twin(twin.name).entries.size() - static_cast<std::size_t>(left_out);
}

// The online entries with `differences` applied. Every difference that names
// an entry must name one of the online menu.
template <std::size_t N>
constexpr std::array<Entry, N> derive(std::span<const Entry> online, std::span<const Difference> differences) {
    // Without this check a misspelt name would match nothing: a replacement would be silently
    // lost, and a LeftOut would still shrink N while its entry stayed.
    for (const Difference& d : differences)
        if (d.names_an_entry() &&
            std::none_of(online.begin(), online.end(), [&](const Entry& e) { return e.name == d.name; }))
            throw "a difference names no entry of the online menu";
    // N comes from derived_size and must equal the number of entries the loop keeps; a larger N
    // would leave default entries at the end.
    std::array<Entry, N> derived{};
    std::size_t at = 0;
    for (const Entry& entry : online) {
        Entry e = entry;
        bool kept = true;
        for (const Difference& d : differences) {
            // Compares with the untouched online name, not with e.name, so a later difference for
            // the same entry still applies after a Replaced has renamed the copy.
            bool named = entry.name == d.name;
            switch (d.form) {
                case Difference::Form::Replaced: if (named) e.name = d.by; break;
                case Difference::Form::LeftOut: if (named) kept = false; break;
                // Or-ing keeps the other bit: an entry with kDisplayValue (1) becomes 3, which is
                // kShownReadOnly.
                case Difference::Form::ReadOnly: if (named) e.qualifiers |= kReadOnly; break;
                // An empty program means no condition, so CURROUTPASSIGN loses its service_access
                // test offline.
                case Difference::Form::WithoutCondition: if (named) e.condition = {}; break;
                case Difference::Form::AllReadOnly: e.qualifiers |= kReadOnly; break;
                case Difference::Form::OfflineMenus:
                    // Entries of other kinds pass through unchanged. A menu entry keeps its
                    // condition: totBlock52_Menu turns into totBlock52_Menu_OFFLINE and still
                    // needs an assigned totalizer.
                    if (e.kind == ItemKind::Menu) e.name = offline_version(entry.name);
                    break;
            }
        }
        // `at` moves on only for kept entries, so the rest close up in their online order without
        // a gap.
        if (kept) derived[at++] = e;
    }
    return derived;
}

// One constant array per row of kTwins that needs it. The index is a template parameter because
// the array's length depends on the row.
template <std::size_t i>
inline constexpr auto kDerivedEntries =
    derive<derived_size(kTwins[i])>(online_twin(kTwins[i].name).entries, kTwins[i].differences);

template <std::size_t i>
constexpr MenuRecord record() {
    const MenuRecord& online = online_twin(kTwins[i].name);
    // The untaken branch is not instantiated, so no array is derived for a twin without
    // differences.
    if constexpr (kTwins[i].differences.empty()) {
        return {kTwins[i].name, online.label, online.entries};
    } else {
        return {kTwins[i].name, online.label, kDerivedEntries<i>};
    }
}

template <std::size_t... i>
constexpr std::array<MenuRecord, sizeof...(i)> records(std::index_sequence<i...>) {
    // Row 0 of kTwins becomes position 41 and row 22 position 63, so the order of the rows is the
    // catalog order.
    return {record<i>()...};
}

// Positions 41 to 63.
inline constexpr auto kMenus = records(std::make_index_sequence<std::size(kTwins)>());

}  // namespace qx::menus::offline
