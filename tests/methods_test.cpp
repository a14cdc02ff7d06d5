// Method records and method runs through the reference host: the attributes
// each method tells the host, and the exact sequence of builtins each body
// calls, for its branches, its device replies, its user's answers and aborts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/host.h"
#include "kernel/interaction.h"
#include "methods/catalog.h"
#include "methods/service_access_code.h"
#include "tests/other_access_codes.h"

namespace {

using qx::kernel::MethodSnapshot;
using qx::kernel::ScriptedDevice;
using qx::kernel::ScriptedUserInterface;
using Trace = std::vector<std::string>;
using Settings = std::vector<std::pair<std::string, double>>;

// The left side is taken by value, so a chain such as start(...) + kAbortCheck + kSave grows a
// copy and the shared constants keep their contents. The order of the operands is the order of the
// calls, which the comparisons depend on.
Trace operator+(Trace a, const Trace& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Nothing inside the text is escaped; a quote in the text itself would pass through unchanged.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// ---------------------------------------------------------------------------
// The calls a body makes, written as its procedure describes them.

Trace context(const std::string& operation) { return {"MethodContext." + operation}; }

// The question a body asks right after a builtin that can be aborted. The helpers below append it
// themselves where it belongs, so a test adds it by hand only next to a bare context(...) call.
const Trace kAbortCheck = context("AbortRequested()");

// The start of a body: its character-array locals sized, then its context.
Trace start(long run, const std::string& method, std::vector<int> text_sizes = {}) {
    // The sizes come first because a body sizes its arrays before it has a context. start(2, "X",
    // {3}) gives SetSize(3) and then CreateMethodContext(2,"X"), so the run number sits in the
    // line after the last SetSize.
    Trace trace;
    for (int size : text_sizes) trace.push_back("MethodLocalString.SetSize(" + std::to_string(size) + ")");
    trace.push_back("ComponentModel.CreateMethodContext(" + std::to_string(run) + "," + quoted(method) + ")");
    return trace;
}

// The order given is the order expected, and it differs between bodies: {2, 1, 4, 3} in most, {1,
// 2, 3, 4} in the trim. Odd actions take two arguments and even ones take one, so {2, 1} gives
// SetStatusAction2(0) and then SetStatusAction1(255,0).
Trace status_block(std::vector<int> order) {
    Trace trace;
    for (int action : order)
        trace.push_back("MethodContext.SetStatusAction" + std::to_string(action) +
                        (action % 2 ? "(255,0)" : "(0)"));
    return trace;
}

// A getter is logged by the variable it asks for, not by the value it returned. Wrong values
// therefore show up in the branch taken afterwards or in a later assignment, not in this line.
Trace get(const std::string& getter, const std::string& variable) {
    return context(getter + "(" + quoted(variable) + ")");
}

// The assigner is part of the expectation, since AssignInt, AssignIntVar, AssignLongVar and
// AssignFloat are logged under their own names.
Trace assign(const std::string& assigner, const std::string& variable, double value) {
    char number[32];
    // %g prints whole numbers without a decimal point, so 61.0 becomes 61 and 12.5 stays 12.5. It
    // keeps six significant digits: 1234567 would become 1.23457e+06, so expected values should
    // stay shorter than that.
    std::snprintf(number, sizeof number, "%g", value);
    return context(assigner + "(" + quoted(variable) + "," + number + ")");
}

// The destination comes first, as in an assignment; swapping the two names describes a copy in the
// other direction.
Trace assign_var(const std::string& destination, const std::string& source) {
    return context("AssignVar(" + quoted(destination) + "," + quoted(source) + ")");
}

// No abort question follows a save, which is why this constant stands without kAbortCheck.
const Trace kSave = context("SaveValues()");

// The form without a transaction number. The request it causes has no slash part, for example "175
// varIdx11=1646 ...", whereas the form below gives "175/1 varIdx11=1646 ...".
Trace send_command(int command) { return context("SendCommand(" + std::to_string(command) + ")") + kAbortCheck; }

// A separate helper because the builtin is logged under another name and with two arguments; the
// abort question after it is the same.
Trace send_command_trans(int command, int transaction) {
    return context("SendCommandTrans(" + std::to_string(command) + "," + std::to_string(transaction) + ")") +
           kAbortCheck;
}

// The index has to be assigned before the send, because the request carries the current value of
// varIdx11: read_parameter(2927) leads to "174/1 varIdx11=2927 1". The variable keeps this index
// afterwards.
Trace read_parameter(int index) { return assign("AssignIntVar", "varIdx11", index) + send_command_trans(174, 1); }
// Command 175 sends the parameter's value along with the index, so the variable must already hold
// the new value when this pair of calls runs.
Trace write_parameter(int index) { return assign("AssignIntVar", "varIdx11", index) + send_command_trans(175, 1); }

// The parameters are read one by one in the order listed, with an abort question after each, so an
// abort can end the series between two of them.
Trace read_parameters(std::vector<int> indexes) {
    Trace trace;
    for (int index : indexes) trace = trace + read_parameter(index);
    return trace;
}

// Works as read_parameters does. The order matters to the tests, as one output mode swaps two of
// the writes.
Trace write_parameters(std::vector<int> indexes) {
    Trace trace;
    for (int index : indexes) trace = trace + write_parameter(index);
    return trace;
}

// The locals as SetLocalVariables passes them.
Trace pass_locals(const std::string& entries) {
    // The entries are pasted in as they stand, for example "MethodLocalString,&60" for a string
    // and an integer. Both the order and the values of the locals are thus part of the expected
    // line.
    return context("SetLocalVariables(KeyedCollection[" + entries + "])");
}

// A dictionary text shown through disp_string1; this host presents the
// English default piece.
Trace show_dictionary(const std::string& text, const std::string& shown, const std::string& locals) {
    // The lookup is logged with the whole text in all languages, while the local string and the
    // Acknowledge carry the piece that was picked from it. The text is read back from the local
    // only after the locals have been passed.
    return context("GetDictionaryString(" + quoted(text) + ")") +
           Trace{"MethodLocalString.put_Text(" + quoted(shown) + ")"} + pass_locals(locals) +
           Trace{"MethodLocalString.get_Text()"} + context("Acknowledge(" + quoted(shown) + ",0)") + kAbortCheck;
}

Trace prompt_dictionary(const std::string& text, const std::string& shown, const std::string& locals,
                        const std::string& variable) {
    // The first four calls match those of show_dictionary; then the text goes to GetDevVarValue
    // together with the variable the user is to fill, in place of the Acknowledge.
    return context("GetDictionaryString(" + quoted(text) + ")") +
           Trace{"MethodLocalString.put_Text(" + quoted(shown) + ")"} + pass_locals(locals) +
           Trace{"MethodLocalString.get_Text()"} +
           context("GetDevVarValue(" + quoted(shown) + ",0," + quoted(variable) + ")") + kAbortCheck;
}

// The abort list of a run: each method looked up and run as an abort
// method (its own calls in `runs`), then each asked of the Kernel.
Trace abort_list(const std::vector<std::string>& methods, const std::vector<Trace>& runs) {
    // `methods` and `runs` run in parallel, so `runs` needs an entry for each method. With both
    // empty the result is just four lines: the list and its count, asked for twice.
    Trace trace = context("get_AbortMethods()") + Trace{"ItemRefList.get_Count()"};
    for (std::size_t i = 0; i < methods.size(); ++i) {
        // The same reference text is used to find the item and, in the second pass, to ask the
        // Kernel for the method.
        std::string ref = "ItemRef(" + quoted(methods[i]) + ",4)";
        // The list counts from 1 while the vectors count from 0, hence i + 1. The method's own
        // calls follow its lookup directly, before the next entry is fetched.
        trace = trace + Trace{"ItemRefList.get_Item(" + std::to_string(i + 1) + ")", "ComponentModel.get_Items()",
                              "ItemCollection.Item(" + ref + ")", "DDItem.AsMethod()", "ItemRef.get_Name()"} +
                runs[i];
    }
    // The list is fetched and counted again for the second pass, which begins after the last abort
    // method has finished; the two loops must not be merged.
    trace = trace + context("get_AbortMethods()") + Trace{"ItemRefList.get_Count()"};
    for (std::size_t i = 0; i < methods.size(); ++i)
        trace = trace + Trace{"ItemRefList.get_Item(" + std::to_string(i + 1) + ")",
                              "Kernel.GetMethod(ItemRef(" + quoted(methods[i]) + ",4))"};
    return trace;
}

// ---------------------------------------------------------------------------

class Methods : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so values, queued replies and the run
    // count do not leak from one test to another. Within one test they do persist, which matters
    // to the tests that loop over cases.
    void SetUp() override {
        host.register_all();
        host.set_user_interface(user);
        host.attach_device(device);
    }

    // Values are set in the order listed, so a later entry for the same variable wins. Variables
    // that are not named keep what an earlier case left in them.
    void set(const Settings& settings) {
        for (const auto& [variable, value] : settings) host.set_value(variable, value);
    }

    // Runs a body and gives the host calls it made.
    Trace run(const std::string& name, bool in_abort = false) {
        // The trace covers just this one execution: values set and devices attached beforehand do
        // not appear in it.
        host.trace_start();
        auto result = host.execute_method(name, in_abort);
        // Counted whatever the result, to stay in step with the numbers the host gives out.
        ++runs;
        // An expectation and not an assertion, so a failed run still hands back its trace and the
        // comparison can show how far the body got.
        EXPECT_EQ(result.result, S_OK) << name;
        return host.trace_stop();
    }

    // The Obj of the next run (the host numbers its runs).
    long next_run() const { return runs + 1; }

    // Renders a request as its command, a slash and the transaction if there is one, and then its
    // fields separated by blanks: "174/1 varIdx11=1646 1". It reads the `device` member, so a test
    // that attaches another device must also store it there.
    std::vector<std::string> requests() const {
        std::vector<std::string> lines;
        for (const auto& r : device->requests()) {
            std::string line = std::to_string(r.command) + (r.transaction ? "/" + std::to_string(*r.transaction) : "");
            for (const auto& field : r.fields) line += " " + field;
            lines.push_back(line);
        }
        return lines;
    }

    // Shared by the whole test. Values written by one body are the starting values of the next, so
    // a loop over cases has to set again whatever it depends on.
    qx::kernel::Host host;
    // Without queued answers this user confirms: messages are acknowledged and a prompt keeps the
    // value already in the variable.
    std::shared_ptr<ScriptedUserInterface> user = std::make_shared<ScriptedUserInterface>();
    // Requests pile up here over all runs of a test. Tests therefore look at the last one or
    // attach a new device for each case.
    std::shared_ptr<ScriptedDevice> device = std::make_shared<ScriptedDevice>();
    // Counts calls of run(). A body executed on the host directly would leave next_run() one
    // behind, and the expected CreateMethodContext lines would no longer match.
    long runs = 0;
};

// ---------------------------------------------------------------------------
// Records

TEST_F(Methods, EachMethodCarriesItsLabelHelpAndFlag) {
    const char16_t *send = u"SEND_TO_DEVICE11", *read = u"READ_FROM_DEVICE11";
    const struct {
        std::string name;
        qx::kernel::HostText label;
        bool help;
        std::optional<LONG> flag;
    } cases[] = {
        {"return_to_normal",
         u"Aborting return to normal|fr|Abandon retour norm|de|Abbruch Rückk. zu normal|kt|no-marumo-doni modosimasu",
         false, std::nullopt},
        {"send_HMIACCESSCODE", send, false, 1},
        {"rd_HMIACCESSCODE", read, false, 1},
        {"rd_HMISTATELOCKING", read, false, 1},
        {"rd_HMIACCESSCODECOUNTER", read, false, 1},
        {"IsCurrSymmetry", u"IsCurrSymmetry", false, 8},
        {"IsFreqSymmetry", u"IsFreqSymmetry", false, 8},
        {"IsRelSymmetry", u"IsRelSymmetry", false, 8},
        {"IsPulseFreqAssign", u"IsPulseFreqAssign", false, 8},
        {"send_CURROUTPADJSEL", send, false, 1},
        {"TrimmCurrOutp1", u"TrimmCurrOutp1", true, 8},
        {"send_SYSUNITMASS", send, false, 1},
        {"SetTotalizer1MassUnit", u"SetTotalizer1MassUnit", false, 8},
        {"SetTotalizer2MassUnit", u"SetTotalizer2MassUnit", false, 8},
        {"send_SYSUNITVOL", send, false, 1},
        {"SetTotalizer1VolUnit", u"SetTotalizer1VolUnit", false, 8},
        {"SetTotalizer2VolUnit", u"SetTotalizer2VolUnit", false, 8},
        {"send_SYSUNITSTDVOL", send, false, 1},
        {"SetTotalizer1StdVolUnit", u"SetTotalizer1StdVolUnit", false, 8},
        {"SetTotalizer2StdVolUnit", u"SetTotalizer2StdVolUnit", false, 8},
        {"send_HMIASSIGNLINE", send, false, 1},
        {"SetOpMode", u"SetOpMode", false, 8},
        {"reset_config_change_flag", u"|en|Rst conf chgd flag", false, 8},
        {"__QKR__ResetCCFMethod", u"|en|Clear Configuration Changed Flag|de|Löschen des Konfigurationsmerkers", true, 9},
        {"pre_send_configuration_method", u"|en|Pre Send Configuration", false, 8},
        {"header_status_update", u"Updates header Status", false, 0},
    };
    std::map<std::string, bool> described;
    for (const auto& c : cases) {
        described[c.name] = true;
        MethodSnapshot m = host.method(c.name);
        EXPECT_EQ(m.label, c.label) << c.name;
        EXPECT_EQ(m.help.has_value(), c.help) << c.name;
        EXPECT_EQ(m.class_flags, c.flag ? std::optional(std::vector<LONG>{*c.flag}) : std::nullopt) << c.name;
    }
    // The others are left as the host made them.
    for (const auto& name : host.names(qx::host::ItemKind::Method)) {
        if (described[name]) continue;
        MethodSnapshot m = host.method(name);
        EXPECT_EQ(m.label, std::nullopt) << name;
        EXPECT_EQ(m.help, std::nullopt) << name;
        EXPECT_EQ(m.class_flags, std::nullopt) << name;
    }
}

// Compares the help texts character by character, in all their languages. The record test before
// it checks only whether a help text exists.
TEST_F(Methods, HelpTextsAreTheSystemsOwn) {
    // This text begins with an English piece that has no language tag, and the tagged ones follow.
    // The first literal alone has the u prefix; the adjoining ones take it over, so the whole is
    // one UTF-16 string.
    EXPECT_EQ(host.method("TrimmCurrOutp1").help,
              u"Digital to Analog Trim- Allows the calibration of a selected Analog Output with an external reference "
              "at the operating endpoints of the Analog Output.|fr|Ajustage de sortie analogique- Permet l'étalonnage "
              "d'une sortie analogique sélectionnée par rapport à une référence externe aux limites de la plage de "
              "fonctionnement de la sortie analogique.|de|Digital zu Analog Abgleich- ermöglicht die Einstellung eines "
              "gewählten Analogausgangs mit einem Referenznormal an den Endpunkten des analogen Ausgangs.|kt|.b.D/A "
              ".e.torimu (dezitaru/anarogu torimu) - opere-thinngu enndopoinntonitaisuru anarogusyuturyokuto "
              "gaibusizikeitono kyaribure-syonnwo okonaimasu.");
    // Here the English piece has a tag of its own, unlike in the text above. The comparison is
    // exact, so the two styles must not be made alike.
    EXPECT_EQ(host.method("__QKR__ResetCCFMethod").help,
              u"|en|Clear the Configuration Changed Flag of the device. It has to be cleared manually.|de|Zurücksetzen "
              "des Konfigurationsmerkers (Configuration Changed Flag). Es muss vom Anwender manuell zurückgesetzt "
              "werden.");
}

// The four attribute shapes, call by call.
TEST_F(Methods, AttributeProceduresFollowTheirShape) {
    // The snapshot itself is dropped; asking for it is what makes the host run the attribute calls
    // between the two trace calls.
    auto attributes = [&](const std::string& name) {
        host.trace_start();
        host.method(name);
        return host.trace_stop();
    };
    // The flag set is fetched once and then cleared flag by flag, from 0 to 10, which makes twelve
    // lines. A method that sets a flag does all this first, so the set ends up with that one flag.
    Trace reset_flags{"MethodItem.get_ClassFlags()"};
    for (int i = 0; i < 11; ++i) reset_flags.push_back("MethodFlagSet.SetFlag(" + std::to_string(i) + ",false)");
    // The last line of each shape, and the only one for a method without attributes of its own.
    const Trace validity_read{"MethodItem.get_Validity()"};
    // A label without flags: the flag set is not even fetched, which matches the missing class
    // flags in the record test.
    EXPECT_EQ(attributes("return_to_normal"),
              (Trace{"MethodItem.put_Label(\"Aborting return to normal|fr|Abandon retour norm|de|Abbruch Rückk. zu "
                     "normal|kt|no-marumo-doni modosimasu\")"} +
               validity_read));
    // A label and a flag: the reset must come before SetFlag(1,true), as it would clear the flag
    // again otherwise.
    EXPECT_EQ(attributes("send_HMIACCESSCODE"), Trace{"MethodItem.put_Label(\"SEND_TO_DEVICE11\")"} + reset_flags +
                                                    Trace{"MethodFlagSet.SetFlag(1,true)"} + validity_read);
    const Trace trim = attributes("TrimmCurrOutp1");
    // Two lines for label and help, twelve for the flag reset, then the flag and the validity: 16
    // in all. An assertion, because the lines below index into the trace.
    ASSERT_EQ(trim.size(), 2 + reset_flags.size() + 2);
    EXPECT_EQ(trim[0], "MethodItem.put_Label(\"TrimmCurrOutp1\")");
    // The start is enough here, since the full text is compared in the help test.
    EXPECT_THAT(trim[1], ::testing::StartsWith("MethodItem.put_Help(\"Digital to Analog Trim"));
    // The variable is reached through an item reference that is set up first, so one look at the
    // download state costs three calls.
    const Trace download_check{"ItemRef.Init(\"is_download_active\",0)",
                               "Kernel.GetVariable(ItemRef(\"is_download_active\",0))", "VariableItem.get_Value()"};
    // Validity is set to true before the download state is examined and again after it. The second
    // call is what an idle download leads to; the trace here is taken without a download active.
    const Trace valid{"MethodItem.put_Validity(true)"};
    // A label, a flag and a validity check: the check runs in full twice, once before the label
    // and once after the flags, so its five lines enclose the rest.
    EXPECT_EQ(attributes("SetOpMode"),
              valid + download_check + valid + Trace{"MethodItem.put_Label(\"SetOpMode\")"} + reset_flags +
                  Trace{"MethodFlagSet.SetFlag(8,true)"} + valid + download_check + valid + validity_read);
    // No label, help or flags, hence nothing but the reading of the validity.
    EXPECT_EQ(attributes("post_read_TOTOVERFLOW1"), validity_read);
}

// The same host is asked twice with the variable changed in between, so a validity kept from the
// first question would fail the second.
TEST_F(Methods, SetOpModeIsInvalidWhileADownloadIsActive) {
    host.set_value("is_download_active", 1);
    EXPECT_EQ(host.method("SetOpMode").valid, false);
    host.set_value("is_download_active", 0);
    EXPECT_EQ(host.method("SetOpMode").valid, true);
}

// Without a validity procedure the validity is whatever the object carried.
TEST_F(Methods, OtherValiditiesAreTheHostsOwn) {
    // Both starting values are tried; with one alone, a procedure that set a constant could pass
    // for one that leaves the validity as it was.
    for (VARIANT_BOOL before : {VARIANT_FALSE, VARIANT_TRUE})
        for (const auto& name : host.names(qx::host::ItemKind::Method)) {
            // The one method whose validity depends on something else: is_download_active.
            if (name == "SetOpMode") continue;
            qx::ComPtr<IMethodItem> object;
            // An assertion, because the object is used directly afterwards. The pointer wrapper
            // receives the new reference and gives it up at the end of each pass.
            ASSERT_EQ(CoCreateInstance(qx::host::HostClass<IMethodItem>::clsid, nullptr, CLSCTX_INPROC_SERVER,
                                       qx::iid_of<IMethodItem>(), reinterpret_cast<void**>(object.put())),
                      S_OK);
            // Set before the trace starts, so that the put does not appear among the expected
            // calls.
            qx::check(object->put_Validity(before));
            // `text` owns the string, while `passed` and `obj` are plain copies of the pointers,
            // needed because the call takes their addresses. The owners must therefore live until
            // the call has returned.
            qx::Bstr text(qx::utf16(name));
            BSTR passed = text.get();
            IMethodItem* obj = object.get();
            // Starts as the opposite of the expected value. If the call left the result untouched,
            // the comparison below would fail and not succeed by chance.
            VARIANT_BOOL valid = before == VARIANT_FALSE ? VARIANT_TRUE : VARIANT_FALSE;
            host.trace_start();
            EXPECT_EQ(host.data_model()->ComputeMethodValidity(host.kernel(), host.component_model(), &passed, &obj,
                                                                &valid),
                      S_OK);
            EXPECT_EQ(host.trace_stop(), Trace{"MethodItem.get_Validity()"}) << name;
            EXPECT_EQ(valid, before) << name;
        }
}

// ---------------------------------------------------------------------------
// Runs

TEST_F(Methods, ANameInNoCatalogCallsNothing) {
    // Names are matched exactly: other case, an empty name and a trailing blank all find nothing.
    // Such a run still ends with S_OK, which run() checks, and it makes no call, not even for a
    // context.
    for (const char* name : {"settotalizer1massunit", "", "TrimmCurrOutp1 ", "SEND_HMIACCESSCODE"})
        EXPECT_EQ(run(name), Trace{}) << name;
}

// Covers the plain transfers in both directions. A body sets the index, sends 174 to read or 175
// to write, and does nothing else.
TEST_F(Methods, TransfersMoveOneParameterByItsIndex) {
    const struct {
        const char* method;
        int index;
        int command;
        // The request as requests() renders it. A read names the parameter's index alone, while a
        // write adds dummy_unit and the variable, which is 0 here because the test sets no value.
        const char* request;
    } cases[] = {
        {"send_HMIACCESSCODE", 1646, 175, "175/1 varIdx11=1646 1 dummy_unit=0 HMIACCESSCODE=0"},
        {"rd_HMIACCESSCODE", 1646, 174, "174/1 varIdx11=1646 1"},
        {"rd_HMISTATELOCKING", 1648, 174, "174/1 varIdx11=1648 1"},
        {"rd_HMIACCESSCODECOUNTER", 1716, 174, "174/1 varIdx11=1716 1"},
        {"send_CURROUTPADJSEL", 2926, 175, "175/1 varIdx11=2926 1 dummy_unit=0 CURROUTPADJSEL=0"},
        {"send_SYSUNITMASS", 869, 175, "175/1 varIdx11=869 1 dummy_unit=0 SYSUNITMASS=0"},
        {"send_SYSUNITVOL", 871, 175, "175/1 varIdx11=871 1 dummy_unit=0 SYSUNITVOL=0"},
        {"send_SYSUNITSTDVOL", 873, 175, "175/1 varIdx11=873 1 dummy_unit=0 SYSUNITSTDVOL=0"},
        {"send_HMIASSIGNLINE", 1666, 175, "175/1 varIdx11=1666 1 dummy_unit=0 HMIASSIGNLINE=0"},
    };
    for (const auto& c : cases) {
        // Taken before the run, since run() raises the count; the other loops do this for the same
        // reason.
        long obj = next_run();
        EXPECT_EQ(run(c.method), start(obj, c.method) + assign("AssignIntVar", "varIdx11", c.index) +
                                     send_command_trans(c.command, 1))
            << c.method;
        // The device is shared by the cases, so the newest request is the one that belongs to this
        // case.
        EXPECT_EQ(requests().back(), c.request);
        EXPECT_EQ(host.value("varIdx11"), c.index) << "the index variable is not restored";
    }
}

// Two ways to send command 38. The first method sends it and looks no further; the second reads
// the first element of the response and shows the status if it is not 0.
TEST_F(Methods, ConfigurationFlagResetShowsAnErrorResponse) {
    EXPECT_EQ(run("reset_config_change_flag"), start(1, "reset_config_change_flag") + send_command(38));
    // The context line holds run number 2, because the run above was number 1. The head ends with
    // the reading of the response, which both replies below reach.
    const Trace head = start(2, "__QKR__ResetCCFMethod", {3}) + status_block({2, 4, 1, 3}) +
                       context("Send(38,MethodLocalString)") + kAbortCheck + Trace{"MethodLocalString.GetElement(0)"};
    // A reply must be queued before the run that is to receive it. This one has status 0, so the
    // trace stops with the head and nothing is shown.
    device->push({0, {}});
    EXPECT_EQ(run("__QKR__ResetCCFMethod"), head);
    device->push({5, {}});
    // The first two lines of `head`, the SetSize and the context with its run number, are skipped
    // and rebuilt for run 3; the rest is the same for both runs.
    EXPECT_EQ(run("__QKR__ResetCCFMethod"),
              start(3, "__QKR__ResetCCFMethod", {3}) + Trace(head.begin() + 2, head.end()) +
                  context("DisplayResponseStatus(38,5)") + kAbortCheck);
    // One entry for two runs: the reply with 0 displayed nothing.
    EXPECT_EQ(user->log(), std::vector<std::string>{"show_response 38 5"});
}

// The queued status 5 would be displayed if the body went on. The trace has neither GetElement(0)
// nor DisplayResponseStatus, so the body ended between the send and the look at its response.
TEST_F(Methods, AnAbortAfterTheSendLeavesTheStatusUnread) {
    // The first abort question is already answered with yes, which here is the one after the Send.
    host.inject_aborts(1);
    device->push({5, {}});
    EXPECT_EQ(run("__QKR__ResetCCFMethod"), start(1, "__QKR__ResetCCFMethod", {3}) + status_block({2, 4, 1, 3}) +
                                                context("Send(38,MethodLocalString)") + kAbortCheck +
                                                abort_list({}, {}));
}

// ---------------------------------------------------------------------------
// Symmetry and assignment checks

// The frame of the four checks around their test.
Trace check_frame(long obj, const std::string& method, const Trace& starts, const Trace& test) {
    // The result variable gets its starting value before the first status block, and the save lies
    // between the test and the second block. No abort question occurs anywhere, as none of these
    // calls is guarded.
    return start(obj, method, {3}) + starts + status_block({2, 1, 4, 3}) + test + kSave + status_block({2, 1, 4, 3});
}

// The result is 1 when the range does not cross 0, as from 0 to 10, and 0 when it does, as from
// -10 to 10. Limits count as floats: 1e-50 becomes 0, so the range down to -5 merely touches 0 and
// gives 1, while 1e-30 stays positive and gives 0.
TEST_F(Methods, SymmetryChecksCompareTheRangeAsFloats) {
    const Trace curr_start = assign("AssignInt", "is_CurrSymmetry", 0);
    // The assignment decides first: for 2 the limits are not read and the result is 0, for 7 and 9
    // both limits are read before the comparison.
    const Trace curr_ranges = get("GetIntValue", "CURROUTPASSIGN") + get("GetDoubleValue", "CURROUTPASSIGNEDVAL04MA") +
                              get("GetDoubleValue", "CURROUTPASSIGNEDVAL20MA");
    const Trace freq_start = assign("AssignInt", "is_FreqSymmetry", 0);
    // The gates are read in this order and the first one that fails ends the test. With
    // HWBLOCKTABLEENTRY2 at 0 the operation mode is not read, and the starting value stands.
    const Trace freq_gates = get("GetIntValue", "HWBLOCKTABLEENTRY2") + get("GetIntValue", "PULSEFREQOUTPOPERATIONMODE");
    // Starts at 1, unlike the other results, so missing relay hardware leaves 1 and not 0.
    const Trace rel_start = assign("AssignInt", "is_RelSymmetry", 1);
    const Trace rel_gates = get("GetIntValue", "HWBLOCKTABLEENTRY3") + get("GetIntValue", "STATERELOUTPASSIGN");
    // Read only for an assignment that has limits: 111 reads both values, while 6 and 112, just
    // outside, give 1 without looking at them.
    const Trace rel_ranges = get("GetDoubleValue", "STATERELOUTPVALON") + get("GetDoubleValue", "STATERELOUTPVALOFF");
    // Two results are reset here, and later at most one of them is assigned again, depending on
    // the operation mode. The other keeps its 0.
    const Trace pulse_start = assign("AssignInt", "is_PulseAssign", 0) + assign("AssignInt", "is_FreqAssign", 0);
    const Trace pulse_gates = get("GetIntValue", "HWBLOCKTABLEENTRY2") + get("GetIntValue", "PULSEFREQOUTPOPERATIONMODE");
    const struct {
        const char* what;
        const char* method;
        Settings settings;
        Trace starts, test;
        // The values expected in the host after the run. Several cases first set the result to 5,
        // so that the starting assignment has to be seen to work even where the test assigns
        // nothing.
        Settings after;
    } cases[] = {
        {"mass flow", "IsCurrSymmetry", {{"CURROUTPASSIGN", 2}, {"is_CurrSymmetry", 5}}, curr_start,
         get("GetIntValue", "CURROUTPASSIGN") + assign("AssignInt", "is_CurrSymmetry", 0), {{"is_CurrSymmetry", 0}}},
        {"density across 0", "IsCurrSymmetry",
         {{"CURROUTPASSIGN", 7}, {"CURROUTPASSIGNEDVAL04MA", -10}, {"CURROUTPASSIGNEDVAL20MA", 10}}, curr_start,
         curr_ranges + assign("AssignInt", "is_CurrSymmetry", 0), {{"is_CurrSymmetry", 0}}},
        {"density from 0 up", "IsCurrSymmetry",
         {{"CURROUTPASSIGN", 7}, {"CURROUTPASSIGNEDVAL04MA", 0}, {"CURROUTPASSIGNEDVAL20MA", 10}}, curr_start,
         curr_ranges + assign("AssignInt", "is_CurrSymmetry", 1), {{"is_CurrSymmetry", 1}}},
        {"temperature from 0 down", "IsCurrSymmetry",
         {{"CURROUTPASSIGN", 9}, {"CURROUTPASSIGNEDVAL04MA", 0}, {"CURROUTPASSIGNEDVAL20MA", -10}}, curr_start,
         curr_ranges + assign("AssignInt", "is_CurrSymmetry", 1), {{"is_CurrSymmetry", 1}}},
        {"below the float range is 0", "IsCurrSymmetry",
         {{"CURROUTPASSIGN", 7}, {"CURROUTPASSIGNEDVAL04MA", 1e-50}, {"CURROUTPASSIGNEDVAL20MA", -5}}, curr_start,
         curr_ranges + assign("AssignInt", "is_CurrSymmetry", 1), {{"is_CurrSymmetry", 1}}},
        {"small but a float", "IsCurrSymmetry",
         {{"CURROUTPASSIGN", 7}, {"CURROUTPASSIGNEDVAL04MA", 1e-30}, {"CURROUTPASSIGNEDVAL20MA", -5}}, curr_start,
         curr_ranges + assign("AssignInt", "is_CurrSymmetry", 0), {{"is_CurrSymmetry", 0}}},
        {"beyond the float range", "IsCurrSymmetry",
         {{"CURROUTPASSIGN", 7}, {"CURROUTPASSIGNEDVAL04MA", -1e300}, {"CURROUTPASSIGNEDVAL20MA", -5}}, curr_start,
         curr_ranges + assign("AssignInt", "is_CurrSymmetry", 1), {{"is_CurrSymmetry", 1}}},
        {"no pulse/frequency hardware", "IsFreqSymmetry", {{"HWBLOCKTABLEENTRY2", 0}, {"is_FreqSymmetry", 5}},
         freq_start, get("GetIntValue", "HWBLOCKTABLEENTRY2"), {{"is_FreqSymmetry", 0}}},
        {"pulse mode", "IsFreqSymmetry", {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 0}}, freq_start,
         freq_gates, {{"is_FreqSymmetry", 0}}},
        {"frequency of a temperature", "IsFreqSymmetry",
         {{"HWBLOCKTABLEENTRY2", 68},
          {"PULSEFREQOUTPOPERATIONMODE", 1},
          {"FREQOUTPASSIGN", 9},
          {"FREQOUTPSTARTVAL", -1},
          {"FREQOUTPENDVAL", -2}},
         freq_start,
         freq_gates + get("GetIntValue", "FREQOUTPASSIGN") + get("GetDoubleValue", "FREQOUTPSTARTVAL") +
             get("GetDoubleValue", "FREQOUTPENDVAL") + assign("AssignInt", "is_FreqSymmetry", 1),
         {{"is_FreqSymmetry", 1}}},
        {"frequency of a mass flow", "IsFreqSymmetry",
         {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 2}}, freq_start,
         freq_gates + get("GetIntValue", "FREQOUTPASSIGN") + assign("AssignInt", "is_FreqSymmetry", 0),
         {{"is_FreqSymmetry", 0}}},
        {"no relay hardware", "IsRelSymmetry", {{"HWBLOCKTABLEENTRY3", 0}, {"is_RelSymmetry", 5}}, rel_start,
         get("GetIntValue", "HWBLOCKTABLEENTRY3"), {{"is_RelSymmetry", 1}}},
        {"relay above the limits", "IsRelSymmetry", {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 112}},
         rel_start, rel_gates + assign("AssignInt", "is_RelSymmetry", 1), {{"is_RelSymmetry", 1}}},
        {"relay below the limits", "IsRelSymmetry", {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 6}}, rel_start,
         rel_gates + assign("AssignInt", "is_RelSymmetry", 1), {{"is_RelSymmetry", 1}}},
        {"relay limit across 0", "IsRelSymmetry",
         {{"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 111}, {"STATERELOUTPVALON", 5},
          {"STATERELOUTPVALOFF", -5}},
         rel_start, rel_gates + rel_ranges + assign("AssignInt", "is_RelSymmetry", 0), {{"is_RelSymmetry", 0}}},
        {"frequency assigned nothing", "IsPulseFreqAssign",
         {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 1}, {"FREQOUTPASSIGN", 0},
          {"is_PulseAssign", 5}, {"is_FreqAssign", 5}},
         pulse_start, pulse_gates + get("GetIntValue", "FREQOUTPASSIGN") + assign("AssignInt", "is_FreqAssign", 0),
         {{"is_PulseAssign", 0}, {"is_FreqAssign", 0}}},
        {"pulse assigned", "IsPulseFreqAssign",
         {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 0}, {"PULSEOUTPASSIGN", 3}}, pulse_start,
         pulse_gates + get("GetIntValue", "PULSEOUTPASSIGN") + assign("AssignInt", "is_PulseAssign", 1),
         {{"is_PulseAssign", 1}, {"is_FreqAssign", 0}}},
        {"another mode", "IsPulseFreqAssign", {{"HWBLOCKTABLEENTRY2", 68}, {"PULSEFREQOUTPOPERATIONMODE", 2}},
         pulse_start, pulse_gates, {{"is_PulseAssign", 0}, {"is_FreqAssign", 0}}},
        {"no pulse/frequency hardware", "IsPulseFreqAssign", {{"HWBLOCKTABLEENTRY2", 3}}, pulse_start,
         get("GetIntValue", "HWBLOCKTABLEENTRY2"), {{"is_PulseAssign", 0}, {"is_FreqAssign", 0}}},
    };
    host.inject_aborts(1);  // they never look at the abort state
    for (const auto& c : cases) {
        set(c.settings);
        // The host is not reset between cases, so a case sets each variable its own branch reads;
        // values left by earlier cases sit in variables that the branch does not touch.
        long obj = next_run();
        EXPECT_EQ(run(c.method), check_frame(obj, c.method, c.starts, c.test)) << c.what;
        for (const auto& [variable, value] : c.after) EXPECT_EQ(host.value(variable), value) << c.what << " " << variable;
    }
}

