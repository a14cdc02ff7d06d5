// The simulated meter's items and their defaults, in tables a reader can
// check row by row: the device parameters with their parameter index, wire
// type and write range (the parameter tables of the device description), the
// data of the standard HART commands, and the values the meter starts with.
#include "device/access_codes.h"
#include "device/parameter_store.h"

#include <limits>

namespace qx::device {
namespace {

// Marks a side of a range as open. Infinity is used so that every finite number compares as
// inside: real() is open on both sides, real(0) runs from 0 upwards, and real(-1E+21, 1E+21) is
// closed at both ends. The difference shows for an infinite value, which equals an open bound and
// so passes an inclusive comparison, but lies outside the 1E+21 rows. Choose the open form only
// where the device description sets no limit.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

// A float with its write range, an enumeration up to its highest value, an
// integer or unsigned number of `size` bytes, a text of `size` characters.
constexpr ItemDef real(double min = -kNoLimit, double max = kNoLimit) { return {{}, {hart::kFloat, 0}, min, max}; }
// The argument is the last valid code, not the number of codes, and 0 counts as a code: choice(1)
// has the two codes 0 and 1, choice(3) has four. HMISTATELOCKING with choice(3) thus spans the
// access levels 0 to 3 that the conditions in common/terms.h compare with. HMIASSIGNLINE with
// choice(40) ends exactly at the highest code those conditions test, 40 for the exciter current,
// so a lower bound would put that condition's own code out of range. Unused codes between the ends
// cannot be expressed here.
constexpr ItemDef choice(int highest) { return {{}, {hart::kEnumerated, 1}, 0, static_cast<double>(highest)}; }
// Used by the three HWBLOCKTABLEENTRY rows alone, with a size of one byte. The delivered values
// 68, 72 and 76 fit a signed byte, which ends at 127, and they are the same numbers that the
// hardware-presence terms in common/terms.h test for. Both bounds are open, so the row does not
// narrow the number; what a byte can hold follows from the size, not from the range.
constexpr ItemDef whole(SHORT size) { return {{}, {hart::kInteger, size}, -kNoLimit, kNoLimit}; }
// Starts at 0 because the type is unsigned, and leaves the top open whatever the size is. The
// capacity has to be worked out from the size: one byte ends at 255, three bytes at 16777215, four
// bytes at 4294967295. A double holds each of these exactly, so bounds and values of such items
// lose nothing. The delivered device_id 0x0A17C3 is 661443 and the delivered serial number is
// 1234567, both within their three bytes. Where a smaller top matters, the rows spell out the
// whole definition instead, as polling_address does with 15.
constexpr ItemDef count(SHORT size) { return {{}, {hart::kUnsigned, size}, 0, kNoLimit}; }
// A text has no numeric range, so both bounds are 0 and the size is the one limit the row states.
// They must not be read as "the value has to be 0". The parameter rows use 16 or 17 characters.
// Initial texts have to respect that size: "MORANTA40-0A17C3" for COMMHARTDEVICEID has exactly 16
// characters and leaves no room for a longer name or number.
constexpr ItemDef text(SHORT size) { return {{}, {hart::kAscii, size}, 0, 0}; }
constexpr ItemDef packed(SHORT size) { return {{}, {hart::kPackedAscii, size}, 0, 0}; }
// The mask becomes the upper bound, so the row holds a range and not a set of bits. The two agree
// only for masks whose ones are contiguous from the lowest bit: 0x1F gives 0 to 31, which is every
// combination of five bits, and 0x07 gives 0 to 7 for three bits. A mask with a gap would not work
// this way: 0x05 would give 0 to 5 and so also admit 2, a bit outside the mask.
constexpr ItemDef bits(LONG mask) { return {{}, {hart::kUnsigned, 1}, 0, static_cast<double>(mask)}; }
// Has the same size and range as count(3); the type alone marks the three bytes as a date. On the
// wire HART sends a date as day, month and year since 1900, one byte each. The range cannot catch
// an impossible day or month, since it knows a lower bound of 0 and no top. The initial date is
// therefore made with hart::date_value instead of being written as a bare number.
constexpr ItemDef date() { return {{}, {hart::kDate, 3}, 0, kNoLimit}; }

// Joins a parameter's address to the item one of the helpers above describes, so that a table row
// reads in the order address, name, shape. The narrow argument types set the limits of an address:
// an index may go up to 65535 and a sub-index up to 255. A larger literal would wrap when passed,
// 70000 becoming 4464, and the row would quietly describe another parameter. The highest index in
// the table is 12160 and the highest sub-index 4.
constexpr ParameterDef parameter(int family, std::uint16_t index, std::uint8_t sub_index, std::string_view name,
                                 ItemDef item) {
    // The helpers leave the name empty, so it has to be filled in before the row is built. The
    // item was passed by value, which makes this a change to the row's own copy.
    item.name = name;
    // The braces fill ParameterDef by position. Family, index and sub-index are all plain numbers,
    // so if fields of that structure were reordered, rows could still compile with their addresses
    // mixed up; change this line together with the structure.
    return {family, index, sub_index, item};
}
// The counterpart of parameter for data without a family and index: such an item is known by its
// name alone. It accepts any shape, including one written out in braces where no helper has the
// wanted bounds. The polling_address row does this to get one unsigned byte from 0 to 15,
// injected_fault to get 0 to 3, and write_protect to get a flag of 0 or 1. In these braces the
// first, empty pair stands for the name.
constexpr ItemDef named(std::string_view name, ItemDef item) {
    // Replaces the empty name of the shape. The initial values refer to items by this text, so a
    // row added without this step would have nothing for them to match.
    item.name = name;
    return item;
}

// Shortens the rows so that each stays on one line. As a plain macro it replaces every separate
// token P from here on, so it is undefined right after the table and cannot reach later code.
// Names that merely contain the letter, and text inside quotes, are not touched.
#define P parameter
// Rows are grouped by family and sub-index, but the indices inside a group are not sorted: 1716
// stands before 1666, and 3967 before 3946. A search by index must therefore not rely on order.
// All three numbers are needed to identify a row, since the three hardware blocks share family 1
// and index 2 and differ in the sub-index. The two totalizers give a way to check rows: each
// parameter of the second lies 256 above its partner in the first, as with TOTASSIGN1 at 1892 and
// TOTASSIGN2 at 2148.
const ParameterDef kParameters[] = {
    // family 1, sub-index 1
    P(1, 617, 1, "MEASVARMASSFLOW", real(-1E+21, 1E+21)),
    P(1, 618, 1, "MEASVARVOLFLOW", real(-1E+21, 1E+21)),
    P(1, 619, 1, "MEASVARSTDVOLFLOW", real(-1E+21, 1E+21)),
    P(1, 620, 1, "MEASVARDENSITY", real(0, 1E+21)),
    P(1, 621, 1, "MEASVARSTDDENSITY", real(0, 1E+21)),
    P(1, 623, 1, "MEASVARTEMPERATURE", real(-1E+21, 1E+21)),
    P(1, 628, 1, "MEASVARDISPFLOWDIRECTION", choice(1)),
    P(1, 635, 1, "MEASVARDISPTESTPOINT", real(-1E+21, 1E+21)),
    P(1, 868, 1, "SYSUNITMASSFLOW", choice(23)),
    P(1, 869, 1, "SYSUNITMASS", choice(5)),
    P(1, 870, 1, "SYSUNITVOLFLOW", choice(83)),
    P(1, 871, 1, "SYSUNITVOL", choice(20)),
    P(1, 872, 1, "SYSUNITSTDVOLFLOW", choice(15)),
    P(1, 873, 1, "SYSUNITSTDVOL", choice(3)),
    P(1, 874, 1, "SYSUNITDENSITY", choice(19)),
    P(1, 875, 1, "SYSUNITSTDDENSITY", choice(4)),
    P(1, 877, 1, "SYSUNITTEMPERATURE", choice(3)),
    P(1, 896, 1, "SYSUNITNOMINALDIAMETER", choice(1)),
    P(1, 1636, 1, "HMILANGUAGE", choice(46)),
    P(1, 1646, 1, "HMIACCESSCODE", real(0, 9999)),
    P(1, 1647, 1, "HMIPRIVATECODE", real(0, 9999)),
    P(1, 1648, 1, "HMISTATELOCKING", choice(3)),
    P(1, 1716, 1, "HMIACCESSCODECOUNTER", real()),
    P(1, 1666, 1, "HMIASSIGNLINE", choice(40)),
    P(1, 1667, 1, "HMIASSIGNLINE2", choice(167)),
    P(1, 1693, 1, "HMIHUNDREDPERCENTMASSFLOW", real(-1E+21, 1E+21)),
    P(1, 1694, 1, "HMIHUNDREDPERCENTVOLFLOW", real(-1E+21, 1E+21)),
    P(1, 1695, 1, "HMIHUNDREDPERCVALSTDVOLFL", real(-1E+21, 1E+21)),
    P(1, 1669, 1, "HMIFORMAT", choice(4)),
    P(1, 1638, 1, "HMIDAMPING", real(0, 100)),
    P(1, 1639, 1, "HMILCDCONTRAST", real(10, 100)),
    P(1, 1712, 1, "HMILCDBACKLIGHT", real(0, 100)),
    P(1, 1656, 1, "HMITST", choice(1)),
    P(1, 1658, 1, "HMIDISPLAYTYPE", choice(4)),
    P(1, 1892, 1, "TOTASSIGN1", choice(3)),
    P(1, 1902, 1, "TOTSUM1", real(-1E+21, 1E+21)),
    P(1, 1903, 1, "TOTOVERFLOW1", real(-1E+21, 1E+21)),
    P(1, 1893, 1, "TOTUNITMASS1", choice(5)),
    P(1, 1894, 1, "TOTUNITVOL1", choice(20)),
    P(1, 1895, 1, "TOTUNITSTDVOL1", choice(3)),
    P(1, 1896, 1, "TOTMODE1", choice(2)),
    P(1, 1899, 1, "TOTRST1", choice(1)),
    P(1, 1912, 1, "TOTSUMINVENT1", real(-1E+21, 1E+21)),
    P(1, 1913, 1, "TOTOVERFLOWINVENT1", real(-1E+21, 1E+21)),
    P(1, 1904, 1, "TOTSUMTOT1", real(-1E+21, 1E+21)),
    P(1, 1914, 1, "TOTSUMINVENTTOT1", real(-1E+21, 1E+21)),
    P(1, 2148, 1, "TOTASSIGN2", choice(3)),
    P(1, 2158, 1, "TOTSUM2", real(-1E+21, 1E+21)),
    P(1, 2159, 1, "TOTOVERFLOW2", real(-1E+21, 1E+21)),
    P(1, 2149, 1, "TOTUNITMASS2", choice(5)),
    P(1, 2150, 1, "TOTUNITVOL2", choice(20)),
    P(1, 2151, 1, "TOTUNITSTDVOL2", choice(3)),
    P(1, 2152, 1, "TOTMODE2", choice(2)),
    P(1, 2155, 1, "TOTRST2", choice(1)),
    P(1, 2168, 1, "TOTSUMINVENT2", real(-1E+21, 1E+21)),
    P(1, 2169, 1, "TOTOVERFLOWINVENT2", real(-1E+21, 1E+21)),
    P(1, 2160, 1, "TOTSUMTOT2", real(-1E+21, 1E+21)),
    P(1, 2170, 1, "TOTSUMINVENTTOT2", real(-1E+21, 1E+21)),
    P(1, 1900, 1, "TOTALLRST", choice(1)),
    P(1, 1898, 1, "TOTALLFAILSAFEMODE", choice(2)),
    P(1, 2916, 1, "CURROUTPASSIGN", choice(96)),
    P(1, 2917, 1, "CURROUTPSPAN", choice(9)),
    P(1, 2918, 1, "CURROUTPASSIGNEDVAL04MA", real(-1E+21, 1E+21)),
    P(1, 2919, 1, "CURROUTPASSIGNEDVAL20MA", real(-1E+21, 1E+21)),
    P(1, 2920, 1, "CURROUTPMEASURINGMODE", choice(1)),
    P(1, 2921, 1, "CURROUTPTIMECONST", real(0.01, 100)),
    P(1, 2922, 1, "CURROUTPFAILSAFEMODE", choice(3)),
    P(1, 2923, 1, "CURROUTPNOMINALCURR", real(0, 1E+21)),
    P(1, 2924, 1, "CURROUTPSIMMODE", choice(1)),
    P(1, 2925, 1, "CURROUTPSIMVAL", real(4, 25)),
    P(1, 2926, 1, "CURROUTPADJSEL", choice(2)),
    P(1, 2927, 1, "CURROUTPADJVAL", real(4, 25)),
    P(1, 3940, 1, "PULSEFREQOUTPOPERATIONMODE", choice(1)),
    P(1, 3941, 1, "FREQOUTPASSIGN", choice(78)),
    P(1, 3943, 1, "FREQOUTPENDFREQ", real(2, 1000)),
    P(1, 3944, 1, "FREQOUTPSTARTVAL", real(-1E+21, 1E+21)),
    P(1, 3945, 1, "FREQOUTPENDVAL", real(-1E+21, 1E+21)),
    P(1, 3947, 1, "FREQOUTPSIGNAL", choice(1)),
    P(1, 3948, 1, "FREQOUTPTIMECONST", real(0, 100)),
    P(1, 3949, 1, "FREQOUTPFAILSAFEMODE", choice(3)),
    P(1, 3950, 1, "FREQOUTPFAILSAFEVAL", real(0, 1250)),
    P(1, 3951, 1, "FREQOUTPNOMINALVAL", real(0, 1E+21)),
    P(1, 3952, 1, "FREQOUTPSIMMODE", choice(1)),
    P(1, 3953, 1, "FREQOUTPSIMVAL", real(0, 1250)),
    P(1, 3960, 1, "PULSEOUTPASSIGN", choice(6)),
    P(1, 3961, 1, "PULSEOUTPVAL", real(0, 1E+21)),
    P(1, 3962, 1, "PULSEOUTPWIDTH", real(0.5, 2000)),
    P(1, 3965, 1, "PULSEOUTPSIGNAL", choice(1)),
    P(1, 3967, 1, "PULSEOUTPFAILSAFEMODE", choice(3)),
    P(1, 3946, 1, "FREQOUTPMEASURINGMODE", choice(1)),
    P(1, 3964, 1, "PULSEOUTPMEASURINGMODE", choice(1)),
    P(1, 3969, 1, "PULSEOUTPSIMMODE", choice(2)),
    P(1, 3970, 1, "PULSEOUTPSIMVAL", real(0, 10000)),
    P(1, 4964, 1, "STATERELOUTPASSIGN", choice(271)),
    P(1, 4965, 1, "STATERELOUTPVALON", real(-1E+21, 1E+21)),
    P(1, 4967, 1, "STATERELOUTPVALOFF", real(-1E+21, 1E+21)),
    P(1, 4970, 1, "STATERELOUTPTIMECONST", real(0, 100)),
    P(1, 4971, 1, "STATERELOUTPNOMINALSTATE", choice(1)),
    P(1, 4972, 1, "STATERELOUTPSIMMODE", choice(1)),
    P(1, 4973, 1, "STATERELOUTPSIMVAL", choice(1)),
    P(1, 5988, 1, "STATEINPASSIGN", choice(7)),
    P(1, 5989, 1, "STATEINPACTIVELEVEL", choice(1)),
    P(1, 5990, 1, "STATEINPMINPULSEWIDTH", real(20, 100)),
    P(1, 5992, 1, "STATEINPSIM", choice(1)),
    P(1, 5993, 1, "STATEINPSIMVAL", choice(1)),
    P(1, 8039, 1, "COMMHARTBUSADDRESS", real(0, 15)),
    P(1, 8040, 1, "COMMHARTPROTOCOL", choice(1)),
    P(1, 8044, 1, "COMMHARTMANUFACTID", text(16)),
    P(1, 8045, 1, "COMMHARTDEVICEID", text(16)),
    P(1, 8292, 1, "PROCPARAASSIGNLOWFLOW", choice(3)),
    P(1, 8319, 1, "PROCPARALOWFLOWCUTONVAL", real(0, 1E+21)),
    P(1, 8294, 1, "PROCPARALOWFLOWCUTHYST", real(0, 100)),
    P(1, 8295, 1, "PROCPARAEPD", choice(1)),
    P(1, 8298, 1, "PROCPARAEPDEMPTYADJUST", real(0, 1E+21)),
    P(1, 8299, 1, "PROCPARAEPDFULLADJUST", real(0, 1E+21)),
    P(1, 8297, 1, "PROCPARAEPDRESPONSETIME", real(1, 60)),
    P(1, 8315, 1, "PROCPARAFIXREFDENSITY", real(0, 1E+21)),
    P(1, 8307, 1, "PROCPARAZEROPOINTADJ", choice(1)),
    P(1, 8308, 1, "PROCPARAZEROPOINT", real(-1E+21, 1E+21)),
    P(1, 8309, 1, "PROCPARADENSITYSETVAL", real()),
    P(1, 8310, 1, "PROCPARAMEASUREFLUID", choice(1)),
    P(1, 8311, 1, "PROCPARADENSITYADJ", choice(1)),
    P(1, 8312, 1, "PROCPARARESTOREORIG", choice(1)),
    P(1, 8313, 1, "PROCPARASTOREORIG", choice(1)),
    P(1, 8548, 1, "SYSPARAINSTALLEDDIRECTION", choice(1)),
    P(1, 8549, 1, "SYSPARAMEASURINGMODE", choice(3)),
    P(1, 8550, 1, "SYSPARAPOSITIVEZERORETURN", choice(1)),
    P(1, 8554, 1, "SYSPARADENSITYDAMPING", real(0, 100)),
    P(1, 8555, 1, "SYSPARAFLOWDAMPING", real(0, 100)),
    P(1, 9846, 1, "SUPERVISIONPRESENTSYSCONDSTRING", text(17)),
    P(1, 9847, 1, "SUPERVISIONPREVIOUSSYSCONDSTRING", text(17)),
    P(1, 9830, 1, "SUPERVISIONASSIGNSYSERROR", choice(455)),
    P(1, 9831, 1, "SUPERVISIONCATEGORYSYSERROR", choice(1)),
    P(1, 9832, 1, "SUPERVISIONASSIGNPROCERROR", choice(14)),
    P(1, 9833, 1, "SUPERVISIONCATEGORYPROCERROR", choice(1)),
    P(1, 9835, 1, "SUPERVISIONALARMDELAY", real(0, 100)),
    P(1, 9841, 1, "SUPERVISIONRST", choice(15)),
    P(1, 9842, 1, "SUPERVISIONRSTFCTBLOCKFAILURE", choice(49)),
    P(1, 9836, 1, "SUPERVISIONOPERATIONHOURS", real()),
    P(1, 9852, 1, "SUPERVISIONOPERATIONHOURSSINCERESET", real()),
    P(1, 9837, 1, "SUPERVISIONSIMFAILSAFEMODE", choice(1)),
    P(1, 9838, 1, "SUPERVISIONSIMMEASVAR", choice(11)),
    P(1, 9839, 1, "SUPERVISIONSIMVAL", real(-1E+21, 1E+21)),
    P(1, 10084, 1, "VERSIONINFODEVICENAME", text(16)),
    P(1, 10085, 1, "VERSIONINFODEVICEFAMILY", real(0, 1000)),
    P(1, 10086, 1, "VERSIONINFODEVICETYPE", real(0, 1000)),
    P(1, 10087, 1, "VERSIONINFODEVICEPRODID", text(16)),
    P(1, 10088, 1, "VERSIONINFOSENSTYPE", text(16)),
    P(1, 10089, 1, "VERSIONINFOSENSHWREV", text(16)),
    P(1, 10090, 1, "VERSIONINFOSENSHWID", text(16)),
    P(1, 10091, 1, "VERSIONINFOSENSPRODID", text(16)),
    P(1, 10092, 1, "VERSIONINFOSENSDATSWREV", text(16)),
    P(1, 10094, 1, "VERSIONINFOAMPHWREV", text(16)),
    P(1, 10095, 1, "VERSIONINFOAMPHWID", text(16)),
    P(1, 10096, 1, "VERSIONINFOAMPSWREV", text(16)),
    P(1, 10097, 1, "VERSIONINFOAMPSWID", text(16)),
    P(1, 10098, 1, "VERSIONINFOAMPPRODID", text(16)),
    P(1, 10138, 1, "VERSIONINFOAMPLANGUAGEGROUP", choice(3)),
    P(1, 10130, 1, "VERSIONINFOSETSWOPTION", choice(2)),
    P(1, 10131, 1, "VERSIONINFOREMOVESWOPTION", choice(2)),
    P(1, 10114, 1, "VERSIONINFOINPOUTPTYPE", choice(11)),
    P(1, 10115, 1, "VERSIONINFOINPOUTPHWREV", text(17)),
    P(1, 10116, 1, "VERSIONINFOINPOUTPHWID", text(17)),
    P(1, 10117, 1, "VERSIONINFOINPOUTPSWREV", text(17)),
    P(1, 10118, 1, "VERSIONINFOINPOUTPSWID", text(17)),
    P(1, 10119, 1, "VERSIONINFOINPOUTPPRODID", text(17)),
    P(1, 10139, 1, "VERSIONINFOIOSWREV", choice(8)),
    P(1, 11374, 1, "SENSCORIOLISPARACALFACTOR", real(0, 1E+21)),
    P(1, 11407, 1, "SENSCORIOLISPARAZEROPOINT", real(-1E+21, 1E+21)),
    P(1, 11388, 1, "SENSCORIOLISPARANOMINALDIAMETERMM", choice(127)),
    P(1, 11389, 1, "SENSCORIOLISPARANOMINALDIAMETERINCH", choice(127)),
    P(1, 11399, 1, "SENSCORIOLISPARASENSORTYPE", real(0, 1E+21)),
    P(1, 11384, 1, "SENSCORIOLISPARAKM", real(-1E+21, 1E+21)),
    P(1, 11385, 1, "SENSCORIOLISPARAKM2", real(-1E+21, 1E+21)),
    P(1, 11387, 1, "SENSCORIOLISPARAKT", real(-1E+21, 1E+21)),
    P(1, 11382, 1, "SENSCORIOLISPARAKD1", real(-1E+21, 1E+21)),
    P(1, 11383, 1, "SENSCORIOLISPARAKD2", real(-1E+21, 1E+21)),
    P(1, 11376, 1, "SENSCORIOLISPARAEPSILON", real(-1E+21, 1E+21)),
    P(1, 11375, 1, "SENSCORIOLISPARADI", real(-1E+21, 1E+21)),
    P(1, 11398, 1, "SENSCORIOLISPARARELOW", real(-1E+21, 1E+21)),
    P(1, 11397, 1, "SENSCORIOLISPARAREHIGH", real(-1E+21, 1E+21)),
    P(1, 11391, 1, "SENSCORIOLISPARANR", real(-1E+21, 1E+21)),
    P(1, 11364, 1, "SENSCORIOLISPARAA0", real(-1E+21, 1E+21)),
    P(1, 11365, 1, "SENSCORIOLISPARAA1", real(-1E+21, 1E+21)),
    P(1, 11366, 1, "SENSCORIOLISPARAA3", real(-1E+21, 1E+21)),
    P(1, 11367, 1, "SENSCORIOLISPARAA4", real(-1E+21, 1E+21)),
    P(1, 11381, 1, "SENSCORIOLISPARAK1", real(-1E+21, 1E+21)),
    P(1, 11368, 1, "SENSCORIOLISPARAC0", real(-1E+21, 1E+21)),
    P(1, 11369, 1, "SENSCORIOLISPARAC1", real(-1E+21, 1E+21)),
    P(1, 11370, 1, "SENSCORIOLISPARAC2", real(-1E+21, 1E+21)),
    P(1, 11371, 1, "SENSCORIOLISPARAC3", real(-1E+21, 1E+21)),
    P(1, 11372, 1, "SENSCORIOLISPARAC4", real(-1E+21, 1E+21)),
    P(1, 11373, 1, "SENSCORIOLISPARAC5", real(-1E+21, 1E+21)),
    P(1, 11378, 1, "SENSCORIOLISPARAFMIN", real(0, 1E+21)),
    P(1, 11377, 1, "SENSCORIOLISPARAFMAX", real(0, 1E+21)),
    P(1, 11379, 1, "SENSCORIOLISPARAFSTEP", real(0, 1E+21)),
    P(1, 11380, 1, "SENSCORIOLISPARAMAXIEXCITE", real(-1E+21, 1E+21)),
    P(1, 11406, 1, "SENSCORIOLISPARAXEXCITESET", real(-1E+21, 1E+21)),
    P(1, 11386, 1, "SENSCORIOLISPARAKSENS", real(-1E+21, 1E+21)),
    P(1, 11404, 1, "SENSCORIOLISPARAUOSCSET", real(-1E+21, 1E+21)),
    P(1, 11405, 1, "SENSCORIOLISPARAWSET", real(-1E+21, 1E+21)),
    P(1, 11402, 1, "SENSCORIOLISPARATESTSIGAMPLITUDE", real(-1E+21, 1E+21)),
    P(1, 11403, 1, "SENSCORIOLISPARATESTSIGFREQUENCY", real(-1E+21, 1E+21)),
    P(1, 11395, 1, "SENSCORIOLISPARAREGULATORFREQGAIN", real(-1E+21, 1E+21)),
    P(1, 11396, 1, "SENSCORIOLISPARAREGULATORFREQTIMECONST", real(-1E+21, 1E+21)),
    P(1, 11393, 1, "SENSCORIOLISPARAREGULATORAMPLGAIN", real(-1E+21, 1E+21)),
    P(1, 11394, 1, "SENSCORIOLISPARAREGULATORAMPLTIMECONST", real(-1E+21, 1E+21)),
    P(1, 11401, 1, "SENSCORIOLISPARASYMREGGAIN", real(-1E+21, 1E+21)),
    P(1, 11408, 1, "SENSCORIOLISPARAMINTEMPMEAS", real(-1E+21, 1E+21)),
    P(1, 11409, 1, "SENSCORIOLISPARAMAXTEMPMEAS", real(-1E+21, 1E+21)),
    P(1, 11410, 1, "SENSCORIOLISPARAMINTEMPCARR", real(-1E+21, 1E+21)),
    P(1, 11411, 1, "SENSCORIOLISPARAMAXTEMPCARR", real(-1E+21, 1E+21)),
    P(1, 11412, 1, "SENSCORIOLISPARAC0ORIG", real(-1E+21, 1E+21)),
    P(1, 11413, 1, "SENSCORIOLISPARAC1ORIG", real(-1E+21, 1E+21)),
    P(1, 11414, 1, "SENSCORIOLISPARAC2ORIG", real(-1E+21, 1E+21)),
    P(1, 11415, 1, "SENSCORIOLISPARAC3ORIG", real(-1E+21, 1E+21)),
    P(1, 11416, 1, "SENSCORIOLISPARAC4ORIG", real(-1E+21, 1E+21)),
    P(1, 11417, 1, "SENSCORIOLISPARAC5ORIG", real(-1E+21, 1E+21)),
    P(1, 12142, 1, "SERVICECORIOLISOSCFREQUENCY", real(0, 1E+21)),
    P(1, 12143, 1, "SERVICECORIOLISEXCITERCURRENT", real(-1E+21, 1E+21)),
    P(1, 12144, 1, "SERVICECORIOLISTUBEDAMPING", real(0, 1E+21)),
    P(1, 12132, 1, "SERVICECORIOLISTESTPOINTSELECT", real(0, 1E+21)),
    P(1, 12133, 1, "SERVICECORIOLISTESTPOINTVALUE", real(-1E+21, 1E+21)),
    P(1, 12139, 1, "SERVICECORIOLISMONITORINGMODE", choice(1)),
    P(1, 12140, 1, "SERVICECORIOLISOSCAMPLITUDE", real(0, 1E+21)),
    P(1, 12141, 1, "SERVICECORIOLISOGAINAMPLIFIER", real(0, 1E+21)),
    P(1, 12135, 1, "SERVICECORIOLISGASMODE", choice(2)),
    P(1, 12136, 1, "SERVICECORIOLISGASTYPE", choice(21)),
    P(1, 12138, 1, "SERVICECORIOLISPARAK3", real(-1E+21, 1E+21)),
    P(1, 12137, 1, "SERVICECORIOLISPARAK2", real(-1E+21, 1E+21)),
    // family 1, sub-indices 2 to 4: the hardware blocks fitted in the module slots
    P(1, 2, 2, "HWBLOCKTABLEENTRY2", whole(1)),
    P(1, 2, 3, "HWBLOCKTABLEENTRY3", whole(1)),
    P(1, 2, 4, "HWBLOCKTABLEENTRY4", whole(1)),
    // family 2, sub-index 1
    P(2, 630, 1, "MEASVARVOLFLOWCYCASSIGN", choice(1)),
    P(2, 641, 1, "MEASVARMASSFLOWCYCASSIGN", choice(1)),
    P(2, 642, 1, "MEASVARSTDVOLFLOWCYCASSIGN", choice(1)),
    P(2, 643, 1, "MEASVARDENSITYCYCASSIGN", choice(1)),
    P(2, 644, 1, "MEASVARSTDDENSITYCYCASSIGN", choice(1)),
    P(2, 645, 1, "MEASVARTEMPERATURECYCASSIGN", choice(1)),
    P(2, 646, 1, "MEASVARRHEOFLOWCYCASSIGN", choice(1)),
    P(2, 647, 1, "MEASVARFLOWINDEXCYCASSIGN", choice(1)),
    P(2, 648, 1, "MEASVARDYNVISCOSITYCYCASSIGN", choice(1)),
    P(2, 649, 1, "MEASVARVOLFLOWCYCASSIGNESS", choice(1)),
    P(2, 650, 1, "MEASVARMASSFLOWCYCASSIGNESS", choice(1)),
    P(2, 651, 1, "MEASVARSTDVOLFLOWCYCASSIGNESS", choice(1)),
    P(2, 652, 1, "MEASVARDENSITYCYCASSIGNESS", choice(1)),
    P(2, 653, 1, "MEASVARSTDDENSITYCYCASSIGNESS", choice(1)),
    P(2, 654, 1, "MEASVARTEMPERATURECYCASSIGNESS", choice(1)),
    P(2, 655, 1, "MEASVARRHEOFLOWCYCASSIGNESS", choice(1)),
    P(2, 656, 1, "MEASVARFLOWINDEXCYCASSIGNESS", choice(1)),
    P(2, 657, 1, "MEASVARDYNVISCOSITYCYCASSIGNESS", choice(1)),
    P(2, 8384, 1, "PROCPARAEPDEXCITERCURRMAX", real(0, 100)),
    P(2, 10141, 1, "VERSIONINFODEVICESW", text(16)),
    P(2, 11144, 1, "AMPCORIOLISPARADSPMODETOT", real(0, 1E+21)),
    P(2, 11109, 1, "AMPCORIOLISPARADSPMODE", real(0, 1E+21)),
    P(2, 11115, 1, "AMPCORIOLISPARAFUNCTIONS", real(0, 1E+21)),
    P(2, 11111, 1, "AMPCORIOLISPARACALFACTOR", real(0, 1E+21)),
    P(2, 11116, 1, "AMPCORIOLISPARAGAINDIFFSIGNAL", real(-1E+21, 1E+21)),
    P(2, 11117, 1, "AMPCORIOLISPARAGAINOSCISIGNAL", real(-1E+21, 1E+21)),
    P(2, 11118, 1, "AMPCORIOLISPARAGAINTESTSIGNAL", real(-1E+21, 1E+21)),
    P(2, 11119, 1, "AMPCORIOLISPARAH1CLK", real(0, 1E+21)),
    P(2, 11120, 1, "AMPCORIOLISPARAH1CLKPERMCL", real(0, 1E+21)),
    P(2, 11134, 1, "AMPCORIOLISPARAUICONST", real(-1E+21, 1E+21)),
    P(2, 11135, 1, "AMPCORIOLISPARAVCACALCH1", real(-1E+21, 1E+21)),
    P(2, 11139, 1, "AMPCORIOLISPARAVCAOFFCH1", real(-1E+21, 1E+21)),
    P(2, 11136, 1, "AMPCORIOLISPARAVCACALCH2", real(-1E+21, 1E+21)),
    P(2, 11140, 1, "AMPCORIOLISPARAVCAOFFCH2", real(-1E+21, 1E+21)),
    P(2, 11137, 1, "AMPCORIOLISPARAVCAGAINMAX", real(-1E+21, 1E+21)),
    P(2, 11138, 1, "AMPCORIOLISPARAVCAGAINMIN", real(-1E+21, 1E+21)),
    P(2, 11108, 1, "AMPCORIOLISPARAAMPDAMPCAL", real(-1E+21, 1E+21)),
    P(2, 11113, 1, "AMPCORIOLISPARADSPSAPS", real(0, 1E+21)),
    P(2, 11123, 1, "AMPCORIOLISPARAKADCCH0", real(-1E+21, 1E+21)),
    P(2, 11124, 1, "AMPCORIOLISPARAKADCCH1", real(-1E+21, 1E+21)),
    P(2, 11125, 1, "AMPCORIOLISPARAKADCCH2", real(-1E+21, 1E+21)),
    P(2, 11126, 1, "AMPCORIOLISPARAKADCCH3", real(-1E+21, 1E+21)),
    P(2, 11127, 1, "AMPCORIOLISPARAKDACCH0", real(-1E+21, 1E+21)),
    P(2, 11128, 1, "AMPCORIOLISPARAKDACCH1", real(-1E+21, 1E+21)),
    P(2, 11129, 1, "AMPCORIOLISPARAKDACCH2", real(-1E+21, 1E+21)),
    P(2, 11130, 1, "AMPCORIOLISPARAKDACCH3", real(-1E+21, 1E+21)),
    P(2, 11132, 1, "AMPCORIOLISPARATEMPRREFMR", real(-1E+21, 1E+21)),
    P(2, 11133, 1, "AMPCORIOLISPARATEMPRREFTR", real(-1E+21, 1E+21)),
    P(2, 11141, 1, "AMPCORIOLISPARAZEROADJNUM", real(0, 1E+21)),
    P(2, 11143, 1, "AMPCORIOLISPARADECSYSCONTROL", real(0, 1E+21)),
    P(2, 11142, 1, "AMPCORIOLISPARATESTVALUE", real(-1E+21, 1E+21)),
    P(2, 11131, 1, "AMPCORIOLISPARASTARTDSPACTION", real(0, 1E+21)),
    P(2, 11114, 1, "AMPCORIOLISPARADSPSOFTVERSION", real(0, 1E+21)),
    P(2, 11121, 1, "AMPCORIOLISPARAH8SOFTVERSION", real(0, 1E+21)),
    P(2, 11112, 1, "AMPCORIOLISPARACPLDSOFTVERSION", real(0, 1E+21)),
    P(2, 11122, 1, "AMPCORIOLISPARAHARDWAREVERSION", real(0, 1E+21)),
    P(2, 11110, 1, "AMPCORIOLISPARABATCHQUANTITY", real(0, 1E+21)),
    P(2, 11632, 1, "FILTERCORIOLISPARABANDWIDTHBP1", real(0, 1E+21)),
    P(2, 11633, 1, "FILTERCORIOLISPARABANDWIDTHLP1", real(0, 1E+21)),
    P(2, 11634, 1, "FILTERCORIOLISPARABANDWIDTHLP3", real(0, 1E+21)),
    P(2, 11635, 1, "FILTERCORIOLISPARABANDWIDTHLP4", real(0, 1E+21)),
    P(2, 11636, 1, "FILTERCORIOLISPARABANDWIDTHLP5", real(0, 1E+21)),
    P(2, 11637, 1, "FILTERCORIOLISPARABANDWIDTHLP6", real(0, 1E+21)),
    P(2, 11620, 1, "FILTERCORIOLISPARACHARBP1", real(0, 9999)),
    P(2, 11621, 1, "FILTERCORIOLISPARACHARLP1", real(0, 9999)),
    P(2, 11622, 1, "FILTERCORIOLISPARACHARLP3", real(0, 9999)),
    P(2, 11623, 1, "FILTERCORIOLISPARACHARLP4", real(0, 9999)),
    P(2, 11624, 1, "FILTERCORIOLISPARACHARLP5", real(0, 9999)),
    P(2, 11625, 1, "FILTERCORIOLISPARACHARLP6", real(0, 9999)),
    P(2, 11626, 1, "FILTERCORIOLISPARAORDERBP1", real(0, 9999)),
    P(2, 11627, 1, "FILTERCORIOLISPARAORDERLP1", real(0, 9999)),
    P(2, 11628, 1, "FILTERCORIOLISPARAORDERLP3", real(0, 9999)),
    P(2, 11629, 1, "FILTERCORIOLISPARAORDERLP4", real(0, 9999)),
    P(2, 11630, 1, "FILTERCORIOLISPARAORDERLP5", real(0, 9999)),
    P(2, 11631, 1, "FILTERCORIOLISPARAORDERLP6", real(0, 9999)),
    P(2, 12160, 1, "SERVICECORIOLISMONITORINTERVAL", real(0, 100)),
    P(2, 12146, 1, "SERVICECORIOLISOSCFREQCYC", choice(1)),
    P(2, 12147, 1, "SERVICECORIOLISEXCCURRCYC", choice(1)),
    P(2, 12148, 1, "SERVICECORIOLISTUBEDAMPCYC", choice(1)),
    P(2, 12149, 1, "SERVICECORIOLISCARRTUBEDAMPCYC", choice(1)),
    P(2, 12150, 1, "SERVICECORIOLISTESTPOINTVALCYC", choice(1)),
    P(2, 12151, 1, "SERVICECORIOLISOSCFREQCYCESS", choice(1)),
    P(2, 12152, 1, "SERVICECORIOLISEXCCURRCYCESS", choice(1)),
    P(2, 12153, 1, "SERVICECORIOLISTUBEDAMPCYCESS", choice(1)),
    P(2, 12154, 1, "SERVICECORIOLISCARRTUBEDAMPCYCESS", choice(1)),
    P(2, 12155, 1, "SERVICECORIOLISTESTPOINTVALCYCESS", choice(1)),
};
#undef P

// The data of the standard commands that is no device parameter.
const ItemDef kStandardItems[] = {
    // identity, command 0
    named("manufacturer_id", count(1)),
    named("device_type", count(1)),
    named("request_preambles", count(1)),
    named("universal_revision", count(1)),
    named("transmitter_revision", count(1)),
    named("software_revision", count(1)),
    named("hardware_revision", bits(0x1F)),
    named("physical_signaling_code", bits(0x07)),
    named("device_flags", count(1)),
    named("device_id", count(3)),
    // commands 6, 12 to 19
    named("polling_address", {{}, {hart::kUnsigned, 1}, 0, 15}),
    named("message", packed(32)),
    named("tag", packed(8)),
    named("descriptor", packed(16)),
    named("date", date()),
    named("final_assembly_number", count(3)),
    named("flow_sensor_serial_number", count(3)),
    named("upper_sensor_limit", real()),
    named("lower_sensor_limit", real()),
    named("minimum_span", real()),
    named("write_protect", {{}, {hart::kUnsigned, 1}, 0, 1}),
    named("private_label_distributor", count(1)),
    // the device variables mapped to SV, TV and QV, commands 50 and 51
    named("secondary_variable_code", count(1)),
    named("tertiary_variable_code", count(1)),
    named("fourth_variable_code", count(1)),
    // the device status's configuration-changed bit, reset by command 38
    named("configuration_changed", {{}, {hart::kUnsigned, 1}, 0, 1}),
    // the additional status of command 48
    named("xmtr_specific_status_0", count(1)), named("xmtr_specific_status_1", count(1)),
    named("xmtr_specific_status_2", count(1)), named("xmtr_specific_status_3", count(1)),
    named("xmtr_specific_status_4", count(1)), named("xmtr_specific_status_5", count(1)),
    named("xmtr_specific_status_6", count(1)), named("xmtr_specific_status_7", count(1)),
    named("xmtr_specific_status_8", count(1)), named("xmtr_specific_status_9", count(1)),
    named("xmtr_specific_status_10", count(1)), named("xmtr_specific_status_11", count(1)),
    named("xmtr_specific_status_12", count(1)), named("xmtr_specific_status_13", count(1)),
    named("xmtr_specific_status_14", count(1)), named("xmtr_specific_status_15", count(1)),
    named("xmtr_specific_status_16", count(1)), named("xmtr_specific_status_17", count(1)),
    named("xmtr_specific_status_18", count(1)), named("xmtr_specific_status_19", count(1)),
    named("xmtr_specific_status_20", count(1)), named("xmtr_specific_status_21", count(1)),
    named("xmtr_specific_status_22", count(1)), named("xmtr_specific_status_23", count(1)),
    named("xmtr_specific_status_24", count(1)),
    // the device's own state, kept with its parameters
    named("cold_start", {{}, {hart::kUnsigned, 1}, 0, 1}),             // set by a restart, cleared once reported
    named("device_time", real(0)),                                    // s since 1970 of the last update
    named("simulation_time_step", real(0, 86400)),                    // s per request; 0: the system clock
    named("simulation_seed", count(4)),                               // of the process noise
    named("simulated_mass_flow", real(-36000, 36000)),                // kg/h in the pipe
    named("injected_fault", {{}, {hart::kUnsigned, 1}, 0, 3}),        // 1 empty pipe, 2 sensor, 3 amplifier
    named("zero_adjust_until", real(0)),                              // device time a running zero adjust ends
    named("zero_adjust_failed", {{}, {hart::kUnsigned, 1}, 0, 1}),    // the last one found flow
    named("wrong_access_codes", count(1)),                            // in a row
    named("access_blocked_until", real(0)),                           // device time codes are taken again
    named("access_block_seconds", real(0)),                           // the next refusal's length
};

// What differs from 0 (or the empty text) in a meter as delivered: mass flow
// in kg/h as the main quantity, the current output assigned to mass flow,
// access locked, the pulse/frequency output, relay output and status input
// fitted, totalizer 1 summing mass in kg, the sensor calibrated.
const InitialValue kInitialValues[] = {
    {"manufacturer_id", double{0x71}},
    {"device_type", double{0x28}},
    {"request_preambles", 5.0},
    {"universal_revision", 5.0},
    {"transmitter_revision", 6.0},
    {"software_revision", 2.0},
    {"hardware_revision", 1.0},
    {"device_id", double{0x0A17C3}},
    {"tag", std::string("FT-101")},
    {"descriptor", std::string("CORIOLIS MASS")},
    {"message", std::string("FEED WATER LINE 3 - DN25")},
    {"date", hart::date_value(1, 12, 2026)},
    {"final_assembly_number", 40123.0},
    {"flow_sensor_serial_number", 1234567.0},
    {"upper_sensor_limit", 36000.0},
    {"lower_sensor_limit", -36000.0},
    {"minimum_span", 360.0},
    {"private_label_distributor", double{0x71}},
    {"secondary_variable_code", 5.0},   // volume flow
    {"tertiary_variable_code", 250.0},  // totalizer 1
    {"fourth_variable_code", 0.0},      // off
    {"HWBLOCKTABLEENTRY2", 68.0},       // pulse/frequency output
    {"HWBLOCKTABLEENTRY3", 72.0},       // relay/status output
    {"HWBLOCKTABLEENTRY4", 76.0},       // status input
    {"HMISTATELOCKING", 0.0},           // locked
    {"HMIPRIVATECODE", static_cast<double>(kDefaultCustomerCode)},
    {"HMIASSIGNLINE", 1.0},              // mass flow
    {"HMIASSIGNLINE2", 2.0},             // mass flow in %
    {"HMIHUNDREDPERCENTMASSFLOW", 5000.0},
    {"HMIDAMPING", 5.0},                 // s
    {"HMILCDCONTRAST", 50.0},            // %
    {"HMILCDBACKLIGHT", 50.0},           // %
    {"SYSUNITMASSFLOW", 6.0},            // kg/h
    {"SYSUNITMASS", 1.0},                // kg
    {"SYSUNITVOLFLOW", 10.0},            // m³/h
    {"SYSUNITVOL", 2.0},                 // m³
    {"SYSUNITDENSITY", 4.0},             // kg/m³
    {"SYSUNITTEMPERATURE", 0.0},         // °C
    {"SYSUNITSTDVOLFLOW", 6.0},          // Nm³/h
    {"SYSUNITSTDVOL", 1.0},              // Nm³
    {"SYSUNITSTDDENSITY", 2.0},          // kg/Nm³
    {"MEASVARMASSFLOW", 1250.0},
    {"MEASVARVOLFLOW", 1.2523},
    {"MEASVARDENSITY", 998.2},
    {"MEASVARTEMPERATURE", 21.5},
    {"MEASVARSTDDENSITY", 999.1},
    // the process the simulation measures, and its clock
    {"simulated_mass_flow", 1250.0},     // kg/h
    {"simulation_seed", 1.0},
    {"access_block_seconds", 60.0},      // after the third wrong code in a row
    {"CURROUTPASSIGN", 2.0},             // mass flow
    {"CURROUTPASSIGNEDVAL04MA", 0.0},
    {"CURROUTPASSIGNEDVAL20MA", 5000.0},
    {"CURROUTPNOMINALCURR", 8.0},
    {"CURROUTPTIMECONST", 1.0},
    {"CURROUTPSPAN", 7.0},               // 4-20mA HART NAM.
    {"CURROUTPFAILSAFEMODE", 1.0},       // max. current
    {"FREQOUTPENDFREQ", 1000.0},         // Hz
    {"FREQOUTPTIMECONST", 0.1},          // s
    {"PULSEOUTPVAL", 1.0},               // kg/P
    {"PULSEOUTPWIDTH", 100.0},           // ms
    {"STATEINPMINPULSEWIDTH", 50.0},     // ms
    {"SUPERVISIONALARMDELAY", 0.0},      // s
    {"SUPERVISIONOPERATIONHOURS", 18576900.0},             // s: 5160.25 h in service
    {"SUPERVISIONOPERATIONHOURSSINCERESET", 1206000.0},    // s: 335 h since the last restart
    {"SUPERVISIONPRESENTSYSCONDSTRING", std::string("SYSTEM OK")},
    {"SUPERVISIONPREVIOUSSYSCONDSTRING", std::string("SYSTEM OK")},
    {"PROCPARAASSIGNLOWFLOW", 1.0},      // mass flow
    {"PROCPARALOWFLOWCUTONVAL", 12.0},   // kg/h
    {"PROCPARALOWFLOWCUTHYST", 50.0},    // %
    {"PROCPARAEPDRESPONSETIME", 1.0},    // s
    {"PROCPARAEPDEMPTYADJUST", 200.0},   // kg/m³
    {"PROCPARAEPDFULLADJUST", 998.2},    // kg/m³
    {"PROCPARAFIXREFDENSITY", 999.1},    // kg/Nm³
    {"PROCPARADENSITYSETVAL", 998.2},    // kg/m³, water at 21.5 °C
    {"SYSPARAFLOWDAMPING", 0.5},         // s
    {"SYSPARADENSITYDAMPING", 1.0},      // s
    {"SERVICECORIOLISOSCFREQUENCY", 96.42},    // Hz
    {"SERVICECORIOLISEXCITERCURRENT", 4.6},    // mA
    {"SERVICECORIOLISTUBEDAMPING", 38.0},
    {"SERVICECORIOLISOSCAMPLITUDE", 42.0},     // %
    {"SERVICECORIOLISOGAINAMPLIFIER", 18.0},   // %
    {"TOTASSIGN1", 1.0},                 // mass
    {"TOTUNITMASS1", 1.0},               // kg
    {"TOTMODE1", 1.0},                   // forward
    {"PULSEFREQOUTPOPERATIONMODE", 1.0}, // frequency
    // the nameplate: device, sensor, amplifier and I/O module
    {"VERSIONINFODEVICENAME", std::string("MORANTA 40")},
    {"VERSIONINFODEVICEFAMILY", 40.0},
    {"VERSIONINFODEVICETYPE", 40.0},
    {"VERSIONINFODEVICEPRODID", std::string("8A0B1C02000")},
    {"VERSIONINFOSENSTYPE", std::string("M40 DN25 1\"")},
    {"VERSIONINFOSENSHWREV", std::string("V1.02")},
    {"VERSIONINFOSENSHWID", std::string("S40-0231")},
    {"VERSIONINFOSENSPRODID", std::string("1234567")},
    {"VERSIONINFOSENSDATSWREV", std::string("V2.00.00")},
    {"VERSIONINFOAMPHWREV", std::string("V1.04")},
    {"VERSIONINFOAMPHWID", std::string("A40-1120")},
    {"VERSIONINFOAMPSWREV", std::string("V2.00.01")},
    {"VERSIONINFOAMPSWID", std::string("A40-SW-2001")},
    {"VERSIONINFOAMPPRODID", std::string("40A-778812")},
    {"VERSIONINFOAMPLANGUAGEGROUP", 1.0},       // west EU / USA
    {"VERSIONINFOINPOUTPTYPE", 4.0},            // current output
    {"VERSIONINFOINPOUTPHWREV", std::string("V1.03")},
    {"VERSIONINFOINPOUTPHWID", std::string("IO40-CPS")},
    {"VERSIONINFOINPOUTPSWREV", std::string("V1.03.00")},
    {"VERSIONINFOINPOUTPSWID", std::string("IO40-SW-103")},
    {"VERSIONINFOINPOUTPPRODID", std::string("40IO-556213")},
    {"VERSIONINFODEVICESW", std::string("V2.00.01")},
    {"VERSIONINFOIOSWREV", 4.0},
    {"COMMHARTPROTOCOL", 1.0},
    {"COMMHARTMANUFACTID", std::string("VARNHOLT")},
    {"COMMHARTDEVICEID", std::string("MORANTA40-0A17C3")},
    // the sensor's calibration as it leaves the factory
    {"SENSCORIOLISPARACALFACTOR", 1.0342},
    {"SENSCORIOLISPARANOMINALDIAMETERMM", 11.0},    // DN25
    {"SENSCORIOLISPARANOMINALDIAMETERINCH", 11.0},  // 1"
    {"SENSCORIOLISPARAKM", 2.4817},
    {"SENSCORIOLISPARAC0", 0.9982},
    {"SENSCORIOLISPARAC1", 1.1534},
    {"SENSCORIOLISPARAC2", -0.2187},
    {"SENSCORIOLISPARAC3", 0.0412},
    {"SENSCORIOLISPARAC0ORIG", 0.9982},
    {"SENSCORIOLISPARAC1ORIG", 1.1534},
    {"SENSCORIOLISPARAC2ORIG", -0.2187},
    {"SENSCORIOLISPARAC3ORIG", 0.0412},
    {"SENSCORIOLISPARAFMIN", 80.0},
    {"SENSCORIOLISPARAFMAX", 120.0},
    {"SENSCORIOLISPARAMINTEMPMEAS", -50.0},
    {"SENSCORIOLISPARAMAXTEMPMEAS", 180.0},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count to be updated. A parameter
// whose range starts above 0 also wants a row among the initial values, because 0, the value it
// would otherwise begin with, lies below its range. STATEINPMINPULSEWIDTH takes 20 to 100 and
// begins with 50, PULSEOUTPWIDTH takes 0.5 to 2000 and begins with 100, and
// PROCPARAEPDRESPONSETIME takes 1 to 60 and begins with 1.
std::span<const ParameterDef> parameters() { return kParameters; }
// These names share one space with the parameters, because the initial values address both tables
// by name alone. Lower case with underscores here and capitals there keep the two sets apart, and
// a new item should follow the same pattern. Some data exists in both forms and has to be changed
// together: device_id 0x0A17C3 reappears as the end of the text COMMHARTDEVICEID, and
// flow_sensor_serial_number 1234567 as the text VERSIONINFOSENSPRODID.
std::span<const ItemDef> standard_items() { return kStandardItems; }
std::span<const InitialValue> initial_values() { return kInitialValues; }

}  // namespace qx::device
