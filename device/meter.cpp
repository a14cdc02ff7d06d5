#include "device/meter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "device/access_codes.h"

namespace qx::device {
namespace {

constexpr hart::VariableShape kByte{hart::kUnsigned, 1}, kFloatShape{hart::kFloat, 0},
    kIndexShape{hart::kUnsigned, 2};
constexpr std::uint16_t kAccessCodeIndex = 1646;
constexpr std::uint8_t kNoUnit = 251, kUnitNotUsed = 250;
constexpr int kLocked = 0, kCustomerAccess = 1, kServiceAccess = 2, kAdministratorAccess = 3;

// The process the meter measures: a steady mass flow of water.
constexpr double kMassFlowKgPerHour = 1250.0;
constexpr double kDensity = 998.2;           // kg/m³
constexpr double kReferenceDensity = 999.1;  // kg/m³ at reference conditions
constexpr double kTemperature = 21.5;        // °C

// Mass units in the order of the unit codes (g, kg, t, oz, lb, ton), per
// kilogram; time bases (s, min, h, d) in hours.
constexpr std::array<double, 6> kMassPerKg{1000.0, 1.0, 0.001, 35.27396195, 2.204622622, 0.001102311311};
constexpr std::array<double, 4> kHoursPerTimeBase{1.0 / 3600, 1.0 / 60, 1.0, 24.0};
// The HART unit codes of the mass-flow units, in the order of the unit codes
// (kUnitNotUsed where HART has none).
constexpr std::array<std::uint8_t, 24> kMassFlowUnitCodes{
    70, 71, 72, kUnitNotUsed,  // g/s, g/min, g/h, g/d
    73, 74, 75, 76,            // kg
    kUnitNotUsed, 77, 78, 79,  // t
    kUnitNotUsed, kUnitNotUsed, kUnitNotUsed, kUnitNotUsed,  // oz
    80, 81, 82, 83,            // lb
    kUnitNotUsed, 84, 85, 86,  // short ton
};
constexpr std::uint8_t kCubicMetresPerHour = 19, kHertz = 38, kMilliampere = 39;
constexpr std::array<std::uint8_t, 6> kMassUnitCodes{60, 61, 62, kUnitNotUsed, 63, 64};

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

double Meter::steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Meter::Meter(ParameterStore store, Clock clock, std::uint32_t seed)
    : store_(std::move(store)), clock_(std::move(clock)), random_(seed) {}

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
    Answer answer = handle(request.command, request.data);
    if (answer.silent) return std::nullopt;
    hart::Frame frame;
    frame.address = request.address;  // the address it was reached by, with the master's bit
    frame.command = request.command;
    std::uint8_t status = store_.number("configuration_changed") != 0 ? kConfigurationChanged : 0;
    frame.status = hart::ReplyStatus{answer.code, status};
    if (answer.code == response::kSuccess) frame.data = std::move(answer.data);
    return frame;
}

bool Meter::locked() const { return store_.number("HMISTATELOCKING") == kLocked; }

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
            if (command == 1) return device_variables(std::span(&primary, 1));
            if (command == 2) return ok({{{kFloatShape}, loop_current()}, {{kFloatShape}, percent_of_range()}});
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
            auto unit = static_cast<std::size_t>(store_.number("SYSUNITMASSFLOW"));
            return ok({{{kByte}, 0.0},  // alarm selection: high
                       {{kByte}, 0.0},  // transfer function: linear
                       {{kByte}, static_cast<double>(kMassFlowUnitCodes.at(unit))},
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
            if (locked()) return {response::kWriteProtected};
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
// 5 volume flow, 6 corrected volume flow, 11 test point, 84 oscillation
// frequency, 85 exciter current, 250 totalizer 1.
Meter::DeviceVariable Meter::device_variable(std::uint8_t code) const {
    switch (code) {
        case 2:
            return {kMassFlowUnitCodes.at(static_cast<std::size_t>(store_.number("SYSUNITMASSFLOW"))),
                    store_.number("MEASVARMASSFLOW")};
        case 5:
            return {store_.number("SYSUNITVOLFLOW") == 10 ? kCubicMetresPerHour : kUnitNotUsed,
                    store_.number("MEASVARVOLFLOW")};
        case 6:
            return {kUnitNotUsed, store_.number("MEASVARSTDVOLFLOW")};
        case 11:
            return {kUnitNotUsed, store_.number("SERVICECORIOLISTESTPOINTVALUE")};
        case 84:
            return {kHertz, store_.number("SERVICECORIOLISOSCFREQUENCY")};
        case 85:
            return {kMilliampere, store_.number("SERVICECORIOLISEXCITERCURRENT")};
        case 250:
            return {kMassUnitCodes.at(static_cast<std::size_t>(store_.number("TOTUNITMASS1"))), store_.number("TOTSUM1")};
    }
    return {kNoUnit, 0.0};
}

Meter::Answer Meter::device_variables(std::span<const std::uint8_t> codes) const {
    Fields fields;
    for (std::uint8_t code : codes) {
        DeviceVariable variable = device_variable(code);
        fields.push_back({{kByte}, static_cast<double>(variable.unit)});
        fields.push_back({{kFloatShape}, variable.value});
    }
    return {response::kSuccess, encode(fields)};
}

// Standard writes: the items in wire order from the request, echoed back.
Meter::Answer Meter::write_items(std::span<const std::string_view> items, std::span<const std::uint8_t> data) {
    std::vector<hart::FieldShape> shapes;
    for (std::string_view name : items) shapes.push_back({ParameterStore::item(name)->shape});
    std::size_t width = hart::frame_width(shapes);
    if (data.size() < width) return {response::kTooFewBytes};
    if (locked()) return {response::kWriteProtected};
    auto values = hart::decode_fields(shapes, data.first(width));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ItemDef& item = *ParameterStore::item(items[i]);
        if (const double* number = std::get_if<double>(&values[i]); number && *number > item.max)
            return {response::kInvalidSelection};
    }
    for (std::size_t i = 0; i < items.size(); ++i) store_.set(items[i], values[i]);
    store_.set("configuration_changed", 1.0);
    return {response::kSuccess, hart::encode_fields(shapes, values)};
}

namespace {
// The device variable codes the meter offers at the present access level.
bool offered(int code, int level) {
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
    if (locked()) return {response::kWriteProtected};
    auto level = static_cast<int>(store_.number("HMISTATELOCKING"));
    for (std::size_t i = 0; i < std::size(kAssignments); ++i)
        if (!offered(data[i], level) || !within(*ParameterStore::item(kAssignments[i]), data[i]))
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
// The access level and the count of codes entered change only through the
// access code: written directly they would open the device.
bool read_only(const ParameterDef& parameter) {
    return parameter.item.name == "HMISTATELOCKING" || parameter.item.name == "HMIACCESSCODECOUNTER";
}

// The address part of a parameter-access request: index, sub-index, and for
// a write the unit byte.
constexpr std::size_t kReadHeader = 3, kWriteHeader = 4;
}  // namespace

Meter::Answer Meter::read_parameter(int family, std::span<const std::uint8_t> data) {
    if (data.size() < kReadHeader) return {response::kTooFewBytes};
    auto index = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    const ParameterDef* parameter = ParameterStore::find(family, index, data[2]);
    if (!parameter) return {response::kInvalidSelection};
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
    const hart::FieldShape shape{parameter->item.shape};
    std::size_t width = hart::field_width(shape, nullptr);
    if (data.size() < kWriteHeader + width) return {response::kTooFewBytes};
    bool access_code = family == 1 && index == kAccessCodeIndex;
    if ((locked() && !access_code) || read_only(*parameter)) return {response::kWriteProtected};
    hart::FieldValue value = hart::decode_fields(std::span(&shape, 1), data.subspan(kWriteHeader, width))[0];
    if (const double* number = std::get_if<double>(&value)) {
        bool choice = shape.variable->type_code == hart::kEnumerated;
        if (std::isnan(*number) || (choice && (*number < parameter->item.min || *number > parameter->item.max)))
            return {response::kInvalidValue};
        if (!within(parameter->item, *number)) return {*number > parameter->item.min ? response::kTooHigh : response::kTooLow};
    }
    write_parameter_value(*parameter, value);
    return read_parameter(family, data.first(kReadHeader));
}

// Stores a written value, with what writing it does: an access code sets
// the access level and is not kept; a totalizer reset clears the sums.
void Meter::write_parameter_value(const ParameterDef& parameter, const hart::FieldValue& value) {
    std::string_view name = parameter.item.name;
    store_.set("configuration_changed", 1.0);
    if (name == "HMIACCESSCODE") {
        auto code = static_cast<int>(std::get<double>(value));
        int level = code == kServiceAccessCode                     ? kServiceAccess
                    : code == store_.number("HMIPRIVATECODE") ? kCustomerAccess
                                                                   : kLocked;
        store_.set("HMISTATELOCKING", static_cast<double>(level));
        store_.set("HMIACCESSCODECOUNTER", store_.number("HMIACCESSCODECOUNTER") + 1);
        return;
    }
    bool reset = (name == "TOTRST1" || name == "TOTRST2" || name == "TOTALLRST") && std::get<double>(value) != 0;
    if (!reset) {
        store_.set(name, value);
        return;
    }
    for (char totalizer : std::string_view(name == "TOTALLRST" ? "12" : name.substr(6, 1))) {
        store_.set(std::string("TOTSUM") + totalizer, 0.0);
        store_.set(std::string("TOTOVERFLOW") + totalizer, 0.0);
    }
}

double Meter::percent_of_range() const {
    double low = store_.number("CURROUTPASSIGNEDVAL04MA"), high = store_.number("CURROUTPASSIGNEDVAL20MA");
    auto primary = static_cast<std::uint8_t>(store_.number("CURROUTPASSIGN"));
    if (primary == 0 || high == low) return 0;
    return (device_variable(primary).value - low) / (high - low) * 100.0;
}

// 4 to 20 mA over the range, held within 3.8 and 20.5 mA.
double Meter::loop_current() const { return std::clamp(4.0 + 0.16 * percent_of_range(), 3.8, 20.5); }

// Moves the measured values on by the time passed since the last request:
// flow, density and temperature with a little noise, totalizer 1 summing
// the flow.
void Meter::simulate() {
    double now = clock_();
    double hours = last_time_ ? std::max(0.0, now - *last_time_) / 3600.0 : 0.0;
    last_time_ = now;
    std::normal_distribution<double> noise(0.0, 1.0);
    double mass_flow = kMassFlowKgPerHour * (1.0 + 0.002 * noise(random_));
    double density = kDensity + 0.05 * noise(random_);
    auto mass_unit = static_cast<std::size_t>(store_.number("SYSUNITMASSFLOW"));
    store_.set("MEASVARMASSFLOW", mass_flow * kMassPerKg.at(mass_unit / 4) * kHoursPerTimeBase.at(mass_unit % 4));
    store_.set("MEASVARVOLFLOW", mass_flow / density);
    store_.set("MEASVARSTDVOLFLOW", mass_flow / kReferenceDensity);
    store_.set("MEASVARDENSITY", density);
    store_.set("MEASVARTEMPERATURE", kTemperature + 0.02 * noise(random_));
    switch (static_cast<int>(store_.number("TOTASSIGN1"))) {
        case 1:
            store_.set("TOTSUM1", store_.number("TOTSUM1") +
                                      mass_flow * hours * kMassPerKg.at(static_cast<std::size_t>(store_.number("TOTUNITMASS1"))));
            break;
        case 2:
            store_.set("TOTSUM1", store_.number("TOTSUM1") + mass_flow / density * hours);
            break;
        case 3:
            store_.set("TOTSUM1", store_.number("TOTSUM1") + mass_flow / kReferenceDensity * hours);
            break;
    }
    store_.set("CURROUTPNOMINALCURR", loop_current());
}

}  // namespace qx::device
