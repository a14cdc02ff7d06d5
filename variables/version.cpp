// Version information (catalog positions 208 to 231) and the device's HART
// communication settings (375 to 378). Device parameters: labels and
// descriptions in English, German, French and Italian unless a text says
// otherwise.
#include <array>

#include "variables/blocks.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// Gates the hardware-ident, software-ident and product-number rows of the sensor, the amplifier
// and the I/O module, while the revision rows beside them stay valid at every access level. The
// device's own serial number is also always valid, although its name ends in PRODID like the gated
// product numbers.
constexpr Validity kServiceOrAdministrator = valid_when<service_or_administrator_access>;

// The revision of the input/output module, as a text and as a code.
constexpr Text kIoSoftwareRevision = u"|en|SW-REV. I/O|de|SW-REV. I/O";

// ---- Enumerations

constexpr EnumItem kLanguageGroups[] = {
    {0, u"|en|UNKNOWN"}, {1, u"|en|WEST EU / USA"}, {2, u"|en|EAST EU / SCAND."}, {3, u"|en|ASIA"},
};

// Shared by the rows that set and remove an option, so a code means the same in both: 1 is ECC
// whether it is added or taken away. Both rows pass 2, the highest code here, to enumerated, so a
// new entry with a higher code affects two rows and not one.
constexpr EnumItem kSoftwareOptions[] = {
    {0, u"|en|NO ENTRY|de|KEIN EINTRAG|fr|AUCUNE ENTREE|it|NESSUNA VOCE"},
    {1, u"|en|ECC|de|ECC|fr|ECC|it|ECC"},
    {2, u"|en|ADV. DIAGNOSTIC|de|ERW. DIAGNOSE|fr|DIAGNOSTIC AVANC|it|DIAGNOSTICA AVAN"},
};

// Codes 4, 5 and 7 take their texts from the shared vocabulary, so a change to kCurrentOutput
// there also changes how this module type reads. The highest code, 11, is repeated as the second
// argument of enumerated in the I/O type row and has to move with the list.
constexpr EnumItem kIoModuleTypes[] = {
    {0, u"|en|UNKNOWN|de|UNBEKANNT|fr|INCONNU|it|SCONOSCIUTO"},
    {1, u"|en|PROFIBUS DP"},
    {2, u"|en|PROFIBUS PA"},
    {3, u"|en|FF MODULE"},
    {4, kCurrentOutput},
    {5, kPulseFrequencyOutput},
    {6, u"|en|STATUS/REL.OUT.|de|STATUS/REL.AUSG.|fr|SORT.ETAT/RELAIS|it|USC.STATO/RELE"},
    {7, kStatusInput},
    {8, u"|en|CURRENT INPUT|de|STROMEINGANG|fr|ENTREE COURANT|it|INGRESSO CORR."},
    {9, u"|en|I/O Velkor23"},
    {10, u"|en|I/O X0"},
    {11, u"|en|I/O X3"},
};

// Codes 1 to 5 run one ahead of the minor revision: code 3 reads V1.02.XX and code 5 reads
// V1.04.XX. Code 0 means no module, and 6 to 8 have placeholder texts that keep the number
// visible. The row using this list has the same label as the plain-text revision row, but belongs
// to class kDevice instead of kContained.
constexpr EnumItem kIoSoftwareRevisions[] = {
    {0, u"|en|no IO"},       {1, u"|en|V1.00.XX"},    {2, u"|en|V1.01.XX"},
    {3, u"|en|V1.02.XX"},    {4, u"|en|V1.03.XX"},    {5, u"|en|V1.04.XX"},
    {6, u"|en|Unknown (6)"}, {7, u"|en|Unknown (7)"}, {8, u"|en|Unknown (8)"},
};

// ---- Recurring patterns

// An identification text of the device or one of its modules: read only.
constexpr Variable identification(Text name, LONG index, Text label, SHORT size, Validity validity) {
    // A text takes no format or range, so both columns are fixed to their empty constants here;
    // device_parameter throws on anything else for a non-arithmetic type, and in a constexpr table
    // that throw stops the build. The size stays an argument because the I/O module texts use 17
    // where the sensor and amplifier texts use 16.
    return device_parameter(name, index, label, kContained, kRead, ascii(size), kNoUnit, kNoFormat, kNoRange, validity);
}

// A setting reserved to the administrator: valid at that level only, written when unlocked.
constexpr Variable administrator_setting(Text name, LONG index, Text label, Type type, Unit unit, Text format,
                                         Range limits) {
    // Access level and lock are two separate conditions: the first decides validity, the second
    // the handling. Format and limits are passed through because the rows differ: the float rows
    // give 5.0f and 0 to 1000, while the text and enumerated rows must pass kNoFormat and kNoRange
    // to get past the check in device_parameter.
    return device_parameter(name, index, label, kContained, kReadWriteIfUnlocked, type, unit, format, limits,
                            valid_when<administrator_access>);
}

// ---- The table

