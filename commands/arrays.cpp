/*
 * Holds the device's array items as constant tables and fills one of them on request. The tables
 * are frozen into an image at compile time, and the catalog of names is made from the same table,
 * so a position means the same array in both. compute takes the record at a position, sets its
 * label, installs a new element list, and adds first the fixed elements of the groups whose
 * condition holds, then the elements that are resolved through another array. Conditions and
 * selectors are read through the context, so the elements reflect the variable values at the time
 * of the call.
 */
#include "commands/arrays.h"

#include <array>
#include <optional>

#include "common/catalog.h"
#include "common/resolve.h"

namespace qx::arrays {
namespace {

// One element with a fixed item.
struct ElementRow {
    // The number an element is looked up by, not its place in the table. The rows need not be
    // sorted or without gaps: in the first table 1716 stands before 1666, and 623 follows 621.
    LONG index;
    // The name of the item the element refers to. It goes to make_ref together with the kind, so
    // the two must agree.
    Text item;
    // Parameter rows rely on this default and give just index and name; a row for a collection has
    // to state its kind.
    ItemKind kind = ItemKind::Variable;
    // One string carries several languages, each translation after its code between bars, as in
    // "|en|SUM|de|SUMME". Left empty in the parameter rows.
    Text description{};
    Text help{};

    // Hands the visitor the members that refer to data held elsewhere. The index and the kind are
    // plain values and are left out; the other row types below follow the same pattern, so a new
    // text or list member has to be named in its type's function as well.
    constexpr void references(auto& visit) { visit(item, description, help); }
};

// Elements added only while a condition holds (always, when it is empty);
// the condition is read once for the whole group.
struct ElementGroup {
    Program condition;
    // Added in this order, one element per row, when the condition holds.
    List<ElementRow> elements;

    constexpr void references(auto& visit) { visit(condition, elements); }
};

// One element that stands for the element of another array selected by a
// variable's current value.
struct SelectedElementRow {
    // The element's number in this array, independent of the number found through the selector:
    // element 1 can stand for element 5 of the other array.
    LONG index;
    // Names the variable whose current value is used as an index into the array that the record's
    // selected_from names.
    Text selector;
    // Describes this element itself. The description of the selected element is not taken over, so
    // element 1 stays "PV" whichever device variable is assigned to it.
    Text description;
    Text help;
    Site site;  // reported when the selected element does not exist

    constexpr void references(auto& visit) { visit(selector, description, help, site); }
};

// One array item. A record may have both groups and selected rows, and compute would then add the
// groups first; each record in the table below uses one of the two. The last two members have
// defaults so that arrays with fixed elements can leave them out.
struct ArrayRecord {
    Text name;
    // Without a value the label is never set on the item, which is different from setting an empty
    // text.
    std::optional<Text> label;
    List<ElementGroup> groups;
    // One source array serves all selected rows of the record. It is used only while walking those
    // rows, so it may stay empty when there are none.
    Text selected_from{};
    List<SelectedElementRow> selected{};

