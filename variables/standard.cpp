// HART standard data: the code tables, identification, configuration and
// protocol data, the status bytes, and the auxiliary variables that commands,
// menus and methods use for addressing and conditions (catalog positions 1 to
// 77). Texts from the standard HART definitions carry an English default
// segment, then French, German and "kt" segments.
#include <array>

#include "variables/blocks.h"
#include "variables/device_codes.h"
#include "variables/vocabulary.h"

namespace qx::variables {
namespace {

// ---- Entries shared by several code tables

constexpr EnumItem kNotUsed{250, u"Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai"};
// Goes into the alarm selection and write protect code tables together with its three neighbours.
// kUnitsCodes spells out the same four codes and texts itself instead of using these constants, so
// a change of wording has to be made there as well. kDummyUnits also has a code 251, but with an
// English text of its own.
constexpr EnumItem kNone{251, u"None|fr|Néant|de|Kein|kt|nasi"};
// The text is a single literal with a default segment and then the tagged ones, and there is no
// separate long text as in the entries for real settings. Code 252 is listed as a value of its
// own, so a device that reports it gets a readable text in the tables that include this entry;
// kTransferFunctions does not.
constexpr EnumItem kUnknown{252, u"Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn"};
// As the highest code in the tables that include it, 253 is also the upper limit those rows pass
// to enumerated. kTransferFunctions takes this entry alone, without the other three.
// kPhysicalSignalingCodes uses the same wording under code 6, so it cannot share this constant.
constexpr EnumItem kSpecial{253, u"Spcl|fr|Spécial|de|Sonder|kt|supesyaru"};

// ---- Code tables

constexpr EnumItem kUnitsCodes[] = {
    {240, u""},
    {32, u"degC|fr|°C|de|°C|kt|.b.degC.e.", u"Degrees Celsius|fr|Degrés Celsius|de|Grad Celsius|kt|.b.Deg .e.serusiusu"},
    {33, u"degF|fr|°F|de|°F|kt|.b.degF.e.", u"Degrees Fahrenheit|fr|Degrés Fahrenheit|de|Grad Fahrenheit|kt|.b.Deg .e.kasi"},
    {34, u"degR|fr|°R|de|°R|kt|.b.degR.e.", u"Degrees Rankine|fr|Degrés Rankine|de|Grad Rankine|kt|.b.Deg .e.ranki-nn"},
    {35, u"Kelvin|fr|K|de|K|kt|.b.Kelvin.e.", u"Kelvin|fr|Kelvin|de|Kelvin|kt|kerubinn"},
    {1, u"inH2O|fr|poH2O|de|inH2O|kt|.b.inH2O.e.", u"Inches of water at 68 degrees F|fr|Pouces d'eau à 68 °F|de|Zoll Wassersäule bei 68 °F|kt|.b.Inches of water at 68 degrees F.e."},
    {2, u"inHg|fr|poHg|de|inHg|kt|.b.inHg.e.", u"Inches of mercury at 0 degrees C|fr|Pouces de mercure à 0 °C|de|Zoll Quecksilbersäule bei 0 °C|kt|.b.Inches of mercury at 0 degrees C.e."},
    {3, u"ftH2O|fr|piH2O|de|ftH2O|kt|.b.ftH2O.e.", u"Feet of water at 68 degrees F|fr|Pieds d'eau à 68 °F|de|Fuß Wassersäule bei 68 °F|kt|.b.Feet of water at 68 degrees F.e."},
    {4, u"mmH2O|fr|mmH2O|de|mmH2O|kt|.b.mmH2O.e.", u"Millimeters of water at 68 degrees F|fr|Millimètres d'eau à 68 °F|de|Millimeter Wassersäule bei 68 °F|kt|.b.Millimeters of water at 68 degrees F.e."},
    {5, u"mmHg|fr|mmHg|de|mmHg|kt|.b.mmHg.e.", u"Millimeters of mercury at 0 degrees C|fr|Millimètres de mercure à 0 °C|de|Millimeter Quecksilbersäule bei 0 °C|kt|.b.Millimeters of mercury at 0 degrees C.e."},
    {6, u"psi|fr|psi|de|psi|kt|.b.psi.e.", u"Pounds per square inch|fr|Livres par pouce carré|de|Pfund pro Quadratzoll|kt|.b.Pounds per square inch.e."},
    {7, u"bar|fr|bar|de|bar|kt|.b.bar.e.", u"Bars|fr|Bars|de|Bar|kt|.b.Bars.e."},
    {8, u"mbar|fr|mbar|de|mbar|kt|.b.mbar.e.", u"Millibars|fr|Millibars|de|Millibar|kt|.b.Millibars.e."},
    {9, u"g/Sqcm|fr|g/cm²|de|g/cm²|kt|.b.g/Sqcm.e.", u"Grams per square centimeter|fr|Grammes par centimètre carré|de|Gramm pro Quadratzentimeter|kt|.b.Grams per square centimeter.e."},
    {10, u"kg/Sqcm|fr|kg/cm²|de|kg/cm²|kt|.b.kg/Sqcm.e.", u"Kilograms per square centimeter|fr|Kilogrammes par centimètre carré|de|Kilogramm pro Quadratzentimeter|kt|.b.Kilograms per square centimeter.e."},
    {11, u"Pa|fr|Pa|de|Pa|kt|.b.Pa.e.", u"Pascals|fr|Pascals|de|Pascal|kt|.b.Pascals.e."},
    {12, u"kPa|fr|kPa|de|kPa|kt|.b.kPa.e.", u"Kilopascals|fr|Kilopascals|de|Kilopascal|kt|.b.Kilopascals.e."},
    {13, u"torr|fr|torr|de|Torr|kt|.b.torr.e.", u"Torr|fr|Torrs|de|Torr|kt|.b.Torr.e."},
    {14, u"ATM|fr|atm|de|atm|kt|.b.ATM.e.", u"Atmospheres|fr|Atmosphères|de|Atmosphären|kt|.b.Atmospheres.e."},
    {145, u"inH2O (60F)|fr|poH2O (60F)|de|inH2O (60F)|kt|.b.inH2O (60F).e.", u"Inches of water at 60 degrees F|fr|Pouces d'eau à 60 °F|de|Zoll Wassersäule bei 60 °F|kt|.b.Inches of water at 60 degrees F.e."},
    {237, u"MPa|fr|MPa|de|MPa|kt|.b.MPa.e.", u"Megapascals|fr|Mégapascals|de|Megapascal|kt|.b.Megapascals.e."},
    {238, u"inH2O (4C)|fr|poH2O (4C)|de|inH2O (4C)|kt|.b.inH2O (4C).e.", u"Inches of water at 4 degrees C|fr|Pouces d'eau à 4 °C|de|Zoll Wassersäule bei 4 °C|kt|.b.Inches of water at 4 degrees C.e."},
    {239, u"mmH2O (4C)|fr|mmH2O (4C)|de|mmH2O (4C)|kt|.b.mmH2O (4C).e.", u"Millimeters of water at 4 degrees C|fr|Millimètres d'eau à 4 °C|de|Millimeter Wassersäule bei 4 °C|kt|.b.Millimeters of water at 4 degrees C.e."},
    {15, u"CFM|fr|pi³/min|de|ft³/min|kt|.b.CFM.e.", u"Cubic feet per minute|fr|Pieds cubes par minute|de|Kubikfuß pro Minute|kt|.b.Cubic feet per minute.e."},
    {16, u"gal/min|fr|gal/min|de|gal/min|kt|.b.gal/min.e.", u"Gallons per minute|fr|Gallons par minute|de|Gallonen pro Minute|kt|.b.Gallons per minute.e."},
    {17, u"L/min|fr|l/min|de|l/min|kt|.b.L/min.e.", u"Liters per minute|fr|Litres par minute|de|Liter pro Minute|kt|.b.Liters per minute.e."},
    {18, u"ImpGal/min|fr|galUK/min|de|ImpGal/min|kt|.b.ImpGal/min.e.", u"Imperial gallons per minute|fr|Gallons impériaux par minute|de|Imperial Gallonen pro Minute|kt|.b.Imperial gallons per minute.e."},
    {19, u"Cum/h|fr|m³/h|de|m³/h|kt|.b.Cum/h.e.", u"Cubic meters per hour|fr|Mètres cubes par heure|de|Kubikmeter pro Stunde|kt|.b.Cubic meters per hour.e."},
    {22, u"gal/s|fr|gal/s|de|gal/s|kt|.b.gal/s.e.", u"Gallons per second|fr|Gallons par seconde|de|Gallonen pro Sekunde|kt|.b.Gallons per second.e."},
    {23, u"MMgal/d|fr|Mgal/j|de|Mgal/d|kt|.b.MMgal/d.e.", u"Million gallons per day|fr|Millions de gallons par jour|de|Millionen Gallonen pro Tag|kt|.b.Million gallons per day.e."},
    {24, u"L/s|fr|l/s|de|l/s|kt|.b.L/s.e.", u"Liters per second|fr|Litres par seconde|de|Liter pro Sekunde|kt|.b.Liters per second.e."},
    {25, u"ML/d|fr|Ml/j|de|Ml/d|kt|.b.ML/d.e.", u"Million liters per day|fr|Millions de litres par jour|de|Millionen Liter pro Tag|kt|.b.Million liters per day.e."},
    {26, u"CFS|fr|pi³/s|de|ft³/s|kt|.b.CFS.e.", u"Cubic feet per second|fr|Pieds cubes par seconde|de|Kubikfuß pro Sekunde|kt|.b.Cubic feet per second.e."},
    {27, u"CFD|fr|pi³/j|de|ft³/d|kt|.b.CFD.e.", u"Cubic feet per day|fr|Pieds cubes par jour|de|Kubikfuß pro Tag|kt|.b.Cubic feet per day.e."},
    {28, u"Cum/s|fr|m³/s|de|m³/s|kt|.b.Cum/s.e.", u"Cubic meters per second|fr|Mètres cubes par seconde|de|Kubikmeter pro Sekunde|kt|.b.Cubic meters per second.e."},
    {29, u"Cum/d|fr|m³/j|de|m³/d|kt|.b.Cum/d.e.", u"Cubic meters per day|fr|Mètres cubes par jour|de|Kubikmeter pro Tag|kt|.b.Cubic meters per day.e."},
    {30, u"ImpGal/h|fr|galUK/h|de|ImpGal/h|kt|.b.ImpGal/h.e.", u"Imperial gallons per hour|fr|Gallons impériaux par heure|de|Imperial Gallonen pro Stunde|kt|.b.Imperial gallons per hour.e."},
    {31, u"ImpGal/d|fr|galUK/j|de|ImpGal/d|kt|.b.ImpGal/d.e.", u"Imperial gallons per day|fr|Gallons impériaux par jour|de|Imperial Gallonen pro Tag|kt|.b.Imperial gallons per day.e."},
    {121, u"NmlCum/h|fr|Nm³/h|de|Nm³/h|kt|.b.NmlCum/h.e.", u"Normal cubic meters per hour|fr|Mètres cubes normaux par heure|de|Normkubikmeter pro Stunde|kt|.b.Normal cubic meters per hour.e."},
    {122, u"NmlL/h|fr|Nl/h|de|Nl/h|kt|.b.NmlL/h.e.", u"Normal liters per hour|fr|Litres normaux par heure|de|Normliter pro Stunde|kt|.b.Normal liters per hour.e."},
    {123, u"SCFM|fr|pi³std/min|de|SCFM|kt|.b.SCFM.e.", u"Standard cubic feet per minute|fr|Pieds cubes standard par minute|de|Standardkubikfuß pro Minute|kt|.b.Standard cubic feet per minute.e."},
    {130, u"CFH|fr|pi³/h|de|ft³/h|kt|.b.CFH.e.", u"Cubic feet per hour|fr|Pieds cubes par heure|de|Kubikfuß pro Stunde|kt|.b.Cubic feet per hour.e."},
    {131, u"Cum/min|fr|m³/min|de|m³/min|kt|.b.Cum/min.e.", u"Cubic meters per minute|fr|Mètres cubes par minute|de|Kubikmeter pro Minute|kt|.b.Cubic meters per minute.e."},
    {132, u"bbl/s|fr|bbl/s|de|bbl/s|kt|.b.bbl/s.e.", u"Barrels per second|fr|Barils par seconde|de|Barrel pro Sekunde|kt|.b.Barrels per second.e."},
    {133, u"bbl/min|fr|bbl/min|de|bbl/min|kt|.b.bbl/min.e.", u"Barrels per minute|fr|Barils par minute|de|Barrel pro Minute|kt|.b.Barrels per minute.e."},
    {134, u"bbl/h|fr|bbl/h|de|bbl/h|kt|.b.bbl/h.e.", u"Barrels per hour|fr|Barils par heure|de|Barrel pro Stunde|kt|.b.Barrels per hour.e."},
    {135, u"bbl/d|fr|bbl/j|de|bbl/d|kt|.b.bbl/d.e.", u"Barrels per day|fr|Barils par jour|de|Barrel pro Tag|kt|.b.Barrels per day.e."},
    {136, u"gal/h|fr|gal/h|de|gal/h|kt|.b.gal/h.e.", u"Gallons per hour|fr|Gallons par heure|de|Gallonen pro Stunde|kt|.b.Gallons per hour.e."},
    {137, u"ImpGal/s|fr|galUK/s|de|ImpGal/s|kt|.b.ImpGal/s.e.", u"Imperial gallons per second|fr|Gallons impériaux par seconde|de|Imperial Gallonen pro Sekunde|kt|.b.Imperial gallons per second.e."},
    {138, u"L/h|fr|l/h|de|l/h|kt|.b.L/h.e.", u"Liters per hour|fr|Litres par heure|de|Liter pro Stunde|kt|.b.Liters per hour.e."},
    {235, u"gal/d|fr|gal/j|de|gal/d|kt|.b.gal/d.e.", u"Gallons per day|fr|Gallons par jour|de|Gallonen pro Tag|kt|.b.Gallons per day.e."},
    {20, u"ft/s|fr|pi/s|de|ft/s|kt|.b.ft/s.e.", u"Feet per second|fr|Pieds par seconde|de|Fuß pro Sekunde|kt|.b.Feet per second.e."},
    {21, u"m/s|fr|m/s|de|m/s|kt|.b.m/s.e.", u"Meters per second|fr|Mètres par seconde|de|Meter pro Sekunde|kt|.b.Meters per second.e."},
    {114, u"in/s|fr|po/s|de|in/s|kt|.b.in/s.e.", u"Inches per second|fr|Pouces par seconde|de|Zoll pro Sekunde|kt|.b.Inches per second.e."},
    {115, u"in/min|fr|po/min|de|in/min|kt|.b.in/min.e.", u"Inches per minute|fr|Pouces par minute|de|Zoll pro Minute|kt|.b.Inches per minute.e."},
    {116, u"ft/min|fr|pi/min|de|ft/min|kt|.b.ft/min.e.", u"Feet per minute|fr|Pieds par minute|de|Fuß pro Minute|kt|.b.Feet per minute.e."},
    {120, u"m/h|fr|m/h|de|m/h|kt|.b.m/h.e.", u"Meters per hour|fr|Mètres par heure|de|Meter pro Stunde|kt|.b.Meters per hour.e."},
    {40, u"gal|fr|gal|de|gal|kt|.b.gal.e.", u"Gallons|fr|Gallons|de|Gallonen|kt|.b.Gallons.e."},
    {41, u"L|fr|l|de|l|kt|.b.L.e.", u"Liters|fr|Litres|de|Liter|kt|.b.Liters.e."},
    {42, u"ImpGal|fr|galUK|de|ImpGal|kt|.b.ImpGal.e.", u"Imperial gallons|fr|Gallons impériaux|de|Imperial Gallonen|kt|.b.Imperial gallons.e."},
    {43, u"Cum|fr|m³|de|m³|kt|.b.Cum.e.", u"Cubic meters|fr|Mètres cubes|de|Kubikmeter|kt|.b.Cubic meters.e."},
    {46, u"bbl|fr|bbl|de|bbl|kt|.b.bbl.e.", u"Barrels|fr|Barils|de|Barrel|kt|.b.Barrels.e."},
    {110, u"bushel|fr|boisseau|de|Scheffel|kt|.b.bushel.e.", u"Bushels|fr|Boisseaux|de|Scheffel|kt|.b.Bushels.e."},
    {111, u"Cuyd|fr|yd³|de|yd³|kt|.b.Cuyd.e.", u"Cubic yards|fr|Yards cubes|de|Kubikyard|kt|.b.Cubic yards.e."},
    {112, u"Cuft|fr|pi³|de|ft³|kt|.b.Cuft.e.", u"Cubic feet|fr|Pieds cubes|de|Kubikfuß|kt|.b.Cubic feet.e."},
    {113, u"Cuin|fr|po³|de|in³|kt|.b.Cuin.e.", u"Cubic inches|fr|Pouces cubes|de|Kubikzoll|kt|.b.Cubic inches.e."},
    {124, u"bbl liq|fr|bbl liq|de|bbl liq|kt|.b.bbl liq.e.", u"Liquid barrels|fr|Barils liquides|de|Flüssigkeitsbarrel|kt|.b.Liquid barrels.e."},
    {166, u"NmlCum|fr|Nm³|de|Nm³|kt|.b.NmlCum.e.", u"Normal cubic meters|fr|Mètres cubes normaux|de|Normkubikmeter|kt|.b.Normal cubic meters.e."},
    {167, u"NmlL|fr|Nl|de|Nl|kt|.b.NmlL.e.", u"Normal liters|fr|Litres normaux|de|Normliter|kt|.b.Normal liters.e."},
    {168, u"SCF|fr|pi³std|de|SCF|kt|.b.SCF.e.", u"Standard cubic feet|fr|Pieds cubes standard|de|Standardkubikfuß|kt|.b.Standard cubic feet.e."},
    {236, u"hL|fr|hl|de|hl|kt|.b.hL.e.", u"Hectoliters|fr|Hectolitres|de|Hektoliter|kt|.b.Hectoliters.e."},
    {44, u"ft|fr|pi|de|ft|kt|.b.ft.e.", u"Feet|fr|Pieds|de|Fuß|kt|.b.Feet.e."},
    {45, u"m|fr|m|de|m|kt|.b.m.e.", u"Meters|fr|Mètres|de|Meter|kt|.b.Meters.e."},
    {47, u"in|fr|po|de|in|kt|.b.in.e.", u"Inches|fr|Pouces|de|Zoll|kt|.b.Inches.e."},
    {48, u"cm|fr|cm|de|cm|kt|.b.cm.e.", u"Centimeters|fr|Centimètres|de|Zentimeter|kt|.b.Centimeters.e."},
    {49, u"mm|fr|mm|de|mm|kt|.b.mm.e.", u"Millimeters|fr|Millimètres|de|Millimeter|kt|.b.Millimeters.e."},
    {50, u"min|fr|min|de|min|kt|.b.min.e.", u"Minutes|fr|Minutes|de|Minuten|kt|.b.Minutes.e."},
    {51, u"s|fr|s|de|s|kt|.b.s.e.", u"Seconds|fr|Secondes|de|Sekunden|kt|.b.Seconds.e."},
    {52, u"h|fr|h|de|h|kt|.b.h.e.", u"Hours|fr|Heures|de|Stunden|kt|.b.Hours.e."},
    {53, u"d|fr|j|de|d|kt|.b.d.e.", u"Days|fr|Jours|de|Tage|kt|.b.Days.e."},
    {60, u"g|fr|g|de|g|kt|.b.g.e.", u"Grams|fr|Grammes|de|Gramm|kt|.b.Grams.e."},
    {61, u"kg|fr|kg|de|kg|kt|.b.kg.e.", u"Kilograms|fr|Kilogrammes|de|Kilogramm|kt|.b.Kilograms.e."},
    {62, u"MetTon|fr|t|de|t|kt|.b.MetTon.e.", u"Metric tons|fr|Tonnes métriques|de|Metrische Tonnen|kt|.b.Metric tons.e."},
    {63, u"lb|fr|lb|de|lb|kt|.b.lb.e.", u"Pounds|fr|Livres|de|Pfund|kt|.b.Pounds.e."},
    {64, u"STon|fr|tonC|de|STon|kt|.b.STon.e.", u"Short tons|fr|Tonnes courtes|de|Short Tons|kt|.b.Short tons.e."},
    {65, u"LTon|fr|tonL|de|LTon|kt|.b.LTon.e.", u"Long tons|fr|Tonnes longues|de|Long Tons|kt|.b.Long tons.e."},
    {125, u"oz|fr|once|de|oz|kt|.b.oz.e.", u"Ounces|fr|Onces|de|Unzen|kt|.b.Ounces.e."},
    {70, u"g/s|fr|g/s|de|g/s|kt|.b.g/s.e.", u"Grams per second|fr|Grammes par seconde|de|Gramm pro Sekunde|kt|.b.Grams per second.e."},
    {71, u"g/min|fr|g/min|de|g/min|kt|.b.g/min.e.", u"Grams per minute|fr|Grammes par minute|de|Gramm pro Minute|kt|.b.Grams per minute.e."},
    {72, u"g/h|fr|g/h|de|g/h|kt|.b.g/h.e.", u"Grams per hour|fr|Grammes par heure|de|Gramm pro Stunde|kt|.b.Grams per hour.e."},
    {73, u"kg/s|fr|kg/s|de|kg/s|kt|.b.kg/s.e.", u"Kilograms per second|fr|Kilogrammes par seconde|de|Kilogramm pro Sekunde|kt|.b.Kilograms per second.e."},
    {74, u"kg/min|fr|kg/min|de|kg/min|kt|.b.kg/min.e.", u"Kilograms per minute|fr|Kilogrammes par minute|de|Kilogramm pro Minute|kt|.b.Kilograms per minute.e."},
    {75, u"kg/h|fr|kg/h|de|kg/h|kt|.b.kg/h.e.", u"Kilograms per hour|fr|Kilogrammes par heure|de|Kilogramm pro Stunde|kt|.b.Kilograms per hour.e."},
    {76, u"kg/d|fr|kg/j|de|kg/d|kt|.b.kg/d.e.", u"Kilograms per day|fr|Kilogrammes par jour|de|Kilogramm pro Tag|kt|.b.Kilograms per day.e."},
    {77, u"MetTon/min|fr|t/min|de|t/min|kt|.b.MetTon/min.e.", u"Metric tons per minute|fr|Tonnes métriques par minute|de|Metrische Tonnen pro Minute|kt|.b.Metric tons per minute.e."},
    {78, u"MetTon/h|fr|t/h|de|t/h|kt|.b.MetTon/h.e.", u"Metric tons per hour|fr|Tonnes métriques par heure|de|Metrische Tonnen pro Stunde|kt|.b.Metric tons per hour.e."},
    {79, u"MetTon/d|fr|t/j|de|t/d|kt|.b.MetTon/d.e.", u"Metric tons per day|fr|Tonnes métriques par jour|de|Metrische Tonnen pro Tag|kt|.b.Metric tons per day.e."},
    {80, u"lb/s|fr|lb/s|de|lb/s|kt|.b.lb/s.e.", u"Pounds per second|fr|Livres par seconde|de|Pfund pro Sekunde|kt|.b.Pounds per second.e."},
    {81, u"lb/min|fr|lb/min|de|lb/min|kt|.b.lb/min.e.", u"Pounds per minute|fr|Livres par minute|de|Pfund pro Minute|kt|.b.Pounds per minute.e."},
    {82, u"lb/h|fr|lb/h|de|lb/h|kt|.b.lb/h.e.", u"Pounds per hour|fr|Livres par heure|de|Pfund pro Stunde|kt|.b.Pounds per hour.e."},
    {83, u"lb/d|fr|lb/j|de|lb/d|kt|.b.lb/d.e.", u"Pounds per day|fr|Livres par jour|de|Pfund pro Tag|kt|.b.Pounds per day.e."},
    {84, u"STon/min|fr|tonC/min|de|STon/min|kt|.b.STon/min.e.", u"Short tons per minute|fr|Tonnes courtes par minute|de|Short Tons pro Minute|kt|.b.Short tons per minute.e."},
    {85, u"STon/h|fr|tonC/h|de|STon/h|kt|.b.STon/h.e.", u"Short tons per hour|fr|Tonnes courtes par heure|de|Short Tons pro Stunde|kt|.b.Short tons per hour.e."},
    {86, u"STon/d|fr|tonC/j|de|STon/d|kt|.b.STon/d.e.", u"Short tons per day|fr|Tonnes courtes par jour|de|Short Tons pro Tag|kt|.b.Short tons per day.e."},
    {87, u"LTon/h|fr|tonL/h|de|LTon/h|kt|.b.LTon/h.e.", u"Long tons per hour|fr|Tonnes longues par heure|de|Long Tons pro Stunde|kt|.b.Long tons per hour.e."},
    {88, u"LTon/d|fr|tonL/j|de|LTon/d|kt|.b.LTon/d.e.", u"Long tons per day|fr|Tonnes longues par jour|de|Long Tons pro Tag|kt|.b.Long tons per day.e."},
    {90, u"SGU|fr|SGU|de|SGU|kt|.b.SGU.e.", u"Specific gravity units|fr|Unités de densité relative|de|Einheiten des spezifischen Gewichts|kt|.b.Specific gravity units.e."},
    {91, u"g/Cucm|fr|g/cm³|de|g/cm³|kt|.b.g/Cucm.e.", u"Grams per cubic centimeter|fr|Grammes par centimètre cube|de|Gramm pro Kubikzentimeter|kt|.b.Grams per cubic centimeter.e."},
    {92, u"kg/Cum|fr|kg/m³|de|kg/m³|kt|.b.kg/Cum.e.", u"Kilograms per cubic meter|fr|Kilogrammes par mètre cube|de|Kilogramm pro Kubikmeter|kt|.b.Kilograms per cubic meter.e."},
    {93, u"lb/gal|fr|lb/gal|de|lb/gal|kt|.b.lb/gal.e.", u"Pounds per gallon|fr|Livres par gallon|de|Pfund pro Gallone|kt|.b.Pounds per gallon.e."},
    {94, u"lb/Cuft|fr|lb/pi³|de|lb/ft³|kt|.b.lb/Cuft.e.", u"Pounds per cubic foot|fr|Livres par pied cube|de|Pfund pro Kubikfuß|kt|.b.Pounds per cubic foot.e."},
    {95, u"g/mL|fr|g/ml|de|g/ml|kt|.b.g/mL.e.", u"Grams per milliliter|fr|Grammes par millilitre|de|Gramm pro Milliliter|kt|.b.Grams per milliliter.e."},
    {96, u"kg/L|fr|kg/l|de|kg/l|kt|.b.kg/L.e.", u"Kilograms per liter|fr|Kilogrammes par litre|de|Kilogramm pro Liter|kt|.b.Kilograms per liter.e."},
    {97, u"g/L|fr|g/l|de|g/l|kt|.b.g/L.e.", u"Grams per liter|fr|Grammes par litre|de|Gramm pro Liter|kt|.b.Grams per liter.e."},
    {98, u"lb/CuIn|fr|lb/po³|de|lb/in³|kt|.b.lb/CuIn.e.", u"Pounds per cubic inch|fr|Livres par pouce cube|de|Pfund pro Kubikzoll|kt|.b.Pounds per cubic inch.e."},
    {99, u"STon/Cuyd|fr|tonC/yd³|de|STon/yd³|kt|.b.STon/Cuyd.e.", u"Short tons per cubic yard|fr|Tonnes courtes par yard cube|de|Short Tons pro Kubikyard|kt|.b.Short tons per cubic yard.e."},
    {100, u"degTwad|fr|°Twad|de|°Twad|kt|.b.degTwad.e.", u"Degrees Twaddell|fr|Degrés Twaddell|de|Grad Twaddell|kt|.b.Degrees Twaddell.e."},
    {102, u"degBaum hv|fr|°Bé lourd|de|°Bé schwer|kt|.b.degBaum hv.e.", u"Degrees Baume heavy|fr|Degrés Baumé lourd|de|Grad Baumé schwer|kt|.b.Degrees Baume heavy.e."},
    {103, u"degBaum lt|fr|°Bé léger|de|°Bé leicht|kt|.b.degBaum lt.e.", u"Degrees Baume light|fr|Degrés Baumé léger|de|Grad Baumé leicht|kt|.b.Degrees Baume light.e."},
    {104, u"degAPI|fr|°API|de|°API|kt|.b.degAPI.e.", u"Degrees API|fr|Degrés API|de|Grad API|kt|.b.Degrees API.e."},
    {146, u"ug/L|fr|µg/l|de|µg/l|kt|.b.ug/L.e.", u"Micrograms per liter|fr|Microgrammes par litre|de|Mikrogramm pro Liter|kt|.b.Micrograms per liter.e."},
    {147, u"ug/Cum|fr|µg/m³|de|µg/m³|kt|.b.ug/Cum.e.", u"Micrograms per cubic meter|fr|Microgrammes par mètre cube|de|Mikrogramm pro Kubikmeter|kt|.b.Micrograms per cubic meter.e."},
    {54, u"cSt|fr|cSt|de|cSt|kt|.b.cSt.e.", u"Centistokes|fr|Centistokes|de|Zentistokes|kt|.b.Centistokes.e."},
    {55, u"cP|fr|cP|de|cP|kt|.b.cP.e.", u"Centipoise|fr|Centipoises|de|Zentipoise|kt|.b.Centipoise.e."},
    {36, u"mV|fr|mV|de|mV|kt|.b.mV.e.", u"Millivolts|fr|Millivolts|de|Millivolt|kt|.b.Millivolts.e."},
    {58, u"V|fr|V|de|V|kt|.b.V.e.", u"Volts|fr|Volts|de|Volt|kt|.b.Volts.e."},
    {39, u"mA|fr|mA|de|mA|kt|.b.mA.e.", u"Milliamperes|fr|Milliampères|de|Milliampere|kt|.b.Milliamperes.e."},
    {37, u"Ohm|fr|ohm|de|Ohm|kt|.b.Ohm.e.", u"Ohms|fr|Ohms|de|Ohm|kt|.b.Ohms.e."},
    {163, u"kOhm|fr|kohm|de|kOhm|kt|.b.kOhm.e.", u"Kiloohms|fr|Kiloohms|de|Kiloohm|kt|.b.Kiloohms.e."},
    {69, u"N m|fr|N m|de|Nm|kt|.b.N m.e.", u"Newton meters|fr|Newtons-mètres|de|Newtonmeter|kt|.b.Newton meters.e."},
    {89, u"deka therm|fr|décatherm|de|Dekatherm|kt|.b.deka therm.e.", u"Deka therms|fr|Décathermies|de|Dekatherm|kt|.b.Deka therms.e."},
    {126, u"ft lbf|fr|pi lbf|de|ft lbf|kt|.b.ft lbf.e.", u"Foot pounds force|fr|Pieds-livres force|de|Fuß-Pfund Kraft|kt|.b.Foot pounds force.e."},
    {128, u"kW h|fr|kWh|de|kWh|kt|.b.kW h.e.", u"Kilowatt hours|fr|Kilowattheures|de|Kilowattstunden|kt|.b.Kilowatt hours.e."},
    {164, u"MJ|fr|MJ|de|MJ|kt|.b.MJ.e.", u"Megajoules|fr|Mégajoules|de|Megajoule|kt|.b.Megajoules.e."},
    {165, u"Btu|fr|Btu|de|Btu|kt|.b.Btu.e.", u"British thermal units|fr|Unités thermiques britanniques|de|Britische Wärmeeinheiten|kt|.b.British thermal units.e."},
    {162, u"Mcal|fr|Mcal|de|Mcal|kt|.b.Mcal.e.", u"Megacalories|fr|Mégacalories|de|Megakalorien|kt|.b.Megacalories.e."},
    {127, u"kW|fr|kW|de|kW|kt|.b.kW.e.", u"Kilowatts|fr|Kilowatts|de|Kilowatt|kt|.b.Kilowatts.e."},
    {129, u"hp|fr|ch|de|PS|kt|.b.hp.e.", u"Horsepower|fr|Chevaux-vapeur|de|Pferdestärken|kt|.b.Horsepower.e."},
    {140, u"Mcal/h|fr|Mcal/h|de|Mcal/h|kt|.b.Mcal/h.e.", u"Megacalories per hour|fr|Mégacalories par heure|de|Megakalorien pro Stunde|kt|.b.Megacalories per hour.e."},
    {141, u"MJ/h|fr|MJ/h|de|MJ/h|kt|.b.MJ/h.e.", u"Megajoules per hour|fr|Mégajoules par heure|de|Megajoule pro Stunde|kt|.b.Megajoules per hour.e."},
    {142, u"Btu/h|fr|Btu/h|de|Btu/h|kt|.b.Btu/h.e.", u"British thermal units per hour|fr|Unités thermiques britanniques par heure|de|Britische Wärmeeinheiten pro Stunde|kt|.b.British thermal units per hour.e."},
    {117, u"deg/s|fr|°/s|de|°/s|kt|.b.deg/s.e.", u"Degrees per second|fr|Degrés par seconde|de|Grad pro Sekunde|kt|.b.Degrees per second.e."},
    {118, u"rev/s|fr|tr/s|de|U/s|kt|.b.rev/s.e.", u"Revolutions per second|fr|Tours par seconde|de|Umdrehungen pro Sekunde|kt|.b.Revolutions per second.e."},
    {119, u"rpm|fr|tr/min|de|U/min|kt|.b.rpm.e.", u"Revolutions per minute|fr|Tours par minute|de|Umdrehungen pro Minute|kt|.b.Revolutions per minute.e."},
    {38, u"Hz|fr|Hz|de|Hz|kt|.b.Hz.e.", u"Hertz|fr|Hertz|de|Hertz|kt|.b.Hertz.e."},
    {56, u"uS|fr|µS|de|µS|kt|.b.uS.e.", u"Microsiemens|fr|Microsiemens|de|Mikrosiemens|kt|.b.Microsiemens.e."},
    {57, u"%|fr|%|de|%|kt|.b.%.e.", u"Percent|fr|Pourcentage|de|Prozent|kt|.b.Percent.e."},
    {59, u"pH|fr|pH|de|pH|kt|.b.pH.e.", u"pH|fr|pH|de|pH|kt|.b.pH.e."},
    {66, u"mS/cm|fr|mS/cm|de|mS/cm|kt|.b.mS/cm.e.", u"Millisiemens per centimeter|fr|Millisiemens par centimètre|de|Millisiemens pro Zentimeter|kt|.b.Millisiemens per centimeter.e."},
    {67, u"uS/cm|fr|µS/cm|de|µS/cm|kt|.b.uS/cm.e.", u"Microsiemens per centimeter|fr|Microsiemens par centimètre|de|Mikrosiemens pro Zentimeter|kt|.b.Microsiemens per centimeter.e."},
    {68, u"N|fr|N|de|N|kt|.b.N.e.", u"Newtons|fr|Newtons|de|Newton|kt|.b.Newtons.e."},
    {101, u"degBrix|fr|°Brix|de|°Brix|kt|.b.degBrix.e.", u"Degrees Brix|fr|Degrés Brix|de|Grad Brix|kt|.b.Degrees Brix.e."},
    {105, u"% sol/wt|fr|% sol/pds|de|% Fest/Gew|kt|.b.% sol/wt.e.", u"Percent solids per weight|fr|Pourcentage de solides en poids|de|Prozent Feststoff pro Gewicht|kt|.b.Percent solids per weight.e."},
    {106, u"% sol/vol|fr|% sol/vol|de|% Fest/Vol|kt|.b.% sol/vol.e.", u"Percent solids per volume|fr|Pourcentage de solides en volume|de|Prozent Feststoff pro Volumen|kt|.b.Percent solids per volume.e."},
    {107, u"degBall|fr|°Balling|de|°Balling|kt|.b.degBall.e.", u"Degrees Balling|fr|Degrés Balling|de|Grad Balling|kt|.b.Degrees Balling.e."},
    {108, u"proof/vol|fr|proof/vol|de|Proof/Vol|kt|.b.proof/vol.e.", u"Proof per volume|fr|Titre alcoométrique en volume|de|Proof pro Volumen|kt|.b.Proof per volume.e."},
    {109, u"proof/mass|fr|proof/masse|de|Proof/Masse|kt|.b.proof/mass.e.", u"Proof per mass|fr|Titre alcoométrique en masse|de|Proof pro Masse|kt|.b.Proof per mass.e."},
    {139, u"ppm|fr|ppm|de|ppm|kt|.b.ppm.e.", u"Parts per million|fr|Parties par million|de|Teile pro Million|kt|.b.Parts per million.e."},
    {143, u"deg|fr|°|de|°|kt|.b.deg.e.", u"Degrees|fr|Degrés|de|Grad|kt|.b.Degrees.e."},
    {144, u"rad|fr|rad|de|rad|kt|.b.rad.e.", u"Radians|fr|Radians|de|Radiant|kt|.b.Radians.e."},
    {148, u"% Cs|fr|% consist|de|% Konsist|kt|.b.% Cs.e.", u"Percent consistency|fr|Pourcentage de consistance|de|Prozent Konsistenz|kt|.b.Percent consistency.e."},
    {149, u"vol%|fr|% vol|de|Vol%|kt|.b.vol%.e.", u"Volume percent|fr|Pourcentage en volume|de|Volumenprozent|kt|.b.Volume percent.e."},
    {154, u"mL/L|fr|ml/l|de|ml/l|kt|.b.mL/L.e.", u"Milliliters per liter|fr|Millilitres par litre|de|Milliliter pro Liter|kt|.b.Milliliters per liter.e."},
    {155, u"uL/L|fr|µl/l|de|µl/l|kt|.b.uL/L.e.", u"Microliters per liter|fr|Microlitres par litre|de|Mikroliter pro Liter|kt|.b.Microliters per liter.e."},
    {161, u"% LEL|fr|% LIE|de|% UEG|kt|.b.% LEL.e.", u"Percent lower explosion level|fr|Pourcentage de la limite inférieure d'explosivité|de|Prozent der unteren Explosionsgrenze|kt|.b.Percent lower explosion level.e."},
    {169, u"ppb|fr|ppb|de|ppb|kt|.b.ppb.e.", u"Parts per billion|fr|Parties par milliard|de|Teile pro Milliarde|kt|.b.Parts per billion.e."},
    {150, u"% stm qual|fr|% titre vap|de|% Dampfqual|kt|.b.% stm qual.e.", u"Percent steam quality|fr|Pourcentage de titre de vapeur|de|Prozent Dampfqualität|kt|.b.Percent steam quality.e."},
    {151, u"ftin16|fr|pi po16|de|ftin16|kt|.b.ftin16.e.", u"Feet, inches and sixteenths|fr|Pieds, pouces et seizièmes|de|Fuß, Zoll und Sechzehntel|kt|.b.Feet, inches and sixteenths.e."},
    {152, u"Cuft/lb|fr|pi³/lb|de|ft³/lb|kt|.b.Cuft/lb.e.", u"Cubic feet per pound|fr|Pieds cubes par livre|de|Kubikfuß pro Pfund|kt|.b.Cubic feet per pound.e."},
    {153, u"pF|fr|pF|de|pF|kt|.b.pF.e.", u"Picofarads|fr|Picofarads|de|Picofarad|kt|.b.Picofarads.e."},
    {160, u"% Plato|fr|% Plato|de|% Plato|kt|.b.% Plato.e.", u"Percent Plato|fr|Pourcentage Plato|de|Prozent Plato|kt|.b.Percent Plato.e."},
    {250, u"Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai"},
    {251, u"None|fr|Néant|de|Kein|kt|nasi"},
    {252, u"Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn"},
    {253, u"Spcl|fr|Spécial|de|Sonder|kt|supesyaru"},
};

// The codes are sparse: 0, 1, 239 and then the four shared ones from 250 to 253. The upper limit
// of 253 in the alarm_selection_code row therefore bounds the range but does not mean that every
// value below it has a text; 100, for example, is inside the limit and has no entry. The first
// text of an entry is the abbreviated one for narrow displays, and the second, where present, is
// the full wording. The entry for 239 needs both, as its short text is cut in several languages.
constexpr EnumItem kAlarmSelectionCodes[] = {
    {0, u"Hi|fr|Haut|de|Hoch", u"High|fr|Haut|de|Hoch|kt|hai"},
    {1, u"Lo|fr|Bas|de|Tief", u"Low|fr|Bas|de|Tief|kt|ro-"},
    {239, u"Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn ho-rudoti",
     u"Hold Last Output Value|fr|Figer la dernière valeur de sortie|de|Letzten Ausgangswert halten|kt|saisyuu syuturyokuti ho-rudo"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

// The only entry is keyed by kManufacturerCode, and the company_identification_code row passes the
// same constant as its upper limit, so the two change together when the constant does. The text is
// kept apart from kManufacturers because it carries a kt segment with its markers, while that
// table has one plain text. A new name has to be entered in both.
constexpr EnumItem kCompanyIdentificationCodes[] = {
    {kManufacturerCode, u"Varnholt|kt|.b.Varnholt.e."},
};

// The short texts answer yes or no, and the long ones say what the answer refers to, so they
// belong together when one is changed. This is the general code table behind the
// write_protect_code row, with the four shared codes and a limit of 253. The write_protect row
// that reads the device's actual state does not use it: it takes kWriteProtectModes, which knows 0
// and 1 only.
constexpr EnumItem kWriteProtectCodes[] = {
    {0, u"No|fr|Non|de|Nein|kt|.b.No.e.",
     u"Not Write Protected|fr|Non protégé en écriture|de|Nicht schreibgeschützt|kt|kakikomi purotekuto nasi"},
    {1, u"Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
     u"Write Protected|fr|Protégé en écriture|de|Schreibgeschützt|kt|kakikomi purotekuto ari"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

// The values are single bits, though the table is written as a plain enumeration. The device_flags
// row refers to it by the name flag_assignment and treats the values as bits, so a reading of 5
// means 4 + 1: a protocol bridge with more than one sensor. A new flag has to be a power of two
// for that to work. Mind the commas: in the entry for 2 the two literals have none between them
// and form one label, whereas the comma in the entry for 1 ends the label and starts the long
// text.
constexpr EnumItem kFlagAssignments[] = {
    {1, u"Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu",
     u"Multi Sensor Field Device- The field device has more than one sensor."
     u"|fr|Instrument multicapteur- L'instrument possède plusieurs capteurs."
     u"|de|Mehrsensorengerät- Das Feldgerät hat mehr als einen Sensor."
     u"|kt|marutisennsa- fwi-rudodebaisu - fwi-rudodebaisuha hukusuuno sennsa-wo motimasu."},
    {2, u"Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung benöt."
        u"|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto"},
    {4, u"Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi debaisu"},
};

// Codes 4 and 5 have no entry, and the special case is 6 here and not the 253 of the other tables,
// so kSpecial cannot be used. The physical_signaling_code row takes only the first three codes
// from this table, by naming its row and listing the values in kPhysicalSignalingValues.
// Renumbering or removing 0, 1 or 2 would leave that list pointing at codes without a text. The
// limit of 6 in the physical_signaling_codes row is the highest code listed.
constexpr EnumItem kPhysicalSignalingCodes[] = {
    {0, u"Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 .e.dennryuu"},
    {1, u"Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 .e.dennatu"},
    {2, u"RS-485|fr|RS 485|kt|.b.RS-485.e."},
    {3, u"RS-232|fr|RS 232|de|RS-232|kt|.b.RS-232.e.",
     u"Standards designation.|fr|Désignation standard.|de|Standard Schnittstelle.|kt|hyouzyunn meisyou"},
    {6, u"Spcl|fr|Spécial|de|Sonder|kt|supesyaru"},
};

// A stand-alone list with one choice, for the dummy_unit row. Its limit is 251, the same number as
// the code, so the two have to be changed together. The text begins with an explicit English tag,
// unlike the shared entry of the same code, whose first segment has no tag and is followed by
// French, German and kt segments.
constexpr EnumItem kDummyUnits[] = {
    {251, u"|en|None"},
};

// ---- Identification, configuration and protocol data

constexpr Text kSecondaryVariableCodeHelp =
    u"Secondary Index into Dynamic Variables Array- Device variable code mapped to the secondary variable."
    u"|fr|Index secondaire dans le tableau des variables dynamiques- Code de la variable d'instrument affectée à la variable secondaire."
    u"|de|Zweiter Index im Feld der dynamischen Variablen- Code der Gerätevariablen, die der zweiten Variablen zugeordnet ist.";
// The three literals join into one text with nothing inserted between them, so the |fr| and |de|
// tags at their starts are what separates the languages; losing one would run two languages
// together. The first segment has no tag because it is the default. The words before the hyphen
// serve as a title for the explanation after it. The tertiary_variable_code row shows this text,
// and its value is an index into the array named transmitter_variables, not a measured value.
constexpr Text kTertiaryVariableCodeHelp =
    u"Tertiary Index into Dynamic Variables Array- Device variable code mapped to the tertiary variable."
    u"|fr|Index tertiaire dans le tableau des variables dynamiques- Code de la variable d'instrument affectée à la variable tertiaire."
    u"|de|Dritter Index im Feld der dynamischen Variablen- Code der Gerätevariablen, die der dritten Variablen zugeordnet ist.";
// Belongs to the last of the three mapping rows. The secondary, tertiary and fourth variable code
// share class kHart and the type index(1, "transmitter_variables"), and differ only in name, help
// and label, so a change to the array name has to be made in three places. The primary variable
// has no such row in this table. Like the two texts before it, this one has no kt segment, whereas
// the help of transfer_function does.
constexpr Text kFourthVariableCodeHelp =
    u"Fourth Index into Dynamic Variables Array- Device variable code mapped to the fourth variable."
    u"|fr|Quatrième index dans le tableau des variables dynamiques- Code de la variable d'instrument affectée à la quatrième variable."
    u"|de|Vierter Index im Feld der dynamischen Variablen- Code der Gerätevariablen, die der vierten Variablen zugeordnet ist.";

// Only kSpecial is taken from the shared entries, so 250, 251 and 252 have no text in this table
// although they lie below the row's limit of 253. The transfer_function row is read-only and
// belongs to the analog output class: it tells how the output follows the primary variable, and
// the user cannot switch between linear and square root through it. Adding a function needs no new
// limit as long as its code stays below 253.
constexpr EnumItem kTransferFunctions[] = {
    {0, u"Linear|fr|Linéaire|de|Linear|kt|rinia"},
    {1, u"Sq root|fr|Racine carrée|de|Radiziert|kt|sukuwhea ru-to"},
    kSpecial,
};

// Two rows share this table: manufacturer_id and private_label_distributor. An edit made for one
// of them therefore shows up in the other. Both also pass kManufacturerCode as the upper limit, so
// a second entry with a higher code, for a distributor that is not the manufacturer for instance,
// would need a new limit as well. The rows differ in what follows a read: manufacturer_id names
// the action update_online_status, and the distributor row names none.
constexpr EnumItem kManufacturers[] = {
    {kManufacturerCode, u"Varnholt"},
};

// One device type is known, and kDeviceTypeCode is both its code and the upper limit in the
// device_type row. The row is read-only because the type is a property of the device. Supporting
// another type takes a new entry here and, if its code is higher, a new limit there; changing the
// constant alone replaces the type instead of adding one.
constexpr EnumItem kDeviceTypes[] = {
    {kDeviceTypeCode, u"|en|MORANTA40"},
};

// Selects what physical_signaling_code may show. The row passes no texts of its own, only the name
// physical_signaling_codes and this list, so the values have to exist in that table, and the name
// has to match the row spelled that way. Codes 3 and 6 are left out. The limit of 2 in the row is
// the highest value here: allowing 3, for RS-232, would mean adding it to the list and raising the
// limit to 3.
constexpr LONG kPhysicalSignalingValues[] = {0, 1, 2};
// The counterpart for device_flags, with bits instead of codes, taken from the row named
// flag_assignment. The limit in that row is 4, the highest single bit, and not 7, the sum of the
// three. A reading of 7 is still meaningful, as it means that all three flags are set. A fourth
// flag would be 8 and would have to be added to kFlagAssignments, to this list and to the limit.
constexpr LONG kDeviceFlagBits[] = {1, 2, 4};

// Used by the write_protect row, which only reports the state: its handling is kRead, so the
// protection cannot be switched by writing this variable. The texts come in the order English,
// German, French, Italian, as in its label, and not in the default, French, German, kt order of
// the standard texts. There are no entries for 250 to 253 because the row's limit is 1.
constexpr EnumItem kWriteProtectModes[] = {
    {0, u"|en|OFF|de|AUS|fr|ARRET|it|INATTIVO"},
    {1, u"|en|ON|de|EIN|fr|MARCHE|it|ATTIVO"},
};

// ---- Status data

constexpr EnumItem kResponseCodes[] = {
    {0, u"Success|fr|Succès|de|Erfolg|kt|seikou"},
};

// Bits combine, so a value of 24 is 16 + 8 and reports a framing error together with a
// longitudinal parity error. Bits 1 and 4 have no text. In HART this byte is shared with the
// command response code, and the bit 128 says that it holds communication errors; that bit is a
// marker and not an error of its own, so it is not listed, and the comm_status row has 64 as its
// highest bit. The response codes have their own row and table. The five entries carry the same
// status(0, 9).
constexpr BitItem kCommStatusBits[] = {
    {2, u"Buffer overflow|fr|Débordement tampon|de|Pufferüberlauf|kt|baltufwa- o-ba-huro-", status(0, 9)},
    {8, u"Longitudinal parity error|fr|Erreur parité longitudinale|de|Längsparitätsfehler", status(0, 9)},
    {16, u"Framing error|fr|Erreur trame|de|Formfehler|kt|hure-mu era-", status(0, 9)},
    {32, u"Overrun error|fr|Erreur cadence|de|Ueberlauffehler|kt|o-ba-rann era-", status(0, 9)},
    {64, u"Vertical parity error|fr|Erreur parité verticale|de|Vertikalparitätsfehl", status(0, 9)},
};

// Covers the eight bits of the HART device status, listed from the lowest up, the reverse of the
// device-specific bytes below. The first four give an OutputClass, which comes after the status in
// an entry, so the empty braces keep the status position free; without them the OutputClass would
// land in the wrong place. The last two of these four have the same first number, 2, but swapped
// flags, as one is for an output at its limits and the other for a fixed output. A value of 72 is
// 64 + 8: configuration changed and output 1 fixed. Bit 16 points to further status.
constexpr BitItem kDeviceStatusBits[] = {
    {1,
     u"Process applied to the primary variable is outside the operating limits of the field device"
     u"|fr|Le procédé appliqué à la variable primaire est hors des limites de fonctionnement de l'instrument"
     u"|de|Prozess an der Hauptvariablen außerhalb der Betriebsgrenzen des Feldgeräts"
     u"|kt|itizi hennsuuno purosesuga fwi-rudodebaisuno dousa gennkai gaidesu",
     {}, OutputClass{0, false, true}},
    {2,
     u"Process applied to the non-primary variable is outside the operating limits of the field device"
     u"|fr|Le procédé appliqué à une variable non primaire est hors des limites de fonctionnement de l'instrument"
     u"|de|Prozess an einer Nebenvariablen außerhalb der Betriebsgrenzen des Feldgeräts"
     u"|kt|itizi hennsuu igaino purosesuga fwi-rudodebaisuno dousa gennkai gaidesu",
     {}, OutputClass{0, false, true}},
    {4,
     u"Analog output 1 and its digital representation are outside the operating range limits, and not responding to input"
     u"|fr|La sortie analogique 1 et sa représentation numérique sont hors des limites de la plage de fonctionnement et ne suivent plus l'entrée"
     u"|de|Analogausgang 1 und sein Digitalwert sind außerhalb des Betriebsbereichs und folgen dem Eingang nicht"
     u"|kt|anarogu syuturyoku 1 to sono dezitarutiga dousa hanni gaide, nyuuryokuni outousimasenn",
     {}, OutputClass{2, false, true}},
    {8,
     u"Analog output 1 and its digital representation are in fixed mode, and not responsive to input changes"
     u"|fr|La sortie analogique 1 et sa représentation numérique sont en mode fixe et ne suivent pas les variations de l'entrée"
     u"|de|Analogausgang 1 und sein Digitalwert sind im Festwertmodus und folgen Eingangsänderungen nicht"
     u"|kt|anarogu syuturyoku 1 to sono dezitarutiga koteimo-dode, nyuuryoku hennkani outousimasenn",
     {}, OutputClass{2, true, false}},
    {16,
     u"Field device has more status available"
     u"|fr|L'instrument dispose d'autres informations d'état"
     u"|de|Weitere Statusinformationen im Feldgerät verfügbar"
     u"|kt|fwi-rudodebaisuni sarani sutetasu zyouhouga arimasu",
     status(13)},
    {32,
     u"A reset or self test of the field device has occurred, or power has been removed and reapplied"
     u"|fr|Une réinitialisation ou un autotest de l'instrument a eu lieu, ou l'alimentation a été coupée puis rétablie"
     u"|de|Reset oder Selbsttest des Feldgeräts ist erfolgt, oder die Versorgung wurde aus- und wieder eingeschaltet"
     u"|kt|fwi-rudodebaisuno risetto matawa zikosinndannga okonawaretaka, denngennga saitounyuu saremasita",
     status(5)},
    {64,
     u"A modification has been made to the configuration of the field device"
     u"|fr|La configuration de l'instrument a été modifiée"
     u"|de|Die Konfiguration des Feldgeräts wurde geändert"
     u"|kt|fwi-rudodebaisuno setteiga hennkou saremasita",
     status(5, 15)},
    {128,
     u"Field device has malfunctioned due to a hardware error or failure"
     u"|fr|L'instrument est défaillant suite à une erreur ou une panne matérielle"
     u"|de|Fehlfunktion des Feldgeräts durch Hardwarefehler oder -ausfall"
     u"|kt|ha-dowhea era- matawa kosyouniyori fwi-rudodebaisuga sadou hizyoudesu",
     status(13)},
};

// Device-specific status bytes, entries from the highest bit down.
constexpr BitItem kStatusByte0[] = {
    {128, u"|en|COM HW-ROM/RAM", status(0)}, {64, u"|en|COM SW-EEPROM", status(1)},
    {32, u"|en|COM HW-EEPROM", status(0)}, {16, u"|en|AMP SW-ROM/RAM", status(1)},
    {8, u"|en|AMP HW-ROM/RAM", status(0)}, {4, u"|en|AMP SW-EEPROM", status(1)}, {2, u"|en|AMP HW-EEPROM", status(0)},
    {1, u"|en|CRITICAL FAIL", status(0)},
};

// Entries are listed from the high bit down, but related conditions count upward and run on from
// byte to byte. The group of COM memory errors shows it: COM HW-ROM/RAM is bit 128 of byte 0, and
// its software partner is bit 1 here. Texts that name a software fault (SW) carry status(1), and
// the others in this byte carry status(0). A value of 5 is 4 + 1 and means SENSOR SW-DAT together
// with COM SW-ROM/RAM. A text moved to another bit would be shown for the wrong fault.
constexpr BitItem kStatusByte1[] = {
    {128, u"|en|HW-0 SUBMODUL", status(0)}, {64, u"|en|HW-COMMODUL", status(0)}, {32, u"|en|A/C COMPATIB", status(0)},
    {16, u"|en|TRANSM SW-DAT", status(1)}, {8, u"|en|TRANSM HW-DAT", status(0)}, {4, u"|en|SENSOR SW-DAT", status(1)},
    {2, u"|en|SENSOR HW-DAT", status(0)}, {1, u"|en|COM SW-ROM/RAM", status(1)},
};

// Bit 1 continues the submodule group whose first member is bit 128 of byte 1. The sensor faults
// follow in threes, a text ending in 90 and then the CH1 93 and CH2 93 variants: bits 2, 4 and 8
// for DOWN, and 16, 32 and 64 for UP. Bit 128 starts a third such group, for an incompatible
// sensor, whose two channel variants are bits 1 and 2 of byte 3. A value of 36 is 32 + 4: SENSOR
// UP CH1 93 and SENSOR DOWN CH1 93. The eight entries carry status(0).
constexpr BitItem kStatusByte2[] = {
    {128, u"|en|SENSOR INCOMPATIBLE 90", status(0)}, {64, u"|en|SENSOR UP CH2 93", status(0)},
    {32, u"|en|SENSOR UP CH1 93", status(0)}, {16, u"|en|SENSOR UP 90", status(0)},
    {8, u"|en|SENSOR DOWN CH2 93", status(0)}, {4, u"|en|SENSOR DOWN CH1 93", status(0)},
    {2, u"|en|SENSOR DOWN 90", status(0)}, {1, u"|en|HW-1SUBMODUL", status(0)},
};

// Several kinds of condition meet in this byte, so the status differs from entry to entry. A
// missing or faulty part has status(0), the checksum of the totalizer has status(1), and loading
// or saving T-DAT has status(7). A value of 192 is 128 + 64, the two T-DAT transfers, and a value
// of 32 says that the T-DAT hardware is not there. The text A/C COMPATIB also stands at bit 32 of
// byte 1, so a message with this wording does not tell which of the two bytes it came from.
constexpr BitItem kStatusByte3[] = {
    {128, u"|en|SAVE T-DAT", status(7)}, {64, u"|en|LOAD T-DAT", status(7)}, {32, u"|en|T-DAT NO HW", status(0)},
    {16, u"|en|A/C COMPATIB", status(0)}, {8, u"|en|CHECKSUM TOT.", status(1)}, {4, u"|en|GAIN ERROR AMP", status(0)},
    {2, u"|en|SENSOR INCOMPATIBLE CH2 93", status(0)}, {1, u"|en|SENSOR INCOMPATIBLE CH1 93", status(0)},
};

// The three lowest bits repeat for S-DAT what the three highest of byte 3 say for T-DAT: no
// hardware at 1, load at 2 and save at 4, with the same split into status(0) for the hardware and
// status(7) for the two transfers. From bit 8 up come communication and supply faults, which again
// carry status(0). A value of 72 is 64 + 8: POWER BRK.DWN. together with COMMUNIC. AMP.
constexpr BitItem kStatusByte4[] = {
    {128, u"|en|REF.VOLT COM", status(0)}, {64, u"|en|POWER BRK.DWN.", status(0)},
    {32, u"|en|COMMUNIC I/O", status(0)}, {16, u"|en|COMMUNIC I/O", status(0)}, {8, u"|en|COMMUNIC. AMP", status(0)},
    {4, u"|en|SAVE S-DAT", status(7)}, {2, u"|en|LOAD S-DAT", status(7)}, {1, u"|en|S-DAT NO HW", status(0)},
};

// Bits 2 to 64 are voltage faults in three pairs, for power supply, amplifier and communication,
// with the low voltage on the smaller bit of a pair and the high voltage on the larger. A value of
// 6 is 4 + 2 and reports both voltages of the power supply. Bit 128 belongs to another group: it
// is the first of the STACK messages, which fill the next byte and end at bit 4 of byte 7. It is
// also the one entry here with status(7, 9), while the hardware faults have status(0).
constexpr BitItem kStatusByte5[] = {
    {128, u"|en|STACK CURR 1", status(7, 9)}, {64, u"|en|H-VOLT COMMUNIC.", status(0)},
    {32, u"|en|L-VOLT COMMUNIC.", status(0)}, {16, u"|en|H-VOLT AMPLIFIER", status(0)},
    {8, u"|en|L-VOLT AMPLIFIER", status(0)}, {4, u"|en|H-VOLT P-SUPP", status(0)},
    {2, u"|en|L-VOLT P-SUPP", status(0)}, {1, u"|en|TOL.COIL CURR.", status(0)},
};

// The channel number in a text grows with the bit. The current outputs started with STACK CURR 1
// at bit 128 of byte 5, so this byte begins with output 2 at bit 1 and reaches output 4 at bit 4.
// The frequency outputs 1 to 4 take bits 8 to 64, and the pulse outputs begin at 128 and go on in
// byte 7. A value of 12 is 8 + 4: frequency output 1 and current output 4. The entries share
// status(7, 9).
constexpr BitItem kStatusByte6[] = {
    {128, u"|en|STACK PULSE 1", status(7, 9)}, {64, u"|en|STACK FREQ.OUT4", status(7, 9)},
    {32, u"|en|STACK FREQ.OUT3", status(7, 9)}, {16, u"|en|STACK FREQ.OUT2", status(7, 9)},
    {8, u"|en|STACK FREQ.OUT1", status(7, 9)}, {4, u"|en|STACK CURR.OUT4", status(7, 9)},
    {2, u"|en|STACK CURR.OUT3", status(7, 9)}, {1, u"|en|STACK CURR.OUT2", status(7, 9)},
};

// Bits 1, 2 and 4 finish the STACK messages with pulse outputs 2 to 4; from bit 8 on the byte
// reports RANGE conditions, again in the order current, frequency, pulse. Only the current outputs
// fit here as a whole, on bits 8 to 64, and frequency output 1 at 128 is continued in byte 8. A
// value of 136 is 128 + 8 and means RANGE FREQ 1 and RANGE CURR 1, so two different kinds of
// output with the same number.
constexpr BitItem kStatusByte7[] = {
    {128, u"|en|RANGE FREQ 1", status(7, 9)}, {64, u"|en|RANGE CURR 4", status(7, 9)},
    {32, u"|en|RANGE CURR 3", status(7, 9)}, {16, u"|en|RANGE CURR 2", status(7, 9)},
    {8, u"|en|RANGE CURR 1", status(7, 9)}, {4, u"|en|STACK PULSE 4", status(7, 9)},
    {2, u"|en|STACK PULSE 3", status(7, 9)}, {1, u"|en|STACK PULSE 2", status(7, 9)},
};

// Completes the RANGE messages: frequency outputs 2 to 4 on bits 1, 2 and 4, and pulse outputs 1
// to 4 on bits 8 to 64. The position of a pulse output follows from its number: output 1 is 8, and
// each further one doubles it, so output 3 is 32. Bit 128 stands apart from these and reports a
// totalizer overflow. Status(7, 9) applies to the whole byte, the overflow included.
constexpr BitItem kStatusByte8[] = {
    {128, u"|en|TOT. OVERFLOW", status(7, 9)}, {64, u"|en|RANGE PULSE 4", status(7, 9)},
    {32, u"|en|RANGE PULSE 3", status(7, 9)}, {16, u"|en|RANGE PULSE 2", status(7, 9)},
    {8, u"|en|RANGE PULSE 1", status(7, 9)}, {4, u"|en|RANGE FREQ 4", status(7, 9)},
    {2, u"|en|RANGE FREQ 3", status(7, 9)}, {1, u"|en|RANGE FREQ 2", status(7, 9)},
};

// Limits of the measurement come in pairs with the lower limit on the smaller bit: frequency at 1
// and 2, fluid temperature at 4 and 8, and carrier temperature at 16 and 32. A value of 40 is 32 +
// 8: both temperatures are above their maximum. The two highest bits are of another kind, a
// defective inlet or outlet sensor, and have status(0) like the hardware faults. The temperature
// entries add a 2 to their status, which the frequency limits do not have.
constexpr BitItem kStatusByte9[] = {
    {128, u"|en|OUTL.SENS.DEF.", status(0)}, {64, u"|en|INL.SENS.DEF.", status(0)},
    {32, u"|en|CARR.TEMP.MAX", status(7, 2, 9)}, {16, u"|en|CARR.TEMP.MIN", status(7, 2, 9)},
    {8, u"|en|FLUIDTEMP. MAX", status(7, 2, 9)}, {4, u"|en|FLUIDTEMP. MIN", status(2, 7)},
    {2, u"|en|UPP.FREQ. LIMIT", status(7, 9)}, {1, u"|en|LOW.FREQ. LIMIT", status(7, 9)},
};

// Faults of the signal path fill bits 1 to 64 with status(0). The weak-signal texts follow the
// same three-way pattern as the sensor faults in byte 2: 16 for the 90 text, then 32 and 64 for
// CH1 93 and CH2 93, so a value of 96 means that both channels are affected. Bit 128 reports the
// state of the pipe and not a fault in the electronics, and has status(7, 9). The text EMPTY PIPE
// returns at bit 1 of byte 19 with the same status, so the wording alone does not identify the
// bit.
constexpr BitItem kStatusByte10[] = {
    {128, u"|en|EMPTY PIPE", status(7, 9)}, {64, u"|en|SIGNAL TOO LOW CH2 93", status(0)},
    {32, u"|en|SIGNAL TOO LOW CH1 93", status(0)}, {16, u"|en|SIGNAL TOO LOW 90", status(0)},
    {8, u"|en|COMMUNIC. DSP", status(0)}, {4, u"|en|AMP.FAULT CH3", status(0)}, {2, u"|en|AMP.FAULT CH2", status(0)},
    {1, u"|en|SEN.ASY.EXCEED", status(0)},
};

// An adjustment that failed is told apart by its status: the two NOT OK entries, at bits 2 and 4,
// have status(6, 9), and the remaining six have status(7, 9). The four EPD messages lie next to
// each other on bits 4 to 32, so a value of 20, which is 16 + 4, says that the adjustment failed
// and that full and empty were found equal. BATCH TIME at bit 64 occurs once more in byte 12, at
// bit 2.
constexpr BitItem kStatusByte11[] = {
    {128, u"|en|BATCH QUANTITY", status(7, 9)}, {64, u"|en|BATCH TIME", status(7, 9)},
    {32, u"|en|EPD FULL?EMPTY", status(7, 9)}, {16, u"|en|EPD FULL=EMPTY", status(7, 9)},
    {8, u"|en|EPD FAILURE", status(7, 9)}, {4, u"|en|EPD ADJ. NOT OK", status(6, 9)},
    {2, u"|en|ZERO ADJ. NOT OK", status(6, 9)}, {1, u"|en|FLOW RANGE", status(7, 9)},
};

// Six entries only: bits 4 and 8 have no text, so a value of 12 would match nothing in this list.
// The row still passes 128 as its highest bit, because that argument is the top bit in use and not
// the number of entries. The sound velocity range has the usual three texts on bits 16, 32 and 64.
// DOWNLOAD ACTIVE at 128 has its partner, UPLOAD ACTIVE, at bit 1 of the next byte.
constexpr BitItem kStatusByte12[] = {
    {128, u"|en|DOWNLOAD ACTIVE", status(7, 9)}, {64, u"|en|SOUND VELOC.RANGE CH2 93", status(7, 9)},
    {32, u"|en|SOUND VELOC.RANGE CH1 93", status(7, 9)}, {16, u"|en|SOUND VELOC.RANGE 90", status(7, 9)},
    {2, u"|en|BATCH TIME", status(7, 9)}, {1, u"|en|PROGRESS NOTE", status(7, 9)},
};

// Mixes activities with limits of the oscillation: bits 1 to 16 tell what is going on, such as an
// upload, an adjustment or a batch, and bits 32 to 128 concern the measuring tube and its gain.
// They have the same status(7, 9), so this value does not separate the two kinds; the text has to.
// A value of 65 is 64 + 1: the tube does not oscillate while an upload is active.
constexpr BitItem kStatusByte13[] = {
    {128, u"|en|GAIN RED.IMPOS", status(7, 9)}, {64, u"|en|TUBE NOT OSC.", status(7, 9)},
    {32, u"|en|OSC.AMP.LIM.", status(7, 9)}, {16, u"|en|BATCH RUNNING", status(7, 9)},
    {8, u"|en|BATCH HOLD", status(7, 9)}, {4, u"|en|BATCH RUNNING", status(7, 9)},
    {2, u"|en|EPD ADJ.RUNNING", status(7, 9)}, {1, u"|en|UPLOAD ACTIVE", status(7, 9)},
};

// Normal operating states, not faults: initialization on bits 1 to 4 and positive zero return on
// bits 8 to 64. Zero return has one entry more than the usual three, since both channels together
// have a bit of their own. That state is therefore expected as 64, and not as 48, which would be
// the two channel bits 32 and 16 set side by side. Bit 128 opens the long run of simulation
// messages, which extends to byte 18.
constexpr BitItem kStatusByte14[] = {
    {128, u"|en|SIM.CURR.OUT 1", status(7, 9)}, {64, u"|en|POS.ZERO-RET.CH1&CH2 93", status(7, 9)},
    {32, u"|en|POS.ZERO-RET.CH2 93", status(7, 9)}, {16, u"|en|POS.ZERO-RET.CH1 93", status(7, 9)},
    {8, u"|en|POS.ZERO-RET.", status(7, 9)}, {4, u"|en|INITIALIZATION CH2 93", status(7, 9)},
    {2, u"|en|INITIALIZATION CH1 93", status(7, 9)}, {1, u"|en|INITIALIZATION 90", status(7, 9)},
};

// Simulation messages keep the order known from the STACK and RANGE groups: current, frequency,
// pulse. Current output 1 was the last bit of byte 14, so this byte starts with output 2 at bit 1.
// A value of 9 is 8 + 1 and means that frequency output 1 and current output 2 are simulated. The
// layout is bit for bit that of kStatusByte6, which helps when checking one against the other.
constexpr BitItem kStatusByte15[] = {
    {128, u"|en|SIM.PULSE 1", status(7, 9)}, {64, u"|en|SIM.FREQ.OUT 4", status(7, 9)},
    {32, u"|en|SIM.FREQ.OUT 3", status(7, 9)}, {16, u"|en|SIM.FREQ.OUT 2", status(7, 9)},
    {8, u"|en|SIM.FREQ.OUT 1", status(7, 9)}, {4, u"|en|SIM.CURR.OUT 4", status(7, 9)},
    {2, u"|en|SIM.CURR.OUT 3", status(7, 9)}, {1, u"|en|SIM.CURR.OUT 2", status(7, 9)},
};

// After pulse outputs 2 to 4 come two groups with similar names. SIM.STAT.OUT 1 to 4 take bits 8
// to 64, and SIM.STAT./REL.OUT starts at 128 and continues with 2 to 4 in byte 17. Number 1 of the
// first group is thus 8 and number 1 of the second is 128, and a value of 136 means both. The two
// texts must not be merged, since they belong to different bits.
constexpr BitItem kStatusByte16[] = {
    {128, u"|en|SIM.STAT./REL.OUT 1", status(7, 9)}, {64, u"|en|SIM.STAT.OUT 4", status(7, 9)},
    {32, u"|en|SIM.STAT.OUT 3", status(7, 9)}, {16, u"|en|SIM.STAT.OUT 2", status(7, 9)},
    {8, u"|en|SIM.STAT.OUT 1", status(7, 9)}, {4, u"|en|SIM.PULSE 4", status(7, 9)},
    {2, u"|en|SIM.PULSE 3", status(7, 9)}, {1, u"|en|SIM.PULSE 2", status(7, 9)},
};

// Crosses from simulated outputs to simulated inputs: bits 1, 2 and 4 finish the status and relay
// outputs, bits 8 to 64 are current inputs 1 to 4, and 128 is status input 1. A value of 68 is 64
// + 4: current input 4 and status or relay output 4. The entries carry the same status(7, 9) as
// the simulated outputs in the bytes before.
constexpr BitItem kStatusByte17[] = {
    {128, u"|en|SIM.STATUS.IN 1", status(7, 9)}, {64, u"|en|SIM.CURR.IN 4", status(7, 9)},
    {32, u"|en|SIM.CURR.IN 3", status(7, 9)}, {16, u"|en|SIM.CURR.IN 2", status(7, 9)},
    {8, u"|en|SIM.CURR.IN 1", status(7, 9)}, {4, u"|en|SIM.STAT./REL.OUT 4", status(7, 9)},
    {2, u"|en|SIM.STAT./REL.OUT 3", status(7, 9)}, {1, u"|en|SIM.STAT./REL.OUT 2", status(7, 9)},
};

// Ends the simulation messages that began at bit 128 of byte 14. Status inputs 2 to 4 come first,
// then simulations that concern the device as a whole: failsafe behaviour, the measurand and the
// mass flow. The two channel entries at 64 and 128 differ from the rest in having status(1, 7) in
// place of status(7, 9). A value of 24 is 16 + 8: SIM.MEASURAND 90 and SIM.FAILSAFE.
constexpr BitItem kStatusByte18[] = {
    {128, u"|en|SIM.MEASUR.CH2", status(1, 7)}, {64, u"|en|SIM.MEASUR.CH1", status(1, 7)},
    {32, u"|en|SIM.MASSFLOW", status(7, 9)}, {16, u"|en|SIM.MEASURAND 90", status(7, 9)},
    {8, u"|en|SIM.FAILSAFE", status(7, 9)}, {4, u"|en|SIM.STATUS.IN 4", status(7, 9)},
    {2, u"|en|SIM.STATUS.IN 3", status(7, 9)}, {1, u"|en|SIM.STATUS.IN 2", status(7, 9)},
};

// Process conditions and limits. FLUID INHOM. at bit 4 is the only entry with status(2); the
// others have status(7, 9). The noise limits at 8 and 16 count their channels from 0, as CH0 and
// CH1, while other bytes use CH1 and CH2, so the numbers in the texts cannot be compared across
// bytes. The deviation limits at 64 and 128 continue with three more at the start of byte 20.
constexpr BitItem kStatusByte19[] = {
    {128, u"|en|DENS.DEV. LIMIT", status(7, 9)}, {64, u"|en|M.FL.DEV. LIMIT", status(7, 9)},
    {32, u"|en|FLOW LIMIT", status(7, 9)}, {16, u"|en|NOISE LIM.CH1", status(7, 9)},
    {8, u"|en|NOISE LIM.CH0", status(7, 9)}, {4, u"|en|FLUID INHOM.", status(2)},
    {2, u"|en|EXC.CURR. LIMIT", status(7, 9)}, {1, u"|en|EMPTY PIPE", status(7, 9)},
};

// Bits 1, 2 and 4 complete the deviation limits from byte 19. The zero adjustment then takes three
// bits that describe its course: running at 16, failed at 32 and running for CH1 93 at 128, with
// further channel variants in byte 21. Only the failure has status(6, 9), the status used for
// failed adjustments in byte 11 too. A value of 65 is 64 + 1: a fluid measurement is running and
// the reference density deviation is over its limit.
constexpr BitItem kStatusByte20[] = {
    {128, u"|en|ZERO ADJ.RUNNING CH1 93", status(7, 9)}, {64, u"|en|MEAS.FLUID RUNNING", status(7, 9)},
    {32, u"|en|ZERO ADJ.NOT OK", status(6, 9)}, {16, u"|en|ZERO ADJ.RUNNING", status(7, 9)},
    {8, u"|en|EL.DYN.SENS. LIMIT", status(7, 9)}, {4, u"|en|T.DAMP.DEV. LIMIT", status(7, 9)},
    {2, u"|en|TEMP.DEV. LIMIT", status(7, 9)}, {1, u"|en|REF.D.DEV. LIMIT", status(7, 9)},
};

// For a zero adjustment, one channel, the other and both together have separate bits: CH2 running
// at 1 and both running at 2, then failed at 4, 8 and 16. CH1 running is missing from this list
// because it is bit 128 of byte 20. Wall thickness follows, with a measurement running at 32 and
// 64 and a calibration running at 128. The three NOT OK entries have status(6, 9), the running
// ones status(7, 9). A value of 16 means that the adjustment of both channels failed.
constexpr BitItem kStatusByte21[] = {
    {128, u"|en|WALL THICKNESS CALIBR.RUN CH1 93", status(7, 9)},
    {64, u"|en|WALL THICKNESS MEAS.RUN CH2 93", status(7, 9)},
    {32, u"|en|WALL THICKNESS MEAS.RUN CH1 93", status(7, 9)}, {16, u"|en|ZERO ADJ.CH1&CH2 NOT OK", status(6, 9)},
    {8, u"|en|ZERO ADJ.CH2 NOT OK", status(6, 9)}, {4, u"|en|ZERO ADJ.CH1 NOT OK", status(6, 9)},
    {2, u"|en|ZERO ADJ.RUNNING CH1&CH2 93", status(7, 9)}, {1, u"|en|ZERO ADJ.RUNNING CH2 93", status(7, 9)},
};

// Starts with the rest of the wall thickness calibration: running for CH2 at bit 1, and failed at
// 2 and 4 with status(6, 9). The deviation messages begin at bit 64 and continue through the next
// two bytes. They carry status(7) alone, as does the entry for the second module, while the two
// F-CHIP entries have status(7, 9). A value of 192 is 128 + 64: flow velocity and volume flow of
// channel 1 both deviate.
constexpr BitItem kStatusByte22[] = {
    {128, u"|en|DEV. FLOW VEL. CH1", status(7)}, {64, u"|en|DEV. VOL. FLOW CH1", status(7)},
    {32, u"|en|SW-F-CHIP", status(7, 9)}, {16, u"|en|HW-F-CHIP", status(7, 9)},
    {8, u"|en|2ND MODULE NO APP.", status(7)}, {4, u"|en|WALL THICKNESS CALIBR.CH2 NOT OK", status(6, 9)},
    {2, u"|en|WALL THICKNESS CALIBR.CH1 NOT OK", status(6, 9)},
    {1, u"|en|WALL THICKNESS CALIBR.RUN CH2 93", status(7, 9)},
};

// The deviations of channel 1 that began in byte 22 go on with bits 1 to 8, and channel 2 starts
// at bit 16 with the same order of quantities: volume flow, flow velocity, signal, sound velocity.
// The last two quantities of channel 2 no longer fit and move to byte 24. A channel is therefore
// spread over two bytes, and both have to be read to judge it. A value of 34 is 32 + 2: flow
// velocity of channel 2 and sound velocity of channel 1.
constexpr BitItem kStatusByte23[] = {
    {128, u"|en|DEV. SOUND VEL. CH2", status(7)}, {64, u"|en|DEV. SIGNAL CH2", status(7)},
    {32, u"|en|DEV. FLOW VEL. CH2", status(7)}, {16, u"|en|DEV. VOL. FLOW CH2", status(7)},
    {8, u"|en|DEV. CC.COEF. CH1", status(7)}, {4, u"|en|DEV. TRAN.TIME CH1", status(7)},
    {2, u"|en|DEV. SOUND VEL. CH1", status(7)}, {1, u"|en|DEV. SIGNAL CH1", status(7)},
};

// The last byte is only partly used. Bits 1 and 2 end the channel 2 deviations, and 4, 8 and 16
// report the averages. Its row passes 16 as the highest bit, where the other 24 rows pass 128. A
// new entry at 32 would need that argument raised as well. With the five bits set the value is 31.
// The entries carry status(7), as the deviations in the two bytes before do.
constexpr BitItem kStatusByte24[] = {
    {16, u"|en|DEV. AVG. SOUND VEL.", status(7)}, {8, u"|en|DEV. AVG. FLOW VEL.", status(7)},
    {4, u"|en|DEV. AVG. VOL. FLOW", status(7)}, {2, u"|en|DEV. CC.COEF. CH2", status(7)},
    {1, u"|en|DEV. TRAN.TIME CH2", status(7)},
};

// The text counts from 1, while the variable names, labels and constants count from 0, so Byte 1
// here is xmtr_specific_status_0 with the label STATUS 0. The number stands in the text four
// times, once per language segment, and has to agree in all of them. Apart from that number the
// help texts of the status bytes have the same wording, so a correction to one applies to the
// rest.
constexpr Text kStatusHelp0 =
    u"Field Device Specific Status Byte 1- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 1- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 1- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 1 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Says Byte 2 and belongs to STATUS 1. The status bytes start at catalog position 35, after the
// seven code tables and the 27 rows of identification and status data, so xmtr_specific_status_1
// is at 36. The text stays general on purpose of the table beside it: the meaning of the bits is
// in kStatusByte1 alone.
constexpr Text kStatusHelp1 =
    u"Field Device Specific Status Byte 2- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 2- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 2- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 2 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Goes with kStatusByte2, the submodule and sensor faults, at catalog position 37. The function
// status_byte takes help and bits as separate arguments, and the compiler cannot notice when a row
// combines the text of one byte with the bits of another, so the numbers in the call have to be
// compared by eye.
constexpr Text kStatusHelp2 =
    u"Field Device Specific Status Byte 3- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 3- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 3- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 3 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// For the byte with the T-DAT messages, number 3 by name and 4 in the text, at catalog position
// 38. The general wording about failures, warnings and process state suits it, since its entries
// range from missing hardware to a load or save of data.
constexpr Text kStatusHelp3 =
    u"Field Device Specific Status Byte 4- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 4- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 4- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 4 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Shown for xmtr_specific_status_4 at catalog position 39. The French segment has a space before
// its colon, as French typography wants, and the other segments do not; keep this when the wording
// is changed in the other help texts too.
constexpr Text kStatusHelp4 =
    u"Field Device Specific Status Byte 5- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 5- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 5- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 5 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// The last help text before a gap. The rows for bytes 6 to 13 pass std::nullopt and so have a
// label but no help, which is why the next constant is number 14. Byte 5 itself, at catalog
// position 40, is called 6 in the text.
constexpr Text kStatusHelp5 =
    u"Field Device Specific Status Byte 6- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 6- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 6- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 6 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Resumes after the eight bytes without help, and the number in the name still follows the byte
// and not the count of texts: this is the seventh constant but belongs to byte 14, called 15 in
// the text. Its row is at catalog position 49, which is 35 + 14.
constexpr Text kStatusHelp14 =
    u"Field Device Specific Status Byte 15- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 15- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 15- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 15 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// For byte 15, simulated current, frequency and pulse outputs, at catalog position 50. The help
// speaks of failures and warnings in general, so a user learns that an output is simulated only
// from the bit texts in kStatusByte15.
constexpr Text kStatusHelp15 =
    u"Field Device Specific Status Byte 16- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 16- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 16- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 16 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Text number 17 for byte 16, which has the simulated pulse, status and relay outputs. The kt
// segment puts spaces around the hyphen after the title, while the other three have a hyphen
// directly after the number; a tool that splits title and explanation has to cope with both.
constexpr Text kStatusHelp16 =
    u"Field Device Specific Status Byte 17- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 17- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 17- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 17 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Belongs to byte 17, where simulated outputs give way to simulated inputs, at catalog position
// 52. The joined literals rely on the language tag at the start of a line, so a line can be
// replaced as a whole without touching its neighbours.
constexpr Text kStatusHelp17 =
    u"Field Device Specific Status Byte 18- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 18- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 18- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 18 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Help of byte 18, the end of the simulation messages, at catalog position 53. If bytes are ever
// regrouped, this text moves with the byte number and not with the subject, since the number is
// the only specific thing in it.
constexpr Text kStatusHelp18 =
    u"Field Device Specific Status Byte 19- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 19- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 19- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 19 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// For byte 19 with the process limits, at catalog position 54. Here the words about the status of
// the process apply most directly, as entries such as EMPTY PIPE and FLUID INHOM. describe the
// medium and not the device.
constexpr Text kStatusHelp19 =
    u"Field Device Specific Status Byte 20- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 20- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 20- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 20 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Byte 20 by name, 21 in the text, at catalog position 55. Someone who compares a display with a
// raw reply has to use the label STATUS 20 to find the right table, because the number in this
// help is one higher.
constexpr Text kStatusHelp20 =
    u"Field Device Specific Status Byte 21- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 21- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 21- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 21 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Used for byte 21 at catalog position 56, with the zero adjustments and wall thickness
// measurements by channel. Running work and failed adjustments both occur there, and the help does
// not separate them; the bit text and the status do.
constexpr Text kStatusHelp21 =
    u"Field Device Specific Status Byte 22- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 22- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 22- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 22 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// For byte 22 at catalog position 57. The parameter of status_byte is optional, and a Text passed
// to it, as in this row, converts by itself, so rows with help and rows with std::nullopt can use
// the same function.
constexpr Text kStatusHelp22 =
    u"Field Device Specific Status Byte 23- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 23- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 23- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 23 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// Help of byte 23 at catalog position 58, the only byte that holds nothing but deviations of
// single channels. The channel is named in the bit texts, not here.
constexpr Text kStatusHelp23 =
    u"Field Device Specific Status Byte 24- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 24- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 24- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 24 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";
// The highest number, 25, is also the count of status bytes, because the names run from 0 to 24.
// The row is at catalog position 59 and ends the group. A further byte would need a text with 26,
// a bit table, a row after this one, and would shift the auxiliary variables behind it by one.
constexpr Text kStatusHelp24 =
    u"Field Device Specific Status Byte 25- Data that has Field Device status information relating to: failures / warnings / status of process's."
    u"|fr|Octet d'état spécifique de l'instrument 25- Données contenant des informations d'état de l'instrument relatives aux : défaillances / avertissements / état du procédé."
    u"|de|Gerätespezifisches Statusbyte 25- Daten mit Statusinformationen des Feldgeräts zu: Ausfällen / Warnungen / Prozesszustand."
    u"|kt|fwi-rudodebaisu koyuu sutetasu baito 25 - fwi-rudodebaisuno sutetasu zyouhou: kosyou / keikoku / purosesuno zyoutai.";

// A device-specific status byte.
constexpr Variable status_byte(Text name, std::optional<Text> help, Text label, LONG max_bit,
                               std::span<const BitItem> bits) {
    // The rows differ only in these five arguments; class, read-only handling and the size of 1
    // are the same for the 25 bytes. The class has kDynamic because the content changes while the
    // device runs. The initializers have to keep the order in which Variable declares its members,
    // as the language demands, and members not named here keep their defaults. An empty help gives
    // a row with a label only. The span does not own the entries, so it has to be given an array
    // of static lifetime, such as the tables above. max_bit is the highest single bit, 128 or 16,
    // not the sum.
    return {.name = name,
            .classes = kDevice | kDynamic | kDiagnostic,
            .help = help,
            .label = label,
            .handling = kRead,
            .type = bit_enumerated(1, max_bit, bits)};
}

// ---- The table

constexpr auto kStandardVariables = std::array{
    // Code tables
    Variable{.name = u"units_code", .classes = kLocal, .type = enumerated(1, 253, kUnitsCodes)},
    Variable{.name = u"alarm_selection_code", .classes = kLocal, .type = enumerated(1, 253, kAlarmSelectionCodes)},
    Variable{.name = u"company_identification_code",
             .classes = kLocal,
             .type = enumerated(1, kManufacturerCode, kCompanyIdentificationCodes)},
    Variable{.name = u"write_protect_code", .classes = kLocal, .type = enumerated(1, 253, kWriteProtectCodes)},
    Variable{.name = u"flag_assignment", .classes = kLocal, .type = enumerated(1, 4, kFlagAssignments)},
    Variable{.name = u"physical_signaling_codes", .classes = kLocal, .type = enumerated(1, 6, kPhysicalSignalingCodes)},
    Variable{.name = u"dummy_unit", .classes = kLocal, .label = u"|en|Dummy unit", .type = enumerated(1, 251, kDummyUnits)},

    // Identification, configuration and protocol data
    Variable{.name = u"flow_sensor_serial_number",
             .classes = kDevice,
             .help = u"Sensor Serial Number- A number used to identify the sensor of the primary variable."
                     u"|fr|Numéro de série capteur- Numéro qui identifie le capteur de la variable primaire."
                     u"|de|Sensor Seriennummer- Nummer zur Identifikation des Sensors der Hauptvariablen."
                     u"|kt|sennsa- siriarubanngou - itizi hennsuuno sennsa-wo sikibetusuru banngou.",
             .label = u"PV Snsr s/n|fr|N° série capt VP|de|PV Sens. Seriennr|kt|.b.PV .e.sennsa- .b.S/N.e.",
             .type = unsigned_integer(3).format(u"7d")},
    Variable{.name = u"secondary_variable_code",
             .classes = kHart,
             .help = kSecondaryVariableCodeHelp,
             .label = u"|en|SET SECONDARY VARIABLE",
             .type = index(1, u"transmitter_variables")},
    Variable{.name = u"tertiary_variable_code",
             .classes = kHart,
             .help = kTertiaryVariableCodeHelp,
             .label = u"|en|SET TERTIARY VARIABLE",
             .type = index(1, u"transmitter_variables")},
    Variable{.name = u"fourth_variable_code",
             .classes = kHart,
             .help = kFourthVariableCodeHelp,
             .label = u"|en|SET 4TH VARIABLE",
             .type = index(1, u"transmitter_variables")},
    Variable{.name = u"transfer_function",
             .classes = kAnalogOutput,
             .help = u"Transfer Function- Relationship between the digital value of the primary variable and the analog output."
                     u"|fr|Fonction de transfert- Relation entre la valeur numérique de la variable primaire et la sortie analogique."
                     u"|de|Übertragungsfunktion- Beziehung zwischen dem digitalen Wert der Hauptvariablen und dem Analogausgang."
                     u"|kt|dennsou kannsuu - itizi hennsuuno dezitaruti to anarogu syuturyokuno kannkei.",
             .label = u"Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu",
             .handling = kRead,
             .type = enumerated(1, 253, kTransferFunctions)},
    Variable{.name = u"flow_percent_range",
             .classes = kContained | kDynamic,
             .help = u"Percent of Range- Value of the primary variable in percent of the range between the lower and upper range values."
                     u"|fr|Pourcentage d'échelle- Valeur de la variable primaire en pourcentage de l'échelle entre les valeurs basse et haute."
                     u"|de|Prozent Meßspanne- Wert der Hauptvariablen in Prozent der Spanne zwischen Meßanfang und Meßende."
                     u"|kt|%rennzi - .b.Lower/Upper .e.rennzitino aidano itizi hennsuutiwo pa-senntode hyouzisimasu.",
             .label = u"PV % rnge|fr|% échelle VP|de|PV % Meßspanne|kt|.b.PV %.e.rennzi",
             .unit = unit(u"%|kt|%"),
             .type = floating().format(u".2f")},
    Variable{.name = u"manufacturer_id",
             .classes = kHart,
             .help = u"Manufacturer Identification Code- Code that identifies the manufacturer of the field device."
                     u"|fr|Code d'identification du fabricant- Code qui identifie le fabricant de l'instrument."
                     u"|de|Herstelleridentifikationscode- Code zur Identifikation des Herstellers des Feldgeräts."
                     u"|kt|me-ka- .b.ID.e.ko-do - fwi-rudodebaisuno me-ka-wo sikibetusuru ko-do.",
             .label = u"Manufacturer|fr|Fabricant|de|Hersteller|kt|me-ka-",
             .handling = kRead,
             .type = enumerated(1, kManufacturerCode, kManufacturers),
             .post_read = {u"update_online_status"}},
    Variable{.name = u"device_type",
             .classes = kHart,
             .help = u"Model- Type code the manufacturer gives the field device."
                     u"|fr|Modèle- Code de type attribué à l'instrument par le fabricant."
                     u"|de|Modell- Gerätetypcode, den der Hersteller dem Feldgerät gibt."
                     u"|kt|moderu - me-ka-ga fwi-rudodebaisuni siteisuru taipu ko-do.",
             .label = u"Model|fr|Type d'instrument|de|Gerätetyp|kt|moderu",
             .handling = kRead,
             .type = enumerated(1, kDeviceTypeCode, kDeviceTypes)},
    Variable{.name = u"request_preambles",
             .classes = kHart,
             .help = u"Number of Request Preambles- Minimum number of preambles the field device requires in a request message."
                     u"|fr|Nombre de préambules requis- Nombre minimal de préambules que l'instrument exige dans un message de demande."
                     u"|de|Anzahl benötigter Einleitungszeichen- Mindestanzahl an Einleitungszeichen, die das Feldgerät in einer Anfrage benötigt."
                     u"|kt|rikuesuto puriannburusuu - fwi-rudodebaisuga rikuesutoni hituyoutosuru saisyouno puriannburusuu.",
             .label = u"Num req preams|fr|Nbr préamb requis|de|Anz.ben.Einleit.|kt|puriannburusuu",
             .handling = kRead,
             .type = unsigned_integer(1).range(2, 20)},
    Variable{.name = u"universal_revision",
             .classes = kHart,
             .help = u"Universal Revision- Revision of the universal device description the field device conforms to."
                     u"|fr|Indice universel- Indice de la description universelle d'appareil à laquelle l'instrument est conforme."
                     u"|de|Universal Revision- Revision der universellen Gerätebeschreibung, der das Feldgerät entspricht."
                     u"|kt|yuniba-saru rebizyonn - fwi-rudodebaisuga zyunnkyosuru yuniba-saru debaisu dhisukuriputeno rebizyonn.",
             .label = u"Universal rev|fr|Indice universel|de|Universal Rev.|kt|yuniba-saru rebizyonn",
             .handling = kRead,
             .type = unsigned_integer(1).maximum(253)},
    Variable{.name = u"transmitter_revision",
             .classes = kHart,
             .help = u"Field Device Revision- Revision of the description specific to the field device."
                     u"|fr|Indice instrument- Indice de la description spécifique à l'instrument."
                     u"|de|Feldgeräte Revision- Revision der gerätespezifischen Beschreibung des Feldgeräts."
                     u"|kt|fwi-rudodebaisu rebizyonn - fwi-rudodebaisu koyuuno dhisukuriputeno rebizyonn.",
             .label = u"Fld dev rev|fr|Indice instrument|de|Feldgeräte Rev.|kt|fwi-rudodebaisu rebizyonn",
             .handling = kRead,
             .type = unsigned_integer(1).range(6, 8)},
    Variable{.name = u"software_revision",
             .classes = kDevice,
             .help = u"Field Device Software Revision- Revision of the software in the field device."
                     u"|fr|Indice logiciel de l'instrument- Indice du logiciel de l'instrument."
                     u"|de|Software Revision Feldgerät- Revision der Software im Feldgerät."
                     u"|kt|fwi-rudodebaisu sohutowhea rebizyonn - fwi-rudodebaisunaino sohutowheano rebizyonn.",
             .label = u"Software rev|fr|Indice logiciel|de|Software Rev.|kt|sohutowhea rebizyonn",
             .handling = kRead,
             .type = unsigned_integer(1).maximum(253)},
    Variable{.name = u"hardware_revision",
             .classes = kDevice,
             .help = u"Hardware Revision- Revision of the electronics hardware of the field device."
                     u"|fr|Indice matériel- Indice du matériel électronique de l'instrument."
                     u"|de|Hardware Revision- Revision der Elektronik-Hardware des Feldgeräts."
                     u"|kt|ha-dowhea rebizyonn - fwi-rudodebaisuno dennsi ha-dowheano rebizyonn.",
             .label = u"Hardware rev|fr|Indice matériel|de|Hardware Rev.|kt|ha-dowhea rebizyonn",
             .handling = kRead,
             .type = unsigned_integer(1)},
    Variable{.name = u"physical_signaling_code",
             .classes = kDevice,
             .help = u"Physical Signaling Code- Kind of physical layer the field device communicates on."
                     u"|fr|Code signal physique- Type de couche physique sur laquelle l'instrument communique."
                     u"|de|Code physikalische Signalisierung- Art der physikalischen Schicht, über die das Feldgerät kommuniziert."
                     u"|kt|fwizikaru sigunaru ko-do - fwi-rudodebaisuga tuusinnni siyousuru butsuri souno taipu.",
             .label = u"Physicl signl code|fr|Code signal phys|de|Code phys.Sign.|kt|fwizikaru sigunaru ko-do",
             .handling = kRead,
             .type = enumerated_copy(1, 2, u"physical_signaling_codes", kPhysicalSignalingValues)},
    Variable{.name = u"device_flags",
             .classes = kHart,
             .help = u"Field Device Flags- Flags that tell the capabilities of the field device."
                     u"|fr|Fanions de l'instrument- Fanions indiquant les capacités de l'instrument."
                     u"|de|Gerätekennzeichen- Kennzeichen, die die Fähigkeiten des Feldgeräts angeben."
                     u"|kt|fwi-rudodebaisu hulaltugu - fwi-rudodebaisuno kinouwo simesu hulaltugu.",
             .label = u"Dev flags|fr|Fanions instrument|de|Gerätekennzeichen|kt|debaisu sirusi",
             .handling = kRead,
             .type = bit_enumerated_copy(1, 4, u"flag_assignment", kDeviceFlagBits)},
    Variable{.name = u"device_id",
             .classes = kHart,
             .help = u"Field Device Identification- Number that tells the field device apart from all others of the same manufacturer and type."
                     u"|fr|Identification de l'instrument- Numéro qui distingue l'instrument de tous les autres du même fabricant et du même type."
                     u"|de|Feldgerätekennung- Nummer, die das Feldgerät von allen anderen desselben Herstellers und Typs unterscheidet."
                     u"|kt|fwi-rudodebaisu .b.ID.e. - onazi me-ka- to taipuno nakade fwi-rudodebaisuwo yuiitu ni sikibetusuru banngou.",
             .label = u"Dev id|fr|Id instrument|de|Gerätebezeichnung|kt|debaisu .b.ID.e.",
             .handling = kRead,
             .type = unsigned_integer(3)},
    Variable{.name = u"polling_address",
             .classes = kHart,
             .help = u"Polling Address- Address by which the host finds the field device on a multidrop loop."
                     u"|fr|Adresse d'interrogation- Adresse par laquelle le système hôte trouve l'instrument dans une boucle multipoint."
                     u"|de|Aufrufadresse- Adresse, unter der der Host das Feldgerät in einem Multidrop-Netz anspricht."
                     u"|kt|po-ru adoresu - maruthidoroltupu ru-pude hosutoga fwi-rudodebaisuwo sikibetusuru adoresu.",
             .label = u"Poll addr|fr|Adresse|de|Aufrufadresse|kt|po-ru adoresu",
             .handling = kWrite,
             .type = unsigned_integer(1).maximum(15)},
    Variable{.name = u"tag",
             .classes = kDevice,
             .help = u"Tag- Text associated with the installation of the field device."
                     u"|fr|Repère- Texte associé à l'installation de l'instrument."
                     u"|de|Messstellenbezeichnung- Text, der der Installation des Feldgeräts zugeordnet ist."
                     u"|kt|tagu - fwi-rudodebaisuno settibasyoni kannrennsuru tekisuto.",
             .label = u"|en|TAG NAME|de|MESSSTELLENBEZNG|fr|NOM REPERE|it|NOME TAG",
             .type = packed_ascii(8)},
    Variable{.name = u"message",
             .classes = kDevice,
             .help = u"Message- Text stored in the field device for any purpose."
                     u"|fr|Message- Texte mémorisé dans l'instrument à toutes fins utiles."
                     u"|de|Nachricht- Text, der im Feldgerät für beliebige Zwecke gespeichert wird."
                     u"|kt|meltuse-zi - fwi-rudodebaisuni kiokusareru ninnino tekisuto.",
             .label = u"Message|fr|Message|de|Nachricht|kt|meltuse-zi",
             .type = packed_ascii(32)},
    Variable{.name = u"descriptor",
             .classes = kDevice,
             .help = u"Descriptor- Text that describes the field device, for the user's own use."
                     u"|fr|Descripteur- Texte décrivant l'instrument, à l'usage de l'utilisateur."
                     u"|de|Beschreibung- Text zur Beschreibung des Feldgeräts, zur freien Verwendung durch den Anwender."
                     u"|kt|dhisukuriputa - yu-za-ga siyousuru fwi-rudodebaisuno setumei tekisuto.",
             .label = u"|en|TAG DESCRIPTION|de|MESSST.BESCHREIB|fr|DESCRIPTION REP.|it|DESCRIZIONE TAG",
             .type = packed_ascii(16)},
    Variable{.name = u"date",
             .classes = kDevice,
             .help = u"Date- Date stored in the field device for any purpose, such as the last calibration."
                     u"|fr|Date- Date mémorisée dans l'instrument à toutes fins utiles, par exemple le dernier étalonnage."
                     u"|de|Datum- Im Feldgerät gespeichertes Datum für beliebige Zwecke, etwa die letzte Kalibrierung."
                     u"|kt|hiduke - saigono kouseinadono mokutekide fwi-rudodebaisuni kiokusareru hiduke.",
             .label = u"Date|fr|Date|de|Datum|kt|hiduke",
             .type = date()},
    Variable{.name = u"write_protect",
             .classes = kDevice,
             .help = u"Write Protect Mode- Tells whether the configuration of the field device can be changed."
                     u"|fr|Mode protection en écriture- Indique si la configuration de l'instrument peut être modifiée."
                     u"|de|Schreibschutzmodus- Zeigt an, ob die Konfiguration des Feldgeräts geändert werden kann."
                     u"|kt|kakikomi purotekuto mo-do - fwi-rudodebaisuno settei hennkouga kanouka doukawo simesu.",
             .label = u"|en|WRITE PROTECT|de|SCHREIBSCHUTZ|fr|PROTEG.EN ECRIT|it|PROTEZ.SCRITTURA",
             .handling = kRead,
             .type = enumerated(1, 1, kWriteProtectModes)},
    Variable{.name = u"private_label_distributor",
             .classes = kDevice,
             .help = u"Private Label Distributor- Code of the company that sells the field device under its own label."
                     u"|fr|Distributeur- Code de la société qui vend l'instrument sous sa propre marque."
                     u"|de|Vertreiber- Code des Unternehmens, das das Feldgerät unter eigenem Namen vertreibt."
                     u"|kt|puraibe-to reberu dhisutoribyu-ta- - zisyano reberude fwi-rudodebaisuwo hannbaisuru kaisyano ko-do.",
             .label = u"Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-",
             .handling = kRead,
             .type = enumerated(1, kManufacturerCode, kManufacturers)},
    Variable{.name = u"final_assembly_number",
             .classes = kDevice,
             .help = u"Final Assembly Number- Number that identifies the electronic and mechanical parts of the field device."
                     u"|fr|Numéro d'ensemble final- Numéro qui identifie les parties électroniques et mécaniques de l'instrument."
                     u"|de|Werknummer- Nummer zur Identifikation der Elektronik und der Mechanik des Feldgeräts."
                     u"|kt|saisyuu kumitate banngou - fwi-rudodebaisuno dennki oyobi kikai buhinnwo sikibetusuru banngou.",
             .label = u"Final asmbly num|fr|Numéro ens final|de|Werknummer|kt|seizoubanngou",
             .type = unsigned_integer(3).maximum(16777215).edit(u"8u")},

    // Status data
    Variable{.name = u"response_code",
             .classes = kHart | kDiagnostic,
             .help = u"Command Specific Response Code- Code the field device returns to tell the result of the last command."
                     u"|fr|Code réponse spécifique à la commande- Code renvoyé par l'instrument pour indiquer le résultat de la dernière commande."
                     u"|de|Befehlsspezifischer Antwortcode- Code, mit dem das Feldgerät das Ergebnis des letzten Befehls meldet."
                     u"|kt|komanndo koyuu outou ko-do - saigono komanndono kekkawo simesu fwi-rudodebaisukarano ko-do.",
             .type = enumerated(1, 0, kResponseCodes)},
    Variable{.name = u"comm_status",
             .classes = kHart | kDynamic | kDiagnostic,
             .help = u"Communications Error Summary- Errors the field device found in the last request it received."
                     u"|fr|Résumé des erreurs de communication- Erreurs détectées par l'instrument dans la dernière demande reçue."
                     u"|de|Übersicht Kommunikationsfehler- Fehler, die das Feldgerät in der zuletzt empfangenen Anfrage erkannt hat."
                     u"|kt|tuusinn era- gaiyou - fwi-rudodebaisuga saigoni zyusinnsita rikuesutode kennsyutusita era-.",
             .type = bit_enumerated(1, 64, kCommStatusBits)},
    Variable{.name = u"device_status",
             .classes = kHart | kDynamic | kDiagnostic,
             .help = u"Field Device Status- Summary of the operating state of the field device."
                     u"|fr|État de l'instrument- Synthèse de l'état de fonctionnement de l'instrument."
                     u"|de|Feldgerätestatus- Zusammenfassung des Betriebszustands des Feldgeräts."
                     u"|kt|fwi-rudodebaisu sutetasu - fwi-rudodebaisuno dousa zyoutaino gaiyou.",
             .label = u"Device status|de|Gerätestatus",
             .handling = kRead,
             .type = bit_enumerated(1, 128, kDeviceStatusBits),
             .post_read = {u"header_status_update"}},

    // Device-specific status bytes
    status_byte(u"xmtr_specific_status_0", kStatusHelp0, u"|en|STATUS 0", 128, kStatusByte0),
    status_byte(u"xmtr_specific_status_1", kStatusHelp1, u"|en|STATUS 1", 128, kStatusByte1),
    status_byte(u"xmtr_specific_status_2", kStatusHelp2, u"|en|STATUS 2", 128, kStatusByte2),
    status_byte(u"xmtr_specific_status_3", kStatusHelp3, u"|en|STATUS 3", 128, kStatusByte3),
    status_byte(u"xmtr_specific_status_4", kStatusHelp4, u"|en|STATUS 4", 128, kStatusByte4),
    status_byte(u"xmtr_specific_status_5", kStatusHelp5, u"|en|STATUS 5", 128, kStatusByte5),
    status_byte(u"xmtr_specific_status_6", std::nullopt, u"|en|STATUS 6", 128, kStatusByte6),
    status_byte(u"xmtr_specific_status_7", std::nullopt, u"|en|STATUS 7", 128, kStatusByte7),
    status_byte(u"xmtr_specific_status_8", std::nullopt, u"|en|STATUS 8", 128, kStatusByte8),
    status_byte(u"xmtr_specific_status_9", std::nullopt, u"|en|STATUS 9", 128, kStatusByte9),
    status_byte(u"xmtr_specific_status_10", std::nullopt, u"|en|STATUS 10", 128, kStatusByte10),
    status_byte(u"xmtr_specific_status_11", std::nullopt, u"|en|STATUS 11", 128, kStatusByte11),
    status_byte(u"xmtr_specific_status_12", std::nullopt, u"|en|STATUS 12", 128, kStatusByte12),
    status_byte(u"xmtr_specific_status_13", std::nullopt, u"|en|STATUS 13", 128, kStatusByte13),
    status_byte(u"xmtr_specific_status_14", kStatusHelp14, u"|en|STATUS 14", 128, kStatusByte14),
    status_byte(u"xmtr_specific_status_15", kStatusHelp15, u"|en|STATUS 15", 128, kStatusByte15),
    status_byte(u"xmtr_specific_status_16", kStatusHelp16, u"|en|STATUS 16", 128, kStatusByte16),
    status_byte(u"xmtr_specific_status_17", kStatusHelp17, u"|en|STATUS 17", 128, kStatusByte17),
    status_byte(u"xmtr_specific_status_18", kStatusHelp18, u"|en|STATUS 18", 128, kStatusByte18),
    status_byte(u"xmtr_specific_status_19", kStatusHelp19, u"|en|STATUS 19", 128, kStatusByte19),
    status_byte(u"xmtr_specific_status_20", kStatusHelp20, u"|en|STATUS 20", 128, kStatusByte20),
    status_byte(u"xmtr_specific_status_21", kStatusHelp21, u"|en|STATUS 21", 128, kStatusByte21),
    status_byte(u"xmtr_specific_status_22", kStatusHelp22, u"|en|STATUS 22", 128, kStatusByte22),
    status_byte(u"xmtr_specific_status_23", kStatusHelp23, u"|en|STATUS 23", 128, kStatusByte23),
    status_byte(u"xmtr_specific_status_24", kStatusHelp24, u"|en|STATUS 24", 16, kStatusByte24),

    // Auxiliary variables
    Variable{.name = u"service1",
             .validity = valid_when<if_else(pulse_frequency_output_present,
                                            value(u"PULSEFREQOUTPOPERATIONMODE") == 0, constant(0))>,
             .classes = kLocal,
             .handling = kRead,
             .type = floating().format(u".4f")},
    Variable{.name = u"is_CurrSymmetry", .classes = kLocal, .label = u"|en|is_CurrSymmetry", .type = unsigned_integer(1)},
    Variable{.name = u"is_FreqSymmetry", .classes = kLocal, .label = u"|en|is_FreqSymmetry", .type = unsigned_integer(1)},
    Variable{.name = u"is_RelSymmetry", .classes = kLocal, .label = u"|en|is_RelSymmetry", .type = unsigned_integer(1)},
    Variable{.name = u"is_PulseAssign", .classes = kLocal, .label = u"|en|is_PulseAssign", .type = unsigned_integer(1)},
    Variable{.name = u"is_FreqAssign", .classes = kLocal, .label = u"|en|is_FreqAssign", .type = unsigned_integer(1)},
    Variable{.name = u"LOWERRANGEVALDUMMY",
             .classes = kDevice,
             .label = u"|en|LOW RANGE VALUE (dummy)",
             .handling = kRead,
             .type = floating()},
    Variable{.name = u"UPPERRANGEVALDUMMY",
             .classes = kDevice,
             .label = u"|en|UP RANGE VALUE (dummy)",
             .handling = kRead,
             .type = floating()},
    Variable{.name = u"HWBLOCKTABLEENTRY2", .classes = kDevice, .label = u"|en|HWBlockTableEntry2", .handling = kRead, .type = integer(1)},
    Variable{.name = u"HWBLOCKTABLEENTRY3", .classes = kDevice, .label = u"|en|HWBlockTableEntry3", .handling = kRead, .type = integer(1)},
    Variable{.name = u"HWBLOCKTABLEENTRY4", .classes = kDevice, .label = u"|en|HWBlockTableEntry4", .handling = kRead, .type = integer(1)},
    Variable{.name = u"OFFVALUE", .classes = kLocal, .label = u"|en|OffValue", .handling = kRead, .type = floating()},
    Variable{.name = u"varSubIdx", .classes = kLocal, .label = u"|en|Subindex", .type = integer(1)},
    Variable{.name = u"varIdx11", .classes = kLocal, .label = u"|en|Index 11", .type = index(2, u"arrVarParams1SubIdx1")},
    Variable{.name = u"varIdx12", .classes = kLocal, .label = u"|en|Index 12", .type = index(2, u"arrVarParams1SubIdx2")},
    Variable{.name = u"varIdx13", .classes = kLocal, .label = u"|en|Index 13", .type = index(2, u"arrVarParams1SubIdx3")},
    Variable{.name = u"varIdx14", .classes = kLocal, .label = u"|en|Index 14", .type = index(2, u"arrVarParams1SubIdx4")},
    Variable{.name = u"varIdx21", .classes = kLocal, .label = u"|en|Index 21", .type = index(2, u"arrVarParams2SubIdx1")},
};

}  // namespace

// The table has 77 rows for positions 1 to 77, so a row inserted in the middle moves the later
// ones. Rows also refer to each other by name: physical_signaling_code and device_flags name code
// tables from the first group, and the index rows name arrays, so a renamed row needs its text
// references changed too. The service1 row is valid only if the pulse/frequency output is present
// and its operation mode is 0; if_else asks for presence first and gives the constant 0 otherwise,
// so the mode of an absent output plays no part.
QX_DEFINE_BLOCK(standard_block, ImageId::StandardVariables, kStandardVariables)

}  // namespace qx::variables