// ---------------------------------------------------------------------------
// Current output trim

const std::string kNote =
    "NOTE-Loop may be returned to automatic control|fr|NOTA- La boucle peut être remise en mode automatique|de|"
    "HINWEIS- Autom. Steuerg ev. wieder einschalten|kt|.b.NOTE - .e.ru-puwo o-tokonntoro-runi modositekudasai";
// Like the other trim texts, it opens with an untagged English piece that ends at the first bar.
// show_trim relies on that form.
const std::string kWarning =
    "WARN-Loop should be removed from automatic control|fr|ATTENTION- Sortir la boucle du mode automatique|de|"
    "WARNUNG-Automat. Steuerg. sollte abgeschaltet werd|kt|.b.WARN .e.ru-puno o-tokonntoro-ruwo kaizyositekudasai";
const std::string kConnect =
    "Connect reference meter|fr|Relier indicateur de réf|de|Referenzanzeige anschl.|kt|kizyunnno sokuteikini "
    "setuzokusimasu";
const std::string kEnter =
    "Enter meter value|fr|Saisir la valeur de l'indicateur|de|Wert Anzeige eing|kt|me-ta-no suutiwo "
    "nyuuryokusitekudasai";
// The three strings correspond to the three arrays that trim_head sizes, 3, 60 and 60; the two
// integers follow. A body with other locals, such as return_to_normal, needs its own list.
const std::string kTrimLocals = "MethodLocalString,MethodLocalString,MethodLocalString,&60,&60";

