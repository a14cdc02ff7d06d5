#include "device/meter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "device/access_codes.h"
#include "device/outputs.h"
#include "device/process.h"
#include "device/totalizers.h"
#include "device/unit_changes.h"
#include "device/units.h"
#include "device/write_rules.h"

namespace qx::device {
namespace {

constexpr hart::VariableShape kByte{hart::kUnsigned, 1}, kFloatShape{hart::kFloat, 0},
    kIndexShape{hart::kUnsigned, 2};
constexpr std::uint8_t kNoUnit = 251, kUnitNotUsed = 250;
constexpr int kLocked = 0, kCustomerAccess = 1, kServiceAccess = 2, kAdministratorAccess = 3;

constexpr std::uint8_t kHertz = 38, kMilliampere = 39;

// Wrong access codes in a row before codes are refused for a while.
constexpr int kWrongCodesAllowed = 3;
// How long a zero-point adjustment runs, in s of device time, and the flow
// above which it fails, in kg/h.
constexpr double kZeroAdjustSeconds = 10, kZeroAdjustFlowLimit = 180;

// The data items of a standard command, in wire order, with the shapes its
// HART definition gives them.
// A number, or for a text field the text (which outlives the field).
struct Field {
    hart::FieldShape shape;
    double number = 0;
    std::string_view text = {};
};
using Fields = std::vector<Field>;

bool carries_text(const hart::FieldShape& shape) {
    return shape.variable && (shape.variable->type_code == hart::kAscii || shape.variable->type_code == hart::kPackedAscii);
}

hart::Bytes encode(const Fields& fields) {
    std::vector<hart::FieldShape> shapes;
    std::vector<hart::FieldValue> values;
    for (const Field& f : fields) {
        shapes.push_back(f.shape);
        if (carries_text(f.shape))
            values.emplace_back(std::in_place_type<std::string>, f.text);
        else
            values.emplace_back(std::in_place_type<double>, f.number);
    }
    return hart::encode_fields(shapes, values);
}

// A stored item as a field of its own shape.
Field stored(const ParameterStore& store, std::string_view name) {
    const hart::FieldShape shape{ParameterStore::item(name)->shape};
    const hart::FieldValue& value = store.get(name);
    if (const auto* text = std::get_if<std::string>(&value)) return Field{shape, 0, *text};
    return Field{shape, std::get<double>(value)};
}

}  // namespace

struct Meter::Answer {
    std::uint8_t code = response::kSuccess;
    hart::Bytes data = {};
    bool silent = false;
};

double Meter::system_seconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Meter::Meter(ParameterStore store, Clock clock) : store_(std::move(store)), clock_(std::move(clock)) {}

hart::LongAddress Meter::address() const {
    return {static_cast<std::uint8_t>(static_cast<unsigned>(store_.number("manufacturer_id")) & 0x3F),
            static_cast<std::uint8_t>(store_.number("device_type")),
            static_cast<std::uint32_t>(store_.number("device_id"))};
}

// A long frame with the meter's long address, or command 0 in a short frame
// with its polling address.
bool Meter::addressed_here(const hart::Frame& request) const {
    if (std::holds_alternative<hart::LongAddress>(request.address))
        return hart::same_device(request.address, address());
    hart::PollingAddress polling{static_cast<std::uint8_t>(store_.number("polling_address"))};
    return request.command == 0 && hart::same_device(request.address, polling);
}

std::optional<std::vector<std::uint8_t>> Meter::answer(std::span<const std::uint8_t> request) {
    hart::Frame frame;
    try {
        frame = hart::decode_frame(request);
    } catch (const hart::FrameError&) {
        return std::nullopt;
    }
    if (frame.status || !addressed_here(frame)) return std::nullopt;
    auto reply_frame = reply(frame);
    if (!reply_frame) return std::nullopt;
    return hart::encode_frame(*reply_frame);
}

std::optional<hart::Frame> Meter::reply(const hart::Frame& request) {
    simulate();
    update_status(store_, conditions());
    Answer answer = handle(request.command, request.data);
    if (answer.silent) return std::nullopt;
    hart::Frame frame;
    frame.address = request.address;  // the address it was reached by, with the master's bit
    frame.command = request.command;
    Conditions now = conditions();
    update_status(store_, now);
    frame.status = hart::ReplyStatus{answer.code, status_byte(store_, now)};
    store_.set("cold_start", 0.0);  // reported once
    if (answer.code == response::kSuccess) frame.data = std::move(answer.data);
    return frame;
}

int Meter::level() const { return static_cast<int>(store_.number("HMISTATELOCKING")); }
bool Meter::locked() const { return level() == kLocked; }
double Meter::now() const { return store_.number("device_time"); }
bool Meter::access_blocked() const { return now() < store_.number("access_blocked_until"); }

Conditions Meter::conditions() const {
    Fault fault = injected_fault(store_);
    bool failsafe = critical(fault) || store_.number("SUPERVISIONSIMFAILSAFEMODE") == 1;
    return {fault, current_output(store_, failsafe), store_.number("zero_adjust_until") > 0, access_blocked()};
}

// Write protection refuses a standard write with 7, a locked device with 16.
std::optional<std::uint8_t> Meter::refusal_of_standard_write() const {
    if (store_.number("write_protect") != 0) return response::kWriteProtected;
    if (locked()) return response::kAccessRestricted;
    return std::nullopt;
}

Meter::Answer Meter::handle(std::uint8_t command, std::span<const std::uint8_t> data) {
    auto item = [&](std::string_view name) { return stored(store_, name); };
    auto ok = [](const Fields& fields) { return Answer{response::kSuccess, encode(fields)}; };
    auto identity = [&] {
        return ok({{{}, 254.0},
                   item("manufacturer_id"),
                   item("device_type"),
                   item("request_preambles"),
                   item("universal_revision"),
                   item("transmitter_revision"),
                   item("software_revision"),
                   {{kByte, 0xF8}, store_.number("hardware_revision")},
                   {{kByte, 0x07}, store_.number("physical_signaling_code")},
                   item("device_flags"),
                   item("device_id")});
    };
    static constexpr std::string_view kMessage[] = {"message"};
    static constexpr std::string_view kTagDescriptorDate[] = {"tag", "descriptor", "date"};
    static constexpr std::string_view kFinalAssembly[] = {"final_assembly_number"};
    static constexpr std::string_view kPollingAddress[] = {"polling_address"};
    switch (command) {
        case 0:
            return identity();
        case 11: {
            hart::Bytes tag = encode({item("tag")});
            if (data.size() < tag.size()) return {response::kTooFewBytes};
            if (!std::equal(tag.begin(), tag.end(), data.begin())) return {response::kSuccess, {}, true};
            return identity();
        }
        case 1:
        case 2:
        case 3: {
            const std::uint8_t primary = static_cast<std::uint8_t>(store_.number("CURROUTPASSIGN"));
            auto loop_current = [&] { return store_.number("CURROUTPNOMINALCURR"); };
            if (command == 1) return device_variables(std::span(&primary, 1));
            if (command == 2) return ok({{{kFloatShape}, loop_current()}, {{kFloatShape}, conditions().current.percent}});
            std::uint8_t codes[] = {primary, static_cast<std::uint8_t>(store_.number("secondary_variable_code")),
                                    static_cast<std::uint8_t>(store_.number("tertiary_variable_code")),
                                    static_cast<std::uint8_t>(store_.number("fourth_variable_code"))};
            Answer variables = device_variables(codes);
            hart::Bytes current = encode({{{kFloatShape}, loop_current()}});
            variables.data.insert(variables.data.begin(), current.begin(), current.end());
            return variables;
        }
        case 6:
            return write_items(kPollingAddress, data);
        case 12:
            return ok({item("message")});
        case 13:
            return ok({item("tag"), item("descriptor"), item("date")});
        case 14:
            return ok({item("flow_sensor_serial_number"),
                       {{kByte}, static_cast<double>(kUnitNotUsed)},  // the sensor limits carry no unit
                       item("upper_sensor_limit"),
                       item("lower_sensor_limit"),
                       item("minimum_span")});
        case 15: {
            auto unit = static_cast<int>(store_.number("SYSUNITMASSFLOW"));
            return ok({{{kByte}, 0.0},  // alarm selection: high
                       {{kByte}, 0.0},  // transfer function: linear
                       {{kByte}, static_cast<double>(hart_unit_code(Quantity::MassFlow, unit))},
                       item("CURROUTPASSIGNEDVAL20MA"),
                       item("CURROUTPASSIGNEDVAL04MA"),
                       item("CURROUTPTIMECONST"),
                       item("write_protect"),
                       item("private_label_distributor")});
        }
        case 16:
            return ok({item("final_assembly_number")});
        case 17:
            return write_items(kMessage, data);
        case 18:
            return write_items(kTagDescriptorDate, data);
        case 19:
            return write_items(kFinalAssembly, data);
        case 38:
            if (auto refusal = refusal_of_standard_write()) return {*refusal};
            store_.set("configuration_changed", 0.0);
            return {};
        case 48: {
            Fields status;
            for (int i = 0; i < 25; ++i) status.push_back(item("xmtr_specific_status_" + std::to_string(i)));
            return ok(status);
        }
        case 50:
            return ok({item("CURROUTPASSIGN"), item("secondary_variable_code"), item("tertiary_variable_code"),
                       item("fourth_variable_code")});
        case 51:
            return write_assignments(data);
        case 174:
        case 176:
            return read_parameter(command == 174 ? 1 : 2, data);
        case 175:
        case 177:
            return write_parameter(command == 175 ? 1 : 2, data);
    }
    return {response::kNotImplemented};
}

// The unit code and value of a device variable code: 0 off, 2 mass flow,
// 5 volume flow, 6 corrected volume flow, 7 density, 8 reference density,
// 9 temperature, 11 test point, 84 oscillation frequency, 85 exciter
// current, 250 totalizer 1.
Meter::DeviceVariable Meter::device_variable(std::uint8_t code) const {
    auto unit = [&](Quantity quantity, std::string_view unit_parameter) {
        return hart_unit_code(quantity, static_cast<int>(store_.number(unit_parameter)));
    };
    auto value = assigned_value(store_, code);
    switch (code) {
        case 2: return {unit(Quantity::MassFlow, "SYSUNITMASSFLOW"), *value};
        case 5: return {unit(Quantity::VolumeFlow, "SYSUNITVOLFLOW"), *value};
        case 6: return {unit(Quantity::CorrectedVolumeFlow, "SYSUNITSTDVOLFLOW"), *value};
        case 7: return {unit(Quantity::Density, "SYSUNITDENSITY"), *value};
        case 8: return {unit(Quantity::ReferenceDensity, "SYSUNITSTDDENSITY"), *value};
        case 9: return {unit(Quantity::Temperature, "SYSUNITTEMPERATURE"), *value};
        case 11: return {kUnitNotUsed, *value};
        case 84: return {kHertz, *value};
        case 85: return {kMilliampere, *value};
        case 250: {
            auto totalizer = totalizer_unit(store_, 1);
            std::uint8_t code_of_unit =
                totalizer ? hart_unit_code(totalizer->quantity, static_cast<int>(store_.number(totalizer->unit)))
                          : kUnitNotUsed;
            return {code_of_unit, store_.number("TOTSUM1")};
        }
    }
    return {kNoUnit, 0.0};
}

// Each code adds a unit byte and a float in the order given, and a repeated code is repeated in
// the reply.
Meter::Answer Meter::device_variables(std::span<const std::uint8_t> codes) const {
    Fields fields;
    for (std::uint8_t code : codes) {
        DeviceVariable variable = device_variable(code);
        fields.push_back({{kByte}, static_cast<double>(variable.unit)});
        fields.push_back({{kFloatShape}, variable.value});
    }
    return {response::kSuccess, encode(fields)};
}

namespace {
// A date's number (day * 65536 + month * 256 + year - 1900) names a day of
// the calendar.
bool valid_date(double value) {
    auto number = static_cast<long>(value);
    int day = static_cast<int>(number >> 16), month = static_cast<int>((number >> 8) & 0xFF);
    int year = 1900 + static_cast<int>(number & 0xFF);
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}
}  // namespace

// Standard writes: the items in wire order from the request, echoed back.
Meter::Answer Meter::write_items(std::span<const std::string_view> items, std::span<const std::uint8_t> data) {
    std::vector<hart::FieldShape> shapes;
    for (std::string_view name : items) shapes.push_back({ParameterStore::item(name)->shape});
    std::size_t width = hart::frame_width(shapes);
    if (data.size() < width) return {response::kTooFewBytes};
    if (auto refusal = refusal_of_standard_write()) return {*refusal};
    auto values = hart::decode_fields(shapes, data.first(width));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemDef& item = *ParameterStore::item(items[i]);
        const double* number = std::get_if<double>(&values[i]);
        if (item.shape.type_code == hart::kDate && !valid_date(*number)) return {response::kInvalidValue};
        if (number && *number > item.max) return {response::kInvalidSelection};
    }
    for (std::size_t i = 0; i < items.size(); ++i) store_.set(items[i], values[i]);
    store_.set("configuration_changed", 1.0);
    return {response::kSuccess, hart::encode_fields(shapes, values)};
}

