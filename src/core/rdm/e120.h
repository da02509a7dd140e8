#pragma once

#include <cstddef>
#include <cstdint>

// The numbers of ANSI E1.20 (RDM) that the editor uses: parameter ids, slot types and slot label
// ids, as the standard gives them.
namespace kd4::e120 {

namespace pid {
inline constexpr std::uint16_t DeviceInfo = 0x0060;
inline constexpr std::uint16_t DeviceModelDescription = 0x0080;
inline constexpr std::uint16_t ManufacturerLabel = 0x0081;
inline constexpr std::uint16_t DmxPersonality = 0x00E0;
inline constexpr std::uint16_t DmxPersonalityDescription = 0x00E1;
inline constexpr std::uint16_t DmxStartAddress = 0x00F0;
inline constexpr std::uint16_t SlotInfo = 0x0120;
inline constexpr std::uint16_t SlotDescription = 0x0121;
inline constexpr std::uint16_t DefaultSlotValue = 0x0122;
}  // namespace pid

// What a slot is: a primary slot, or a secondary one that serves the primary slot whose offset its
// label id field holds.
namespace slot_type {
inline constexpr std::uint8_t Primary = 0x00;
inline constexpr std::uint8_t Fine = 0x01;
inline constexpr std::uint8_t Timing = 0x02;
inline constexpr std::uint8_t Speed = 0x03;
inline constexpr std::uint8_t Control = 0x04;
inline constexpr std::uint8_t Index = 0x05;
inline constexpr std::uint8_t Rotation = 0x06;
inline constexpr std::uint8_t IndexRotate = 0x07;
inline constexpr std::uint8_t Undefined = 0xFF;
}  // namespace slot_type

// What a primary slot drives (the standard's slot definitions).
namespace slot {
inline constexpr std::uint16_t Intensity = 0x0001;
inline constexpr std::uint16_t IntensityMaster = 0x0002;
inline constexpr std::uint16_t Pan = 0x0101;
inline constexpr std::uint16_t Tilt = 0x0102;
inline constexpr std::uint16_t ColorWheel = 0x0201;
inline constexpr std::uint16_t ColorSubCyan = 0x0202;
inline constexpr std::uint16_t ColorSubYellow = 0x0203;
inline constexpr std::uint16_t ColorSubMagenta = 0x0204;
inline constexpr std::uint16_t ColorAddRed = 0x0205;
inline constexpr std::uint16_t ColorAddGreen = 0x0206;
inline constexpr std::uint16_t ColorAddBlue = 0x0207;
inline constexpr std::uint16_t ColorCorrection = 0x0208;
inline constexpr std::uint16_t ColorScroll = 0x0209;
inline constexpr std::uint16_t ColorSemaphore = 0x0210;
inline constexpr std::uint16_t ColorAddAmber = 0x0211;
inline constexpr std::uint16_t ColorAddWhite = 0x0212;
inline constexpr std::uint16_t ColorAddWarmWhite = 0x0213;
inline constexpr std::uint16_t ColorAddCoolWhite = 0x0214;
inline constexpr std::uint16_t ColorSubUv = 0x0215;
inline constexpr std::uint16_t ColorHue = 0x0216;
inline constexpr std::uint16_t ColorSaturation = 0x0217;
inline constexpr std::uint16_t StaticGoboWheel = 0x0301;
inline constexpr std::uint16_t RotoGoboWheel = 0x0302;
inline constexpr std::uint16_t PrismWheel = 0x0303;
inline constexpr std::uint16_t EffectsWheel = 0x0304;
inline constexpr std::uint16_t BeamSizeIris = 0x0401;
inline constexpr std::uint16_t Edge = 0x0402;
inline constexpr std::uint16_t Frost = 0x0403;
inline constexpr std::uint16_t Strobe = 0x0404;
inline constexpr std::uint16_t Zoom = 0x0405;
inline constexpr std::uint16_t FramingShutter = 0x0406;
inline constexpr std::uint16_t ShutterRotate = 0x0407;
inline constexpr std::uint16_t Douser = 0x0408;
inline constexpr std::uint16_t BarnDoor = 0x0409;
inline constexpr std::uint16_t LampControl = 0x0501;
inline constexpr std::uint16_t FixtureControl = 0x0502;
inline constexpr std::uint16_t FixtureSpeed = 0x0503;
inline constexpr std::uint16_t Macro = 0x0504;
inline constexpr std::uint16_t PowerControl = 0x0505;
inline constexpr std::uint16_t FanControl = 0x0506;
inline constexpr std::uint16_t HeaterControl = 0x0507;
inline constexpr std::uint16_t FountainControl = 0x0508;
inline constexpr std::uint16_t Undefined = 0xFFFF;
}  // namespace slot

// The most slots a DMX universe holds, and so a footprint.
inline constexpr int kUniverseSlots = 512;
// The longest text an RDM answer carries (labels and descriptions).
inline constexpr std::size_t kLongestText = 32;

}  // namespace kd4::e120