// Takes the text up to the first bar, which gives "Connect reference meter" for kConnect. A text
// without a bar would be taken whole.
Trace show_trim(const std::string& text) {
    return show_dictionary(text, text.substr(0, text.find('|')), kTrimLocals);
}

// return_to_normal: the note, with its own two locals.
Trace return_to_normal(long obj) {
    // In an abort, `obj` is the number of the run that was aborted, because the abort method gets
    // a context with the same number.
    return start(obj, "return_to_normal", {60}) +
           show_dictionary(kNote, "NOTE-Loop may be returned to automatic control", "MethodLocalString,&60");
}

Trace trim_head(long obj) {
    // The stored value is read from the device before the selection is looked at, so even a
    // selection that does nothing causes one request.
    return start(obj, "TrimmCurrOutp1", {3, 60, 60}) + status_block({1, 2, 3, 4}) + read_parameter(2927) +
           get("GetIntValue", "CURROUTPADJSEL");
}

// Steps 5.1 to 5.6 (or 6.1 to 6.6) with the preset for the selection.
Trace trim_endpoint(double preset) {
    // The abort method is registered after the warning has been acknowledged: an abort at the
    // warning runs nothing, and one at the reference meter or later shows the note. The preset
    // goes into CURROUTPADJVAL before the prompt, so that confirming without a new value writes
    // the preset.
    return show_trim(kWarning) + context("AddAbortMethod(\"return_to_normal\")") + show_trim(kConnect) +
           assign("AssignFloat", "CURROUTPADJVAL", preset) +
           prompt_dictionary(kEnter, "Enter meter value", kTrimLocals, "CURROUTPADJVAL") + write_parameter(2927);
}

