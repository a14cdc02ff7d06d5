// The simulated Coriolis mass flow meter as a HART slave. It answers the
// universal and common-practice commands 0, 1, 2, 3, 6, 11 to 19, 38, 48, 50
// and 51 as the HART command definitions lay them out, and the
// parameter-access commands 174 to 177 (16-bit parameter index, sub-index,
// unit byte, value), from its own parameter store, and behaves as the meter
// does: its measured values follow the process over device time, its
// totalizers sum the flow, its outputs follow their assignments, unit
// changes convert the values held in the unit, adjustments run.
//
// Access: writing the access code (parameter 1646) with the service code
// gives service access, with the stored customer code (parameter 1647)
// customer access; any other code locks the device. Three wrong codes in a
// row while locked refuse every further code for 60 s of device time, the
// next time for twice as long. The hardware write protection refuses every
// write.
//
// Response codes: 0 success; 2 invalid selection (an unknown parameter
// index, a polling address above 15, a device variable code not offered);
// 3 and 4 a value above or below the parameter's range; 5 too few data
// bytes; 6 in the parameter-access commands an invalid value (an
// enumeration value the parameter does not define, an infinite or NaN
// float, a text character outside printable ASCII, an access code that is
// not whole, an adjustment that cannot start now), in the standard commands
// an impossible date; 7 write protection, a write to a parameter the
// present access level may not write, or an access code while codes are
// refused; 16 a standard write while the device is locked; 64 a command the
// meter does not implement. Replies with an error code carry only the two
// status bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "hart/frame.h"
#include "device/parameter_store.h"
#include "device/status.h"

namespace qx::device {

namespace response {
inline constexpr std::uint8_t kSuccess = 0, kInvalidSelection = 2, kTooHigh = 3, kTooLow = 4, kTooFewBytes = 5,
                              kInvalidValue = 6, kWriteProtected = 7, kAccessRestricted = 16, kNotImplemented = 64;
}

// The device status bit the meter sets when its configuration changed.
inline constexpr std::uint8_t kConfigurationChanged = 0x40;

class Meter {
public:
    // Seconds since 1970; the device time moves with it unless the state's
    // "simulation_time_step" sets a fixed step per request.
    using Clock = std::function<double()>;
    static double system_seconds();

    explicit Meter(ParameterStore store = {}, Clock clock = system_seconds);

    // The long address that reaches this meter.
    hart::LongAddress address() const;

    // The reply to the bytes of one request. None, as from a real device
    // that stays silent, when the bytes are no well-formed request frame,
    // the frame is addressed to another device (a short frame reaches the
    // meter by its polling address, for command 0 only), or command 11 names
    // another tag.
    std::optional<std::vector<std::uint8_t>> answer(std::span<const std::uint8_t> request);
    // The reply to a decoded request; none when the meter stays silent.
    std::optional<hart::Frame> reply(const hart::Frame& request);

    const ParameterStore& store() const { return store_; }
    ParameterStore& store() { return store_; }

private:
    struct Answer;
    bool addressed_here(const hart::Frame& request) const;
    Answer handle(std::uint8_t command, std::span<const std::uint8_t> data);
    Answer read_parameter(int family, std::span<const std::uint8_t> data);
    Answer write_parameter(int family, std::span<const std::uint8_t> data);
    Answer write_items(std::span<const std::string_view> items, std::span<const std::uint8_t> data);
    Answer write_assignments(std::span<const std::uint8_t> data);
    struct DeviceVariable {
        std::uint8_t unit;
        double value;
    };
    DeviceVariable device_variable(std::uint8_t code) const;
    Answer device_variables(std::span<const std::uint8_t> codes) const;
    std::optional<std::uint8_t> refusal_of_standard_write() const;
    std::uint8_t write_parameter_value(const ParameterDef& parameter, const hart::FieldValue& value);
    std::uint8_t enter_access_code(double code);
    std::uint8_t run_action(std::string_view name, double value);
    void restart();
    bool locked() const;
    int level() const;
    bool access_blocked() const;
    double now() const;
    void simulate();
    Conditions conditions() const;

    ParameterStore store_;
    Clock clock_;
};

}  // namespace qx::device
