/*
 * Walks the user through a fixed script of questions and sends each answer to the device before
 * the next prompt. The main quantity comes first because its answer, read back from HMIASSIGNLINE,
 * selects which unit questions follow. The current output questions are then asked whatever the
 * quantity, and a simulation value is asked last if simulation was switched on. Prompts and writes
 * are guarded builtins, so an abort ends the dialogue at that point, and nothing here undoes
 * parameters already written.
 */
#include "methods/offline_configuration.h"

#include <array>

namespace qx::methods::offline_configuration {
namespace {

constexpr Message kIntroduction = literal(
    u"|en|Please provide the following device information to complete the offline configuration.|de|Die folgenden "
    u"Informationen werden benötigt um die Offline-Konfiguration fertigzustellen.");

// A prompt for a variable, which is then written by its parameter index.
struct Question {
    Message prompt;
    VariableName variable;
    SHORT index;

    // Only the prompt holds a text to visit; `variable` is a position in the catalog and `index` a
    // plain number.
    constexpr void references(auto& visit) { visit(prompt); }
};

constexpr Question kMainQuantity{
    literal(u"|en|MASS/VOLUME/COR.VOL.|de|MASSE/VOLUMEN/NORMVOL.|fr|MASSIQUE/VOLUMIQUE/VOLUME STD|it|MASSICA/"
            u"VOLUMETR/VOL.STD"),
    u"HMIASSIGNLINE", 1666};

constexpr Question kMassUnits[] = {
    {literal(u"|en|UNIT MASS FLOW|de|EINHT.MASSEFLUSS|fr|UNITE DEBIT MASS|it|UNITA  PORT.MASS"), u"SYSUNITMASSFLOW",
     868},
    {literal(u"|en|UNIT MASS|de|EINHEIT MASSE|fr|UNITE MASSE|it|UNITA  MASSA"), u"SYSUNITMASS", 869},
};
constexpr Question kVolumeUnits[] = {
    {literal(u"|en|UNIT VOLUME FLOW|de|EINHT.VOL.FLUSS|fr|UNITE DEBIT VOL.|it|UNITA  PORT.VOL"), u"SYSUNITVOLFLOW",
     870},
    {literal(u"|en|UNIT VOLUME|de|EINHEIT VOLUMEN|fr|UNITE VOLUME|it|UNITA VOLUME"), u"SYSUNITVOL", 871},
};
constexpr Question kCorrectedVolumeUnits[] = {
    {literal(u"|en|UNIT COR.VOL.FL|de|EINHT.NORMVOL.FL|fr|UNIT COR.VOL.FL|it|UNITPOR.VOL.COM"), u"SYSUNITSTDVOLFLOW",
     872},
    {literal(u"|en|UNIT COR.VOLUME|de|EINHT.NORMVOL.|fr|UNIT COR.VOLUME|it|UNITA VOL.COMP."), u"SYSUNITSTDVOL", 873},
    {literal(u"|en|UNIT REF.DENSITY|de|EINHT.NORMDICHTE|fr|UNITE DENSIT.STD|it|UNITA DENS.RIFER"),
     u"SYSUNITSTDDENSITY", 875},
};

// The units that belong to each main quantity of HMIASSIGNLINE.
struct QuantityUnits {
    // Compared with the value of HMIASSIGNLINE; a value without a row here, such as 39, brings no
    // unit questions.
    LONG line;
    List<Question> questions;

    constexpr void references(auto& visit) { visit(questions); }
};
constexpr QuantityUnits kQuantityUnits[] = {
    {1, kMassUnits},             // mass flow
    {3, kVolumeUnits},           // volume flow
    {35, kCorrectedVolumeUnits}, // corrected volume flow
};

constexpr Question kCurrentOutput[] = {
    {literal(u"|en|CURRENT SPAN|de|STROMBEREICH|fr|GAMME COURANT|it|CAMPO USC.CORREN"), u"CURROUTPSPAN", 2917},
    {literal(u"|en|VALUE 20mA|de|WERT 20mA|fr|VALEUR 20mA|it|VALORE 20mA"), u"CURROUTPASSIGNEDVAL20MA", 2919},
    {literal(u"|en|TIME CONSTANT|de|ZEITKONSTANTE|fr|CONSTANTE TEMPS|it|COSTANTE TEMPO"), u"CURROUTPTIMECONST", 2921},
    {literal(u"|en|FAILSAFE MODE|de|FEHLERVERHALTEN|fr|MODE DEFAUT|it|MODO SICUREZZA"), u"CURROUTPFAILSAFEMODE",
     2922},
    {literal(u"|en|SIMULATION CURR.|de|SIMULATION STROM|fr|SIMUL.COURANT|it|SIMULAZ.CORRENTE"), u"CURROUTPSIMMODE",
     2924},
};

// Kept apart from kCurrentOutput because it is asked conditionally.
constexpr Question kSimulationValue{
    literal(u"|en|VALUE SIM.CURR.|de|WERT SIMUL.STROM|fr|VALEUR.COUR.SIM.|it|VALORE SIM.CORR."), u"CURROUTPSIMVAL",
    2925};

// What the method asks, frozen as the one row of a table.
struct Script {
    Message introduction;
    Question main_quantity;
    List<QuantityUnits> units;
    List<Question> current_output;
    Question simulation_value;

    constexpr void references(auto& visit) {
        visit(introduction, main_quantity, units, current_output, simulation_value);
    }
};
constexpr std::array<Script, 1> kScript = {
    {{kIntroduction, kMainQuantity, kQuantityUnits, kCurrentOutput, kSimulationValue}}};
// The pools name the row type and the element types of its lists, QuantityUnits and Question.
constexpr auto kImage = qx::frozen<ImageId::OfflineConfiguration, kScript, qx::Pools<Script, QuantityUnits, Question>>;
[[maybe_unused]] const bool kEntered = kImage.enter();

// The prompt fills the variable, but the write is given only the index, so both must belong to the
// same setting: SYSUNITMASS goes with 869, for example.
void ask(MethodRun& run, const Question& question) {
    run.get_dev_var_value(question.prompt, question.variable);
    run.write_parameter(question.index);
}

}  // namespace

void pre_send_configuration_method(const Invocation& call) {
    const Script& script = kImage.rows().front();
    MethodRun run(call, {Local::mode});
    run.set_status_actions({2, 1, 4, 3});
    run.show(script.introduction);
    ask(run, script.main_quantity);
    // A reference into the run's own locals, so the assignment below changes the local itself; the
    // constructor must list Local::mode for it to exist.
    LONG& mode = run.number(Local::mode);
    mode = run.get_int_value(u"HMIASSIGNLINE");
    // With 3, this asks SYSUNITVOLFLOW (written as 870), then SYSUNITVOL (871), and the other rows
    // are passed over.
    for (const QuantityUnits& units : script.units)
        if (mode == units.line)
            for (const Question& question : units.questions) ask(run, question);
    for (const Question& question : script.current_output) ask(run, question);
    // Read after the loop because its last question, index 2924, sets this variable; 1 leads to
    // the prompt for CURROUTPSIMVAL and the write of 2925.
    if (run.get_int_value(u"CURROUTPSIMMODE") == 1) ask(run, script.simulation_value);
    run.set_status_actions({2, 1, 4, 3});
}

}  // namespace qx::methods::offline_configuration