// The selection is compared in turn with 0, 1 and 2 and read again each time. That makes three
// reads in every run, one of them in trim_head; what differs is the place at which the branch's
// calls lie between them.
TEST_F(Methods, TrimFollowsTheSelection) {
    const Trace selection = get("GetIntValue", "CURROUTPADJSEL");
    const struct {
        int selection;
        // What follows trim_head. For selection 1 it is one read, the end point with preset 4 and
        // one more read; for 2 both reads come before the end point with preset 20.
        Trace body;
        std::vector<std::string> requests;
    } cases[] = {
        {0, show_trim(kNote) + selection + selection, {"174/1 varIdx11=2927 1"}},
        {1, selection + trim_endpoint(4) + selection,
         {"174/1 varIdx11=2927 1", "175/1 varIdx11=2927 1 dummy_unit=0 CURROUTPADJVAL=12.5"}},
        {2, selection + selection + trim_endpoint(20),
         {"174/1 varIdx11=2927 1", "175/1 varIdx11=2927 1 dummy_unit=0 CURROUTPADJVAL=12.5"}},
        {3, selection + selection, {"174/1 varIdx11=2927 1"}},
    };
    for (const auto& c : cases) {
        host.set_value("CURROUTPADJSEL", c.selection);
        // A new user for each case, since selection 0 uses one answer and selection 3 none. The
        // answers left over would otherwise be taken by the next case.
        auto user_now = std::make_shared<ScriptedUserInterface>();
        user_now->push(ScriptedUserInterface::accept());
        user_now->push(ScriptedUserInterface::accept());
        // The answers are used up in order: the warning, the reference meter, then the prompt. The
        // entered 12.5 replaces the preset, so the write carries 12.5 and not 4 or 20.
        user_now->push(ScriptedUserInterface::enter(12.5));
        host.set_user_interface(user_now);
        auto device_now = std::make_shared<ScriptedDevice>();
        host.attach_device(device_now);
        // requests() reads this member, so it has to follow the device that is attached to the
        // host.
        device = device_now;
        long obj = next_run();
        EXPECT_EQ(run("TrimmCurrOutp1"), trim_head(obj) + c.body) << c.selection;
        EXPECT_EQ(requests(), c.requests) << c.selection;
    }
}

TEST_F(Methods, ConfirmingThePromptWritesThePreset) {
    host.set_value("CURROUTPADJSEL", 2);
    // No answers are queued, so the prompt is confirmed as it stands and the preset for selection
    // 2 goes out unchanged.
    run("TrimmCurrOutp1");
    EXPECT_EQ(requests().back(), "175/1 varIdx11=2927 1 dummy_unit=0 CURROUTPADJVAL=20");
}

