// What the values of air conditioners' main fields mean, shared by the IRP rows' state views
// and the byte-array rows. An empty name prints the number instead.
#ifndef IRPROTO_PROTOCOLS_AIR_CONDITIONERS_FIELDS_H
#define IRPROTO_PROTOCOLS_AIR_CONDITIONERS_FIELDS_H

#include <array>

#include "irproto/state_row.h"

namespace irproto {

using Names = const char* const[];

// The lists below are indexed by a field's raw value, so their order is the protocol's code and a
// blank entry holds a place. Several rows share this one.
inline constexpr Names kOffOn = {"off", "on"};
inline constexpr Names kAutoCoolDryFanHeat = {"auto", "cool", "dry", "fan", "heat"};
inline constexpr Names kFans4 = {"auto", "low", "med", "high"};
// Unlike kFans4, 1 is the highest speed and 3 the lowest, so the two lists cannot stand in for
// each other.
inline constexpr Names kFansAutoHighMedLow = {"auto", "high", "med", "low"};

// Coolix: temperatures 17..30 in a Gray-like code.
inline constexpr Names kCoolixTemps = {"17C", "18C", "20C", "19C", "24C", "23C", "21C", "22C",
                                       "28C", "27C", "29C", "30C", "25C", "26C", "",    ""};
inline constexpr Names kCoolixModes = {"cool", "dry", "auto", "heat"};
// 0 and 5 both print "auto"; 3 has no name.
inline constexpr Names kCoolixFans = {"auto", "max", "med", "", "min", "auto", "zone", "fixed"};
inline constexpr Names kMideaModes = {"cool", "dry", "auto", "heat", "fan"};
inline constexpr Names kGoodweatherSwings = {"fast", "slow", "off"};
// Twelve names for a field four bits wide: values 12 to 15 lie past the end.
inline constexpr Names kGoodweatherButtons = {"power", "mode",  "temp+", "temp-",
                                              "swing", "fan",   "timer", "airflow",
                                              "hold",  "sleep", "turbo", "light"};
// Values count from 1 here, hence the blank at 0.
inline constexpr Names kAirwellModes = {"", "cool", "heat", "auto", "dry", "fan"};
inline constexpr Names kAirwellFans = {"low", "med", "high", "auto"};
inline constexpr Names kLg2Powers = {"on", "", "", "off"};
inline constexpr Names kLg2Modes = {"cool", "dry", "fan", "auto", "heat"};
inline constexpr Names kLg2Fans = {"lowest", "low", "med", "",    "max", "auto",
                                   "",       "",    "",    "low", "high"};
// Daikin's (and Panasonic's) codes.
inline constexpr Names kDaikinModes = {"auto", "", "dry", "cool", "heat", "", "fan"};
// Numbered speeds start at raw value 3: a nibble of 3 prints "1" and 7 prints "5", while 10 and 11
// are the named modes.
inline constexpr Names kDaikinFans = {"", "", "", "1", "2", "3", "4", "5", "", "", "auto", "quiet"};
// Sixteen entries cover a whole nibble, of which 0 and 15 alone have names; a value such as 5
// prints as its number.
inline constexpr Names kSwingOffOn16 = {"off", "", "", "", "", "", "", "",
                                        "",    "", "", "", "", "", "", "on"};
inline constexpr Names kGreeSwings = {"off", "auto"};
// One entry, for 0. The speeds from 1 up are left as plain numbers.
inline constexpr Names kAutoThenSpeeds = {"auto"};
// 31 - the value, in °C.
inline constexpr Names kTemps31Down = {"31C", "30C", "29C", "28C", "27C", "26C", "25C", "24C",
                                       "23C", "22C", "21C", "20C", "19C", "18C", "17C", "16C"};

// Gree and Kelvinator blocks alike.
inline constexpr StateField kGreeFields[] = {
    {.byte = 0, .shift = 3, .width = 1, .names = kOffOn},
    {.byte = 0, .shift = 0, .width = 3, .names = kAutoCoolDryFanHeat},
    {.byte = 1, .width = 4, .offset = 16, .suffix = "C"},
    {.label = "fan", .byte = 0, .shift = 4, .width = 2, .names = kAutoThenSpeeds},
    {.label = "swing", .byte = 0, .shift = 6, .width = 1, .names = kGreeSwings}};

}  // namespace irproto

#endif  // IRPROTO_PROTOCOLS_AIR_CONDITIONERS_FIELDS_H