constexpr auto kVersionVariables = std::array{
    // Version information
    administrator_setting(u"VERSIONINFODEVICENAME", 10084, u"|en|DEVICE NAME", ascii(16), kNoUnit, kNoFormat, kNoRange),
    administrator_setting(u"VERSIONINFODEVICEFAMILY", 10085, u"|en|DEVICE FAMILY", floating(), kEmptyEnglishUnit,
                          u"5.0f", range(0, 1000)),
    administrator_setting(u"VERSIONINFODEVICETYPE", 10086,
                          u"|en|DEVICE TYPE|de|GERÄTETYP|fr|TYPE APPAREIL|it|TIPO DISPOSITIVO", floating(),
                          kEmptyEnglishUnit, u"5.0f", range(0, 1000)),
    identification(u"VERSIONINFODEVICEPRODID", 10087, u"|en|SERIAL NUMBER|de|SERIENNUMMER", 16, kAlwaysValid),
    identification(u"VERSIONINFOSENSTYPE", 10088, u"|en|SENSOR TYPE|de|SENSORTYP", 16, kAlwaysValid),
    identification(u"VERSIONINFOSENSHWREV", 10089, u"|en|HW-REV. SENSOR|de|HW-REV. SENSOR", 16, kAlwaysValid),
    identification(u"VERSIONINFOSENSHWID", 10090, u"|en|HW-IDENT. SENSOR|de|HW-IDENT. SENSOR", 16,
                   kServiceOrAdministrator),
    identification(u"VERSIONINFOSENSPRODID", 10091, u"|en|PROD-NO. SENSOR|de|PROD-NR. SENSOR", 16,
                   kServiceOrAdministrator),
    identification(u"VERSIONINFOSENSDATSWREV", 10092, u"|en|SW-REV. S-DAT|de|SW-REV. S-DAT", 16, kAlwaysValid),
    identification(u"VERSIONINFOAMPHWREV", 10094, u"|en|HW-REV. AMP.|de|HW-REV. MESSV.", 16, kAlwaysValid),
    identification(u"VERSIONINFOAMPHWID", 10095, u"|en|HW-IDENT. AMP.|de|HW-IDENT. MESSV.", 16,
                   kServiceOrAdministrator),
    identification(u"VERSIONINFOAMPSWREV", 10096, u"|en|SW-REV. AMP.|de|SW-REV. MESSV.", 16, kAlwaysValid),
    identification(u"VERSIONINFOAMPSWID", 10097, u"|en|SW-IDENT. AMP.|de|SW-IDENT. MESSV.", 16,
                   kServiceOrAdministrator),
    identification(u"VERSIONINFOAMPPRODID", 10098, u"|en|PROD-NO. AMP.|de|PROD-NR. MESSV.", 16,
                   kServiceOrAdministrator),
    device_parameter(u"VERSIONINFOAMPLANGUAGEGROUP", 10138, u"|en|LANGUAGE GROUP|de|SPRACHGRUPPE", kContained, kRead,
                     enumerated(1, 3, kLanguageGroups), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    administrator_setting(u"VERSIONINFOSETSWOPTION", 10130, u"|en|SET SYS-OPTION", enumerated(1, 2, kSoftwareOptions),
                          kNoUnit, kNoFormat, kNoRange),
    administrator_setting(u"VERSIONINFOREMOVESWOPTION", 10131, u"|en|REM.SYS-OPTION",
                          enumerated(1, 2, kSoftwareOptions), kNoUnit, kNoFormat, kNoRange),
    device_parameter(u"VERSIONINFOINPOUTPTYPE", 10114, u"|en|I/O TYPE|de|I/O TYP|fr|TYPE E/S|it|TIPO I/O", kContained,
                     kRead, enumerated(1, 11, kIoModuleTypes), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    identification(u"VERSIONINFOINPOUTPHWREV", 10115, u"|en|HW-REV. I/O|de|HW-REV. I/O", 17, kAlwaysValid),
    identification(u"VERSIONINFOINPOUTPHWID", 10116, u"|en|HW-IDENT. I/O|de|HW-IDENT. I/O", 17,
                   kServiceOrAdministrator),
    identification(u"VERSIONINFOINPOUTPSWREV", 10117, kIoSoftwareRevision, 17, kAlwaysValid),
    identification(u"VERSIONINFOINPOUTPSWID", 10118, u"|en|SW-IDENT. I/O|de|SW-IDENT. I/O", 17,
                   kServiceOrAdministrator),
    identification(u"VERSIONINFOINPOUTPPRODID", 10119, u"|en|PROD-NO. I/O|de|PROD-NR. I/O", 17,
                   kServiceOrAdministrator),
    device_parameter(u"VERSIONINFOIOSWREV", 10139, kIoSoftwareRevision, kDevice, kRead,
                     enumerated(1, 8, kIoSoftwareRevisions), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),

    // HART communication
    device_parameter(u"COMMHARTBUSADDRESS", 8039,
                     u"|en|FIELDBUS ADDRESS|de|FELDBUSADRESSE|fr|ADRESSE BUS|it|INDIRIZZO BUS", kContained,
                     kReadWriteIfUnlocked, floating(), kEmptyEnglishUnit, u"2.0f", range(0, 15), kAlwaysValid),
    device_parameter(u"COMMHARTPROTOCOL", 8040,
                     u"|en|HART PROTOCOL|de|HART PROTOKOLL|fr|PROTOCOLE HART|it|PROTOCOLLO HART", kContained, kRead,
                     enumerated(1, 1, kOffOn), kNoUnit, kNoFormat, kNoRange, kAlwaysValid),
    identification(u"COMMHARTMANUFACTID", 8044, u"|en|MANUFACT ID|de|HERSTELLER ID", 16, kAlwaysValid),
    identification(u"COMMHARTDEVICEID", 8045, u"|en|DEVICE ID|de|GERÄTE ID", 16, kAlwaysValid),
};

}  // namespace

// The table joins two separate runs of catalog positions: 24 rows for 208 to 231, then 4 for 375
// to 378. Counting from zero, row 23 is the I/O software revision at 231 and row 24 the fieldbus
// address at 375. Rows follow the catalog and not the parameter index, which jumps from 10098 to
// 10138 and back to 10130. The array deduces its length, so a dropped or added row changes the
// count without an error at the table itself.
QX_DEFINE_BLOCK(version_block, ImageId::VersionVariables, kVersionVariables)

}  // namespace qx::variables