// The abort falls after the registration of return_to_normal, so the abort list has one entry and
// its note is shown before the run ends.
TEST_F(Methods, AbortAtTheReferenceMeterReturnsTheLoopToNormal) {
    host.set_value("CURROUTPADJSEL", 1);
    user->abort_at(2);  // the warning is acknowledged, "Connect reference meter" aborted
    long obj = next_run();
    const Trace selection = get("GetIntValue", "CURROUTPADJSEL");
    // The trace goes straight from the aborted message to the abort list: no preset, no prompt and
    // no write lie between.
    EXPECT_EQ(run("TrimmCurrOutp1"),
              trim_head(obj) + selection + show_trim(kWarning) + context("AddAbortMethod(\"return_to_normal\")") +
                  show_trim(kConnect) + abort_list({"return_to_normal"}, {return_to_normal(obj)}));
    EXPECT_EQ(requests(), std::vector<std::string>{"174/1 varIdx11=2927 1"}) << "CURROUTPADJVAL is not written";
    // The warning, the reference meter and the note from the abort method. The user's abort did
    // not keep the last one from being shown.
    EXPECT_EQ(user->log().size(), 3u);
    EXPECT_EQ(user->log().back(), "acknowledge \"NOTE-Loop may be returned to automatic control\"");
}

// Called by name, the method makes the same calls as in the abort list.
TEST_F(Methods, ReturnToNormalByNameShowsTheNote) {
    EXPECT_EQ(run("return_to_normal"), return_to_normal(1));
}

// ---------------------------------------------------------------------------
// Operating mode and totalizer units

Trace remap(const std::string& variable, double result) {
    // The variable is read and then written back with its new value, so a second run starts from
    // the result of the first.
    return get("GetIntValue", variable) + assign("AssignInt", variable, result);
}

