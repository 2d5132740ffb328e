// The menu animator's boolean parameters, one per panel (the names the content declares).
#pragma once

#include <array>
#include <string_view>

namespace deepreef::menu::panel {

inline constexpr std::string_view Home = "MainMenuPannel";
inline constexpr std::string_view Settings = "SettingPannel";
inline constexpr std::string_view Exit = "ExitPannel";
inline constexpr std::string_view TreasureLevels = "LevelPannel";
inline constexpr std::string_view Offer = "GetFreeCoinsPannel";
inline constexpr std::string_view ModeChoice = "ModeLevelPannel";
inline constexpr std::string_view WeaponShop = "WepeonStorePannel";
inline constexpr std::string_view HuntingLevels = "ShootingLevelPannel";
inline constexpr std::string_view CharacterShop = "HumanStorePannel";

// The panels that start-up switches off, in the order it does so.
inline constexpr std::array<std::string_view, 8> kOffAtStart = {
    Settings, Exit, TreasureLevels, Offer, ModeChoice, WeaponShop, HuntingLevels, CharacterShop};

}  // namespace deepreef::menu::panel
