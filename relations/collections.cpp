#include "relations/collections.h"

#include <array>
#include <optional>

#include "common/catalog.h"
#include "common/variable_names.h"

namespace qx::collections {
namespace {

// One member: the name it goes by inside the collection, and the catalog name of the variable it
// refers to. Description and help may be left out, as the DTMData rows do, and are then empty
// texts.
struct MemberRow {
    Text name;
    Text variable;
    Text description = u"";
    Text help = u"";

    constexpr void references(auto& visit) { visit(name, variable, description, help); }
};

struct CollectionRecord {
    Text name;
    // nullopt means that compute never calls put_Label, which differs from setting an empty label.
    // Only DTMData uses it.
    std::optional<Text> label;
    // Fixed room for four members, of which the first member_count are in use. The slots behind
    // them may be empty, as in DTMData, or hold leftover rows, as in the totalizers.
    std::array<MemberRow, 4> members;
    std::size_t member_count;

    // Passes the whole member array, slots beyond member_count included. The count itself is no
    // text and stays out; a new Text field belongs in this list.
    constexpr void references(auto& visit) { visit(name, label, members); }
};

// Member texts every quantity collection shares.
constexpr std::u16string_view kUnitsDescription = u"Unit|fr|Unité phys|de|Phys.Einheit|kt|tanni";
// The adjacent literals join into one string, so the language tag that opens each continuation
// line is what separates it from the text before. The leading English part carries no tag here,
// while other texts in the table start with an explicit |en|.
constexpr std::u16string_view kUnitsHelp =
    u"Field Device Variable Unit- Engineering unit to be displayed with the Digital Value representation, Minimum Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and Upper Sensor Limit."
    u"|fr|Unité de variable d'instrument- Unité physique à afficher avec la représentation numérique, l'étendue de mesure réglée minimum, la valeur haute d'échelle, la valeur basse d'échelle, le maxi de gamme et le mini de gamme."
    u"|de|Einheit Variable Feldgerät- Physikal.Einheit angezeigt mit dem digitalen Wert für min.Meßspanne, Meßende, Meßanfang, untere Meßbereichsgrenze und obere Meßbereichsgrenze."
    u"|kt|fwi-rudodebaisu bariaburu tanni - tanniha dezitaruti, saisyousupann, .b.Upper .e.rennziti, .b.Lower .e.rennziti, .b.Lower .e.sennsa-rimiltuto, .b.Upper .e.sennsa-rimiltutono hyouzini siyousaremasu.";
constexpr std::u16string_view kValueHelp =
    u"Field Device Variable Value- Digital value that changes magnitude with respect to time with no user intervention."
    u"|fr|Valeur de variable d'instrument- Valeur numérique qui varie dans le temps sans l'intervention de l'utilisateur."
    u"|de|Wert Variable Feldgerät- digitaler Wert, der sich ohne Zutun des Anwenders zeitweise verändert."
    u"|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha eikyousaremasenn.";
// Takes no parameter, so each quantity collection gets the same row: ANALOG_VALUE refers to
// CURROUTPNOMINALCURR for mass flow and for temperature alike.
constexpr MemberRow kAnalogValue = {
    u"ANALOG_VALUE", u"CURROUTPNOMINALCURR", u"AO|fr|AO|de|Analogausgang|kt|.b.AO.e.",
    u"Analog Output Value- Value that tracks the Digital Value representation, under normal operating modes."
    u"|fr|Valeur de sortie analogique- Valeur qui suit la représentation numérique dans les modes de fonctionnement normaux."
    u"|de|Wert Analogausgang- Wert der direkt der digitalen Variable folgt, unter normalen Betriebsbedingungen."
    u"|kt|.b.AO (.e.anarogusyuturyokuti) - no-maru opere-thinngu mo-dodeno dezitarutide hyouzisimasu."};
constexpr MemberRow kPercentRange = {
    u"PERCENT_RANGE", u"flow_percent_range", u"% rnge|fr|% éch|de|% Meßspanne|kt|% rennzi",
    u"Percent of Range- Variable that tracks the Digital Value representation with respect to the range defined by the Lower Range Value and Upper Range Value, for normal operating modes. The units of this variable are always in percent."
    u"|fr|Pourcentage d'échelle- Variable qui, dans les modes de fonctionnement normaux, suit la représentation numérique sur l'étendue de mesure définie par les valeurs haute et basse de l'échelle. Cette variable est toujours exprimée en pourcentage."
    u"|de|Prozent Meßspanne- Variable, die den dig. Wert darstellt mit Bezug zur Meßspanne, die durch Meßanfang und Meßende bestimmt ist. Für normale Betriebsbedinungen. Die Einheit ist immer Prozent."
    u"|kt|%rennzi - no-maru opere-thinngu mo-dodeno .b.Lower/Upper .e.rennzitiniyoru dezitaruti hyouzidesu. tanniha tuneni pa-senntodesu."};

// A quantity collection: unit, value, analog value and percent of range.
constexpr CollectionRecord quantity(std::u16string_view name, std::u16string_view label, std::u16string_view units,
                                    std::u16string_view value, std::u16string_view value_description) {
    // The braces open the std::array, then the array inside it, then the first MemberRow. The
    // order matters twice: compute adds members in this order, and totalizer relies on unit and
    // value being the first two.
    return {name, label,
            {{{u"DIGITAL_UNITS", units, kUnitsDescription, kUnitsHelp},
              {u"DIGITAL_VALUE", value, value_description, kValueHelp},
              kAnalogValue,
              kPercentRange}},
            4};
}

// A totalizer collection: unit and value only.
constexpr CollectionRecord totalizer(std::u16string_view name, std::u16string_view label, std::u16string_view units,
                                     std::u16string_view value, std::u16string_view value_description) {
    // Builds the full quantity and shortens only the count. For tot1_collection, DIGITAL_UNITS
    // refers to units_code and DIGITAL_VALUE to TOTSUM1; the analog and percent rows stay in slots
    // 2 and 3, where compute does not reach them.
    auto record = quantity(name, label, units, value, value_description);
    record.member_count = 2;
    return record;
}

// The size is written out: a fourteenth row without raising it fails to compile, while a missing
// row would leave an empty record with no members at the end.
constexpr std::array<CollectionRecord, 13> kCollections = {{
    quantity(u"off_collection", u"|en|OFF_Collection", u"dummy_unit", u"OFFVALUE", u"|en|OffValue"),
    quantity(u"massflow_collection", u"Mass flo|fr|Débit masse|de|Massefluß|kt|situryou ryuuryou", u"units_code",
             u"MEASVARMASSFLOW", u"|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA"),
    quantity(u"volumeflow_collection", u"Vol flo|fr|Débit volumique|de|Volumenfluß|kt|taiseki ryuuryou", u"units_code",
             u"MEASVARVOLFLOW", u"|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR"),
    quantity(u"stdvolumeflow_collection", u"|en|stdvolumeflow_collection", u"units_code", u"MEASVARSTDVOLFLOW",
             u"|en|COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD."),
    quantity(u"density_collection", u"Dens|fr|Masse volumique|de|Dichte|kt|mitudo", u"units_code", u"MEASVARDENSITY",
             u"|en|DENSITY|de|DICHTE|fr|DENSITE|it|DENSITA"),
    quantity(u"stddensity_collection", u"|en|stddensity_collection", u"units_code", u"MEASVARSTDDENSITY",
             u"|en|REF. DENSITY|de|NORMDICHTE|fr|DENSITE NORMEE|it|DENSITA RIFERIM."),
    quantity(u"temperature_collection", u"Temp|fr|Temp|de|Temperatur|kt|onndo", u"units_code", u"MEASVARTEMPERATURE",
             u"|en|TEMPERATURE|de|TEMPERATUR|fr|TEMPERATURE|it|TEMPERATURA"),
    quantity(u"testpoint_collection", u"|en|TESTPOINT_Collection", u"units_code", u"MEASVARDISPTESTPOINT",
             u"|en|TESTPOINT"),
    quantity(u"servicecoriolisoscfrequency_collection", u"|en|Servicecoriolisoscfrequency_Collection", u"units_code",
             u"SERVICECORIOLISOSCFREQUENCY", u"|en|OSCILL. FREQ.|de|SCHWINGFREQUENZ|fr|OSCILL. FREQ.|it|OSCILL. FREQ."),
    quantity(u"servicecoriolisexcitercurrent_collection", u"|en|Servicecoriolisexcitercurrent_Collection", u"units_code",
             u"SERVICECORIOLISEXCITERCURRENT", u"|en|EXCITER CURR.|de|ERREGERSTROM|fr|EXCITER CURR.|it|EXCITER CURR."),
    totalizer(u"totsum1_collection", u"|en|Totsum1_collection", u"dummy_unit", u"TOTSUM1",
              u"|en|SUM|de|SUMME|fr|SUM|it|SOMMA"),
    totalizer(u"tot1_collection", u"|en|Tot1_collection", u"units_code", u"TOTSUM1", u"|en|SUM|de|SUMME|fr|SUM|it|SOMMA"),
    {u"DTMData", std::nullopt, {{{u"TAG", u"tag"}, {u"ADDRESSNr", u"polling_address"}}}, 2},
}};

// Variables are named by their names in the variable catalog.
constexpr auto kImage = qx::frozen<ImageId::Collections, kCollections, qx::Pools<CollectionRecord>,
                                   VariableCatalog::shared>;
// The bool exists to have enter() called at namespace scope; nothing here reads the result.
[[maybe_unused]] const bool kEntered = kImage.enter();

}  // namespace

// Drawn from the array that also feeds kImage, so a new row reaches both without a second list to
// maintain.
QX_DEFINE_CATALOG(catalog, ImageId::CollectionNames, names_of(kCollections))

void compute(const Context&, std::size_t position, ICollectionItem* collection) {
    // The position is used directly as row index, so it must be below the thirteen rows of the
    // table.
    const CollectionRecord& record = kImage.rows()[position];
    if (record.label) set_text(collection, &ICollectionItem::put_Label, *record.label);
    auto members = install_new_list(collection, &ICollectionItem::putref_Members, &ICollectionItem::get_Members);
    // Bounded by member_count, not by the array size: a totalizer would otherwise also show
    // ANALOG_VALUE and PERCENT_RANGE.
    for (std::size_t i = 0; i < record.member_count; ++i) {
        const MemberRow& row = record.members[i];
        auto member = create<ICollectionMember>();
        set_text(member.get(), &ICollectionMember::put_Name, row.name);
        // The member links to the variable by name, for example DIGITAL_VALUE of
        // density_collection to MEASVARDENSITY. The temporary reference lives until the end of
        // this statement, so it outlasts the call.
        check(member->putref_Ref(make_ref(row.variable, ItemKind::Variable).get()));
        set_text(member.get(), &ICollectionMember::put_Description, row.description);
        set_text(member.get(), &ICollectionMember::put_Help, row.help);
        // Added last, once name, reference, description and help are set.
        check(members->Add(member.get()));
    }
}

}  // namespace qx::collections
