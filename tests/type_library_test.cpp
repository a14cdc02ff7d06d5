// The Windows type libraries are compiled from IDL (module/windows/*.idl); the
// module is compiled from the C++ declarations (host/*.h,
// platform/keyed_collection.h, module/identity.h). These tests read both
// sources and check that they declare the same interfaces: identifier, base,
// and every operation in vtable order with its parameter types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The repository: this file lives in its tests/ folder.
const fs::path kRoot = fs::path(__FILE__).parent_path().parent_path();

struct Interface {
    std::string iid;   // lower case
    std::string base;
    std::vector<std::string> operations;  // "get_Name(BSTR*)", in order
};
using Interfaces = std::map<std::string, Interface>;

std::string lower(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The file without comments, all white space as single blanks.
std::string source(const fs::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::stringstream text;
    text << in.rdbuf();
    std::string flat = std::regex_replace(text.str(), std::regex("//[^\n]*"), " ");
    flat = std::regex_replace(flat, std::regex(R"(\s+)"), " ");
    // No blanks next to punctuation: "struct I:IUnknown{", "(BSTR*name)=0;".
    return std::regex_replace(flat, std::regex(R"( ?([*,()\[\]=;{}:]) ?)"), "$1");
}

// "TYPE NAME,TYPE NAME" -> "TYPE,TYPE", with IDL base types in their C++
// names; IDL directions ("[in,out]") are dropped.
std::string parameter_types(const std::string& parameters) {
    static const std::map<std::string, std::string> kCppNames = {
        {"long", "LONG"}, {"short", "SHORT"}, {"double", "DOUBLE"}, {"float", "FLOAT"}, {"unsigned char", "BYTE"}};
    std::string types;
    std::stringstream list(std::regex_replace(parameters, std::regex(R"(\[[^\]]*\])"), ""));
    for (std::string parameter; std::getline(list, parameter, ',');) {
        auto name = parameter.find_last_of(" *");
        std::string type = parameter.substr(0, name + 1);
        while (!type.empty() && type.back() == ' ') type.pop_back();
        std::string stars = type.substr(std::min(type.find('*'), type.size()));
        std::string base = type.substr(0, type.size() - stars.size());
        if (auto cpp = kCppNames.find(base); cpp != kCppNames.end()) base = cpp->second;
        types += (types.empty() ? "" : ",") + base + stars;
    }
    return types;
}

// Every interface of the C++ headers: `struct I : IUnknown { iid; operations }`.
void read_cpp(const fs::path& file, Interfaces& out) {
    std::string text = source(file);
    static const std::regex kInterface(R"(struct (\w+):(\w+)\{(.*?)\};)");
    static const std::regex kIid(R"re((?:QX_IID|make_guid)\("([0-9a-fA-F-]{36})"\))re");
    static const std::regex kOperation(
        R"((?:QX_METHOD\((\w+)\)|virtual HRESULT STDMETHODCALLTYPE (\w+))\(([^)]*)\)=0;)");
    for (std::sregex_iterator i(text.begin(), text.end(), kInterface), end; i != end; ++i) {
        const std::string body = (*i)[3];
        Interface& entry = out[(*i)[1]];
        entry.base = (*i)[2];
        std::smatch iid;
        if (std::regex_search(body, iid, kIid)) entry.iid = lower(iid[1]);
        for (std::sregex_iterator o(body.begin(), body.end(), kOperation); o != end; ++o)
            entry.operations.push_back(((*o)[1].matched ? (*o)[1] : (*o)[2]).str() + "(" +
                                       parameter_types((*o)[3]) + ")");
    }
}

// Every interface of an IDL file: `[attributes] interface I : Base { operations };`.
// [propget] X stands for get_X, [propput] for put_X, [propputref] for putref_X.
Interfaces read_idl(const fs::path& file) {
    std::string text = source(file);
    static const std::regex kInterface(R"(\[([^\]]*)\]interface (\w+):(\w+)\{(.*?)\};)");
    static const std::regex kUuid(R"(uuid\(([0-9a-fA-F-]{36})\))");
    static const std::regex kOperation(R"((?:\[(\w+)\])?HRESULT (\w+)\((.*?)\);)");
    Interfaces out;
    for (std::sregex_iterator i(text.begin(), text.end(), kInterface), end; i != end; ++i) {
        const std::string attributes = (*i)[1], body = (*i)[4];
        Interface& entry = out[(*i)[2]];
        entry.base = (*i)[3];
        std::smatch uuid;
        if (std::regex_search(attributes, uuid, kUuid)) entry.iid = lower(uuid[1]);
        for (std::sregex_iterator o(body.begin(), body.end(), kOperation); o != end; ++o) {
            static const std::map<std::string, std::string> kPrefixes = {
                {"propget", "get_"}, {"propput", "put_"}, {"propputref", "putref_"}};
            auto prefix = kPrefixes.find((*o)[1]);
            entry.operations.push_back((prefix == kPrefixes.end() ? "" : prefix->second) + (*o)[2].str() + "(" +
                                       parameter_types((*o)[3]) + ")");
        }
    }
    return out;
}

Interfaces cpp_interfaces() {
    Interfaces out;
    for (const auto& file : fs::directory_iterator(kRoot / "host"))
        if (file.path().extension() == ".h") read_cpp(file.path(), out);
    read_cpp(kRoot / "platform" / "keyed_collection.h", out);
    return out;
}

// The identifiers of module/identity.h by constant name, lower case.
std::map<std::string, std::string> identity() {
    std::string text = source(kRoot / "module" / "identity.h");
    static const std::regex kConstant(R"re((\w+)=qx::make_guid\("([0-9a-fA-F-]{36})"\))re");
    std::map<std::string, std::string> out;
    for (std::sregex_iterator i(text.begin(), text.end(), kConstant), end; i != end; ++i)
        out[(*i)[1]] = lower((*i)[2]);
    return out;
}

TEST(TypeLibrary, HostLibraryDeclaresTheInterfacesOfTheCppHeaders) {
    Interfaces cpp = cpp_interfaces();
    Interfaces idl = read_idl(kRoot / "module" / "windows" / "QKRHartComps.idl");
    // Guard against a reader that finds nothing: the two interfaces the module implements.
    ASSERT_EQ(cpp["IDDDataModel"].operations.size(), 23u);
    ASSERT_EQ(cpp["IKernelInformation"].operations.size(), 12u);

    for (const auto& [name, declared] : cpp) {
        auto found = idl.find(name);
        if (found == idl.end()) {
            ADD_FAILURE() << name << " is declared in C++ but not in QKRHartComps.idl";
            continue;
        }
        EXPECT_EQ(found->second.iid, declared.iid) << name << " identifier";
        EXPECT_EQ(found->second.base, declared.base) << name << " base";
        EXPECT_EQ(found->second.operations, declared.operations) << name << " operations (IDL, then C++)";
    }
    for (const auto& [name, declared] : idl)
        EXPECT_TRUE(cpp.count(name)) << name << " is declared in QKRHartComps.idl but not in C++";
}

TEST(TypeLibrary, ModuleLibraryCarriesTheModuleIdentifiers) {
    std::string text = source(kRoot / "module" / "windows" / "Quorvex.idl");
    Interfaces own = read_idl(kRoot / "module" / "windows" / "Quorvex.idl");
    auto ids = identity();
    // The library, each coclass with its default interface, which derives from
    // the host interface without adding operations.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\[uuid\()" + ids["LIBID_Quorvex"] +
                                                    R"(\),version\(1\.0\),lcid\(0\)\]library Quorvex)")))
        << "library Quorvex 1.0, language neutral, " << ids["LIBID_Quorvex"];
    for (std::string name : {"KernelInformation", "DDDataModel"}) {
        EXPECT_TRUE(std::regex_search(
            text, std::regex(R"(\[uuid\()" + ids["CLSID_" + name] + R"(\)\]coclass )" + name +
                             R"(\{\[default\]interface _)" + name + R"(;\};)")))
            << "coclass " << name << " " << ids["CLSID_" + name] << " with default interface _" << name;
        EXPECT_EQ(own["_" + name].iid, ids["IID__" + name]) << "_" << name << " identifier";
        EXPECT_EQ(own["_" + name].base, "I" + name) << "_" << name << " base";
        EXPECT_TRUE(own["_" + name].operations.empty()) << "_" << name << " adds operations";
    }
}

}  // namespace
