// Every operation a host performs on the registered items, one entry per item
// and operation, for tests that repeat each one under injected failures.
#pragma once

#include <algorithm>
#include <any>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <tuple>
#include <vector>

#include "kernel/host.h"

namespace qx::test {

// What an operation gave: the HRESULT it failed with, or S_OK and what it
// computed.
struct Outcome {
    HRESULT code = S_OK;
    std::any value;
    bool (*equal)(const std::any&, const std::any&) = nullptr;

    bool operator==(const Outcome& other) const {
        return code == other.code && (code != S_OK || equal(value, other.value));
    }
};

// A successful outcome that gave `value`.
template <class Result>
Outcome succeeded(Result value) {
    return {S_OK, std::move(value), [](const std::any& a, const std::any& b) {
                return std::any_cast<const Result&>(a) == std::any_cast<const Result&>(b);
            }};
}

// Runs `compute`, which gives a value or an Outcome, turning the ModuleError
// it may throw into its HRESULT, and a failed allocation of the host's own
// into E_OUTOFMEMORY.
template <class Compute>
Outcome outcome_of(Compute&& compute) {
    try {
        if constexpr (std::is_same_v<std::invoke_result_t<Compute>, Outcome>) return compute();
        else return succeeded(compute());
    } catch (const kernel::ModuleError& error) {
        return {error.code(), {}, nullptr};
    } catch (const std::bad_alloc&) {
        return {E_OUTOFMEMORY, {}, nullptr};
    }
}

// The positions 1..count a walk tries: every one when QX_WALK_EVERY_CASE is
// set (make walk); otherwise the first, every (count / 4)-th and the last,
// the same on every run.
inline std::vector<std::size_t> walk_positions(std::size_t count) {
    std::size_t step = std::getenv("QX_WALK_EVERY_CASE") ? 1 : std::max<std::size_t>(1, count / 4);
    std::vector<std::size_t> positions;
    for (std::size_t n = 1; n <= count; n += step) positions.push_back(n);
    if (!positions.empty() && positions.back() != count) positions.push_back(count);
    return positions;
}

// Adds `value` to the figure `name` in the file that QX_FIGURES names, for
// the summary of make test; nothing when it is not set. Lines "name value".
inline void record_figure(const char* name, std::size_t value) {
    if (const char* file = std::getenv("QX_FIGURES")) std::ofstream(file, std::ios::app) << name << " " << value << "\n";
}

// What a walk under injected failures saw, recorded for the summary of make
// test: the cases run and the faults among them.
struct Tally {
    std::size_t cases = 0;
    std::size_t changed_hresults = 0;     // the operation did not return the injected failure
    std::size_t calls_after_failure = 0;  // it went on calling the host
    std::size_t kept_references = 0;      // host objects left with references the host does not account for

    ~Tally() {
        record_figure("failure_cases", cases);
        record_figure("changed_hresults", changed_hresults);
        record_figure("calls_after_failure", calls_after_failure);
        record_figure("kept_references", kept_references);
    }
};

struct Operation {
    std::string label;  // such as `ComputeVarAttrs("units_code")`
    std::function<Outcome(kernel::Host&)> run;
};

// The compute operations of every item `host` registered, in registration
// order per kind, then ExecuteMethodBody of every method, run to its end and
// aborted. Method runs meet a user who accepts everything and a device that
// answers every command with response code 0; an ExecuteMethodBody outcome
// is its HRESULT, whether it was aborted and its diagnostics.
inline std::vector<Operation> item_operations(kernel::Host& host) {
    using host::ItemKind;
    using kernel::Host;
    std::vector<Operation> operations;
    auto add = [&](ItemKind kind, const char* operation) {
        for (const auto& name : host.names(kind))
            operations.push_back({std::string(operation) + "(\"" + name + "\")", [name, kind](Host& h) {
                                      return outcome_of([&] {
                                          return compute_item(h, kind, name, [](auto item) { return succeeded(item); });
                                      });
                                  }});
    };
    add(ItemKind::Variable, "ComputeVarAttrs+Validity");
    add(ItemKind::Command, "ComputeCmdAttrs");
    add(ItemKind::Menu, "ComputeMenuAttrs");
    add(ItemKind::Method, "ComputeMethodAttrs+Validity");
    add(ItemKind::Array, "ComputeArrayAttrs");
    add(ItemKind::Collection, "ComputeCollectionAttrs");
    add(ItemKind::RefreshRelation, "ComputeRefreshSpecifier");
    add(ItemKind::UnitRelation, "ComputeUnitSpecifier");
    host.attach_device(std::make_shared<kernel::ScriptedDevice>());
    // A method run, aborted from its `abort_from`-th guarded builtin on (0:
    // not aborted), with `selection` as CURROUTPADJSEL meanwhile.
    auto add_run = [&](const std::string& name, std::size_t abort_from, double selection, std::string label) {
        operations.push_back({std::move(label), [name, abort_from, selection](Host& h) {
                                  h.set_value("CURROUTPADJSEL", selection);
                                  h.inject_aborts(abort_from);
                                  auto outcome = outcome_of([&] {
                                      auto run = h.execute_method(name);
                                      return std::tuple(run.result, run.aborted, run.diagnostics);
                                  });
                                  h.inject_aborts(0);
                                  h.set_value("CURROUTPADJSEL", 0);
                                  if (outcome.code == S_OK)
                                      outcome.code = std::get<HRESULT>(
                                          std::any_cast<const std::tuple<HRESULT, bool, std::vector<std::string>>&>(
                                              outcome.value));
                                  return outcome;
                              }});
    };
    for (const auto& name : host.names(ItemKind::Method)) {
        add_run(name, 0, 0, "ExecuteMethodBody(\"" + name + "\")");
        add_run(name, 1, 0, "ExecuteMethodBody(\"" + name + "\"), aborted");
    }
    // Trimming the 4 mA end adds return_to_normal as the abort method; the
    // abort at the third guarded builtin comes after that and runs it.
    add_run("TrimmCurrOutp1", 3, 1, "ExecuteMethodBody(\"TrimmCurrOutp1\"), trimming 4 mA, aborted");
    return operations;
}

}  // namespace qx::test