    constexpr void references(auto& visit) { visit(name, label, groups, selected_from, selected); }
};


// Family 1, sub-index 1: parameter index, then the variable that carries it.
constexpr ElementRow kParams1SubIdx1[] = {
    {617, u"MEASVARMASSFLOW"}, {618, u"MEASVARVOLFLOW"}, {619, u"MEASVARSTDVOLFLOW"}, {620, u"MEASVARDENSITY"},
    {621, u"MEASVARSTDDENSITY"}, {623, u"MEASVARTEMPERATURE"}, {628, u"MEASVARDISPFLOWDIRECTION"},
    {635, u"MEASVARDISPTESTPOINT"},
    {868, u"SYSUNITMASSFLOW"}, {869, u"SYSUNITMASS"}, {870, u"SYSUNITVOLFLOW"}, {871, u"SYSUNITVOL"},
    {872, u"SYSUNITSTDVOLFLOW"}, {873, u"SYSUNITSTDVOL"}, {874, u"SYSUNITDENSITY"}, {875, u"SYSUNITSTDDENSITY"},
    {877, u"SYSUNITTEMPERATURE"}, {896, u"SYSUNITNOMINALDIAMETER"},
    {1636, u"HMILANGUAGE"}, {1646, u"HMIACCESSCODE"}, {1647, u"HMIPRIVATECODE"}, {1648, u"HMISTATELOCKING"},
    {1716, u"HMIACCESSCODECOUNTER"}, {1666, u"HMIASSIGNLINE"}, {1667, u"HMIASSIGNLINE2"},
    {1693, u"HMIHUNDREDPERCENTMASSFLOW"}, {1694, u"HMIHUNDREDPERCENTVOLFLOW"},
    {1695, u"HMIHUNDREDPERCVALSTDVOLFL"}, {1669, u"HMIFORMAT"}, {1638, u"HMIDAMPING"},
    {1639, u"HMILCDCONTRAST"}, {1712, u"HMILCDBACKLIGHT"}, {1656, u"HMITST"}, {1658, u"HMIDISPLAYTYPE"},
    {1892, u"TOTASSIGN1"}, {1902, u"TOTSUM1"}, {1903, u"TOTOVERFLOW1"}, {1893, u"TOTUNITMASS1"},
    {1894, u"TOTUNITVOL1"}, {1895, u"TOTUNITSTDVOL1"}, {1896, u"TOTMODE1"}, {1899, u"TOTRST1"},
    {1912, u"TOTSUMINVENT1"}, {1913, u"TOTOVERFLOWINVENT1"}, {1904, u"TOTSUMTOT1"}, {1914, u"TOTSUMINVENTTOT1"},
    {2148, u"TOTASSIGN2"}, {2158, u"TOTSUM2"}, {2159, u"TOTOVERFLOW2"}, {2149, u"TOTUNITMASS2"},
    {2150, u"TOTUNITVOL2"}, {2151, u"TOTUNITSTDVOL2"}, {2152, u"TOTMODE2"}, {2155, u"TOTRST2"},
    {2168, u"TOTSUMINVENT2"}, {2169, u"TOTOVERFLOWINVENT2"}, {2160, u"TOTSUMTOT2"}, {2170, u"TOTSUMINVENTTOT2"},
    {1900, u"TOTALLRST"}, {1898, u"TOTALLFAILSAFEMODE"},
    {2916, u"CURROUTPASSIGN"}, {2917, u"CURROUTPSPAN"}, {2918, u"CURROUTPASSIGNEDVAL04MA"},
    {2919, u"CURROUTPASSIGNEDVAL20MA"}, {2920, u"CURROUTPMEASURINGMODE"}, {2921, u"CURROUTPTIMECONST"},
    {2922, u"CURROUTPFAILSAFEMODE"}, {2923, u"CURROUTPNOMINALCURR"}, {2924, u"CURROUTPSIMMODE"},
    {2925, u"CURROUTPSIMVAL"}, {2926, u"CURROUTPADJSEL"}, {2927, u"CURROUTPADJVAL"},
    {3940, u"PULSEFREQOUTPOPERATIONMODE"}, {3941, u"FREQOUTPASSIGN"}, {3943, u"FREQOUTPENDFREQ"},
    {3944, u"FREQOUTPSTARTVAL"}, {3945, u"FREQOUTPENDVAL"}, {3947, u"FREQOUTPSIGNAL"},
    {3948, u"FREQOUTPTIMECONST"}, {3949, u"FREQOUTPFAILSAFEMODE"}, {3950, u"FREQOUTPFAILSAFEVAL"},
    {3951, u"FREQOUTPNOMINALVAL"}, {3952, u"FREQOUTPSIMMODE"}, {3953, u"FREQOUTPSIMVAL"},
    {3960, u"PULSEOUTPASSIGN"}, {3961, u"PULSEOUTPVAL"}, {3962, u"PULSEOUTPWIDTH"}, {3965, u"PULSEOUTPSIGNAL"},
    {3967, u"PULSEOUTPFAILSAFEMODE"}, {3946, u"FREQOUTPMEASURINGMODE"}, {3964, u"PULSEOUTPMEASURINGMODE"},
    {3969, u"PULSEOUTPSIMMODE"}, {3970, u"PULSEOUTPSIMVAL"},
    {4964, u"STATERELOUTPASSIGN"}, {4965, u"STATERELOUTPVALON"}, {4967, u"STATERELOUTPVALOFF"},
    {4970, u"STATERELOUTPTIMECONST"}, {4971, u"STATERELOUTPNOMINALSTATE"}, {4972, u"STATERELOUTPSIMMODE"},
    {4973, u"STATERELOUTPSIMVAL"},
    {5988, u"STATEINPASSIGN"}, {5989, u"STATEINPACTIVELEVEL"}, {5990, u"STATEINPMINPULSEWIDTH"},
    {5992, u"STATEINPSIM"}, {5993, u"STATEINPSIMVAL"},
    {8039, u"COMMHARTBUSADDRESS"}, {8040, u"COMMHARTPROTOCOL"}, {8044, u"COMMHARTMANUFACTID"},
    {8045, u"COMMHARTDEVICEID"},
    {8292, u"PROCPARAASSIGNLOWFLOW"}, {8319, u"PROCPARALOWFLOWCUTONVAL"}, {8294, u"PROCPARALOWFLOWCUTHYST"},
    {8295, u"PROCPARAEPD"}, {8298, u"PROCPARAEPDEMPTYADJUST"}, {8299, u"PROCPARAEPDFULLADJUST"},
    {8297, u"PROCPARAEPDRESPONSETIME"}, {8315, u"PROCPARAFIXREFDENSITY"}, {8307, u"PROCPARAZEROPOINTADJ"},
    {8308, u"PROCPARAZEROPOINT"}, {8309, u"PROCPARADENSITYSETVAL"}, {8310, u"PROCPARAMEASUREFLUID"},
    {8311, u"PROCPARADENSITYADJ"}, {8312, u"PROCPARARESTOREORIG"}, {8313, u"PROCPARASTOREORIG"},
    {8548, u"SYSPARAINSTALLEDDIRECTION"}, {8549, u"SYSPARAMEASURINGMODE"}, {8550, u"SYSPARAPOSITIVEZERORETURN"},
    {8554, u"SYSPARADENSITYDAMPING"}, {8555, u"SYSPARAFLOWDAMPING"},
    {9846, u"SUPERVISIONPRESENTSYSCONDSTRING"}, {9847, u"SUPERVISIONPREVIOUSSYSCONDSTRING"},
    {9830, u"SUPERVISIONASSIGNSYSERROR"}, {9831, u"SUPERVISIONCATEGORYSYSERROR"},
    {9832, u"SUPERVISIONASSIGNPROCERROR"}, {9833, u"SUPERVISIONCATEGORYPROCERROR"},
    {9835, u"SUPERVISIONALARMDELAY"}, {9841, u"SUPERVISIONRST"}, {9842, u"SUPERVISIONRSTFCTBLOCKFAILURE"},
    {9836, u"SUPERVISIONOPERATIONHOURS"}, {9852, u"SUPERVISIONOPERATIONHOURSSINCERESET"},
    {9837, u"SUPERVISIONSIMFAILSAFEMODE"}, {9838, u"SUPERVISIONSIMMEASVAR"}, {9839, u"SUPERVISIONSIMVAL"},
    {10084, u"VERSIONINFODEVICENAME"}, {10085, u"VERSIONINFODEVICEFAMILY"}, {10086, u"VERSIONINFODEVICETYPE"},
    {10087, u"VERSIONINFODEVICEPRODID"}, {10088, u"VERSIONINFOSENSTYPE"}, {10089, u"VERSIONINFOSENSHWREV"},
    {10090, u"VERSIONINFOSENSHWID"}, {10091, u"VERSIONINFOSENSPRODID"}, {10092, u"VERSIONINFOSENSDATSWREV"},
    {10094, u"VERSIONINFOAMPHWREV"}, {10095, u"VERSIONINFOAMPHWID"}, {10096, u"VERSIONINFOAMPSWREV"},
    {10097, u"VERSIONINFOAMPSWID"}, {10098, u"VERSIONINFOAMPPRODID"}, {10138, u"VERSIONINFOAMPLANGUAGEGROUP"},
    {10130, u"VERSIONINFOSETSWOPTION"}, {10131, u"VERSIONINFOREMOVESWOPTION"},
    {10114, u"VERSIONINFOINPOUTPTYPE"}, {10115, u"VERSIONINFOINPOUTPHWREV"}, {10116, u"VERSIONINFOINPOUTPHWID"},
    {10117, u"VERSIONINFOINPOUTPSWREV"}, {10118, u"VERSIONINFOINPOUTPSWID"},
    {10119, u"VERSIONINFOINPOUTPPRODID"}, {10139, u"VERSIONINFOIOSWREV"},
    {11374, u"SENSCORIOLISPARACALFACTOR"}, {11407, u"SENSCORIOLISPARAZEROPOINT"},
    {11388, u"SENSCORIOLISPARANOMINALDIAMETERMM"}, {11389, u"SENSCORIOLISPARANOMINALDIAMETERINCH"},
    {11399, u"SENSCORIOLISPARASENSORTYPE"}, {11384, u"SENSCORIOLISPARAKM"}, {11385, u"SENSCORIOLISPARAKM2"},
    {11387, u"SENSCORIOLISPARAKT"}, {11382, u"SENSCORIOLISPARAKD1"}, {11383, u"SENSCORIOLISPARAKD2"},
    {11376, u"SENSCORIOLISPARAEPSILON"}, {11375, u"SENSCORIOLISPARADI"}, {11398, u"SENSCORIOLISPARARELOW"},
    {11397, u"SENSCORIOLISPARAREHIGH"}, {11391, u"SENSCORIOLISPARANR"}, {11364, u"SENSCORIOLISPARAA0"},
    {11365, u"SENSCORIOLISPARAA1"}, {11366, u"SENSCORIOLISPARAA3"}, {11367, u"SENSCORIOLISPARAA4"},
    {11381, u"SENSCORIOLISPARAK1"}, {11368, u"SENSCORIOLISPARAC0"}, {11369, u"SENSCORIOLISPARAC1"},
    {11370, u"SENSCORIOLISPARAC2"}, {11371, u"SENSCORIOLISPARAC3"}, {11372, u"SENSCORIOLISPARAC4"},
    {11373, u"SENSCORIOLISPARAC5"}, {11378, u"SENSCORIOLISPARAFMIN"}, {11377, u"SENSCORIOLISPARAFMAX"},
    {11379, u"SENSCORIOLISPARAFSTEP"}, {11380, u"SENSCORIOLISPARAMAXIEXCITE"},
    {11406, u"SENSCORIOLISPARAXEXCITESET"}, {11386, u"SENSCORIOLISPARAKSENS"},
    {11404, u"SENSCORIOLISPARAUOSCSET"}, {11405, u"SENSCORIOLISPARAWSET"},
    {11402, u"SENSCORIOLISPARATESTSIGAMPLITUDE"}, {11403, u"SENSCORIOLISPARATESTSIGFREQUENCY"},
    {11395, u"SENSCORIOLISPARAREGULATORFREQGAIN"}, {11396, u"SENSCORIOLISPARAREGULATORFREQTIMECONST"},
    {11393, u"SENSCORIOLISPARAREGULATORAMPLGAIN"}, {11394, u"SENSCORIOLISPARAREGULATORAMPLTIMECONST"},
    {11401, u"SENSCORIOLISPARASYMREGGAIN"}, {11408, u"SENSCORIOLISPARAMINTEMPMEAS"},
    {11409, u"SENSCORIOLISPARAMAXTEMPMEAS"}, {11410, u"SENSCORIOLISPARAMINTEMPCARR"},
    {11411, u"SENSCORIOLISPARAMAXTEMPCARR"}, {11412, u"SENSCORIOLISPARAC0ORIG"},
    {11413, u"SENSCORIOLISPARAC1ORIG"}, {11414, u"SENSCORIOLISPARAC2ORIG"}, {11415, u"SENSCORIOLISPARAC3ORIG"},
    {11416, u"SENSCORIOLISPARAC4ORIG"}, {11417, u"SENSCORIOLISPARAC5ORIG"},
    {12142, u"SERVICECORIOLISOSCFREQUENCY"}, {12143, u"SERVICECORIOLISEXCITERCURRENT"},
    {12144, u"SERVICECORIOLISTUBEDAMPING"}, {12132, u"SERVICECORIOLISTESTPOINTSELECT"},
    {12133, u"SERVICECORIOLISTESTPOINTVALUE"}, {12139, u"SERVICECORIOLISMONITORINGMODE"},
    {12140, u"SERVICECORIOLISOSCAMPLITUDE"}, {12141, u"SERVICECORIOLISOGAINAMPLIFIER"},
    {12135, u"SERVICECORIOLISGASMODE"}, {12136, u"SERVICECORIOLISGASTYPE"}, {12138, u"SERVICECORIOLISPARAK3"},
    {12137, u"SERVICECORIOLISPARAK2"},
};

// Family 1, sub-indices 2 to 4: one parameter each, index 2.
constexpr ElementRow kParams1SubIdx2[] = {{2, u"HWBLOCKTABLEENTRY2"}};
// The element index is 2 again, as in the tables for sub-indices 2 and 4. The sub-index is told
// apart by the choice of array, which is why these rows cannot share one table without clashing.
constexpr ElementRow kParams1SubIdx3[] = {{2, u"HWBLOCKTABLEENTRY3"}};
constexpr ElementRow kParams1SubIdx4[] = {{2, u"HWBLOCKTABLEENTRY4"}};

// Family 2, sub-index 1.
constexpr ElementRow kParams2SubIdx1[] = {
    {630, u"MEASVARVOLFLOWCYCASSIGN"}, {641, u"MEASVARMASSFLOWCYCASSIGN"}, {642, u"MEASVARSTDVOLFLOWCYCASSIGN"},
    {643, u"MEASVARDENSITYCYCASSIGN"}, {644, u"MEASVARSTDDENSITYCYCASSIGN"},
    {645, u"MEASVARTEMPERATURECYCASSIGN"}, {646, u"MEASVARRHEOFLOWCYCASSIGN"},
    {647, u"MEASVARFLOWINDEXCYCASSIGN"}, {648, u"MEASVARDYNVISCOSITYCYCASSIGN"},
    {649, u"MEASVARVOLFLOWCYCASSIGNESS"}, {650, u"MEASVARMASSFLOWCYCASSIGNESS"},
    {651, u"MEASVARSTDVOLFLOWCYCASSIGNESS"}, {652, u"MEASVARDENSITYCYCASSIGNESS"},
    {653, u"MEASVARSTDDENSITYCYCASSIGNESS"}, {654, u"MEASVARTEMPERATURECYCASSIGNESS"},
    {655, u"MEASVARRHEOFLOWCYCASSIGNESS"}, {656, u"MEASVARFLOWINDEXCYCASSIGNESS"},
    {657, u"MEASVARDYNVISCOSITYCYCASSIGNESS"},
    {8384, u"PROCPARAEPDEXCITERCURRMAX"},
    {10141, u"VERSIONINFODEVICESW"},
    {11144, u"AMPCORIOLISPARADSPMODETOT"}, {11109, u"AMPCORIOLISPARADSPMODE"},
    {11115, u"AMPCORIOLISPARAFUNCTIONS"}, {11111, u"AMPCORIOLISPARACALFACTOR"},
    {11116, u"AMPCORIOLISPARAGAINDIFFSIGNAL"}, {11117, u"AMPCORIOLISPARAGAINOSCISIGNAL"},
    {11118, u"AMPCORIOLISPARAGAINTESTSIGNAL"}, {11119, u"AMPCORIOLISPARAH1CLK"},
    {11120, u"AMPCORIOLISPARAH1CLKPERMCL"}, {11134, u"AMPCORIOLISPARAUICONST"},
    {11135, u"AMPCORIOLISPARAVCACALCH1"}, {11139, u"AMPCORIOLISPARAVCAOFFCH1"},
    {11136, u"AMPCORIOLISPARAVCACALCH2"}, {11140, u"AMPCORIOLISPARAVCAOFFCH2"},
    {11137, u"AMPCORIOLISPARAVCAGAINMAX"}, {11138, u"AMPCORIOLISPARAVCAGAINMIN"},
    {11108, u"AMPCORIOLISPARAAMPDAMPCAL"}, {11113, u"AMPCORIOLISPARADSPSAPS"},
    {11123, u"AMPCORIOLISPARAKADCCH0"}, {11124, u"AMPCORIOLISPARAKADCCH1"}, {11125, u"AMPCORIOLISPARAKADCCH2"},
    {11126, u"AMPCORIOLISPARAKADCCH3"}, {11127, u"AMPCORIOLISPARAKDACCH0"}, {11128, u"AMPCORIOLISPARAKDACCH1"},
    {11129, u"AMPCORIOLISPARAKDACCH2"}, {11130, u"AMPCORIOLISPARAKDACCH3"},
    {11132, u"AMPCORIOLISPARATEMPRREFMR"}, {11133, u"AMPCORIOLISPARATEMPRREFTR"},
    {11141, u"AMPCORIOLISPARAZEROADJNUM"}, {11143, u"AMPCORIOLISPARADECSYSCONTROL"},
    {11142, u"AMPCORIOLISPARATESTVALUE"}, {11131, u"AMPCORIOLISPARASTARTDSPACTION"},
    {11114, u"AMPCORIOLISPARADSPSOFTVERSION"}, {11121, u"AMPCORIOLISPARAH8SOFTVERSION"},
    {11112, u"AMPCORIOLISPARACPLDSOFTVERSION"}, {11122, u"AMPCORIOLISPARAHARDWAREVERSION"},
    {11110, u"AMPCORIOLISPARABATCHQUANTITY"},
    {11632, u"FILTERCORIOLISPARABANDWIDTHBP1"}, {11633, u"FILTERCORIOLISPARABANDWIDTHLP1"},
    {11634, u"FILTERCORIOLISPARABANDWIDTHLP3"}, {11635, u"FILTERCORIOLISPARABANDWIDTHLP4"},
    {11636, u"FILTERCORIOLISPARABANDWIDTHLP5"}, {11637, u"FILTERCORIOLISPARABANDWIDTHLP6"},
    {11620, u"FILTERCORIOLISPARACHARBP1"}, {11621, u"FILTERCORIOLISPARACHARLP1"},
    {11622, u"FILTERCORIOLISPARACHARLP3"}, {11623, u"FILTERCORIOLISPARACHARLP4"},
    {11624, u"FILTERCORIOLISPARACHARLP5"}, {11625, u"FILTERCORIOLISPARACHARLP6"},
    {11626, u"FILTERCORIOLISPARAORDERBP1"}, {11627, u"FILTERCORIOLISPARAORDERLP1"},
    {11628, u"FILTERCORIOLISPARAORDERLP3"}, {11629, u"FILTERCORIOLISPARAORDERLP4"},
    {11630, u"FILTERCORIOLISPARAORDERLP5"}, {11631, u"FILTERCORIOLISPARAORDERLP6"},
    {12160, u"SERVICECORIOLISMONITORINTERVAL"}, {12146, u"SERVICECORIOLISOSCFREQCYC"},
    {12147, u"SERVICECORIOLISEXCCURRCYC"}, {12148, u"SERVICECORIOLISTUBEDAMPCYC"},
    {12149, u"SERVICECORIOLISCARRTUBEDAMPCYC"}, {12150, u"SERVICECORIOLISTESTPOINTVALCYC"},
    {12151, u"SERVICECORIOLISOSCFREQCYCESS"}, {12152, u"SERVICECORIOLISEXCCURRCYCESS"},
    {12153, u"SERVICECORIOLISTUBEDAMPCYCESS"}, {12154, u"SERVICECORIOLISCARRTUBEDAMPCYCESS"},
    {12155, u"SERVICECORIOLISTESTPOINTVALCYCESS"},
};

// Shared by transmitter_variables and dynamic_variables. The adjacent literals join into one
// string, so the bars at the start of each piece are what separates the languages; the first text
// has no code in front.
constexpr std::u16string_view kDeviceVariablesLabel =
    u"Field Device Variable- Digital measurement that changes with respect to time without user intervention."
    u"|fr|Variable d'instrument- Mesure numérique qui varie dans le temps sans intervention de l'utilisateur."
    u"|de|Feldgeräte Variable- digitaler Meßwert der ohne Zutun des Bedieners zeitweise seinen Wert ändern kann."
    u"|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha eikyousaremasenn.";

// Device variables by device-variable code; some only at an access level.
constexpr ElementRow kAlwaysMeasured[] = {
    {0, u"off_collection", ItemKind::Collection, u"|en|OFF|de|AUS|fr|ARRET|it|INATTIVO"},
    {2, u"massflow_collection", ItemKind::Collection, u"|en|MASS FLOW|de|MASSEFLUSS|fr|DEBIT MASSIQUE|it|PORTATA MASSICA"},
    {5, u"volumeflow_collection", ItemKind::Collection, u"|en|VOLUME FLOW|de|VOLUMENFLUSS|fr|DEBIT VOLUMIQUE|it|PORTATA VOLUMETR"},
    {6, u"stdvolumeflow_collection", ItemKind::Collection, u"|en|COR. VOLUME FLOW|de|NORMVOLUMENFLUSS|fr|DEBIT VOLUME STD|it|PORTATA VOL.STD."},
};
// Present only while HMISTATELOCKING is 3. At other values index 11 does not exist in the array,
// so a selector that holds 11 finds no row.
constexpr ElementRow kAdministratorMeasured[] = {
    {11, u"testpoint_collection", ItemKind::Collection, u"|en|TESTPOINTS|de|TESTPUNKTE|fr|POINTS TEST|it|PUNTI DI PROVA"},
};
// Present only while HMISTATELOCKING is 2; the value 3 does not include these rows, as the two
// conditions test for equality and not for a minimum level.
constexpr ElementRow kServiceMeasured[] = {
    {84, u"servicecoriolisoscfrequency_collection", ItemKind::Collection, u"|en|OSCILL. FREQ.|de|SCHWINGFREQUENZ|fr|OSCILL. FREQ.|it|FREQ. OSCILLAZ."},
    {85, u"servicecoriolisexcitercurrent_collection", ItemKind::Collection, u"|en|EXCITER CURR.|de|ERREGERSTROM|fr|EXCITER CURR.|it|CORR. ECCITAZ."},
};
// Unconditional like kAlwaysMeasured, but kept as a group of its own so that index 250 comes after
// the conditional rows in the list.
constexpr ElementRow kTotalizer[] = {
    {250, u"tot1_collection", ItemKind::Collection, u"|en|SUM|de|SUMME|fr|SUM|it|SOMMA"},
};

// The groups are tried from top to bottom. With HMISTATELOCKING at 3 the array holds 0, 2, 5, 6,
// 11, 250; at 2 it holds 0, 2, 5, 6, 84, 85, 250; at any other value 0, 2, 5, 6, 250. An empty
// condition, written {}, always holds.
constexpr ElementGroup kTransmitterVariables[] = {
    {{}, kAlwaysMeasured},
    {program<value(u"HMISTATELOCKING") == 3>, kAdministratorMeasured},
    {program<value(u"HMISTATELOCKING") == 2>, kServiceMeasured},
    {{}, kTotalizer},
};

// PV, SV, TV and QV: the device variable each assignment selects.
constexpr SelectedElementRow kDynamicVariables[] = {
    {1, u"CURROUTPASSIGN", u"PV|fr|VP|de|PV|kt|.b.PV.e.",
     u"Primary Variable- Digital representation that tracks the Analog Output(if it exists) Number 1, under normal operating modes."
     u"|fr|Variable primaire- Représentation numérique qui, dans les modes de fonctionnement normaux, suit la sortie analogique numéro 1 (si elle existe)."
     u"|de|Hauptvariable- digitaler Meßwert der den analogen Ausgang Nr.1 steuert (falls vorhanden), bei normaler Betriebsart."
     u"|kt|itizi hennsuu - no-maru opere-thinngu mo-dodeno anarogusyuturyoku(sonnzaisurubaai).b.No.1.e.no dezitaruhyouzidesu.",
     u"velquist: 225, 36"},
    {2, u"secondary_variable_code", u"SV|fr|SV|de|SV|kt|.b.SV.e.",
     u"Secondary Variable- Digital representation that tracks the Analog Output(if it exists) Number 2, under normal operating modes."
     u"|fr|Variable secondaire- Représentation numérique qui, dans les modes de fonctionnement normaux, suit la sortie analogique numéro 2 (si elle existe)."
     u"|de|Zweite Variable- digitaler Meßwert der den analogen Ausgang Nr.2 steuert (falls vorhanden), bei normaler Betriebsart."
     u"|kt|nizi hennsuu - no-maru opere-thinngu mo-dodeno anarogusyuturyoku(sonnzaisurubaai).b.No.2.e.no dezitaruhyouzidesu.",
     u"velquist: 226, 36"},
    {3, u"tertiary_variable_code", u"TV|fr|TV|de|TV|kt|.b.TV.e.",
     u"Tertiary Variable- Digital representation that tracks Analog Output(if it exists) Number 3, under normal operating modes."
     u"|fr|Variable tertiaire- Représentation numérique qui, dans les modes de fonctionnement normaux, suit la sortie analogique numéro 3 (si elle existe)."
     u"|de|Dritte Variable- digitaler Meßwert der den analogen Ausgang Nr.3 steuert (falls vorhanden), bei normaler Betriebsart."
     u"|kt|sannzi hennsuu - no-maru opere-thinngu mo-dodeno anarogusyuturyoku(sonnzaisurubaai).b.No.3.e.no dezitaruhyouzidesu.",
     u"velquist: 227, 36"},
    {4, u"fourth_variable_code", u"4V|fr|Var 4|kt|4.b.V.e.",
     u"4th Variable- Digital representation that tracks Analog Output(if it exists) Number 4, under normal operating modes."
     u"|fr|Variable quatrième- Représentation numérique qui, dans les modes de fonctionnement normaux, suit la sortie analogique numéro 4 (si elle existe)."
     u"|de|Vierte Variable- digitaler Meßwert der den Ausgang Nr.4 steuert (falls vorhanden), bei normaler Betriebsart."
     u"|kt|yozi hennsuu - no-maru opere-thinngu mo-dodeno anarogusyuturyoku(sonnzaisurubaai).b.No.4.e.no dezitaruhyouzidesu.",
     u"velquist: 228, 36"},
};

// The current-output parameters whose change warns about the loop current.
constexpr ElementRow kLoopWarningVariables[] = {
    {0, u"CURROUTPASSIGN"},
    {1, u"CURROUTPASSIGNEDVAL04MA"},
    {2, u"CURROUTPASSIGNEDVAL20MA"},
    {3, u"CURROUTPTIMECONST"},
    {4, u"CURROUTPSIMMODE"},
};

// A record takes groups and not bare rows, so each plain table is wrapped in a single group with
// an empty condition. The same goes for the five lines that follow.
constexpr ElementGroup kParams1SubIdx1Groups[] = {{{}, kParams1SubIdx1}};
constexpr ElementGroup kParams1SubIdx2Groups[] = {{{}, kParams1SubIdx2}};
constexpr ElementGroup kParams1SubIdx3Groups[] = {{{}, kParams1SubIdx3}};
constexpr ElementGroup kParams1SubIdx4Groups[] = {{{}, kParams1SubIdx4}};
constexpr ElementGroup kParams2SubIdx1Groups[] = {{{}, kParams2SubIdx1}};
// These elements are numbered 0 to 4 in sequence, unlike the parameter tables, whose indices are
// parameter numbers.
constexpr ElementGroup kLoopWarningGroups[] = {{{}, kLoopWarningVariables}};

// Starts an element with nothing but its index. The caller sets the reference next and then calls
// finish_element; until that call the element belongs to no list.
ComPtr<IArrayElement> make_element(LONG index) {
    auto element = create<IArrayElement>();
    check(element->put_Index(index));
    return element;
}

// The last step for both kinds of element. The texts are set before Add, and the callers set the
// reference before calling, so the element is complete when the list receives it and nothing here
// depends on whether the list keeps the object or a copy. The pointers are borrowed: the caller's
// ComPtr keeps the element alive during the call.
void finish_element(IArrayElementList* list, IArrayElement* element, Text description, Text help) {
    set_text(element, &IArrayElement::put_Description, description);
    set_text(element, &IArrayElement::put_Help, help);
    check(list->Add(element, 0, 0));
}

// The order of these rows defines the position that compute receives. The count in the type must
// follow the rows: a ninth row would not compile with 8, and a missing one would leave an empty
// record at the end. Six of the arrays have no label, and only dynamic_variables uses selected
// rows.
constexpr std::array<ArrayRecord, 8> kArrays = {{
    {u"arrVarParams1SubIdx1", std::nullopt, kParams1SubIdx1Groups},
    {u"arrVarParams1SubIdx2", std::nullopt, kParams1SubIdx2Groups},
    {u"arrVarParams1SubIdx3", std::nullopt, kParams1SubIdx3Groups},
    {u"arrVarParams1SubIdx4", std::nullopt, kParams1SubIdx4Groups},
    {u"arrVarParams2SubIdx1", std::nullopt, kParams2SubIdx1Groups},
    {u"transmitter_variables", kDeviceVariablesLabel, kTransmitterVariables},
    {u"dynamic_variables", kDeviceVariablesLabel, {}, u"transmitter_variables", kDynamicVariables},
    {u"loop_warning_variables", std::nullopt, kLoopWarningGroups},
}};

// compute reads its rows from this image and not from kArrays. The pools name the types the table
// is built from, so a new row type needs its place in this list too.
constexpr auto kImage =
    frozen<ImageId::Arrays, kArrays, Pools<ArrayRecord, ElementGroup, ElementRow, SelectedElementRow, Step>>;
// Exists for the call in its initializer, which runs with the static initialization of this
// source; nothing reads the flag, hence maybe_unused.
[[maybe_unused]] const bool kEntered = kImage.enter();

}  // namespace

// Built from kArrays as well, so inserting or moving a row there shifts names and rows together. A
// separate list of names would have to be kept in step by hand.
QX_DEFINE_CATALOG(catalog, ImageId::ArrayNames, names_of(kArrays))

void compute(const Context& context, std::size_t position, IArrayItem* array) {
    // The position is not checked here: it must be below the number of rows in kArrays. The record
    // is used in place, without a copy.
    const ArrayRecord& record = kImage.rows()[position];
    if (record.label) set_text(array, &IArrayItem::put_Label, *record.label);
    // Installed before any element is made, so an array for which no group holds and nothing is
    // selected still ends up with a list, only an empty one. Both loops below add to this same
    // list.
    auto elements = install_new_list(array, &IArrayItem::putref_Elements, &IArrayItem::get_Elements);

    for (const ElementGroup& group : record.groups) {
        // Evaluated against the current values each time compute runs. A group that does not hold
        // is skipped as a whole, and the groups after it are still tried.
        if (!holds(context, group.condition)) continue;
        for (const ElementRow& row : group.elements) {
            auto element = make_element(row.index);
            // The reference is a temporary that lives until the end of this statement, long enough
            // for the call; by COM rules a setter that keeps the pointer takes its own reference.
            check(element->putref_Ref(make_ref(row.item, row.kind).get()));
            finish_element(elements.get(), element.get(), row.description, row.help);
        }
    }

    for (const SelectedElementRow& row : record.selected) {
        auto element = make_element(row.index);
        // The selector is passed as a callable, so its variable is read from within array_element
        // and not before the call. With CURROUTPASSIGN at 5, the row with index 5 of
        // transmitter_variables is selected and element 1 comes to stand for
        // volumeflow_collection. With secondary_variable_code at 84, a row is there only while
        // HMISTATELOCKING is 2.
        auto selected = array_element(context, record.selected_from, [&] { return read_value(context, row.selector); });
        // The new element refers directly to what the selection led to, so a reader of
        // dynamic_variables does not have to go through the other array. If nothing was selected,
        // the reference stays unset and the row's site is reported.
        if (selected) check(element->putref_Ref(ref_of(selected.get()).get()));
        else report(context, row.site, Diagnostic::EvaluatesToNothing);
        // Stands outside the choice above, so a selection that found nothing does not skip this
        // step: the element is added with its index and texts but no reference. Code that walks
        // the list must therefore expect elements without one.
        finish_element(elements.get(), element.get(), row.description, row.help);
    }
}

}  // namespace qx::arrays
