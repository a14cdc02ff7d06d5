#include "device/parameter_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qx::device {
namespace {

constexpr const char* kFormatKey = "quorvex_device_state";
constexpr int kFormatVersion = 1;

bool is_text(const ItemDef& item) {
    return item.shape.type_code == hart::kAscii || item.shape.type_code == hart::kPackedAscii;
}

const ItemDef& known(std::string_view name) {
    const ItemDef* item = ParameterStore::item(name);
    if (!item) throw std::invalid_argument("the meter has no item " + std::string(name));
    return *item;
}

std::string system_error(const std::string& what, const std::filesystem::path& file) {
    return what + " " + file.string() + ": " + std::strerror(errno);
}

// Writes all of `text` to `fd`, then flushes it to disk.
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

// The empty text, 0, or the lowest value where 0 is out of range.
hart::FieldValue blank(const ItemDef& item) {
    if (is_text(item)) return std::string();
    return item.min <= 0 && 0 <= item.max ? 0.0 : item.min;
}

}  // namespace

bool within(const ItemDef& item, double value) {
    if (item.shape.type_code != hart::kFloat) return item.min <= value && value <= item.max;
    return static_cast<float>(item.min) <= value && value <= static_cast<float>(item.max);
}

ParameterStore::ParameterStore() {
    for (const ParameterDef& p : parameters()) values_[std::string(p.item.name)] = blank(p.item);
    for (const ItemDef& item : standard_items()) values_[std::string(item.name)] = blank(item);
    for (const InitialValue& v : initial_values()) set(v.name, v.value);
}

const ParameterDef* ParameterStore::find(int family, std::uint16_t index, std::uint8_t sub_index) {
    for (const ParameterDef& p : parameters())
        if (p.family == family && p.index == index && p.sub_index == sub_index) return &p;
    return nullptr;
}

const ItemDef* ParameterStore::item(std::string_view name) {
    for (const ParameterDef& p : parameters())
        if (p.item.name == name) return &p.item;
    for (const ItemDef& item : standard_items())
        if (item.name == name) return &item;
    return nullptr;
}

const hart::FieldValue& ParameterStore::get(std::string_view name) const {
    known(name);
    return values_.find(name)->second;
}

double ParameterStore::number(std::string_view name) const {
    const hart::FieldValue& value = get(name);
    if (!std::holds_alternative<double>(value)) throw std::invalid_argument(std::string(name) + " holds a text");
    return std::get<double>(value);
}

void ParameterStore::set(std::string_view name, hart::FieldValue value) {
    const ItemDef& item = known(name);
    if (is_text(item) != std::holds_alternative<std::string>(value))
        throw std::invalid_argument(std::string(name) + (is_text(item) ? " holds a text" : " holds a number"));
    if (!is_text(item) && !within(item, std::get<double>(value)))
        throw std::invalid_argument(std::to_string(std::get<double>(value)) + " is out of range for " + std::string(name));
    // What the store holds always fits the wire.
    const hart::FieldShape shape{item.shape};
    try {
        hart::encode_fields(std::span(&shape, 1), std::span(&value, 1));
    } catch (const hart::CodecError& e) {
        throw std::invalid_argument(std::string(name) + ": " + e.what());
    }
    values_.find(name)->second = std::move(value);
}

void ParameterStore::save(const std::filesystem::path& file) const {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values_)
        std::visit([&, &name = name](const auto& v) { values[name] = v; }, value);
    nlohmann::ordered_json document = {{kFormatKey, kFormatVersion}, {"values", values}};
    std::string text = document.dump(2) + "\n";

    std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::string name = ".";
    name += file.filename().string();
    name += ".XXXXXX";
    std::string temporary = (folder / name).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) throw StateError(system_error("cannot create a temporary file beside", file));
    bool written = write_all(fd, text);
    int saved_errno = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        saved_errno = errno;
    }
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        if (written) saved_errno = errno;
        ::unlink(temporary.c_str());
        errno = saved_errno;
        throw StateError(system_error("cannot write the state file", file));
    }
    // The rename itself reaches the disk with the folder.
    int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder_fd >= 0) {
        ::fsync(folder_fd);
        ::close(folder_fd);
    }
}

ParameterStore ParameterStore::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw StateError(system_error("cannot read the state file", file));
    std::stringstream text;
    text << in.rdbuf();
    auto fail = [&](const std::string& why) { return StateError("state file " + file.string() + ": " + why); };
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) throw fail("not valid JSON");
    if (!document.is_object() || document.value(kFormatKey, 0) != kFormatVersion || !document.contains("values") ||
        !document["values"].is_object())
        throw fail(std::string("not a device state (an object with \"") + kFormatKey + "\": 1 and \"values\")");
    ParameterStore store;
    for (const auto& [name, value] : document["values"].items()) {
        const ItemDef* item = ParameterStore::item(name);
        if (!item) throw fail("no item " + name);
        if (is_text(*item) ? !value.is_string() : !value.is_number())
            throw fail(name + " needs " + (is_text(*item) ? "a string" : "a number"));
        try {
            store.set(name, is_text(*item) ? hart::FieldValue(value.get<std::string>()) : hart::FieldValue(value.get<double>()));
        } catch (const std::invalid_argument& e) {
            throw fail(e.what());
        }
    }
    return store;
}

}  // namespace qx::device
