// The data model's entry operations, through the reference host, with any
// item name and any variable values. The input: one byte choosing the
// operation, one byte giving how many values follow, each value as a
// variable's number (2 bytes, little-endian, modulo the number of variables)
// and a double (8 bytes), then the name: any bytes, NULs included, handed on
// as UTF-8 when they are UTF-8 and byte by byte as Latin-1 otherwise, so that
// every input reaches the module. The module may fail an operation; it must
// not crash and must keep no reference to the host's objects.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "fuzz/seeds.h"
#include "kernel/host.h"
#include "platform/bstr.h"

namespace {

using qx::host::ItemKind;
using qx::kernel::Host;

struct Operation {
    ItemKind kind;           // whose names seed it
    bool runs_body = false;  // ExecuteMethodBody rather than the kind's compute operations

    void run(Host& host, std::string_view name) const {
        if (runs_body) host.execute_method(name);
        else qx::kernel::compute_item(host, kind, name, [](const auto&) {});
    }
};

const Operation kOperations[] = {
    {ItemKind::Variable},
    {ItemKind::Command},
    {ItemKind::Menu},
    {ItemKind::Method},
    {ItemKind::Array},
    {ItemKind::Collection},
    {ItemKind::RefreshRelation},
    {ItemKind::UnitRelation},
    {ItemKind::Method, true},
};

constexpr std::size_t kHeaderSize = 2;
constexpr std::size_t kValueSize = 2 + sizeof(double);

struct RegisteredHost : Host {
    RegisteredHost() { register_all(); }
};

// Per thread, as the platform runtime's class table is: made after that table,
// it is destroyed before it, and so revokes its classes from a live table.
Host& host() {
    thread_local RegisteredHost instance;
    return instance;
}

const std::vector<std::string>& variables() {
    static const auto names = host().names(ItemKind::Variable);
    return names;
}

// The name as the module gets it: UTF-8 bytes as they are, any other bytes
// each as the character of that code.
std::string module_name(std::string_view bytes) {
    try {
        qx::utf16(bytes);
        return std::string(bytes);
    } catch (const std::invalid_argument&) {
        std::string latin1;
        for (unsigned char byte : bytes) {
            if (byte < 0x80) {
                latin1 += static_cast<char>(byte);
            } else {
                latin1 += static_cast<char>(0xC0 | byte >> 6);
                latin1 += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        return latin1;
    }
}

// Names a careless or hostile host might send instead of `name`.
std::vector<std::string> near_misses(const std::string& name) {
    std::string flipped = name, upper = name;
    for (char& c : flipped)
        if (std::isalpha(static_cast<unsigned char>(c))) c ^= 0x20;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string long_name;
    while (long_name.size() < 4000) long_name += name;
    std::string with_nul = name;
    with_nul += '\0';
    with_nul += "x";
    return {flipped, upper, name.substr(0, name.size() - 1), name + " ", with_nul, long_name};
}

qx::fuzz::Seed seed(std::uint8_t operation, const std::vector<std::pair<std::uint16_t, double>>& values,
                    std::string_view name) {
    qx::fuzz::Seed bytes{operation, static_cast<std::uint8_t>(values.size())};
    for (const auto& [variable, value] : values) {
        bytes.push_back(static_cast<std::uint8_t>(variable));
        bytes.push_back(static_cast<std::uint8_t>(variable >> 8));
        bytes.resize(bytes.size() + sizeof value);
        std::memcpy(bytes.data() + bytes.size() - sizeof value, &value, sizeof value);
    }
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

// Every catalog name for each operation, near misses of every twentieth, and
// each odd value set on all variables before the first variable and the
// first menu (every value a menu's or a variable's conditions read). Few
// enough that a one-minute run gets past them.
constexpr std::size_t kNearMissEvery = 20;

std::vector<qx::fuzz::Seed> catalog_seeds() {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double odd[] = {std::nan(""), kInf, -kInf, 1e308, -1e308, -1, 0.5, 65536.25, 4294967296.0};
    std::vector<qx::fuzz::Seed> seeds;
    for (std::uint8_t op = 0; op < std::size(kOperations); ++op) {
        const auto names = host().names(kOperations[op].kind);
        if (names.empty()) continue;
        for (std::size_t i = 0; i < names.size(); ++i) {
            seeds.push_back(seed(op, {}, names[i]));
            if (i % kNearMissEvery == 0)
                for (const auto& miss : near_misses(names[i])) seeds.push_back(seed(op, {}, miss));
        }
        const ItemKind kind = kOperations[op].kind;
        if (kind != ItemKind::Variable && kind != ItemKind::Menu) continue;
        for (double value : odd)
            for (std::size_t first = 0; first < variables().size(); first += 255) {
                std::vector<std::pair<std::uint16_t, double>> values;
                for (std::size_t i = first; i < std::min(first + 255, variables().size()); ++i)
                    values.emplace_back(static_cast<std::uint16_t>(i), value);
                seeds.push_back(seed(op, values, names.front()));
            }
    }
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    host();  // loads the module before fuzzing starts, so its coverage counts
    qx::fuzz::seed_corpus(*argc, *argv, catalog_seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHeaderSize) return 0;
    const Operation& operation = kOperations[data[0] % std::size(kOperations)];
    const std::size_t count = data[1];
    if (size < kHeaderSize + count * kValueSize) return 0;
    std::vector<std::string_view> set;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* value = data + kHeaderSize + i * kValueSize;
        const auto& name = variables()[(value[0] | value[1] << 8) % variables().size()];
        double number;
        std::memcpy(&number, value + 2, sizeof number);
        host().set_value(name, number);
        set.push_back(name);
    }
    const std::size_t name_at = kHeaderSize + count * kValueSize;
    const std::string name =
        module_name({reinterpret_cast<const char*>(data) + name_at, size - name_at});
    try {
        operation.run(host(), name);
    } catch (const qx::kernel::ModuleError&) {
        // A failed operation is an answer.
    }
    const auto findings = host().audit();
    for (const auto& finding : findings) std::fprintf(stderr, "kept reference: %s\n", finding.to_string().c_str());
    if (!findings.empty()) std::abort();
    for (auto variable : set) host().set_value(variable, 0);
    return 0;
}