// Follows one full run with HMIASSIGNLINE at 1. The values are chosen so that each remap changes
// something: HMIASSIGNLINE2 from 38 to 2, STATERELOUTPASSIGN from 16 to 7 and
// SUPERVISIONSIMMEASVAR from 5 to 1.
TEST_F(Methods, OperatingModeCarriesTheMassFlowOver) {
    set({{"HMIASSIGNLINE", 1}, {"HMIASSIGNLINE2", 38}, {"SYSUNITMASS", 61}, {"PULSEFREQOUTPOPERATIONMODE", 1},
         {"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 72}, {"STATERELOUTPASSIGN", 16},
         {"SUPERVISIONSIMMEASVAR", 5}});
    long obj = next_run();
    // The calls between the reads and the writes. SYSUNITMASS is read separately for each
    // totalizer, and each overflow unit is copied from the totalizer unit just assigned, so 61
    // passes through TOTUNITMASS1 to TOTOVERFLOW1_UNIT.
    const Trace rule = remap("HMIASSIGNLINE2", 2) + assign("AssignInt", "TOTASSIGN1", 1) +
                       assign("AssignInt", "TOTASSIGN2", 1) + get("GetIntValue", "SYSUNITMASS") +
                       assign("AssignInt", "TOTUNITMASS1", 61) + assign_var("TOTOVERFLOW1_UNIT", "TOTUNITMASS1") +
                       get("GetIntValue", "SYSUNITMASS") + assign("AssignInt", "TOTUNITMASS2", 61) +
                       assign_var("TOTOVERFLOW2_UNIT", "TOTUNITMASS2") + assign("AssignInt", "CURROUTPASSIGN", 2) +
                       get("GetIntValue", "HWBLOCKTABLEENTRY2") + assign("AssignInt", "FREQOUTPASSIGN", 2) +
                       assign("AssignInt", "PULSEOUTPASSIGN", 2) + get("GetIntValue", "HWBLOCKTABLEENTRY3") +
                       remap("STATERELOUTPASSIGN", 7) + assign("AssignInt", "PROCPARAASSIGNLOWFLOW", 1) +
                       remap("SUPERVISIONSIMMEASVAR", 1);
    // All nine reads come before the first assignment, so the rule works on values taken from the
    // device and a later read cannot overwrite its results. The operation mode of 1 puts write
    // 3960 before 3941, and here the save follows the last status block.
    EXPECT_EQ(run("SetOpMode"),
              start(obj, "SetOpMode", {3}) + status_block({2, 1, 4, 3}) + get("GetIntValue", "HMIASSIGNLINE") +
                  read_parameters({1667, 869, 871, 873, 8295, 4964, 8292, 9838, 3940}) +
                  get("GetIntValue", "PULSEFREQOUTPOPERATIONMODE") + rule +
                  write_parameters({1667, 1892, 2148, 1893, 2149, 1894, 2150, 1895, 2151, 2916}) +
                  get("GetIntValue", "HWBLOCKTABLEENTRY2") + write_parameters({3960, 3941}) +
                  get("GetIntValue", "HWBLOCKTABLEENTRY3") + write_parameters({4964, 8292, 9838}) +
                  status_block({2, 1, 4, 3}) + kSave);
    // The trace shows which calls were made; this shows that the copied units and remapped values
    // reached the host.
    for (const auto& [variable, value] : Settings{{"HMIASSIGNLINE2", 2}, {"TOTUNITMASS1", 61}, {"TOTUNITMASS2", 61},
                                                  {"TOTOVERFLOW1_UNIT", 61}, {"TOTOVERFLOW2_UNIT", 61},
                                                  {"STATERELOUTPASSIGN", 7}, {"SUPERVISIONSIMMEASVAR", 1}})
        EXPECT_EQ(host.value(variable), value) << variable;
}

TEST_F(Methods, OperatingModeRemapsPerLineAndHardware) {
    // The ten parameters written first in each case. What differs is the tail, which depends on
    // the hardware and the output mode.
    const std::vector<int> common_writes = {1667, 1892, 2148, 1893, 2149, 1894, 2150, 1895, 2151, 2916};
    // Appends to a copy, so `common_writes` stays as it is for the next row, and the extra indexes
    // keep the order in which they are listed.
    auto with = [&](std::vector<int> extra) {
        std::vector<int> all = common_writes;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    // The method writes back into these variables, so one case's result would be the next one's
    // input without this reset. HMIASSIGNLINE is left out, and each case sets it.
    const Settings defaults{{"HMIASSIGNLINE2", 0}, {"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 72},
                            {"PULSEFREQOUTPOPERATIONMODE", 0}, {"STATERELOUTPASSIGN", 0},
                            {"SUPERVISIONSIMMEASVAR", 0}, {"FREQOUTPASSIGN", 0}, {"PULSEOUTPASSIGN", 0},
                            {"TOTASSIGN1", 0}, {"CURROUTPASSIGN", 0}, {"PROCPARAASSIGNLOWFLOW", 0}};
    const struct {
        const char* what;
        Settings settings;
        Settings after;
        std::vector<int> writes;
    } cases[] = {
        {"mass flow keeps totalizer 1 on the second line", {{"HMIASSIGNLINE", 1}, {"HMIASSIGNLINE2", 7}},
         {{"HMIASSIGNLINE2", 7}, {"TOTASSIGN1", 1}, {"CURROUTPASSIGN", 2}, {"FREQOUTPASSIGN", 2}},
         with({3941, 3960, 4964, 8292, 9838})},
        {"mass flow takes the reference density off", {{"HMIASSIGNLINE", 1}, {"HMIASSIGNLINE2", 38}},
         {{"HMIASSIGNLINE2", 2}}, with({3941, 3960, 4964, 8292, 9838})},
        {"volume flow", {{"HMIASSIGNLINE", 3}, {"HMIASSIGNLINE2", 37}, {"STATERELOUTPASSIGN", 110},
                         {"SUPERVISIONSIMMEASVAR", 5}},
         {{"HMIASSIGNLINE2", 12}, {"TOTASSIGN1", 2}, {"CURROUTPASSIGN", 5}, {"PULSEOUTPASSIGN", 5},
          {"STATERELOUTPASSIGN", 8}, {"PROCPARAASSIGNLOWFLOW", 2}, {"SUPERVISIONSIMMEASVAR", 2}},
         with({3941, 3960, 4964, 8292, 9838})},
        {"corrected volume flow keeps the reference density", {{"HMIASSIGNLINE", 35}, {"HMIASSIGNLINE2", 38}},
         {{"HMIASSIGNLINE2", 38}, {"TOTASSIGN1", 3}, {"CURROUTPASSIGN", 6}, {"PROCPARAASSIGNLOWFLOW", 3}},
         with({3941, 3960, 4964, 8292, 9838})},
        {"no pulse/frequency hardware", {{"HMIASSIGNLINE", 1}, {"HWBLOCKTABLEENTRY2", 0}},
         {{"FREQOUTPASSIGN", 0}, {"PULSEOUTPASSIGN", 0}, {"CURROUTPASSIGN", 2}}, with({4964, 8292, 9838})},
        {"no relay hardware", {{"HMIASSIGNLINE", 1}, {"HWBLOCKTABLEENTRY3", 0}, {"STATERELOUTPASSIGN", 8}},
         {{"STATERELOUTPASSIGN", 8}}, with({3941, 3960, 8292, 9838})},
        {"frequency mode writes the pulse assignment first", {{"HMIASSIGNLINE", 1}, {"PULSEFREQOUTPOPERATIONMODE", 1}},
         {}, with({3960, 3941, 4964, 8292, 9838})},
        {"another output mode writes neither", {{"HMIASSIGNLINE", 1}, {"PULSEFREQOUTPOPERATIONMODE", 2}},
         {{"FREQOUTPASSIGN", 2}}, with({4964, 8292, 9838})},
        {"oscillation frequency", {{"HMIASSIGNLINE", 39}, {"HMIASSIGNLINE2", 12}, {"STATERELOUTPASSIGN", 7}},
         {{"HMIASSIGNLINE2", 39}, {"STATERELOUTPASSIGN", 110}, {"TOTASSIGN1", 0}, {"CURROUTPASSIGN", 0}},
         with({3941, 3960, 4964, 8292, 9838})},
        {"exciter current", {{"HMIASSIGNLINE", 40}, {"HMIASSIGNLINE2", 39}, {"STATERELOUTPASSIGN", 110}},
         {{"HMIASSIGNLINE2", 40}, {"STATERELOUTPASSIGN", 111}, {"SUPERVISIONSIMMEASVAR", 0}},
         with({3941, 3960, 4964, 8292, 9838})},
        {"no line", {{"HMIASSIGNLINE", 0}, {"HMIASSIGNLINE2", 38}},
         {{"HMIASSIGNLINE2", 38}, {"TOTASSIGN1", 0}}, with({3941, 3960, 4964, 8292, 9838})},
    };
    for (const auto& c : cases) {
        set(defaults);
        set(c.settings);
        // A new device holds the requests of this case alone, which the count below relies on.
        device = std::make_shared<ScriptedDevice>();
        host.attach_device(device);
        run("SetOpMode");
        std::vector<int> writes;
        // Keeps the write requests and cuts the name off their first field: "varIdx11=1667" gives
        // 1667. The reads are skipped here and appear in the count below.
        for (const auto& r : device->requests())
            if (r.command == 175) writes.push_back(std::stoi(r.fields.at(0).substr(std::string("varIdx11=").size())));
        EXPECT_EQ(writes, c.writes) << c.what;
        // Nine reads come before the writes whatever the case. With all hardware present that
        // makes 9 + 15 = 24 requests.
        EXPECT_EQ(device->requests().size(), 9 + c.writes.size()) << c.what;
        for (const auto& [variable, value] : c.after) EXPECT_EQ(host.value(variable), value) << c.what << " " << variable;
    }
}

// The unit is copied in the host first and then written from the target variable, so the request
// carries the 73 that was set on the source.
TEST_F(Methods, SystemUnitsGoToTheTotalizers) {
    const struct {
        const char* method;
        const char* source;
        const char* target;
        int index;
    } cases[] = {
        {"SetTotalizer1MassUnit", "SYSUNITMASS", "TOTUNITMASS1", 1893},
        {"SetTotalizer2MassUnit", "SYSUNITMASS", "TOTUNITMASS2", 2149},
        {"SetTotalizer1VolUnit", "SYSUNITVOL", "TOTUNITVOL1", 1894},
        {"SetTotalizer2VolUnit", "SYSUNITVOL", "TOTUNITVOL2", 2150},
        {"SetTotalizer1StdVolUnit", "SYSUNITSTDVOL", "TOTUNITSTDVOL1", 1895},
        {"SetTotalizer2StdVolUnit", "SYSUNITSTDVOL", "TOTUNITSTDVOL2", 2151},
    };
    for (const auto& c : cases) {
        host.set_value(c.source, 73);
        long obj = next_run();
        // No save follows, unlike in SetOpMode; the body ends with the second status block.
        EXPECT_EQ(run(c.method), start(obj, c.method, {3}) + status_block({2, 1, 4, 3}) + get("GetIntValue", c.source) +
                                     assign("AssignInt", c.target, 73) + write_parameter(c.index) +
                                     status_block({2, 1, 4, 3}))
            << c.method;
        // Names the target and its index together, so a method that writes to the other
        // totalizer's parameter fails even though the value is the same.
        EXPECT_EQ(requests().back(), "175/1 varIdx11=" + std::to_string(c.index) + " 1 dummy_unit=0 " + c.target +
                                         "=73");
    }
}

// The copies are made while online_status is 0. With 1 the body reads that variable and ends,
// without a copy or a save.
TEST_F(Methods, OfflineUnitEditsCopyIntoTheTotalizers) {
    const struct {
        const char* method;
        const char* source;
        const char* unit1;
        const char* unit2;
    } cases[] = {
        {"post_edit_SYSUNITMASS", "SYSUNITMASS", "TOTUNITMASS1", "TOTUNITMASS2"},
        {"post_edit_SYSUNITVOL", "SYSUNITVOL", "TOTUNITVOL1", "TOTUNITVOL2"},
        {"post_edit_SYSUNITSTDVOL", "SYSUNITSTDVOL", "TOTUNITSTDVOL1", "TOTUNITSTDVOL2"},
    };
    for (const auto& c : cases) {
        host.set_value("online_status", 1);
        // Two runs per case, so the number is taken again before the second one.
        long obj = next_run();
        EXPECT_EQ(run(c.method), start(obj, c.method) + get("GetIntVarValue", "online_status")) << c.method;
        host.set_value("online_status", 0);
        host.set_value(c.source, 41);
        obj = next_run();
        // Both totalizer units are filled before the overflow units are copied from them. In the
        // other order the overflow units would get the units from before the edit.
        EXPECT_EQ(run(c.method), start(obj, c.method) + get("GetIntVarValue", "online_status") +
                                     assign_var(c.unit1, c.source) + assign_var(c.unit2, c.source) +
                                     assign_var("TOTOVERFLOW1_UNIT", c.unit1) +
                                     assign_var("TOTOVERFLOW2_UNIT", c.unit2) + kSave)
            << c.method;
        // The last variable of the chain: 41 can arrive here only through the totalizer unit.
        EXPECT_EQ(host.value("TOTOVERFLOW2_UNIT"), 41) << c.method;
    }
}

// ---------------------------------------------------------------------------
// Completing an offline configuration

const std::map<std::string, std::string> kPrompts = {
    {"HMIASSIGNLINE",
     "|en|MASS/VOLUME/COR.VOL.|de|MASSE/VOLUMEN/NORMVOL.|fr|MASSIQUE/VOLUMIQUE/VOLUME STD|it|MASSICA/VOLUMETR/VOL.STD"},
    {"SYSUNITMASSFLOW", "|en|UNIT MASS FLOW|de|EINHT.MASSEFLUSS|fr|UNITE DEBIT MASS|it|UNITA  PORT.MASS"},
    {"SYSUNITMASS", "|en|UNIT MASS|de|EINHEIT MASSE|fr|UNITE MASSE|it|UNITA  MASSA"},
    {"SYSUNITVOLFLOW", "|en|UNIT VOLUME FLOW|de|EINHT.VOL.FLUSS|fr|UNITE DEBIT VOL.|it|UNITA  PORT.VOL"},
    {"SYSUNITVOL", "|en|UNIT VOLUME|de|EINHEIT VOLUMEN|fr|UNITE VOLUME|it|UNITA VOLUME"},
    {"SYSUNITSTDVOLFLOW", "|en|UNIT COR.VOL.FL|de|EINHT.NORMVOL.FL|fr|UNIT COR.VOL.FL|it|UNITPOR.VOL.COM"},
    {"SYSUNITSTDVOL", "|en|UNIT COR.VOLUME|de|EINHT.NORMVOL.|fr|UNIT COR.VOLUME|it|UNITA VOL.COMP."},
    {"SYSUNITSTDDENSITY", "|en|UNIT REF.DENSITY|de|EINHT.NORMDICHTE|fr|UNITE DENSIT.STD|it|UNITA DENS.RIFER"},
    {"CURROUTPSPAN", "|en|CURRENT SPAN|de|STROMBEREICH|fr|GAMME COURANT|it|CAMPO USC.CORREN"},
    {"CURROUTPASSIGNEDVAL20MA", "|en|VALUE 20mA|de|WERT 20mA|fr|VALEUR 20mA|it|VALORE 20mA"},
    {"CURROUTPTIMECONST", "|en|TIME CONSTANT|de|ZEITKONSTANTE|fr|CONSTANTE TEMPS|it|COSTANTE TEMPO"},
    {"CURROUTPFAILSAFEMODE", "|en|FAILSAFE MODE|de|FEHLERVERHALTEN|fr|MODE DEFAUT|it|MODO SICUREZZA"},
    {"CURROUTPSIMMODE", "|en|SIMULATION CURR.|de|SIMULATION STROM|fr|SIMUL.COURANT|it|SIMULAZ.CORRENTE"},
    {"CURROUTPSIMVAL", "|en|VALUE SIM.CURR.|de|WERT SIMUL.STROM|fr|VALEUR.COUR.SIM.|it|VALORE SIM.CORR."},
};
// Passed to Acknowledge whole, with all languages and without a dictionary lookup, so the picked
// piece does not appear in these traces.
const std::string kIntroduction =
    "|en|Please provide the following device information to complete the offline configuration.|de|Die folgenden "
    "Informationen werden benötigt um die Offline-Konfiguration fertigzustellen.";

// Asking for a variable: the `mode` local, the prompt, the write.
Trace ask(const std::string& variable, int index, int mode) {
    // The locals are passed again for each prompt, with `mode` as it stands at that moment. The
    // name must be in kPrompts, as at() throws for one that is not.
    return pass_locals("&" + std::to_string(mode)) +
           context("GetDevVarValue(" + quoted(kPrompts.at(variable)) + ",0," + quoted(variable) + ")") + kAbortCheck +
           write_parameter(index);
}

TEST_F(Methods, OfflineConfigurationAsksForTheMainQuantitysUnits) {
    // Built with mode 0 because the line is not known here; with_mode puts the case's line in
    // afterwards.
    const Trace current_output = ask("CURROUTPSPAN", 2917, 0) + ask("CURROUTPASSIGNEDVAL20MA", 2919, 0) +
                                 ask("CURROUTPTIMECONST", 2921, 0) + ask("CURROUTPFAILSAFEMODE", 2922, 0) +
                                 ask("CURROUTPSIMMODE", 2924, 0);
    auto with_mode = [](Trace trace, int mode) {
        for (auto& line : trace)
            if (line == "MethodContext.SetLocalVariables(KeyedCollection[&0])")
                line = "MethodContext.SetLocalVariables(KeyedCollection[&" + std::to_string(mode) + "])";
        return trace;
    };
    const struct {
        int line;
        int simulation;
        Trace units;
        Trace end;
    } cases[] = {
        {1, 0, ask("SYSUNITMASSFLOW", 868, 1) + ask("SYSUNITMASS", 869, 1), {}},
        {3, 1, ask("SYSUNITVOLFLOW", 870, 3) + ask("SYSUNITVOL", 871, 3), ask("CURROUTPSIMVAL", 2925, 3)},
        {35, 0,
         ask("SYSUNITSTDVOLFLOW", 872, 35) + ask("SYSUNITSTDVOL", 873, 35) + ask("SYSUNITSTDDENSITY", 875, 35), {}},
        {39, 0, {}, {}},
        {40, 1, {}, ask("CURROUTPSIMVAL", 2925, 40)},
    };
    for (const auto& c : cases) {
        set({{"HMIASSIGNLINE", c.line}, {"CURROUTPSIMMODE", c.simulation}});
        long obj = next_run();
        // The mode is 0 for the introduction and the first prompt, because HMIASSIGNLINE is read
        // after that prompt. From there on it is the line. The user confirms each prompt, so the
        // values set above decide the branches.
        EXPECT_EQ(run("pre_send_configuration_method"),
                  start(obj, "pre_send_configuration_method") + status_block({2, 1, 4, 3}) + pass_locals("&0") +
                      context("Acknowledge(" + quoted(kIntroduction) + ",0)") + kAbortCheck +
                      ask("HMIASSIGNLINE", 1666, 0) + get("GetIntValue", "HMIASSIGNLINE") + c.units +
                      with_mode(current_output, c.line) + get("GetIntValue", "CURROUTPSIMMODE") + c.end +
                      status_block({2, 1, 4, 3}))
            << c.line;
    }
}

TEST_F(Methods, OfflineConfigurationAbortedAtTheFirstPromptWritesNothing) {
    // The introduction is the first thing the user sees and the prompt for HMIASSIGNLINE the
    // second, so the abort falls on that prompt.
    user->abort_at(2);
    long obj = next_run();
    EXPECT_EQ(run("pre_send_configuration_method"),
              start(obj, "pre_send_configuration_method") + status_block({2, 1, 4, 3}) + pass_locals("&0") +
                  context("Acknowledge(" + quoted(kIntroduction) + ",0)") + kAbortCheck + pass_locals("&0") +
                  context("GetDevVarValue(" + quoted(kPrompts.at("HMIASSIGNLINE")) + ",0,\"HMIASSIGNLINE\")") +
                  kAbortCheck + abort_list({}, {}));
    // The write belonging to a prompt comes after its abort question, so an abort at the first
    // prompt leaves the device without a single request.
    EXPECT_TRUE(device->requests().empty());
}

// ---------------------------------------------------------------------------
// Local copies, header status and offline access

TEST_F(Methods, CopiesFollowTheirVariable) {
    // Destination first, then source. The _LOCAL pairs for the 100 percent values occur in both
    // directions: a read copies towards the local variable, an edit copies back from it.
    const std::pair<std::string, std::string> cases[] = {
        {"TOTOVERFLOW1_LOCAL", "TOTOVERFLOW1"},
        {"TOTOVERFLOW2_LOCAL", "TOTOVERFLOW2"},
        {"HMIHUNDREDPERCENTMASSFLOW_LOCAL", "HMIHUNDREDPERCENTMASSFLOW"},
        {"HMIHUNDREDPERCENTMASSFLOW", "HMIHUNDREDPERCENTMASSFLOW_LOCAL"},
        {"HMIHUNDREDPERCENTVOLFLOW_LOCAL", "HMIHUNDREDPERCENTVOLFLOW"},
        {"HMIHUNDREDPERCENTVOLFLOW", "HMIHUNDREDPERCENTVOLFLOW_LOCAL"},
        {"HMIHUNDREDPERCVALSTDVOLFL_LOCAL", "HMIHUNDREDPERCVALSTDVOLFL"},
        {"HMIHUNDREDPERCVALSTDVOLFL", "HMIHUNDREDPERCVALSTDVOLFL_LOCAL"},
    };
    // Goes with `cases` by position, so a new pair and its method must be inserted at the same
    // place in both lists.
    const char* methods[] = {"post_read_TOTOVERFLOW1",
                             "post_read_TOTOVERFLOW2",
                             "post_read_HMIHUNDREDPERCENTMASSFLOW",
                             "post_edit_HMIHUNDREDPERCENTMASSFLOW_LOCAL",
                             "post_read_HMIHUNDREDPERCENTVOLFLOW",
                             "post_edit_HMIHUNDREDPERCENTVOLFLOW_LOCAL",
                             "post_read_HMIHUNDREDPERCVALSTDVOLFL",
                             "post_edit_HMIHUNDREDPERCVALSTDVOLFL_LOCAL"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& [destination, source] = cases[i];
        // A different value for each case, 100 to 107, so a copy from the wrong variable cannot go
        // unnoticed.
        host.set_value(source, 100.0 + static_cast<double>(i));
        long obj = next_run();
        EXPECT_EQ(run(methods[i]), start(obj, methods[i]) + assign_var(destination, source)) << methods[i];
        EXPECT_EQ(host.value(destination), 100.0 + static_cast<double>(i)) << "kept without SaveValues";
    }
}

// The entered value is handed to the device variable, the local one goes back to 0, and then the
// command is sent. The order matters: the copy has to be taken before the local variable is
// cleared.
TEST_F(Methods, OneShotTwinsWriteTheirCommandAndReturnToZero) {
    const struct {
        const char* method;
        int index;
        std::string device, local;
    } cases[] = {
        {"post_edit_PROCPARARESTOREORIG_LOCAL", 8312, "PROCPARARESTOREORIG", "PROCPARARESTOREORIG_LOCAL"},
        {"post_edit_SUPERVISIONRST_LOCAL", 9841, "SUPERVISIONRST", "SUPERVISIONRST_LOCAL"},
    };
    for (const auto& c : cases) {
        host.set_value(c.local, 3);
        long obj = next_run();
        // These bodies set the index with AssignLongVar, save, and send without a transaction
        // number, so read_parameter and write_parameter do not describe them.
        EXPECT_EQ(run(c.method), start(obj, c.method) + assign("AssignLongVar", "varIdx11", c.index) +
                                     assign_var(c.device, c.local) + assign("AssignLongVar", c.local, 0) + kSave +
                                     send_command(175))
            << c.method;
        // The request carries 3 although the local variable is already 0, because the value comes
        // from the device variable.
        EXPECT_EQ(requests().back(),
                  "175 varIdx11=" + std::to_string(c.index) + " 1 dummy_unit=0 " + c.device + "=3");
        EXPECT_EQ(host.value(c.local), 0);
        EXPECT_EQ(host.value(c.device), 3);
    }
}

// Bit 64 is left out of account: a status of 64 counts as good, while 65, which is 64 + 1, gives
// 1, as does 128.
TEST_F(Methods, HeaderStatusIgnoresOnlyTheConfigurationChangedBit) {
    // header_state starts at 0 and is raised to 1 by whichever test fails, so a good status needs
    // no further assignment.
    const Trace head = get("GetIntVarValue", "device_status") + assign("AssignIntVar", "header_state", 0);
    // Read only if the device status is good. With 65 or 128 the result is settled and this
    // variable is not asked for; with 0 and a communication status of 4 it is what makes the
    // result 1.
    const Trace communication = get("GetIntVarValue", "__QKR__LASTCOMMUNICATIONSTATUS");
    const Trace bad = assign("AssignIntVar", "header_state", 1);
    const struct {
        int status, communication;
        Trace test;
        int state;
    } cases[] = {
        {64, 0, communication, 0},
        {65, 0, bad, 1},
        {0, 4, communication + bad, 1},
        {128, 0, bad, 1},
    };
    for (const auto& c : cases) {
        set({{"device_status", c.status}, {"__QKR__LASTCOMMUNICATIONSTATUS", c.communication}});
        long obj = next_run();
        EXPECT_EQ(run("header_status_update"), start(obj, "header_status_update") + head + c.test +
                                                   assign_var("header_status", "header_state") + kSave)
            << c.status;
        EXPECT_EQ(host.value("header_state"), c.state) << c.status;
        EXPECT_EQ(host.value("header_status"), c.state) << c.status;
    }
    // The companion method sets online_status without any condition, hence a single run.
    long obj = next_run();
    EXPECT_EQ(run("update_online_status"),
              start(obj, "update_online_status") + assign("AssignIntVar", "online_status", 1) + kSave);
    EXPECT_EQ(host.value("online_status"), 1);
}

TEST_F(Methods, OfflineAccessChecksTheServiceThenThePrivateCode) {
    const LONG service = qx::methods::kServiceAccessCode;
    const int private_code = qx::test::other_access_code(0), another_code = qx::test::other_access_code(1);
    const Trace head = get("GetLongVarValue", "HMIACCESSCODE_LOCAL") + get("GetIntVarValue", "online_status");
    const Trace tail = assign("AssignLongVar", "HMIACCESSCODE_LOCAL", 0) + kSave;
    const struct {
        const char* what;
        int online;
        double code;
        Trace test;
        double locking;
    } cases[] = {
        {"online", 1, private_code, {}, 3},
        {"the service code", 0, service, assign("AssignLongVar", "HMISTATELOCKING", 2), 2},
        {"the private code", 0, private_code,
         get("GetLongVarValue", "HMIPRIVATECODE") + assign("AssignLongVar", "HMISTATELOCKING", 1), 1},
        {"another code", 0, another_code,
         get("GetLongVarValue", "HMIPRIVATECODE") + assign("AssignLongVar", "HMISTATELOCKING", 0), 0},
    };
    for (const auto& c : cases) {
        set({{"online_status", c.online}, {"HMIACCESSCODE_LOCAL", c.code}, {"HMIPRIVATECODE", private_code},
             {"HMISTATELOCKING", 3}});
        long obj = next_run();
        EXPECT_EQ(run("update_access_offline"), start(obj, "update_access_offline") + head + c.test + tail) << c.what;
        EXPECT_EQ(host.value("HMISTATELOCKING"), c.locking) << c.what;
        EXPECT_EQ(host.value("HMIACCESSCODE_LOCAL"), 0) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Download support

TEST_F(Methods, InitDownloadStopsAWriteProtectedDevice) {
    // The loop value serves both as the device's answer and as the expected abort flag, since the
    // two agree for 0 and 1.
    for (double protect : {0.0, 1.0}) {
        set({{"__QKR__abort_process", 0}});
        // The reply fills write_protect when command 15 is sent, so the body judges the device's
        // state and not a value set beforehand.
        device->push({0, {{"write_protect", protect}}});
        long obj = next_run();
        const Trace head = start(obj, "__QKR__init_download") + status_block({1, 4}) + send_command(15) +
                           get("GetLongVarValue", "write_protect");
        // A protected device leads to the flag and a save. Without protection the body ends after
        // reading the variable and leaves the flag as it was.
        EXPECT_EQ(run("__QKR__init_download"),
                  protect > 0 ? head + assign("AssignIntVar", "__QKR__abort_process", 1) + kSave : head);
        EXPECT_EQ(host.value("__QKR__abort_process"), protect);
    }
}

// Reads the lock state with transaction 5, fetches the private code at index 1647 and writes that
// code to index 1646. is_download_active is set last, so an abort at one of the sends leaves it
// unset.
TEST_F(Methods, PreDownloadOpensTheLockWithTheCustomerCode) {
    // Replies are handed out in the order of the sends: this one answers 174/5 and the next
    // answers the read of index 1647. The write gets no reply of its own here.
    device->push({0, {{"HMISTATELOCKING_Backup", 1}}});
    device->push({0, {{"HMIPRIVATECODE", 4321}}});
    long obj = next_run();
    // The index is saved before each send that uses it. 4321 comes in with the second reply, is
    // copied from HMIPRIVATECODE to HMIACCESSCODE and goes out with the write.
    EXPECT_EQ(run("__QKR__pre_download"),
              start(obj, "__QKR__pre_download") + status_block({1, 4}) + send_command_trans(174, 5) +
                  assign("AssignLongVar", "varIdx11", 1647) + kSave + send_command(174) +
                  get("GetLongVarValue", "HMIPRIVATECODE") + assign("AssignLongVar", "HMIACCESSCODE", 4321) +
                  assign("AssignLongVar", "varIdx11", 1646) + kSave + send_command(175) +
                  assign("AssignIntVar", "is_download_active", 1) + kSave);
    EXPECT_EQ(requests(), (std::vector<std::string>{"174/5 6 112 1", "174 varIdx11=1647 1",
                                                    "175 varIdx11=1646 1 dummy_unit=0 HMIACCESSCODE=4321"}));
    EXPECT_EQ(host.value("is_download_active"), 1);
    // The flag set at the end is the one that the validity of SetOpMode looks at, so that method
    // is blocked from here until the download is finished.
    EXPECT_EQ(host.method("SetOpMode").valid, false);
}

// The restored state follows from the code written: 0 sends a code that differs from the
// customer's, 1 sends the customer's and 2 the service code. For 3 nothing is written.
TEST_F(Methods, PostDownloadRestoresTheLockItFound) {
    const LONG service = qx::methods::kServiceAccessCode;
    // Transaction 6 fetches the backups before the state is looked at.
    const Trace backups = send_command_trans(174, 6) + get("GetIntVarValue", "HMISTATELOCKING_Backup");
    const Trace write = kSave + send_command(175);
    const Trace index = assign("AssignLongVar", "varIdx11", 1646);
    const struct {
        int state;
        double customer_code;
        Trace restore;
        // The code expected in the write request. For state 0 it is 1, unless the customer's code
        // is 1 itself, in which case it is 2. An empty optional expects no write request at all.
        std::optional<double> written;
    } cases[] = {
        {0, 1, index + get("GetLongVarValue", "HMIPRIVATECODE_Backup") + assign("AssignLongVar", "HMIACCESSCODE", 2) +
                   write,
         2},
        {0, 7, index + get("GetLongVarValue", "HMIPRIVATECODE_Backup") + assign("AssignLongVar", "HMIACCESSCODE", 1) +
                   write,
         1},
        {1, 7, index + assign_var("HMIACCESSCODE", "HMIPRIVATECODE_Backup") + write, 7},
        {2, 7, index + assign("AssignLongVar", "HMIACCESSCODE", service) + write, service},
        {3, 7, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        set({{"HMISTATELOCKING_Backup", c.state}, {"is_download_active", 1}});
        device = std::make_shared<ScriptedDevice>();
        host.attach_device(device);
        // The reply brings the customer's code but no lock state, so the state set above remains
        // in force.
        device->push({0, {{"HMIPRIVATECODE_Backup", c.customer_code}}});
        long obj = next_run();
        // After the restore both 1648 and 1646 are read again, whatever the state was, and the
        // download flag is cleared after the last of these sends.
        EXPECT_EQ(run("__QKR__post_download"),
                  start(obj, "__QKR__post_download") + backups + c.restore +
                      assign("AssignLongVar", "varIdx11", 1648) + send_command_trans(174, 1) +
                      assign("AssignLongVar", "varIdx11", 1646) + send_command_trans(174, 1) +
                      assign("AssignIntVar", "is_download_active", 0) + kSave)
            << c.state << " " << c.customer_code;
        std::vector<std::string> expected{"174/6 6 111 1"};
        if (c.written) {
            char code[32];
            // The same %g form as in assign, so the service code is rendered alike in the expected
            // trace and in the expected request.
            std::snprintf(code, sizeof code, "%g", *c.written);
            expected.push_back(std::string("175 varIdx11=1646 1 dummy_unit=0 HMIACCESSCODE=") + code);
        }
        expected.push_back("174/1 varIdx11=1648 1");
        expected.push_back("174/1 varIdx11=1646 1");
        EXPECT_EQ(requests(), expected) << c.state;
        EXPECT_EQ(host.value("is_download_active"), 0);
    }
}

TEST_F(Methods, AnAbortedPostDownloadLeavesTheDownloadActive) {
    set({{"HMISTATELOCKING_Backup", 1}, {"is_download_active", 1}});
    // The first question follows the read with transaction 6 and the second follows the write, so
    // the body ends before it clears the flag.
    host.inject_aborts(2);  // at the write of the access code
    run("__QKR__post_download");
    EXPECT_EQ(host.value("is_download_active"), 1);
    EXPECT_EQ(host.method("SetOpMode").valid, false);
}

// ---------------------------------------------------------------------------
// Aborts at every guarded builtin

// The run numbers out of the trace, which differ from run to run.
Trace without_run_numbers(Trace trace) {
    // The number up to the first comma becomes "#", so CreateMethodContext(7,"X") turns into
    // CreateMethodContext(#,"X"). Traces of separate runs can then be compared, with the method's
    // name still checked.
    const std::string prefix = "ComponentModel.CreateMethodContext(";
    for (auto& line : trace)
        if (line.rfind(prefix, 0) == 0) line = prefix + "#" + line.substr(line.find(','));
    return trace;
}

// Tells whether a line is a builtin after which a body asks for an abort. Each name includes its
// opening bracket, so "Send(" does not match SendCommand, and the search at position 0 accepts a
// match at the start of the line only.
bool guarded(const std::string& line) {
    for (const char* builtin : {"Send(", "SendCommand(", "SendCommandTrans(", "Acknowledge(", "GetDevVarValue(",
                                "DisplayResponseStatus("})
        if (line.rfind(std::string("MethodContext.") + builtin, 0) == 0) return true;
    return false;
}

// A method with the variables that lead it into one branch. Variables not listed keep their values
// from the scenarios before.
struct Scenario {
    std::string method;
    Settings settings;
};

// The methods that call a guarded builtin, with the trim listed once for each selection that shows
// something. The last test takes a method missing here to have no guarded builtin, so a new one
// that sends or prompts must be added.
const Scenario kScenarios[] = {
    {"send_HMIACCESSCODE", {}},
    {"rd_HMIACCESSCODE", {}},
    {"rd_HMISTATELOCKING", {}},
    {"rd_HMIACCESSCODECOUNTER", {}},
    {"send_CURROUTPADJSEL", {}},
    {"send_SYSUNITMASS", {}},
    {"send_SYSUNITVOL", {}},
    {"send_SYSUNITSTDVOL", {}},
    {"send_HMIASSIGNLINE", {}},
    {"reset_config_change_flag", {}},
    {"__QKR__ResetCCFMethod", {}},
    {"TrimmCurrOutp1", {{"CURROUTPADJSEL", 0}}},
    {"TrimmCurrOutp1", {{"CURROUTPADJSEL", 1}}},
    {"TrimmCurrOutp1", {{"CURROUTPADJSEL", 2}}},
    {"return_to_normal", {}},
    {"SetOpMode", {{"HMIASSIGNLINE", 1}, {"HWBLOCKTABLEENTRY2", 68}, {"HWBLOCKTABLEENTRY3", 72}}},
    {"SetTotalizer1MassUnit", {}},
    {"SetTotalizer2MassUnit", {}},
    {"SetTotalizer1VolUnit", {}},
    {"SetTotalizer2VolUnit", {}},
    {"SetTotalizer1StdVolUnit", {}},
    {"SetTotalizer2StdVolUnit", {}},
    {"pre_send_configuration_method", {{"HMIASSIGNLINE", 35}, {"CURROUTPSIMMODE", 1}}},
    {"post_edit_PROCPARARESTOREORIG_LOCAL", {}},
    {"post_edit_SUPERVISIONRST_LOCAL", {}},
    {"__QKR__init_download", {{"write_protect", 1}}},
    {"__QKR__pre_download", {}},
    {"__QKR__post_download", {{"HMISTATELOCKING_Backup", 0}}},
};

TEST_F(Methods, AnAbortAtAnyGuardedBuiltinEndsTheBodyThere) {
    ScriptedDevice::Reply error{5, {}};
    for (const Scenario& scenario : kScenarios) {
        set(scenario.settings);
        device->push(error);  // __QKR__ResetCCFMethod shows it
        // The undisturbed run is the model: the expected trace of each aborted run is cut from it.
        const Trace whole = without_run_numbers(run(scenario.method));
        std::vector<std::size_t> guarded_at;
        for (std::size_t i = 0; i < whole.size(); ++i)
            if (guarded(whole[i])) guarded_at.push_back(i);
        // Without this, a scenario that took a branch with no guarded builtin would pass without
        // testing anything.
        ASSERT_FALSE(guarded_at.empty()) << scenario.method;
        // Each guarded builtin is followed by one abort question, so the builtin at position k is
        // answered by question k + 1. The third send of a body, with k = 2, is cut off by
        // inject_aborts(3).
        for (std::size_t k = 0; k < guarded_at.size(); ++k) {
            set(scenario.settings);
            device->push(error);
            host.inject_aborts(k + 1);  // this builtin and every one after it report abort
            // The + 1 keeps the guarded builtin itself, which has been called by the time the
            // abort is noticed. Its abort question is added in the next statement.
            Trace expected(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(guarded_at[k]) + 1);
            expected = expected + kAbortCheck;
            // Looks in the shortened trace, not in the whole one: the trim cut off at its warning
            // has not registered anything yet and gets the empty abort list.
            bool trim_registered = std::find(expected.begin(), expected.end(),
                                             "MethodContext.AddAbortMethod(\"return_to_normal\")") != expected.end();
            // The abort method runs as one: its own aborted Acknowledge does not stop it.
            expected = expected + (trim_registered ? abort_list({"return_to_normal"}, {return_to_normal(0)})
                                                   : abort_list({}, {}));
            // Both sides lose their run numbers, which is why return_to_normal can be built with 0
            // above.
            EXPECT_EQ(without_run_numbers(run(scenario.method)), without_run_numbers(expected))
                << scenario.method << " aborted at " << whole[guarded_at[k]];
        }
        // Switches the aborts off again, or the model run of the next scenario would be cut short.
        host.inject_aborts(0);
    }
}

// With in_abort set, a body runs to its end although each abort question is answered with yes. The
// questions are still asked, so the trace equals that of the undisturbed run.
TEST_F(Methods, AnAbortMethodIgnoresTheAbortState) {
    for (const Scenario& scenario : kScenarios) {
        set(scenario.settings);
        // The settings are applied again after this run, because bodies such as SetOpMode change
        // the variables that steer them.
        const Trace whole = without_run_numbers(run(scenario.method));
        set(scenario.settings);
        host.inject_aborts(1);
        EXPECT_EQ(without_run_numbers(run(scenario.method, true)), whole) << scenario.method;
        host.inject_aborts(0);
    }
}

// A body without guarded builtins never asks whether it was aborted.
TEST_F(Methods, BodiesWithoutGuardedBuiltinsNeverLookAtTheAbortState) {
    // Aborts are reported from the first question on, so a body that did ask would also be cut
    // short. They stay on to the end, as the host goes away with the test.
    host.inject_aborts(1);
    std::map<std::string, bool> with_guarded;
    // A method listed several times, such as the trim, simply sets its entry again.
    for (const Scenario& scenario : kScenarios) with_guarded[scenario.method] = true;
    for (const auto& name : host.names(qx::host::ItemKind::Method)) {
        // Looking up a name that is not listed yields false, so whatever the host knows beyond
        // kScenarios is run, including methods added later.
        if (with_guarded[name]) continue;
        for (const auto& line : run(name)) EXPECT_EQ(line.find("AbortRequested"), std::string::npos) << name;
    }
}

}  // namespace
