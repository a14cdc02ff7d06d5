// The terms that conditions of variables, menus and methods share: access
// levels, the optional hardware and the main measured quantity.
#pragma once

#include "common/expression.h"

namespace qx {

// ---- Access terms (HMISTATELOCKING: 0 locked, 1 customer, 2 service, 3 administrator)

inline constexpr auto unlocked = value(u"HMISTATELOCKING") > 0;
inline constexpr auto service_access = value(u"HMISTATELOCKING") == 2;
inline constexpr auto administrator_access = value(u"HMISTATELOCKING") == 3;
inline constexpr auto service_or_administrator_access =
    value(u"HMISTATELOCKING") == 2 || value(u"HMISTATELOCKING") == 3;

// ---- Hardware-presence terms

inline constexpr auto pulse_frequency_output_present = value(u"HWBLOCKTABLEENTRY2") == 68;
inline constexpr auto status_output_present = value(u"HWBLOCKTABLEENTRY3") == 72;
inline constexpr auto status_input_present = value(u"HWBLOCKTABLEENTRY4") == 76;

// ---- Main-quantity conditions (HMIASSIGNLINE: the main measured quantity)

inline constexpr auto mass_flow_condition = value(u"HMIASSIGNLINE") == 1 || service_access;
inline constexpr auto volume_flow_condition = value(u"HMIASSIGNLINE") == 3 || service_access;
inline constexpr auto corrected_volume_condition = value(u"HMIASSIGNLINE") == 35;
inline constexpr auto oscillation_frequency_condition = value(u"HMIASSIGNLINE") == 39 || service_access;
inline constexpr auto exciter_current_condition = value(u"HMIASSIGNLINE") == 40 || service_access;

}  // namespace qx