namespace {
// The device variable codes the meter offers at the present access level.
bool offered(int code, int level) {
    // Access levels are compared for equality, not as minimums: code 11 goes with level 3 alone,
    // 84 and 85 with level 2 alone.
    switch (code) {
        case 0:
        case 2:
        case 5:
        case 6:
        case 250:
            return true;
        case 11:
            return level == kAdministratorAccess;
        case 84:
        case 85:
            return level == kServiceAccess;
    }
    return false;
}
}  // namespace

Meter::Answer Meter::write_assignments(std::span<const std::uint8_t> data) {
    static constexpr std::string_view kAssignments[] = {"CURROUTPASSIGN", "secondary_variable_code",
                                                        "tertiary_variable_code", "fourth_variable_code"};
    if (data.size() < std::size(kAssignments)) return {response::kTooFewBytes};
    if (auto refusal = refusal_of_standard_write()) return {*refusal};
    for (std::size_t i = 0; i < std::size(kAssignments); ++i)
        if (!offered(data[i], level()) || !within(*ParameterStore::item(kAssignments[i]), data[i]))
            return {response::kInvalidSelection};
    Fields echo;
    for (std::size_t i = 0; i < std::size(kAssignments); ++i) {
        store_.set(kAssignments[i], static_cast<double>(data[i]));
        echo.push_back({{kByte}, static_cast<double>(data[i])});
    }
    store_.set("configuration_changed", 1.0);
    return {response::kSuccess, encode(echo)};
}

