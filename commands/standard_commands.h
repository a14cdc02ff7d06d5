// The universal and common-practice commands (HART revision 5), in catalog
// order. Fields are listed in wire order; replies start after the two status
// bytes. Each command has one transaction, number 0.
#pragma once

#include <array>

#include "commands/command_record.h"
#include "commands/response_codes.h"

namespace qx::commands::standard {

// For reads that send no data bytes, commands 0, 12 to 16 and 50: an empty request cannot be too
// short, so 5 is left out, and nothing is written, so 7 is too. The digits in a list's name repeat
// its code numbers in order; adding or removing a code therefore calls for a new name, and affects
// each record in kCommands that uses the list.
inline constexpr ResponseCode kCodes_0_6_16[] = {kNoSpecificError, kDeviceSpecificError, kAccessRestricted};
// Used by command 11 alone. It fetches data as the plain reads do, but its request carries the tag
// and can arrive too short, so 5 joins their codes. It writes nothing, so 7 stays out.
inline constexpr ResponseCode kCodes_0_5_6_16[] = {kNoSpecificError, kTooFewDataBytes, kDeviceSpecificError,
                                                   kAccessRestricted};
// Used by command 38 alone, the reverse case of command 11: the reset changes the device and can
// meet write protection, which brings in 7, while its request is empty, which leaves out 5.
inline constexpr ResponseCode kCodes_0_6_7_16[] = {kNoSpecificError, kDeviceSpecificError, kInWriteProtectMode,
                                                   kAccessRestricted};
// For the writes 17, 18 and 19. They send data, so 5 can occur, and they change the device, so 7
// can. None of these codes is a data entry error: a device that refuses the value itself has no
// code for that here and is left with the general 6.
inline constexpr ResponseCode kCodes_0_5_6_7_16[] = {kNoSpecificError, kTooFewDataBytes, kDeviceSpecificError,
                                                     kInWriteProtectMode, kAccessRestricted};
// For the writes 6 and 51, whose data make a choice: a polling address, or the codes of the
// variables to assign. The device can refuse that choice, so 2 joins the codes of the other
// writes. This is the only list in this header with a data entry error.
inline constexpr ResponseCode kCodes_0_2_5_6_7_16[] = {kNoSpecificError,    kInvalidSelection,
                                                       kTooFewDataBytes,    kDeviceSpecificError,
                                                       kInWriteProtectMode, kAccessRestricted};
// For commands 1, 2 and 3, which read the dynamic variables. Code 8 is a warning here, not an
// error. The name needs its suffix because 8 has two texts, and the digits alone would give this
// list and the next the same name.
inline constexpr ResponseCode kCodes_0_6_8Fail_16[] = {kNoSpecificError, kDeviceSpecificError, kUpdateFail,
                                                       kAccessRestricted};
// Used by command 48 alone. The numbers are the same as in the list before it, 0, 6, 8 and 16, and
// only the text of 8 differs. Exchanging the two lists would still compile and match the same
// replies, but would give the wrong message for an 8.
inline constexpr ResponseCode kCodes_0_6_8InProgress_16[] = {kNoSpecificError, kDeviceSpecificError,
                                                             kUpdateInProgress, kAccessRestricted};

// Commands 0 and 11.
inline constexpr Field kIdentityReply[] = {
    constant(254),
    variable(u"manufacturer_id"),
    variable(u"device_type"),
    variable(u"request_preambles"),
    variable(u"universal_revision"),
    variable(u"transmitter_revision"),
    variable(u"software_revision"),
    variable(u"hardware_revision", 0xF8),
    variable(u"physical_signaling_code", 0x07),
    variable(u"device_flags"),
    variable(u"device_id"),
};

// The request of command 11, answered with the same identity fields as command 0. It is the one
// record whose request and reply both have fields but not the same ones; the writes use one list
// for both directions. The variable is also the first field of kTagDescriptorDate, so the tag that
// command 13 reads or 18 writes is the one command 11 sends.
inline constexpr Field kTag[] = {variable(u"tag")};

// Command 1.
inline constexpr Field kPvReply[] = {
    member(u"dynamic_variables", 1, u"DIGITAL_UNITS", u"UNIV5: 668, 94"),
    member(u"dynamic_variables", 1, u"DIGITAL_VALUE", u"UNIV5: 668,132"),
};

// Command 2.
inline constexpr Field kPvCurrentReply[] = {
    member(u"dynamic_variables", 1, u"ANALOG_VALUE", u"UNIV5: 694, 94"),
    member(u"dynamic_variables", 1, u"PERCENT_RANGE", u"UNIV5: 694,131"),
};

// Command 3.
inline constexpr Field kDynamicVariablesReply[] = {
    member(u"dynamic_variables", 1, u"ANALOG_VALUE", u"UNIV5: 721, 64"),
    member(u"dynamic_variables", 1, u"DIGITAL_UNITS", u"UNIV5: 722, 64"),
    member(u"dynamic_variables", 1, u"DIGITAL_VALUE", u"UNIV5: 722,102"),
    member(u"dynamic_variables", 2, u"DIGITAL_UNITS", u"UNIV5: 723, 64"),
    member(u"dynamic_variables", 2, u"DIGITAL_VALUE", u"UNIV5: 723,102"),
    member(u"dynamic_variables", 3, u"DIGITAL_UNITS", u"UNIV5: 724, 64"),
    member(u"dynamic_variables", 3, u"DIGITAL_VALUE", u"UNIV5: 724,102"),
    member(u"dynamic_variables", 4, u"DIGITAL_UNITS", u"UNIV5: 725, 65"),
    member(u"dynamic_variables", 4, u"DIGITAL_VALUE", u"UNIV5: 725,104"),
};

// Command 6.
inline constexpr Field kPollingAddress[] = {variable(u"polling_address")};

// Commands 12 and 17.
inline constexpr Field kMessage[] = {variable(u"message")};

// Commands 13 and 18.
inline constexpr Field kTagDescriptorDate[] = {
    variable(u"tag"),
    variable(u"descriptor"),
    variable(u"date"),
};

// Command 14: the sensor-limit unit is a constant, the limits and the minimum
// span land in placeholders.
inline constexpr Field kPvSensorInfoReply[] = {
    variable(u"flow_sensor_serial_number"),
    constant(250),
    variable(u"UPPERRANGEVALDUMMY"),
    variable(u"LOWERRANGEVALDUMMY"),
    variable(u"MINIMUMSPANDUMMY"),
};

// Command 15: fifteen placeholder bytes, then the two fields it stores.
inline constexpr Field kPvOutputInfoReply[] = {
    variable(u"dummybyte"), variable(u"dummybyte"), variable(u"dummybyte"), variable(u"dummybyte"),
    variable(u"dummybyte"), variable(u"dummybyte"), variable(u"dummybyte"), variable(u"dummybyte"),
    variable(u"dummybyte"), variable(u"dummybyte"), variable(u"dummybyte"), variable(u"dummybyte"),
    variable(u"dummybyte"), variable(u"dummybyte"), variable(u"dummybyte"),
    variable(u"write_protect"),
    variable(u"private_label_distributor"),
};

// Commands 16 and 19.
inline constexpr Field kFinalAssemblyNumber[] = {variable(u"final_assembly_number")};

// Command 48.
inline constexpr Field kAdditionalStatusReply[] = {
    variable(u"xmtr_specific_status_0"),  variable(u"xmtr_specific_status_1"),  variable(u"xmtr_specific_status_2"),
    variable(u"xmtr_specific_status_3"),  variable(u"xmtr_specific_status_4"),  variable(u"xmtr_specific_status_5"),
    variable(u"xmtr_specific_status_6"),  variable(u"xmtr_specific_status_7"),  variable(u"xmtr_specific_status_8"),
    variable(u"xmtr_specific_status_9"),  variable(u"xmtr_specific_status_10"), variable(u"xmtr_specific_status_11"),
    variable(u"xmtr_specific_status_12"), variable(u"xmtr_specific_status_13"), variable(u"xmtr_specific_status_14"),
    variable(u"xmtr_specific_status_15"), variable(u"xmtr_specific_status_16"), variable(u"xmtr_specific_status_17"),
    variable(u"xmtr_specific_status_18"), variable(u"xmtr_specific_status_19"), variable(u"xmtr_specific_status_20"),
    variable(u"xmtr_specific_status_21"), variable(u"xmtr_specific_status_22"), variable(u"xmtr_specific_status_23"),
    variable(u"xmtr_specific_status_24"),
};

// Commands 50 and 51: the primary-variable code is the current-output assignment.
inline constexpr Field kVariableAssignments[] = {
    variable(u"CURROUTPASSIGN"),
    variable(u"secondary_variable_code"),
    variable(u"tertiary_variable_code"),
    variable(u"fourth_variable_code"),
};

// Stands for a direction without data bytes. It is an empty List because C++ has no arrays of
// length zero. In {0, kNone, kPvReply}, transaction 0 sends no data and its reply fills two fields
// after the status bytes. Command 38 uses it both ways: its reply consists of the two status bytes
// alone, so its response code is all the answer there is.
inline constexpr List<Field> kNone = {};

using enum CommandOperation;

// Name, number, operation, transactions {number, request, reply}, response codes.
inline constexpr std::array<CommandRecord, 18> kCommands = {{
    {u"read_pv", 1, Read, {{0, kNone, kPvReply}}, kCodes_0_6_8Fail_16},
    {u"read_dynamic_variables_and_pv_current", 3, Read, {{0, kNone, kDynamicVariablesReply}}, kCodes_0_6_8Fail_16},
    {u"read_pv_sensor_info", 14, Read, {{0, kNone, kPvSensorInfoReply}}, kCodes_0_6_16},
    {u"read_transmitter_variable_assignments", 50, Read, {{0, kNone, kVariableAssignments}}, kCodes_0_6_16},
    {u"write_transmitter_variable_assignments", 51, Write, {{0, kVariableAssignments, kVariableAssignments}},
     kCodes_0_2_5_6_7_16},
    {u"read_unique_identifier", 0, Read, {{0, kNone, kIdentityReply}}, kCodes_0_6_16},
    {u"read_pv_current_and_percent_range", 2, Read, {{0, kNone, kPvCurrentReply}}, kCodes_0_6_8Fail_16},
    {u"write_polling_address", 6, Write, {{0, kPollingAddress, kPollingAddress}}, kCodes_0_2_5_6_7_16},
    {u"read_unique_identifier_with_tag", 11, Command, {{0, kTag, kIdentityReply}}, kCodes_0_5_6_16},
    {u"read_message", 12, Read, {{0, kNone, kMessage}}, kCodes_0_6_16},
    {u"read_tag_descriptor_date", 13, Read, {{0, kNone, kTagDescriptorDate}}, kCodes_0_6_16},
    {u"read_pv_output_info", 15, Read, {{0, kNone, kPvOutputInfoReply}}, kCodes_0_6_16},
    {u"read_final_assembly_number", 16, Read, {{0, kNone, kFinalAssemblyNumber}}, kCodes_0_6_16},
    {u"write_message", 17, Write, {{0, kMessage, kMessage}}, kCodes_0_5_6_7_16},
    {u"write_tag_descriptor_date", 18, Write, {{0, kTagDescriptorDate, kTagDescriptorDate}}, kCodes_0_5_6_7_16},
    {u"write_final_assembly_number", 19, Write, {{0, kFinalAssemblyNumber, kFinalAssemblyNumber}},
     kCodes_0_5_6_7_16},
    {u"reset_configuration_change_flag", 38, Command, {{0, kNone, kNone}}, kCodes_0_6_7_16},
    {u"read_additional_transmitter_status", 48, Read, {{0, kNone, kAdditionalStatusReply}},
     kCodes_0_6_8InProgress_16},
}};

}  // namespace qx::commands::standard