namespace {
// The address part of a parameter-access request: index, sub-index, and for
// a write the unit byte.
constexpr std::size_t kReadHeader = 3, kWriteHeader = 4;

// Whether a decoded value is one the parameter can hold: a finite float, an
// enumeration value the parameter defines, a text of printable ASCII.
bool valid_value(const ItemDef& item, const hart::FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return std::all_of(text->begin(), text->end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    double number = std::get<double>(value);
    if (!std::isfinite(number)) return false;
    if (item.shape.type_code != hart::kEnumerated) return true;
    if (number < item.min || number > item.max) return false;
    auto values = defined_values(item.name);
    return values.empty() || std::binary_search(values.begin(), values.end(), static_cast<int>(number));
}

// The unit parameters whose change converts the values held in that unit,
// and the totalizers' unit parameters.
bool is_unit(std::string_view name) {
    return name.starts_with("SYSUNIT") || name.starts_with("TOTUNIT");
}

constexpr std::string_view kCoefficients[] = {"SENSCORIOLISPARAC0", "SENSCORIOLISPARAC1", "SENSCORIOLISPARAC2",
                                              "SENSCORIOLISPARAC3", "SENSCORIOLISPARAC4", "SENSCORIOLISPARAC5"};
void copy_coefficients(ParameterStore& store, std::string_view from_suffix, std::string_view to_suffix) {
    for (std::string_view c : kCoefficients)
        store.set(std::string(c) + std::string(to_suffix), store.get(std::string(c) + std::string(from_suffix)));
}
}  // namespace

Meter::Answer Meter::read_parameter(int family, std::span<const std::uint8_t> data) {
    if (data.size() < kReadHeader) return {response::kTooFewBytes};
    // Most significant byte first: 0x06 and 0x6E give 0x066E, which is 1646.
    auto index = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    const ParameterDef* parameter = ParameterStore::find(family, index, data[2]);
    if (!parameter) return {response::kInvalidSelection};
    // The value follows index, sub-index and unit byte, the same four leading bytes that a write
    // request has.
    return {response::kSuccess,
            encode({{{kIndexShape}, static_cast<double>(index)},
                    {{kByte}, static_cast<double>(data[2])},
                    {{kByte}, static_cast<double>(kNoUnit)},
                    stored(store_, parameter->item.name)})};
}

Meter::Answer Meter::write_parameter(int family, std::span<const std::uint8_t> data) {
    if (data.size() < kWriteHeader) return {response::kTooFewBytes};
    auto index = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    const ParameterDef* parameter = ParameterStore::find(family, index, data[2]);
    if (!parameter) return {response::kInvalidSelection};
    const ItemDef& item = parameter->item;
    const hart::FieldShape shape{item.shape};
    std::size_t width = hart::field_width(shape, nullptr);
    if (data.size() < kWriteHeader + width) return {response::kTooFewBytes};
    WriteAccess access = write_access(item.name);
    if (store_.number("write_protect") != 0 || (locked() && access != WriteAccess::Always) ||
        !allowed(access, level()))
        return {response::kWriteProtected};
    hart::FieldValue value = hart::decode_fields(std::span(&shape, 1), data.subspan(kWriteHeader, width))[0];
    if (item.name == "HMIACCESSCODE") {
        std::uint8_t code = enter_access_code(std::get<double>(value));
        if (code != response::kSuccess) return {code};
        return read_parameter(family, data.first(kReadHeader));
    }
    if (!valid_value(item, value)) return {response::kInvalidValue};
    if (const double* number = std::get_if<double>(&value)) {
        double low = item.min, high = item.max;
        if (item.name == "PROCPARADENSITYSETVAL") {
            // Written only while a density is measured, within 0.9 to 1.1 times it.
            double density = store_.number("MEASVARDENSITY");
            if (density <= 0) return {response::kWriteProtected};
            low = 0.9 * density;
            high = 1.1 * density;
        }
        ItemDef limits = item;
        limits.min = low;
        limits.max = high;
        if (!within(limits, *number)) return {*number > low ? response::kTooHigh : response::kTooLow};
    }
    std::uint8_t code = write_parameter_value(*parameter, value);
    if (code != response::kSuccess) return {code};
    return read_parameter(family, data.first(kReadHeader));
}

// An access code: the service code or the customer code opens the device,
// another code locks it. A code entered while locked that does not open it
// is a wrong code; after three in a row codes are refused for a while, the
// next time twice as long. The code itself is not kept readable.
std::uint8_t Meter::enter_access_code(double code) {
    auto wrong = [&](std::uint8_t refusal) {
        store_.set("HMIACCESSCODECOUNTER", store_.number("HMIACCESSCODECOUNTER") + 1);
        double in_a_row = store_.number("wrong_access_codes") + 1;
        if (in_a_row >= kWrongCodesAllowed) {
            double block = std::max(store_.number("access_block_seconds"), 1.0);
            store_.set("access_blocked_until", now() + block);
            store_.set("access_block_seconds", std::min(2 * block, 1e9));
            in_a_row = 0;
        }
        store_.set("wrong_access_codes", in_a_row);
        return refusal;
    };
    if (access_blocked()) return wrong(response::kWriteProtected);
    if (!std::isfinite(code) || code != std::trunc(code) || code < 0 || code > 9999)
        return locked() ? wrong(response::kInvalidValue) : response::kInvalidValue;
    int level = code == kServiceAccessCode ? kServiceAccess
                : code == store_.number("HMIPRIVATECODE") ? kCustomerAccess
                                                          : kLocked;
    bool was_locked = locked();
    store_.set("HMISTATELOCKING", static_cast<double>(level));
    store_.set("configuration_changed", 1.0);
    if (level != kLocked) {
        store_.set("wrong_access_codes", 0.0);
        store_.set("access_block_seconds", 60.0);
    } else if (was_locked) {
        wrong(response::kSuccess);
    }
    return response::kSuccess;
}

// Stores a written value with what writing it does: a unit converts the
// values held in it, a reset or an adjustment runs.
std::uint8_t Meter::write_parameter_value(const ParameterDef& parameter, const hart::FieldValue& value) {
    std::string_view name = parameter.item.name;
    if (const double* number = std::get_if<double>(&value)) {
        std::uint8_t action = run_action(name, *number);
        if (action != response::kSuccess) return action;
        if (is_unit(name))
            convert_stored_values(store_, name, static_cast<int>(store_.number(name)), static_cast<int>(*number));
    }
    store_.set("configuration_changed", 1.0);
    // The commands among the parameters go back to "NO" once done.
    static constexpr std::string_view kOneShot[] = {"TOTRST1", "TOTRST2", "TOTALLRST", "SUPERVISIONRST",
                                                    "PROCPARADENSITYADJ", "PROCPARARESTOREORIG", "PROCPARASTOREORIG"};
    bool one_shot = std::find(std::begin(kOneShot), std::end(kOneShot), name) != std::end(kOneShot);
    store_.set(name, one_shot ? hart::FieldValue(0.0) : value);
    // A zero-point adjustment that failed at once is not running.
    if (name == "PROCPARAZEROPOINTADJ" && store_.number("zero_adjust_until") == 0) store_.set(name, 0.0);
    return response::kSuccess;
}

// What writing `value` to a parameter that starts something does, before
// it is stored; a code other than success refuses the write.
std::uint8_t Meter::run_action(std::string_view name, double value) {
    if (value == 0) {
        if (name == "PROCPARAZEROPOINTADJ") store_.set("zero_adjust_until", 0.0);  // cancel
        return response::kSuccess;
    }
    if (name == "TOTRST1" || name == "TOTALLRST") set_total(store_, 1, 0);
    if (name == "TOTRST2" || name == "TOTALLRST") set_total(store_, 2, 0);
    if (name == "PROCPARAZEROPOINTADJ") {
        // Needs the flow stopped: under flow it fails at once.
        double flow = *to_si(Quantity::MassFlow, static_cast<int>(store_.number("SYSUNITMASSFLOW")),
                             store_.number("MEASVARMASSFLOW")) * 3600;
        bool flowing = std::abs(flow) > kZeroAdjustFlowLimit;
        store_.set("zero_adjust_failed", flowing ? 1.0 : 0.0);
        store_.set("zero_adjust_until", flowing ? 0.0 : now() + kZeroAdjustSeconds);
        return response::kSuccess;
    }
    if (name == "PROCPARAMEASUREFLUID") {
        double density = store_.number("MEASVARDENSITY"), set = store_.number("PROCPARADENSITYSETVAL");
        return density > 0 && set >= 0.9 * density && set <= 1.1 * density ? response::kSuccess
                                                                             : response::kInvalidValue;
    }
    if (name == "PROCPARADENSITYADJ") {
        // Scales the density coefficient so that the fluid measured reads the set value.
        if (store_.number("PROCPARAMEASUREFLUID") != 1) return response::kInvalidValue;
        double measured = store_.number("MEASVARDENSITY");
        store_.set("SENSCORIOLISPARAC0",
                   store_.number("SENSCORIOLISPARAC0") * store_.number("PROCPARADENSITYSETVAL") / measured);
        store_.set("PROCPARAMEASUREFLUID", 0.0);
    }
    if (name == "PROCPARARESTOREORIG") copy_coefficients(store_, "ORIG", "");
    if (name == "PROCPARASTOREORIG") copy_coefficients(store_, "", "ORIG");
    if (name == "SUPERVISIONRST") {
        // 2 original sensor data needs administrator access, 3 original
        // transmitter data and 10 the error history service access.
        int reset = static_cast<int>(value);
        if ((reset == 2 && level() != kAdministratorAccess) ||
            ((reset == 3 || reset == 10) && level() != kServiceAccess && level() != kAdministratorAccess))
            return response::kInvalidValue;
        if (reset == 10) {
            store_.set("SUPERVISIONPREVIOUSSYSCONDSTRING", std::string("SYSTEM OK"));
            return response::kSuccess;
        }
        if (reset == 2) copy_coefficients(store_, "ORIG", "");
        restart();
    }
    return response::kSuccess;
}

// A restart: the device starts cold, locked, with its simulations off.
void Meter::restart() {
    store_.set("cold_start", 1.0);
    store_.set("HMISTATELOCKING", static_cast<double>(kLocked));
    store_.set("SUPERVISIONOPERATIONHOURSSINCERESET", 0.0);
    for (std::string_view simulation : {"CURROUTPSIMMODE", "FREQOUTPSIMMODE", "PULSEOUTPSIMMODE", "STATERELOUTPSIMMODE",
                                        "STATEINPSIM", "SUPERVISIONSIMFAILSAFEMODE", "SUPERVISIONSIMMEASVAR",
                                        "CURROUTPADJSEL"})
        store_.set(simulation, 0.0);
}

// Moves the device on to the present: the device time advances by the
// clock (never backwards) or by the fixed step, the process is measured,
// the totalizers and operating hours count the time passed, a zero-point
// adjustment ends when its time is up, and the outputs follow.
void Meter::simulate() {
    double last = now(), step = store_.number("simulation_time_step");
    double time = step > 0 ? last + step : std::max(last, clock_());
    double elapsed = last > 0 ? time - last : 0.0;
    store_.set("device_time", time);
    Measurement measurement = measure(store_, time);
    publish(store_, measurement);
    Conditions present = conditions();
    bool failsafe = critical(present.fault) || store_.number("SUPERVISIONSIMFAILSAFEMODE") == 1;
    integrate(store_, measurement, elapsed, failsafe, store_.number("simulated_mass_flow") / 3600.0);
    for (std::string_view hours : {"SUPERVISIONOPERATIONHOURS", "SUPERVISIONOPERATIONHOURSSINCERESET"})
        store_.set(hours, std::min(store_.number(hours) + elapsed, 1e21));
    double until = store_.number("zero_adjust_until");
    if (until > 0 && time >= until) {
        // The zero point is the flow the sensor reads while nothing flows, in kg/h.
        double zero = store_.number("SENSCORIOLISPARAZEROPOINT") + measurement.mass_flow * 3600;
        store_.set("SENSCORIOLISPARAZEROPOINT", zero);
        store_.set("PROCPARAZEROPOINT", zero);
        store_.set("PROCPARAZEROPOINTADJ", 0.0);
        store_.set("zero_adjust_until", 0.0);
    }
    drive_outputs(store_, failsafe);
}

}  // namespace qx::device
